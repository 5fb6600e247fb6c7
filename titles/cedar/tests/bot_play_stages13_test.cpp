// The test player's rules of his own for stages 1 and 3 on the floor
// fixture: stage 1's lifts (walked to, waited under, jumped into, ridden,
// another's box kept out of), stage 3's type-76 riders (stood under and
// fired up at) and its type-60 steps (jumped onto, ridden, left).
#include <gtest/gtest.h>

#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/stage/lift.h"
#include "titles/cedar/tests/bot_play.h"
#include "titles/cedar/tests/player_fixture.h"

namespace {

using namespace cedar_players;
using namespace cedartest;

class CedarBotStages13Play : public PlayerOnFloor {
 protected:
  void SetUp() override {
    PlayerOnFloor::SetUp();
    wr8(p_ + kPlrStage, 1);
  }
  // A lift of sub-type `sub` at dx from him whose player box's bottom lies
  // `bottom` over his feet, at its routine's step (and its travel's phase
  // and frames left).
  uint32_t Lift(int slot, int sub, int dx, int bottom, uint8_t step, uint8_t phase = 0, uint8_t left = 0) {
    const uint32_t l = cedar_pool_object(kPoolC, slot);
    wr8(l + obj_state, kObjActive);
    wr32(l + obj_code, cedar_routine_addr(cedar_t21_run));
    wr8(l + obj_variant, uint8_t(sub));
    wr8(l + obj_visible, 1);
    wr8(l + obj_hit_flags, 8);
    wr16(l + obj_x + 2, uint16_t(100 + dx));
    wr16(l + obj_y + 2, uint16_t(kGround + bottom + cedar_lift::cedar_t21_table[sub].player.y_margin));
    wr8(l + obj_routine, step);
    wr8(l + obj_substate, phase);
    wr8(l + obj_delay, left);
    return l;
  }
  uint32_t Foe(int dx, int dy, uint8_t family, uint8_t kind = 0) {
    const uint32_t o = cedar_pool_object(kPoolA, 0);
    wr8(o + obj_state, kObjActive);
    wr16(o + obj_x + 2, uint16_t(100 + dx));
    wr16(o + obj_y + 2, uint16_t(kGround + dy));
    wr8(o + obj_family, family);
    wr8(o + obj_kind, kind);
    wr8(o + obj_visible, 1);
    wr8(o + obj_hit_flags, 6);
    wr8(o + obj_hp, 3);
    return o;
  }
};

// One lift at a time, with a type-23 flyer 87 over him 30 ahead (which he
// would fire at walking on) in some: the choices on an attack frame and
// the frame after.
TEST_F(CedarBotStages13Play, HeWalksToALiftThatComesDownWaitsUnderItAndJumpsIntoItWithinReach) {
  constexpr uint8_t kFireWalking = kBotAttack | kBotUp | kBotRight, kFireUp = kBotAttack | kBotUp;
  const struct {
    const char* what;
    int sub, dx, bottom;
    uint8_t step, phase, left;
    bool flyer;
    uint8_t even, odd;
  } kCases[] = {
      {"coming down ahead: on to it, past the flyer", 1, 120, 80, 0, 0, 0, true, kBotRight, kBotRight},
      {"under it, out of reach: waits, firing up", 1, 0, 60, 2, 2, 50, false, kFireUp, 0},
      {"under it, the flyer above: waits there", 1, 0, 60, 2, 2, 50, true, kFireUp, 0},
      {"under it within reach: jumps", 1, 0, 30, 2, 2, 50, true, kBotJump, 0},
      {"down at his height ahead: waits for it to go", 1, 120, -10, 2, 2, 10, false, 0, 0},
      {"one that stays out of reach: not his", 2, 0, 80, 0, 0, 0, true, kFireWalking, kBotUp | kBotRight},
      {"one going up: not his", 6, 0, 30, 2, 2, 100, false, kBotRight, kBotRight},
      {"one too far on for its end: not his", 1, 120, 60, 2, 2, 10, true, kFireWalking, kBotUp | kBotRight},
      {"one behind him: not his", 1, -60, 30, 2, 2, 50, false, kBotRight, kBotRight},
      {"one going (removed): not his", 1, 0, 30, 6, 4, 0, false, kBotRight, kBotRight},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    const uint32_t l = Lift(0, k.sub, k.dx, k.bottom, k.step, k.phase, k.left);
    const uint32_t f = k.flyer ? Foe(30, 87, 23) : 0;
    EXPECT_EQ(CedarBotChoice(0), k.even);
    EXPECT_EQ(CedarBotChoice(1), k.odd);
    wr8(l + obj_state, 0);
    if (f != 0) wr8(f + obj_state, 0);
  }
}

// Riding, he stands while it moves and walks on once it stays; a lift in
// his reach out of stages 1 and 3 is none of these rules'; a stayed lift
// at his height ahead is no target.
TEST_F(CedarBotStages13Play, HeStandsOnTheLiftWhileItMovesAndShootsNone) {
  const uint32_t l = Lift(0, 1, 0, -120, 2, 2, 40);
  wr8(l + cedar_lift::kRiding, 1);
  EXPECT_EQ(CedarBotChoice(0), 0);
  wr8(l + obj_substate, 4);
  EXPECT_EQ(CedarBotChoice(0), kBotRight);
  wr8(l + cedar_lift::kRiding, 0);
  wr8(Lift(0, 1, 0, 30, 2, 2, 50) + obj_visible, 0);
  wr8(p_ + kPlrStage, 0);
  EXPECT_EQ(CedarBotChoice(0), kBotRight);
  wr8(p_ + kPlrStage, 1);
  // A lift that has stayed, its place 8 over his feet 30 ahead.
  Lift(0, 4, 30, 8 - 84, 2, 4, 0);
  EXPECT_EQ(CedarBotChoice(0), kBotRight);
}

// Another lift's box over the first of his ride: he goes on past it to
// wait where no other lift takes him on the way up or down.
TEST_F(CedarBotStages13Play, HeWaitsUnderALiftWhereNoOtherLiftsBoxReaches) {
  Lift(0, 1, 20, 60, 2, 2, 50);  // its ride 92-148
  Lift(1, 2, -20, 80, 2, 4, 0);  // the other's box to 120
  EXPECT_EQ(CedarBotChoice(0), kBotRight);
  wr16(p_ + kPlrX + 2, 121);
  EXPECT_EQ(CedarBotChoice(0), kBotAttack | kBotUp);
}

// Stage 3's riders ride 37 over his feet, out of his level shots: he walks
// to under one without firing and fires up standing there; one too high
// or far behind he leaves.
TEST_F(CedarBotStages13Play, HeStandsUnderARiderToFireUpAtIt) {
  wr8(p_ + kPlrStage, 3);
  const struct {
    int dx, dy;
    uint8_t choice;
  } kCases[] = {{40, 37, kBotRight}, {8, 37, kBotAttack | kBotUp}, {-8, 37, kBotLeft}, {4, 37, kBotAttack | kBotUp},
                {4, 100, kBotRight}, {-60, 37, kBotRight}};
  for (const auto& k : kCases) {
    SCOPED_TRACE(testing::Message() << k.dx << "," << k.dy);
    wr8(p_ + kPlrMotion, 0x81);
    const uint32_t o = Foe(k.dx, k.dy, 76, 'A');
    EXPECT_EQ(CedarBotChoice(0), k.choice);
    wr8(o + obj_state, 0);
  }
  // Facing it from its right, he walks left to under it.
  wr8(p_ + kPlrMotion, 0x41);
  Foe(-30, 37, 76, 'A');
  EXPECT_EQ(CedarBotChoice(0), kBotLeft);
}

// Stage 3's type-60 steps lie low over the path: one within 12 of him
// whose place is within 40 of his feet he jumps straight up onto; riding
// their row he walks on along it; let off past its lead over a drop he
// walks down (no pit's jump), on the path his other rules play on.
TEST_F(CedarBotStages13Play, HeJumpsOntoALowStepRidesItsRowAndWalksDownOffIt) {
  wr8(p_ + kPlrStage, 3);
  const uint32_t s = cedar_pool_object(kPoolE, 0);
  wr8(s + obj_state, kObjActive);
  wr8(s + obj_family, 60);
  const struct {
    int dx, dy;
    uint8_t even, odd;
  } kCases[] = {{5, 15, kBotJump, 0}, {-12, 40, kBotJump, 0}, {13, 15, kBotRight, kBotRight}, {0, 41, kBotRight, kBotRight},
                {0, -40, kBotJump, 0}};
  for (const auto& k : kCases) {
    SCOPED_TRACE(testing::Message() << k.dx << "," << k.dy);
    wr16(s + obj_x + 2, uint16_t(100 + k.dx));
    wr16(s + obj_y + 2, uint16_t(kGround + k.dy));
    EXPECT_EQ(CedarBotChoice(0), k.even);
    EXPECT_EQ(CedarBotChoice(1), k.odd);
  }
  wr16(s + obj_x + 2, 105);
  const uint32_t row = cedar_wram(cedar_stage::kWrRide60);
  wr8(row, 1);
  EXPECT_EQ(CedarBotChoice(0), kBotRight);
  // Let off the row: on the path a rider over him is fired at; above a
  // drop of 56 (deeper than a pit's 48) he walks off.
  wr8(row, 2);
  const uint32_t o = Foe(4, 37, 76, 'A');
  EXPECT_EQ(CedarBotChoice(0), kBotAttack | kBotUp);
  wr8(o + obj_state, 0);
  wr16(p_ + kPlrY + 2, uint16_t(kGround + 56));
  EXPECT_EQ(CedarBotChoice(0), kBotRight);
  wr8(row, 0);
  EXPECT_EQ(CedarBotChoice(0), kBotRight | kBotJump);
}

}  // namespace
