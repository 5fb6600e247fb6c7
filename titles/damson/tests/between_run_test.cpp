// Whole runs of damson_between, the works of the screens between fights:
// two headless runs give the same frames, and the scene with the plane on
// its way matches its golden image (DAMSON_GOLDEN_UPDATE=1 rewrites it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden_frames.h"
#include "test_module_run.h"
#include "whole_runs.h"

namespace {

using testsupport::Scratch;

constexpr int kFrames = 200;

TEST(DamsonBetween, TheSelectAndMapWorksShowTheSameFramesOnTwoRunsAndMatchTheirGolden) {
  Scratch s("between");
  const damsontest::TwoRuns runs = damsontest::RunTwiceToTheScene("damson_between", s, kFrames, 1, "between");
  const std::vector<std::string>& ha = runs.hashes;
  const int scene = runs.scene;
  ASSERT_GE(scene, 0);
  ASSERT_LT(scene + 120, kFrames);
  // The plane moves once its 50 frames have passed.
  EXPECT_NE(ha[size_t(scene + 60)], ha[size_t(scene + 100)]);
  damsontest::CheckGolden(s.dir, scene + 100, "damson_between_works");
}

}  // namespace
