// Whole runs of damson_ending, the ending demonstration and the staff roll
// as the ending flow runs them: two headless runs give the same frames; the
// roll begins after the demonstration's 900 frames and its fade, and ends
// 20 lines (a line every 24 frames) later; the demonstration's scene and
// the roll at its end match their golden images (DAMSON_GOLDEN_UPDATE=1
// rewrites them); a contact sheet of both.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "golden_frames.h"
#include "test_module_run.h"
#include "whole_runs.h"

namespace {

using testsupport::Scratch;

constexpr int kFrames = 1560;

int FrameOf(const std::string& out, const std::string& tag) {
  const std::vector<std::string> l = testsupport::Lines(out, tag);
  return l.empty() ? -1 : std::atoi(l.front().c_str());
}

TEST(DamsonEndingRun, TheDemonstrationThenTheStaffRollTheSameOnTwoRuns) {
  Scratch s("ending");
  const testsupport::ShellResult a = damsontest::RunTwiceTheSame("damson_ending", s, kFrames, "--dump-every 2");
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.err.find("nothing of it is used"), std::string::npos) << a.err;
  const int demo = FrameOf(a.out, "ending demo at"), roll = FrameOf(a.out, "staff roll at"),
            ended = FrameOf(a.out, "staff roll ended at");
  ASSERT_GT(demo, 0) << a.out.substr(0, 400);
  ASSERT_GT(roll, demo + 900);
  EXPECT_EQ(ended - roll, 20 * 24);
  ASSERT_LT(ended + 40, kFrames);
  const auto even = [](int f) { return f + (f & 1); };
  damsontest::CheckGolden(s.dir, even(demo + 450), "damson_ending_demo");
  damsontest::CheckGolden(s.dir, even(ended + 20), "damson_staff_roll");
  damsontest::RunContactSheet(s, even(demo), ended + 40, 60, "damson_ending");
}

}  // namespace
