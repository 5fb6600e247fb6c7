// JUNIPER benchmark: the whole module headless through its attract cycle
// (the title sequence and fade-in, a demo over the scrolling scenery, the
// title scene) in five rounds of a fresh process each, against real time,
// in the normal view (the port record's default screen mode).
#include <string>

#include "no_options.h"
#include "bench/module_rounds.h"
#include "titles/juniper/port/main_loop.h"

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the JUNIPER module headless through its attract cycle, in rounds of a fresh process each, and says "
      "how much faster than real time its title sequence, demo and title scene run.";
  if (int status; !bench::NoOptions(argc, argv, "bench_juniper", kSummary, status)) return status;
  const std::vector<modulebench::Window> windows = {
      {20, 600, "the title sequence and the fade-in (normal view)"},
      {700, 1500, "a demo over the scrolling scenery (normal view)"},
      {1700, 2300, "the title scene (normal view)"},
  };
  const char* kNeeded = "PSP_GAME/USRDIR/JUNIPER/PSX_DATA/PICTURES.DAT";
  return modulebench::Run("juniper", juniper_main, kNeeded, windows) ? 0 : 1;
}
