// Enemy types 11, 12 and 13 in a whole-module run: the test module
// birch_outpost stands a watchtower with a hawk on its side and an acrobat
// beside the first player of a one-player game on the demo disc, strikes
// the tower twice; two runs show the same frames, and a contact sheet keeps
// five frames of the fight (BIRCH_GOLDEN_UPDATE=1 rewrites it).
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

// The blank a line "outpost: WHAT at N" names; -1 when there is none.
int At(const std::string& out, const std::string& what) {
  for (const std::string& line : testsupport::Lines(out, "outpost:")) {
    int n = 0;
    if (line.rfind(what + " at ", 0) == 0 && std::sscanf(line.c_str() + what.size(), " at %d", &n) == 1) return n;
  }
  return -1;
}

TEST(BirchOutpostModule, TheTowerFallsAndSinksBesideTheHawkAndTheAcrobat) {
  Scratch s;
  std::ofstream(s.dir + "/pad") << "@800\n3 start\n@880\n3 cross\n@960\n3 square\n";
  constexpr int kFrames = 2400;
  // Two runs side by side, the first dumping its frames: the same pictures.
  testsupport::ShellResult runs[2];
  std::vector<std::thread> threads;
  for (int i = 0; i < 2; ++i) {
    const std::string k = std::to_string(i);
    fs::create_directories(s.dir + "/ms" + k);
    fs::create_directories(s.dir + "/frames");
    threads.emplace_back([&, i, k] {
      runs[i] = testsupport::RunShell(
          testsupport::Quoted(kTestBin + "/birch_outpost") + " --headless --disc " + testsupport::Quoted(kDemoDisc) +
              " --memstick " + s.Arg("ms" + k) + " --frames " + std::to_string(kFrames) +
              " --log - --frame-hash --input " + s.Arg("pad") +
              (i == 0 ? " --dump " + s.Arg("frames") + " --dump-every 20" : std::string()),
          s.dir + "/stderr" + k + ".txt");
    });
  }
  for (std::thread& t : threads) t.join();
  const testsupport::ShellResult& r = runs[0];
  ASSERT_EQ(runs[1].status, 0) << runs[1].err;
  const std::vector<std::string> hashes = testsupport::FrameHashes(r.out);
  EXPECT_EQ(hashes.size(), size_t(kFrames));
  EXPECT_EQ(hashes, testsupport::FrameHashes(runs[1].out));
  ASSERT_EQ(r.status, 0) << r.err;
  const int placed = At(r.out, "placed"), hit = At(r.out, "tower hit"), down = At(r.out, "tower down");
  const int gone = At(r.out, "tower gone"), hawk = At(r.out, "hawk up");
  ASSERT_GT(placed, 0) << r.out;
  EXPECT_EQ(hit, placed + 120);
  EXPECT_EQ(down, placed + 300);
  // 120 passes of collapse and the sinking's 112, give or take the passes
  // around the blow.
  EXPECT_GE(gone, down + 232) << r.out;
  EXPECT_LE(gone, down + 240) << r.out;
  EXPECT_GT(hawk, placed) << "the player below it stirs the hawk";
  ASSERT_LT(gone + 40, kFrames);
  // The hawk leaving its perch on the tower; swooping at the player; the
  // tower flashing after the first blow; its collapse; sinking with the
  // layer that draws it.
  std::vector<std::string> frames;
  for (int at : {placed + 30, placed + 95, hit + 8, down + 60, down + 180}) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", (at + 19) / 20 * 20);
    frames.push_back(s.dir + "/frames" + name);
  }
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 5, frames, 0, s.dir + "/sheet_err.txt", 1), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/birch_outpost_sheet.png", "BIRCH_GOLDEN_UPDATE",
                                  "the hawk, the tower or the acrobat look different");
}

}  // namespace
