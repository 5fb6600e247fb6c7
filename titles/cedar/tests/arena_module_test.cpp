// A whole-module run of stage 5's boss arena on the tests' disc: the
// driver makes its five controllers at (3072, 256), as the arena's
// placement would, with the hero put at x 3600 standing and firing; the
// targets come, the introduction and the quake, then the chain creatures
// and risers. The driver's "arena" lines count it every frame; a golden
// image of a chain creature and a riser out, two runs give the same frames.
//
// CEDAR_GOLDEN_UPDATE=1 rewrites the golden image from the current run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "titles/cedar/tests/run_script.h"
#include "whole_runs.h"

namespace {

using testsupport::FrameHashes;
using testsupport::Lines;
using testsupport::Scratch;

using cedarrun::F;
using cedarrun::N;
using cedarrun::PlayAt;

struct ArenaLine {
  int frame = 0, phase = 0, targets = 0, launchers = 0, chains = 0, risers = 0, sparks = 0, items = 0;
};
std::vector<ArenaLine> ArenaLines(const std::string& out) {
  std::vector<ArenaLine> lines;
  for (const std::string& line : Lines(out, "arena")) {
    ArenaLine a;
    if (std::sscanf(line.c_str(), "%d phase=%d targets=%d launchers=%d chains=%d risers=%d sparks=%d items=%d",
                    &a.frame, &a.phase, &a.targets, &a.launchers, &a.chains, &a.risers, &a.sparks, &a.items) == 8)
      lines.push_back(a);
  }
  return lines;
}

std::string Fight(const Scratch& s, const std::string& options) {
  // Stage 5's grabbers stand about x 3600 on our walk, where the arena of
  // the stage's second area lies: every grab ends with the grabber's death
  // a frame in (the grabber94 lines kill it), so that the hero stays. He
  // is put there over the first area's high ground and falls down its
  // cliff, where a strike on the way would have thrown him back: once he
  // is down, he is put there again.
  return PlayAt(s, 5, 3600, F(3600), options, "arena\nsnapon 23 5\ngrabber94kill 1\ngrabber94",
                "0 " + N(1300) + " arenaat\n0 " + N(1450) + " place 3600\n",
                "1200\n" + cedarrun::Firing(2300));
}

TEST(CedarArena, InStageFiveItsTargetsQuakeChainsAndRisersComeTheSameInTwoRuns) {
  Scratch s;
  const std::string out = Fight(s, "--frame-hash");
  ASSERT_EQ(Lines(out, "arenaat"), std::vector<std::string>{"made=5"});
  const std::vector<ArenaLine> lines = ArenaLines(out);
  ASSERT_FALSE(lines.empty());
  int quake_at = 0, chains = 0, risers = 0, launchers = 0, targets = 0, least = 5;
  for (const ArenaLine& a : lines) {
    if (a.phase == 1 && quake_at == 0) quake_at = a.frame;
    chains = std::max(chains, a.chains);
    risers = std::max(risers, a.risers);
    launchers = std::max(launchers, a.launchers);
    targets = std::max(targets, a.targets);
    if (targets == 5) least = std::min(least, a.targets);
  }
  std::printf("arena: quake at %d, chains %d, risers %d, launchers %d, targets left %d\n", quake_at, chains, risers,
              launchers, least);
  EXPECT_EQ(targets, 5);
  ASSERT_NE(quake_at, 0) << "no quake";
  EXPECT_EQ(launchers, 14);
  EXPECT_GE(chains, 1);
  // Two tokens: a sinking head gives its token back a few frames before
  // its other members are freed, so a third may be counted meanwhile.
  EXPECT_LE(chains, 3);
  EXPECT_GE(risers, 1);
  EXPECT_LE(risers, 3);
  ASSERT_FALSE(Lines(out, "snapon").empty()) << "no chain and riser out together";
  testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/cedar_arena_fight.png", "CEDAR_GOLDEN_UPDATE",
                                testsupport::ReadFrame(s.dir + "/ms/SNAP5.RAW"), {});
  Scratch again;
  EXPECT_EQ(FrameHashes(out), FrameHashes(Fight(again, "--frame-hash")));
}

}  // namespace
