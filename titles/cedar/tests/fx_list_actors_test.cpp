// The pre-stage screen's block types: the leader's jump, the followers'
// bob and switches in step with it, the stepper's steps, the cart's task,
// the puff.
#include <gtest/gtest.h>

#include <vector>

#include "shell/tests/support.h"
#include "titles/cedar/console/controller.h"
#include "titles/cedar/data/fx_data.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/screens/front_screens.h"
#include "titles/cedar/tests/fx_fixture.h"

namespace {

class FxListActors : public cedartest::FxFixture {};

TEST_F(FxListActors, TheLeaderWaitsWalksAndJumpsBackToItsHeightWithItsFollowers) {
  Scroll(0, 512);
  const uint32_t b = Spawn(0, 40, 592);
  // The arming frame and the 136 of the wait, not drawn.
  for (int f = 0; f < 1 + 135; ++f) {
    Frame();
    EXPECT_FALSE(Listed(b)) << f;
  }
  EXPECT_EQ(State(b), 0u);
  Frame();
  EXPECT_EQ(State(b), 2u);
  // Its followers beside it, each with its parent.
  std::vector<uint32_t> followers;
  for (uint32_t k = 0; k < kFxBlockCount; ++k) {
    const uint32_t f = cedar_wram(kWrFxBlocks + kFxBlockBytes * k);
    if (Live(f) && f != b) followers.push_back(f);
  }
  ASSERT_EQ(followers.size(), 2u);
  for (uint32_t f : followers) {
    EXPECT_EQ(rd32(f + 60), b);
    const bool bob = rd8(f + kFxType) == 2;
    EXPECT_EQ(cedar_fx_x(f), bob ? 56 : 80);
    EXPECT_EQ(cedar_fx_y(f), bob ? 592 : 600);
  }
  // 67 frames of walking 2 pixels a frame to the right, the 68th spawns
  // the puff (type 12) at its place.
  for (int f = 0; f < 68; ++f) Frame();
  EXPECT_EQ(cedar_fx_x(b), 40 + 2 * 67);
  EXPECT_EQ(Sub(b), 2u);
  EXPECT_EQ(rd16(b + 50), 592u);
  // The jump: up for 22 frames, down to exactly the saved height.
  int up = 0, frames = 0;
  int32_t last = int32_t(rd32(b + kFxY));
  while (rd8(b + kFxPhase) != 4 && frames < 200) {
    Frame();
    ++frames;
    up += int32_t(rd32(b + kFxY)) > last;
    last = int32_t(rd32(b + kFxY));
  }
  EXPECT_EQ(up, 22);
  EXPECT_EQ(cedar_fx_y(b), 592);
  // The frame after landing its end state, the next it is freed.
  Frame();
  EXPECT_EQ(State(b), 4u);
  EXPECT_TRUE(Live(b));
  Frame();
  EXPECT_FALSE(Live(b));
}

TEST_F(FxListActors, TheBobbingFollowerMovesOnlyWhenItsParentTurnsAndItsJumpEndsClamped) {
  Scroll(0, 512);
  // A parent of the test's own: a block whose frame timer the test sets.
  const uint32_t parent = cedar_wram(kWrFxBlocks);
  const uint32_t f = Spawn(2, 100, 600);
  wr32(f + 60, parent);
  Frame();  // set-up
  const int16_t y0 = cedar_fx_y(f);
  std::vector<int16_t> ys;
  for (int i = 0; i < 66; ++i) {
    const bool turn = i % 11 == 5;
    wr16(parent + kFxTimer, turn ? 1 : 3);
    const int16_t before = cedar_fx_y(f);
    Frame();
    if (!turn) EXPECT_EQ(cedar_fx_y(f), before) << i;
    else ys.push_back(int16_t(cedar_fx_y(f) - before));
  }
  // Six bobs, the list's whole cycle: its height is back.
  EXPECT_EQ(ys, (std::vector<int16_t>{1, 1, -2, -1, -1, 2}));
  EXPECT_EQ(cedar_fx_y(f), y0);
  // The 68th frame of the walk ends it; the jump comes down clamped to
  // 576 whatever its speed.
  wr16(parent + kFxTimer, 3);
  Frame();
  EXPECT_EQ(Sub(f), 0u);
  Frame();
  EXPECT_EQ(Sub(f), 2u);
  for (int i = 0; i < 200 && rd8(f + kFxPhase) != 4; ++i) Frame();
  EXPECT_EQ(cedar_fx_y(f), kFx2Clamp);
  Frame();
  EXPECT_EQ(Sub(f), 4u);
  EXPECT_TRUE(Live(f));
}

TEST_F(FxListActors, TheSwitchingFollowerIsNotDrawnWhenItSwitchesAndGoesAfter68Frames) {
  Scroll(0, 512);
  const uint32_t parent = cedar_wram(kWrFxBlocks);
  const uint32_t f = Spawn(3, 100, 600);
  wr32(f + 60, parent);
  Frame();
  int frames = 0;
  while (Live(f) && frames < 100) {
    const bool turn = frames % 8 == 3;
    wr16(parent + kFxTimer, turn ? 1 : 2);
    const int16_t x = cedar_fx_x(f);
    Frame();
    ++frames;
    if (!Live(f)) break;
    EXPECT_EQ(Listed(f), !turn) << frames;
    EXPECT_EQ(cedar_fx_x(f) == x, turn) << frames;
  }
  EXPECT_EQ(frames, 68);
}

TEST_F(FxListActors, TheStepperStepsByItsNumberSoundsAndOnlyNumber0Vibrates) {
  cedartest::StartPadsWithActuators();
  wr8(cedar_wram(kWrInGame), 1);
  struct Case {
    uint8_t number;
    int wait, steps;
    int16_t dx, dy;
    bool vibrates;
  } const cases[] = {{0, 196, 3, -128, -64, true}, {1, 136, 1, -96, -48, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.number));
    cedar_pad_set_actuator(0, 0, 0, 0);
    wr16(cedar_wram(kWrRingRead), rd16(cedar_wram(kWrRingWrite)));
    cedar_blocks_init();
    const uint32_t b = Spawn(4, 496, 800, 0, c.number);
    for (int f = 0; f < 1 + c.wait - 1; ++f) Frame();
    EXPECT_EQ(State(b), 0u);
    EXPECT_TRUE(cedartest::SoundRing().empty());
    Frame();
    EXPECT_EQ(State(b), 2u);
    EXPECT_EQ(cedartest::SoundRing(), std::vector<uint16_t>{76});
    EXPECT_EQ(cedar_pad_motor_timer(0, 0), c.vibrates ? (120u << 16 | 16) : 0u);
    // Its expiries: after 10 frames, then every 6; the last frees it.
    std::vector<int> at;
    int frames = 0, x = cedar_fx_x(b);
    while (Live(b) && frames < 100) {
      Frame();
      ++frames;
      if (cedar_fx_x(b) != x) {
        EXPECT_EQ(cedar_fx_x(b) - x, c.dx);
        at.push_back(frames);
        x = cedar_fx_x(b);
      }
    }
    std::vector<int> expected;
    for (int k = 0; k < c.steps; ++k) expected.push_back(10 + 6 * k);
    EXPECT_EQ(at, expected);
    EXPECT_EQ(frames, 10 + 6 * c.steps);
  }
  cedar_pad_lib_stop();
}

TEST_F(FxListActors, ThePuffShows12FramesAndTheCartStartsThePaletteTaskAfterItsRest) {
  Scroll(0, 512);
  const uint32_t puff = Spawn(12, 100, 600);
  int shown = 0;
  for (int f = 0; f < 20 && Live(puff); ++f) {
    Frame();
    shown += Listed(puff);
  }
  EXPECT_EQ(shown, 12);  // not on its set-up frame
  EXPECT_FALSE(Live(puff));
  // The cart: walks 144 frames, hops, rests 100, then task 5 at the
  // palette task with the layer fade's selector.
  ASSERT_EQ(shelltest::RunInKernel([] {
              cedar_task_semas_create();
              cedar_cpu.sr = 0x2700;
              cedar_cpu.a7 = cedar_wram(0x1000);
              cedar_blocks_init();
              const uint32_t cart = Spawn(1, 400, 576, 0, 1);
              wr16(cedar_wram(kWrPalEffect), 0);
              int frames = 0;
              while (Sub(cart) != 10 && frames < 1000) {
                EXPECT_EQ(cedar_task_live_mask & (1u << 5), 0u) << frames;
                Frame();
                ++frames;
              }
              // The set-up, 144 walking, the hop (43 up, 43 down to its
              // height), 100 resting, then the task's frame.
              EXPECT_EQ(frames, 1 + 144 + 43 + 43 + 100 + 1);
              EXPECT_EQ(cedar_fx_y(cart), 576);
              EXPECT_EQ(rd16(cedar_wram(kWrPalEffect)), 4u);
              EXPECT_NE(cedar_task_live_mask & (1u << 5), 0u);
              EXPECT_EQ(rd32(cedar_task_slot(5) + kSlotEntry), cedar_routine_addr(cedar_pal_task));
              cedar_task_threads_end();
            }),
            0);
}

}  // namespace
