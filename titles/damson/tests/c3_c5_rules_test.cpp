// Characters 3 and 5: the victory poses over r = 0-15, character 3's pose
// skip and its air throw's height.
#include <gtest/gtest.h>

#include "titles/damson/fighters/c3_c5_rules.h"

namespace {

// The two pose functions read a mask in opposite senses. For character 3 a clear bit r gives 1, so
// 0xEEEF, clear at bits 4, 8 and 12, counts 3. For character 5 a set bit gives 1, so 0x1044, set
// at bits 2, 6 and 12, counts 3 as well.
TEST(Character3And5Rules, TheVictoryMasksGiveTheirPosesOverSixteenDraws) {
  struct Case {
    uint16_t (*mask)(bool, uint8_t);
    uint8_t (*pose)(uint16_t, uint8_t);
    bool bout;
    uint8_t rounds_won;
    uint16_t expect_mask;
    int ones;  // draws of 16 that give pose/sequence 1
  };
  const Case cases[] = {
      {c3_victory_mask, c3_victory_pose, false, 1, 0xeeef, 3},  {c3_victory_mask, c3_victory_pose, false, 2, 0x1110, 13},
      {c3_victory_mask, c3_victory_pose, true, 2, 0x5555, 8},   {c5_victory_mask, c5_victory_pose, false, 1, 0x1044, 3},
      {c5_victory_mask, c5_victory_pose, false, 2, 0xefbb, 13}, {c5_victory_mask, c5_victory_pose, true, 1, 0xaaaa, 8},
  };
  for (const Case& c : cases) {
    const uint16_t m = c.mask(c.bout, c.rounds_won);
    EXPECT_EQ(m, c.expect_mask);
    int ones = 0;
    for (uint8_t r = 0; r < 16; ++r) ones += c.pose(m, r);
    EXPECT_EQ(ones, c.ones) << std::hex << m;
  }
  // Character 3: 0xEEEF gives pose 1 only at 4, 8 and 12; 0x1110 pose 0 only there.
  for (uint8_t r = 0; r < 16; ++r) {
    // The sums above would also accept a mask with the right number of bits in the wrong places,
    // so character 3's masks are checked draw by draw.
    const bool four_eight_twelve = r == 4 || r == 8 || r == 12;
    EXPECT_EQ(c3_victory_pose(0xeeef, r), four_eight_twelve ? 1 : 0) << int(r);
    EXPECT_EQ(c3_victory_pose(0x1110, r), four_eight_twelve ? 0 : 1) << int(r);
  }
}

TEST(Character3And5Rules, CharacterThreeSkipsThePoseOnlyBeforeTheFinalBattlesEnding) {
  struct Case {
    bool normal;
    uint8_t rounds_won;
    bool final_battle, opp8, skips;
  };
  // Rows two to four each turn off one condition of the first row. The last two show that NORMAL
  // ignores opp8 but still needs the second round win.
  const Case cases[] = {
      {false, 2, true, true, true},  {false, 2, true, false, false}, {false, 1, true, true, false},
      {false, 2, false, true, false}, {true, 2, true, false, true},   {true, 1, true, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c3_victory_skips_pose(c.normal, c.rounds_won, c.final_battle, c.opp8), c.skips)
        << c.normal << int(c.rounds_won) << c.final_battle << c.opp8;
}

// The height is taken unsigned: y_px 39 wraps to 65535 and passes.
TEST(Character3And5Rules, TheAirThrowsHeightIsUnsignedAndNeedsMoreWhileFalling) {
  struct Case {
    int16_t y_px;
    bool falling, passes;
  };
  // The height is y_px less 40. Rising, it passes from 72 (32 up); falling, only from 88 (48 up),
  // so 87 passes one way and fails the other.
  const Case cases[] = {{71, false, false}, {72, false, true}, {87, false, true}, {87, true, false},
                        {88, true, true},   {39, false, true}, {39, true, true},  {40, false, false}};
  for (const Case& c : cases) EXPECT_EQ(c3_air_throw_high_enough(c.y_px, c.falling), c.passes) << c.y_px << c.falling;
}

}  // namespace
