// What the benchmarks of whole modules share: a module's main run headless
// on the demo disc with a memory stick of its own and the audio going
// nowhere, each round in a fresh process, and the report against real time.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio_host.h"
#include "platform/host_sinks.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "platform/memory_map.h"
#include "tests/support/temp_dir.h"

namespace benchrun {

inline constexpr double kFrameSeconds = 1001.0 / 60000.0;

// The seconds two stretches of a round took (-1: the round failed).
struct Times {
  double all = -1, part = -1;
};

// Audio is hashed by the runner; here it only has to go somewhere.
class NullSink : public pf::AudioSink {
 public:
  void Write(const int16_t*, size_t) override {}
};

// Runs `entry` headless on `disc` (which must hold `marker`) with a fresh
// memory stick, `on_vblank` as the runner's vertical-blank work; the run's
// status, or -1 when the disc or the stick is missing.
inline int RunOnDemoDisc(const char* bench, const std::string& disc, const std::string& marker,
                         SceKernelThreadEntry entry, void (*on_vblank)(uint64_t, void*)) {
  pf::HostHeapScope host;
  if (!std::filesystem::exists(disc + "/" + marker)) {
    std::fprintf(stderr, "%s: no demo disc at %s (build the demo_disc target)\n", bench, disc.c_str());
    return -1;
  }
  const std::string stick = testsupport::MakeTempDir(std::string(bench) + "_");
  if (stick.empty()) return -1;
  pf::io::SetDiscRoot(disc);
  pf::io::SetMemstickRoot(stick);
  NullSink sink;
  pf::SetAudioSink(&sink);
  pf::kern::RunConfig config;
  config.hooks.on_vblank = on_vblank;
  const int status = pf::kern::Run(config, entry, nullptr, 0);
  pf::SetAudioSink(nullptr);
  std::filesystem::remove_all(stick);
  return status;
}

// `rounds` rounds, each in a fresh process; their times sorted stretch by
// stretch, or empty when one failed.
inline std::vector<Times> Rounds(Times (*round)(), int rounds = 3) {
  std::vector<double> all, part;
  for (int r = 0; r < rounds; ++r) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const Times t = round();
      if (write(fds[1], &t, sizeof t) != sizeof t) _exit(1);
      _exit(0);
    }
    close(fds[1]);
    Times t;
    if (read(fds[0], &t, sizeof t) != sizeof t) t = Times{};
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    if (t.all <= 0 || t.part <= 0) return {};
    all.push_back(t.all);
    part.push_back(t.part);
  }
  std::sort(all.begin(), all.end());
  std::sort(part.begin(), part.end());
  std::vector<Times> out;
  for (size_t i = 0; i < all.size(); ++i) out.push_back({all[i], part[i]});
  return out;
}

// The best and median of one stretch of `frames` frames against real time.
inline void Report(double best, double median, uint64_t frames, bool per_second) {
  const double played = double(frames) * kFrameSeconds;
  std::printf("  best   %.3f s  %.1f x real time", best, played / best);
  if (per_second) std::printf("  %.0f frames/s", double(frames) / best);
  std::printf("\n  median %.3f s  %.1f x real time\n", median, played / median);
}

}  // namespace benchrun
