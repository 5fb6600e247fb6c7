// The player's dying, pit and sinking on the floor fixture, the dying
// list the fixture's frame set (its entries' times 0: a step each frame).
#include <gtest/gtest.h>

#include <algorithm>

#include "titles/cedar/machine/frame.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/tests/player_fixture.h"

namespace {

using namespace cedar_players;
using cedartest::g_set;
using cedartest::kGround;

class CedarPlayerDying : public cedartest::PlayerOnFloor {
 protected:
  void SetUp() override {
    PlayerOnFloor::SetUp();
    saved_list_ = cedar_player_dying_list;
    cedar_player_dying_list = Addr(g_set);
    cedar_pause_pad = 1;
  }
  void TearDown() override {
    cedar_player_dying_list = saved_list_;
    PlayerOnFloor::TearDown();
  }
  bool PlayerHook(CedarRoutine r) const { return rd32(cedar_wram(kWrPlayerHook)) == cedar_routine_addr(r); }
  static bool LifeLost() { return rd8(cedar_wram(kWrLifeLost)) == 255; }
  int Y() const { return W(kPlrY + 2); }
  uint32_t saved_list_ = 0;
};

// Killed facing left he flies right at 460 (+9 0x84), facing right left;
// the hop routines turn him about first and hop straight up.
TEST_F(CedarPlayerDying, KilledHeIsThrownAwayFromHisFacing) {
  const struct {
    CedarRoutine start;
    uint8_t facing, motion;
    int16_t speed_x, speed_y, gravity;
  } cases[] = {
      {nullptr, 0x41, 0x84, 460, 1024, -56},           {nullptr, 0x81, 0x44, -460, 1024, -56},
      {cedar_player_die, 0x81, 0x84, 0, 1024, -56},     {cedar_player_die, 0x41, 0x44, 0, 1024, -56},
      {cedar_player_die_soft, 0x81, 0x84, 0, 256, -40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.start ? "hop " : "control ") << int(c.facing));
    SetUp();
    wr8(p_ + kPlrForm, 2);
    wr8(p_ + kPlrMotion, c.facing);
    wr8(cedar_wram(kWrPlayerInput), 0x31);
    if (c.start) {
      cedar_player_set_hook(kWrPlayerHook, c.start);
    } else {
      wr8(p_ + kPlrState, 8);
    }
    Frame(0x31);
    EXPECT_TRUE(PlayerHook(cedar_player_dying_run));
    EXPECT_EQ(B(kPlrMotion), c.motion);
    EXPECT_EQ(W(kPlrSpeedX), c.speed_x);
    EXPECT_EQ(W(kPlrAccelY), c.gravity);
    EXPECT_EQ(B(kPlrState), 9);
    EXPECT_EQ(cedar_pause_pad, 255);
    EXPECT_EQ(rd16(cedar_wram(kWrPlayerInput)), 0u);
    const std::vector<uint16_t> ring = cedartest::SoundRing();
    EXPECT_NE(std::find(ring.begin(), ring.end(), 8), ring.end());
    if (c.start) {
      EXPECT_EQ(B(kPlrForm), 0);
      EXPECT_EQ(rd8(cedar_wram(kWrUntouchable)), 255);
    }
  }
}

// The dying frames stop at 8 in the air and 9 on the ground; the life is
// lost when they would pass 9.
TEST_F(CedarPlayerDying, TheDyingFramesStopAtEightInTheAirAndNineOnTheGround) {
  wr8(p_ + kPlrState, 8);
  int most_in_air = 0, frames = 0;
  while (!LifeLost() && frames < 300) {
    Frame(0);
    if (B(kPlrState) & 1) most_in_air = std::max(most_in_air, int(B(kPlrFrameNo)));
    EXPECT_LE(B(kPlrFrameNo), 9);
    ++frames;
  }
  EXPECT_TRUE(LifeLost());
  EXPECT_EQ(most_in_air, 8);
  EXPECT_EQ(B(kPlrFrameNo), 9);
  EXPECT_EQ(Y(), kGround);
  EXPECT_EQ(rd16(p_ + kPlrAttr) & ~0x20, 9) << "the last dying frame";
}

// Through the bottom bound: the pit, the life lost 90 frames after.
TEST_F(CedarPlayerDying, ThePitEndsTheLifeNinetyFramesAfterItStarts) {
  wr16(cedar_wram(kWrCameraY + 2), uint16_t(kGround - 10));
  wr8(p_ + kPlrState, 1);
  wr16(p_ + kPlrY + 2, uint16_t(kGround - 10));
  wr16(p_ + kPlrSpeedY, uint16_t(-512));
  wr32(p_ + kPlrContact, cedar_routine_addr(cedar_player_fall));
  Frame(0);
  ASSERT_TRUE(PlayerHook(cedar_player_pit_fall));
  Frame(0);
  EXPECT_EQ(cedar_pause_pad, 255);
  EXPECT_EQ(B(kPlrState), 8);
  EXPECT_EQ(B(kPlrForm), 1);
  int frames = 0;
  while (!LifeLost() && frames < 200) {
    Frame(0);
    ++frames;
  }
  EXPECT_EQ(frames, 91);
}

// 78 frames of sinking at -128 (half a pixel a frame), then still.
TEST_F(CedarPlayerDying, SinkingLastsSeventyEightFrames) {
  wr16(p_ + kPlrY + 2, 900);
  cedar_player_set_hook(kWrPlayerHook, cedar_player_sink_start);
  Frame(0);
  EXPECT_EQ(W(kPlrSpeedY), -128);
  EXPECT_EQ(cedar_pause_pad, 255);
  for (int k = 0; k < 100; ++k) Frame(0);
  EXPECT_EQ(Y(), 900 - 39);
  EXPECT_TRUE(PlayerHook(cedar_player_sink));
  EXPECT_FALSE(LifeLost());
}

}  // namespace
