// CEDAR benchmark: the whole module headless on the demo disc (start-up,
// the stand-in program's title and walk through the frame driver, the
// task threads, the renderer and the port's draw, sound) for one minute of
// frames, in three rounds of a fresh process each. A scripted pad starts
// the walk and walks it with jumps. Prints the wall time of the frames
// after start-up and how many times faster than real time they run, and
// the same for the walk alone.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/input.h"
#include "platform/audio_host.h"
#include "platform/host_sinks.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "platform/memory_map.h"
#include "tests/support/temp_dir.h"
#include "titles/cedar/frame.h"

namespace {

constexpr uint64_t kFrames = 3600;
constexpr uint64_t kStartFrames = 60;  // start-up and data loading, not timed
// The walk: from the confirmation's close to before the goal.
constexpr uint64_t kWalkFrom = 420, kWalkTo = 1200;
constexpr double kFrameSeconds = 1001.0 / 60000.0;

using Clock = std::chrono::steady_clock;
Clock::time_point g_timed_from, g_walk_from;
double g_seconds = 0, g_walk_seconds = 0;

class NullSink : public pf::AudioSink {
 public:
  void Write(const int16_t*, size_t) override {}
};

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

struct Times {
  double all, walk;
};

Times Round() {
  pf::HostHeapScope host;
  const std::string disc = std::string(AC_BIN_DIR) + "/../disc";
  if (!std::filesystem::exists(disc + "/PSP_GAME/USRDIR/cedar/PSX_DATA/PAL_USA/CZQ0000.DAT")) {
    std::fprintf(stderr, "bench_cedar: no demo disc at %s (build the demo_disc target)\n", disc.c_str());
    return {-1, -1};
  }
  const std::string stick = testsupport::MakeTempDir("bench_cedar_");
  if (stick.empty()) return {-1, -1};
  host::input::Script script;
  std::string error;
  if (!script.Parse(WalkScript(), "walk", error)) {
    std::fprintf(stderr, "bench_cedar: %s\n", error.c_str());
    return {-1, -1};
  }
  host::input::UseScript(&script);
  pf::io::SetDiscRoot(disc);
  pf::io::SetMemstickRoot(stick);
  NullSink sink;
  pf::SetAudioSink(&sink);
  pf::kern::RunConfig config;
  config.hooks.on_vblank = OnVblank;
  const int status = pf::kern::Run(config, Main, nullptr, 0);
  pf::SetAudioSink(nullptr);
  host::input::UseScript(nullptr);
  std::filesystem::remove_all(stick);
  return status == 0 ? Times{g_seconds, g_walk_seconds} : Times{-1, -1};
}

}  // namespace

int main() {
  std::vector<double> rounds, walks;
  for (int r = 0; r < 3; ++r) {
    int fds[2];
    if (pipe(fds) != 0) return 1;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const Times t = Round();
      if (write(fds[1], &t, sizeof t) != sizeof t) _exit(1);
      _exit(0);
    }
    close(fds[1]);
    Times t{-1, -1};
    if (read(fds[0], &t, sizeof t) != sizeof t) t = {-1, -1};
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    if (t.all <= 0 || t.walk <= 0) return 1;
    rounds.push_back(t.all);
    walks.push_back(t.walk);
  }
  std::sort(rounds.begin(), rounds.end());
  std::sort(walks.begin(), walks.end());
  const double played = double(kFrames - kStartFrames) * kFrameSeconds;
  std::printf("cedar headless, %llu frames after start-up (%.1f s of play):\n",
              static_cast<unsigned long long>(kFrames - kStartFrames), played);
  std::printf("  best   %.3f s  %.1f x real time  %.0f frames/s\n", rounds[0], played / rounds[0],
              double(kFrames - kStartFrames) / rounds[0]);
  std::printf("  median %.3f s  %.1f x real time\n", rounds[1], played / rounds[1]);
  const double walk = double(kWalkTo - kWalkFrom) * kFrameSeconds;
  std::printf("the stand-in's walk, frames %llu-%llu (%.1f s of play):\n", static_cast<unsigned long long>(kWalkFrom),
              static_cast<unsigned long long>(kWalkTo), walk);
  std::printf("  best   %.3f s  %.1f x real time\n", walks[0], walk / walks[0]);
  std::printf("  median %.3f s  %.1f x real time\n", walks[1], walk / walks[1]);
  return 0;
}
