// Whole runs of damson_prop, the breakable prop struck by the module
// playing its owner: two headless runs give the same frames, and the hit,
// the burst and the broken prop match their golden images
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

// The owner's swing strikes form A (its hit spark), which bursts into two
// aimed pieces after the hit pause and ends; then form B bursts into its
// debris and stays broken. Two runs give the same frames.
TEST(DamsonProp, TheBreakablePropIsStruckBurstsAndStaysBrokenTheSameOnTwoRuns) {
  constexpr int kPropFrames = 900;
  Scratch s("prop");
  std::filesystem::create_directories(s.dir + "/frames");
  testsupport::ShellResult a, b;
  std::thread ta([&] { a = damsontest::RunTestModule("damson_prop", s, "ms", kPropFrames, "--frame-hash"); });
  std::thread tb([&] {
    b = damsontest::RunTestModule("damson_prop", s, "ms2", kPropFrames,
                                  "--dump " + s.Arg("frames") + " --dump-every 2 --frame-hash");
  });
  ta.join();
  tb.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  const std::vector<std::string> ha = testsupport::FrameHashes(a.out), hb = testsupport::FrameHashes(b.out);
  ASSERT_EQ(ha.size(), size_t(kPropFrames));
  EXPECT_EQ(ha, hb) << "two runs differ";
  const std::vector<std::string> lines = testsupport::Lines(a.out, "prop");
  ASSERT_EQ(lines.size(), 2u) << a.out.substr(0, 400);
  int scene = 0, form_b = 0;
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "scene %d", &scene), 1) << lines[0];
  ASSERT_EQ(std::sscanf(lines[1].c_str(), "form B at %d", &form_b), 1) << lines[1];
  EXPECT_EQ(form_b - scene, 200);
  ASSERT_LT(scene + 342, kPropFrames);
  // The dumps are every second frame.
  const auto dumped = [](int v) { return v + v % 2; };
  damsontest::CheckGolden(s.dir, dumped(scene + 43), "damson_prop_struck");
  damsontest::CheckGolden(s.dir, dumped(scene + 63), "damson_prop_burst");
  damsontest::CheckGolden(s.dir, dumped(scene + 341), "damson_prop_broken");
}

}  // namespace
