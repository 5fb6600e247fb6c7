// BIRCH benchmark: the whole module headless on the demo disc (start-up,
// the attract cycle with its title scroll-in, logo, profile, the demo plays'
// and the ranking's screens, and the second cycle's story) for two minutes
// of frames, in three rounds of a fresh process each; and the title's
// scroll-in alone, where every frame draws the title's scenery anew.
#include "no_options.h"
#include "bench/module_rounds.h"
#include "titles/birch/birch.h"

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the BIRCH module headless on the demo disc, in rounds of a fresh process each, and says how"
      " much faster than real time its attract cycle and the title's scroll-in run.";
  if (int status; !bench::NoOptions(argc, argv, "bench_birch", kSummary, status)) return status;
  const std::vector<modulebench::Window> windows = {
      {60, 7200, "birch headless, the attract after start-up"},
      {220, 530, "the title's scroll-in"},
  };
  return modulebench::Run("birch", BirchMain, "PSP_GAME/USRDIR/BIRCH/PSX_DATA/XV0_BIN.GZ", windows) ? 0 : 1;
}
