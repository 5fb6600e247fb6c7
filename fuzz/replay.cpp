// Our own driver of a fuzz target, for the test builds: runs the target once
// over every file named, or every file below every folder named, in name
// order, and says how many it ran. A crash is the test's failure.
// Through the fuzz support's entry, as libFuzzer calls it.
#define FUZZ_ENTRY
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz.h"
#include "platform/command_line.h"
#include "platform/memory_map.h"

int main(int argc, char** argv) {
  std::vector<std::string> files;
  {
    pf::HostHeapScope host;
    std::vector<std::string> named;
    pf::cli::Parser cli(argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "replay",
                        "Runs the fuzz target once over every input named, in name order (our replay driver).");
    cli.Rest("INPUT", named, "a file, or a folder: every file below it");
    if (int status; !cli.Parse(argc, argv, status)) return status == 0 ? 0 : 2;
    for (const std::string& n : named) {
      std::error_code ec;
      if (std::filesystem::is_directory(n, ec)) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(n)) {
          if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path().string());
        }
      } else if (std::filesystem::exists(n, ec)) {
        files.push_back(n);
      } else {
        std::fprintf(stderr, "replay: no such file or folder: %s\n", n.c_str());
        return 2;
      }
    }
    std::sort(files.begin(), files.end());
  }
  if (files.empty()) {
    std::fprintf(stderr, "replay: no inputs\n");
    return 2;
  }
  for (const std::string& f : files) {
    std::vector<uint8_t> bytes;
    {
      pf::HostHeapScope host;
      std::ifstream in(f, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  std::printf("replay: %zu inputs ran\n", files.size());
  return 0;
}
