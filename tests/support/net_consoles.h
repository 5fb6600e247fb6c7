// Runs consoles as processes of the test module, side by side, meeting in a
// rendezvous folder of their own: for the wireless tests and benchmark.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/memory_map.h"
#include "shell_run.h"

namespace testsupport {

struct ConsoleRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Starts `nodes` consoles (nodes 0..nodes-1) of `bin` in `mode` with its
// count, each with `faults` (may be empty), waits for all of them and
// returns what each printed and its exit status. `work` is a fresh folder.
inline std::vector<ConsoleRun> RunConsoles(const std::string& bin, const std::string& work, int nodes,
                                           const std::string& mode, int count, const std::string& faults) {
  pf::HostHeapScope host;
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work + "/disc");
  {
    std::ofstream args(work + "/args", std::ios::binary);
    args << mode << '\0' << count;
  }
  std::ostringstream cmd;
  cmd << "cd " << Quoted(work) << " && for n in";
  for (int n = 0; n < nodes; ++n) cmd << ' ' << n;
  cmd << "; do ( timeout 300 " << Quoted(bin) << " --headless --disc disc --memstick ms$n --net net --node $n --args args";
  if (!faults.empty()) cmd << " --net-faults " << faults;
  cmd << " >out$n 2>err$n; echo $? >status$n ) & done; wait";
  std::vector<ConsoleRun> runs(static_cast<size_t>(nodes));
  if (std::system(cmd.str().c_str()) != 0) return runs;
  for (int n = 0; n < nodes; ++n) {
    std::string s = std::to_string(n);
    runs[size_t(n)].out = ReadWhole(work + "/out" + s);
    runs[size_t(n)].err = ReadWhole(work + "/err" + s);
    std::string st = ReadWhole(work + "/status" + s);
    runs[size_t(n)].status = st.empty() ? -1 : std::stoi(st);
  }
  return runs;
}

}  // namespace testsupport
