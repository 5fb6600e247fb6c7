// ALDER benchmark: the whole module headless on the demo disc (start-up,
// attract cycle, renderer, sound) for one minute of frames, in three rounds
// of a fresh process each. Prints the wall time of the frames after
// start-up and how many times faster than real time they run, and the same
// for the stage demonstration that follows (play with both players' ships
// replaying their inputs and firing); then the same minute with the hash of
// every frame that --frame-hash prints, and what the hash costs a frame.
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
#include "platform/display_host.h"
#include "platform/host_sinks.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "platform/memory_map.h"
#include "titles/alder/alder.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uint64_t kFrames = 3600;
constexpr uint64_t kStartFrames = 60;  // start-up and data loading, not timed
// The stage demonstration's frames (it runs from about frame 2950 to 3870).
constexpr uint64_t kDemoFrom = 3000, kDemoTo = 3850;
constexpr double kFrameSeconds = 1001.0 / 60000.0;

using Clock = std::chrono::steady_clock;
Clock::time_point g_timed_from, g_demo_from;
double g_seconds = 0, g_demo_seconds = 0;
bool g_hash = false;  // the runner's --frame-hash
uint64_t g_hashes = 0;
double g_hash_seconds = 0;  // spent in the hash

// Audio is hashed by the runner; here it only has to go somewhere.
class NullSink : public pf::AudioSink {
 public:
  void Write(const int16_t*, size_t) override {}
};

// The runner's vertical-blank work: the pad's sample (nothing pressed) and
// the audio output up to now.
void OnVblank(uint64_t n, void*) {
  host::input::OnVblank(n);
  pf::audio::PumpOutput();
  if (g_hash && n > kStartFrames && n <= kFrames) {
    const Clock::time_point t0 = Clock::now();
    g_hashes ^= pf::display::DisplayedFrameHash();
    g_hash_seconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  if (n == kStartFrames) g_timed_from = Clock::now();
  if (n == kDemoFrom) g_demo_from = Clock::now();
  if (n == kFrames) g_seconds = std::chrono::duration<double>(Clock::now() - g_timed_from).count();
  if (n == kDemoTo) {
    g_demo_seconds = std::chrono::duration<double>(Clock::now() - g_demo_from).count();
    pf::kern::StopRun(0);
  }
}

int Main(SceSize, void*) { return alder_main(0, nullptr); }

struct Times {
  double all, demo, hash;
};

// One round in this process; the seconds of the timed frames, or -1.
Times Round() {
  pf::HostHeapScope host;
  const std::string disc = std::string(AC_BIN_DIR) + "/../disc";
  if (!std::filesystem::exists(disc + "/PSP_GAME/USRDIR/ALDER/PSX_DATA/SCR_DATA.ROM")) {
    std::fprintf(stderr, "bench_alder: no demo disc at %s (build the demo_disc target)\n", disc.c_str());
    return {-1, -1, 0};
  }
  const std::string stick = testsupport::MakeTempDir("bench_alder_");
  if (stick.empty()) return {-1, -1, 0};
  pf::io::SetDiscRoot(disc);
  pf::io::SetMemstickRoot(stick);
  NullSink sink;
  pf::SetAudioSink(&sink);
  pf::kern::RunConfig config;
  config.hooks.on_vblank = OnVblank;
  const int status = pf::kern::Run(config, Main, nullptr, 0);
  pf::SetAudioSink(nullptr);
  std::filesystem::remove_all(stick);
  return status == 0 ? Times{g_seconds, g_demo_seconds, g_hash_seconds} : Times{-1, -1, 0};
}

// Three rounds, each in a fresh process; false when one fails.
bool Rounds(bool hash, std::vector<double>& rounds, std::vector<double>& demos, std::vector<double>& hashing) {
  g_hash = hash;
  for (int r = 0; r < 3; ++r) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const Times t = Round();
      if (write(fds[1], &t, sizeof t) != sizeof t) _exit(1);
      _exit(0);
    }
    close(fds[1]);
    Times t{-1, -1, 0};
    if (read(fds[0], &t, sizeof t) != sizeof t) t = {-1, -1, 0};
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    if (t.all <= 0 || t.demo <= 0) return false;
    rounds.push_back(t.all);
    demos.push_back(t.demo);
    hashing.push_back(t.hash);
  }
  std::sort(rounds.begin(), rounds.end());
  std::sort(demos.begin(), demos.end());
  std::sort(hashing.begin(), hashing.end());
  return true;
}

}  // namespace

int main() {
  std::vector<double> rounds, demos, hashed, hashed_demos, unused, hashing;
  if (!Rounds(false, rounds, demos, unused) || !Rounds(true, hashed, hashed_demos, hashing)) return 1;
  const double played = double(kFrames - kStartFrames) * kFrameSeconds;
  std::printf("alder headless, %llu frames after start-up (%.1f s of play):\n",
              static_cast<unsigned long long>(kFrames - kStartFrames), played);
  std::printf("  best   %.3f s  %.1f x real time  %.0f frames/s\n", rounds[0], played / rounds[0],
              double(kFrames - kStartFrames) / rounds[0]);
  std::printf("  median %.3f s  %.1f x real time\n", rounds[1], played / rounds[1]);
  const double demo = double(kDemoTo - kDemoFrom) * kFrameSeconds;
  std::printf("stage demonstration (both ships firing), frames %llu-%llu (%.1f s of play):\n",
              static_cast<unsigned long long>(kDemoFrom), static_cast<unsigned long long>(kDemoTo), demo);
  std::printf("  best   %.3f s  %.1f x real time\n", demos[0], demo / demos[0]);
  std::printf("  median %.3f s  %.1f x real time\n", demos[1], demo / demos[1]);
  const double frames = double(kFrames - kStartFrames);
  std::printf("the same minute with --frame-hash (the picture's hash at every vertical blank):\n");
  std::printf("  best   %.3f s  %.1f x real time\n", hashed[0], played / hashed[0]);
  std::printf("  median %.3f s  %.1f x real time\n", hashed[1], played / hashed[1]);
  std::printf("  the hash itself: %.1f us a frame (best round), %.1f us (median), %.1f%% of the median frame\n",
              hashing[0] / frames * 1e6, hashing[1] / frames * 1e6, 100.0 * hashing[1] / hashed[1]);
  return 0;
}
