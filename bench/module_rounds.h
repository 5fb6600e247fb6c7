// Whole modules headless on the demo disc: a module's main run in five
// rounds of a fresh process each (no pad pressed, audio dropped), timing
// windows of vertical blanks by the wall clock and by the process's
// processor time (which leaves out the time other processes had the core,
// on a busy machine). The benchmarks of the titles print the best and
// median round of each window, and last the window that ran slowest
// against real time (their busiest case).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "bench/per_second.h"
#include "tests/support/temp_dir.h"
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define AC_BENCH_CALLGRIND 1
#endif

namespace modulebench {

inline constexpr double kFrameSeconds = 1001.0 / 60000.0;
inline constexpr int kMaxWindows = 8;
inline constexpr int kRounds = 5;
// What a round reports: each window's wall seconds, then its processor
// seconds, then the processor seconds spent in the frame hash, then the
// pictures hashed ahead of their vertical blanks and how many of those the
// blanks took.
inline constexpr int kHashSlot = 2 * kMaxWindows;
inline constexpr int kAheadSlot = kHashSlot + 1;
inline constexpr int kAheadUsedSlot = kHashSlot + 2;
inline constexpr int kAheadSecondsSlot = kHashSlot + 3;  // the part of the hash's time taken ahead
inline constexpr int kSlots = kHashSlot + 4;

// Vertical blanks from..to (the frames between them are timed).
struct Window {
  uint64_t from, to;
  const char* what;
};

struct State {
  const std::vector<Window>* windows = nullptr;
  int (*main)(int, char**) = nullptr;
  std::chrono::steady_clock::time_point starts[kMaxWindows];
  double cpu_starts[kMaxWindows] = {};
  std::array<double, kSlots> seconds{};
  uint64_t end = 0;
  bool hash = false;        // the picture's hash at every vertical blank (--frame-hash)
  double hash_seconds = 0;  // processor time spent in it, over the first window
  uint64_t hash_reads = 0;  // the hashes timed there
  // The hashes the display took ahead (as the picture was set), at the
  // first window's first and last vertical blanks.
  pf::display::HashesAhead ahead_from{}, ahead_to{};
  uint64_t hashes = 0;
  std::string disc;  // the disc the rounds run on (empty: the demo disc)
  // The slowest window so far against real time, by its best round's
  // processor time.
  std::string busiest;
  double busiest_speed = 0;
};
inline State g;

// Audio is hashed by the runner; here it only has to go somewhere.
class NullSink : public pf::AudioSink {
 public:
  void Write(const int16_t*, size_t) override {}
};

// Profiling one window alone: with PERF_CTL_FD set to the control fd of
// `perf record --control fd:N -D -1 ...` and PERF_WHAT to a part of a
// window's name, the profiler records from that window's first vertical
// blank to its last.
inline void PerfCtl(uint64_t n) {
  static const char* fd = getenv("PERF_CTL_FD");
  static const char* win = getenv("PERF_WHAT");
  if (!fd || !win) return;
  for (const auto& w : *g.windows) {
    if (!strstr(w.what, win)) continue;
    if (n == w.from) { if (write(atoi(fd), "enable\n", 7)) {} }
    if (n == w.to) { if (write(atoi(fd), "disable\n", 8)) {} }
  }
}

// Counting one window's instructions: with CALLGRIND_WHAT set to a part of
// a window's name, under `valgrind --tool=callgrind`, a benchmark runs one
// round of that window's set alone, zeroes the counts at the window's first
// vertical blank and dumps them at its last, where the round ends (the
// benchmark then reports a failed round).
inline void CallgrindCtl(uint64_t n) {
#ifdef AC_BENCH_CALLGRIND
  static const char* win = getenv("CALLGRIND_WHAT");
  if (!win) return;
  for (const auto& w : *g.windows) {
    if (!strstr(w.what, win)) continue;
    if (n == w.from) CALLGRIND_ZERO_STATS;
    if (n == w.to) { CALLGRIND_DUMP_STATS_AT(w.what); _exit(0); }
  }
#else
  (void)n;
#endif
}

inline void OnVblank(uint64_t n, void*) {
  PerfCtl(n);
  CallgrindCtl(n);
  host::input::OnVblank(n);
  pf::audio::PumpOutput();
  if (g.hash && n > (*g.windows)[0].from && n <= (*g.windows)[0].to) {
    // As the runner takes it: again only when the shown picture may have
    // changed.
    const double t0 = CpuSeconds();
    g.hashes ^= pf::display::ShownPictureHash();
    g.hash_seconds += CpuSeconds() - t0;
    ++g.hash_reads;
  }
  if (g.hash && n == (*g.windows)[0].from) g.ahead_from = pf::display::HashesAheadSoFar();
  if (g.hash && n == (*g.windows)[0].to) g.ahead_to = pf::display::HashesAheadSoFar();
  const auto now = std::chrono::steady_clock::now();
  const double cpu = CpuSeconds();
  for (size_t w = 0; w < g.windows->size(); ++w) {
    if (n == (*g.windows)[w].from) g.starts[w] = now, g.cpu_starts[w] = cpu;
    if (n != (*g.windows)[w].to) continue;
    g.seconds[w] = std::chrono::duration<double>(now - g.starts[w]).count();
    g.seconds[kMaxWindows + w] = cpu - g.cpu_starts[w];
  }
  if (n == g.end) pf::kern::StopRun(0);
}

inline int Main(SceSize, void*) { return g.main(0, nullptr); }

// The processor time between two reads of the processor clock with nothing
// between them: the least of many.
inline double ClockReadSeconds() {
  double least = 1.0;
  for (int i = 0; i < 1000; ++i) {
    const double t0 = CpuSeconds();
    least = std::min(least, CpuSeconds() - t0);
  }
  return least;
}

// One round in this process; the wall seconds of each window, then the
// processor seconds of each, or empty.
inline std::vector<double> Round(const char* name, const std::string& needed, const std::string& pads,
                                 const std::string& disc_root) {
  pf::HostHeapScope host;
  host::input::Script script;
  if (!pads.empty()) {
    std::string error;
    if (!script.Parse(pads, "pads", error)) {
      std::fprintf(stderr, "bench_%s: %s\n", name, error.c_str());
      return {};
    }
    host::input::UseScript(&script);
  }
  const std::string disc = disc_root.empty() ? std::string(AC_BIN_DIR) + "/../disc" : disc_root;
  if (!std::filesystem::exists(disc + "/" + needed)) {
    std::fprintf(stderr, "bench_%s: no demo disc at %s (build the demo_disc target)\n", name, disc.c_str());
    return {};
  }
  const std::string stick = testsupport::MakeTempDir(std::string("bench_") + name + "_");
  if (stick.empty()) return {};
  pf::io::SetDiscRoot(disc);
  pf::io::SetMemstickRoot(stick);
  NullSink sink;
  pf::SetAudioSink(&sink);
  pf::kern::RunConfig config;
  config.hooks.on_vblank = OnVblank;
  // As the runner does when it hashes; the hashes taken ahead timed too.
  pf::display::HashAhead(g.hash);
  pf::display::TimeHashesAhead(g.hash ? &CpuSeconds : nullptr);
  const int status = pf::kern::Run(config, Main, nullptr, 0);
  pf::SetAudioSink(nullptr);
  std::filesystem::remove_all(stick);
  host::input::UseScript(nullptr);
  if (status != 0) return {};
  // The hashes taken ahead in the first window count as its hashes' time.
  // Less what the clock's reads around each hash cost themselves (a read
  // of a process's processor time is a system call, microseconds in a
  // virtual machine); the first window's time without the two reads a hash
  // adds, which the runner does not make.
  const uint64_t ahead = g.ahead_to.taken - g.ahead_from.taken;
  const double read = ClockReadSeconds(), reads = double(g.hash_reads + ahead) * read;
  const double ahead_seconds = g.ahead_to.seconds - g.ahead_from.seconds;
  g.seconds[kHashSlot] = std::max(0.0, g.hash_seconds + ahead_seconds - reads);
  g.seconds[kAheadSecondsSlot] = std::max(0.0, ahead_seconds - double(ahead) * read);
  g.seconds[kAheadSlot] = double(ahead);
  g.seconds[kAheadUsedSlot] = double(g.ahead_to.used - g.ahead_from.used);
  g.seconds[kMaxWindows] -= 2 * reads;
  return std::vector<double>(g.seconds.begin(), g.seconds.end());
}

// kRounds rounds of `main` in fresh processes: each round's wall and
// processor seconds a window; false when a round failed.
inline bool Rounds(const char* name, const std::string& needed, const std::string& pads,
                   std::vector<std::array<double, kSlots>>& out) {
  const int rounds = getenv("CALLGRIND_WHAT") ? 1 : kRounds;
  for (int r = 0; r < rounds; ++r) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    // What is printed so far is printed once, not again by the round.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const std::vector<double> t = Round(name, needed, pads, g.disc);
      std::array<double, kSlots> times{};
      std::copy(t.begin(), t.end(), times.begin());
      const bool ok = !t.empty() && write(fds[1], times.data(), sizeof times) == ssize_t(sizeof times);
      _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    std::array<double, kSlots> t{};
    const bool read_ok = read(fds[0], t.data(), sizeof t) == ssize_t(sizeof t);
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    if (!read_ok) return false;
    out.push_back(t);
  }
  return true;
}

// Runs `main` for the windows in kRounds fresh processes, with `pads` as the
// pad script when given, and prints each window's best and median; false
// when a round failed. `disc` replaces the demo disc when given.
inline bool Run(const char* name, int (*main)(int, char**), const std::string& needed,
                const std::vector<Window>& windows, const std::string& pads = {}, const std::string& disc = {}) {
  if (windows.size() > size_t(kMaxWindows)) {
    std::fprintf(stderr, "bench_%s: %zu windows, more than the %d a round keeps\n", name, windows.size(), kMaxWindows);
    return false;
  }
  // Under CALLGRIND_WHAT, or BENCH_WHAT (a part of a window's name, to time
  // one case alone), a set without that window is not run.
  for (const char* only : {getenv("CALLGRIND_WHAT"), getenv("BENCH_WHAT")}) {
    if (!only) continue;
    bool any = false;
    for (const Window& w : windows) any = any || strstr(w.what, only);
    if (!any) return true;
  }
  g.main = main;
  g.windows = &windows;
  g.disc = disc;
  g.end = 0;  // a benchmark may run several sets of windows
  for (const Window& w : windows) g.end = std::max(g.end, w.to);
  std::vector<std::array<double, kSlots>> times;
  if (!Rounds(name, needed, pads, times)) return false;
  std::vector<std::vector<double>> rounds(windows.size()), cpu(windows.size());
  for (const auto& t : times) {
    for (size_t w = 0; w < windows.size(); ++w) {
      if (t[w] <= 0) return false;
      rounds[w].push_back(t[w]);
      cpu[w].push_back(t[kMaxWindows + w]);
    }
  }
  for (size_t w = 0; w < windows.size(); ++w) {
    std::sort(rounds[w].begin(), rounds[w].end());
    std::sort(cpu[w].begin(), cpu[w].end());
    const uint64_t frames = windows[w].to - windows[w].from;
    const double played = double(frames) * kFrameSeconds;
    std::printf("%s, frames %llu-%llu (%.1f s of play):\n", windows[w].what,
                static_cast<unsigned long long>(windows[w].from), static_cast<unsigned long long>(windows[w].to),
                played);
    std::printf("  best   %.3f s  %.1f x real time  %.0f frames/s\n", rounds[w][0], played / rounds[w][0],
                double(frames) / rounds[w][0]);
    std::printf("  median %.3f s  %.1f x real time\n", rounds[w][kRounds / 2], played / rounds[w][kRounds / 2]);
    std::printf("  processor time: best %.3f s  %.1f x real time\n", cpu[w][0], played / cpu[w][0]);
    if (g.busiest.empty() || played / cpu[w][0] < g.busiest_speed) {
      g.busiest = windows[w].what;
      g.busiest_speed = played / cpu[w][0];
    }
  }
  return true;
}

// Names the window that ran slowest against real time (processor time, the
// best of the rounds); after the benchmark's runs.
inline void PrintBusiest(const char* name) {
  if (g.busiest.empty()) return;
  std::printf("bench_%s's busiest case: %s, %.1f x real time (processor time, best of %d rounds)\n", name,
              g.busiest.c_str(), g.busiest_speed, kRounds);
}

// What --frame-hash costs: kRounds more rounds that ask for the shown
// picture's hash at every vertical blank of the first window, as the runner
// does (taken again only where the picture may have changed), timing the
// hash alone by processor time; prints its time a frame and its share of
// the window's processor time. After Run.
inline bool FrameHashCost(const char* name, const std::string& needed, const std::string& pads = {}) {
  if (!g.windows || getenv("BENCH_WHAT")) return true;  // one case timed alone
  g.hash = true;
  std::vector<std::array<double, kSlots>> times;
  const bool ok = Rounds(name, needed, pads, times);
  g.hash = false;
  if (!ok) return false;
  std::vector<double> hash, window;
  for (const auto& t : times) {
    hash.push_back(t[kHashSlot]);
    window.push_back(t[kMaxWindows]);
  }
  std::sort(hash.begin(), hash.end());
  std::sort(window.begin(), window.end());
  const Window& w = (*g.windows)[0];
  const double frames = double(w.to - w.from);
  const int mid = kRounds / 2;
  std::printf("--frame-hash (the shown picture's hash at every vertical blank), frames %llu-%llu:\n",
              static_cast<unsigned long long>(w.from), static_cast<unsigned long long>(w.to));
  std::printf("  %.1f us a frame (best round), %.1f us (median); %.1f%% of the window's median processor time "
              "%.3f s\n",
              hash[0] / frames * 1e6, hash[mid] / frames * 1e6, 100.0 * hash[mid] / window[mid], window[mid]);
  std::vector<double> ahead;
  for (const auto& t : times) ahead.push_back(t[kAheadSecondsSlot]);
  std::sort(ahead.begin(), ahead.end());
  std::printf("  of it %.1f us a frame (median) in %.0f pictures hashed as they were set, %.0f of them taken when "
              "shown\n",
              ahead[mid] / frames * 1e6, times[0][kAheadSlot], times[0][kAheadUsedSlot]);
  return true;
}

}  // namespace modulebench
