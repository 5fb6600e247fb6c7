// LARCH benchmark: the whole module headless through its attract (the
// title with its logo, score lines and ranking, the tour of the ten stage
// pictures with their music) in five rounds of a fresh process each,
// against real time; then the stand-in play (stage 1 scrolling under the
// rider, who moves on the pad).
#include <cstdio>
#include <string>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "titles/larch/port/main_loop.h"

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the LARCH module headless through its attract and the stand-in play, in rounds of a fresh process "
      "each, and says how much faster than real time they run.";
  if (int status; !bench::NoOptions(argc, argv, "bench_larch", kSummary, status)) return status;
  const char* kNeeded = "PSP_GAME/USRDIR/LARCH/PSX_DATA/KQ_CHARS.SLD";
  const std::vector<modulebench::Window> attract = {
      {100, 390, "the title: logo, score lines, ranking"},
      {400, 1290, "the tour of the ten stage pictures, the prompt blinking"},
  };
  if (!modulebench::Run("larch", larch_main, kNeeded, attract)) return 1;
  // START in the title, the start confirmation's new game, then the rider
  // weaving across the scrolling stage.
  std::string pads = "@200\n3 start\n@300\n3 cross\n@400\n";
  for (int f = 400; f < 1200; f += 60) pads += "30 left up\n30 right down\n";
  const std::vector<modulebench::Window> play = {{400, 1200, "the stand-in play: stage 1 under the rider"}};
  return modulebench::Run("larch", larch_main, kNeeded, play, pads) ? 0 : 1;
}
