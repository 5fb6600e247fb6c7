// Whole runs of damson_opening, the opening demonstration from its files:
// two headless runs give the same frames; the 22 steps come in order to its
// end; the logo still, the letters assembled over the first still, the tiles and panels of
// the second part and the scroll pictures before the end match their golden
// images (DAMSON_GOLDEN_UPDATE=1 rewrites them); a contact sheet of the
// show; START during it ends it at once, by the flow entry's opening step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "golden_frames.h"
#include "test_module_run.h"
#include "whole_runs.h"

namespace {

using testsupport::Scratch;

constexpr int kFrames = 1760;

TEST(DamsonOpeningRun, TheShowPlaysItsStepsFromItsFilesTheSameOnTwoRuns) {
  Scratch s("opening");
  const testsupport::ShellResult a = damsontest::RunTwiceTheSame("damson_opening", s, kFrames, "");
  ASSERT_EQ(a.status, 0) << a.err;
  // Its files are whole: nothing of them is refused.
  EXPECT_EQ(a.err.find("nothing of it is used"), std::string::npos) << a.err;
  EXPECT_EQ(a.err.find("lies outside"), std::string::npos) << a.err;
  // The layers are built from its stage screen, every time it plays.
  EXPECT_EQ(a.err.find("cannot be used"), std::string::npos) << a.err;
  std::vector<int> first(22, -1);
  for (const std::string& l : testsupport::Lines(a.out, "opening step")) {
    int step = 0, frame = 0;
    if (std::sscanf(l.c_str(), "%d at %d", &step, &frame) == 2 && step >= 0 && step < 22 && first[size_t(step)] < 0) {
      first[size_t(step)] = frame;
    }
  }
  for (int i = 1; i < 22; ++i) EXPECT_GT(first[size_t(i)], first[size_t(i - 1)]) << "step " << i;
  const std::vector<std::string> done = testsupport::Lines(a.out, "opening done at");
  ASSERT_FALSE(done.empty()) << a.out.substr(0, 600);
  const int end = std::atoi(done.front().c_str());
  ASSERT_GT(first[7], 0);
  ASSERT_LT(end, kFrames);
  damsontest::CheckGolden(s.dir, first[1] - 100, "damson_opening_logo");
  damsontest::CheckGolden(s.dir, first[7], "damson_opening_letters");
  damsontest::CheckGolden(s.dir, first[12], "damson_opening_tiles");
  damsontest::CheckGolden(s.dir, end - 30, "damson_opening_scroll");
  damsontest::RunContactSheet(s, first[0], end, 40, "damson_opening");
  EXPECT_TRUE(testsupport::Lines(a.out, "opening skipped").empty()) << "played to its end, nothing skips it";

  // START during the letters: the entry's step ends the show in that frame
  // and leaves the screen black.
  Scratch k("opening_skip");
  std::filesystem::create_directories(k.dir + "/frames");
  const int press = first[7] + 20;
  std::ofstream(k.dir + "/pad.txt") << "@" << press << "\n2 start\n";
  const testsupport::ShellResult b = damsontest::RunTestModule(
      "damson_opening", k, "ms", press + 40,
      "--frame-hash --input " + k.Arg("pad.txt") + " --dump " + k.Arg("frames") + " --dump-every 1");
  ASSERT_EQ(b.status, 0) << b.err;
  // The same show up to the press.
  const std::vector<std::string> ha = testsupport::FrameHashes(a.out), hb = testsupport::FrameHashes(b.out);
  ASSERT_GE(hb.size(), size_t(press));
  EXPECT_TRUE(std::equal(hb.begin(), hb.begin() + press - 1, ha.begin())) << "the same frames before the press";
  const std::vector<std::string> skipped = testsupport::Lines(b.out, "opening skipped at");
  ASSERT_FALSE(skipped.empty()) << b.out.substr(0, 600);
  const int at = std::atoi(skipped.front().c_str());
  EXPECT_GE(at, press);
  EXPECT_LE(at, press + 6) << "the show ends at the press";
  EXPECT_TRUE(testsupport::Lines(b.out, "opening done").empty());
  EXPECT_GT(damsontest::Lit(k.dir + "/frames", press - 2, 0, 0, 480, 272), 0) << "the show before the press";
  EXPECT_EQ(damsontest::Lit(k.dir + "/frames", at + 6, 0, 0, 480, 272), 0) << "black after the skip";
}

}  // namespace
