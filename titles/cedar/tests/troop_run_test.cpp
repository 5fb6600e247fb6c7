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
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "titles/cedar/tests/run_script.h"
#include "titles/cedar/tests/stage_runs.h"
#include "whole_runs.h"

namespace {

using testsupport::FrameHashes;
using testsupport::Lines;
using testsupport::Scratch;

using cedarrun::Count;
using cedarrun::Course;
using cedarrun::CheckSnap;
using cedarrun::F;
using cedarrun::Most;
using cedarrun::N;
using cedarrun::PlayAt;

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
// troop over the ledges' stretch, on the first area's high ground, where
// walkers coming out of the posts hop at the ledges; past them (his jumps
// take him onto the ledges and down again) the type-20 'C' part hangs
// under the swinging group and takes its poses.
TEST(CedarTroop, StageFivesRisingHazardsTroopAndAttachedPartCome) {
  Scratch s;
  const std::string out = PlayAt(s, 5, 1050, F(2500));
  const Most m = Count(out);
  EXPECT_EQ(m.most.at("risers"), 4);
  EXPECT_GE(m.most.at("posts"), 1);
  EXPECT_GE(m.most.at("walkers"), 1);
  EXPECT_LT(m.first.at("risers"), m.first.at("walkers"));
  EXPECT_GE(m.most.at("ledgehops"), 1);
  std::set<int> patterns;
  for (const std::string& line : Lines(out, "troop")) {
    const size_t at = line.find(" cpart=");
    const int pattern = at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 7);
    if (pattern < 0) continue;
    patterns.insert(pattern);
  }
  EXPECT_GE(patterns.size(), 3u) << "the part follows its anchor's swing";
}

// Stage 7 from x 3300: the five prowlers come into play, and the one on
// the shelf over the path drips on the hero walking under it.
TEST(CedarTroop, StageSevensProwlersComeAndTheOneOnTheShelfDrips) {
  Scratch s;
  const Most m = Count(PlayAt(s, 7, 3300, F(2200)));
  EXPECT_EQ(m.most.at("prowlers"), 5);
  EXPECT_GT(m.most.at("drips"), 0);
}

// Stage 0's ring course: walking firing from x 400 until the creature is
// out, then standing in its ring's way.
std::string RingCourse() {
  std::string pad = cedarrun::WalkFiring(1420);
  for (int f = 0; f < 900; f += 12) pad += "12\n";
  return pad + Course(0);
}
const std::string kRingCourse = RingCourse();

// Stage 0 walked firing from x 400 (the item container opens at his touch,
// his shots break the container it drops), then stood still: the creature
// out of it rises, turns to him and spits its ring, a centre with its six
// satellites, which flies at him and, meeting him, transforms him (his
// form byte changes from what it was). The guard keeps the strikes on his
// way (the pods' among them) off him; the ring's touch is no strike and
// meets him still.
TEST(CedarTroop, StageZerosDroppedCreatureSpitsItsRingWhichTransformsTheHero) {
  Scratch s;
  const std::string out = PlayAt(s, 0, 400, F(2600), "", "", kGuard, kRingCourse);
  const Most m = Count(out);
  EXPECT_GE(m.most.at("crates"), 1);
  EXPECT_EQ(m.most.at("rings"), 7);
  ASSERT_TRUE(m.first.count("rings"));
  EXPECT_LT(m.first.at("crates"), m.first.at("rings"));
  const std::vector<std::string> lines = Lines(out, "troop");
  ASSERT_FALSE(lines.empty());
  const auto form = [](const std::string& l) { return std::atoi(l.c_str() + l.find(" form=") + 6); };
  const int before = form(lines.front());
  int changed = 0;
  for (const std::string& l : lines)
    if (form(l) != before) {
      changed = std::atoi(l.c_str());
      break;
    }
  EXPECT_GT(changed, m.first.at("rings")) << "his form changes once the ring is out";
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
// and the hero on a lift in stage 1, the dropped creature's ring in stage
// 0, two drops of the shelf prowler's drip in stage 7), at half size,
// three a row.
TEST(CedarTroop, TheFamiliesContactSheet) {
  const struct {
    int stage, at, kind;
    const std::string& course;
  } shots[] = {{0, 2100, 9, kTroopCourse}, {5, 1050, 10, kWalkOn},  {7, 3300, 11, kWalkOn},
               {1, 1100, 12, kWalkOn},     {1, 3900, 8, kLiftCourse}, {0, 400, 19, kRingCourse},
               {7, 3300, 20, kWalkOn}};
  std::vector<std::vector<uint32_t>> frames;
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.kind);
    Scratch s;
    if (shot.kind == 8) {
      ASSERT_GT(FirstRiding(RideOnLift(s, F(2600), 1)), 0);
    } else {
      const std::string out =
          PlayAt(s, shot.stage, shot.at, F(2600), "", "snapon " + std::to_string(shot.kind) + " 1", kGuard, shot.course);
      ASSERT_FALSE(Lines(out, "snapon").empty());
    }
    frames.push_back(testsupport::ReadFrame(s.dir + "/ms/SNAP1.RAW"));
  }
  cedarrun::CheckHalfSheet(frames, "cedar_troop_sheet");
}

}  // namespace
