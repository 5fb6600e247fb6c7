// Kernel benchmark: thread switches per second and the headless frame rate
// of an empty frame loop, on the virtual clock. Prints one line per measure.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "no_options.h"
#include "console/display.h"
#include "console/kernel.h"
#include "platform/kern.h"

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
  pf::kern::RunConfig cfg;
  auto t0 = std::chrono::steady_clock::now();
  pf::kern::Run(cfg, PingPong, nullptr, 0);
  auto t1 = std::chrono::steady_clock::now();
  uint64_t switches = pf::kern::GetStats().switches;
  std::printf("thread switches: %.2f million per second (%llu in %.3f s)\n",
              double(switches) / Seconds(t0, t1) / 1e6, static_cast<unsigned long long>(switches),
              Seconds(t0, t1));

  t0 = std::chrono::steady_clock::now();
  pf::kern::Run(cfg, EmptyFrames, nullptr, 0);
  t1 = std::chrono::steady_clock::now();
  uint64_t frames = pf::kern::GetStats().vblanks;
  std::printf("empty frame loop: %.0f frames per second (%llu frames in %.3f s, %.0fx real time)\n",
              double(frames) / Seconds(t0, t1), static_cast<unsigned long long>(frames), Seconds(t0, t1),
              double(frames) / Seconds(t0, t1) / 59.94);
  return 0;
}
