// The type-81 crawler's numbers: its walk and pause rows and the keep-off
// by the rank, whose sum with 112 is where it stops short of the player
// (80 at rank 120); its arms' tables; the limb chains (each limb's start
// delay and extension time summing to the chain's one length but for one
// limb of the long chains, the poses
// by number, the bob constants); the scripts' patterns and ticks.
#include <gtest/gtest.h>

#include <vector>

#include "titles/cedar/data/burst_data.h"
#include "titles/cedar/data/crawler81_data.h"
#include "titles/cedar/machine/machine.h"

namespace {

namespace cc = cedar_crawler81;

TEST(Crawler81Data, TheWalkPauseAndKeepOffTablesHoldTheGamesNumbers) {
  const uint8_t walk[4][16] = {{180, 180, 120, 180, 120, 240, 120, 180, 180, 120, 240, 120, 120, 180, 120, 180},
                               {60, 120, 180, 180, 120, 60, 120, 180, 180, 120, 60, 180, 120, 180, 120, 60},
                               {60, 240, 240, 60, 120, 60, 60, 240, 240, 60, 60, 120, 60, 240, 240, 60},
                               {60, 180, 240, 60, 240, 60, 240, 60, 240, 240, 60, 60, 240, 180, 240, 60}};
  const uint8_t pause[2][16] = {{42, 72, 72, 72, 102, 42, 72, 72, 72, 102, 42, 72, 42, 42, 42, 42},
                                {42, 102, 102, 72, 72, 42, 102, 72, 72, 102, 42, 72, 72, 102, 102, 42}};
  const int16_t keep[16] = {16, 16, 16, 16, 0, 0, 0, 0, 0, 0, -16, -16, -16, -16, -32, -32};
  for (int k = 0; k < 16; ++k) {
    for (int r = 0; r < 4; ++r) EXPECT_EQ(cc::cedar_t81_walk_time[r][k], walk[r][k]) << r << " " << k;
    for (int r = 0; r < 2; ++r) EXPECT_EQ(cc::cedar_t81_pause_time[r][k], pause[r][k]) << r << " " << k;
    EXPECT_EQ(cc::cedar_t81_keep_off[k], keep[k]);
  }
  EXPECT_EQ(cc::kKeepOffBase + cc::cedar_t81_keep_off[120 >> 3], 80);
  EXPECT_EQ(cc::kKeepOffBase + cc::cedar_t81_keep_off[0], 128);
}

TEST(Crawler81Data, TheArmsTablesHoldTheGamesNumbers) {
  const uint8_t reach[16] = {80, 120, 80, 120, 120, 80, 180, 80, 120, 80, 80, 120, 120, 180, 120, 80};
  const uint8_t wait2[2][16] = {{120, 120, 180, 120, 180, 60, 120, 180, 60, 120, 180, 180, 120, 180, 180, 120},
                                {120, 180, 120, 120, 180, 120, 180, 120, 120, 180, 120, 180, 120, 120, 180, 120}};
  const uint8_t reach2[2][16] = {{80, 120, 80, 180, 120, 80, 120, 80, 80, 120, 80, 120, 120, 80, 120, 180},
                                 {80, 180, 80, 180, 120, 80, 120, 80, 80, 120, 80, 120, 120, 80, 120, 80}};
  const uint8_t variant2[16] = {4, 2, 2, 4, 4, 4, 0, 0, 0, 2, 4, 4, 2, 4, 2, 4};
  const uint8_t count2[16] = {8, 12, 12, 8, 8, 8, 15, 15, 15, 12, 8, 8, 12, 8, 12, 8};
  for (int k = 0; k < 16; ++k) {
    EXPECT_EQ(cc::cedar_t86_reach[k], reach[k]);
    for (int r = 0; r < 2; ++r) {
      EXPECT_EQ(cc::cedar_t86_wait2[r][k], wait2[r][k]);
      EXPECT_EQ(cc::cedar_t86_reach2[r][k], reach2[r][k]);
    }
    EXPECT_EQ(cc::cedar_t86_variant2[k], variant2[k]);
    EXPECT_EQ(cc::cedar_t86_count2[k], count2[k]);
    // Each variant goes with its chain's length.
    EXPECT_EQ(cc::cedar_t85_chains[cc::ChainIndex(1, variant2[k])].limbs, count2[k]);
  }
}

TEST(Crawler81Data, EachChainsLimbsReachTogetherWithTheirPosesAndBobs) {
  struct Case {
    int arm, variant, limbs, sum, bob;
    const char* poses;  // P1-P4 by limb number
  } const cases[] = {{0, 0, 15, 76, 15, "112222333334444"},
                     {0, 2, 10, 49, 9, "1122233444"},
                     {1, 0, 15, 76, 14, "112222333334444"},
                     {1, 2, 12, 55, 11, "112223333444"},
                     {1, 4, 8, 39, -1, "11223344"}};
  const uint8_t start0[15] = {1, 8, 15, 22, 29, 36, 42, 48, 52, 58, 63, 67, 70, 73, 75};
  for (const Case& k : cases) {
    const cc::LimbChain& c = cc::cedar_t85_chains[cc::ChainIndex(k.arm, k.variant)];
    EXPECT_EQ(c.limbs, k.limbs);
    EXPECT_EQ(c.bob, k.bob);
    for (int n = 0; n < k.limbs; ++n) {
      // The 15-limb chains' ninth limb is one short, as the game has it.
      const int sum = k.limbs == 15 && n == 8 ? k.sum - 1 : k.sum;
      EXPECT_EQ(c.start[n] + c.extend[n], sum) << k.arm << " " << k.variant << " " << n;
      EXPECT_EQ(c.pose[n], cc::kPoseOffsets[k.poses[n] - '1']) << n;
      if (k.variant == 0) {
        EXPECT_EQ(c.start[n], start0[n]);
      }
    }
    EXPECT_EQ(c.start[0], 1);
    EXPECT_EQ(c.extend[k.limbs - 1], 1);
  }
}

TEST(Crawler81Data, TheScriptsShowTheirPatternsForTheirTicks) {
  struct Frame {
    uint8_t ticks, pattern;
  };
  struct Case {
    const uint8_t* script;
    std::vector<Frame> frames;
    const uint8_t* goes_on;  // where its jump leads
  } const cases[] = {
      {cc::cedar_script_t81_enter, {{2, 0}, {2, 23}}, cc::cedar_script_t81_enter},
      {cc::cedar_script_t81_walk, {{9, 0}, {9, 1}, {9, 0}, {9, 2}}, cc::cedar_script_t81_walk},
      {cc::cedar_script_t81_hit, {{8, 4}}, cc::cedar_script_t81_walk},
      {cc::cedar_script_t81_attack, {{4, 3}}, cc::cedar_script_t81_walk},
      {cc::cedar_script_t81_death, {{2, 4}, {2, 23}}, cc::cedar_script_t81_death},
      {cc::cedar_script_t86a, {{8, 0}, {8, 1}, {8, 2}}, cc::cedar_script_t86a},
      {cc::cedar_script_t86a + cc::kPoseOffsets[0], {{8, 3}}, cc::cedar_script_t86a + cc::kPoseOffsets[0]},
      {cc::cedar_script_t86a + cc::kPoseOffsets[2], {{8, 5}}, cc::cedar_script_t86a + cc::kPoseOffsets[2]},
      {cc::cedar_script_t85_moving + 17 * 8, {{3, 3}, {3, 4}, {3, 5}}, cc::cedar_script_t85_moving + 17 * 8},
  };
  for (const Case& k : cases) {
    const uint8_t* s = k.script;
    for (const Frame& f : k.frames) {
      EXPECT_EQ(s[0], f.ticks);
      EXPECT_EQ(s[1], f.pattern);
      s += 8;
    }
    ASSERT_EQ(s[0], 254);
    const int32_t back = int32_t(uint32_t(s[2]) | uint32_t(s[3]) << 8 | uint32_t(s[4]) << 16 | uint32_t(s[5]) << 24);
    EXPECT_EQ(s + back, k.goes_on);
  }
  // The limbs' moving run: 20 frames of 3 ticks, from 9, 10, 11, 6, 7, 8.
  const uint8_t first[6] = {9, 10, 11, 6, 7, 8};
  for (int k = 0; k < 20; ++k) EXPECT_EQ(cc::cedar_script_t85_moving[8 * k], 3);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(cc::cedar_script_t85_moving[8 * k + 1], first[k]);
  // The crawler's table holds the blink's empty pattern 23; the fragments'
  // explosion is its patterns 5-9.
  const uint8_t* t = cedar_burst::cedar_frames_t81;
  EXPECT_EQ(t[t[2 * 23] | t[2 * 23 + 1] << 8], 0);
  EXPECT_GT(t[t[2 * 5] | t[2 * 5 + 1] << 8], 0);
}

}  // namespace
