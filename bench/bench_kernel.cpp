// Kernel benchmark: thread switches per second and the headless frame rate
// of an empty frame loop, on the virtual clock, by processor time and by the
// wall clock. Prints one line per measure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "no_options.h"
#include "console/display.h"
#include "console/kernel.h"
#include "platform/kern.h"
#include "per_second.h"

namespace {

constexpr int kPingPongs = 2'000'000;
constexpr int kFrames = 1'000'000;

SceUID g_main = 0;
SceUID g_peer = 0;

int Peer(SceSize, void*) {
  for (;;) {
    sceKernelSleepThread();
    sceKernelWakeupThread(g_main);
  }
}

// Each round trip is two switches: main -> peer, peer -> main.
int PingPong(SceSize, void*) {
  g_main = sceKernelGetThreadId();
  g_peer = sceKernelCreateThread("peer", Peer, 20, 0x1000, 0, nullptr);
  sceKernelStartThread(g_peer, 0, nullptr);
  for (int i = 0; i < kPingPongs; ++i) {
    sceKernelWakeupThread(g_peer);  // more urgent: runs at once
    sceKernelSleepThread();         // its wake-up came first: returns at once
  }
  sceKernelExitGame();
  return 0;
}

int EmptyFrames(SceSize, void*) {
  for (int i = 0; i < kFrames; ++i) sceDisplayWaitVblankStart();
  sceKernelExitGame();
  return 0;
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Measures thread switches per second and the headless frame rate of an empty frame loop.";
  if (int status; !bench::NoOptions(argc, argv, "bench_kernel", kSummary, status)) return status;
  // Five rounds of each, the best by the process's processor time (which
  // leaves out the time other processes had the core, on a busy machine),
  // with the best by the wall clock beside it.
  constexpr int kRounds = 5;
  auto measure = [](int (*entry)(SceSize, void*), uint64_t pf::kern::Stats::*count, uint64_t& n, double& wall,
                    double& cpu) {
    wall = cpu = 1e30;
    for (int r = 0; r < kRounds; ++r) {
      pf::kern::RunConfig cfg;
      const auto t0 = std::chrono::steady_clock::now();
      const double c0 = CpuSeconds();
      pf::kern::Run(cfg, entry, nullptr, 0);
      cpu = std::min(cpu, CpuSeconds() - c0);
      wall = std::min(wall, Seconds(t0, std::chrono::steady_clock::now()));
      n = pf::kern::GetStats().*count;
    }
  };
  uint64_t switches = 0, frames = 0;
  double wall = 0, cpu = 0;
  measure(PingPong, &pf::kern::Stats::switches, switches, wall, cpu);
  std::printf("thread switches: %.2f million per second of processor time, %.2f million by the wall clock (%llu "
              "switches, best of %d rounds)\n",
              double(switches) / cpu / 1e6, double(switches) / wall / 1e6, static_cast<unsigned long long>(switches),
              kRounds);
  measure(EmptyFrames, &pf::kern::Stats::vblanks, frames, wall, cpu);
  std::printf("empty frame loop: %.0f frames per second of processor time (%.0fx real time), %.0f by the wall clock "
              "(%llu frames, best of %d rounds)\n",
              double(frames) / cpu, double(frames) / cpu / 59.94, double(frames) / wall,
              static_cast<unsigned long long>(frames), kRounds);
  return 0;
}
