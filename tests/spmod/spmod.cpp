// spmod: a small module in the shell's single-player form on ILEX's build
// of the port graphics. It starts the shell as a port title's main does,
// sets the screen up with the border wallpaper, loads one 4-bit texture
// page and two CLUTs (sent through the gamma table), and draws the same
// ordering table every frame: a ramp band, the page under each CLUT, and a
// semi-transparent veil. A game is in play, so START opens the shell's
// pause menu over the frozen picture; the port's vertical-blank handler
// keeps running under it, counting the blanks the menu stood over. The
// menu's reset raises the shell's reset request, which the module reports
// ("reset frame=F vblanks=V menu_vblanks=M") and answers as a game
// program restarting does.
#include <cstdint>
#include <cstdio>

#include "platform/module.h"
#include "portlayer/ilex_build.h"
#include "portlayer/pad.h"
#include "shell/graphics/loading_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "shell/sound/sound_config.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "shell/system/system_data.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"
#include "tests/support/plain_title_settings.h"

namespace {

constexpr size_t kSettingsBlock = 3328;
using SpModSettings = testsupport::PlainSettingsSlot<kSettingsBlock>;

// The two CLUTs: id 5 (a warm ramp) and the last id, 639 (a cold one).
constexpr int32_t kWarmX = 80, kWarmY = 480, kColdX = 304, kColdY = 511;

uint16_t Rgb5(int32_t r, int32_t g, int32_t b) { return uint16_t(r | g << 5 | b << 10); }

// Page 0 (columns 256-319) as a 4-bit page: diagonal stripes of colours
// 1-14, 16 texels wide, and a frame of colour 15 round the 128 x 128
// the quads show (colour 15 past it too, where a quad's last texel may
// fall).
void LoadPage() {
  static uint16_t image[kPagePixels];
  for (int32_t y = 0; y < kPageHeight; ++y) {
    for (int32_t x = 0; x < kPageWidth; ++x) {
      uint16_t v = 0;
      for (int32_t k = 0; k < 4; ++k) {
        const int32_t u = 4 * x + k;
        const bool edge = u < 4 || u >= 124 || y < 4 || y >= 124;
        const int32_t texel = edge ? 15 : 1 + ((u + y) / 16) % 14;  // colour 0 is clear
        v = uint16_t(v | texel << (4 * k));
      }
      image[y * kPageWidth + x] = v;
    }
  }
  const VramRect r = {256, 0, kPageWidth, kPageHeight};
  vram_load_image_sp(&r, image);
}

void LoadCluts() {
  uint16_t warm[16], cold[16];
  for (int32_t k = 0; k < 16; ++k) {
    warm[k] = Rgb5(31, 2 * k, k / 2);
    cold[k] = Rgb5(k / 2, 2 * k, 31);
  }
  warm[15] = cold[15] = Rgb5(31, 31, 31);
  gpu_load_clut16_y480(warm, kWarmX, kWarmY);
  gpu_load_clut16_y480(cold, kColdX, kColdY);
}

// The frame's packets and table, static data the walk may follow.
struct Frame {
  uint32_t table[4];
  PrimTile band[16];
  PrimPolyFT4 left, right;
  PrimPolyF4 veil;
};
Frame g_frame;

void Textured(PrimPolyFT4& q, int16_t x, int16_t y, uint16_t clut) {
  prim_set_poly_ft4(&q);
  q.head.r = q.head.g = q.head.b = 128;
  const int16_t x1 = int16_t(x + 128), y1 = int16_t(y + 128);
  q.x0 = x, q.y0 = y, q.u0 = 0, q.v0 = 0;
  q.x1 = x1, q.y1 = y, q.u1 = 128, q.v1 = 0;
  q.x2 = x, q.y2 = y1, q.u2 = 0, q.v2 = 128;
  q.x3 = x1, q.y3 = y1, q.u3 = 128, q.v3 = 128;
  q.clut = clut;
  q.tpage = gpu_get_tpage(0, 0, 256, 0);
}

// The same table every frame: the band behind, the two pictures, the veil
// in front.
void BuildFrame() {
  Frame& f = g_frame;
  ot_clear_reverse(f.table, 4);
  for (int i = 0; i < 16; ++i) {
    PrimTile& t = f.band[i];
    prim_set_tile(&t);
    t.head.r = uint8_t(8 * i), t.head.g = uint8_t(64 + 4 * i), t.head.b = uint8_t(120 - 6 * i);
    t.x = int16_t(20 * i), t.y = 176, t.w = 20, t.h = 64;
    ot_add_prim(&f.table[3], &t);
  }
  Textured(f.left, 24, 24, gpu_get_clut_y480(kWarmX, kWarmY));
  Textured(f.right, 168, 24, gpu_get_clut_y480(kColdX, kColdY));
  ot_add_prim(&f.table[2], &f.left);
  ot_add_prim(&f.table[2], &f.right);
  prim_set_poly_f4(&f.veil);
  prim_set_semi_trans(&f.veil, 1);
  f.veil.head.r = 0, f.veil.head.g = 0, f.veil.head.b = 160;
  f.veil.x0 = 120, f.veil.y0 = 120, f.veil.x1 = 200, f.veil.y1 = 120;
  f.veil.x2 = 120, f.veil.y2 = 216, f.veil.x3 = 200, f.veil.y3 = 216;
  ot_add_prim(&f.table[1], &f.veil);
}

void PutEnvironments() {
  static DispEnv disp;
  static DrawEnv draw;
  gpu_set_env_rect(&disp, 0, 0, 320, 240);
  gpu_put_disp_env(&disp);
  gpu_set_env_rect(&draw, 0, 0, 320, 240);
  gpu_put_draw_env(&draw);
}

// The port's vertical blank: every blank, and those a shell screen stood
// over.
int32_t g_vblanks = 0, g_menu_vblanks = 0;
int32_t CountVblank(int32_t, void*) {
  ++g_vblanks;
  const CInGameMenu* menu = CInGameMenu::Existing();
  if (menu != nullptr && menu->topLevel >= 0) ++g_menu_vblanks;
  return 0;
}

PadBuffer g_pads[2];

void StartGame() {
  SingletonUse<CSystemData> sd;
  sd->play_state = CSystemData::kSinglePlayer;
  SetMenuBlock(-1, 0);
}

int spmod_main(int argc, char* argv[]) {
  CreateCBWatchThread();
  LoadSystemModules();
  StartupRestore(argc, argv);
  DrawLoadingScreen();  // sets ILEX's display up
  SetWallpaperSet(1);
  SetScreenOrientation(0);
  SetScreenSizeMode(0);
  gpu_set_vsync_callback(CountVblank);
  pad_init(&g_pads[0], &g_pads[1]);
  clut_set_gamma_for_scene(0, 0);
  LoadPage();
  LoadCluts();
  PutEnvironments();
  PortPacketAreas().Add(&g_frame, sizeof g_frame);
  OpenMenuSystem();
  EndLoadingScreen();
  std::printf("spmod: shell form %s, port build %s\n", SinglePlayerShell() ? "single-player" : "wireless",
              PortBuildInUse().name);
  std::fflush(stdout);
  StartGame();
  for (int32_t frame = 1;; ++frame) {
    BuildFrame();
    gpu_draw_ot(&g_frame.table[3]);
    if (GetResetRequest() != 0) {
      std::printf("reset frame=%d vblanks=%d menu_vblanks=%d\n", int(frame), int(g_vblanks), int(g_menu_vblanks));
      std::fflush(stdout);
      ClearResetRequest();
      OnGameRestart();
      StartGame();
    }
  }
}

}  // namespace

const TitleConfig kTitleConfig = {
    .title_number = kTitleIlex,
    .system_modules = SinglePlayerSystemModules,
    .system_module_count = kSinglePlayerSystemModuleCount,
    .get_title_settings = SpModSettings::Get,
    .delete_title_settings = SpModSettings::Delete,
    .reset_port_graphics = gpu_reset_graph_ilex,
    .shell_form = ShellForm::kSinglePlayer,
};
// No music or effects of its own.
const TitleSoundConfig kTitleSoundConfig = {};
const pf::ModuleInfo pf::kModuleInfo = {"spmod", spmod_main};

void gpu_title_display_crop(int32_t, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  *left = *top = *right = *bottom = 0;
}
