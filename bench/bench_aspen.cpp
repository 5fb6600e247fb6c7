// ASPEN benchmark: the aspen module headless on the demo disc (DAMSON's
// program in its ASPEN version under aspen's record and configuration:
// start-up, the title, the attract's select and demonstration fight, and a
// one-player round started from the title), in three rounds of a fresh
// process each; built with the tests, also DAMSON's ending round under
// aspen's record (the closing fight's pages). Its own program beside
// bench_damson's, since a process carries one module's configuration.
// Prints each part against real time.
#include <string>
#include <vector>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "titles/damson/system/main_loop.h"
#if AC_BENCH_ENDING
#include "titles/damson/tests/ending_round.h"
#endif

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the aspen module headless on the demo disc, in rounds of a fresh process each, and says how much faster "
      "than real time its title, attract and a one-player round run.";
  if (int status; !bench::NoOptions(argc, argv, "bench_aspen", kSummary, status)) return status;
  // Without a pad: the title from about frame 400, the attract's select at
  // 2200 and its demonstration fight from 2600 to about 4600.
  const std::vector<modulebench::Window> attract = {
      {500, 2100, "the title"},
      {2300, 4500, "the attract: select, demonstration fight"},
  };
  // START on the title at 700, the main menu's first item, a fighter at
  // 1000; the round from about 1600, the player walking on from 1700.
  const std::string pads = "@700\n2 start\n@800\n2 cross\n@1000\n2 cross\n@1700\n300 right\n";
  const std::vector<modulebench::Window> round = {{1700, 5700, "a one-player round (stand-in fighters)"}};
  const char* kNeeded = "PSP_GAME/USRDIR/KVX/KVXASPEN.PRX";
  bool ok = modulebench::Run("aspen", damson_main, kNeeded, attract) &&
            modulebench::Run("aspen", damson_main, kNeeded, round, pads);
#if AC_BENCH_ENDING
  // Character 2's ending after a won fight, then the closing fight's four
  // pages of 1200 frames (two computer sides under the staff roll) from
  // about frame 3340.
  const std::vector<modulebench::Window> pages = {
      {3600, 8200, "the closing fight's pages: two computer sides under the staff roll"}};
  damson_ending_choose(2, "fight");
  ok = modulebench::Run("aspen_ending", damson_ending_main, kNeeded, pages) && ok;
#endif
  return ok ? 0 : 1;
}
