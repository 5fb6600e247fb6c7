// cedar_bot plays stage 7 by his own rules on the tests' disc (BOT.TXT:
// the game starts there and his lives stay as they were from it on): he
// walks on under the soldiers' and hornets' flights, climbs its first
// ladder to the crawlers' ground and walks on there to the first
// guardians' pair; on through the arenas and up the second ladder to the
// type-71 boss, which he brings down, walks back to its flying item at
// its target and takes it: the stage clears into the lap's end and the
// second lap's stage 0; headless, the same frames in two runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/tests/run_script.h"
#include "whole_runs.h"

namespace {

using testsupport::FrameHashes;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;

constexpr int kFrames = 4000, kToTheClear = 11000;
// The flying item's target x on stage 7 (the item's table entry 7).
constexpr int kItemTargetX = 3464;

std::string RunBot(const Scratch& s, int frames = kFrames) {
  std::ofstream(s.dir + "/ms/BOT.TXT") << "start_at_stage 7\nkeep_lives_from 7\nreport_every 50\n";
  const testsupport::ShellResult r = testsupport::RunShell(
      Quoted(testsupport::kTestBin + "/cedar_bot") + " --headless --disc " + Quoted(cedarrun::kDisc) + " --memstick " +
          s.Arg("ms") + " --frames " + std::to_string(frames) + " --frame-hash --log -",
      s.dir + "/stderr.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out + r.err;
}

TEST(CedarBotStage7, HeClimbsItsFirstLadderToTheCrawlersGroundAndWalksOnThere) {
  Scratch s;
  const std::string first = RunBot(s);
  const std::vector<std::string> bot = Lines(first, "bot:");
  ASSERT_FALSE(bot.empty()) << first;
  EXPECT_EQ(bot.front().substr(0, 17), "stage 7 area 0 at") << bot.front();
  // Where he stood every 50 frames: the first frame on the ladder, the
  // first on the high ground past it, the furthest he came there.
  int climbing = 0, up = 0, furthest = 0;
  for (const std::string& line : bot) {
    int at = 0, x = 0, y = 0, stage = 0;
    if (std::sscanf(line.c_str(), "at %d x %d y %d stage %d", &at, &x, &y, &stage) != 4 || stage != 7) continue;
    const bool on_ladder = x >= cedar_walk::kClimbX[0] && x < cedar_walk::kClimbX[0] + 32;
    if (climbing == 0 && on_ladder && y > cedar_walk::kHighGround[0] + 100) climbing = at;
    const bool high = y >= cedar_walk::kHighGround[1] && x >= cedar_walk::kClimbX[0] + 32;
    if (up == 0 && high) up = at;
    if (high) furthest = std::max(furthest, x);
  }
  ASSERT_NE(climbing, 0) << "never on the first ladder";
  ASSERT_GT(up, climbing) << "never on the crawlers' ground";
  // On to the first guardians' pair (x 1336), its core under his level.
  EXPECT_GT(furthest, 1100);
  Scratch again;
  EXPECT_EQ(FrameHashes(first), FrameHashes(RunBot(again)));
}

// The frame a logged line "bot: WHAT at N" first gives, or 0.
int At(const std::vector<std::string>& bot, const std::string& what) {
  for (const std::string& line : bot)
    if (line.rfind(what + " at ", 0) == 0) return std::atoi(line.c_str() + what.size() + 4);
  return 0;
}

// Sparing his shots for what they wound, he kills the arenas' crawlers,
// brings both guardians' pairs down (the second's fall raises their
// event with its debris), passes the crawlers' stretch (the blocks go),
// leaves the mode-6 item be, climbs the second ladder, walks the top
// ground to the type-71 boss and brings it down: its flying item comes out
// and down at its target behind him, where the view follows him back; he
// takes it and the stage clears into the second lap's stage 0.
TEST(CedarBotStage7, HeBringsThePairsAndTheBossDownUpBothLaddersAndClearsOnTheBosssItem) {
  Scratch s;
  const std::string first = RunBot(s, kToTheClear);
  const std::vector<std::string> bot = Lines(first, "bot:");
  const int passed = At(bot, "crawlers' stretch passed");
  ASSERT_NE(passed, 0) << first;
  const int pair1 = At(bot, "guardians' pair 1 fallen"), pair2 = At(bot, "guardians' pair 2 fallen");
  ASSERT_NE(pair1, 0) << first;
  EXPECT_GT(pair2, pair1);
  EXPECT_GT(At(bot, "guardians' event, debris"), pair2 - 1);
  EXPECT_LT(pair2, passed);
  EXPECT_EQ(At(bot, "mode 0 to 6"), 0) << "took the mode-6 item";
  int climbing = 0, top = 0;
  for (const std::string& line : bot) {
    int at = 0, x = 0, y = 0, stage = 0;
    if (std::sscanf(line.c_str(), "at %d x %d y %d stage %d", &at, &x, &y, &stage) != 4 || stage != 7 || at < passed)
      continue;
    const bool on_ladder = x >= cedar_walk::kClimbX[1] && x < cedar_walk::kClimbX[1] + 32;
    if (climbing == 0 && on_ladder && y > cedar_walk::kHighGround[1] + 100) climbing = at;
    if (top == 0 && y >= cedar_walk::kHighGround[2] && x >= cedar_walk::kClimbX[1] + 32) top = at;
  }
  ASSERT_NE(climbing, 0) << "never on the second ladder";
  ASSERT_GT(top, climbing) << "never on the top ground";
  const int boss = At(bot, "type-71 boss dying");
  EXPECT_GT(boss, top);
  const int out = At(bot, "flying item out"), taken = At(bot, "flying item taken");
  EXPECT_GT(out, boss);
  ASSERT_GT(taken, out) << first;
  EXPECT_GT(At(bot, "stage 7 cleared"), taken - 1);
  // Where he stood from the boss's fall to the item: he walked back left
  // to its target (the game's for stage 7), far behind where he fought.
  int fought = 0, nearest = 1 << 30;
  for (const std::string& line : bot) {
    int at = 0, x = 0, y = 0, stage = 0;
    if (std::sscanf(line.c_str(), "at %d x %d y %d stage %d", &at, &x, &y, &stage) != 4 || stage != 7) continue;
    if (at <= boss) fought = x;
    if (at > out && at <= taken) nearest = std::min(nearest, x);
  }
  const int target = kItemTargetX;
  EXPECT_GT(fought - target, 576) << "he fought by the target";
  EXPECT_LT(nearest - target, 200) << nearest;
  // The lap's end, then stage 0 of the second lap, his lives kept.
  const int zero = At(bot, "stage 0 area 0");
  EXPECT_GT(zero, taken) << first;
  EXPECT_EQ(At(bot, "game over"), 0);
  Scratch again;
  EXPECT_EQ(FrameHashes(first), FrameHashes(RunBot(again, kToTheClear)));
}

}  // namespace
