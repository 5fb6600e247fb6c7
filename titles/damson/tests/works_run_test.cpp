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

testsupport::ShellResult Works(const Scratch& s, const std::string& stick, const std::string& more) {
  return damsontest::RunTestModule("damson_works", s, stick, kFrames, more);
}

TEST(DamsonWorks, EveryDrawPathShowsTheSameFramesOnTwoRunsAndMatchesItsGoldens) {
  Scratch s("works");
  std::filesystem::create_directories(s.dir + "/frames");
  testsupport::ShellResult a, b;
  std::thread ta([&] { a = Works(s, "ms", "--frame-hash"); });
  std::thread tb([&] { b = Works(s, "ms2", "--dump " + s.Arg("frames") + " --dump-every 2 --frame-hash"); });
  ta.join();
  tb.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> ha = testsupport::FrameHashes(a.out), hb = testsupport::FrameHashes(b.out);
  ASSERT_EQ(ha.size(), size_t(kFrames));
  EXPECT_EQ(ha, hb) << "two runs differ";
  const std::vector<std::string> lines = testsupport::Lines(a.out, "works");
  ASSERT_EQ(lines.size(), 1u) << a.out.substr(0, 400);
  int scene = 0;
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "scene %d", &scene), 1) << lines[0];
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
