// What CEDAR's whole-module runs of the stages' families share besides
// run_script.h's course, game brought to a stage and snaps checked
// against their goldens: the most, first and last of the driver's lines'
// fields, and half-size contact sheets.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "titles/cedar/tests/run_script.h"
#include "whole_runs.h"

namespace cedarrun {

// The most of each field of the `what` lines, the first frame each field
// was above 0 and its last value.
struct Most {
  std::map<std::string, int> most, first, last;
};
inline Most Count(const std::string& out, const std::string& what = "troop") {
  Most m;
  for (const std::string& line : testsupport::Lines(out, what)) {
    std::istringstream in(line);
    int frame = 0;
    in >> frame;
    for (std::string field; in >> field;) {
      const size_t eq = field.find('=');
      if (eq == std::string::npos) continue;
      const std::string name = field.substr(0, eq);
      const int v = std::atoi(field.c_str() + eq + 1);
      int& most = m.most[name];
      most = std::max(most, v);
      m.last[name] = v;
      if (v > 0 && !m.first.count(name)) m.first[name] = frame;
    }
  }
  return m;
}

// The frames at half size, `columns` a row, as one picture checked
// against the golden `name`.
inline void CheckHalfSheet(const std::vector<std::vector<uint32_t>>& frames, const std::string& name, int columns = 3) {
  constexpr int kW = testsupport::kFrameW / 2, kH = testsupport::kFrameH / 2;
  const int rows = (int(frames.size()) + columns - 1) / columns;
  std::vector<uint32_t> sheet(size_t(kW * columns * kH * rows), 0xFF000000u);
  for (size_t n = 0; n < frames.size(); ++n) {
    const std::vector<uint32_t>& frame = frames[n];
    ASSERT_EQ(frame.size(), size_t(testsupport::kFrameW * testsupport::kFrameH)) << n;
    const int ox = int(n % size_t(columns)) * kW, oy = int(n / size_t(columns)) * kH;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        sheet[size_t((oy + y) * kW * columns + ox + x)] = frame[size_t(2 * y * testsupport::kFrameW + 2 * x)];
  }
  testsupport::CheckGoldenPng(std::string(AC_GOLDEN_DIR) + "/" + name + ".png", "CEDAR_GOLDEN_UPDATE", kW * columns,
                              kH * rows, sheet, sheet);
}

// A contact sheet's snaps: frame -> snap number, in frame order. `taken`
// (snaps a run makes anyway) with the frames `at` that are not among
// them, numbered on from `first`.
inline std::map<int, int> SheetSnaps(std::map<int, int> taken, const std::vector<int>& at, int first) {
  for (const int f : at)
    if (taken.emplace(f, first).second) ++first;
  return taken;
}
// The driver's lines for the snaps numbered `first` on (one a frame).
inline std::string SnapLines(const std::map<int, int>& snaps, int first) {
  std::string lines;
  for (const auto& [frame, n] : snaps)
    if (n >= first) lines += "0 " + std::to_string(frame) + " snap " + std::to_string(n) + "\n";
  return lines;
}
// The snaps a run wrote, in frame order.
inline std::vector<std::vector<uint32_t>> ReadSnaps(const testsupport::Scratch& s, const std::map<int, int>& snaps) {
  std::vector<std::vector<uint32_t>> frames;
  for (const auto& [frame, n] : snaps) frames.push_back(testsupport::ReadFrame(s.dir + "/ms/SNAP" + std::to_string(n) + ".RAW"));
  return frames;
}

}  // namespace cedarrun
