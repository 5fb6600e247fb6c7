// The flying item on pool D: its target table and stage 7's second
// target, the straight part over 64 frames with a 33-frame rise, the
// flag's landing at the target's height, the snap onto the target from
// out of the view, the taking (+0x0964 twice, the clear routine) and its
// end (the game-state word 255).
#include <gtest/gtest.h>

#include "titles/cedar/data/item_data.h"
#include "titles/cedar/items/flyer.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

namespace ci = cedar_items;

class CedarFlyer : public cedartest::PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    p_ = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), p_);
    wr8(cedar_wram(kWrInGame), 1);
  }
  uint32_t Flyer(uint8_t stage, int16_t x, int16_t y) {
    wr8(p_ + kPlStage, stage);
    cedar_obj_alloc_d();
    const uint32_t o = cedar_cpu.a0;
    wr8(o + obj_state, kObjActive);
    wr8(o + obj_plain, 1);
    wr8(o + obj_family, 3);
    wr8(o + obj_variant, 0);
    wr16(o + obj_x + 2, uint32_t(x));
    wr16(o + obj_y + 2, uint32_t(y));
    Camera(x, y);
    Run(o);
    return o;
  }
  static void Camera(int16_t x, int16_t y) {
    wr16(cedar_wram(kWrCameraX + 2), uint32_t(x));
    wr16(cedar_wram(kWrCameraY + 2), uint32_t(y));
  }
  void Run(uint32_t o) {
    wr8(cedar_wram(kWrFrameCounter), rd8(cedar_wram(kWrFrameCounter)) + 1u);
    cedar_cpu.a1 = o;
    cedar_flyer_run();
  }
  static int16_t X(uint32_t o) { return int16_t(rd16(o + obj_x + 2)); }
  static int16_t Y(uint32_t o) { return int16_t(rd16(o + obj_y + 2)); }
  uint32_t p_ = 0;
};

TEST_F(CedarFlyer, TheTargetsAndStageSevensSecond) {
  const uint16_t given[11][3] = {{5216, 64, 0}, {6360, 320, 0}, {0, 0, 0}, {4440, 1656, 0}, {0, 0, 0}, {4072, 72, 1},
                                 {0, 0, 0},     {3464, 1624, 0}, {0, 0, 0}, {384, 88, 1},   {3480, 1624, 0}};
  for (int k = 0; k < 11; ++k) {
    EXPECT_EQ(ci::cedar_flyer_targets[k].x, given[k][0]) << k;
    EXPECT_EQ(ci::cedar_flyer_targets[k].y, given[k][1]) << k;
    EXPECT_EQ(ci::cedar_flyer_targets[k].flag, given[k][2]) << k;
  }
  struct Case {
    uint8_t b59, mode;
    uint16_t x;
  } cases[] = {{1, 0, 3480}, {0, 0, 3464}, {1, 6, 3464}, {1, 7, 3480}};
  for (const Case& k : cases) {
    SetUp();
    wr8(p_ + kPlFlyerSecond, k.b59);
    wr8(p_ + kPlMode, k.mode);
    Flyer(7, 3000, 1000);
    EXPECT_EQ(rd16(cedar_wram(kWrFlyerTargetX)), k.x) << int(k.b59) << " " << int(k.mode);
  }
}

TEST_F(CedarFlyer, TheStraightPartTakes64FramesAfterA33FrameRise) {
  const uint32_t o = Flyer(0, 5216 - 320, 64);
  EXPECT_EQ(rd16(cedar_wram(kWrFlyerDx)), 320);
  EXPECT_EQ(rd8(cedar_wram(kWrFlyerHold)), 1);
  EXPECT_EQ(int16_t(rd16(o + obj_speed_x)), 1280);
  int rising = 0;
  for (int f = 1; f <= 64; ++f) {
    Camera(X(o), Y(o));
    Run(o);
    rising += rd8(o + obj_substate) == 0;
    if (f == 33) {
      EXPECT_EQ(rd8(o + obj_substate), 2);
    }
  }
  EXPECT_EQ(rising, 32);  // the 33rd rising frame turns it to the fall
  EXPECT_EQ(X(o), 5216);
  // Rising and falling by the same steps, it is back at its height
  // (the fall has not yet found ground: the map is empty).
  EXPECT_EQ(rd8(o + obj_substate), 2);
}

TEST_F(CedarFlyer, WithTheFlagItLandsAtTheTargetsHeightWithoutGround) {
  const uint32_t o = Flyer(5, 4072 - 64, 72 + 40);
  int f = 0;
  for (; f < 200 && rd8(o + obj_substate) != 4; ++f) {
    Camera(X(o), Y(o));
    Run(o);
  }
  ASSERT_EQ(rd8(o + obj_substate), 4);
  EXPECT_LE(Y(o), 72);
  EXPECT_GT(Y(o), 72 - 12);
}

TEST_F(CedarFlyer, OutOfTheViewSidewaysFarFromItsTargetItLandsThereAtOnce) {
  const uint32_t o = Flyer(0, 5216 - 600, 64);
  Camera(0, 64);
  Run(o);
  EXPECT_EQ(rd8(o + obj_visible), 0);
  EXPECT_EQ(rd8(o + obj_substate), 4);
  EXPECT_EQ(X(o), 5216);
  EXPECT_EQ(Y(o), 64);
  // Near its target it flies on, out of the view or not.
  SetUp();
  const uint32_t near = Flyer(0, 5216 - 500, 64);
  Camera(0, 64);
  Run(near);
  EXPECT_EQ(rd8(near + obj_substate), 0);
}

TEST_F(CedarFlyer, TakenItCountsTwiceInstallsTheClearRoutineAndEndsThePauseFlow) {
  const uint32_t o = Flyer(0, 5216 - 600, 64);
  Camera(0, 64);
  Run(o);
  ASSERT_EQ(rd8(o + obj_substate), 4);
  wr16(p_ + obj_x + 2, 5216);
  wr16(p_ + obj_y + 2, 64);
  cedar_game_state = 0;
  Run(o);
  EXPECT_EQ(rd8(o + obj_routine), 4);
  EXPECT_EQ(rd8(cedar_wram(kWrFlyerTaken)), 1);
  EXPECT_EQ(rd32(cedar_game_record(kGrPlayerRoutine)), cedar_routine_addr(cedar_players::cedar_player_end_item));
  Run(o);
  EXPECT_EQ(rd8(cedar_wram(kWrFlyerTaken)), 2);
  EXPECT_EQ(cedar_game_state, 0);
  Run(o);
  EXPECT_EQ(cedar_game_state, 255);
  EXPECT_EQ(rd8(o + obj_state), 0);
  cedar_game_state = 0;
}

}  // namespace
