// CEDAR benchmark: the whole module headless on the demo disc (start-up,
// the stand-in program's title and walk through the frame driver, the
// task threads, the renderer and the port's draw, sound) for one minute of
// frames, in three rounds of a fresh process each. A scripted pad starts
// the walk and walks it with jumps. Prints the frames after start-up
// against real time, and the walk alone (stage 0's scenery streams in).
#include <string>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "titles/cedar/machine/frame.h"

namespace {

// START on the title, the confirmation's first item, then right with a
// jump every second.
std::string WalkScript() {
  std::string s = "@200\n3 start\n@300\n3 cross\n@400\n";
  for (int i = 0; i < 60; ++i) s += "50 right\n10 right cross\n";
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the CEDAR module headless on the demo disc, in rounds of a fresh process each, and says how"
      " much faster than real time the stand-in program's title and walk run.";
  if (int status; !bench::NoOptions(argc, argv, "bench_cedar", kSummary, status)) return status;
  // Start-up and data loading (60 frames) are not timed; the walk runs
  // from the confirmation's close to before the goal.
  const std::vector<modulebench::Window> windows = {
      {60, 3600, "cedar headless, the frames after start-up"},
      {420, 2800, "the stand-in's walk, its scenery streaming in"},
  };
  return modulebench::Run("cedar", cedar_main, "PSP_GAME/USRDIR/cedar/PSX_DATA/PAL_USA/CZQ0000.DAT", windows,
                          WalkScript())
             ? 0
             : 1;
}
