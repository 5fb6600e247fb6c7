// The figures outside the common fight in a whole-module run: the test
// module birch_figures brings each scene (the townsfolk of type 17; the
// pedlar of type 23, the backward rider of type 24 and the shadow rushers
// of type 22; the drop-in fighters of type 25) into a one-player game on
// the demo disc, and a contact sheet keeps two frames of each
// (BIRCH_GOLDEN_UPDATE=1 rewrites it).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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
  std::vector<int> types;  // the objects the scene makes, in order
  int frames[2];           // the frames the sheet keeps, multiples of 5
};

// Left to right, top to bottom: the post figures still while a walker and
// a visitor come in; the posts cheering, the visitor at its spot; the
// pedlar walking in, the backward rider on its mount, the shadows rushing
// in; the pedlar turned about with the item it left; the two drop-in
// fighters at the player; one of them felled, its four bolts bursting about it.
const Case kCases[] = {
    {{17, 17, 17, 17, 17, 17, 17, 17, 17, 17}, {1700, 1900}},
    {{23, 24, 22, 22}, {1705, 1745}},
    {{25, 25}, {1760, 1860}},
};

TEST(BirchFiguresModule, TheContactSheetShowsTheFiguresOutsideTheFight) {
  Scratch s;
  constexpr size_t kRuns = std::size(kCases);
  std::vector<testsupport::ShellResult> runs(kRuns);
  std::vector<std::thread> threads;
  std::ofstream(s.dir + "/pad") << "@800\n3 start\n@880\n3 cross\n@960\n3 square\n";
  for (size_t i = 0; i < kRuns; ++i) {
    const std::string k = std::to_string(i), stick = "ms" + k;
    fs::create_directories(s.dir + "/" + stick);
    fs::create_directories(s.dir + "/frames" + k);
    std::ofstream(s.dir + "/" + stick + "/FIGURES.BIN", std::ios::binary) << char(i);
    threads.emplace_back([&, i, k, stick] {
      runs[i] = testsupport::RunShell(
          testsupport::Quoted(kTestBin + "/birch_figures") + " --headless --disc " + testsupport::Quoted(kDemoDisc) +
              " --memstick " + s.Arg(stick) + " --frames " + std::to_string(kCases[i].frames[1]) + " --log - --input " +
              s.Arg("pad") + " --dump " + s.Arg("frames" + k) + " --dump-every 5",
          s.dir + "/stderr_" + stick + ".txt");
    });
  }
  for (std::thread& t : threads) t.join();
  std::vector<std::string> frames;
  for (size_t i = 0; i < kRuns; ++i) {
    const testsupport::ShellResult& r = runs[i];
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = testsupport::Lines(r.out, "figures:");
    ASSERT_GT(lines.size(), kCases[i].types.size()) << r.out;
    int scene = -1, at = 0;
    ASSERT_EQ(std::sscanf(lines[0].c_str(), "scene %d at %d", &scene, &at), 2) << lines[0];
    EXPECT_EQ(scene, int(i));
    EXPECT_LT(at, kCases[i].frames[0]) << "the scene is made before the first frame the sheet keeps";
    for (size_t j = 0; j < kCases[i].types.size(); ++j) {
      int type = -1;
      ASSERT_EQ(std::sscanf(lines[j + 1].c_str(), "type %d", &type), 1) << lines[j + 1];
      EXPECT_EQ(type, kCases[i].types[j]);
    }
    // What the objects leave behind.
    std::vector<std::string> after(lines.begin() + 1 + kCases[i].types.size(), lines.end());
    if (i == 1) {
      ASSERT_EQ(after.size(), 2u) << r.out;
      int item = -1, item_at = 0, gone_at = 0;
      char mount[8] = {};
      ASSERT_EQ(std::sscanf(after[0].c_str(), "item %d at %d", &item, &item_at), 2) << after[0];
      EXPECT_TRUE(item == 8 || item == 9) << "a player at 20 or more gets treasure";
      EXPECT_EQ(item_at, at + 81) << "its start, 60 frames walking in and 20 standing";
      ASSERT_EQ(std::sscanf(after[1].c_str(), "rider gone at %d, its mount %7s", &gone_at, mount), 2) << after[1];
      EXPECT_STREQ(mount, "gone") << "the backward rider takes its mount with it";
    }
    if (i == 2) {
      ASSERT_EQ(after.size(), 2u) << r.out;
      int felled = 0, bolts = 0, bolts_at = 0;
      ASSERT_EQ(std::sscanf(after[0].c_str(), "felled at %d", &felled), 1) << after[0];
      ASSERT_EQ(std::sscanf(after[1].c_str(), "bolts %d at %d", &bolts, &bolts_at), 2) << after[1];
      EXPECT_EQ(bolts, 4);
      EXPECT_GT(bolts_at, felled);
    }
    for (int f : kCases[i].frames) {
      char name[32];
      std::snprintf(name, sizeof name, "/frame_%06d.png", f);
      frames.push_back(s.dir + "/frames" + std::to_string(i) + name);
    }
  }
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 2, frames, 0, s.dir + "/sheet_err.txt", 1), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/birch_figures_sheet.png",
                                  "BIRCH_GOLDEN_UPDATE", "a figure looks different");
}

}  // namespace
