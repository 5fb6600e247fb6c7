// What JUNIPER's whole-module runs share: where the module, the demo disc
// and the goldens are, a run of the module or of juniper_driven with its
// driver's steps and pads, the frames a run dumped or its driver wrote, and
// the pads of a ship that weaves and fires.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "golden.h"
#include "whole_runs.h"

namespace juniperruns {

using testsupport::FrameHashes;
using testsupport::kBin;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;

inline const std::string kDisc = kBin + "/../disc";
inline const std::string kTestBin = AC_TEST_BIN_DIR;
inline const std::string kGoldens = AC_GOLDEN_DIR;

inline std::string RunModule(const Scratch& s, const std::string& disc, const std::string& options) {
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(kBin + "/juniper") + " --headless --disc " + Quoted(disc) + " --memstick " + s.Arg("ms") + " " + options,
      s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out + r.err;
}

// A run of juniper_driven with the driver's steps `drive` and the pads of
// `input`; its output.
inline std::string RunDriven(const Scratch& s, const std::string& drive, const std::string& input,
                             const std::string& options) {
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive;
  std::ofstream(s.dir + "/input.txt") << input;
  const testsupport::ShellResult r = testsupport::RunShell(Quoted(kTestBin + "/juniper_driven") + " --headless --disc " +
                                                               Quoted(kDisc) + " --memstick " + s.Arg("ms") +
                                                               " --input " + s.Arg("input.txt") + " " + options,
                                                           s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out + r.err;
}

// Dumped frame n of a run.
inline std::string Frame(const Scratch& s, int n) {
  char name[40];
  std::snprintf(name, sizeof name, "/frames/frame_%06d.png", n);
  return s.dir + name;
}

// A dumped frame as RGBA.
inline std::vector<uint32_t> PngFrame(const std::string& png) {
  std::vector<uint32_t> rgba;
  int w = 0, h = 0;
  std::string err;
  EXPECT_TRUE(pf::ReadPng(png, rgba, w, h, err)) << png << ": " << err;
  return rgba;
}

// The play field of the normal view, columns 96-319 of the frame.
inline constexpr int kFieldX = 96, kFieldW = 224;

// A frame the driver wrote (ms/NAME.RAW), its play field alone as a PNG
// beside it, for a contact sheet; false when there is none.
inline bool DriverFieldAsPng(const Scratch& s, const std::string& name, std::string& png) {
  const std::vector<uint32_t> rgba = testsupport::ReadFrame(s.dir + "/ms/" + name + ".RAW");
  if (rgba.empty()) return false;
  std::vector<uint32_t> field;
  for (int y = 0; y < testsupport::kFrameH; ++y) {
    for (int x = kFieldX; x < kFieldX + kFieldW; ++x) field.push_back(rgba[size_t(y * testsupport::kFrameW + x)]);
  }
  png = s.dir + "/" + name + ".png";
  testsupport::WriteRgbaPng(png, kFieldW, testsupport::kFrameH, field);
  return true;
}

// Pads from `frame` to `last`: the ship weaves right and left 64 frames
// each way, firing a shot every four frames.
inline std::string WeaveAndFire(int frame, int last) {
  std::string pads = "@" + std::to_string(frame) + "\n";
  for (int side = 0; frame < last; ++side) {
    const char* way = side % 2 == 0 ? "right" : "left";
    for (int k = 0; k < 16 && frame < last; ++k, frame += 4) pads += std::string("2 cross ") + way + "\n2 " + way + "\n";
  }
  return pads;
}

// The part of `line` after `key` up to the next space.
inline std::string Field(const std::string& line, const std::string& key) {
  const size_t at = line.find(key + "=");
  if (at == std::string::npos) return "";
  const size_t from = at + key.size() + 1;
  return line.substr(from, line.find(' ', from) - from);
}

}  // namespace juniperruns
