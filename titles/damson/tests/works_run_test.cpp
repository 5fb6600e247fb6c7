// Whole runs of damson_works, the module showing every way a work is drawn:
// two headless runs give the same frames, two of its frames match their
// golden images and a contact sheet of the scene turning matches its own
// (DAMSON_GOLDEN_UPDATE=1 rewrites them).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "golden_frames.h"
#include "test_module_run.h"
#include "whole_runs.h"

namespace {

using testsupport::Scratch;

constexpr int kFrames = 640;

TEST(DamsonWorks, EveryDrawPathShowsTheSameFramesOnTwoRunsAndMatchesItsGoldens) {
  Scratch s("works");
  const damsontest::TwoRuns runs = damsontest::RunTwiceToTheScene("damson_works", s, kFrames, 2, "works");
  const std::vector<std::string>& ha = runs.hashes;
  const int scene = runs.scene;
  ASSERT_GE(scene, 0);
  ASSERT_LT(scene + 80, kFrames);
  // Frame hashes move while the scene turns.
  EXPECT_NE(ha[size_t(scene + 10)], ha[size_t(scene + 30)]);
  const int first = scene + 10 + (scene % 2);
  damsontest::CheckGolden(s.dir, first, "damson_works_scene");
  damsontest::CheckGolden(s.dir, first + 40, "damson_works_turned");
  std::vector<std::string> frames;
  for (int k = 0; k < 6; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", first + 12 * k);
    frames.push_back(s.dir + "/frames" + name);
  }
  const std::string sheet = s.dir + "/sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 3, frames, 0, s.dir + "/sheet_err.txt", 1), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/damson_works_sheet.png",
                                  "DAMSON_GOLDEN_UPDATE", "the works' drawing looks different");
}

}  // namespace
