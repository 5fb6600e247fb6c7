// cedar_bot plays CEDAR from its attract on the tests' disc: he starts a
// game through the shell's start screen and plays stage 0 as far as its
// enemies let him, headless the same in two runs.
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

using cedarrun::RunBot;

TEST(CedarBot, StartsAGameFromTheAttractAndPlaysStageZeroToTheGameOverTheSameInTwoRuns) {
  Scratch s;
  std::ofstream(s.dir + "/ms/BOT.TXT") << "stop_after_game 30\n";
  const std::string first = RunBot(s, 40000, "--frame-hash");
  const std::vector<std::string> bot = Lines(first, "bot:");
  ASSERT_FALSE(bot.empty()) << first;
  EXPECT_EQ(bot.front().substr(0, 17), "stage 0 area 0 at") << bot.front();
  // Lives taken away, and given by the items he takes.
  int lost = 0, gained = 0, over = 0;
  for (const std::string& line : bot) {
    int from = 0, to = 0;
    if (std::sscanf(line.c_str(), "lives %d to %d", &from, &to) == 2) (to < from ? lost : gained) += 1;
    over += line.rfind("game over at ", 0) == 0;
  }
  EXPECT_EQ(lost, 3 + gained) << "three lives and those he took, then the game over";
  EXPECT_EQ(over, 1);
  EXPECT_NE(first.find("ended at vblank"), std::string::npos);
  EXPECT_EQ(FrameHashes(first), FrameHashes(RunBot(s, 40000, "--frame-hash")));
}

// BOT.TXT's start-at-stage line: the game's first stage is the step
// stage's second section; a bad line is refused with its reason and the
// run goes on.
TEST(CedarBot, StartsAtTheStageBotTxtAsksForAndRefusesABadLine) {
  Scratch s;
  std::ofstream(s.dir + "/ms/BOT.TXT") << "start_at_stage 3 1\nstart_at_stage 12\nkeep_lives_from 3\n";
  const std::vector<std::string> bot = Lines(RunBot(s, 2500), "bot:");
  ASSERT_GE(bot.size(), 2u);
  EXPECT_EQ(bot[0].substr(0, 30), "BOT.TXT line 2 refused: start_") << bot[0];
  EXPECT_EQ(bot[1].substr(0, 17), "stage 3 area 1 at") << bot[1];
  for (const std::string& line : bot) EXPECT_NE(line.rfind("stage 0 ", 0), 0u) << line;
}

// Unstruck and pressing on (right, jumping and firing in the air), from
// stage 1 (BOT.TXT's start_at_stage: stage 0 closes on its guardian, which
// his press-on play does not bring down; the whole-module runs bring it
// down by the driver) he plays stage 1 to its banner's clear and on into
// stage 3; the same frames in two runs (each on a fresh memory stick: the
// checkpoint offer he answers saves there).
TEST(CedarBot, PressingOnUnstruckHeClearsStageOneIntoStageThreeTheSameInTwoRuns) {
  constexpr int kFrames = 4500;
  std::vector<std::vector<std::string>> hashes;
  for (int run = 0; run < 2; ++run) {
    Scratch s;
    std::ofstream(s.dir + "/ms/BOT.TXT") << "start_at_stage 1\nunstruck\npress_on\n";
    const std::string out = RunBot(s, kFrames, "--frame-hash");
    const std::vector<std::string> bot = Lines(out, "bot:");
    std::vector<std::string> steps;
    for (const std::string& line : bot)
      if (line.find(" cleared at ") != std::string::npos || line.find(" area 0 at ") != std::string::npos)
        steps.push_back(line.substr(0, line.find(" at ")));
    const std::vector<std::string> expected = {"stage 1 area 0", "stage 1 cleared", "stage 3 area 0"};
    ASSERT_GE(steps.size(), expected.size()) << out;
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + long(expected.size())), expected);
    hashes.push_back(FrameHashes(out));
    EXPECT_EQ(hashes.back().size(), size_t(kFrames));
  }
  EXPECT_EQ(hashes[0], hashes[1]);
}

}  // namespace
