// ILEX benchmark: the whole module headless on the demo disc (start-up,
// the inflation of the data image, the splash and the stand-in's title
// card, a game through the frame loop, the renderer and the port's draw,
// sound) for one minute of frames, in three rounds of a fresh process each;
// a scripted pad starts a game and plays it. Prints the frames after
// start-up against real time (the target: 100 times or more on one core).
// Then the busiest frame the renderer sorts, 1,443 packets (1,024 text
// cells, 128 sprites, 17 x 17 background cells, 2 boxes), through the
// ordering-table draw and the present. Last, the busiest service handler,
// command 0 (the whole text layer cleared, three messages and three scores
// printed), served again and again.
#include <algorithm>
#include <cstdio>
#include <string>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "bench/per_second.h"
#include "platform/kern.h"
#include "portlayer/display.h"
#include "portlayer/gfx_ext.h"
#include "portlayer/ilex_build.h"
#include "portlayer/ot_draw.h"
#include "shell/title/title_settings.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/main_loop.h"
#include "titles/ilex/port/renderer.h"
#include "titles/ilex/text/text_layer.h"

namespace {

using namespace ilexmap;

// START on the title card, a new game, then walking right and left with a
// shot and a jump now and then.
std::string PlayScript() {
  std::string s = "@500\n3 start\n@600\n3 cross\n@700\n";
  for (int i = 0; i < 50; ++i) s += "30 right\n3 right circle\n30 left\n3 left cross\n";
  return s;
}

// The busiest screen: every text cell a glyph, every sprite shown, the
// background scrolled so 17 x 17 cells show.
void BusyScreen() {
  for (uint32_t i = 0; i < 0x400; ++i) {
    ilex_wr8(kTextLayer + i, 0x41 + i % 26);
    ilex_wr8(kTextAttributes + i, uint8_t(i % 3));
    ilex_wr8(kBackground + i, uint8_t(i % 3 == 0 ? 0x20 : 0x10));
    ilex_wr8(kBackgroundAttributes + i, uint8_t(1 + i % 2));
  }
  for (uint32_t e = 0; e < 128; ++e) {
    const uint8_t entry[4] = {uint8_t(e % 4), 0x00, uint8_t(16 + e), uint8_t(e * 2)};
    ilex_copy_in(kSpriteList + 4 * e, entry, 4);
  }
  ilex_wr8(kBgScrollX, 8);
  ilex_wr8(kBgScrollY, 8);
}

// Command 0 over the score line's three messages and scores, both players
// shown.
void ServeCommandZero() {
  static const uint8_t kRecords[3][12] = {{0x20, 0x4C, 3, 'H', 'I', ' ', 'S', 'C', 'O', 'R', 'E', 0},
                                          {0x20, 0x42, 3, '1', 'U', 'P', 0},
                                          {0x20, 0x56, 3, '2', 'U', 'P', 0}};
  for (uint32_t m = 0; m < 3; ++m) {
    ilex_copy_in(0x7000 + 16 * m, kRecords[m], 12);
    ilex_wr16(ilextext::kMessageTable + 2 * m, 0x7000 + 16 * m);
  }
  ilex_wr8(kTwoPlayers, 1);
  const uint8_t scores[4] = {0x00, 0x12, 0x34, 0x50};
  ilex_copy_in(kScore1, scores, 4);
  ilex_copy_in(kScore2, scores, 4);
  ilex_copy_in(kHighScore, scores, 4);
  constexpr int kServes = 20000, kRounds = 5;
  double per_second[kRounds];
  for (int r = 0; r < kRounds; ++r) {
    const double c0 = CpuSeconds();
    for (int i = 0; i < kServes; ++i) kIlexServiceHandlers[0](0);
    per_second[r] = kServes / (CpuSeconds() - c0);
  }
  std::sort(per_second, per_second + kRounds);
  std::printf("ilex service command 0 (clear the text layer, draw the score line): serves per second of processor "
              "time best %.0f, median %.0f (one a frame needs 60)\n",
              per_second[kRounds - 1], per_second[kRounds / 2]);
}

int BusyMain(SceSize, void*) {
  CreateTitleSettings();
  gpu_reset_graph_ilex(0);
  gfx_init_graph(256, 240, 0, 0, 4);
  gfx_def_disp_buff(0, 8, 0, 8);
  ilex_frames_register();
  ilex_init_prim_templates();
  BusyScreen();
  constexpr int kFrames = 600, kRounds = 5;
  double fps[kRounds];
  for (int r = 0; r < kRounds; ++r) {
    const double c0 = CpuSeconds();
    for (int i = 0; i < kFrames; ++i) {
      ilex_select_frame_buffer();
      ilex_render_screen();
      gpu_put_disp_env(&gfx_disp_env());
      gpu_put_draw_env(&gfx_draw_env());
      gfx_draw_ot(&ilex_current_frame().ot);
    }
    fps[r] = kFrames / (CpuSeconds() - c0);
  }
  std::sort(fps, fps + kRounds);
  std::printf("ilex busiest frame: %u bytes of %d packets sorted, drawn and presented: frames per second of processor "
              "time best %.0f (%.0fx real time), median %.0f\n",
              gfx_work_offset(), kIlexFramePackets, fps[kRounds - 1], fps[kRounds - 1] * modulebench::kFrameSeconds,
              fps[kRounds / 2]);
  ServeCommandZero();
  pf::kern::StopRun(0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the ILEX module headless on the demo disc, in rounds of a fresh process each, and says how much faster "
      "than real time it runs; then its busiest frame through the draw and the present.";
  if (int status; !bench::NoOptions(argc, argv, "bench_ilex", kSummary, status)) return status;
  const std::vector<modulebench::Window> windows = {
      {60, 3600, "ilex headless, the frames after start-up"},
      {700, 3600, "the stand-in's game"},
  };
  const bool ok = modulebench::Run("ilex", ilex_main, "PSP_GAME/USRDIR/ILEX/PSX_DATA/ILEX_USA_DAT.GZ", windows, PlayScript());
  if (pf::kern::Run({}, BusyMain, nullptr, 0) != 0) return 1;
  return ok ? 0 : 1;
}
