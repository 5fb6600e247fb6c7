// cedar_bot plays stages 1 and 3 by his own rules (bot_play_stages13.h):
// from each (BOT.TXT's start_at_stage, his lives kept from there on) to its
// flying item's clear and into the next stage's opening, found from his
// lines, headless the same in two runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "titles/cedar/tests/run_script.h"
#include "whole_runs.h"

namespace {

using testsupport::FrameHashes;
using testsupport::Lines;
using testsupport::Scratch;

// Our stage 1's body-only gunner stands on the ground at x 3650: its top 32
// above its place, 22 either side.
constexpr int kBodyX = 3650, kBodyHalf = 22, kBodyTop = 40 + 32;

// The frame of his first line beginning with `head`, or -1.
int FirstAt(const std::vector<std::string>& bot, const std::string& head) {
  for (const std::string& line : bot) {
    if (line.rfind(head, 0) != 0) continue;
    const size_t at = line.rfind(" at ");
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + 4);
  }
  return -1;
}

// Stage 3's switch stations end its step stretch at x 4048, past the moving
// bridge's head at 2330.
constexpr int kStretchEnd = 4048;
// Stage 1's lifts stand over x 3980-4740; carried on one, he stands higher
// over the ground (y 40) than his jump takes him (44).
constexpr int kLiftsFrom = 3980, kLiftsTo = 4740, kOverHisJump = 40 + 60;

// Each case: the stage he starts at, the frames run, the stage next.
// (His lines: "hit type 23" or "hit type 76" when a first-variant flyer's
// or a rider's hit points fall, "on a lift" and "on a step" when a lift or
// a step takes him on.)
TEST(CedarBotStages13, HisOwnPlayClearsStagesOneAndThreeOnTheirFlyingItemsIntoTheNextTheSameInTwoRuns) {
  const struct {
    int stage, frames, next;
  } cases[] = {{1, 9500, 3}, {3, 4500, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    const std::string stage = "stage " + std::to_string(c.stage);
    std::vector<std::vector<std::string>> hashes;
    for (int run = 0; run < 2; ++run) {
      Scratch s;
      std::ofstream(s.dir + "/ms/BOT.TXT") << "start_at_stage " << c.stage << "\nkeep_lives_from " << c.stage
                                           << "\nreport_every 2\n";
      const std::string out = cedarrun::RunBot(s, c.frames, "--frame-hash");
      const std::vector<std::string> bot = Lines(out, "bot:");
      const int start = FirstAt(bot, stage + " area 0"), cleared = FirstAt(bot, stage + " cleared"),
                next = FirstAt(bot, "stage " + std::to_string(c.next) + " area 0");
      ASSERT_GE(start, 0) << out;
      ASSERT_GT(cleared, start) << out;
      EXPECT_GT(next, cleared);
      // The flying item taken (routine 3 of pool D, code 16), then the
      // clear's pose and walk before the stage's end.
      const int taken = FirstAt(bot, "score type 3 code 16");
      EXPECT_GT(taken, start);
      EXPECT_GE(cleared - taken, cedar_walk::kStageClearFrames);
      // Stage 1: his shots strike the first-variant flyers, he crosses the
      // gunner's body on his way and a lift carries him; stage 3: the
      // bridge's head and the stations passed to the stretch's end, a
      // type-60 step ridden, and a rider shot down (its 500 points, code
      // 12) by his hits.
      int on_body = 0, past_stretch = 0, carried = 0;
      for (const std::string& line : bot) {
        int f = 0, x = 0, y = 0, at_stage = 0;
        if (std::sscanf(line.c_str(), "at %d x %d y %d stage %d", &f, &x, &y, &at_stage) != 4) continue;
        if (at_stage != c.stage) continue;
        on_body += x >= kBodyX - kBodyHalf && x <= kBodyX + kBodyHalf && y == kBodyTop;
        past_stretch += x > kStretchEnd && f < cleared;
        carried += x >= kLiftsFrom && x <= kLiftsTo && y > kOverHisJump && f < cleared;
      }
      if (c.stage == 1) {
        const int flyer = FirstAt(bot, "hit type 23");
        EXPECT_GT(flyer, start);
        EXPECT_LT(flyer, cleared);
        EXPECT_GE(on_body, 2);
        const int lift = FirstAt(bot, "on a lift");
        EXPECT_GT(lift, start);
        EXPECT_LT(lift, cleared);
        EXPECT_GE(carried, 10) << "his record on the lift, over his jump's height";
      } else {
        EXPECT_GT(past_stretch, 0);
        const int step = FirstAt(bot, "on a step of type 60");
        EXPECT_GT(step, start);
        EXPECT_LT(step, cleared);
        const int hit = FirstAt(bot, "hit type 76"), down = FirstAt(bot, "score type 76 code 12");
        EXPECT_GT(hit, start);
        EXPECT_GT(down, hit);
        EXPECT_LT(down, cleared);
      }
      hashes.push_back(FrameHashes(out));
      EXPECT_EQ(hashes.back().size(), size_t(c.frames));
    }
    EXPECT_EQ(hashes[0], hashes[1]);
  }
}

}  // namespace
