/*
 * Sets up the graphics library and runs each frame through one of two display lists and a pair of
 * frame buffers. SetupDisplay must come first, as it allocates the lists; after that
 * BeginDisplayFrame opens a list, and EndDisplayFrame or FinishDisplayFrame closes it and waits
 * for the engine. g_back follows the buffer swaps, so that drawing can be aimed at the hidden
 * buffer.
 */
#include "shell/graphics/display_frame.h"

#include "console/display.h"
#include "console/gu.h"
#include "platform/memory_map.h"
#include "shell/system/debug_menu.h"
#include "shell/graphics/list_object.h"
#include "shell/netplay/wireless.h"
#include "shell/title/title_config.h"

namespace {

// Made with the display, in the title's size (16-byte aligned, as the
// module heap gives every block).
uint32_t* g_lists[2] = {nullptr, nullptr};
int g_list = 0;
bool g_set_up = false;
void* g_back = reinterpret_cast<void*>(uintptr_t{kDrawBufferOffset});

int32_t g_margins[2] = {0, 0};
constexpr int32_t kMaxMargin = 30;

void* VramOffset(uint32_t off) { return reinterpret_cast<void*>(uintptr_t{off}); }

}  // namespace

int InitDisplay() { return SetupDisplay(); }

int SetupDisplay() {
  if (g_set_up) return -1;
  // ShutdownDisplay keeps the lists, so a later set-up uses them again.
  if (g_lists[0] == nullptr) {
    for (uint32_t*& list : g_lists) list = new uint32_t[size_t(DisplayListBytes()) / 4];
  }
  DebugMenuInit();
  CreateScreenFade();
  sceGuInit();
  g_list = 0;
  sceGuStart(GU_DIRECT, g_lists[0]);
  sceGuDrawBuffer(GU_PSM_5551, VramOffset(kDrawBufferOffset), kFrameBufferWidth);
  sceGuDispBuffer(480, 272, VramOffset(kDisplayBufferOffset), kFrameBufferWidth);
  sceGuDepthBuffer(VramOffset(kDepthBufferOffset), kFrameBufferWidth);
  // Puts the screen in the middle of the engine's 4096 x 4096 space, with its top-left corner at
  // 1808, 1912.
  sceGuOffset(2048 - 480 / 2, 2048 - 272 / 2);
  sceGuViewport(2048, 2048, 480, 272);
  sceGuScissor(0, 0, 480, 272);
  sceGuEnable(GU_SCISSOR_TEST);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
  // Depth runs backwards, with 65535 nearest, which is why the clear value of 0 below means
  // farthest.
  sceGuDepthRange(65535, 0);
  sceGuShadeModel(GU_SMOOTH);
  sceGuFrontFace(GU_CW);
  sceGuDisable(GU_DEPTH_TEST);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuTexFilter(GU_NEAREST, GU_NEAREST);
  sceGuClearColor(0);
  sceGuClearDepth(0);
  sceGuClear(GU_COLOR_BUFFER_BIT | GU_DEPTH_BUFFER_BIT);
  sceGuFinish();
  sceGuSync(GU_SYNC_FINISH, GU_SYNC_WHAT_DONE);
  sceDisplayWaitVblankStart();
  sceGuDisplay(1);
  g_back = VramOffset(kDrawBufferOffset);
  g_set_up = true;
  return 0;
}

void ShutdownDisplay() {
  DebugMenuHook();
  DeleteScreenFade();
  sceGuTerm();
  g_set_up = false;
}

bool IsDisplaySetUp() { return g_set_up; }

void BeginDisplayFrame() {
  g_list ^= 1;
  sceGuStart(GU_DIRECT, g_lists[g_list]);
}

// The order matters: the engine must be done before the dialogs step, and the swap comes last,
// after the vertical blank, so that the picture does not change in mid-scan.
void EndDisplayFrame() {
  sceGuFinish();
  sceGuSync(GU_SYNC_FINISH, GU_SYNC_WHAT_DONE);
  sceDisplayWaitVblankStart();
  RunUtilityDialogStep();
  SwapDisplayBuffers();
}

// Needs the list that BeginDisplayFrame opened. The clear is recorded after everything already in
// that list, so it wipes whatever was drawn to the back buffer.
void FinishDisplayFrame() {
  SetDrawBufferToBack();
  sceGuClearColor(0);
  sceGuClear(GU_COLOR_BUFFER_BIT | GU_DEPTH_BUFFER_BIT);
  sceGuFinish();
  sceGuSync(GU_SYNC_FINISH, GU_SYNC_WHAT_DONE);
  sceDisplayWaitVblankStart();
  RunUtilityDialogStep();
}

void SwapDisplayBuffers() { g_back = sceGuSwapBuffers(); }

void SetDrawBufferToBack() { sceGuDrawBufferList(GU_PSM_5551, g_back, kFrameBufferWidth); }

// g_back is an offset into video memory, where 0 is a valid buffer, so the base is added here.
void* BackBuffer() { return pf::Vram() + reinterpret_cast<uintptr_t>(g_back); }

void* DepthBuffer() { return pf::Vram() + kDepthBufferOffset; }

int CurrentDisplayList() { return g_list; }

int DisplayListBytes() {
  return kTitleConfig.display_list_bytes > kDisplayListBytes ? kTitleConfig.display_list_bytes : kDisplayListBytes;
}

void* DisplayListMemory(int n) { return g_lists[n & 1]; }

void* PictureBuffer() { return pf::Vram() + kPictureBufferOffset; }

void SetDisplayOffsets(int32_t x, int32_t y) {
  // -5 becomes 0 and 45 becomes 30.
  auto clamp = [](int32_t v) { return v < 0 ? 0 : (v > kMaxMargin ? kMaxMargin : v); };
  g_margins[0] = clamp(x);
  g_margins[1] = clamp(y);
}

// Both pointers are written unchecked and must not be null.
void GetDisplayOffsets(int32_t* x, int32_t* y) {
  *x = g_margins[0];
  *y = g_margins[1];
}

int32_t GetMaxDisplayOffset() { return kMaxMargin; }
