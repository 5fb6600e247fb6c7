#include "portlayer/display.h"

#include <cstring>

#include "console/display.h"
#include "console/gu.h"
#include "console/kernel.h"
#include "portlayer/env_state.h"
#include "portlayer/ot_draw.h"
#include "portlayer/port_build.h"
#include "shell/graphics/aim.h"
#include "shell/graphics/display_frame.h"
#include "shell/graphics/list_object.h"
#include "shell/graphics/sprite.h"
#include "shell/graphics/wallpaper_names.h"
#include "shell/input/pad.h"
#include "shell/input/pad_step.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/scroll_tiles.h"
#include "shell/netplay/net_notice.h"
#include "shell/netplay/utility_dialog.h"
#include "shell/system/handover.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"

namespace {

// A display wider or taller than the frame buffer's drawn area (480 x 256).
bool HalfSized(int32_t w, int32_t h) { return w > 480 || h > 256; }

// The layer holds one use of the sprite manager and of the in-game menu for
// the module's life.
StaticSingletonUser<CSpriteMng> g_sprite_user;
StaticSingletonUser<CInGameMenu> g_menu_user;

constexpr int kTexVertexType = GU_TEXTURE_16BIT | GU_COLOR_8888 | GU_VERTEX_16BIT | GU_TRANSFORM_2D;
constexpr int kVblankSub = 0;
// The display input of the shell's pad words: the wallpaper is drawn again.
constexpr uint32_t kDisplayButton = 0x8000;

struct Crop {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct DisplayState {
  bool set_up = false;
  bool handler = false;
  bool list_open = false;
  DrawEnv draw{};
  DispEnv disp{};
  int32_t last_w = 0, last_h = 0;
  ScreenRect placement{0, 0, 480, 272};  // the screen quad's
  ScreenRect framed{0, 0, 480, 272};     // the wallpaper's and the fade's
  int32_t wallpaper_level = 0;
  int32_t wallpaper_enabled = 1;
  CScrollTiles* wallpaper = nullptr;
  int32_t redraw = 0;
  int32_t frame_skip = 0;
  VsyncCallback callback = nullptr;
};

DisplayState g;

// The screen quad, read by the engine when it is drawn.
alignas(16) TexVertex g_quad[4];

const PortBuild& Build() { return PortBuildInUse(); }

// Under a shell screen the game is held: while its picture and the
// present's inputs stay as they were, the screen the present leaves below
// the shell's layers (colour and depth) is the same every frame. The first
// redraw keeps it; the next ones copy it back instead of scaling the
// picture again. Any presented game frame drops it.
constexpr int kScreenW = 480, kScreenH = 272;
constexpr size_t kPicturePixels = size_t{kFrameBufferWidth} * 256;

struct KeptScreen {
  bool valid = false;
  int32_t size_mode = 0;
  bool wallpaper = false;
  const char* wallpaper_name = nullptr;
  bool depth_test = false;
  TexVertex quad[4] = {};
};
KeptScreen g_kept;
// Read and written by the engine's block transfers.
alignas(16) uint16_t g_kept_colour[kScreenW * kScreenH];
alignas(16) uint16_t g_kept_depth[kScreenW * kScreenH];
uint16_t g_kept_picture[kPicturePixels];

Crop CropFor(int32_t orientation) {
  Crop c;
  Build().display_crop(orientation, &c.left, &c.top, &c.right, &c.bottom);
  return c;
}

void DropWallpaper() {
  delete g.wallpaper;
  g.wallpaper = nullptr;
}

// Whether DrawWallpaper draws in this frame (the display input draws it
// again).
bool WallpaperDue() {
  const PortBuild& b = Build();
  const int32_t set = b.wallpaper_set();
  const bool button = (PlayerInput(0).current & kDisplayButton) != 0;
  if (set != 0 && button && (b.display_button_in_net_play || GetPlayStateWord() != 1)) g.wallpaper_level = 0;
  const int32_t frames = b.wallpaper_frames;
  return !((frames > 0 && g.wallpaper_level >= frames) || set == 0 || GetScreenSizeMode() == 2 ||
           !g.wallpaper_enabled);
}

}  // namespace

void gpu_draw_wallpaper() {
  if (!WallpaperDue()) return;
  ++g.wallpaper_level;
  SingletonUse<CAimManager> aim;
  SingletonUse<CSpriteMng> sprites;
  if (!aim || !sprites) return;
  aim->ForgetBound();
  if (g.wallpaper == nullptr) g.wallpaper = new CScrollTiles(gpu_wallpaper_name(), 0, 0, 1, 0.0f, 0.0f);
  CScrollTiles& w = *g.wallpaper;
  w.SetDirection(GetScreenOrientation() == 2 ? 1 : 0);
  w.holeLeft = g.framed.x0, w.holeTop = g.framed.y0, w.holeRight = g.framed.x1, w.holeBottom = g.framed.y1;
  w.Scroll();
  w.Draw();
  sprites->DrawLayer(0);
  sprites->ClearPrimBuffer();
}

namespace {

void QuadFilter(int32_t size_mode) {
  if (size_mode != 1) {
    sceGuTexFilter(GU_LINEAR, GU_LINEAR);
    sceGuTexWrap(GU_CLAMP, GU_CLAMP);
  } else {
    sceGuTexFilter(GU_LINEAR_MIPMAP_LINEAR, GU_NEAREST);
    sceGuTexWrap(GU_REPEAT, GU_REPEAT);
  }
}

// The port's render state over the shell's display set-up.
void PortRenderState() {
  sceGuScissor(0, 0, 480, 272);
  sceGuEnable(GU_SCISSOR_TEST);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuEnable(GU_BLEND);
  sceGuEnable(GU_ALPHA_TEST);
  sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_ONE_MINUS_SRC_ALPHA, 0, 0);
  sceGuAlphaFunc(GU_GREATER, 0, 0xFF);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
  sceGuTexFilter(GU_LINEAR_MIPMAP_LINEAR, GU_NEAREST);
  sceGuTexWrap(GU_REPEAT, GU_REPEAT);
  sceGuClutMode(GU_PSM_5551, 0, 0xFF, 0);
}

void WaitEngine() { sceGuSync(GU_SYNC_FINISH, GU_SYNC_WHAT_DONE); }

// What the present draws from, as the kept screen records it. With the
// depth test on and no wallpaper drawn, the quad's depth function is what a
// shell screen left: that screen is never kept.
KeptScreen PresentInputs(int32_t size_mode, bool wallpaper, const TexVertex (&quad)[4]) {
  KeptScreen k;
  k.size_mode = size_mode;
  k.wallpaper = wallpaper;
  k.wallpaper_name = wallpaper ? gpu_wallpaper_name() : nullptr;
  k.depth_test = sceGuGetStatus(GU_DEPTH_TEST) != 0;
  std::memcpy(k.quad, quad, sizeof k.quad);
  k.valid = !k.depth_test || wallpaper;
  return k;
}

// The engine has run every list before a redraw's present (its list began
// with a wait), so the picture buffer is what the quad samples.
bool KeptScreenServes(const KeptScreen& now) {
  const KeptScreen& k = g_kept;
  return k.valid && now.valid && k.size_mode == now.size_mode && k.wallpaper == now.wallpaper &&
         k.wallpaper_name == now.wallpaper_name && k.depth_test == now.depth_test &&
         std::memcmp(k.quad, now.quad, sizeof k.quad) == 0 &&
         std::memcmp(g_kept_picture, PictureBuffer(), sizeof g_kept_picture) == 0;
}

void KeepScreen(const KeptScreen& now) {
  g_kept = now;
  if (!g_kept.valid) return;
  std::memcpy(g_kept_picture, PictureBuffer(), sizeof g_kept_picture);
  sceGuCopyImage(GU_PSM_5551, 0, 0, kScreenW, kScreenH, kFrameBufferWidth, BackBuffer(), 0, 0, kScreenW,
                 g_kept_colour);
  sceGuCopyImage(GU_PSM_5551, 0, 0, kScreenW, kScreenH, kFrameBufferWidth, DepthBuffer(), 0, 0, kScreenW,
                 g_kept_depth);
}

void CopyKeptScreen() {
  sceGuCopyImage(GU_PSM_5551, 0, 0, kScreenW, kScreenH, kScreenW, g_kept_colour, 0, 0, kFrameBufferWidth,
                 BackBuffer());
  sceGuCopyImage(GU_PSM_5551, 0, 0, kScreenW, kScreenH, kScreenW, g_kept_depth, 0, 0, kFrameBufferWidth,
                 DepthBuffer());
}

}  // namespace

DrawEnv& MutableDrawEnv() { return g.draw; }
DispEnv& MutableDispEnv() { return g.disp; }
const DrawEnv& gpu_current_draw_env() { return g.draw; }
const DispEnv& gpu_current_disp_env() { return g.disp; }

// ---- Environments ------------------------------------------------------------------

DrawEnv* gpu_put_draw_env(DrawEnv* env) {
  if (env == nullptr) return nullptr;
  g.draw = *env;
  g.draw.clip.y = int16_t(g.draw.clip.y % Build().area_wrap);
  return env;
}

DispEnv* gpu_put_disp_env(DispEnv* env) {
  if (env == nullptr) return nullptr;
  if (env->display.w == g.last_w && env->display.h == g.last_h) return env;
  gpu_clear_target();
  Build().flip(false);
  gpu_clear_target();
  g.last_w = env->display.w;
  g.last_h = env->display.h;
  gpu_set_display_size(g.last_w, g.last_h);
  g.disp = *env;
  gpu_set_draw_scale(HalfSized(g.last_w, g.last_h) ? 1 : 0);
  return env;
}

void* gpu_set_env_rect(void* env, int32_t x, int32_t y, int32_t w, int32_t h) {
  const VramRect r = {int16_t(x), int16_t(y), int16_t(w), int16_t(h)};
  std::memcpy(env, &r, sizeof r);
  return env;
}

// ---- Set-up and the vertical blank -------------------------------------------------

int32_t SetupDisplayPort() {
  if (g.set_up) return -1;
  gpu_batch_reset();
  if (!IsDisplaySetUp()) SetupDisplay();
  gpu_begin_list();
  PortRenderState();
  gpu_finish_list();
  WaitEngine();
  sceDisplayWaitVblankStart();
  g.set_up = true;
  if (Build().display_set_up != nullptr) Build().display_set_up();
  return 0;
}

bool IsDisplayPortSetUp() { return g.set_up; }

int32_t gpu_reset_graph(int32_t mode) {
  if ((mode == 0 || mode == 3) && SetupDisplayPort() == 0) gpu_vsync_handler_install();
  return 0;
}

void gpu_vsync_handler_install() {
  if (!g.set_up || g.handler) return;
  sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, kVblankSub, reinterpret_cast<void*>(&CallVsyncCallback), nullptr);
  sceKernelEnableSubIntr(PSP_VBLANK_INT, kVblankSub);
  g.handler = true;
}

void gpu_vsync_handler_remove() {
  if (g.handler) sceKernelReleaseSubIntrHandler(PSP_VBLANK_INT, kVblankSub);
  g.handler = false;
}

bool gpu_vsync_handler_installed() { return g.handler; }

void ShutdownDisplayPort() {
  gpu_vsync_handler_remove();
  g_kept.valid = false;
  DropWallpaper();
  if (IsDisplaySetUp()) ShutdownDisplay();
  g.set_up = false;
  g.list_open = false;
}

VsyncCallback gpu_set_vsync_callback(VsyncCallback callback) {
  g.callback = callback;
  return callback;
}

int32_t CallVsyncCallback(int32_t sub, void* arg) {
  const VsyncCallback f = g.callback;
  if (f != nullptr) f(sub, arg);
  return 0;
}

// ---- Display lists and the flip ------------------------------------------------------

void gpu_begin_list() {
  WaitEngine();
  BeginDisplayFrame();
  g.list_open = true;
}

void gpu_finish_list() {
  if (!g.list_open) return;
  sceGuFinish();
  g.list_open = false;
}

namespace {

bool g_keep_picture_depth_clear = false;

void ClearTarget(int flags) {
  const bool own = !g.list_open;
  if (own) gpu_begin_list();
  sceGuClearColor(0);
  sceGuClearDepth(0);
  sceGuClearStencil(0);
  sceGuClear(flags);
  if (own) {
    gpu_finish_list();
    WaitEngine();
  }
}

// Whether a present outside a redraw clears the back buffer.
bool PresentClears(const PortBuild& b) { return b.present_always_clears || b.wallpaper_set() == 0; }

}  // namespace

void gpu_clear_target() { ClearTarget(GU_COLOR_BUFFER_BIT | GU_STENCIL_BUFFER_BIT | GU_DEPTH_BUFFER_BIT); }

void gpu_clear_picture_target() {
  const bool depth = g_keep_picture_depth_clear || g.redraw || !PresentClears(Build());
  ClearTarget(GU_COLOR_BUFFER_BIT | GU_STENCIL_BUFFER_BIT | (depth ? GU_DEPTH_BUFFER_BIT : 0));
}

void gpu_set_picture_depth_clear_kept(bool kept) { g_keep_picture_depth_clear = kept; }

void gpu_sync_restart() {
  gpu_finish_list();
  WaitEngine();
  gpu_begin_list();
}

void gpu_set_draw_buffer_back() {
  SetDrawBufferToBack();
  sceGuScissor(0, 0, 480, 272);
}

void gpu_vsync_flip() { Build().flip(false); }

void gpu_show_frame(bool swap) {
  sceDisplayWaitVblankStart();
  WaitEngine();
  RunUtilityDialogStep();
  if (swap) SwapDisplayBuffers();
}

void gpu_set_frame_skip(int32_t frames) { g.frame_skip = frames; }
int32_t gpu_frame_skip() { return g.frame_skip; }

void gpu_flip_cedar(bool forced) {
  const bool shown = forced || gpu_display_flag() != 0;
  if (!shown) g.wallpaper_level = 0;
  gpu_show_frame(shown);
}

void gpu_end_frame() {
  gpu_finish_list();
  Build().flip(false);
}

void gpu_end_draw() {
  if (Build().draw_flips) gpu_end_frame();
  else gpu_finish_list();
}

// ---- Placement and the screen quad -----------------------------------------------------

namespace {

// The picture the frame buffer holds of a w x h display: one larger than
// its 480 x 256 drawn area (the 640 x 480 mode) is drawn at half size.
void ShownSize(int32_t& w, int32_t& h) {
  if (HalfSized(w, h)) w /= 2, h /= 2;
}

ScreenRect PlacementFor(int32_t w, int32_t h) {
  ShownSize(w, h);
  const int32_t o = GetScreenOrientation(), s = GetScreenSizeMode();
  const Crop c = CropFor(o);
  const int32_t vw = w - c.left - c.right, vh = h - c.top - c.bottom;
  int32_t pw = vw, ph = vh;
  if (s == 2) {
    pw = 480, ph = 272;
  } else if (o == 2) {
    if (s == 0) pw = 362, ph = 272;
    else pw = vh, ph = vw;
  } else if (s == 0) {
    ph = 272;
    if (o == 1) {
      const Crop c0 = CropFor(0);
      pw = int32_t(float(c0.right) * (204.0f / float(w - c0.left - c0.right)) + 204.0f);
    } else {
      pw = vw < vh ? 204 : 362;
    }
  }
  const int32_t x0 = (480 - pw) / 2, y0 = (272 - ph) / 2;
  return ScreenRect{x0, y0, 480 - x0, 272 - y0};
}

void BuildQuad(void* quad, int32_t w, int32_t h, const ScreenRect& p) {
  ShownSize(w, h);
  const Crop c = CropFor(GetScreenOrientation());
  const uint16_t l = uint16_t(c.left), t = uint16_t(c.top), r = uint16_t(w - c.right), b = uint16_t(h - c.bottom);
  const int16_t x0 = int16_t(p.x0), y0 = int16_t(p.y0), x1 = int16_t(p.x1), y1 = int16_t(p.y1);
  TexVertex v[4] = {{l, t, 0xFFFFFFFFu, x0, y0, 0xFFFF, 0},
                    {r, t, 0xFFFFFFFFu, x1, y0, 0xFFFF, 0},
                    {l, b, 0xFFFFFFFFu, x0, y1, 0xFFFF, 0},
                    {r, b, 0xFFFFFFFFu, x1, y1, 0xFFFF, 0}};
  if (GetScreenOrientation() == 2) {
    // A quarter turn: the picture's left column runs along the screen's top.
    v[0].u = l, v[0].v = b;
    v[1].u = l, v[1].v = t;
    v[2].u = r, v[2].v = b;
    v[3].u = r, v[3].v = t;
  }
  std::memcpy(quad, v, sizeof v);
}

}  // namespace

void gpu_set_display_size(int32_t w, int32_t h) {
  g.placement = PlacementFor(w, h);
  g.framed = g.placement;
}

const ScreenRect& gpu_placement() { return g.placement; }

void gpu_build_display_quad(void* quad, int32_t w, int32_t h) { BuildQuad(quad, w, h, g.placement); }

// ---- Present, redraw, finish ------------------------------------------------------------

int32_t gpu_present_frame(int32_t count, int32_t w, int32_t h) {
  const PortBuild& b = Build();
  const int32_t size_mode = GetScreenSizeMode();
  // Under a shell screen: with no wallpaper to draw, nothing comes between
  // the clears and the quad, so the kept screen can stand for all of them.
  KeptScreen now;
  bool kept = false;
  if (g.redraw) {
    if (!WallpaperDue()) {
      TexVertex quad[4];
      BuildQuad(quad, w, h, PlacementFor(w, h));
      now = PresentInputs(size_mode, false, quad);
      kept = KeptScreenServes(now);
    }
    if (!kept) gpu_clear_target();
  }
  if (b.present_restarts_list) gpu_sync_restart();
  gpu_set_draw_buffer_back();
  if (!kept && PresentClears(b)) gpu_clear_target();
  QuadFilter(size_mode);
  const int32_t level = g.wallpaper_level;
  gpu_draw_wallpaper();
  const bool wallpaper = g.wallpaper_level != level;
  gpu_set_display_size(w, h);
  gpu_build_display_quad(g_quad, w, h);
  const ScreenRect& p = g.placement;
  SetScreenFadeRect(p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0);
  sceGuDisable(GU_BLEND);
  sceGuDisable(GU_ALPHA_TEST);  // the picture's top bits are stencil, not coverage
  sceGuEnable(GU_TEXTURE_2D);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
  QuadFilter(size_mode);
  sceGuTexMode(GU_PSM_5551, 0, 0, 0);
  sceGuTexImage(0, 512, 256, kFrameBufferWidth, PictureBuffer());
  sceGuTexFlush();
  if (g.redraw && wallpaper) {
    now = PresentInputs(size_mode, true, g_quad);
    kept = KeptScreenServes(now);
  }
  if (kept) {
    // The whole screen: the clears and the wallpaper under the picture too.
    CopyKeptScreen();
  } else {
    sceGuDrawArray(GU_TRIANGLE_STRIP, kTexVertexType, 4, nullptr, g_quad);
    if (g.redraw) KeepScreen(now);
    else g_kept.valid = false;
  }
  {
    // The picture's texture took the image table's place: its next draw
    // binds its own again.
    SingletonUse<CAimManager> aim;
    if (aim) aim->ForgetBound();
  }
  sceGuTexFilter(GU_LINEAR_MIPMAP_LINEAR, GU_NEAREST);
  sceGuTexWrap(GU_REPEAT, GU_REPEAT);
  sceGuEnable(GU_BLEND);
  sceGuEnable(GU_ALPHA_TEST);
  if (!g.redraw) b.overlays();
  return count + 1;
}

int32_t gpu_redraw_frame() {
  // The shell's layers, then texturing on and depth testing off.
  SpriteFlush();
  gpu_finish_list();
  Build().flip(true);
  UpdatePadInput();
  gpu_begin_list();
  g.wallpaper_level = 0;
  g.redraw = 1;  // the present clears, unless it shows the kept screen
  const int32_t r = gpu_present_frame(0, g.disp.display.w, g.disp.display.h);
  g.redraw = 0;
  return r;
}

void gpu_finish_frame() {
  const PortBuild& b = Build();
  if (b.finish_flips) b.flip(false);
  gpu_begin_list();
  gpu_select_frame_target();
  // Nothing is pending: the last frame's batch was drawn with it.
  gpu_batch_reset();
  gpu_flush_textured_batch(0);
  gpu_draw_area_masks();
  gpu_present_frame(0, g.disp.display.w, g.disp.display.h);
  gpu_menu_and_pad_step();
  sceGuEnable(GU_TEXTURE_2D);
  sceGuDisable(GU_DEPTH_TEST);
  if (b.finish_ends_list_only) gpu_finish_list();
  else gpu_end_draw();
  if (b.finish_flips) g.wallpaper_level = 0;
}

void gpu_menu_and_pad_step() {
  SetModalFrameFinish([] { gpu_redraw_frame(); });
  if (Build().screens_stop_vblank) {
    SetModalLoopHooks(gpu_vsync_handler_remove, gpu_vsync_handler_install);
  } else {
    SetModalLoopHooks(nullptr, nullptr);
  }
  RunInGameMenu();
  UpdatePadInput();
}

void ReleaseForRelaunchPort() {
  if (!g.set_up) {
    for (int i = 0; i < 2; ++i) sceDisplayWaitVblankStart();
    return;
  }
  for (int i = 0; i < 2; ++i) {
    // The first frame goes into the list the game left open.
    if (i == 1 || !g.list_open) gpu_begin_list();
    DrawRelaunchClearLayers();
    gpu_finish_list();
    gpu_show_frame(true);
  }
}

void gpu_set_wallpaper_enabled(int32_t on) { g.wallpaper_enabled = on != 0 ? 1 : 0; }

const char* gpu_wallpaper_name() { return WallpaperImageName(Build().wallpaper_title(), Build().wallpaper_set()); }

int32_t gpu_wallpaper_level() { return g.wallpaper_level; }
void gpu_reset_wallpaper_level() { g.wallpaper_level = 0; }

// ---- The CEDAR build's steps ------------------------------------------------------------

bool gpu_walk_runs_cedar() { return gpu_display_flag() != 0; }

namespace {
OverlayLog g_overlay_log;
void LogOverlay(const char* step) {
  if (g_overlay_log.count < OverlayLog::kSteps) g_overlay_log.steps[g_overlay_log.count++] = step;
}
}  // namespace

const OverlayLog& gpu_overlay_log() { return g_overlay_log; }

void gpu_overlays_cedar() {
  g_overlay_log.count = 0;
  UpdateScreenFade();
  DrawScreenFade();
  LogOverlay("fade");
  SpriteFlush();
  LogOverlay("sprites");
}

void gpu_overlays_with_net_windows(void (*notice_update)()) {
  gpu_overlays_cedar();
  if (notice_update != nullptr) notice_update();
  else UpdateNetNoticeWindow();
  DrawNetNoticeWindow();
  LogOverlay("notice window");
  UpdateNetErrorWindow();
  DrawNetErrorWindow();
  LogOverlay("error window");
  SpriteFlush();
  LogOverlay("sprites");
}

// ---- Entry points that do nothing ------------------------------------------------------

int32_t gpu_clear_image(const VramRect*, int32_t, int32_t, int32_t) { return 0; }
int32_t gpu_draw_sync(int32_t) { return 0; }
void gpu_ignore1(int32_t) {}
void gpu_ignore2(int32_t, int32_t) {}
int32_t gpu_set_draw_sync_callback(void (*)()) { return 0; }
int32_t gpu_debug_print(const char*, ...) { return 0; }

void ResetDisplayPortForTests() {
  ShutdownDisplayPort();
  g = DisplayState{};
  g_kept = KeptScreen{};
  g_keep_picture_depth_clear = false;
  g_overlay_log = OverlayLog{};
  gpu_set_draw_scale(0);
  SetModalLoopHooks(nullptr, nullptr);
}
