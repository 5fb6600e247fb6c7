// LARCH benchmark: the whole module headless through its attract (the
// title with its logo, score lines and ranking, the tour of the ten stage
// pictures, the demonstration) in five rounds of a fresh process each,
// against real time; then a game's stage 1 (the rider weaving and firing
// among the containers and groups).
#include <cstdio>
#include <string>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "titles/larch/port/main_loop.h"

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the LARCH module headless through its attract and a game's stage 1, in rounds of a fresh process "
      "each, and says how much faster than real time they run.";
  if (int status; !bench::NoOptions(argc, argv, "bench_larch", kSummary, status)) return status;
  const char* kNeeded = "PSP_GAME/USRDIR/LARCH/PSX_DATA/KQ_CHARS.SLD";
  const std::vector<modulebench::Window> attract = {
      {100, 390, "the title: logo, score lines, ranking"},
      {400, 1290, "the tour of the ten stage pictures, the prompt blinking"},
      {1660, 2150, "the demonstration"},
  };
  if (!modulebench::Run("larch", larch_main, kNeeded, attract)) return 1;
  // START in the title, the start confirmation's new game, then the rider
  // weaving and firing across stage 1.
  std::string pads = "@200\n3 start\n@300\n3 cross\n@1200\n";
  for (int f = 1200; f < 2000; f += 60) pads += "30 left up cross\n30 right down square\n";
  const std::vector<modulebench::Window> play = {{1200, 2000, "a game's stage 1: the rider among containers and groups"}};
  return modulebench::Run("larch", larch_main, kNeeded, play, pads) ? 0 : 1;
}
