// GINKGO benchmark: the ginkgo module headless on the demo disc (SEQUOIA's
// program under GINKGO's record and configuration: start-up, the title
// with its ranking, the attract's demonstration, and a one-player game
// started from the title), in three rounds of a fresh process each. Its
// own program beside bench_sequoia's, since a process carries one module's
// configuration. Prints each part against real time.
#include <string>
#include <vector>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "titles/ginkgo/system/main_loop.h"

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the ginkgo module headless on the demo disc, in rounds of a fresh process each, and says how much faster "
      "than real time its title, attract and a one-player game run.";
  if (int status; !bench::NoOptions(argc, argv, "bench_ginkgo", kSummary, status)) return status;
  // Without a pad: the title and ranking from about frame 20, the demo
  // from about 500.
  const std::vector<modulebench::Window> attract = {
      {60, 460, "the title and the ranking"},
      {600, 1400, "the attract's demonstration"},
  };
  // START on the title at 300, NEW GAME at 360; the take-off and the stage.
  const std::string pads = "@300\n3 start\n@360\n3 cross\n@900\n120 left up\n";
  const std::vector<modulebench::Window> game = {{500, 2500, "a one-player game's first stage"}};
  const char* kNeeded = "PSP_GAME/USRDIR/GINKGO/PSX_DATA/CHAR.DEE";
  const bool ok = modulebench::Run("ginkgo", ginkgo_main, kNeeded, attract) &&
                  modulebench::Run("ginkgo", ginkgo_main, kNeeded, game, pads);
  return ok ? 0 : 1;
}
