// Wireless benchmark: link round trips per second between two console
// processes, and records per second through a ring of three (each console
// sends to the next and checks what the previous one sends). Runs the test
// module's wireless modes; prints one line per measure.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "../tests/support/net_consoles.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Line(const std::string& out, const std::string& start) {
  size_t at = out.find(start);
  if (at == std::string::npos) return "(missing)";
  size_t end = out.find('\n', at);
  return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace

int main() {
  std::string bin = std::string(AC_BIN_DIR) + "/testmod";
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
  std::filesystem::remove_all(work);
  return 0;
}
