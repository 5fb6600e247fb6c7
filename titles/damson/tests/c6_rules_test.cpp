// Character 6's numbers and its start checks: the sequences by distance,
// the throws and holds tried in order only with a direction held (standing)
// and in range, the weak punch's repeat, the holds' times.
#include <gtest/gtest.h>

#include <vector>

#include "titles/damson/fighters/c6_rules.h"

namespace {

// The throw boxes tried, and the one entry that connects (-1 none).
std::vector<int32_t> tried;
int32_t connects = -1;
int32_t Try(int32_t entry) {
  tried.push_back(entry);
  return entry == connects ? 1 : 0;
}

TEST(DamsonC6Rules, StandingSequencesByDistance) {
  struct Case {
    bool kick;
    int32_t strength;
    int16_t distance;
    int8_t seq;
  };
  const Case cases[] = {
      {false, 0, 40, 0}, {false, 0, 41, 1}, {true, 0, 32, 1}, {true, 0, 33, 0}, {true, 1, 56, 2},
      {true, 1, 57, 3},  {true, 2, 56, 5},  {true, 2, 57, 4}, {false, 1, 10, 2}, {false, 2, 10, 3},
  };
  for (const Case& c : cases) {
    tried.clear();
    connects = -1;
    const C6Choice got = c6_stand_choice(c.kick, c.strength, c.distance, 0, Try);
    EXPECT_EQ(got.seq, c.seq) << c.kick << " " << c.strength << " at " << c.distance;
    EXPECT_FALSE(got.thrown);
    EXPECT_TRUE(tried.empty()) << "no direction held tries no throw";
  }
}

TEST(DamsonC6Rules, ThrowsAndHoldsInOrder) {
  struct Case {
    bool crouch, kick;
    int32_t strength;
    int16_t distance;
    uint16_t buttons;
    int32_t connecting;
    std::vector<int32_t> tried;
    int8_t seq, hold_kind;
  };
  const Case cases[] = {
      {false, false, 1, 40, 0x2000, 0, {0}, 4, -1},      // slam
      {false, false, 1, 40, 0x8000, 1, {0, 1}, 5, 0},    // hold 0 after the slam missed
      {false, false, 1, 41, 0x1000, 1, {1}, 5, 0},       // up held counts
      {false, false, 1, 57, 0x2000, 1, {}, 2, -1},       // out of reach
      {false, false, 2, 30, 0x2000, 2, {2}, 6, -1},      // back throw
      {false, false, 2, 50, 0x2000, 3, {3}, 7, 1},       // hold 1
      {false, true, 1, 48, 0x2000, 4, {4}, 6, -1},       // kick throw A
      {false, true, 2, 49, 0x2000, 5, {}, 5, -1},        // beyond 48 no kick throw
      {true, false, 1, 40, 0, 6, {6}, 3, -1},            // low throw A, no direction needed
      {true, false, 1, 56, 0, 8, {8}, 5, 2},
      {true, false, 2, 20, 0, 10, {9, 10}, 6, 3},
      {true, false, 2, 20, 0, -1, {9, 10}, 2, -1},       // nothing connects: the punch
      {true, true, 2, 20, 0, -1, {}, 2, -1},             // crouching kicks never throw
  };
  for (const Case& c : cases) {
    tried.clear();
    connects = c.connecting;
    const C6Choice got = c.crouch ? c6_crouch_choice(c.kick, c.strength, c.distance, Try)
                                  : c6_stand_choice(c.kick, c.strength, c.distance, c.buttons, Try);
    EXPECT_EQ(tried, c.tried) << c.crouch << c.kick << c.strength << " at " << c.distance;
    EXPECT_EQ(got.seq, c.seq) << c.crouch << c.kick << c.strength << " at " << c.distance;
    EXPECT_EQ(got.hold_kind, c.hold_kind);
    EXPECT_EQ(got.thrown, !c.tried.empty() && c.tried.back() == c.connecting);
  }
}

TEST(DamsonC6Rules, WeakPunchRepeats) {
  connects = -1;
  const C6Choice stand = c6_stand_choice(false, 0, 40, 0, Try);
  ASSERT_TRUE(stand.chain_on);
  // The start takes the close sequence up to 40, the repeat only below it.
  EXPECT_EQ(c6_chain_seq(stand, 39), 0);
  EXPECT_EQ(c6_chain_seq(stand, 40), 1);
  const C6Choice crouch = c6_crouch_choice(false, 0, 10, Try);
  ASSERT_TRUE(crouch.chain_on);
  for (int16_t d : {int16_t(-20), int16_t(0), int16_t(200)}) EXPECT_EQ(c6_chain_seq(crouch, d), 0) << d;
  EXPECT_FALSE(c6_stand_choice(false, 1, 100, 0, Try).chain_on);
}

TEST(DamsonC6Rules, Tables) {
  // A kind-1 hold times out after 150 frames, the others after 180.
  const uint8_t times[4] = {180, 150, 180, 180};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(kC6Holds[k].time, times[k]) << k;
    EXPECT_EQ(kC6Holds[k].follow_effect, k == 1) << k;
  }
  for (int e = 0; e < 11; ++e) EXPECT_EQ(kC6ThrowBoxes[e][0], -37) << e;
  EXPECT_EQ(kC6ThrowBoxes[11][2], 64);
  EXPECT_EQ(kC6CommandTimes[31], 15);
}

}  // namespace
