// What CEDAR's whole-module runs share: the tests' disc, the frames of the
// start-up before the attract loop, the pad of a new game, and the
// driver's multi-part lines read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "whole_runs.h"

namespace cedarrun {

inline const std::string kDisc = testsupport::kBin + "/../test_disc";
// The frames the start task takes (its sleeps) before the attract loop's
// first: the runs' frames count from the start-up.
inline constexpr int kBoot = 64;
// Frame `f` of the attract loop as a frame of the run.
constexpr int F(int f) { return f + kBoot; }
inline std::string N(int f) { return std::to_string(F(f)); }
// The pad of a new game: START in the opening story (the title screen
// comes), START once its prompt shows (the shell's start screen), the
// start screen's first item (a new game) and cross past the pre-stage
// screen; the walk's play starts at about frame 520 of the attract loop.
inline const std::string kStartGame =
    "@" + N(100) + "\n2 start\n@" + N(300) + "\n3 start\n@" + N(360) + "\n3 cross\n@" + N(460) + "\n3 cross\n";
// The frames the start task, the attract loop and the pre-stage screen add
// before the walk.
inline constexpr int kLater = 180 + kBoot;

// One line of the driver's "multipart" step: the multi-part enemies
// counted.
struct MultiPartLine {
  int frame = 0, heads = 0, leads = 0, turning = 0, arms = 0, out = 0, cores = 0, fighting = 0, attacking = 0,
      chains = 0;
};
inline std::vector<MultiPartLine> MultiPartLines(const std::string& out) {
  std::vector<MultiPartLine> v;
  for (const std::string& line : testsupport::Lines(out, "multipart")) {
    MultiPartLine m;
    EXPECT_EQ(std::sscanf(line.c_str(), "%d heads=%d leads=%d turning=%d arms=%d out=%d cores=%d fighting=%d attacking=%d chains=%d",
                          &m.frame, &m.heads, &m.leads, &m.turning, &m.arms, &m.out, &m.cores, &m.fighting, &m.attacking,
                          &m.chains),
              10)
        << line;
    v.push_back(m);
  }
  return v;
}

}  // namespace cedarrun
