// CEDAR benchmark: the whole module headless on the demo disc (start-up,
// the stand-in program's title and walk through the frame driver, the
// task threads, the renderer and the port's draw, sound) for one minute of
// frames, in three rounds of a fresh process each. A scripted pad starts
// the walk and walks it with jumps. Prints the wall time of the frames
// after start-up and how many times faster than real time they run, and
// the same for the walk alone.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/module_rounds.h"
#include "host/input.h"
#include "platform/kern.h"
#include "titles/cedar/frame.h"

namespace {

constexpr uint64_t kFrames = 3600;
constexpr uint64_t kStartFrames = 60;  // start-up and data loading, not timed
// The walk: from the confirmation's close to before the goal.
constexpr uint64_t kWalkFrom = 420, kWalkTo = 1200;

using Clock = std::chrono::steady_clock;
Clock::time_point g_timed_from, g_walk_from;
double g_seconds = 0, g_walk_seconds = 0;

// START on the title, the confirmation's first item, then right with a
// jump every second.
std::string WalkScript() {
  std::string s = "@200\n3 start\n@300\n3 cross\n@400\n";
  for (int i = 0; i < 60; ++i) s += "50 right\n10 right cross\n";
  return s;
}

void OnVblank(uint64_t n, void*) {
  host::input::OnVblank(n);
  pf::audio::PumpOutput();
  if (n == kStartFrames) g_timed_from = Clock::now();
  if (n == kWalkFrom) g_walk_from = Clock::now();
  if (n == kWalkTo) g_walk_seconds = std::chrono::duration<double>(Clock::now() - g_walk_from).count();
  if (n == kFrames) {
    g_seconds = std::chrono::duration<double>(Clock::now() - g_timed_from).count();
    pf::kern::StopRun(0);
  }
}

int Main(SceSize, void*) { return cedar_main(0, nullptr); }

benchrun::Times Round() {
  host::input::Script script;
  std::string error;
  if (!script.Parse(WalkScript(), "walk", error)) {
    std::fprintf(stderr, "bench_cedar: %s\n", error.c_str());
    return {};
  }
  host::input::UseScript(&script);
  const int status = benchrun::RunOnDemoDisc("bench_cedar", std::string(AC_BIN_DIR) + "/../disc",
                                             "PSP_GAME/USRDIR/cedar/PSX_DATA/PAL_USA/CZQ0000.DAT", Main, OnVblank);
  host::input::UseScript(nullptr);
  return status == 0 ? benchrun::Times{g_seconds, g_walk_seconds} : benchrun::Times{};
}

}  // namespace

int main() {
  const std::vector<benchrun::Times> t = benchrun::Rounds(Round);
  if (t.empty()) return 1;
  std::printf("cedar headless, %llu frames after start-up (%.1f s of play):\n",
              static_cast<unsigned long long>(kFrames - kStartFrames), double(kFrames - kStartFrames) * benchrun::kFrameSeconds);
  benchrun::Report(t[0].all, t[1].all, kFrames - kStartFrames, true);
  std::printf("the stand-in's walk, frames %llu-%llu (%.1f s of play):\n", static_cast<unsigned long long>(kWalkFrom),
              static_cast<unsigned long long>(kWalkTo), double(kWalkTo - kWalkFrom) * benchrun::kFrameSeconds);
  benchrun::Report(t[0].part, t[1].part, kWalkTo - kWalkFrom, false);
  return 0;
}
