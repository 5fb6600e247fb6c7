// Whole runs of damson_bonus, DAMSON's module with one-player rounds on the
// three bonus stages: stage 12's large target worn down to its clear, with
// side 0 standing on it, then the round-end tallies; stage 13's rolling
// objects struck as they come; stage 14's pyramid of stacked objects and
// flames, side 0 standing on them, bumping its head under one and pushed by
// them. Two runs give the same frame hashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

constexpr int kFrames = 4400, kDumpEvery = 25;

// The first dumped frame at or after `f`.
int Dumped(int f) { return (f + kDumpEvery - 1) / kDumpEvery * kDumpEvery; }

TEST(DamsonBonus, TheTargetBreaksToTheClearTheObjectsRollAndThePyramidFalls) {
  Scratch s("bonus");
  std::filesystem::create_directories(s.dir + "/frames");
  testsupport::ShellResult a, b;
  std::thread ta([&] {
    a = damsontest::RunTestModule("damson_bonus", s, "ms", kFrames,
                                  "--frame-hash --dump " + s.Arg("frames") + " --dump-every " +
                                      std::to_string(kDumpEvery));
  });
  std::thread tb([&] { b = damsontest::RunTestModule("damson_bonus", s, "ms2", kFrames, "--frame-hash"); });
  ta.join();
  tb.join();
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testsupport::FrameHashes(a.out), testsupport::FrameHashes(b.out)) << "two runs differ";
  // "bonus S what F values..."
  std::map<std::string, std::vector<int>> said;
  for (const std::string& line : testsupport::Lines(a.out, "bonus")) {
    std::istringstream in(line);
    std::string stage, what;
    in >> stage >> what;
    std::vector<int> v;
    for (int n = 0; in >> n;) v.push_back(n);
    said[stage + " " + what] = v;
  }
  for (const char* k : {"12 fight", "12 spark", "12 rode", "12 half", "12 cleared", "12 tally", "13 left",
                        "14 contact"}) {
    ASSERT_EQ(said.count(k), 1u) << k << "\n" << a.out.substr(0, 600);
  }
  EXPECT_EQ(said["12 fight"][0], 304);
  EXPECT_LT(said["12 rode"][0], said["12 spark"][0]) << "side 0 jumps onto the target before it strikes";
  EXPECT_LT(said["12 half"][0], said["12 cleared"][0]);
  // The tallies pay the time bonus and the bonus total on top of the
  // attacks' points.
  const std::vector<int>& tally = said["12 tally"];
  EXPECT_GT(tally[2], 14 * 1000);
  EXPECT_GT(tally[1], tally[2]);
  // Stage 13: most of its twenty objects are finished by the run's end.
  EXPECT_LT(said["13 left"][1], 10);
  // Stage 14: objects destroyed, side 0 stood on one, bumped its head under
  // one and was pushed by one.
  const std::vector<int>& c = said["14 contact"];
  EXPECT_GE(c[1], 3);
  EXPECT_EQ(c[2], 1);
  EXPECT_EQ(c[3], 1);
  EXPECT_EQ(c[4], 1);
  damsontest::CheckGolden(s.dir, Dumped(said["12 spark"][0]), "damson_bonus_spark");
  damsontest::CheckGolden(s.dir, Dumped(said["12 half"][0]), "damson_bonus_target_half");
  damsontest::CheckGolden(s.dir, Dumped(said["14 fight"][0] + 150), "damson_bonus_pyramid");
  // A contact sheet of the three stages.
  std::vector<std::string> shown;
  for (int f : {Dumped(said["12 rode"][0]), Dumped(said["12 half"][0]), Dumped(said["12 cleared"][0]),
                Dumped(said["13 fight"][0] + 300), Dumped(said["13 fight"][0] + 600), Dumped(said["14 fight"][0] + 150),
                Dumped(said["14 fight"][0] + 600), Dumped(said["14 fight"][0] + 1000)}) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%06d.png", f);
    shown.push_back(s.dir + "/frames" + name);
  }
  const std::string sheet_dir = testsupport::kBin + "/../run/damson_bonus";
  std::filesystem::create_directories(sheet_dir);
  ASSERT_EQ(testsupport::ContactSheet(sheet_dir + "/contact_sheet.png", 4, shown, 0, s.dir + "/sheet_err.txt"), 0);
}

}  // namespace
