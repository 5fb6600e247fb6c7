// Whole-module runs of BIRCH's pool B and C objects: the stage-3 wagon
// boarded or left empty in a game taken to stage 3's first round (the test
// module birch_wagon), and the demo disc's contact sheet of items, shots
// and scenery (the test module birch_sheet) against its golden
// (BIRCH_GOLDEN_UPDATE=1 rewrites it).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/image_file.h"
#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FrameHashes;
using testsupport::Scratch;

const std::string kTestDisc = testsupport::kBin + "/../test_disc";
const std::string kDemoDisc = testsupport::kBin + "/../disc";

testsupport::ShellResult RunModule(const Scratch& s, const std::string& module, const std::string& stick,
                                   const std::string& options, const std::string& disc) {
  return testsupport::RunShell(testsupport::Quoted(testsupport::kTestBin + "/" + module) + " --headless --disc " +
                                   testsupport::Quoted(disc) + " --memstick " + s.Arg(stick) + " " + options,
                               s.dir + "/stderr_" + stick + ".txt");
}

// A credited game from the start menu whose first player walks right and
// strikes a chain each way, 20 rounds from frame 1000 (stage 3's first
// wave falls to it), then from frame 2900 does what `tail` says.
std::string StageThreePad(const std::string& tail) {
  std::string pad = "@800\n3 start\n@880\n3 cross\n@960\n3 square\n@1000\n";
  const std::string chain = "2 square\n4\n2 square\n4\n2 square\n4\n2 square\n6\n";
  for (int i = 0; i < 20; ++i)
    pad += "34 right\n" + chain + "2 left\n" + chain + "2 cross\n" + std::to_string(3 + i % 3) + "\n";
  return pad + "@2900\n" + tail;
}

// The blank a "wagon test:" line names (its first number), or -1.
int At(const std::vector<std::string>& lines, const std::string& what) {
  for (const std::string& line : lines) {
    if (line.rfind(what + " at ", 0) == 0) return std::atoi(line.c_str() + what.size() + 4);
  }
  return -1;
}

std::string Line(const std::vector<std::string>& lines, const std::string& what) {
  for (const std::string& line : lines) {
    if (line.rfind(what, 0) == 0) return line;
  }
  return {};
}

// The waiting wagon at stage 3's far end: the first player walks onto it on
// the ground and boards; the round-end and clock-stop bytes are set and his
// round ends as the boarder's; the wagon carries him off to X 1056 and 64
// frames later hands over to the procession (variant 0, its boarder player
// 0), which ends the round. Two runs show the same pictures.
TEST(BirchWagonRun, APlayerWhoWalksOntoTheWaitingWagonIsCarriedOffAndTheProcessionEndsTheRound) {
  Scratch s;
  std::ofstream(s.dir + "/board.txt") << StageThreePad("60 up\n95 left\n");
  const std::string options = "--frames 3900 --frame-hash --log - --input " + s.Arg("board.txt");
  testsupport::ShellResult a, b;
  std::thread other([&] { b = RunModule(s, "birch_wagon", "ms2", options, kTestDisc); });
  a = RunModule(s, "birch_wagon", "ms", options, kTestDisc);
  other.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> lines = testsupport::Lines(a.out, "wagon test:");
  const int staged = At(lines, "stage 3"), waiting = At(lines, "waiting"), boarded = At(lines, "boarded");
  const int handed = At(lines, "hand-over"), next_round = At(lines, "round 1 of stage 3");
  ASSERT_GT(staged, 0) << a.out;
  ASSERT_GT(waiting, staged) << a.out;
  ASSERT_GT(boarded, waiting) << a.out;
  EXPECT_LT(boarded, waiting + 640) << "boarded while it waits";
  EXPECT_EQ(At(lines, "left empty"), -1);
  int player = -1, x = 0, z = 0, height = 1, round_end = 0, clock_stop = 0, exit = 0;
  ASSERT_EQ(std::sscanf(Line(lines, "boarded").c_str(),
                        "boarded at %*d by player %d, x %d, z %d, height %d, round end %d, clock stop %d, exit %d",
                        &player, &x, &z, &height, &round_end, &clock_stop, &exit),
            7)
      << Line(lines, "boarded");
  EXPECT_EQ(player, 0);
  EXPECT_LE(height, 0) << "on the ground";
  EXPECT_GE(z, 50);
  EXPECT_LE(z, 72);
  EXPECT_EQ(round_end, 1);
  EXPECT_EQ(clock_stop, 1);
  EXPECT_EQ(exit, 1) << "the boarder's round ends as the boarder's";
  int variant = -1, boarder = -1, wagon_x = 0;
  ASSERT_EQ(std::sscanf(Line(lines, "hand-over").c_str(), "hand-over at %*d, variant %d, boarder %d, wagon x %d",
                        &variant, &boarder, &wagon_x),
            3)
      << Line(lines, "hand-over");
  EXPECT_EQ(variant, 0) << "a passenger aboard";
  EXPECT_EQ(boarder, 0);
  EXPECT_GE(wagon_x, 1056) << "carried to the far end";
  // Carried from 912 at 4 pixels a frame, then the 64 frames.
  EXPECT_GE(handed - boarded, (1056 - 912) / 4 + 64);
  EXPECT_LT(handed - boarded, (1056 - 912) / 4 + 64 + 10);
  EXPECT_GT(next_round, handed) << "the procession ends the round";
  const std::vector<std::string> ha = FrameHashes(a.out);
  ASSERT_EQ(ha.size(), 3900u);
  EXPECT_EQ(ha, FrameHashes(b.out)) << "two runs differ";
}

// Two players: the first stands where the wave left him; once the wagon
// waits, the second joins, walks to its left, off the spot where a player
// who stands boards it, and strikes it. His blow boards him, not the first
// player: the wagon carries the second player off and the procession
// names him.
TEST(BirchWagonRun, TheSecondPlayersBlowBoardsTheSecondPlayer) {
  Scratch s;
  std::ofstream(s.dir + "/pad.txt") << StageThreePad("");
  std::ofstream(s.dir + "/ms/PLAYER2.BIN") << "";
  const testsupport::ShellResult r =
      RunModule(s, "birch_wagon", "ms", "--frames 3900 --log - --input " + s.Arg("pad.txt"), kTestDisc);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = testsupport::Lines(r.out, "wagon test:");
  const int waiting = At(lines, "waiting"), joined = At(lines, "player 2 in play");
  const int strikes = At(lines, "player 2 strikes"), boarded = At(lines, "boarded");
  ASSERT_GT(waiting, 0) << r.out;
  ASSERT_GT(joined, waiting) << r.out;
  ASSERT_GT(strikes, joined) << r.out;
  ASSERT_GE(boarded, strikes) << r.out;
  EXPECT_LT(boarded, waiting + 640) << "boarded while it waits";
  int player = -1, x = 0;
  ASSERT_EQ(std::sscanf(Line(lines, "boarded").c_str(), "boarded at %*d by player %d, x %d", &player, &x), 2)
      << Line(lines, "boarded");
  EXPECT_EQ(player, 1) << "the striker boards";
  EXPECT_LT(x, 897) << "boarded by his blow, not by standing on the spot";
  int boarder = -1;
  ASSERT_EQ(std::sscanf(Line(lines, "hand-over").c_str(), "hand-over at %*d, variant %*d, boarder %d", &boarder), 1)
      << r.out;
  EXPECT_EQ(boarder, 1);
}

// Nobody boards: 640 frames after it is set up the wagon turns and drives
// to the left edge, where it sets the round-end and clock-stop bytes; 64
// frames later it hands over with variant 1, and the round ends all the
// same.
TEST(BirchWagonRun, AWagonNobodyBoardsLeavesEmptyAndStillEndsTheRound) {
  Scratch s;
  std::ofstream(s.dir + "/walk.txt") << StageThreePad("60 right\n");
  const testsupport::ShellResult r =
      RunModule(s, "birch_wagon", "ms", "--frames 4400 --log - --input " + s.Arg("walk.txt"), kTestDisc);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = testsupport::Lines(r.out, "wagon test:");
  const int waiting = At(lines, "waiting"), left = At(lines, "left empty"), handed = At(lines, "hand-over");
  ASSERT_GT(waiting, 0) << r.out;
  EXPECT_EQ(At(lines, "boarded"), -1);
  // The wait, then the drive from 912 to the scroll's 640.
  EXPECT_GE(left, waiting + 640) << r.out;
  EXPECT_LE(left, waiting + 640 + (912 - 640) / 4 + 4) << r.out;
  EXPECT_EQ(handed, left + 64) << r.out;
  int variant = -1;
  ASSERT_EQ(std::sscanf(Line(lines, "hand-over").c_str(), "hand-over at %*d, variant %d", &variant), 1);
  EXPECT_EQ(variant, 1) << "left without a passenger";
  EXPECT_GT(At(lines, "round 1 of stage 3"), handed);
}

// The demo disc's look of pools B and C in stage 3's first round, the
// player standing where he entered: the stage's own wagon and horse under
// their sign with a row of stage weights dropping; a row of each item type;
// two barriers and two containers, the player's blow breaking one barrier
// and a blow breaking one container into its pieces, with dust, a sparkle,
// score figures and an explosion; what the broken ones leave; the thrown,
// spreading and homing shots; the eruptions and falling strikes with the
// crate, a carrier's load and a drone. Each set was put in a few frames
// before its picture.
TEST(BirchObjectsSheet, TheContactSheetShowsItemsShotsAndScenery) {
  Scratch s;
  std::ofstream(s.dir + "/pad.txt") << "@800\n3 start\n@880\n3 cross\n@960\n3 square\n@1688\n2 square\n";
  fs::create_directories(s.dir + "/frames");
  const testsupport::ShellResult r =
      RunModule(s, "birch_sheet", "ms",
                "--frames 1795 --log - --input " + s.Arg("pad.txt") + " --dump " + s.Arg("frames") + " --dump-every 5",
                kDemoDisc);
  ASSERT_EQ(r.status, 0) << r.err;
  // The sets go in at these blanks (play begins at 1435).
  const std::vector<std::string> sets = testsupport::Lines(r.out, "sheet test:");
  EXPECT_EQ(sets, (std::vector<std::string>{"set 0 at 1439", "set 1 at 1635", "set 2 at 1685", "set 3 at 1747",
                                            "set 4 at 1765"}));
  const std::string at = s.dir + "/frames/frame_00";
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 2,
                                      {at + "1500.png", at + "1650.png", at + "1700.png", at + "1745.png",
                                       at + "1750.png", at + "1795.png"},
                                      0, s.dir + "/sheet_err.txt", 1),
            0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/birch_objects_sheet.png",
                                 "BIRCH_GOLDEN_UPDATE", "pool B's and C's pictures changed");
}

}  // namespace
