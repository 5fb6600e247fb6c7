// The knife fighters (enemy types 9 and 18) and their boss in whole-module
// runs of the test module birch_knives, played by our player: the boss
// arms its three phases in order and falls, the round is won, two runs
// give the same frames; and on the demo disc a contact sheet of the fight
// (BIRCH_GOLDEN_UPDATE=1 rewrites it).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kBin;
using testsupport::kTestBin;
using testsupport::Scratch;

// The sheet's frames: the scout (type 18) leaping in, the hooded thrower
// (type 9) dropped in and the boss behind them; the boss leaping in over
// the thrower; the boss's first phase, its rush with the after-images; its
// second phase, a leap in its shade colours with the after-images; the
// drop-in fighters (type 25) come late in the fight, the boss leaping over
// them; its fall's texts as it flees.
constexpr int kSheetFrames[] = {2480, 2540, 4680, 6880, 11240, 11840};
// The boss falls some 11500 frames in, and the round is won soon after.
constexpr int kFrames = 12400;

testsupport::ShellResult Knives(const Scratch& s, const std::string& disc, const std::string& stick, int frames,
                                const std::string& more) {
  fs::create_directories(s.dir + "/" + stick);
  return testsupport::RunShell(testsupport::Quoted(kTestBin + "/birch_knives") + " --headless --disc " +
                                   testsupport::Quoted(disc) + " --memstick " + s.Arg(stick) + " --frames " +
                                   std::to_string(frames) + " --log - " + more,
                               s.dir + "/stderr_" + stick + ".txt");
}

// The blank of a line "knives test: WHAT at N", -1 when it is missing.
int At(const std::vector<std::string>& lines, const std::string& what) {
  for (const std::string& l : lines) {
    int n = 0;
    if (l.rfind(what + " at ", 0) == 0 && std::sscanf(l.c_str() + what.size(), " at %d", &n) == 1) return n;
  }
  return -1;
}

TEST(BirchKnivesModule, TheBossArmsItsPhasesAndFallsAndTwoRunsAgree) {
  Scratch s;
  const std::string test_disc = kBin + "/../test_disc", demo_disc = kBin + "/../disc";
  testsupport::ShellResult a, b, sheet_run;
  fs::create_directories(s.dir + "/frames");
  std::thread ta([&] { a = Knives(s, test_disc, "ms", kFrames, "--frame-hash"); });
  std::thread tb([&] { b = Knives(s, test_disc, "ms2", kFrames, "--frame-hash"); });
  std::thread tc([&] {
    sheet_run = Knives(s, demo_disc, "ms3", kSheetFrames[std::size(kSheetFrames) - 1],
                    "--dump " + s.Arg("frames") + " --dump-every 20");
  });
  ta.join();
  tb.join();
  tc.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  ASSERT_EQ(sheet_run.status, 0) << sheet_run.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out)) << "two runs differ";
  const std::vector<std::string> lines = testsupport::Lines(a.out, "knives test:");
  const int placed = At(lines, "placed"), p0 = At(lines, "phase 0"), p2 = At(lines, "phase 2"),
            p4 = At(lines, "phase 4"), fell = At(lines, "defeated"), won = At(lines, "round won");
  ASSERT_GT(placed, 0) << a.out;
  EXPECT_GT(p0, placed) << a.out;
  EXPECT_GT(p2, p0);
  EXPECT_GT(p4, p2);
  EXPECT_GT(fell, p4) << "the boss falls to our player";
  EXPECT_GT(won, fell) << "and the round is won";
  EXPECT_EQ(a.out.find("outside its table"), std::string::npos) << a.out;

  std::vector<std::string> frames;
  for (int f : kSheetFrames) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", f);
    frames.push_back(s.dir + "/frames" + name);
  }
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 3, frames, 0, s.dir + "/sheet_err.txt", 1), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/birch_knives_sheet.png",
                                  "BIRCH_GOLDEN_UPDATE", "the knife fighters look different");
}

}  // namespace
