// The test player's choices in play on the floor fixture: walking on, the
// jumps over a pit and a wall (not a step), the hold in the air, facing and
// attacking the nearest visible enemy (up when it is above), jumping a
// flyer's shot and onto a gunner's body, cutting a creature's joints and
// waiting out its stalk, waiting out a rising hazard,
// riding a lift, a ladder that goes on above.
#include <gtest/gtest.h>

#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/stage/stage.h"
#include "titles/cedar/stage/lift.h"
#include "titles/cedar/tests/bot_play.h"
#include "titles/cedar/tests/player_fixture.h"

namespace {

using namespace cedar_players;
using cedartest::CedarBotChoice;
using cedartest::kGround;
using cedartest::kSolid;

class CedarBotPlay : public cedartest::PlayerOnFloor {
 protected:
  uint32_t Enemy(int x, int y, uint8_t visible, uint8_t hit_flags) {
    const uint32_t o = cedar_pool_object(kPoolA, 0);
    wr8(o + obj_state, kObjActive);
    wr16(o + obj_x + 2, uint16_t(x));
    wr16(o + obj_y + 2, uint16_t(y));
    wr8(o + obj_visible, visible);
    wr8(o + obj_hit_flags, hit_flags);
    return o;
  }
};

TEST_F(CedarBotPlay, HeWalksOnAndJumpsPitsAndWallsButNotSteps) {
  using cedartest::kBotJump;
  using cedartest::kBotRight;
  EXPECT_EQ(CedarBotChoice(0), kBotRight);
  // A step of two rows ahead: walked up.
  Cell(112, 240, 6 << 10);
  EXPECT_EQ(CedarBotChoice(0), kBotRight);
  // A wall two cells high: a jump, pressed every other frame.
  Cell(112, 240, kSolid);
  Cell(112, 224, kSolid);
  EXPECT_EQ(CedarBotChoice(0), kBotRight | kBotJump);
  EXPECT_EQ(CedarBotChoice(1), kBotRight);
  // A pit: the floor gone ahead.
  Cell(112, 240, 0);
  Cell(112, 224, 0);
  Cell(112, 256, 0);
  Cell(112, 272, 0);
  EXPECT_EQ(CedarBotChoice(0), kBotRight | kBotJump);
  // In the air he holds his way.
  wr8(p_ + kPlrState, 1);
  EXPECT_EQ(CedarBotChoice(0), kBotRight);
  wr8(p_ + kPlrMotion, 0x44);
  EXPECT_EQ(CedarBotChoice(0), cedartest::kBotLeft);
}

// A flyer's shot ahead at his height: a jump over it (pressed every other
// frame), before the enemy he faces; one behind him, too high or too far
// is left alone.
TEST_F(CedarBotPlay, HeJumpsOverAFlyersShotAhead) {
  using namespace cedartest;
  const uint32_t shot = cedar_pool_object(kPoolB, 0);
  const struct {
    uint8_t type;
    int dx, dy;
    bool jump;
  } cases[] = {{47, 40, 10, true}, {48, 72, 0, true}, {49, 0, 40, true}, {49, 73, 0, false},
               {48, -8, 0, false}, {47, 40, 41, false}, {46, 40, 10, false}};
  const int x = int16_t(rd16(p_ + kPlrX + 2)), y = int16_t(rd16(p_ + kPlrY + 2));
  Enemy(x + 40, y, 1, 0x0c);  // near enough to stand and fire at
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.dx << "," << c.dy);
    wr8(shot + obj_state, kObjActive);
    wr8(shot + obj_family, c.type);
    wr16(shot + obj_x + 2, uint16_t(x + c.dx));
    wr16(shot + obj_y + 2, uint16_t(y + c.dy));
    if (c.jump) {
      EXPECT_EQ(CedarBotChoice(0), kBotRight | kBotJump);
      EXPECT_EQ(CedarBotChoice(1), kBotRight);
    } else {
      EXPECT_EQ(CedarBotChoice(0) & kBotJump, 0);
    }
  }
  wr8(shot + obj_state, 0);
  wr8(shot + obj_family, 48);
  EXPECT_EQ(CedarBotChoice(0) & kBotJump, 0) << "a spent shot";
}

// A gunner's solid body just ahead, its top within a jump: he jumps onto
// it; a body not solid (variant 255), a living gunner, one further on or
// one no higher than a step is walked to.
TEST_F(CedarBotPlay, HeJumpsOntoAGunnersSolidBodyAhead) {
  using namespace cedartest;
  const uint32_t g = cedar_pool_object(kPoolA, 1);
  const int x = int16_t(rd16(p_ + kPlrX + 2)), y = int16_t(rd16(p_ + kPlrY + 2));
  const struct {
    int dx, top;
    uint8_t phase, not_solid;
    bool jump;
  } cases[] = {{22, 24, 8, 0, true},  {46, 40, 8, 0, true},  {22, 24, 8, 1, false}, {22, 24, 2, 0, false},
               {47, 24, 8, 0, false}, {22, 6, 8, 0, false},  {22, 41, 8, 0, false}, {21, 24, 8, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.top << " " << int(c.phase) << " " << int(c.not_solid));
    wr8(g + obj_state, kObjActive);
    wr8(g + obj_family, 79);
    wr8(g + obj_substate, c.phase);
    wr8(g + 86, c.not_solid);
    wr16(g + obj_x + 2, uint16_t(x + c.dx));
    wr16(g + obj_y + 2, uint16_t(y + c.top - 32));
    EXPECT_EQ(CedarBotChoice(0), c.jump ? kBotRight | kBotJump : kBotRight);
  }
}

// He stands 100 on the floor; firing roots him, so one farther ahead than
// 48 he jumps toward, firing in the air.
TEST_F(CedarBotPlay, HeFacesAndAttacksTheNearestVisibleEnemy) {
  using namespace cedartest;
  const struct {
    int x, y;
    uint8_t visible, hit_flags, motion, state;
    uint8_t even, odd;
  } cases[] = {
      {140, kGround, 1, 4, 0x81, 0, kBotAttack, 0},                      // 40 in front: attacks
      {140, kGround + 64, 1, 8, 0x81, 0, kBotAttack | kBotUp, kBotUp},   // above: up
      {148, kGround, 1, 4, 0x81, 0, kBotAttack, 0},                      // 48 ahead: still stands
      {149, kGround, 1, 4, 0x81, 0, kBotRight | kBotJump, kBotRight},    // farther: jumps toward it
      {200, kGround + 64, 1, 4, 0x81, 0, kBotRight | kBotJump, kBotRight},
      {60, kGround, 1, 4, 0x81, 0, kBotLeft, kBotLeft},                  // 40 behind: turns
      {52, kGround, 1, 4, 0x81, 0, kBotLeft, kBotLeft},                  // 48 behind: turns
      {51, kGround, 1, 4, 0x81, 0, kBotRight, kBotRight},                // farther behind: presses on
      {140, kGround - 17, 1, 4, 0x81, 0, kBotRight, kBotRight},          // below his feet
      {140, kGround - 16, 1, 4, 0x81, 0, kBotAttack, 0},
      {200, kGround, 0, 4, 0x81, 0, kBotRight, kBotRight},               // not visible: walks on
      {200, kGround, 1, 2, 0x81, 0, kBotRight, kBotRight},               // not open to shots
      {400, kGround, 1, 4, 0x81, 0, kBotRight, kBotRight},               // out of reach
      {108, kGround, 1, 4, 0x81, 0, kBotRight | kBotJump, kBotRight},    // on top of him: a jump on past it
      {89, kGround + 8, 1, 4, 0x81, 0, kBotRight | kBotJump, kBotRight},
      {112, kGround, 1, 4, 0x81, 0, kBotAttack, 0},                      // 12 ahead: within his shots' reach
      // In the air he holds his way, firing at the one he faces.
      {200, kGround, 1, 4, 0x81, 1, kBotRight | kBotAttack, kBotRight},
      {200, kGround + 64, 1, 4, 0x81, 1, kBotRight | kBotAttack | kBotUp, kBotRight | kBotUp},
      {60, kGround, 1, 4, 0x81, 1, kBotRight, kBotRight},
      {60, kGround, 1, 4, 0xc1, 1, kBotLeft | kBotAttack, kBotLeft},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " state " << int(c.state));
    Enemy(c.x, c.y, c.visible, c.hit_flags);
    wr8(p_ + kPlrMotion, c.motion);
    wr8(p_ + kPlrState, c.state);
    EXPECT_EQ(CedarBotChoice(0), c.even);
    EXPECT_EQ(CedarBotChoice(1), c.odd);
  }
}

// A pit within a jump's landing ahead: he does not jump toward the one
// beyond it but walks to the pit's edge (the pit rule jumps it there).
TEST_F(CedarBotPlay, HeDoesNotJumpTowardAnEnemyWithAPitWhereHeWouldLand) {
  using namespace cedartest;
  Enemy(220, kGround, 1, 4);
  for (int x = 208; x < 256; x += 16)
    for (int y = 240; y <= 288; y += 16) Cell(x, y, 0);
  EXPECT_EQ(CedarBotChoice(0), kBotAttack);
  wr16(p_ + kPlrX + 2, 60);
  EXPECT_EQ(CedarBotChoice(0), kBotRight | kBotJump) << "the pit beyond his landing";
}

// His patience: a target whose hit points have not fallen in 120 frames of
// his attacks he lets be (he walks on) for 600 frames, or until its record
// runs another routine; one whose points fall he fires on at.
TEST_F(CedarBotPlay, HeLetsBeATargetHisShotsDoNothingTo) {
  using namespace cedartest;
  const uint32_t o = Enemy(140, kGround, 1, 4);
  wr8(o + obj_hp, 3);
  for (int f = 0; f < 120; ++f) EXPECT_EQ(CedarBotChoice(f) & kBotAttack, (f & 1) ? 0 : kBotAttack) << f;
  CedarBotChoice(120);
  EXPECT_EQ(CedarBotChoice(121), kBotRight) << "let be";
  EXPECT_EQ(CedarBotChoice(719), kBotRight);
  EXPECT_EQ(CedarBotChoice(720), kBotAttack) << "taken on again";
  for (int f = 721; f < 1000; ++f) {
    if (f % 100 == 0) wr8(o + obj_hp, uint8_t(rd8(o + obj_hp) - 1));  // his shots tell
    EXPECT_NE(CedarBotChoice(f), kBotRight) << f;
  }
  for (int f = 1000; f <= 1120; ++f) CedarBotChoice(f);
  EXPECT_EQ(CedarBotChoice(1121), kBotRight);
  wr32(o + obj_code, 4);
  EXPECT_EQ(CedarBotChoice(1122), kBotAttack) << "another routine";
}

// A segmented creature: a joint ahead he attacks; a segment between its
// joints across his way he waits out, walking on once it sways out of it.
TEST_F(CedarBotPlay, HeCutsACreaturesJointsAndWaitsOutItsStalk) {
  using namespace cedartest;
  const uint32_t o = Enemy(140, kGround, 1, 10);
  wr8(o + obj_family, 11);
  wr8(o + obj_hp, 3);
  EXPECT_EQ(CedarBotChoice(0), kBotAttack) << "a joint";
  // However long its points take to fall, he is never out of patience
  // with a joint (its stalk would hold him for good).
  for (int f = 1; f <= 800; ++f) CedarBotChoice(f);
  EXPECT_EQ(CedarBotChoice(802), kBotAttack) << "a joint 800 frames on";
  wr8(o + obj_hp, 0);
  EXPECT_EQ(CedarBotChoice(0), 0) << "a segment across his way";
  EXPECT_EQ(CedarBotChoice(1), 0);
  wr16(o + obj_y + 2, uint16_t(kGround + 49));
  EXPECT_EQ(CedarBotChoice(0), kBotRight) << "swayed up out of it";
  wr16(o + obj_y + 2, uint16_t(kGround));
  wr8(o + obj_visible, 0);
  EXPECT_EQ(CedarBotChoice(0), kBotRight) << "not yet out of the ground";
  wr8(o + obj_visible, 1);
  wr16(o + obj_x + 2, 180);
  EXPECT_EQ(CedarBotChoice(0), kBotRight) << "further on";
}

// A rising hazard 40 ahead: he waits while it drops, rests or rises, and
// walks on under it while it hangs at its perch; he never fires at it; one
// he is already under does not hold him.
TEST_F(CedarBotPlay, HeWaitsOutARisingHazardOffItsPerch) {
  using namespace cedartest;
  const uint32_t o = Enemy(140, kGround + 40, 1, 11);
  wr32(o + obj_code, cedar_routine_addr(cedar_hopper_rest));
  wr16(o + obj_saved_speed_x, uint16_t(kGround + 80));  // its perch
  EXPECT_EQ(CedarBotChoice(0), 0);
  EXPECT_EQ(CedarBotChoice(1), 0);
  wr16(o + obj_y + 2, uint16_t(kGround + 80));
  EXPECT_EQ(CedarBotChoice(0), kBotRight);
  wr16(o + obj_y + 2, uint16_t(kGround));
  wr16(o + obj_x + 2, 108);
  EXPECT_EQ(CedarBotChoice(0), kBotRight);
}

// A lift of sub-type 0 (its rider 52 above its place) 30 ahead: its top
// 40 above his feet: a jump onto it, pressed every other frame; 100 above:
// out of reach, he walks on; riding it, he stands while it moves and
// walks on once it has stopped.
TEST_F(CedarBotPlay, HeJumpsOntoALiftAheadAndStandsWhileItCarriesHim) {
  using namespace cedartest;
  const uint32_t l = cedar_pool_object(kPoolC, 0);
  wr8(l + obj_state, kObjActive);
  wr32(l + obj_code, cedar_routine_addr(cedar_t21_run));
  wr8(l + obj_variant, 0);
  wr16(l + obj_x + 2, 130);
  wr16(l + obj_y + 2, uint16_t(kGround + 40 - 52));
  EXPECT_EQ(CedarBotChoice(0), kBotRight | kBotJump);
  EXPECT_EQ(CedarBotChoice(1), kBotRight);
  wr16(l + obj_y + 2, uint16_t(kGround + 100 - 52));
  EXPECT_EQ(CedarBotChoice(0), kBotRight);
  wr8(l + cedar_lift::kRiding, 1);
  wr8(l + obj_routine, 2);
  EXPECT_EQ(CedarBotChoice(0), 0);
  wr8(l + obj_routine, 4);
  EXPECT_EQ(CedarBotChoice(0), kBotRight);
}

// Up grips a ladder only near its middle (7-15 into its left half's cell,
// 0-8 into its right half's): elsewhere at its foot he steps toward it.
TEST_F(CedarBotPlay, HeClimbsWhereTheLadderGoesOnAbove) {
  using namespace cedartest;
  Cell(96, 240, 0, 2016);
  EXPECT_EQ(CedarBotChoice(0), kBotRight) << "a ladder's end without more above";
  Cell(96, 176, 0, 2016);
  const struct {
    uint16_t code;
    int x;
    uint8_t choice;
  } cases[] = {{2016, 100, kBotUp}, {2016, 104, kBotUp}, {2016, 105, kBotLeft}, {2016, 111, kBotLeft},
               {1984, 100, kBotRight}, {1984, 102, kBotRight}, {1984, 103, kBotUp}, {1984, 111, kBotUp}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " x " << c.x);
    Cell(96, 240, 0, c.code);
    Cell(96, 176, 0, c.code);
    wr16(p_ + kPlrX + 2, uint16_t(c.x));
    EXPECT_EQ(CedarBotChoice(0), c.choice);
  }
  wr8(p_ + kPlrMotion, 0xa0);
  EXPECT_EQ(CedarBotChoice(0), kBotUp) << "on up while climbing";
}

}  // namespace

// In stages 1 and 3 he leaves behind him what is more than 12 behind and
// walks on under what is further than 40 ahead or 24 above (a type-23
// flyer: 112, 96); one further than 64 ahead or above his height he fires
// at walking on. Stage 1's ring guards, its falling debris and a gunner's body
// never die: he passes them by. In stage 0 these rules do not hold.
TEST_F(CedarBotPlay, InStagesOneAndThreeHePassesByWhatIsBehindFarOrNeverDies) {
  using namespace cedartest;
  const struct {
    uint8_t stage, family, phase;
    int dx, dy;
    uint8_t even, odd;
  } cases[] = {
      {1, 0, 0, -13, 0, kBotRight, kBotRight},           {1, 0, 0, -12, 0, kBotLeft, kBotLeft},
      {3, 0, 0, -40, 0, kBotRight, kBotRight},           {0, 0, 0, -40, 0, kBotLeft, kBotLeft},
      {1, 0, 0, 41, 0, kBotRight, kBotRight},            {1, 0, 0, 40, 0, kBotAttack, 0},
      {1, 0, 0, 30, 25, kBotRight, kBotRight},           {1, 0, 0, 30, 24, kBotAttack, 0},
      {1, 0, 0, 30, -25, kBotRight, kBotRight},  // below his feet: no target anywhere
      {1, 23, 0, 113, 0, kBotRight, kBotRight},          {1, 23, 0, 112, 0, kBotAttack | kBotRight, kBotRight},
      {1, 23, 0, 40, 97, kBotRight, kBotRight},          {1, 23, 0, 40, 96, kBotAttack | kBotUp | kBotRight, kBotUp | kBotRight},
      {0, 0, 0, 48, 0, kBotAttack, 0},
      {1, 20, 0, 30, 0, kBotRight, kBotRight},           {1, 14, 0, 30, 0, kBotRight, kBotRight},
      {1, 79, 8, 60, 0, kBotRight, kBotRight},           {1, 79, 2, 30, 0, kBotAttack, 0},
      {0, 20, 0, 40, 0, kBotAttack, 0},
      {0, 79, 8, 40, 0, kBotRight | kBotJump, kBotRight},  // a gunner's body is no target anywhere: onto it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " family " << int(c.family) << " at " << c.dx << ","
                                    << c.dy);
    wr8(p_ + kPlrStage, c.stage);
    const uint32_t o = Enemy(100 + c.dx, kGround + c.dy, 1, 4);
    wr8(o + obj_family, c.family);
    wr8(o + obj_substate, c.phase);
    EXPECT_EQ(CedarBotChoice(0), c.even);
    EXPECT_EQ(CedarBotChoice(1), c.odd);
  }
}

// In stages 1 and 3 he walks past a ladder; elsewhere he climbs it.
TEST_F(CedarBotPlay, InStagesOneAndThreeHeWalksPastLadders) {
  Cell(96, 240, 0, 2016);
  Cell(96, 176, 0, 2016);
  for (const uint8_t stage : {0, 1, 3, 5}) {
    wr8(p_ + kPlrStage, stage);
    EXPECT_EQ(CedarBotChoice(0), stage == 1 || stage == 3 ? cedartest::kBotRight : cedartest::kBotUp) << int(stage);
  }
}

// Riding stage 3's moving bridge, its head 40 ahead or nearer about his
// height: a jump on over it (pressed every other frame); further, behind,
// not riding, a link rather than the head, or another stage: he walks on.
TEST_F(CedarBotPlay, RidingStageThreesBridgeHeJumpsOverItsHead) {
  using namespace cedartest;
  const uint32_t o = cedar_pool_object(kPoolE, 0);
  const int32_t head = cedar_family_id(cedar_routine_addr(cedar_bridge43_setup), cedar_bridge43_head);
  const int32_t link = cedar_family_id(cedar_routine_addr(cedar_bridge43_setup), cedar_bridge43_link);
  const struct {
    uint8_t stage, state;
    int32_t routine;
    int dx, dy;
    uint8_t even, odd;
  } cases[] = {{3, 0x10, head, 40, -27, kBotRight | kBotJump, kBotRight}, {3, 0x10, head, 0, 0, kBotRight | kBotJump, kBotRight},
               {3, 0x10, head, 41, -27, kBotRight, kBotRight},            {3, 0x10, head, -1, -27, kBotRight, kBotRight},
               {3, 0x10, head, 30, -49, kBotRight, kBotRight},            {3, 0, head, 30, -27, kBotRight, kBotRight},
               {3, 0x10, link, 30, -27, kBotRight, kBotRight},            {1, 0x10, head, 30, -27, kBotRight, kBotRight}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.stage) << " " << int(c.state) << " " << c.dx << "," << c.dy);
    wr8(p_ + kPlrStage, c.stage);
    wr8(p_ + kPlrState, c.state);
    wr8(o + obj_state, kObjActive);
    wr8(o + obj_family, cedar_stage::kBridgeType);
    wr16(o + kObjRoutineOffset, uint16_t(c.routine));
    wr16(o + obj_x + 2, uint16_t(100 + c.dx));
    wr16(o + obj_y + 2, uint16_t(kGround + c.dy));
    EXPECT_EQ(CedarBotChoice(0), c.even);
    EXPECT_EQ(CedarBotChoice(1), c.odd);
  }
}

// Stage 3's switch station 33-41 ahead about his height (within 32 it holds
// a player on foot): a jump on over it; nearer, further, in another stage
// or not a station: he walks on.
TEST_F(CedarBotPlay, InStageThreeHeJumpsOverASwitchStationFromJustOutsideIt) {
  using namespace cedartest;
  const uint32_t o = cedar_pool_object(kPoolC, 0);
  const struct {
    uint8_t stage, family;
    int dx;
    uint8_t even, odd;
  } cases[] = {{3, 45, 33, kBotRight | kBotJump, kBotRight}, {3, 45, 41, kBotRight | kBotJump, kBotRight},
               {3, 45, 32, kBotRight, kBotRight},            {3, 45, 42, kBotRight, kBotRight},
               {1, 45, 35, kBotRight, kBotRight},            {3, 44, 35, kBotRight, kBotRight}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.stage) << " " << int(c.family) << " " << c.dx);
    wr8(p_ + kPlrStage, c.stage);
    wr8(o + obj_state, kObjActive);
    wr8(o + obj_family, c.family);
    wr16(o + obj_x + 2, uint16_t(100 + c.dx));
    wr16(o + obj_y + 2, uint16_t(kGround));
    EXPECT_EQ(CedarBotChoice(0), c.even);
    EXPECT_EQ(CedarBotChoice(1), c.odd);
  }
}
