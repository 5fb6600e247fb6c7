// What CEDAR's whole-module runs of the stages' families share: the
// course of a hero walking on firing, a new game brought to a stage with
// the hero put at a place and the driver's lines each frame, the most,
// first and last of those lines' fields, and a snapped frame checked
// against its golden.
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

// The course from frame 400 of the attract loop: on to the right firing
// with a jump each 60 frames, for `walk` frames, then standing still for
// `stand` frames (firing every 12 when `fire`), then on again.
inline std::string Course(int walk, int stand = 0, bool fire = false) {
  std::string pad;
  for (int f = 0; f < walk; f += 60) pad += "50 right circle\n10 right cross\n";
  for (int f = 0; f < stand; f += 12) pad += fire ? "2 circle\n10\n" : "12\n";
  for (int f = 0; f < 3000; f += 60) pad += "50 right circle\n10 right cross\n";
  return pad;
}

// A new game brought to `stage`, the hero put at x `at` once the stage
// plays; `frames` frames with a `line` line each (the driver's troop or
// flock line), `extra` steps of the driver every frame too and the
// driver's lines `once` besides; the pad plays `course`; the stage starts
// in its `section`.
inline std::string PlayAt(const testsupport::Scratch& s, int stage, int at, int frames, const std::string& options = "",
                   const std::string& extra = "", const std::string& once = "",
                   const std::string& course = Course(0), const std::string& line = "troop", int section = 0) {
  std::ofstream(s.dir + "/input.txt") << kStartGame + "@" + std::to_string(400 + kLater) + "\n" + course;
  std::string drive = "0 " + N(700) + " stage " + std::to_string(stage) + " " + std::to_string(section) + "\n";
  // Once the stage's walk has begun, to x `at` in steps the view can follow.
  for (int k = 0, x = 400; x < at + 180; ++k, x += 180)
    drive += "0 " + N(1100 + 2 * k) + " place " + std::to_string(std::min(x, at)) + "\n";
  for (int f = F(700); f < frames; ++f) {
    drive += "0 " + std::to_string(f) + " " + line + "\n";
    if (!extra.empty()) drive += "0 " + std::to_string(f) + " " + extra + "\n";
  }
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive + once;
  const testsupport::ShellResult r = testsupport::RunShell(
      testsupport::Quoted(testsupport::kTestBin + "/cedar_driven") + " --headless --disc " + testsupport::Quoted(kDisc) + " --memstick " +
          s.Arg("ms") + " --frames " + std::to_string(frames) + " " + options + " --input " + s.Arg("input.txt"),
      s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out + r.err;
}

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

inline void CheckSnap(const testsupport::Scratch& s, int n, const std::string& golden) {
  testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/" + golden + ".png", "CEDAR_GOLDEN_UPDATE",
                                testsupport::ReadFrame(s.dir + "/ms/SNAP" + std::to_string(n) + ".RAW"), {});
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

}  // namespace cedarrun
