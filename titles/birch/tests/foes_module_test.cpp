// The enemies of pool A told apart in a whole-module run: the test module
// birch_foes stands one enemy (or one and its companion) 170 px to the
// right of the first player of a one-player game on the demo disc, and a
// contact sheet keeps one frame of each (BIRCH_GOLDEN_UPDATE=1 rewrites
// it).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "whole_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kBin;
using testsupport::kTestBin;
using testsupport::Scratch;

const std::string kDemoDisc = kBin + "/../disc";

struct Case {
  std::string foe;  // FOE.BIN: type, variant, entry mode (and a companion's)
  int frame;        // the frame the sheet keeps, a multiple of 20
  std::vector<int> types;
};

// The sheet's frames, left to right and top to bottom: type 0 walking in;
// type 1; type 2, come round behind the player; type 3 waiting; type 3's
// chief with its three escorts (type 20); type 4; the warlord (type 7);
// the brute (type 8) after its leap; type 10; the knife fighter (type 9,
// variant 0: the scout in a bandana) leaping, its knife in the air, made
// with a companion of type 19 that has left the picture by then.
const Case kCases[] = {
    {{0, 0, 3}, 1700, {0}},
    {{1, 0, 3}, 1700, {1}},
    {{2, 0, 3}, 1780, {2}},
    {{3, 0, 1}, 1700, {3}},
    {{3, 1, 0}, 1740, {3}},
    {{4, 0, 3}, 1700, {4}},
    {{7, 0, 0}, 1700, {7}},
    {{8, 0, 0}, 1880, {8}},
    {{10, 0, 0}, 1700, {10}},
    {{9, 0, 3, 19, 0, 0}, 1840, {9, 19}},
};

// One run a case, in parallel; the sheet of their kept frames, `columns`
// wide, against its golden.
template <size_t kRuns>
void SheetOfCases(const Case (&cases)[kRuns], size_t columns, const std::string& golden, const std::string& what) {
  Scratch s;
  std::vector<testsupport::ShellResult> runs(kRuns);
  std::vector<std::thread> threads;
  std::ofstream(s.dir + "/pad") << "@800\n3 start\n@880\n3 cross\n@960\n3 square\n";
  for (size_t i = 0; i < kRuns; ++i) {
    const std::string k = std::to_string(i), stick = "ms" + k;
    fs::create_directories(s.dir + "/" + stick);
    fs::create_directories(s.dir + "/frames" + k);
    std::ofstream(s.dir + "/" + stick + "/FOE.BIN", std::ios::binary) << cases[i].foe;
    threads.emplace_back([&, i, k, stick] {
      runs[i] = testsupport::RunShell(
          testsupport::Quoted(kTestBin + "/birch_foes") + " --headless --disc " + testsupport::Quoted(kDemoDisc) +
              " --memstick " + s.Arg(stick) + " --frames " + std::to_string(cases[i].frame) +
              " --log - --input " + s.Arg("pad") + " --dump " + s.Arg("frames" + k) + " --dump-every 20",
          s.dir + "/stderr_" + stick + ".txt");
    });
  }
  for (std::thread& t : threads) t.join();
  std::vector<std::string> frames;
  for (size_t i = 0; i < kRuns; ++i) {
    const testsupport::ShellResult& r = runs[i];
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = testsupport::Lines(r.out, "foes:");
    ASSERT_EQ(lines.size(), cases[i].types.size()) << r.out;
    for (size_t j = 0; j < lines.size(); ++j) {
      int type = -1, at = 0;
      ASSERT_EQ(std::sscanf(lines[j].c_str(), "type %d at %d", &type, &at), 2) << lines[j];
      EXPECT_EQ(type, cases[i].types[j]);
      EXPECT_LT(at, 1700) << "the enemy stands before the first frame the sheet keeps";
    }
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", cases[i].frame);
    frames.push_back(s.dir + "/frames" + std::to_string(i) + name);
  }
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, int(columns), frames, 0, s.dir + "/sheet_err.txt", 1), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/" + golden, "BIRCH_GOLDEN_UPDATE", what);
}

TEST(BirchFoesModule, TheContactSheetShowsEveryEnemyType) {
  SheetOfCases(kCases, 5, "birch_foes_sheet.png", "an enemy type looks different");
}

// The riders on foot and in the saddle (a fourth byte of FOE.BIN is the
// mount selector, 0 on foot): the captain (type 5) walking in and riding in
// on his horse; the lancer (type 6) and the patrol rider (type 21), each
// on foot and mounted.
const Case kRiders[] = {
    {{5, 0, 0, 0}, 1740, {5}},  {{5, 0, 2, 2}, 1740, {5}},  {{6, 0, 0, 0}, 1700, {6}},
    {{6, 0, 1, 1}, 1740, {6}},  {{21, 0, 0, 0}, 1700, {21}}, {{21, 0, 1, 1}, 1740, {21}},
};

TEST(BirchFoesModule, TheRidersSheetShowsTypesFiveSixAndTwentyOneOnFootAndMounted) {
  SheetOfCases(kRiders, 3, "birch_riders_sheet.png", "a rider looks different");
}

}  // namespace
