// Whole-module runs of the flyers, thrower pairs, segmented creatures,
// gunners, type-100 blocks and riders as stages 1, 3, 5 and 7 bring them,
// on the tests' disc: the hero is put at the start of each family's
// stretch and walks right firing with a jump now and then; the driver's
// "flock" lines count them every frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "titles/cedar/tests/stage_runs.h"

namespace {

using cedarrun::Count;
using cedarrun::Course;
using cedarrun::F;
using cedarrun::Most;
using cedarrun::PlayAt;
using testsupport::Scratch;

// Nothing strikes the hero on his way (a struck hero blinks and stops).
const std::string kGuard = "0 " + cedarrun::N(700) + " guardat 0 3000\n";

// In stage 5 every grab of its grabbers (x 3500-3820) ends a frame in
// with the grabber's death (the driver's grabber94 lines kill it), so that
// he goes on over the creature's regions.
std::string Flock(const Scratch& s, int stage, int at, int frames, const std::string& options = "",
                  const std::string& extra = "", int section = 0) {
  const std::string kill = "grabber94kill 1\ngrabber94";
  const std::string steps = stage != 5 ? extra : extra.empty() ? kill : extra + "\n" + kill;
  return PlayAt(s, stage, at, frames, options, steps, kGuard, Course(0), "flock", section);
}

// The flock lines' fields by frame.
std::map<int, std::map<std::string, int>> ByFrame(const std::string& out) {
  std::map<int, std::map<std::string, int>> at;
  for (const std::string& line : testsupport::Lines(out, "flock")) {
    std::istringstream in(line);
    int frame = 0;
    in >> frame;
    for (std::string field; in >> field;)
      if (const size_t eq = field.find('='); eq != std::string::npos)
        at[frame][field.substr(0, eq)] = std::atoi(field.c_str() + eq + 1);
  }
  return at;
}

// Stage 1 from x 1500: the first type-23 flyers perch, throw their lobs
// and fly with volleys; the gunners fire, one shot down leaves its body,
// and the body of variant 1 stands from its first frame.
TEST(CedarFlock, StageOnesFlyersThrowAndFireAndItsGunnersFireAndLeaveBodies) {
  Scratch s;
  const Most m = Count(Flock(s, 1, 1500, F(2600)), "flock");
  EXPECT_EQ(m.most.at("flyers"), 3);
  EXPECT_GT(m.most.at("lobs"), 0);
  EXPECT_GT(m.most.at("volleys"), 0);
  EXPECT_GE(m.most.at("gunners"), 1);
  EXPECT_GT(m.most.at("gunshots"), 0);
  EXPECT_GE(m.most.at("bodies"), 2);
  EXPECT_LT(m.first.at("lobs"), m.first.at("volleys")) << "the perch's lob comes before the flight's volley";
}

// Stage 5 from x 2300: the thrower pairs of the four sub-types throw; over
// the creature's regions its generator brings segmented creatures, which
// grow out of the ground; a gunner fires. Two runs give the same frames.
TEST(CedarFlock, StageFivesThrowerPairsThrowAndCreaturesGrowOutTheSameInTwoRuns) {
  Scratch s;
  const std::string first = Flock(s, 5, 2300, F(2600), "--frame-hash");
  const Most m = Count(first, "flock");
  EXPECT_EQ(m.most.at("anchors"), 4);
  EXPECT_GE(m.most.at("partners"), 1);
  EXPECT_GT(m.most.at("pairshots"), 0);
  EXPECT_GE(m.most.at("creatures"), 1);
  EXPECT_GE(m.most.at("segments"), 7);
  EXPECT_GT(m.most.at("gunshots"), 0);
  EXPECT_LT(m.first.at("anchors"), m.first.at("creatures"));
  EXPECT_EQ(testsupport::FrameHashes(first), testsupport::FrameHashes(Flock(s, 5, 2300, F(2600), "--frame-hash")));
}

// Stage 7 from x 400 (up its first ladder, past the type-81 crawlers,
// ended in their fight): the second type-23 flyers come and vanish once
// the hero passes x 1161; the type-100 blocks stand ahead of him until he
// passes the stretch's marked end, and are gone on the frame after.
TEST(CedarFlock, StageSevensFlyersVanishPastTheirEndAndItsBlocksGoOnceTheAreaIsPassed) {
  Scratch s;
  const std::string out = Flock(s, 7, 400, F(2600), "", "crawler81kill");
  const Most m = Count(out, "flock");
  EXPECT_EQ(m.most.at("flyers7"), 2);
  EXPECT_EQ(m.last.at("flyers7"), 0);
  EXPECT_GE(m.most.at("blocks"), 1);
  EXPECT_EQ(m.last.at("blocks"), 0);
  EXPECT_EQ(m.last.at("passed"), 1);
  ASSERT_TRUE(m.first.count("passed"));
  const auto at = ByFrame(out);
  const int passed = m.first.at("passed");
  EXPECT_LT(m.first.at("blocks"), passed);
  ASSERT_TRUE(at.count(passed - 1) && at.count(passed + 1));
  EXPECT_GE(at.at(passed - 1).at("blocks"), 1) << "blocks stand until the area is passed";
  EXPECT_EQ(at.at(passed + 1).at("blocks"), 0) << "and are gone the frame after";
}

// Stage 3's stretch (its second section) from x 4000: the riders of the
// eleven variants wake as they come into view and ride at the view's
// height; those with guards bring them.
TEST(CedarFlock, StageThreesRidersWakeRideAndBringTheirGuards) {
  Scratch s;
  const Most m = Count(Flock(s, 3, 4000, F(2600), "", "", 1), "flock");
  EXPECT_GE(m.most.at("riders"), 2);
  EXPECT_GE(m.most.at("guards"), 1);
}

// The families' contact sheet in play, a golden: each at the first frame
// the driver sees it (a first-variant flyer in stage 1, a second-variant
// one in stage 7, a thrower pair's partner in stage 5, five segments of a
// creature there, a gunner with its shot out in stage 1, a rider riding in
// stage 3), at half size, three a row.
TEST(CedarFlock, TheFamiliesContactSheetInPlay) {
  const struct {
    int stage, at, kind, section;
  } shots[] = {{1, 1500, 13, 0}, {7, 400, 14, 0}, {5, 2300, 15, 0}, {5, 3500, 16, 0}, {1, 1500, 17, 0}, {3, 4000, 18, 1}};
  std::vector<std::vector<uint32_t>> frames;
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.kind);
    Scratch s;
    const std::string out =
        Flock(s, shot.stage, shot.at, F(2600), "", "snapon " + std::to_string(shot.kind) + " 1", shot.section);
    ASSERT_FALSE(testsupport::Lines(out, "snapon").empty());
    frames.push_back(testsupport::ReadFrame(s.dir + "/ms/SNAP1.RAW"));
  }
  cedarrun::CheckHalfSheet(frames, "cedar_flock_sheet");
}

}  // namespace
