// SEQUOIA benchmark. First SEQUOIA's busiest frame through the x320 build
// of the console-port graphics, on the virtual clock, in a process of its
// own: a full draw buffer of the game's layer renderers (4 side-panel, 512
// menu-text, 896 text-layer, 256 score-panel, 128 sprite and 200 scroll
// quads, all 4-bit with their CLUTs, over eight pages and five CLUT rows),
// both draw areas with their masks, walked by gpu_draw_ot_x320 from its
// 4,096-entry ordering table, then the present (the clear, the wallpaper,
// the screen quad, the fade, the shell's sprite layers and the wireless
// windows) and the flip. Target: well under 1/6000 s of processor time a
// frame, the whole frame's share of a module run at 100 times real time.
// Prints the best and median of rounds (the machine may be shared) and per
// frame the draw calls, CLUT loads, binds and display-list bytes. Then the
// whole module headless on the demo disc in screen mode 0 (the playfield
// scaled onto the screen) through its attract: the title, the ranking, the
// demo with every layer on (the play task: the text, the craft and the
// stage's objects over both scroll layers) and the title scroll, in rounds
// of a fresh process each; then the demo again with the object area kept
// full (sequoia_driven's form of it), and a game of two with both players
// firing weapon 48 and the object area kept full (sequoia_driven's
// SEQUOIA_OBJECTS=game), and the busiest placeholder stage (stage 6) played
// by sequoia_bot's player in the settings' screen mode; target 100 times
// real time or more. BENCH_WHAT=nomatch runs the x320 frame alone.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "bench/per_second.h"
#include "platform/kern.h"
#include "portlayer/pad.h"
#include "portlayer/x320_build.h"
#include "shell/graphics/display_frame.h"
#include "shell/graphics/list_object.h"
#include "shell/graphics/wallpaper_names.h"
#include "shell/sound/sound_config.h"
#include "shell/tests/draw_support.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/record_values.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/system/main_loop.h"
#include "titles/sequoia/tests/bot_player.h"
#include "titles/sequoia/tests/object_fill.h"
#include "titles/sequoia/text/option_record.h"

namespace {

// With SEQUOIA_OBJECTS=full, each frame's pad step first refills the
// object area while the demo plays.
void FillingPadForm(int32_t port) {
  if (port == 0) sequoia_fill_objects();
  pad_update_port_sequoia(port);
}

// With SEQUOIA_OBJECTS=game, a game of two (tests/object_fill.h).
void TwoPlayerPadForm(int32_t port) {
  pad_update_port_sequoia(port);
  sequoia_two_player_game(port);
}

// The module's record with a frame update that puts the game in screen
// mode 0 first.
void ScreenMode0FrameUpdate() {
  const char* objects = std::getenv("SEQUOIA_OBJECTS");
  // The bot's game plays in the settings' screen mode.
  if (objects == nullptr || std::string(objects) != "bot") {
    SequoiaBlock().screen_mode = 0;
    sequoia_option_byte(&SequoiaOptionRecord::screen_mode) = 0;
    sequoia_saved_screen_mode = 0;
  }
  if (objects != nullptr && std::string(objects) == "full") pad_set_port_form(FillingPadForm);
  if (objects != nullptr && std::string(objects) == "game") pad_set_port_form(TwoPlayerPadForm);
  sequoia_frame_update();
}

// The player of ours at the pad, his energy kept from the first position.
int BotMain(int argc, char** argv) { return sequoia_bot_main(argc, argv, 1); }

}  // namespace

const SequoiaModuleRecord kSequoiaModule = SequoiaRecordWithFrameUpdate(ScreenMode0FrameUpdate);

namespace {

// One draw buffer as the game lays it out: its table and its quads, static
// data and the walk's packet area.
struct DrawBuffer {
  uint32_t table[4096];
  PrimPolyFT4 side[4];
  PrimPolyFT4 menu[512];
  PrimPolyFT4 text[896];
  PrimPolyFT4 score[256];
  PrimPolyFT4 sprites[128];
  PrimPolyFT4 scroll_b[100];
  PrimPolyFT4 scroll_a[100];
  PrimDrawArea play_area;
  PrimDrawArea full_screen;
};
DrawBuffer g_buffer;

// Pages 0-7 of the first page row: text, score, menus, sprites, scrolls.
uint16_t Page(int32_t n) { return gpu_get_tpage_x320(0, 1, 320 + 64 * n, 0); }
uint16_t Clut(int32_t palette, int32_t row) { return gpu_get_clut_y480(16 * palette, 480 + row); }

void FillVram() {
  static uint16_t image[kPagePixels];
  for (int p = 0; p < 8; ++p) {
    for (int i = 0; i < kPagePixels; ++i) image[i] = uint16_t(i * 2654435761u >> (p % 7 + 8));
    const VramRect r = {int16_t(320 + 64 * p), 0, kPageWidth, kPageHeight};
    vram_load_image_x320(&r, image);
  }
  for (int row = 0; row < 5; ++row) {
    uint16_t colours[256];
    for (int c = 0; c < 256; ++c) colours[c] = uint16_t(c % 16 == 0 ? 0 : (c * 37 + row * 11) & 0x7FFF);
    gpu_load_clut256_y480(colours, 0, 480 + row);
  }
}

void SetQuad(PrimPolyFT4& q, int x, int y, int w, int h, int u, int v, uint16_t clut, uint16_t tpage) {
  prim_set_poly_ft4(&q);
  q.head.code = 0x2C;
  q.head.r = q.head.g = q.head.b = 128;
  const uint8_t u1 = uint8_t(std::min(u + w, 255)), v1 = uint8_t(std::min(v + h, 255));
  q.x0 = int16_t(x), q.y0 = int16_t(y), q.u0 = uint8_t(u), q.v0 = uint8_t(v);
  q.x1 = int16_t(x + w), q.y1 = int16_t(y), q.u1 = u1, q.v1 = uint8_t(v);
  q.x2 = int16_t(x), q.y2 = int16_t(y + h), q.u2 = uint8_t(u), q.v2 = v1;
  q.x3 = int16_t(x + w), q.y3 = int16_t(y + h), q.u3 = u1, q.v3 = v1;
  q.clut = clut;
  q.tpage = tpage;
}

// The quads as the renderers leave them in a busy frame: the scroll layers'
// 28-pixel tiles, 14-pixel sprites over their palettes, 7-pixel text cells.
void FillQuads() {
  DrawBuffer& b = g_buffer;
  for (int i = 0; i < 4; ++i) SetQuad(b.side[i], i < 2 ? 0 : 221, 120 * (i % 2), 18, 120, 0, 0, Clut(0, 4), Page(2));
  for (int i = 0; i < 512; ++i) {
    SetQuad(b.menu[i], 20 + i % 28 * 7, 20 + i / 28 * 7, 7, 7, i % 32 * 8, 128 + i / 32 * 8, Clut(i / 128, 0), Page(2));
  }
  for (int i = 0; i < 896; ++i) {
    SetQuad(b.text[i], 18 + i % 28 * 7, i / 28 * 7, 7, 7, i % 32 * 8, i / 32 * 8, Clut(i / 224, 0), Page(0));
  }
  for (int i = 0; i < 256; ++i) {
    SetQuad(b.score[i], 221 + i % 8 * 7, i / 8 * 7, 7, 7, i % 32 * 8, i / 32 * 8, Clut(4 + i / 64, 0), Page(1));
  }
  for (int i = 0; i < 128; ++i) {
    SetQuad(b.sprites[i], 18 + i * 37 % 190, i * 53 % 226, 14, 14, i % 16 * 16, i / 16 * 16, Clut(i % 12, 1),
            Page(3 + i % 3));
  }
  // A page holds 64 tiles of 32 x 32 texels: the layers' 100 tiles take
  // them over again (a tile's v past the page's 256 rows would wrap its
  // texture coordinate and stretch it over the page).
  for (int i = 0; i < 100; ++i) {
    const int u = i % 8 * 32, v = i / 8 % 8 * 32;
    SetQuad(b.scroll_b[i], 18 + i % 10 * 28 - 40, i / 10 * 28 - 20, 28, 28, u, v, Clut(i % 4, 2), Page(6));
    SetQuad(b.scroll_a[i], 18 + i % 10 * 28 - 30, i / 10 * 28 - 10, 28, 28, u, v, Clut(i % 4, 3), Page(7));
  }
  const VramRect play = {18, 0, 203, 240}, full = {0, 0, 320, 240};
  prim_set_draw_area(&b.play_area, &play);
  prim_set_draw_area(&b.full_screen, &full);
}

// The frame's table: entries 7 (play area), 6 (scroll A), 5 (sprites of
// palettes 10 and 11), 4 (scroll B), 3 (other sprites), 2 (full screen), 1
// (text), 0 (score panel, menus, side panels).
const void* BuildTable() {
  DrawBuffer& b = g_buffer;
  ot_clear_reverse(b.table, 4096);
  ot_add_prim(&b.table[7], &b.play_area);
  for (PrimPolyFT4& q : b.scroll_a) ot_add_prim(&b.table[6], &q);
  for (int i = 0; i < 128; ++i) ot_add_prim(&b.table[i % 12 >= 10 ? 5 : 3], &b.sprites[i]);
  for (PrimPolyFT4& q : b.scroll_b) ot_add_prim(&b.table[4], &q);
  ot_add_prim(&b.table[2], &b.full_screen);
  for (PrimPolyFT4& q : b.text) ot_add_prim(&b.table[1], &q);
  for (PrimPolyFT4& q : b.score) ot_add_prim(&b.table[0], &q);
  for (PrimPolyFT4& q : b.menu) ot_add_prim(&b.table[0], &q);
  for (PrimPolyFT4& q : b.side) ot_add_prim(&b.table[0], &q);
  return &b.table[4095];
}

uint32_t WallColour(int x, int y) { return ((x / 4 + y / 4) & 1) ? 0xFF2060A0u : 0xFF80C040u; }

void Measure() {
  CreateTitleSettings();
  SetScreenOrientation(0);
  SetScreenSizeMode(0);
  SetWallpaperSet(1);
  gpu_reset_graph_x320(0);
  PortPacketAreas().Add(&g_buffer, sizeof g_buffer);
  DispEnv disp{};
  gpu_set_env_rect(&disp, 0, 240, 320, 240);
  gpu_put_disp_env(&disp);
  DrawEnv draw{};
  gpu_set_env_rect(&draw, 0, 0, 320, 240);
  gpu_put_draw_env_240(&draw);
  FillVram();
  FillQuads();
  FadeToColor(0x40000000u);
  const void* start = BuildTable();
  std::printf("bench_sequoia: SEQUOIA's busiest frame (%d textured quads, two draw areas) through "
              "gpu_draw_ot_x320, the present with the wallpaper and the overlays, and the flip\n",
              int(4 + 512 + 896 + 256 + 128 + 200));
  for (int i = 0; i < 30; ++i) gpu_draw_ot_x320(start);  // warm up
  const DrawCounters c = GetDrawCounters();
  constexpr int kRounds = 5, kFrames = 2000;
  double fps[kRounds];
  for (int r = 0; r < kRounds; ++r) {
    const double c0 = CpuSeconds();
    for (int i = 0; i < kFrames; ++i) {
      UpdateScreenFade();
      gpu_draw_ot_x320(BuildTable());
    }
    fps[r] = kFrames / (CpuSeconds() - c0);
  }
  std::sort(fps, fps + kRounds);
  std::printf("  %d rounds of %d frames, frames per second of processor time: best %.1f (%.1f us a frame), "
              "median %.1f, worst %.1f\n",
              kRounds, kFrames, fps[kRounds - 1], 1e6 / fps[kRounds - 1], fps[kRounds / 2], fps[0]);
  std::printf("  per frame: %u textured quads, %u draw calls (%u textured batches, %u flat sets), %u CLUT loads, "
              "%u binds, %u display-list bytes of %d; wallpaper drawn: %s; walks ended early: %u\n",
              c.quads, c.batches + c.flat_sets, c.batches, c.flat_sets, c.clut_loads, c.binds, c.list_bytes,
              kDisplayListBytes, gpu_wallpaper_level() > 0 ? "yes" : "no",
              GetPortWalkEnds().outside + GetPortWalkEnds().too_long);
  std::printf("  target 6000 frames per second (1/6000 s a frame): %s\n", fps[kRounds - 1] >= 6000.0 ? "met" : "NOT met");
}

// The busiest frame in a process of its own, so that the module rounds
// after it start from this process's state as it was; false when it failed.
bool BusiestFrame() {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    const std::vector<uint8_t> wall = shelltest::MakeAim(3, 16, 16, WallColour);
    const std::string name = std::string(WallpaperImageName(kTitleSequoia, 1)).substr(5);
    const bool ok = shelltest::WithPack({{name, wall}}, Measure);
    std::fflush(stdout);
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Draws SEQUOIA's busiest frame through the x320 build of the console-port graphics, the present and the flip, and "
      "says how fast; then runs the SEQUOIA module headless on the demo disc in screen mode 0 through its attract and a "
      "game of two, in rounds of a fresh process each, and says how much faster than real time it runs.";
  if (int status; !bench::NoOptions(argc, argv, "bench_sequoia", kSummary, status)) return status;
  if (!BusiestFrame()) return 1;
  // Start-up (40 frames) is not timed; the demo runs from about frame 520
  // to 1880.
  const std::vector<modulebench::Window> windows = {
      {60, 3600, "sequoia headless in screen mode 0, the attract's frames after start-up"},
      {560, 1860, "the demo (the play task: both craft and the stage's objects over both scroll layers)"},
  };
  const std::string needed = "PSP_GAME/USRDIR/SEQUOIA/PSX_DATA/CHAR.DEE";
  constexpr uint64_t kGameFrom = 1200, kGameTo = 4800;
  if (!modulebench::Run("sequoia", sequoia_main, needed, windows)) return 1;
  const std::vector<modulebench::Window> full = {
      {560, 1860, "the demo with the object area kept full (127 records: shots, general and second pool, big areas)"},
  };
  setenv("SEQUOIA_OBJECTS", "full", 1);
  const bool ran = modulebench::Run("sequoia", sequoia_main, needed, full);
  if (!ran) return 1;
  // START and the confirmation give player 1's game; player 2 joins.
  const std::vector<modulebench::Window> game = {
      {kGameFrom, kGameTo,
       "a game of two, both firing weapon 48, with the object area kept full (the busiest case)"},
  };
  setenv("SEQUOIA_OBJECTS", "game", 1);
  const bool played = modulebench::Run("sequoia", sequoia_main, needed, game, "@300\n3 start\n@360\n3 cross\n");
  if (!played) return 1;
  // The busiest placeholder stage: stage 6 (position 5), its enemies of
  // every family, played by the player of ours from its take-off.
  const std::vector<modulebench::Window> busiest = {
      {17500, 19800, "stage 6 played by sequoia_bot (every enemy family of the stage lists) in the settings' mode"},
  };
  setenv("SEQUOIA_OBJECTS", "bot", 1);
  const bool bot = modulebench::Run("sequoia", BotMain, needed, busiest);
  unsetenv("SEQUOIA_OBJECTS");
  return bot ? 0 : 1;
}
