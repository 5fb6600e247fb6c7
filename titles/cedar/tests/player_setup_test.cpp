// The player's set-up, resets, the state's first set-up and the routine
// runners on the floor fixture.
#include <gtest/gtest.h>

#include "titles/cedar/machine/frame.h"
#include "titles/cedar/players/setup.h"
#include "titles/cedar/tests/player_fixture.h"

namespace {

using namespace cedar_players;

class CedarPlayerSetup : public cedartest::PlayerOnFloor {
 protected:
  void SetUp() override {
    PlayerOnFloor::SetUp();
    cedar_options.lives[0] = 3;
    cedar_options.lives[1] = 5;
  }
  static uint32_t Object() { return cedar_wram(0x079a); }
  static int X(uint32_t o) { return int16_t(rd16(o + kPlrX + 2)); }
  static int Y(uint32_t o) { return int16_t(rd16(o + kPlrY + 2)); }
};

TEST_F(CedarPlayerSetup, InPlayHeStartsAtStageZerosPlaceTheDemoCyclesItsFour) {
  wr8(cedar_wram(kWrInGame), 1);
  cedar_players::cedar_player_setup();
  const uint32_t o = Object();
  EXPECT_EQ(rd32(cedar_wram(0x0868)), o);
  EXPECT_EQ(X(o), 192);
  EXPECT_EQ(Y(o), 72);
  EXPECT_EQ(rd8(o + kPlrForm), 1);
  EXPECT_EQ(rd8(o + kPlrPhase), 2);
  EXPECT_EQ(rd8(o + kPlrMotion), 0x80);
  EXPECT_EQ(rd8(o + kPlrStartObject), 255);
  EXPECT_EQ(rd8(o + kPlrSetting), 3);
  EXPECT_EQ(rd32(cedar_wram(kWrInputHook)), cedar_routine_addr(cedar_player_move));
  // The attract demo: its four places in turn, then the first again.
  wr8(cedar_wram(kWrInGame), 0);
  wr8(cedar_wram(kWrDemoNumber), 0);
  const int want[5][2] = {{192, 72}, {2944, 88}, {192, 88}, {192, 88}, {192, 72}};
  for (const auto& w : want) {
    cedar_players::cedar_player_setup();
    EXPECT_EQ(X(o), w[0]);
    EXPECT_EQ(Y(o), w[1]);
  }
  // Two players: the copy marked, each with his own setting byte.
  wr8(cedar_wram(kWrTwoPlayers), 1);
  cedar_players::cedar_player_setup();
  EXPECT_EQ(rd8(cedar_wram(kWrPlayer2) + kPlrSecondCopy), 128);
  EXPECT_EQ(rd8(cedar_wram(kWrPlayer2) + kPlrSetting), 5);
  EXPECT_EQ(rd8(o + kPlrSecondCopy), 0);
}

// The reset keeps the form's low two bits (0 made 1; 3 kept, which the
// tables read as 2) and frame set 3.
TEST_F(CedarPlayerSetup, TheResetKeepsTheFormAndFrameSetThree) {
  wr32(cedar_wram(0x0868), p_);
  const struct {
    uint8_t form, phase, want_form, want_phase;
  } cases[] = {{0, 1, 1, 2}, {5, 3, 1, 3}, {2, 0, 2, 2}, {3, 2, 3, 2}, {6, 1, 2, 2}};
  for (const auto& c : cases) {
    wr8(p_ + kPlrForm, c.form);
    wr8(p_ + kPlrPhase, c.phase);
    cedar_players::cedar_player_reset();
    EXPECT_EQ(rd8(p_ + kPlrForm), c.want_form) << int(c.form);
    EXPECT_EQ(rd8(p_ + kPlrPhase), c.want_phase) << int(c.form);
  }
}

// The state's set-up: the hooks, the bounds, +8 0, and the byte 30627
// below the player (outside work RAM) cleared.
TEST_F(CedarPlayerSetup, TheStateSetUpSetsTheHooksAndBoundsAndTheStrayByte) {
  wr32(cedar_wram(0x0868), p_);
  wr8(p_ - kPlayerStrayByteBelow, 0x55);
  wr8(p_ + kPlrState, 0x13);
  for (uint32_t i = 0; i < 4; ++i) wr16(cedar_wram(kWrPlayerBounds + 2 * i), 7);
  cedar_player_set_hook(kWrWalkHook, cedar_input_hands_off);
  cedar_players::cedar_player_state_init();
  EXPECT_EQ(rd8(p_ - kPlayerStrayByteBelow), 0);
  EXPECT_EQ(cedar_image_addr(0x1b8ff7), cedar_wram(0x079a) - kPlayerStrayByteBelow);
  EXPECT_EQ(rd8(p_ + kPlrState), 0);
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(int16_t(rd16(cedar_wram(kWrPlayerBounds + 2 * i))), kPlayerBounds[i]);
  EXPECT_EQ(rd32(cedar_wram(kWrPlayerHook)), cedar_routine_addr(cedar_player_control));
  EXPECT_EQ(rd32(cedar_wram(kWrWalkHook)), cedar_routine_addr(cedar_player_walk_step));
}

// The first runner clears the frame's input before the hook, the second
// does not.
TEST_F(CedarPlayerSetup, OnlyTheFirstRunnerClearsTheInput) {
  wr32(cedar_wram(0x0868), p_);
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first);
    SetUp();
    wr32(cedar_wram(0x0868), p_);
    wr8(cedar_wram(kWrPlayerInput), 1);
    if (first) {
      cedar_players::cedar_player_routine_run();
    } else {
      cedar_players::cedar_player_routine_run2();
    }
    EXPECT_EQ(rd8(p_ + kPlrMotion), first ? 0x81 : 130);
    EXPECT_EQ(rd8(cedar_wram(kWrPlayerInput)), first ? 0 : 1);
  }
}

}  // namespace
