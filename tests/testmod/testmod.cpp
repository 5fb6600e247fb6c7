// A small module that exercises the runner: threads, vertical-blank waits, a
// picture, the argument block and the ways a run ends. Its first argument
// picks what it does.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "console/display.h"
#include "console/kernel.h"
#include "console/net.h"
#include "console/utility.h"
#include "platform/host_sinks.h"
#include "platform/kern.h"
#include "platform/memory_map.h"
#include "platform/module.h"
#include "tests/testmod/netring.h"

namespace {

SceUID g_tick_sema = -1;
int g_global = 0;

// Turns each vertical blank into one semaphore count. It never returns and lasts as long as the
// run.
int TickerThread(SceSize, void*) {
  for (;;) {
    sceDisplayWaitVblankStart();
    sceKernelSignalSema(g_tick_sema, 1);
  }
}

// Draws frame n: a band whose place and colour move with n.
void DrawFrame(uint32_t* fb, int n) {
  for (int y = 0; y < 272; ++y) {
    for (int x = 0; x < 480; ++x) {
      // Stripes are 32 pixels wide and move 4 pixels a frame, so after 8 frames the two colours
      // have changed places.
      bool band = ((x + n * 4) / 32) % 2 == 0;
      // Rows are 512 pixels apart though only 480 are drawn. The green part grows by 8 a frame and
      // wraps: 248 at frame 31, 0 at frame 32.
      fb[y * 512 + x] = band ? 0xFF000000u | uint32_t(n * 8 & 0xFF) << 8 : 0xFF202020u;
    }
  }
}

// `frames` pictures, each shown for `blanks` vertical blanks; each is noted
// in the log as it is set.
int Normal(int frames, int blanks) {
  // Has to exist before the ticker starts, which signals it. Blanks that pass during a slow draw
  // are kept, up to 1000, and later waits use them up without blocking.
  g_tick_sema = sceKernelCreateSema("TICK_SEMA", 0, 0, 1000, nullptr);
  SceUID t = sceKernelCreateThread("ticker", TickerThread, 40, 0x1000, 0, nullptr);
  sceKernelStartThread(t, 0, nullptr);
  // Two buffers in video memory, the second 557056 bytes after the first. Frame n uses buffer n &
  // 1, so the next picture is drawn in the one not set last.
  uint32_t* fb[2] = {reinterpret_cast<uint32_t*>(pf::Vram()),
                     reinterpret_cast<uint32_t*>(pf::Vram() + 512 * 272 * 4)};
  for (int n = 0; n < frames; ++n) {
    DrawFrame(fb[n & 1], n);
    sceDisplaySetFrameBuf(fb[n & 1], 512, PSP_DISPLAY_PIXEL_FORMAT_8888, PSP_DISPLAY_SETBUF_NEXTFRAME);
    char note[32];
    std::snprintf(note, sizeof note, "picture %d set", n + 1);
    pf::LogDebug(note);
    for (int b = 0; b < blanks; ++b) sceKernelWaitSema(g_tick_sema, 1, nullptr);
  }
  sceKernelExitGame();
  return 0;
}

int CheckStack(SceSize, void*) {
  int local = 0;
  std::printf("addr thread_stack %08llx\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&local)));
  return 0;
}

// Prints one address from each kind of memory, so that a reader of the output can see where the
// runner places them.
int Addresses() {
  auto show = [](const char* what, const void* p) {
    std::printf("addr %s %08llx\n", what, static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
  };
  int local = 0;
  show("code", reinterpret_cast<const void*>(&Addresses));
  show("global", &g_global);
  show("vram", pf::Vram());
  show("scratchpad", pf::Scratchpad());
  show("heap", new int[4]);
  // One mebibyte, beside the 16 bytes above, because allocators often place large blocks apart
  // from small ones.
  show("heap_large", new char[1 << 20]);
  show("main_stack", &local);
  SceUID block = sceKernelAllocPartitionMemory(2, "block", PSP_SMEM_Low, 4096, nullptr);
  show("partition", sceKernelGetBlockHeadAddr(block));
  SceUID t = sceKernelCreateThread("stack_probe", CheckStack, 20, 0x800, 0, nullptr);
  sceKernelStartThread(t, 0, nullptr);
  return 0;
}

// Runs a dialog to its end, polling once a frame as a module does.
template <typename Status, typename Update, typename Shutdown>
void RunDialog(Status status, Update update, Shutdown shutdown) {
  // Only the NONE status ends the loop, and a dialog reaches it after the shutdown made on QUIT.
  // In any other state the loop just waits for the next frame.
  for (;;) {
    sceDisplayWaitVblankStart();
    int s = status();
    if (s == PSP_UTILITY_DIALOG_VISIBLE) update(1);
    if (s == PSP_UTILITY_DIALOG_QUIT) shutdown();
    if (s == PSP_UTILITY_DIALOG_NONE) return;
  }
}

// Kept outside the function because the dialogs work on them over many frames; the results are
// read from them after RunDialog returns.
SceUtilitySavedataParam g_save;
char g_save_data[64] = "saved by testmod";
SceUtilityMsgDialogParams g_msg;

// A save without and with the dialog, then a yes/no message, each reporting
// its result: the answers come from the runner's dialog script.
int Dialogs() {
  for (int mode : {PSP_UTILITY_SAVEDATA_AUTOSAVE, PSP_UTILITY_SAVEDATA_SAVE}) {
    // Starts each round from a cleared block, so the result of the first save can't show up as
    // that of the second.
    g_save = SceUtilitySavedataParam{};
    g_save.base.size = sizeof g_save;
    g_save.mode = mode;
    std::strcpy(g_save.gameName, "TESTMOD01");
    // Different names keep the second save from replacing the first.
    std::strcpy(g_save.saveName, mode == PSP_UTILITY_SAVEDATA_SAVE ? "B" : "A");
    std::strcpy(g_save.fileName, "DATA.BIN");
    g_save.dataBuf = g_save_data;
    g_save.dataBufSize = sizeof g_save_data;
    g_save.dataSize = sizeof g_save_data;
    g_save.key[0] = 1;
    if (sceUtilitySavedataInitStart(&g_save) != 0) return 1;
    RunDialog(sceUtilitySavedataGetStatus, sceUtilitySavedataUpdate, sceUtilitySavedataShutdownStart);
    std::printf("savedata %d %08x\n", mode, uint32_t(g_save.base.result));
  }
  g_msg = SceUtilityMsgDialogParams{};
  g_msg.base.size = sizeof g_msg;
  g_msg.mode = PSP_UTILITY_MSGDIALOG_MODE_TEXT;
  g_msg.options = PSP_UTILITY_MSGDIALOG_OPTION_YESNO;
  if (sceUtilityMsgDialogInitStart(&g_msg) != 0) return 1;
  RunDialog(sceUtilityMsgDialogGetStatus, sceUtilityMsgDialogUpdate, sceUtilityMsgDialogShutdownStart);
  std::printf("message %d\n", g_msg.buttonPressed);
  sceKernelExitGame();
  return 0;
}

int testmod_main(int argc, char* argv[]) {
  // argv[0] is already the first argument, not a program name, so the numbers a mode takes start
  // at argv[1].
  const char* mode = argc > 0 ? argv[0] : "normal";
  if (std::strcmp(mode, "args") == 0) {
    std::printf("argc %d\n", argc);
    for (int i = 0; i < argc; ++i) std::printf("argv[%d] %s\n", i, argv[i]);
    return 0;
  }
  if (std::strcmp(mode, "addresses") == 0) return Addresses();
  if (std::strcmp(mode, "wlan") == 0) {
    std::printf("wireless switch %d\n", sceWlanGetSwitchState());
    return 0;
  }
  if (std::strcmp(mode, "dialogs") == 0) return Dialogs();
  if (std::strcmp(mode, "netring") == 0 || std::strcmp(mode, "netping") == 0) {
    int n = argc > 1 ? std::atoi(argv[1]) : 1000;
    // Both names begin with "net"; the character at index 3 is 'r' or 'p' and tells them apart.
    int r = mode[3] == 'r' ? NetRing(n) : NetPing(n);
    if (r != 0) pf::kern::StopRunFromThread(1);
    sceKernelExitGame();
    return 0;
  }
  if (std::strcmp(mode, "deadlock") == 0) {
    // The count starts at 0, nothing signals it and the wait has no timeout, so this thread blocks
    // for good.
    SceUID s = sceKernelCreateSema("NEVER_SIGNALLED", 0, 0, 1, nullptr);
    sceKernelWaitSema(s, 1, nullptr);
    return 0;
  }
  if (std::strcmp(mode, "fatal") == 0) {
    std::printf("before\n");
    pf::kern::Fatal("Task Error!!");
  }
  // Unknown modes end up here too. "normal 60 2" shows 60 pictures for two blanks each. A blank
  // count of zero, or one that isn't a number, becomes 1, so every picture waits for at least one
  // blank.
  return Normal(argc > 1 ? std::atoi(argv[1]) : 30, argc > 2 ? std::max(1, std::atoi(argv[2])) : 1);
}

}  // namespace

// The runner reaches testmod_main through this pointer; the function itself is local to the file.
const pf::ModuleInfo pf::kModuleInfo = {"testmod", testmod_main};
