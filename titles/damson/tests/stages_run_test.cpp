// Whole runs of damson_stages, the stand-in fighters on every stage: two
// headless runs give the same frames; each fighting stage's main layer
// reaches its limits and the camera rises with a jump; four stages (the
// night city's three layers and line-scrolled floor, stage 10's and 13's
// split strip rows, stage 11's crowd of spectators) match their golden
// images, and a contact sheet of every
// stage at its start scroll and its right limit matches its own
// (DAMSON_GOLDEN_UPDATE=1 rewrites them). The sheet is left in
// build/run/damson_stages/ to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "golden_frames.h"
#include "test_module_run.h"
#include "whole_runs.h"

namespace {

using testsupport::Scratch;

constexpr int kStages = 15, kFrames = 1200 * (kStages + 1) + 10, kDumpEvery = 100;

testsupport::ShellResult Stages(const Scratch& s, const std::string& stick, const std::string& more) {
  return damsontest::RunTestModule("damson_stages", s, stick, kFrames, "--frame-hash " + more);
}

TEST(DamsonStages, EveryStageScrollsToItsLimitsTheSameInTwoRunsAndMatchesItsGoldens) {
  Scratch s("stages");
  const std::string frames = s.dir + "/frames";
  std::filesystem::create_directories(frames);
  testsupport::ShellResult a, b;
  std::thread ta([&] { a = Stages(s, "ms", "--dump " + testsupport::Quoted(frames) + " --dump-every " +
                                               std::to_string(kDumpEvery)); });
  std::thread tb([&] { b = Stages(s, "ms2", ""); });
  ta.join();
  tb.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out)) << "two runs differ";
  // Each stage's lines: its shown frames and what the walk and the jump did.
  struct Seen {
    int start = 0, left = 0, right = 0, left_x = 0, right_x = 0, jump = -1;
  };
  std::map<int, Seen> seen;
  for (const std::string& line : testsupport::Lines(a.out, "stage")) {
    std::istringstream in(line);
    int stage = 0, frame = 0, value = 0;
    std::string what;
    in >> stage >> what >> frame >> value;
    Seen& e = seen[stage];
    if (what == "start") e.start = frame;
    if (what == "left") e.left = frame, e.left_x = value;
    if (what == "right") e.right = frame, e.right_x = value;
    if (what == "jump") e.jump = value;
  }
  ASSERT_EQ(seen.size(), size_t(kStages));
  for (const auto& [stage, e] : seen) {
    SCOPED_TRACE(stage);
    EXPECT_EQ(e.start % kDumpEvery, 0);
    EXPECT_EQ(e.right % kDumpEvery, 0);
    // The fighting stages scroll from limit to limit; the bonus stages not.
    EXPECT_EQ(e.left_x, 256);
    EXPECT_EQ(e.right_x, stage < 12 ? 640 : 256);
    // Character 0's jump (about 90 pixels high) lifts the camera 9 pixels
    // but on stage 12, whose main layer keeps its height.
    EXPECT_EQ(e.jump, stage == 12 ? 0 : 9);
  }
  damsontest::CheckGolden(s.dir, seen[2].left, "damson_stage_night_city");
  damsontest::CheckGolden(s.dir, seen[10].right, "damson_stage_quay_split");
  damsontest::CheckGolden(s.dir, seen[13].start, "damson_stage_warehouse_split");
  // The crowded stage: stage 11's spectators cheering at its right limit.
  damsontest::CheckGolden(s.dir, seen[11].right, "damson_stage_crowd");
  std::vector<std::string> shown;
  for (const auto& [stage, e] : seen) {
    for (const int v : {e.start, e.right}) {
      char name[32];
      std::snprintf(name, sizeof name, "/frame_%06d.png", v);
      shown.push_back(frames + name);
    }
  }
  const std::string sheet_dir = testsupport::kBin + "/../run/damson_stages";
  std::filesystem::create_directories(sheet_dir);
  const std::string sheet = sheet_dir + "/contact_sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 6, shown, 0, s.dir + "/sheet_err.txt"), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/damson_stages_sheet.png",
                                  "DAMSON_GOLDEN_UPDATE", "the stages look different");
}

}  // namespace
