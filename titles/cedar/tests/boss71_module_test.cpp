// A whole-module run of the type-71 boss on the tests' disc: in stage 7,
// the hero put at x 4500, the stage's list brings its master at x 4760;
// its seven parts come in, the hero standing and firing takes its
// fourteen life points, part 0 bursts and leaves the flying item, and the
// other parts go without one. The driver's "boss71" lines count it every
// frame; a golden image of part 0 hurt among its parts, two runs give the
// same frames.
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

struct BossLine {
  int frame = 0, parts = 0, sub = 0, life = 0, items = 0;
};
std::vector<BossLine> BossLines(const std::string& out) {
  std::vector<BossLine> lines;
  for (const std::string& line : Lines(out, "boss71")) {
    BossLine b;
    if (std::sscanf(line.c_str(), "%d parts=%d sub=%d life=%d items=%d", &b.frame, &b.parts, &b.sub, &b.life,
                    &b.items) == 5)
      lines.push_back(b);
  }
  return lines;
}

// Stage 7 with the hero put at x 4500, standing, firing from about frame
// 1400 on.
std::string Fight(const Scratch& s, const std::string& options) {
  return PlayAt(s, 7, 4650, F(3200), options, "boss71\nsnapon 22 5", "", "1200\n" + cedarrun::Firing(1900));
}

TEST(CedarBoss71, InStageSevenItsPartsComeInLoseTheirLifeToTheHerosShotsAndPartZeroLeavesTheItem) {
  Scratch s;
  const std::string out = Fight(s, "--frame-hash");
  const std::vector<BossLine> lines = BossLines(out);
  ASSERT_FALSE(lines.empty());
  int most = 0, guard_at = 0, defeated_at = 0, item_at = 0, life = 14;
  for (const BossLine& b : lines) {
    most = std::max(most, b.parts);
    if (b.sub == 2 && guard_at == 0) guard_at = b.frame;
    if (b.parts > 0) life = std::min(life, b.life);
    if (guard_at != 0 && b.life == 0 && defeated_at == 0) defeated_at = b.frame;
    if (b.items > 0 && item_at == 0) item_at = b.frame;
  }
  EXPECT_EQ(most, 7);
  ASSERT_NE(guard_at, 0) << "part 0 never came in";
  ASSERT_NE(defeated_at, 0) << "the hero's shots left it " << life << " of its 14 points";
  ASSERT_NE(item_at, 0) << "no flying item";
  EXPECT_GT(item_at, defeated_at);
  // The life goes down a point at a time.
  for (size_t k = 1; k < lines.size(); ++k) {
    if (lines[k].parts > 0 && lines[k - 1].parts > 0) {
      EXPECT_LE(lines[k - 1].life - lines[k].life, 1) << lines[k].frame;
    }
  }
  const BossLine& last = lines.back();
  EXPECT_EQ(last.parts, 0) << "at frame " << last.frame;
  ASSERT_FALSE(Lines(out, "snapon").empty()) << "part 0 never hurt in view";
  testsupport::CheckGoldenFrame(std::string(AC_GOLDEN_DIR) + "/cedar_boss71_hurt.png", "CEDAR_GOLDEN_UPDATE",
                                testsupport::ReadFrame(s.dir + "/ms/SNAP5.RAW"), {});
  Scratch again;
  EXPECT_EQ(FrameHashes(out), FrameHashes(Fight(again, "--frame-hash")));
}

}  // namespace
