// What ILEX's whole-run tests share: the frames a run dumped and how much of
// one is lit.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/image_file.h"
#include "whole_runs.h"

namespace ilexruns {

// The frame a run dumped (--dump FOLDER) at vertical blank n.
inline std::string Frame(const testsupport::Scratch& s, int n) {
  char name[32];
  std::snprintf(name, sizeof name, "/frames/frame_%06d.png", n);
  return s.dir + name;
}

// How many pixels of the rectangle are brighter than `level` in any channel.
inline int Lit(const std::string& png, int x0, int y0, int x1, int y1, uint32_t level) {
  std::vector<uint32_t> rgba;
  int w = 0, h = 0;
  std::string err;
  EXPECT_TRUE(pf::ReadPng(png, rgba, w, h, err)) << png << ": " << err;
  int n = 0;
  for (int y = y0; y < std::min(y1, h); ++y)
    for (int x = x0; x < std::min(x1, w); ++x) {
      const uint32_t p = rgba[size_t(y) * size_t(w) + size_t(x)];
      n += (p & 0xff) > level || (p >> 8 & 0xff) > level || (p >> 16 & 0xff) > level;
    }
  return n;
}

}  // namespace ilexruns
