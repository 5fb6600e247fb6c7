// cedar_bot plays stages 1 and 3 by his own rules (bot_play_stages13.h):
// from stage 1 (BOT.TXT's start_at_stage, his lives kept from there on)
// to its flying item's clear and into stage 3, found from his lines,
// headless the same in two runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "titles/cedar/tests/run_script.h"
#include "whole_runs.h"

namespace {

using testsupport::FrameHashes;
using testsupport::Lines;
using testsupport::Scratch;

// Our stage 1's body-only gunner stands on the ground at x 3650: its top 32
// above its place, 22 either side.
constexpr int kBodyX = 3650, kBodyHalf = 22, kBodyTop = 40 + 32;

// The frame of his first line beginning with `head`, or -1.
int FirstAt(const std::vector<std::string>& bot, const std::string& head) {
  for (const std::string& line : bot) {
    if (line.rfind(head, 0) != 0) continue;
    const size_t at = line.rfind(" at ");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 4);
  }
  return -1;
}

TEST(CedarBotStages13, HisOwnPlayClearsStageOneOnItsFlyingItemIntoStageThreeTheSameInTwoRuns) {
  constexpr int kFrames = 9500;
  std::vector<std::vector<std::string>> hashes;
  for (int run = 0; run < 2; ++run) {
    Scratch s;
    std::ofstream(s.dir + "/ms/BOT.TXT") << "start_at_stage 1\nkeep_lives_from 1\nreport_every 2\n";
    const std::string out = cedarrun::RunBot(s, kFrames, "--frame-hash");
    const std::vector<std::string> bot = Lines(out, "bot:");
    const int start = FirstAt(bot, "stage 1 area 0"), cleared = FirstAt(bot, "stage 1 cleared"),
              next = FirstAt(bot, "stage 3 area 0");
    ASSERT_GE(start, 0) << out;
    ASSERT_GT(cleared, start) << out;
    EXPECT_GT(next, cleared);
    // A first-variant flyer shot down (its death's score code 12), the
    // flying item taken (routine 3 of pool D, code 16) before the clear.
    const int flyer = FirstAt(bot, "score type 23 code 12"), taken = FirstAt(bot, "score type 3 code 16");
    EXPECT_GT(flyer, start);
    EXPECT_LT(flyer, cleared);
    EXPECT_GT(taken, start);
    EXPECT_LE(taken, cleared);
    // He stood on the gunner's body on his way.
    int on_body = 0;
    for (const std::string& line : bot) {
      int f = 0, x = 0, y = 0, stage = 0;
      if (std::sscanf(line.c_str(), "at %d x %d y %d stage %d", &f, &x, &y, &stage) == 4 && stage == 1 &&
          x >= kBodyX - kBodyHalf && x <= kBodyX + kBodyHalf && y == kBodyTop)
        ++on_body;
    }
    EXPECT_GE(on_body, 2);
    hashes.push_back(FrameHashes(out));
    EXPECT_EQ(hashes.back().size(), size_t(kFrames));
  }
  EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
