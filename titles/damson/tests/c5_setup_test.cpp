// Character 5's attack choice by distance: the standing buttons' near and
// far sequences, the throws and the hop and cross-over kicks, the repeat
// fields, and the crouching attacks' repeat permission.
#include <gtest/gtest.h>

#include "titles/damson/fighters/c5_setup.h"

namespace {

int g_throw_asks = 0;
bool g_throw_answer = false;
bool ThrowTest() {
  ++g_throw_asks;
  return g_throw_answer;
}

struct StandCase {
  bool kick;
  uint8_t strength;
  int16_t distance;
  uint16_t held;
  bool normal, throws;
  uint8_t seq;
  int8_t swing;
};

TEST(Character5Setup, StandingButtonsChooseBySequenceAndDistance) {
  constexpr uint16_t kUp = 0x1000, kPlusX = 0x2000, kMinusX = 0x8000, kDown = 0x4000;
  const StandCase cases[] = {
      // The weak punch: 0 below 21, 1 from 21.
      {false, 0, 20, 0, false, false, 0, 0},
      {false, 0, 21, 0, false, false, 1, 0},
      // The medium and strong punches throw close in with a direction held.
      {false, 1, 34, kMinusX, false, true, 6, -1},
      {false, 2, 34, kUp, true, true, 7, -1},
      // A refused throw is the near strike with its swing; at 35 no throw.
      {false, 1, 10, kPlusX, false, false, 2, 1},
      {false, 1, 35, kPlusX, false, true, 2, 1},
      {false, 1, 36, 0, false, false, 3, 1},
      {false, 2, 34, kDown, false, true, 4, 2},  // down is not a throw direction
      {false, 2, 40, 0, false, false, 4, 2},
      {false, 2, 41, 0, false, false, 5, 2},
      // The weak kick: 0 below 36.
      {true, 0, 35, 0, false, false, 0, 0},
      {true, 0, 36, 0, false, false, 1, 0},
      // The medium kick at 40 with +x held hops; at 41 it is the far kick.
      {true, 1, 40, kPlusX, false, false, 3, -1},
      {true, 1, 41, kPlusX, false, false, 4, 1},
      {true, 1, 40, 0, false, false, 2, 1},
      {true, 1, 40, kPlusX, true, false, 2, 1},  // NORMAL never hops
      {true, 2, 40, kMinusX, false, false, 6, -1},
      {true, 2, 40, kUp, true, false, 5, 2},
      {true, 2, 41, kUp, false, false, 7, 2},
  };
  for (const StandCase& c : cases) {
    g_throw_answer = c.throws;
    const C5Choice r = c5_stand_choice(c.kick, c.strength, c.distance, c.held, c.normal, ThrowTest);
    EXPECT_EQ(r.seq, c.seq) << c.kick << int(c.strength) << " at " << c.distance;
    EXPECT_EQ(r.swing, c.swing) << c.kick << int(c.strength) << " at " << c.distance;
  }
}

TEST(Character5Setup, TheThrowBoxIsAskedOnlyWithADirectionAndClose) {
  g_throw_asks = 0;
  g_throw_answer = true;
  c5_stand_choice(false, 1, 34, 0, false, ThrowTest);
  c5_stand_choice(false, 1, 35, 0x2000, false, ThrowTest);
  c5_stand_choice(false, 0, 10, 0x2000, false, ThrowTest);
  EXPECT_EQ(g_throw_asks, 0);
  c5_stand_choice(false, 2, 34, 0x2000, false, ThrowTest);
  EXPECT_EQ(g_throw_asks, 1);
}

TEST(Character5Setup, TheWeakAttacksWriteTheirRepeatFieldsAndOnlyNormalRepeatsKicks) {
  struct Case {
    bool crouch, kick, normal;
    uint8_t ok, near_seq, far_seq;
    uint16_t distance, button;
  };
  const Case cases[] = {
      {false, false, false, 1, 0, 1, 21, 0x80}, {false, false, true, 1, 0, 1, 21, 0x80},
      {false, true, false, 0, 0, 1, 36, 0x40},  {false, true, true, 1, 0, 1, 36, 0x40},
      {true, false, false, 0, 0, 0, 51, 0x80},  {true, true, false, 0, 0, 0, 51, 0x40},
      {true, false, true, 1, 0, 0, 51, 0x80},
  };
  for (const Case& c : cases) {
    const C5Choice r = c.crouch ? c5_crouch_choice(c.kick, 0, c.normal)
                                : c5_stand_choice(c.kick, 0, 50, 0, c.normal, ThrowTest);
    EXPECT_TRUE(r.writes_repeat);
    EXPECT_EQ(r.chain_ok, c.ok) << c.crouch << c.kick << c.normal;
    EXPECT_EQ(r.chain_distance, c.distance);
    EXPECT_EQ(r.chain_near_seq, c.near_seq);
    EXPECT_EQ(r.chain_far_seq, c.far_seq);
    EXPECT_EQ(r.chain_button, c.button);
  }
}

// A medium or strong crouching attack must not repeat with the permission
// the attack before it left: it clears it and writes no other repeat field.
TEST(Character5Setup, StrongerCrouchingAttacksClearTheRepeatPermission) {
  for (bool normal : {false, true})
    for (uint8_t s : {uint8_t(1), uint8_t(2)}) {
      const C5Choice r = c5_crouch_choice(true, s, normal);
      EXPECT_EQ(r.seq, s);
      EXPECT_EQ(r.swing, int8_t(s));
      EXPECT_EQ(r.chain_ok, 0);
      EXPECT_FALSE(r.writes_repeat);
    }
}

}  // namespace
