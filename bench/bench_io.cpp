// Files, pad and clock benchmark, headless on the virtual clock. Prints one
// line per measure:
//   - a frame loop that reads the pad and the clock each frame (frames per
//     second, and how much faster than the console's 59.94 Hz);
//   - plain disc reads of 64 KB (MB per second);
//   - opens and closes with path resolution (per second);
//   - streaming by asynchronous reads of 32 KB polled to completion, as the
//     music thread does (virtual seconds of streaming per wall second).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "no_options.h"
#include "console/ctrl.h"
#include "console/display.h"
#include "console/io.h"
#include "console/kernel.h"
#include "console/rtc.h"
#include "platform/ctrl_host.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "platform/memory_map.h"
#include "tests/support/temp_dir.h"

namespace {

// Each count is both the work a run does and the numerator of the rate main prints, so changing
// one here keeps the two in step.
constexpr int kFrames = 500'000;
constexpr int kFileMB = 64;
constexpr int kOpens = 200'000;
constexpr int kAsyncReads = 20'000;

// Takes the start first and the end second. The steady clock can't jump when the system time is
// set, so the difference is never negative.
double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Bit 4 of n changes every 16 counts: cross is up for n from 0 to 15, down from 16 to 31, then up
// again, so the loop sees a changing pad.
void SamplePad(uint64_t n, void*) {
  pf::ctrl::PadState s;
  s.buttons = (n & 16) ? uint32_t(PSP_CTRL_CROSS) : 0u;
  pf::ctrl::Sample(s);
}

int PadFrames(SceSize, void*) {
  sceCtrlSetSamplingMode(PSP_CTRL_MODE_ANALOG);
  SceCtrlData d;
  SceUInt64 tick;
  for (int i = 0; i < kFrames; ++i) {
    sceCtrlReadBufferPositive(&d, 1);  // waits for the frame's sample
    sceRtcGetCurrentTick(&tick);
  }
  sceKernelExitGame();
  return 0;
}

// The loop ends on 0 at the end of the file and on a negative error code alike. The rate in main
// counts the full kFileMB, so the whole file has to be read here.
int PlainReads(SceSize, void*) {
  std::vector<char> buf(65536);
  SceUID fd = sceIoOpen("disc0:/PSP_GAME/USRDIR/BIG.DAT", PSP_O_RDONLY, 0);
  while (sceIoRead(fd, buf.data(), SceSize(buf.size())) > 0) {
  }
  sceIoClose(fd);
  sceKernelExitGame();
  return 0;
}

// Set by main before each run of Opens, which is started with no argument block.
const char* g_open_path = "";

int Opens(SceSize, void*) {
  for (int i = 0; i < kOpens; ++i) {
    SceUID fd = sceIoOpen(g_open_path, PSP_O_RDONLY, 0);
    sceIoClose(fd);
  }
  sceKernelExitGame();
  return 0;
}

int AsyncStream(SceSize, void*) {
  std::vector<char> buf(32768);
  SceUID fd = sceIoOpen("disc0:/PSP_GAME/USRDIR/BIG.DAT", PSP_O_RDONLY, 0);
  SceInt64 res;
  for (int i = 0; i < kAsyncReads; ++i) {
    // 2048 reads of 32,768 bytes are 67,108,864 bytes, exactly the 64 MB file, so the rewind comes
    // just as the end is reached. A new buffer size or kFileMB needs a new count here.
    if (i % 2048 == 0) sceIoLseek(fd, 0, PSP_SEEK_SET);
    sceIoReadAsync(fd, buf.data(), SceSize(buf.size()));
    // A poll gives 1 while the read is still pending. A descriptor takes one asynchronous
    // operation at a time, so the next seek or read must wait for this to finish.
    while (sceIoPollAsync(fd, &res) == 1) {
    }
  }
  sceIoClose(fd);
  sceKernelExitGame();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Measures a frame loop that reads the pad and the clock, disc reads, and opens and closes with "
      "path resolution.";
  if (int status; !bench::NoOptions(argc, argv, "bench_io", kSummary, status)) return status;
  std::string dir;
  {
    pf::HostHeapScope host;
    // The process id keeps runs going on at the same time out of each other's directory.
    dir = testsupport::TempDir() + "bench_io_" + std::to_string(getpid());
    std::filesystem::create_directories(dir + "/PSP_GAME/USRDIR");
    std::ofstream f(dir + "/PSP_GAME/USRDIR/BIG.DAT", std::ios::binary);
    std::vector<char> mb(1 << 20, 'x');
    for (int i = 0; i < kFileMB; ++i) f.write(mb.data(), std::streamsize(mb.size()));
    pf::io::SetDiscRoot(dir);
  }

  pf::kern::RunConfig cfg;
  cfg.hooks.on_vblank = SamplePad;
  auto t0 = std::chrono::steady_clock::now();
  pf::kern::Run(cfg, PadFrames, nullptr, 0);
  auto t1 = std::chrono::steady_clock::now();
  // For example, 500,000 frames in 10 seconds are 50,000 a second, about 834 times real time.
  double fps = kFrames / Seconds(t0, t1);
  std::printf("pad and clock frame loop: %.0f frames per second (%.0f times real time)\n", fps, fps / 59.94);

  t0 = std::chrono::steady_clock::now();
  pf::kern::Run({}, PlainReads, nullptr, 0);
  t1 = std::chrono::steady_clock::now();
  std::printf("plain 64 KB disc reads: %.0f MB per second\n", kFileMB / Seconds(t0, t1));

  // The second path differs from the created one only in letter case, so the pair compares an
  // exact match with one that needs case folding.
  for (const char* path : {"disc0:/PSP_GAME/USRDIR/BIG.DAT", "disc0:/psp_game/usrdir/big.dat"}) {
    g_open_path = path;
    t0 = std::chrono::steady_clock::now();
    pf::kern::Run({}, Opens, nullptr, 0);
    t1 = std::chrono::steady_clock::now();
    std::printf("open and close of %s: %.0f per second\n", path, kOpens / Seconds(t0, t1));
  }

  t0 = std::chrono::steady_clock::now();
  pf::kern::Run({}, AsyncStream, nullptr, 0);
  t1 = std::chrono::steady_clock::now();
  double virt = double(pf::kern::Now()) / 1e6;
  std::printf("asynchronous 32 KB reads polled to the end: %.0f per second; %.2f virtual s in %.3f s (%.0f times real time)\n",
              kAsyncReads / Seconds(t0, t1), virt, Seconds(t0, t1), virt / Seconds(t0, t1));

  pf::HostHeapScope host;
  std::filesystem::remove_all(dir);
  return 0;
}
