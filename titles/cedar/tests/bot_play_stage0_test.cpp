// The test player's stage-0 rules on the floor fixture: the kind-6 mode
// item jumped over, the guardian's core gone under and fired up at, in
// mode 6 fired at level where a level shot meets it; and in another
// stage, with the core not fighting or far off, the shared rules.
#include <gtest/gtest.h>

#include "titles/cedar/enemies/guardian.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/tests/bot_play.h"
#include "titles/cedar/tests/bot_play_stage0.h"
#include "titles/cedar/tests/player_fixture.h"

namespace {

using namespace cedar_players;
using namespace cedartest;

class CedarBotStage0 : public PlayerOnFloor {
 protected:
  uint32_t Place(int pool, int i, int x, int y) {
    const uint32_t o = cedar_pool_object(pool, i);
    wr8(o + obj_state, kObjActive);
    wr16(o + obj_x + 2, uint16_t(x));
    wr16(o + obj_y + 2, uint16_t(y));
    return o;
  }
  // The first-stage core at (x, y) in its fight, linked as the guardian's.
  uint32_t Core(int x, int y) {
    const uint32_t o = Place(kPoolA, 3, x, y);
    wr8(o + obj_family, kGuardType);
    wr32(o + obj_code, cedar_routine_addr(cedar_gd_core_run));
    wr8(o + obj_routine, 2);
    wr8(o + obj_visible, 1);
    wr8(o + obj_hit_flags, 6);
    wr32(cedar_wram(kWrGdCore), o);
    return o;
  }
};

// Mode items are taken within 16 of his height; kind 6's mode fires
// nothing here, so he jumps over one 16-40 ahead at his height.
TEST_F(CedarBotStage0, HeJumpsOverTheTimedModeItemAhead) {
  const struct {
    int pool;
    uint8_t cls, kind;
    int dx, dy;
    bool jump;
  } cases[] = {{kPoolE, 0, 6, 16, 0, true},   {kPoolE, 1, 6, 40, -16, true}, {kPoolD, 5, 6, 30, 16, true},
               {kPoolD, 4, 6, 30, 0, true},    {kPoolE, 0, 5, 30, 0, false},  {kPoolE, 2, 6, 30, 0, false},
               {kPoolE, 0, 6, 15, 0, false},   {kPoolE, 0, 6, 41, 0, false},  {kPoolE, 0, 6, 30, 17, false},
               {kPoolA, 0, 6, 30, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pool << " class " << int(c.cls) << " kind " << int(c.kind) << " at " << c.dx
                                    << "," << c.dy);
    const uint32_t o = Place(c.pool, 0, 100 + c.dx, kGround + c.dy);
    wr8(o + obj_family, c.cls);
    wr8(o + obj_variant, c.kind);
    EXPECT_EQ(CedarBotStage0Choice(0), c.jump ? kBotRight | kBotJump : -1);
    if (c.jump) {
      EXPECT_EQ(CedarBotChoice(1), kBotRight);
    }
    wr8(o + obj_state, 0);
  }
  const uint32_t o = Place(kPoolE, 0, 130, kGround);
  wr8(o + obj_variant, 6);
  wr8(p_ + kPlrStage, 1);
  EXPECT_EQ(CedarBotStage0Choice(0), -1) << "another stage";
}

// The fighting core: farther than 40 to the side he walks toward it
// (the base and mount below it are not his targets then); within 40 he
// jumps toward it, up held; within 6 straight up; in the air he fires up
// and holds toward it.
TEST_F(CedarBotStage0, HeGoesUnderTheGuardiansCoreAndJumpsFiringUp) {
  const uint32_t base = Place(kPoolA, 1, 160, kGround + 20);
  wr8(base + obj_visible, 1);
  wr8(base + obj_hit_flags, 15);
  const struct {
    int dx;
    uint8_t state, even, odd;
  } cases[] = {
      {41, 0, kBotRight, kBotRight},
      {40, 0, kBotRight | kBotUp | kBotJump, kBotRight | kBotUp},
      {7, 0, kBotRight | kBotUp | kBotJump, kBotRight | kBotUp},
      {6, 0, kBotUp | kBotJump, kBotUp},
      {-6, 0, kBotUp | kBotJump, kBotUp},
      {-7, 0, kBotLeft | kBotUp | kBotJump, kBotLeft | kBotUp},
      {-41, 0, kBotLeft, kBotLeft},
      {0, 1, kBotUp | kBotAttack, kBotUp},
      {30, 1, kBotRight | kBotUp | kBotAttack, kBotRight | kBotUp},
      {-30, 1, kBotLeft | kBotUp | kBotAttack, kBotLeft | kBotUp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << " state " << int(c.state));
    Core(100 + c.dx, kGround + 100);
    wr8(p_ + kPlrState, c.state);
    EXPECT_EQ(CedarBotChoice(0), c.even);
    EXPECT_EQ(CedarBotChoice(1), c.odd);
  }
}

// Before its fight, after it, or when the link names a record that runs
// another routine, the core is not his: the shared rules choose (here the
// base ahead, which he faces and fires at).
TEST_F(CedarBotStage0, OnlyAFightingCoreTakesHimUnder) {
  const uint32_t base = Place(kPoolA, 1, 140, kGround);
  wr8(base + obj_visible, 1);
  wr8(base + obj_hit_flags, 15);
  const uint32_t core = Core(200, kGround + 100);
  EXPECT_EQ(CedarBotStage0Choice(0), kBotRight);
  for (uint8_t routine : {0, 4, 6}) {
    wr8(core + obj_routine, routine);
    EXPECT_EQ(CedarBotStage0Choice(0), -1) << int(routine);
    EXPECT_EQ(CedarBotChoice(0), kBotAttack) << int(routine);
  }
  wr8(core + obj_routine, 2);
  wr32(core + obj_code, cedar_routine_addr(cedar_gd_base_run));
  EXPECT_EQ(CedarBotStage0Choice(0), -1) << "another routine";
  wr32(core + obj_code, cedar_routine_addr(cedar_gd_core_run));
  wr8(core + obj_state, 0);
  EXPECT_EQ(CedarBotStage0Choice(0), -1) << "a freed record";
  wr32(cedar_wram(kWrGdCore), 0);
  EXPECT_EQ(CedarBotStage0Choice(0), -1) << "no link";
}

// In mode 6 (up or level shots only) the fighting core in view more than
// 18 to his side: 12 below to 8 over his feet he faces it and fires level
// (no jump, no up); higher within his jump's rise he faces it and jumps
// toward it; in the air he fires only with it at his shots' height, and
// holds toward it. Nearer his x, higher than his jump, or out of the view
// the rule of mode 0 (go under, jump, fire up) holds; so it does in mode 0
// at the level heights.
TEST_F(CedarBotStage0, InModeSixHeFiresLevelAtACoreOffHisXWithinHisShotsHeight) {
  const struct {
    const char* what;
    int dx, dy;
    uint8_t motion, state, visible, mode;
    uint8_t even, odd;
  } cases[] = {
      {"level, facing it", -60, 0, 0x41, 0, 1, 6, kBotAttack, 0},
      {"level, facing away", -60, 0, 0x81, 0, 1, 6, kBotLeft, kBotLeft},
      {"level, to his right", 60, -11, 0x81, 0, 1, 6, kBotAttack, 0},
      {"within his jump", -60, 40, 0x41, 0, 1, 6, kBotLeft | kBotJump, kBotLeft},
      {"within his jump, facing away", 30, 49, 0x41, 0, 1, 6, kBotRight, kBotRight},
      {"in the air at its height", -60, 2, 0x41, 1, 1, 6, kBotLeft | kBotAttack, kBotLeft},
      {"in the air below it", -60, 30, 0x41, 1, 1, 6, kBotLeft, kBotLeft},
      {"above his jump", -60, 51, 0x41, 0, 1, 6, kBotLeft, kBotLeft},
      {"near his x", -17, 30, 0x41, 0, 1, 6, kBotLeft | kBotUp | kBotJump, kBotLeft | kBotUp},
      {"out of the view", -60, 0, 0x41, 0, 0, 6, kBotLeft, kBotLeft},
      {"mode 0", -60, 0, 0x41, 0, 1, 0, kBotLeft, kBotLeft},
      {"mode 0, in the air", -30, 2, 0x41, 1, 1, 0, kBotLeft | kBotUp | kBotAttack, kBotLeft | kBotUp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t core = Core(100 + c.dx, kGround + c.dy);
    wr8(core + obj_visible, c.visible);
    wr8(p_ + kPlrMotion, c.motion);
    wr8(p_ + kPlrState, c.state);
    wr8(p_ + kPlrMode, c.mode);
    EXPECT_EQ(CedarBotStage0Choice(0), c.even);
    EXPECT_EQ(CedarBotStage0Choice(1), c.odd);
  }
}

// A core fighting more than 200 away (its guardian gathered as its area
// began) leaves him to the shared rules (walking toward it by this rule
// alone he stood pressed against a step for the rest of his time).
TEST_F(CedarBotStage0, AFightingCoreFarOffLeavesHimToTheSharedRules) {
  Core(100 + 201, kGround + 100);
  EXPECT_EQ(CedarBotStage0Choice(0), -1);
  Core(100 + 200, kGround + 100);
  EXPECT_EQ(CedarBotStage0Choice(0), kBotRight);
  Core(100 - 201, kGround + 100);
  EXPECT_EQ(CedarBotStage0Choice(0), -1);
}

}  // namespace
