// Measures the console-port graphics of CEDAR's build on the virtual clock:
// frames drawn from an ordering table by gpu_draw_ot, presented (the screen
// quad, the shell's overlays) and flipped, as a port title draws them.
//   - the worst CEDAR frame: 256 sprites and full scroll layers 1-3 with
//     layer 2's front halves (2,692 textured packets, each with its
//     draw-mode packet), a palette per cell, the borders; target 300 frames
//     per second on one core, what the engine's heavy-frame benchmark meets;
//   - a typical frame of about 600 quads with a few palettes; target 2,400
//     frames per second, what a module at 40 times real time needs.
// Prints frames per second of processor time (best and median of rounds:
// the machine may be shared), and per frame the draw calls, CLUT loads,
// binds and display-list bytes.
#include <algorithm>
#include <cstdio>

#include "no_options.h"
#include "bench/per_second.h"
#include "platform/kern.h"
#include "portlayer/display.h"
#include "portlayer/ot_draw.h"
#include "portlayer/tests/busy_frame.h"
#include "shell/graphics/display_frame.h"
#include "shell/save/save_buffers.h"
#include "shell/sound/sound_config.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"
#include "tests/support/plain_title_settings.h"

namespace {

using Settings = testsupport::PlainSettingsSlot<kRecordAreaCedar.offset>;

}  // namespace

const TitleConfig kTitleConfig = {kTitleCedar, nullptr, 0, Settings::Get, Settings::Delete};
const TitleSoundConfig kTitleSoundConfig = {};

void gpu_title_display_crop(int32_t orientation, int32_t*, int32_t* top, int32_t*, int32_t*) {
  if (orientation != 1) *top = 14;
}

namespace {

struct Target {
  const char* what;
  porttest::Busy kind;
  int frames;
  double fps;
};

int Main(SceSize, void*) {
  CreateTitleSettings();
  SetScreenOrientation(0);
  SetScreenSizeMode(0);
  SetWallpaperSet(1);
  gpu_reset_graph(0);
  porttest::FillBusyPages();
  DispEnv disp{};
  gpu_set_env_rect(&disp, 0, 0, 384, 240);
  gpu_put_disp_env(&disp);
  DrawEnv draw{};
  gpu_set_env_rect(&draw, 0, 8, 384, 240);
  gpu_put_draw_env(&draw);
  std::printf("bench_portgfx: frames through gpu_draw_ot, the present and the flip (CEDAR's build)\n");
  const Target targets[] = {
      {"worst CEDAR frame", porttest::Busy::kWorst, 300, 300.0},
      {"typical frame", porttest::Busy::kTypical, 2000, 2400.0},
  };
  for (const Target& t : targets) {
    const porttest::BusyFrame f = porttest::BuildBusyFrame(t.kind, 3);
    for (int i = 0; i < 30; ++i) gpu_draw_ot(&f.table[15]);  // warm up
    const DrawCounters c = GetDrawCounters();
    constexpr int kRounds = 5;
    double fps[kRounds];
    for (int r = 0; r < kRounds; ++r) {
      const double c0 = CpuSeconds();
      for (int i = 0; i < t.frames; ++i) gpu_draw_ot(&f.table[15]);
      fps[r] = t.frames / (CpuSeconds() - c0);
    }
    std::sort(fps, fps + kRounds);
    std::printf("  %s (%d textured packets): %d rounds of %d frames, frames per second of processor time: best %.1f "
                "(%.3f ms a frame), median %.1f, worst %.1f\n",
                t.what, f.quads, kRounds, t.frames, fps[kRounds - 1], 1000.0 / fps[kRounds - 1], fps[kRounds / 2],
                fps[0]);
    std::printf("    per frame: %u draw calls (%u textured batches, %u flat sets), %u CLUT loads, %u binds, "
                "%u display-list bytes of %d\n",
                c.batches + c.flat_sets, c.batches, c.flat_sets, c.clut_loads, c.binds, c.list_bytes,
                kDisplayListBytes);
    std::printf("    target %.0f frames per second: %s\n", t.fps, fps[kRounds - 1] >= t.fps ? "met" : "NOT met");
  }
  pf::kern::StopRun(0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Draws CEDAR's busiest frame and a typical one through the console-port ordering-table draw and "
      "the present, and says how fast.";
  if (int status; !bench::NoOptions(argc, argv, "bench_portgfx", kSummary, status)) return status;
  return pf::kern::Run({}, Main, nullptr, 0);
}
