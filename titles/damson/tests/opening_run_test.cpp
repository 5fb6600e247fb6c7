// Whole runs of damson_opening, the opening demonstration from its files:
// two headless runs give the same frames; the 22 steps come in order to its
// end; the logo still, the letters assembled over the first still, the tiles and panels of
// the second part and the scroll pictures before the end match their golden
// images (DAMSON_GOLDEN_UPDATE=1 rewrites them); a contact sheet of the
// show.
#include <gtest/gtest.h>

#include <cstdio>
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
}

}  // namespace
