// ALDER benchmark: the whole module headless on the demo disc (start-up,
// attract cycle, renderer, sound) for one minute of frames, in five rounds
// of a fresh process each. Prints the wall time of the frames after
// start-up and how many times faster than real time they run, and the same
// for the stage demonstration that follows (play with both players' ships
// replaying their inputs and firing); then what --frame-hash costs a frame.
#include "no_options.h"
#include "bench/module_rounds.h"
#include "titles/alder/alder.h"

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the ALDER module headless on the demo disc, in rounds of a fresh process each, and says how"
      " much faster than real time its attract cycle and stage demonstration run, with and without "
      "--frame-hash.";
  if (int status; !bench::NoOptions(argc, argv, "bench_alder", kSummary, status)) return status;
  // Start-up and data loading (60 frames) are not timed; the stage
  // demonstration runs from about frame 2950 to 3870.
  const std::vector<modulebench::Window> windows = {
      {60, 3600, "alder headless, the frames after start-up"},
      {3000, 3850, "stage demonstration (both ships firing)"},
  };
  const std::string needed = "PSP_GAME/USRDIR/ALDER/PSX_DATA/SCR_DATA.ROM";
  const bool ok = modulebench::Run("alder", alder_main, needed, windows) && modulebench::FrameHashCost("alder", needed);
  modulebench::PrintBusiest("alder");
  return ok ? 0 : 1;
}
