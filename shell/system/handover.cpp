/*
 * Starts one program of the disc from another and carries the session across. The leaving side
 * packs the system data and save areas into a block near the top of video memory, then loads the
 * next program with an argument that holds "Return" and the block's checksum. The starting side
 * reads that argument in StartupRestore, checks the block against the checksum and unpacks it; a
 * refused block leads to the menu program being started afresh with "Reboot". Building and
 * restoring must agree on the block's length and offsets, because the block is found by counting
 * back from its end.
 */
#include "shell/system/handover.h"

#include <cstring>

#include "console/display.h"
#include "console/ge.h"
#include "console/io.h"
#include "console/gu.h"
#include "console/kernel.h"
#include "console/sysparam.h"
#include "console/umd.h"
#include "platform/byte_order.h"
#include "shell/system/checksum.h"
#include "shell/system/debug_print.h"
#include "shell/graphics/display_frame.h"
#include "shell/graphics/loading_screen.h"
#include "shell/save/memory_stick.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/system/serializer.h"
#include "shell/graphics/sprite.h"
#include "shell/system/startup.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"

namespace {

StaticSingletonUser<CHandoverBlock> g_handover_user;
StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CSaveController> g_save_controller_user;
StaticSingletonUser<CPlayStats> g_play_stats_user;

uint8_t* Edram() { return static_cast<uint8_t*>(sceGeEdramGetAddr()); }

// The length of this module's system data form.
uint32_t FormLength(CSystemData& sd, CMemoryStream& s) {
  s.Clear();
  s.WriteObject(sd);
  return uint32_t(s.GetBuffer().size());
}

char g_reboot_arg[] = "Reboot";

// Restores the system data and the save areas from an accepted block. The
// form is checked first, so a block that is not one of ours changes nothing.
bool RestoreFromBlock(CSystemData& sd, const uint8_t* block, uint32_t form_length) {
  CMemoryStream s;
  for (uint32_t i = 0; i < form_length; ++i) s.GetBuffer().PushBack(block[i]);
  sd.Load(s);
  // The form must load without a failed read and use up exactly form_length bytes; only then are
  // the areas behind it copied.
  if (s.ReadFailed() || s.GetReadPos() != form_length) return false;
  const uint8_t* extra = block + form_length;
  // These offsets and sizes mirror the copies in BuildHandover; a change to one side needs the
  // same change on the other.
  std::memcpy(&sd.stats_header, extra + kHandoverStatsHeader, sizeof sd.stats_header);
  std::memcpy(TitleArea(), extra + kHandoverTitleArea, kTitleAreaBytes);
  std::memcpy(CheckpointImage(), extra + kHandoverCheckpoint, kCheckpointImageBytes);
  std::memcpy(sd.title_words, extra + kHandoverTitleWords, sizeof sd.title_words);
  return true;
}

}  // namespace

// ---- The block --------------------------------------------------------------

CHandoverBlock::CHandoverBlock() {
  header.title_number = -1;
  header.corrupted = 0;
  std::memset(header.reserved, 0, sizeof header.reserved);
}

// The block ends at kHandoverTop and the header sits directly in front of it, so its place depends
// on the length alone. The checksum covers the block but not the header, and stays in this object
// for BuildHandover to put into the launch argument.
int CHandoverBlock::Write(const uint8_t* block, uint32_t length) {
  uint8_t* e = Edram();
  // The display is pointed at the start of video memory, and the wait lets the switch take effect
  // before the block is written.
  sceDisplaySetFrameBuf(e, 512, PSP_DISPLAY_PIXEL_FORMAT_5551, PSP_DISPLAY_SETBUF_NEXTFRAME);
  sceDisplayWaitVblank();
  sceDisplaySetHoldMode(1);
  checksum = InternetChecksum(block, length);
  header.corrupted = corrupted;
  if (length > kHandoverTop - sizeof header) return 1;  // cannot be; nothing is written
  std::memcpy(e + kHandoverTop - length - sizeof header, &header, sizeof header);
  std::memcpy(e + kHandoverTop - length, block, length);
  return 1;
}

int CHandoverBlock::Read(uint8_t* destination, uint32_t length) {
  const uint8_t* e = Edram();
  bool ok = length <= kHandoverTop - sizeof header && header.corrupted != 1;
  if (ok) {
    const uint8_t* block = e + kHandoverTop - length;
    bool any = false;
    // A block of zeros sums to 0 and would match a checksum of 0xFFFF, so at least one byte must
    // be nonzero before the sum is tested.
    for (uint32_t i = 0; i < length && !any; ++i) any = block[i] != 0;
    ok = any && VerifyInternetChecksum(block, length, checksum) == 1;
    if (ok) {
      // Header and destination are filled only once the block has passed; on failure both stay as
      // they were.
      std::memcpy(&header, block - sizeof header, sizeof header);
      std::memcpy(destination, block, length);
      return 1;
    }
  }
  MarkCorrupted();
  return 0;
}

void CHandoverBlock::MarkCorrupted() {
  corrupted = 1;
  DebugPrint("Waring : Receive Data Is Corrupted!\n");
}

// ---- Building and restoring -------------------------------------------------

uint8_t* BuildHandover(uint32_t* out_length) {
  // The title settings and the save image are stored before the copies below, since the block
  // takes whatever those areas hold at that moment.
  StoreTitleSettings();
  {
    SingletonUse<CSaveController> sc;
    if (sc) sc->BuildImage();
  }
  SingletonUse<CSystemData> sd;
  SingletonUse<CHandoverBlock> hb;
  hb->header.title_number =
      kTitleConfig.handover_title_number != 0 ? kTitleConfig.handover_title_number : sd->GetTitleNumber();
  CMemoryStream s;
  uint32_t form = FormLength(*sd, s);
  uint32_t n = form + kHandoverExtraBytes;
  uint8_t* block = new uint8_t[n];
  std::memcpy(block, s.GetBuffer().data(), form);
  uint8_t* extra = block + form;
  std::memcpy(extra + kHandoverStatsHeader, &sd->stats_header, sizeof sd->stats_header);
  std::memcpy(extra + kHandoverTitleArea, TitleArea(), kTitleAreaBytes);
  std::memcpy(extra + kHandoverCheckpoint, CheckpointImage(), kCheckpointImageBytes);
  std::memcpy(extra + kHandoverTitleWords, sd->title_words, sizeof sd->title_words);
  hb->Write(block, n);
  delete[] block;

  // The argument lives in the shared save buffer, whose former contents are wiped. The caller must
  // not free it and must launch before the buffer is used again.
  uint8_t* arg = SaveBuffer();
  std::memset(arg, 0, kSaveBufferBytes);
  std::memcpy(arg, "Return", 7);
  // Low byte first, as StartupRestore reads it: a checksum of 0x12AB is stored as AB, 12 behind
  // the seven bytes of "Return" and its NUL.
  arg[7] = uint8_t(hb->checksum);
  arg[8] = uint8_t(hb->checksum >> 8);
  arg[9] = 0;
  *out_length = 10;
  return arg;
}

// Sorts the start into three cases by the first argument: a return with a block, a reboot with
// default settings, or a start from elsewhere. Whatever is not restored from a block ends in the
// defaults, and both ways meet again at the button assignment.
void StartupRestore(int argc, char** argv) {
  CSystemData* sd = CSystemData::Acquire();
  MemoryStickInit();
  CreateTitleSettings();
  enum { kNone, kReturn, kReboot } arg = kNone;
  if (argc >= 1 && std::strcmp(argv[0], "Return") == 0) {
    arg = kReturn;
    sd->launched_by_menu = 1;
    // The checksum's two bytes follow the NUL of "Return" in the argument
    // block, even when one of them is 0.
    SingletonUse<CHandoverBlock> hb;
    // Read uses this value further down through another SingletonUse, so the block object has to
    // outlive this scope.
    hb->checksum = 0;
    if (argc >= 2) {
      const uint8_t* c = reinterpret_cast<const uint8_t*>(argv[1]);
      hb->checksum = pf::Le16(c);
    }
  } else if (argc >= 1 && std::strcmp(argv[0], "Reboot") == 0) {
    arg = kReboot;
    sd->launched_by_menu = 1;
    ResetTitleSettings();
    ClearCheckpointImage();
  } else {
    sd->launched_by_menu = 0;
  }
  std::memset(SaveBuffer(), 0, kSaveBufferBytes);

  bool restored = false;
  if (arg == kReturn) {
    CMemoryStream s;
    uint32_t form = FormLength(*sd, s);
    uint32_t n = form + kHandoverExtraBytes;
    uint8_t* block = new uint8_t[n];
    SingletonUse<CHandoverBlock> hb;
    bool accepted = hb->Read(block, n) == 1;
    if (accepted && !RestoreFromBlock(*sd, block, form)) {
      hb->MarkCorrupted();
      accepted = false;
    }
    delete[] block;
    if (!accepted) {
      // Should the launch fail and return, restored is still false and the defaults below are set
      // up instead.
      RebootMenuProgram();  // does not return when the menu program starts
    } else {
      RestoreTitleSettings();
      restored = true;
      if (kTitleConfig.startup_hook != nullptr) kTitleConfig.startup_hook(hb->header.title_number);
    }
  }
  if (!restored) {
    ResetTitleSettings();
    RestoreTitleSettings();
    if (kTitleConfig.startup_hook != nullptr) kTitleConfig.startup_hook(kNoHandoverTitle);
    ClearCheckpointImage();
  }
  ApplyButtonAssignment(0);
  if (CPlayStats* ps = CPlayStats::Create()) ps->LoadTotals();
  CSaveController* sc = CSaveController::Acquire();
  // By now the checkpoint image is either the handed-over copy or cleared, so loading from it
  // suits both cases.
  if (sc) sc->LoadImage(CheckpointImage());
  ResetPlayStateAndOpenPack();
  CSaveController::Release();
  CSystemData::Release();
}

// ---- Relaunch and exit --------------------------------------------------------

void InitLoadExecParam(SceKernelLoadExecParam* param, void* argument, uint32_t length) {
  param->size = sizeof *param;
  // A count of bytes with the NULs, not of strings: 10 for a hand-over, 7 for "Reboot".
  param->args = length;
  param->argp = argument;
  param->key = nullptr;
}

// Returns only when the launch failed; on success the new program replaces this one.
int LoadExecProgram(const char* path, SceKernelLoadExecParam* param) {
  sceUmdReplaceProhibit();
  return sceKernelLoadExec(path, param);
}

void DrawRelaunchClearLayers() {
  SingletonUse<CSpriteMng> sprites;
  if (!sprites) return;
  SpriteRectFlat black;
  SetStandardHeader(black, kPrimRectFlat);
  black.x = 0, black.y = 0, black.width = 480, black.height = 272;
  black.color = 0xff000000u;
  SpriteRectTextured caption;
  SetStandardHeader(caption, kPrimRectTextured);
  caption.texture = kLoadingImageEntry;
  caption.color = 0xffffffffu;
  caption.x = 288, caption.y = 244, caption.width = 167, caption.height = 8;
  SetRectUv(caption.uv, 0, 0, 167, 8);
  // Reserved for exactly these two shapes. Black goes in first and covers the whole 480x272
  // screen, then the caption, which ends at 455,252.
  PrimBlock block(sprites.get(), sizeof black + sizeof caption);
  block.Put(black);
  block.Put(caption);
  block.Commit(10);
  sprites->DrawAllLayers();
  // Empties the buffer after drawing so that the second frame does not draw the first one's shapes
  // again.
  sprites->ClearPrimBuffer();
}

// Two frames of black with the loading caption (the loading image stays in
// its table entry after the loading screen ends). A program that never
// brought the display up has no frame to finish and only waits them out.
void ClearScreenForRelaunch() {
  if (!IsDisplaySetUp()) {
    for (int i = 0; i < 2; ++i) sceDisplayWaitVblankStart();
    return;
  }
  for (int i = 0; i < 2; ++i) {
    // Only the first pass has the caller's frame to finish; the second follows its own
    // EndDisplayFrame.
    if (i == 0) FinishDisplayFrame();
    BeginDisplayFrame();
    DrawRelaunchClearLayers();
    EndDisplayFrame();
  }
}

void RelaunchWithHandover(const char* path) {
  // A program that is not on the disc cannot start: the module goes on as
  // it is, with nothing shut down.
  SceIoStat st;
  const int found = sceIoGetstat(path, &st);
  if (found < 0) {
    FaultPrint("%s: not on the disc (0x%08x); it is not started\n", path, unsigned(found));
    return;
  }
  if (kTitleConfig.relaunch_clear != nullptr) kTitleConfig.relaunch_clear();
  else ClearScreenForRelaunch();
  ShutdownServices();
  while (sceDisplayIsForeground() != 1) sceKernelDelayThread(1000);
  uint32_t length = 0;
  // Built after the last frame is drawn, because the block goes into video memory where further
  // drawing could overwrite it.
  uint8_t* argument = BuildHandover(&length);
  SceKernelLoadExecParam param;
  InitLoadExecParam(&param, argument, length);
  LoadExecProgram(path, &param);
}

void RelaunchMenuProgram() { RelaunchWithHandover(kMenuProgramPath); }
void RelaunchProgram(const char* path) { RelaunchWithHandover(path); }

void RebootMenuProgram() {
  SceKernelLoadExecParam param;
  InitLoadExecParam(&param, g_reboot_arg, sizeof g_reboot_arg);
  LoadExecProgram(kMenuProgramPath, &param);
}

void RebootDisc() {
  alignas(16) static uint32_t list[1024];
  // The first pass finishes the list open on entry and starts a clear, the second finishes that
  // one and clears the other buffer, and the third only finishes. The caller must therefore have a
  // list open.
  for (int i = 0; i < 3; ++i) {
    sceGuFinish();
    sceGuSync(0, 0);
    sceDisplayWaitVblankStart();
    if (i < 2) {
      sceGuSwapBuffers();
      sceGuStart(GU_DIRECT, list);
      sceGuClear(GU_COLOR_BUFFER_BIT | GU_STENCIL_BUFFER_BIT | GU_DEPTH_BUFFER_BIT | GU_FAST_CLEAR_BIT);
    }
  }
  ShutdownServices();
  while (sceDisplayIsForeground() != 1) sceKernelDelayThread(1000);
  HoldCallbacks();  // never released: the next program replaces us
  sceUmdReplaceProhibit();
  sceKernelLoadExec(kBootProgramPath, nullptr);
}

void ExitGame() {
  ShutdownForExit();
  sceKernelExitGame();
}

void ExitIfRequested() {
  // The use of the system data ends with the inner scope, before ExitGame, which does not come
  // back to release it.
  bool requested;
  {
    SingletonUse<CSystemData> sd;
    requested = sd && sd->exit_request != 0;
  }
  if (requested) ExitGame();
}

int ExitGameCallback(int, int, void*) {
  ExitGame();
  return 0;
}

void RegisterExitGameCB() {
  SceUID id = sceKernelCreateCallback("exit_game_CB", ExitGameCallback, nullptr);
  if (id > 0 && sceKernelRegisterExitCallback(id) == 0) {
    int button = 0, language = 0;
    // The language mode is set only when both settings could be read; a failure here does not undo
    // the registration.
    if (sceUtilityGetSystemParamInt(PSP_SYSTEMPARAM_ID_INT_BUTTON_PREFERENCE, &button) == 0 &&
        sceUtilityGetSystemParamInt(PSP_SYSTEMPARAM_ID_INT_LANGUAGE, &language) == 0) {
      sceImposeSetLanguageMode(language, button);
    }
    return;
  }
  // A callback that was created but not registered is deleted again; without a valid id there is
  // nothing to delete.
  if (id > 0) sceKernelDeleteCallback(id);
  ErrorPrint(0, "! error : failed RegisterExitGameCB...\n");
}
