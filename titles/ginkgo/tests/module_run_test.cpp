// Whole runs of the ginkgo module on the tests' disc: it starts from its own
// data folder, shows the title, the ranking and the demo at SEQUOIA's
// timings, two runs give the same frames, and a missing start image on the
// disc is skipped; ginkgo_driven's stage select and pause menu in screen
// modes 0 and 2. The pictures are held against their golden images in
// tests/goldens (GINKGO_GOLDEN_UPDATE=1 rewrites them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "whole_runs.h"

namespace {

using testsupport::kBin;
using testsupport::kTestBin;
using testsupport::Quoted;
using testsupport::Scratch;

const std::string kDisc = kBin + "/../test_disc";

testsupport::ShellResult RunGinkgo(const Scratch& s, const std::string& disc, const std::string& options,
                                   const std::string& module = kBin + "/ginkgo", const std::string& env = "") {
  return testsupport::RunShell(env + Quoted(module) + " --headless --disc " + Quoted(disc) + " --memstick " +
                                   s.Arg("ms") + " " + options,
                               s.dir + "/stderr.txt");
}

// The frame at which each line of the game program was said, in order.
std::vector<std::pair<std::string, int>> Said(const std::string& out) {
  return testsupport::SaidAtFrames(out, "sequoia: ");
}

int At(const std::vector<std::pair<std::string, int>>& said, const std::string& what, int nth = 0) {
  for (const auto& [line, frame] : said) {
    if (line == what && nth-- == 0) return frame;
  }
  return -1;
}

std::string Dumps(const Scratch& s, int every) {
  std::filesystem::create_directories(s.dir + "/frames");
  return " --dump " + s.Arg("frames") + " --dump-every " + std::to_string(every);
}

TEST(GinkgoModule, StartsDrawsItsTitleAndAttractAndTwoRunsShowTheSameFrames) {
  Scratch s;
  const std::string options = "--frames 1000 --frame-hash --log -";
  const auto a = RunGinkgo(s, kDisc, options + Dumps(s, 100));
  ASSERT_EQ(a.status, 0) << a.err;
  const auto b = RunGinkgo(s, kDisc, options);
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> hashes = testsupport::FrameHashes(a.out);
  ASSERT_EQ(hashes.size(), 1000u);
  EXPECT_EQ(hashes, testsupport::FrameHashes(b.out));
  // The sound comes from GINKGO's own folder.
  EXPECT_EQ(a.out.find("/SEQUOIA/"), std::string::npos);
  const auto said = Said(a.out);
  const int title = At(said, "title");
  EXPECT_GE(title, 7);
  EXPECT_LE(title, 60);
  EXPECT_NEAR(At(said, "demo") - At(said, "ranking"), 480, 2);
  EXPECT_NE(hashes[1], hashes[299]);
  EXPECT_NE(testsupport::DumpedFrame(s.dir + "/frames", 300), testsupport::DumpedFrame(s.dir + "/frames", 700));
  testsupport::ExpectSameAsGolden(s.dir + "/frames/frame_000300.png",
                                  std::string(AC_GOLDEN_DIR) + "/ginkgo_title.png", "GINKGO_GOLDEN_UPDATE",
                                  "ginkgo_title");
}

// A one-player game from the title: GINKGO's stage 0 (its own lists),
// ended short of its rate into the landing and its second pass, then its
// results and stage 1 by the counter.
TEST(GinkgoModule, AOnePlayerGameClearsStage0IntoStage1) {
  Scratch s;
  std::ofstream(s.dir + "/pads.txt") << "@300\n3 start\n@360\n3 cross\n";
  const auto r = RunGinkgo(s, kDisc, "--frames 9600 --frame-hash --log - --input " + s.Arg("pads.txt"));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto said = Said(r.out);
  const int start = At(said, "stage 0 start"), results = At(said, "results of position 0");
  const int next = At(said, "stage 1 start");
  EXPECT_GT(start, 360);
  EXPECT_GT(At(said, "stage 0 end, result 1"), start);
  EXPECT_GT(results, start);
  EXPECT_GT(next, results);
  EXPECT_EQ(At(said, "results of position 1"), -1);
}

// A game started at stage 15 (the stage select from the highest stage 15,
// craft that are never hit) clears it into the ending instead of results:
// its sounds 50, 47 and the closing 40 (never SEQUOIA's 44 and 51), 840
// frames and the typing between the first two, its seven pages of 180
// frames, the 240 and 60 and the 300 frames before the last, and then the
// title again.
TEST(GinkgoModule, AGameAtStage15ClearsIntoTheEndingWithItsSoundsAndTiming) {
  Scratch s;
  std::ofstream(s.dir + "/pads.txt") << "@300\n3 start\n@360\n3 cross\n@420\n3 cross\n@500\n3 start\n";
  const auto r = RunGinkgo(s, kDisc, "--frames 10000 --frame-hash --log - --input " + s.Arg("pads.txt"),
                           kTestBin + "/ginkgo_driven", "SEQUOIA_UNHIT=1 SEQUOIA_BEST_STAGE=15 ");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto said = Said(r.out);
  const int start = At(said, "stage 15 start"), ending = At(said, "ending");
  ASSERT_GT(start, 500);
  ASSERT_GT(ending, start);
  EXPECT_EQ(At(said, "results of position 15"), -1);
  const auto sounds = testsupport::SaidAtFrames(r.out, "driven: ");
  const int first = At(sounds, "ending sound 50"), second = At(sounds, "ending sound 47");
  const int closing = At(sounds, "ending sound 40");
  EXPECT_EQ(At(sounds, "ending sound 44"), -1);
  EXPECT_EQ(At(sounds, "ending sound 51"), -1);
  // Each of the texts' glyphs takes 3 frames to type: the first two texts
  // hold 34, the other twenty 218 (titles/ginkgo/data/play_texts.cpp).
  EXPECT_NEAR(first - ending, 60, 2);
  EXPECT_EQ(second - first, 120 + 120 + 300 + 300 + 3 * 34);
  const int pages = 24 + 300 + 6 + 180 + 6 * 180 + 6 + 240 + 60 + 300;
  EXPECT_EQ(closing - second, pages + 3 * 218);
  EXPECT_GT(At(said, "title", 1), closing);
}

TEST(GinkgoModule, AStartImageMissingFromTheDiscIsSkippedAndTheGameGoesOn) {
  Scratch s;
  const std::string disc = s.dir + "/disc";
  testsupport::LinkDisc(kDisc, disc);
  const std::string font = disc + "/PSP_GAME/USRDIR/GINKGO/PSX_DATA/YVCHAR7.DEE";
  std::filesystem::remove(font);
  const auto r = RunGinkgo(s, disc, "--frames 400 --log -");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_GT(At(Said(r.out), "title"), 0);
}

// The driven module's game start: the stage select from the highest stage
// 3, left to 2, start; L and R held lose the pad, the game pauses, and a
// button opens its pause menu.
constexpr const char* kDriven = "@300\n3 start\n@360\n3 cross\n@420\n3 cross\n@460\n3 left\n@500\n3 start\n"
                                "@1400\n30 l r\n@1460\n3 cross\n";

void CheckGolden(const Scratch& s, int n, const std::string& name) {
  char frame[40];
  std::snprintf(frame, sizeof frame, "/frames/frame_%06d.png", n);
  testsupport::ExpectSameAsGolden(s.dir + frame, std::string(AC_GOLDEN_DIR) + "/" + name + ".png",
                                  "GINKGO_GOLDEN_UPDATE", name);
}

TEST(GinkgoModule, TheStageSelectAndThePauseMenuInScreenModes0And2) {
  for (const int mode : {0, 2}) {
    Scratch s;
    std::ofstream(s.dir + "/pads.txt") << kDriven;
    const auto r = RunGinkgo(s, kDisc, "--frames 1500 --frame-hash --log -" + Dumps(s, 10) + " --input " + s.Arg("pads.txt"),
                             kTestBin + "/ginkgo_driven", "SEQUOIA_SCREEN_MODE=" + std::to_string(mode) + " ");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto said = Said(r.out);
    EXPECT_GT(At(said, "game of player set 0"), 360) << mode;
    // The stage counter is the chosen stage.
    EXPECT_GT(At(said, "stage 2 start"), 500) << mode;
    if (mode == 0) CheckGolden(s, 480, "ginkgo_stage_select");
    CheckGolden(s, 1490, "ginkgo_pause_menu_mode" + std::to_string(mode));
  }
}

}  // namespace
