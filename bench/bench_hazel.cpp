// HAZEL benchmark: the whole module headless on the demo disc (start-up,
// the logo and the title through the task kernel, a game on the
// stage flow, the renderers and the port's draw, sound) for one minute of
// frames, in rounds of a fresh process each; then the busiest frame the
// renderers make
// (both text pages full, the background, the far layer and 96 sprites, as
// many quads as a draw buffer holds) through the present and the flip;
// and the busiest play frame (a two-player game on the stage flow with 32
// small objects, 16 bullets, both ships and their shots, both text pages
// full) through the play code, the renderers and the present.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "titles/hazel/system/main_loop.h"
#if AC_BENCH_SCENE
#include "titles/hazel/tests/scene.h"
#endif

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the HAZEL module headless on the demo disc, in rounds of a fresh process each, and says how much faster"
      " than real time its front end and a game run, and its busiest frame.";
  if (int status; !bench::NoOptions(argc, argv, "bench_hazel", kSummary, status)) return status;
  const char* kNeeded = "PSP_GAME/USRDIR/HAZEL/PSX_DATA/PACKPSU.BIN";
  // START on the title, the confirmation's new game, then the ships flown.
  std::string pads = "@300\n3 start\n@360\n3 cross\n@420\n";
  for (int i = 0; i < 50; ++i) pads += "30 right circle\n30 left up\n";
  const std::vector<modulebench::Window> windows = {
      {60, 3600, "hazel headless, the frames after start-up"},
      {420, 3600, "a game on the stage flow, the ship flown and firing"},
  };
  // BENCH_ONLY=busy or BENCH_ONLY=play runs that set of windows alone (for
  // profiling one case).
  const char* only = getenv("BENCH_ONLY");
  bool ok = only ? true : modulebench::Run("hazel", hazel_main, kNeeded, windows, pads);
#if AC_BENCH_SCENE
  const std::vector<modulebench::Window> busy = {{120, 1920, "the busiest frame: both text pages, both layers, 96 sprites"}};
  if (!only || only[0] == 'b') ok = modulebench::Run("hazel_busy", hazelscene::BusyMain, kNeeded, busy) && ok;
  const std::vector<modulebench::Window> play = {
      {120, 1920, "the busiest play frame: 32 objects, 16 bullets, both ships and shots, both text pages"}};
  if (!only || only[0] == 'p') ok = modulebench::Run("hazel_play", hazelscene::PlayMain, kNeeded, play) && ok;
#endif
  return ok ? 0 : 1;
}
