// ALDER benchmark: the whole module headless on the demo disc (start-up,
// attract cycle, renderer, sound) for one minute of frames, in three rounds
// of a fresh process each. Prints the wall time of the frames after
// start-up and how many times faster than real time they run, and the same
// for the stage demonstration that follows (play with both players' ships
// replaying their inputs and firing).
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/module_rounds.h"
#include "host/input.h"
#include "titles/alder/alder.h"

namespace {

constexpr uint64_t kFrames = 3600;
constexpr uint64_t kStartFrames = 60;  // start-up and data loading, not timed
// The stage demonstration's frames (it runs from about frame 2950 to 3870).
constexpr uint64_t kDemoFrom = 3000, kDemoTo = 3850;
using Clock = std::chrono::steady_clock;
Clock::time_point g_timed_from, g_demo_from;
double g_seconds = 0, g_demo_seconds = 0;

// The runner's vertical-blank work: the pad's sample (nothing pressed) and
// the audio output up to now.
void OnVblank(uint64_t n, void*) {
  host::input::OnVblank(n);
  pf::audio::PumpOutput();
  if (n == kStartFrames) g_timed_from = Clock::now();
  if (n == kDemoFrom) g_demo_from = Clock::now();
  if (n == kFrames) g_seconds = std::chrono::duration<double>(Clock::now() - g_timed_from).count();
  if (n == kDemoTo) {
    g_demo_seconds = std::chrono::duration<double>(Clock::now() - g_demo_from).count();
    pf::kern::StopRun(0);
  }
}

int Main(SceSize, void*) { return alder_main(0, nullptr); }

// One round in this process: the seconds of the timed frames.
benchrun::Times Round() {
  const int status = benchrun::RunOnDemoDisc("bench_alder", std::string(AC_BIN_DIR) + "/../disc",
                                             "PSP_GAME/USRDIR/ALDER/PSX_DATA/SCR_DATA.ROM", Main, OnVblank);
  return status == 0 ? benchrun::Times{g_seconds, g_demo_seconds} : benchrun::Times{};
}

}  // namespace

int main() {
  const std::vector<benchrun::Times> t = benchrun::Rounds(Round);
  if (t.empty()) return 1;
  std::printf("alder headless, %llu frames after start-up (%.1f s of play):\n",
              static_cast<unsigned long long>(kFrames - kStartFrames), double(kFrames - kStartFrames) * benchrun::kFrameSeconds);
  benchrun::Report(t[0].all, t[1].all, kFrames - kStartFrames, true);
  std::printf("stage demonstration (both ships firing), frames %llu-%llu (%.1f s of play):\n",
              static_cast<unsigned long long>(kDemoFrom), static_cast<unsigned long long>(kDemoTo),
              double(kDemoTo - kDemoFrom) * benchrun::kFrameSeconds);
  benchrun::Report(t[0].part, t[1].part, kDemoTo - kDemoFrom, false);
  return 0;
}
