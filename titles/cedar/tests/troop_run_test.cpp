// Whole-module runs of the walker troop, the rising hazards, the prowlers,
// the lifts and the column pieces as the stages bring them, on the tests' disc: the hero is put at the start of each family's
// stretch and walks right firing with a jump now and then (where a
// family must come to him, he stops a while on the way); the driver's
// "troop" lines count them every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "titles/cedar/tests/run_script.h"
#include "whole_runs.h"

namespace {

using testsupport::FrameHashes;
using testsupport::Lines;
using testsupport::Quoted;
using testsupport::Scratch;

using cedarrun::F;
using cedarrun::kDisc;
using cedarrun::kLater;
using cedarrun::kStartGame;
using cedarrun::N;

// The course from frame 400 of the attract loop: on to the right firing
// with a jump each 60 frames, for `walk` frames, then standing still for
// `stand` frames (firing every 12 when `fire`), then on again.
std::string Course(int walk, int stand = 0, bool fire = false) {
  std::string pad;
  for (int f = 0; f < walk; f += 60) pad += "50 right circle\n10 right cross\n";
  for (int f = 0; f < stand; f += 12) pad += fire ? "2 circle\n10\n" : "12\n";
  for (int f = 0; f < 3000; f += 60) pad += "50 right circle\n10 right cross\n";
  return pad;
}

// A new game brought to `stage`, the hero put at x `at` once the stage
// plays; `frames` frames with a troop line each, `extra` steps of the
// driver every frame too and the driver's lines `once` besides; the pad
// plays `course`.
std::string PlayAt(const Scratch& s, int stage, int at, int frames, const std::string& options = "",
                  const std::string& extra = "", const std::string& once = "",
                  const std::string& course = Course(0)) {
  std::ofstream(s.dir + "/input.txt") << kStartGame + "@" + std::to_string(400 + kLater) + "\n" + course;
  std::string drive = "0 " + N(700) + " stage " + std::to_string(stage) + "\n";
  // Once the stage's walk has begun, to x `at` in steps the view can follow.
  for (int k = 0, x = 400; x < at + 180; ++k, x += 180)
    drive += "0 " + N(1100 + 2 * k) + " place " + std::to_string(std::min(x, at)) + "\n";
  for (int f = F(700); f < frames; ++f) {
    drive += "0 " + std::to_string(f) + " troop\n";
    if (!extra.empty()) drive += "0 " + std::to_string(f) + " " + extra + "\n";
  }
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << drive + once;
  return cedarrun::RunDriven(s, frames, options);
}

// The most of each field of the troop lines (from `from` on), and the
// first frame each field was above 0.
struct Most {
  std::map<std::string, int> most, first;
};
Most Count(const std::string& out) {
  Most m;
  for (const std::string& line : Lines(out, "troop")) {
    std::istringstream in(line);
    int frame = 0;
    in >> frame;
    for (std::string field; in >> field;) {
      const size_t eq = field.find('=');
      if (eq == std::string::npos) continue;
      const std::string name = field.substr(0, eq);
      const int v = std::atoi(field.c_str() + eq + 1);
      int& most = m.most[name];
      most = std::max(most, v);
      if (v > 0 && !m.first.count(name)) m.first[name] = frame;
    }
  }
  return m;
}

void CheckSnap(const Scratch& s, int n, const std::string& golden) {
  testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/" + golden + ".png", "CEDAR_GOLDEN_UPDATE",
                                testsupport::ReadFrame(s.dir + "/ms/SNAP" + std::to_string(n) + ".RAW"), {});
}

// Stage 0's course: he stops firing about x 2540, where the emerging
// walkers come, so that the troop gathers about him in the view.
const std::string kTroopCourse = Course(780, 400, true);
// Stage 1's: he stands about x 4130, under the lifts' stretch, until one
// comes down onto him (a jump would let him go).
const std::string kLiftCourse = Course(720, 320);
// The others': on without a stop.
const std::string kWalkOn = Course(0);

// Stage 1 from x 3900 on the lift course, nothing striking him on the
// way (a struck hero blinks); the frame the troop lines first see him
// riding, or 0. The catching frame still shows him below the lift (his
// picture is drawn before the lift lifts him), so `snap` N, when not 0,
// snaps a second run 10 frames into the ride.
const std::string kGuard = "0 " + N(700) + " guardat 0 3000\n";
int FirstRiding(const std::string& out) {
  for (const std::string& line : Lines(out, "troop"))
    if (line.find(" riding=1") != std::string::npos) return std::atoi(line.c_str());
  return 0;
}
std::string RideOnLift(const Scratch& s, int frames, int snap) {
  const std::string out = PlayAt(s, 1, 3900, frames, "", "", kGuard, kLiftCourse);
  const int ride = FirstRiding(out);
  if (snap == 0 || ride == 0) return out;
  const std::string at = "0 " + std::to_string(ride + 10) + " snap " + std::to_string(snap) + "\n";
  PlayAt(s, 1, 3900, ride + 12, "", "", kGuard + at, kLiftCourse);
  return out;
}

// Stage 0 from x 2100: the first-form generator runs (the second's flag
// set too, though at rank 0 it keeps none out), walkers drop in beside the
// hero and come in at the edges, the posts and placed walkers give theirs
// while fewer than three live; never more than three at once. Two runs
// give the same frames; the picture of three walkers in the view.
TEST(CedarTroop, StageZerosGeneratorsPostsAndPlacedWalkersBringTheTroopTheSameInTwoRuns) {
  Scratch s;
  const std::string first = PlayAt(s, 0, 2100, F(2200), "--frame-hash", "snapon 9 9", "", kTroopCourse);
  const Most m = Count(first);
  EXPECT_EQ(m.most.at("gens"), 1);
  EXPECT_GE(m.most.at("walkers"), 3);
  EXPECT_GE(m.most.at("posts"), 2);
  EXPECT_EQ(m.most.at("live"), 3) << "the posts and placed walkers stop at three";
  ASSERT_FALSE(Lines(first, "snapon").empty());
  CheckSnap(s, 9, "cedar_troop_walkers");
  std::filesystem::remove_all(s.dir + "/ms");
  std::filesystem::create_directories(s.dir + "/ms");
  EXPECT_EQ(FrameHashes(first),
            FrameHashes(PlayAt(s, 0, 2100, F(2200), "--frame-hash", "snapon 9 9", "", kTroopCourse)));
}

// Stage 5 from x 1050: the four rising hazards on their perches, then the
// troop over the ledges' stretch.
TEST(CedarTroop, StageFivesRisingHazardsAndTroopCome) {
  Scratch s;
  const Most m = Count(PlayAt(s, 5, 1050, F(2200)));
  EXPECT_EQ(m.most.at("risers"), 4);
  EXPECT_GE(m.most.at("posts"), 1);
  EXPECT_GE(m.most.at("walkers"), 1);
  EXPECT_LT(m.first.at("risers"), m.first.at("walkers"));
}

// Stage 7 from x 3300: the five prowlers come into play.
TEST(CedarTroop, StageSevensProwlersCome) {
  Scratch s;
  const Most m = Count(PlayAt(s, 7, 3300, F(2200)));
  EXPECT_EQ(m.most.at("prowlers"), 5);
}

// Stage 1 from x 3900: its lifts wait for the hero's x and one carries
// him; the picture of him riding, low enough to be seen.
TEST(CedarTroop, StageOnesLiftsWaitForTheHeroAndCarryHim) {
  Scratch s;
  const std::string out = RideOnLift(s, F(2200), 8);
  const Most m = Count(out);
  EXPECT_GE(m.most.at("lifts"), 5);
  EXPECT_EQ(m.most.at("riding"), 1);
  ASSERT_GT(FirstRiding(out), 0);
  CheckSnap(s, 8, "cedar_lift_ride");
}

// Stage 1 from x 1100: the nest's rising flyers let out their columns of
// pieces.
TEST(CedarTroop, StageOnesFlyersLetOutColumnsOfPieces) {
  Scratch s;
  const Most m = Count(PlayAt(s, 1, 1100, F(2600)));
  EXPECT_GE(m.most.at("pieces"), 3);
}

// The families' contact sheet, a golden: each family's picture at the
// first frame the driver sees it (three troop walkers in stage 0, two
// rising hazards in stage 5, two prowlers in stage 7, three column pieces
// and the hero on a lift in stage 1), at half size, three a row.
TEST(CedarTroop, TheFamiliesContactSheet) {
  const struct {
    int stage, at, kind;
    const std::string& course;
  } shots[] = {{0, 2100, 9, kTroopCourse}, {5, 1050, 10, kWalkOn},  {7, 3300, 11, kWalkOn},
               {1, 1100, 12, kWalkOn},     {1, 3900, 8, kLiftCourse}};
  constexpr int kW = testsupport::kFrameW / 2, kH = testsupport::kFrameH / 2, kColumns = 3;
  const int rows = (int(std::size(shots)) + kColumns - 1) / kColumns;
  std::vector<uint32_t> sheet(size_t(kW * kColumns * kH * rows), 0xFF000000u);
  int n = 0;
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.kind);
    Scratch s;
    if (shot.kind == 8) {
      ASSERT_GT(FirstRiding(RideOnLift(s, F(2600), 1)), 0);
    } else {
      const std::string out = PlayAt(s, shot.stage, shot.at, F(2600), "",
                                     "snapon " + std::to_string(shot.kind) + " 1", kGuard, shot.course);
      ASSERT_FALSE(Lines(out, "snapon").empty());
    }
    const std::vector<uint32_t> frame = testsupport::ReadFrame(s.dir + "/ms/SNAP1.RAW");
    ASSERT_EQ(frame.size(), size_t(testsupport::kFrameW * testsupport::kFrameH));
    const int ox = (n % kColumns) * kW, oy = (n / kColumns) * kH;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        sheet[size_t((oy + y) * kW * kColumns + ox + x)] = frame[size_t(2 * y * testsupport::kFrameW + 2 * x)];
    ++n;
  }
  testsupport::CheckGoldenPng(std::string(AC_GOLDEN_DIR) + "/cedar_troop_sheet.png", "CEDAR_GOLDEN_UPDATE",
                              kW * kColumns, kH * rows, sheet, sheet);
}

}  // namespace
