// cedar_bot plays stage 5's boss arena by his own rules on the tests' disc
// (BOT.TXT: the game's first stage is stage 5's second area, his lives
// kept from stage 5 on): the master waits for him on the arch, the quake,
// the five targets brought down one by one by his shots, the closing
// (phase 2, then 3), the flying item taken and the stage cleared into stage
// 7. The frames come from his logged lines; a contact sheet of the fight
// as he plays it against its golden; two runs give the same frames.
//
// CEDAR_GOLDEN_UPDATE=1 rewrites the golden from the current run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "titles/cedar/tests/run_script.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FrameHashes;
using testsupport::Lines;
using testsupport::Scratch;

constexpr int kFrames = 7000;

std::string RunBot(const Scratch& s, const std::string& options) {
  std::ofstream(s.dir + "/ms/BOT.TXT") << "start_at_stage 5 1\nkeep_lives_from 5\n";
  return cedarrun::RunBot(s, kFrames, "--frame-hash " + options);
}

struct ArenaStep {
  int phase = -1, targets = -1, frame = 0;
};

TEST(CedarBotArena, HeBringsDownTheFiveTargetsTakesTheFlyingItemAndGoesOnToStageSevenTheSameInTwoRuns) {
  Scratch s;
  const std::string first = RunBot(s, "");
  std::vector<ArenaStep> steps;
  int area1 = -1, cleared = -1, seven = -1;
  for (const std::string& line : Lines(first, "bot:")) {
    ArenaStep a;
    int n = 0;
    if (std::sscanf(line.c_str(), "arena phase %d targets %d at %d", &a.phase, &a.targets, &a.frame) == 3) steps.push_back(a);
    if (std::sscanf(line.c_str(), "stage 5 area 1 at %d", &n) == 1 && area1 < 0) area1 = n;
    if (std::sscanf(line.c_str(), "stage 5 cleared at %d", &n) == 1 && cleared < 0) cleared = n;
    if (std::sscanf(line.c_str(), "stage 7 area 0 at %d", &n) == 1 && seven < 0) seven = n;
  }
  ASSERT_GE(area1, 0) << first;
  // Five targets placed, the quake once he stands at the arch, the fight
  // (phase 0) with the targets going one at a time, then the closing.
  int quake = -1, fight = -1, closed = -1, over = -1, down = -1, left = 5;
  for (const ArenaStep& a : steps) {
    if (a.phase == 1 && quake < 0) quake = a.frame;
    if (a.phase == 0 && quake >= 0 && fight < 0) fight = a.frame;
    if (a.phase == 2 && closed < 0) closed = a.frame;
    if (a.phase == 3 && over < 0) over = a.frame;
    if (quake >= 0 && a.phase == 0 && a.targets < 5 && down < 0) down = a.frame;
    if (quake >= 0 && closed < 0 && a.targets != left) {
      EXPECT_EQ(a.targets, left - 1) << a.frame;
      left = a.targets;
    }
  }
  ASSERT_GT(quake, area1);
  EXPECT_EQ(fight - quake, 90) << "90 frames of quake";
  ASSERT_GT(down, fight);
  ASSERT_GT(closed, down);
  EXPECT_EQ(left, 0);
  ASSERT_GT(over, closed);
  // Taken, the flying item clears the stage, and stage 7 comes.
  ASSERT_GT(cleared, closed) << first;
  ASSERT_GT(seven, cleared);

  // The second run dumps the frames the sheet shows: the quake, the first
  // target down, the bridge's blocks sliding in, the sparks, the clear and
  // stage 7 in play (after the shell's checkpoint offer he answers).
  const std::vector<int> shown = {quake + 30, down + 2, closed + 20, closed + 60, cleared - 10, seven + 300};
  std::string at;
  for (int f : shown) at += (at.empty() ? "" : ",") + std::to_string(f);
  Scratch again("again");
  fs::create_directories(again.dir + "/frames");
  const std::string second = RunBot(again, "--dump " + again.Arg("frames") + " --dump-at " + at);
  const std::vector<std::string> hashes = FrameHashes(first);
  EXPECT_EQ(hashes.size(), size_t(kFrames));
  EXPECT_EQ(hashes, FrameHashes(second)) << "two runs differ";
  const std::vector<std::string> dumped = testsupport::DumpedFrames(again.dir + "/frames");
  ASSERT_EQ(dumped.size(), shown.size()) << at;
  const std::string sheet_dir = testsupport::kBin + "/../run/cedar_bot_arena";
  fs::create_directories(sheet_dir);
  ASSERT_EQ(testsupport::ContactSheet(sheet_dir + "/contact_sheet.png", 3, dumped, 0,
                                      again.dir + "/sheet.txt", 2),
            0);
  testsupport::ExpectSameAsGolden(sheet_dir + "/contact_sheet.png", std::string(AC_GOLDEN_DIR) + "/cedar_bot_arena.png",
                                  "CEDAR_GOLDEN_UPDATE", "the arena as cedar_bot plays it");
}

}  // namespace
