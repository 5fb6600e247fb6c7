// The pass triggers on pool D: the fade's steps, clearing and end, the
// test word's wrap of the other words, the timer form, the player exactly
// at the trigger's x, the forms that do nothing.
#include <gtest/gtest.h>

#include <vector>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/stage/pass_triggers.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

class CedarPassTriggers : public cedartest::PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    p_ = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), p_);
    // Starting from 0 makes the loop index in the tests equal to the frame counter.
    wr8(cedar_wram(kWrFrameCounter), 0);
  }
  uint32_t Trigger(uint8_t form, int16_t x) {
    // The allocator hands the new record back in a0. The writes after it do the work of a
    // placement, so the trigger runs without a stage list.
    cedar_obj_alloc_d();
    const uint32_t t = cedar_cpu.a0;
    wr8(t + obj_state, 4);
    wr8(t + obj_plain, 1);
    wr8(t + obj_family, 2);
    wr8(t + obj_variant, form);
    wr16(t + obj_x + 2, uint32_t(x));
    return t;
  }
  void PlayerX(int16_t x) { wr16(p_ + obj_x + 2, uint32_t(x)); }
  // One frame: the counter steps, then the trigger runs.
  void Frame(uint32_t t) {
    // The store keeps the low byte, so the counter goes from 255 back to 0.
    wr8(cedar_wram(kWrFrameCounter), rd8(cedar_wram(kWrFrameCounter)) + 1u);
    cedar_cpu.a1 = t;
    cedar_trigger_run();
  }
  static uint32_t Colour(uint32_t i) { return cedar_image_addr(kCedarPaletteMemory + 2 * i); }
  static uint32_t Cell(uint32_t i) { return cedar_image_addr(kCedarPlane1 + 4 * i); }
  // For form 0 the variant is 0 from the start, so there the state alone decides.
  static bool Freed(uint32_t t) { return rd8(t + obj_state) == 0 && rd8(t + obj_variant) == 0; }
  uint32_t p_ = 0;
};

TEST_F(CedarPassTriggers, TheFadeSteps15TimesClearsFourFramesAndBringsTheNibblesBack) {
  for (uint32_t i = 0; i < kTriggerFadeWords; ++i) wr16(Colour(i), 0xf123);
  wr16(Colour(7), 0x3abc);
  // One cell more than the trigger clears is filled, to catch a clear that runs too far.
  for (uint32_t i = 0; i < kTriggerClearedCells + 1; ++i) wr32(Cell(i), 0x00070007);
  const uint32_t t = Trigger(0, 400);
  PlayerX(400);  // exactly at its x
  std::vector<int> steps, clears;
  int seen = -1, wrap_step = -1;
  for (int f = 1; f < 200 && !Freed(t); ++f) {
    const uint16_t before = rd16(Colour(1));
    // Cell 0 is filled again before each frame, so a blank cell afterwards means that this very
    // frame cleared it.
    wr32(Cell(0), 0x00070007);
    Frame(t);
    if (seen < 0 && rd8(t + obj_substate) == 2) seen = f;
    if (rd16(Colour(1)) != before) steps.push_back(f);
    if (rd32(Cell(0)) == kCedarBlankCell) clears.push_back(f);
    // Colour 7 starts with nibble 3, which goes 2, 1, 0 and then f on the fourth step, giving
    // 0xfabc.
    if (rd16(Colour(7)) == 0xfabc && wrap_step < 0) wrap_step = int(steps.size());
  }
  ASSERT_EQ(seen, 16);  // the first frame whose counter AND 15 is 0
  ASSERT_EQ(steps.size(), 16u);  // 15 steps and the final one
  // The steps fall on frames 17, 25 and so on to 129. The clears follow on 138 to 141 and the
  // final step on 142, well inside the loop's 200.
  for (int k = 0; k < 15; ++k) EXPECT_EQ(steps[k], seen + 1 + 8 * k) << k;
  EXPECT_EQ(clears, (std::vector<int>{steps[14] + 9, steps[14] + 10, steps[14] + 11, steps[14] + 12}));
  EXPECT_EQ(steps[15], steps[14] + 13);
  EXPECT_EQ(rd32(Cell(kTriggerClearedCells - 1)), kCedarBlankCell);
  EXPECT_EQ(rd32(Cell(kTriggerClearedCells)), 0x00070007u);
  // Fifteen steps bring nibble f down to 0, and the final step restores it. Colour 7 must return
  // to 3 although its nibble wrapped on the way.
  EXPECT_EQ(rd16(Colour(1)), 0xf123);
  EXPECT_EQ(rd16(Colour(kTriggerFadeWords - 1)), 0xf123);
  // The other nibble wrapped past 0 on its fourth step.
  EXPECT_EQ(wrap_step, 4);
  EXPECT_EQ(rd16(Colour(7)), 0x3abc);
  EXPECT_EQ(rd16(cedar_wram(kWrTriggerLayerY)), kTriggerLayerY);
  EXPECT_TRUE(Freed(t));
}

TEST_F(CedarPassTriggers, AFadeTriggerWaitsWhileThePlayerIsBehindIt) {
  const uint32_t t = Trigger(1, 400);
  PlayerX(399);
  // 64 frames include four whose counter AND 15 is 0, so it is the player's x that holds the
  // trigger back.
  for (int f = 0; f < 64; ++f) Frame(t);
  EXPECT_EQ(rd8(t + obj_substate), 0);
  EXPECT_EQ(rd8(t + obj_routine), 2);
}

TEST_F(CedarPassTriggers, TheTimerFormRestartsTheTimerOnceFromThePlayerAtItsX) {
  struct Case {
    uint8_t form;
    int16_t player_x;
    bool restarts;
  } cases[] = {{2, 400, true}, {3, 900, true}, {2, 399, false}, {4, 900, false}, {255, 900, false}};
  for (const Case& k : cases) {
    // A fresh set-up keeps the triggers and the counter of one case out of the next.
    SetUp();
    wr8(cedar_player() + kPlStage, 0);
    wr8(cedar_player() + kPlArea, 0);
    const uint32_t t = Trigger(k.form, 400);
    PlayerX(k.player_x);
    int restarts = 0;
    for (int f = 0; f < 40; ++f) {
      // The timer is set to 1 before each frame, so a frame that restarts it shows as another
      // value; a second restart would raise the sum to 2.
      wr16(cedar_wram(kWrStageTimer), 1);
      Frame(t);
      restarts += rd16(cedar_wram(kWrStageTimer)) != 1;
    }
    EXPECT_EQ(restarts, k.restarts ? 1 : 0) << int(k.form) << " " << k.player_x;
    // Forms past 3 never free themselves.
    EXPECT_EQ(Freed(t), k.restarts) << int(k.form);
    if (k.form > 3) {
      EXPECT_EQ(rd8(t + obj_routine), 0);
    }
  }
}

}  // namespace
