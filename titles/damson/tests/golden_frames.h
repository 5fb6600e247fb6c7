// The golden images of DAMSON's whole runs (tests/goldens): a dumped frame
// against its PNG, pixel for pixel. DAMSON_GOLDEN_UPDATE=1 rewrites them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image_file.h"

namespace damsontest {

// The frame a run dumped at vertical blank `v` into `frames` (RGBA, the
// screen's size); empty, with a failure, when it is not there.
inline std::vector<uint32_t> DumpedFrame(const std::string& frames, int v) {
  char file[64];
  std::snprintf(file, sizeof file, "/frame_%06d.png", v);
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  std::string err;
  if (!pf::ReadPng(frames + file, px, w, h, err) || w != 480 || h != 272) {
    ADD_FAILURE() << frames << file << ": " << err;
    px.clear();
  }
  return px;
}

// The frame dumped at vertical blank `v` into `dir`/frames against the
// golden image `name`; with the environment variable `update_env` set the
// golden is written from the frame first.
inline void CheckGolden(const std::string& dir, int v, const std::string& name,
                        const char* update_env = "DAMSON_GOLDEN_UPDATE") {
  char file[64];
  std::snprintf(file, sizeof file, "/frames/frame_%06d.png", v);
  std::vector<uint32_t> got, want;
  int w = 0, h = 0, gw = 0, gh = 0;
  std::string err;
  ASSERT_TRUE(pf::ReadPng(dir + file, got, w, h, err)) << err;
  const std::string golden = std::string(AC_GOLDEN_DIR) + "/" + name + ".png";
  if (std::getenv(update_env) != nullptr) {
    std::filesystem::copy_file(dir + file, golden, std::filesystem::copy_options::overwrite_existing);
  }
  ASSERT_TRUE(pf::ReadPng(golden, want, gw, gh, err)) << err;
  ASSERT_EQ(w, gw);
  ASSERT_EQ(h, gh);
  int differ = 0;
  for (size_t i = 0; i < want.size(); ++i) differ += want[i] != got[i];
  EXPECT_EQ(differ, 0) << name << " differs from its golden image (" << update_env << "=1 rewrites it)";
}

// Pixels that are not black in the rectangle x0..x1, y0..y1 (right and
// bottom exclusive) of the frame dumped at vertical blank `v` into `frames`.
inline int Lit(const std::string& frames, int v, int x0, int y0, int x1, int y1) {
  const std::vector<uint32_t> px = DumpedFrame(frames, v);
  if (px.empty()) return -1;
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += (px[size_t(y) * 480 + x] & 0xFFFFFF) != 0;
  }
  return n;
}

}  // namespace damsontest
