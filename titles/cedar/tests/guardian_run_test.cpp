// Whole-module runs of CEDAR's stage-0 guardian on the tests' disc: the
// hero brought before its stretch walks up to it and hops there firing;
// the guardian gathers, the turret opens the fight with its effects, the
// base walks and halts, the core launches pieces; the driver's hits stand
// for his shots that wear the core down (each a flash and a sound); the
// members die with their bursts and falls, the base drops the flying item,
// he takes it and the clear walk ends the stage. Headless the same in two
// runs; golden images of the opening attack and of the death, and a
// golden contact sheet of the fight and the death; a contact sheet of the
// run on the demo disc, for a person to read.
//
// CEDAR_GOLDEN_UPDATE=1 rewrites the golden images from the current run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "titles/cedar/tests/run_script.h"
#include "titles/cedar/tests/stage_runs.h"
#include "titles/cedar/tests/watch_lines.h"
#include "whole_runs.h"

namespace {

using testsupport::FrameHashes;
using testsupport::kBin;
using testsupport::Lines;
using testsupport::Scratch;

using cedarrun::CheckSnap;
using cedarrun::D;
using cedarrun::GuardLine;
using cedarrun::GuardLines;
using cedarrun::kDisc;
using cedarrun::kStartGame;
using cedarrun::N;
using cedarrun::RunDriven;
using cedarrun::WalkLine;
using cedarrun::WalkLines;

// n hops on the spot, firing thrice in each.
std::string Hops(int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += "2 cross\n6\n2 circle\n6\n2 circle\n6\n2 circle\n14\n";
  return s;
}

constexpr int kFrames = 3300;
// The pad: up to the guardian (its core's placement comes into view past
// x 5010), hopping and firing while the guardian fights, then on to the
// right (the flying item) and the checkpoint offer declined (right,
// cross, again and again until it shows).
std::string Input() {
  std::string s = kStartGame + "@" + std::to_string(1100 + cedarrun::kLater) + "\n180 right\n" + Hops(28) + "400 right\n";
  for (int k = 0; k < 12; ++k) s += "2 right\n8\n2 cross\n38\n";
  return s;
}
// The driver: a new game's stage 0 started again, the hero put at x 4750
// in steps the view follows, nothing striking him; from frame 1900 a hit
// on the fighting core every 16 frames; the guardian and the walk printed
// every frame; `more` besides.
std::string Drive(const std::string& more) {
  std::string d = D(1, "guardat 0 100000") + D(700, "stage 0");
  for (int k = 0, at = 400; at < 4750 + 180; ++k, at += 180) d += D(1100 + 2 * k, "place " + std::to_string(std::min(at, 4750)));
  for (int f = 700; f < kFrames; ++f) d += D(f, "guardian") + D(f, "walk");
  for (int f = 1900; f < kFrames; f += 16) d += D(f, "gdhit 1");
  return d + more;
}
std::string Play(const Scratch& s, const std::string& more, const std::string& options,
                 const std::string& disc = kDisc) {
  std::ofstream(s.dir + "/input.txt") << Input();
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << Drive(more);
  return RunDriven(s, "--frames " + N(kFrames) + " " + options + " --input " + s.Arg("input.txt"), disc);
}

TEST(CedarGuardian, StageZeroEndsOnItsGuardianTheSameInTwoRuns) {
  Scratch s;
  const std::string first = Play(s, "", "--frame-hash");
  const std::vector<GuardLine> g = GuardLines(first);
  ASSERT_FALSE(g.empty());
  // The events of the fight, each at its first frame.
  const cedarrun::GuardEvents e = cedarrun::FindGuardEvents(g);
  const int gathered = e.gathered, opening = e.opening, fight = e.fight, walked = e.walked, halted = e.halted,
            launched = e.launched, hit = e.hit, dying = e.dying, item = e.item, most_fx = e.most_fx,
            most_bursts = e.most_bursts, low = e.low;
  ASSERT_GT(gathered, 0);
  EXPECT_GT(opening, gathered);
  // The opening's fire: 40 + 96 frames with an effect every other frame.
  EXPECT_GE(most_fx, 20);
  EXPECT_GT(fight, opening);
  EXPECT_GT(walked, fight);
  EXPECT_GT(halted, fight);
  EXPECT_GT(launched, fight);
  EXPECT_GT(hit, fight);
  EXPECT_GT(dying, hit);
  // Worn down a point at a time: its last point gone, it dies that frame.
  EXPECT_EQ(low, 1);
  // The base's 17 bursts and the mount's and its part's, many at once.
  EXPECT_GE(most_bursts, 8);
  // The base's flying item after its 128 frames and its bursts.
  EXPECT_GE(item - dying, 128 + 73);
  // The hero never past the base once it fights.
  const std::vector<WalkLine> walk = WalkLines(first);
  for (const WalkLine& w : walk) {
    const auto at = std::find_if(g.begin(), g.end(), [&](const GuardLine& l) { return l.frame == w.frame; });
    if (at != g.end() && at->base == 2 && w.frame > walked) {
      EXPECT_LE(w.x, at->x + 2) << w.frame;
    }
  }
  // He takes the item: stage 0 ends and stage 1 begins.
  const auto one = std::find_if(walk.begin(), walk.end(), [](const WalkLine& w) { return w.stage == 1; });
  ASSERT_NE(one, walk.end());
  EXPECT_GT(one->frame, item);
  EXPECT_GT(one->score, walk.front().score);

  // The second run, with its snaps: the opening's fire at its most
  // effects, the death with its most bursts; the same frames.
  int fire = 0, death = 0, fx = 0, bursts = 0;
  for (const GuardLine& l : g) {
    if (l.fx > fx) fx = l.fx, fire = l.frame;
    if (l.frame > dying && dying != 0 && l.bursts > bursts) bursts = l.bursts, death = l.frame;
  }
  // With them, the fight and the death on a contact sheet: the gathering,
  // the opening, the fire, the walk, the launch, the first hit, the
  // dying, the bursts and the item, each at its frame.
  const std::map<int, int> sheet =
      cedarrun::SheetSnaps({{fire, 1}, {death, 2}}, {gathered, opening, walked, launched, hit, dying, item}, 3);
  std::filesystem::remove_all(s.dir + "/ms");
  std::filesystem::create_directories(s.dir + "/ms");
  const std::string second = Play(s, cedarrun::SnapLines(sheet, 1), "--frame-hash");
  CheckSnap(s, 1, "cedar_guardian_fire");
  CheckSnap(s, 2, "cedar_guardian_death");
  cedarrun::CheckHalfSheet(cedarrun::ReadSnaps(s, sheet), "cedar_guardian_sheet");
  EXPECT_EQ(FrameHashes(first), FrameHashes(second));

  // The same run on the demo disc, every 12th frame from the gathering
  // on a contact sheet at half size, for a person to read.
  Scratch demo;
  Play(demo, "", "--dump " + demo.Arg("frames") + " --dump-from " + std::to_string(gathered) + " --dump-every 12",
       kBin + "/../disc");
  const std::string dir = kBin + "/../run/cedar_guardian";
  std::filesystem::create_directories(dir);
  EXPECT_EQ(testsupport::ContactSheet(dir + "/contact_sheet.png", 10, testsupport::DumpedFrames(demo.dir + "/frames"), 0,
                                      demo.dir + "/sheet.txt", 2),
            0);
}

}  // namespace
