// Helpers of ALDER's whole-module runs: the tests' disc and the bin folder,
// and a scratch folder per test with a memory stick in it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "shell_run.h"
#include "temp_dir.h"

namespace alderrun {

inline const std::string kBin = AC_BIN_DIR;
// The demo disc with ALDER's coordinate-coded tiles and palettes (the
// demo_disc target makes it), so that exact copies can be checked.
inline const std::string kDisc = kBin + "/../test_disc";
// The demo disc (its look: the pictures people see).
inline const std::string kDemoDisc = kBin + "/../disc";

struct Scratch {
  Scratch() {
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    dir = testsupport::TempDir() + "alder_" + t->name() + "_" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/ms");
  }
  ~Scratch() { std::filesystem::remove_all(dir); }
  // A file of the folder as one word of a command.
  std::string Arg(const std::string& name) const { return testsupport::Quoted(dir + "/" + name); }
  std::string dir;
};

// The lines of a run's output that begin with `what`, without it.
inline std::vector<std::string> Lines(const std::string& out, const std::string& what) {
  std::vector<std::string> v;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(what + " ", 0) == 0) v.push_back(line.substr(what.size() + 1));
  return v;
}

inline constexpr int kFrameW = 480, kFrameH = 272;

// A rectangle of the screen, right and bottom exclusive.
struct Rect {
  int x0, y0, x1, y1;
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};
inline bool InRects(const std::vector<Rect>& rects, int x, int y) {
  for (const Rect& r : rects)
    if (r.Contains(x, y)) return true;
  return false;
}

// A frame the driver wrote (512-pixel rows of 5551), as RGBA (R | G << 8 |
// B << 16, opaque), the way the display shows it; empty when the file is
// not one.
inline std::vector<uint32_t> ReadFrame(const std::string& path) {
  constexpr int kW = kFrameW, kH = kFrameH;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<uint32_t> rgba;
  if (bytes.size() != 512 * kH * 2) return rgba;
  const auto expand = [](uint32_t v) { return (v << 3) | (v >> 2); };
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const size_t i = (size_t(y) * 512 + size_t(x)) * 2;
      const uint32_t p = uint32_t(bytes[i] | bytes[i + 1] << 8);
      rgba.push_back(expand(p & 31) | expand(p >> 5 & 31) << 8 | expand(p >> 10 & 31) << 16 | 0xFF000000u);
    }
  return rgba;
}

// The frames a run dumped into `folder`, in order.
inline std::vector<std::string> DumpedFrames(const std::string& folder) {
  std::vector<std::string> frames;
  for (const auto& e : std::filesystem::directory_iterator(folder)) frames.push_back(e.path().string());
  std::sort(frames.begin(), frames.end());
  return frames;
}

// A contact sheet of `frames` from `first` on, `columns` a row, each
// frame 1/`scale` of its size, for people to look at; the tool's exit
// status.
inline int ContactSheet(const std::string& png, int columns, const std::vector<std::string>& frames, size_t first,
                        const std::string& log, int scale = 4) {
  std::string command = testsupport::Quoted(kBin + "/contact_sheet") + " --scale " + std::to_string(scale) + " " +
                        testsupport::Quoted(png) + " " + std::to_string(columns);
  for (size_t i = first; i < frames.size(); ++i) command += " " + testsupport::Quoted(frames[i]);
  return testsupport::RunShell(command, log).status;
}

}  // namespace alderrun
