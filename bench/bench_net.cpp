// Wireless benchmark: link round trips per second between two console
// processes, records per second through a ring of three (each console
// sends to the next and checks what the previous one sends), and two ALDER
// consoles that meet in the lobby and play one wireless game: game time
// against real time.
// Runs the test module's wireless modes; prints one line per measure.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../tests/support/net_consoles.h"
#include "tests/support/temp_dir.h"
#include "titles/alder/tests/net_pads.h"

namespace {

std::string Line(const std::string& out, const std::string& start) {
  size_t at = out.find(start);
  if (at == std::string::npos) return "(missing)";
  size_t end = out.find('\n', at);
  return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Two ALDER consoles meet in the lobby through their pads and play until
// vertical blank `vblanks` in lock-step (with `faults` once both are in the
// game); the seconds until both ended.
double AlderPair(const std::string& work, int vblanks, const char* faults) {
  pf::HostHeapScope host;
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  for (int n : {1, 2}) std::ofstream(work + "/pad" + std::to_string(n)) << alderrun::LinkedGamePads(n, vblanks);
  std::string cmd = "cd " + testsupport::Quoted(work) + " && for n in 1 2; do " +
                    testsupport::Quoted(std::string(AC_BIN_DIR) + "/alder") + " --headless --disc " +
                    testsupport::Quoted(std::string(AC_BIN_DIR) + "/../disc") +
                    " --memstick ms$n --net net --node $n --input pad$n --frames " + std::to_string(vblanks);
  if (*faults) {
    cmd += std::string(" --net-faults ") + faults + ",from=" + std::to_string(alderrun::kInGame) + ",seed=$n";
  }
  cmd += " >out$n 2>err$n & done; wait";
  const auto t0 = std::chrono::steady_clock::now();
  if (std::system(cmd.c_str()) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  std::string bin = std::string(AC_TEST_BIN_DIR) + "/testmod";
  std::string work = testsupport::TempDir() + "bench_net_";
  work += std::to_string(getpid());
  auto ping = testsupport::RunConsoles(bin, work, 2, "netping", 20000, "");
  std::printf("two processes, one link: %s\n", Line(ping[1].out, "link round trips").c_str());
  for (const char* faults : {"", "loss=0.1"}) {
    auto ring = testsupport::RunConsoles(bin, work, 3, "netring", 200000, faults);
    bool ok = ring[0].status == 0 && ring[1].status == 0 && ring[2].status == 0;
    std::printf("three-console ring%s: %s (node 0)%s\n", *faults ? " with 10% loss" : "",
                Line(ring[0].out, "ring records per second").c_str(), ok ? "" : " FAILED");
  }
  constexpr int kVblanks = alderrun::kLobbyEnd + 7200;  // the lobby, then two minutes of play
  for (const char* faults : {"", "loss=0.1"}) {
    const double seconds = AlderPair(work, kVblanks, faults);
    std::printf("two ALDER consoles, lobby and lock-step%s: %d vblanks in %.1f s, %.1f times real time\n",
                *faults ? " with 10% loss" : "", kVblanks, seconds, kVblanks / 59.94 / seconds);
  }
  std::filesystem::remove_all(work);
  return 0;
}
