// The player's form changes on the floor fixture with four frame-set
// blocks of ours whose entries name their block and entry (attribute =
// block x 256 + entry), a2 following +18 as the routine runner gives it.
#include <gtest/gtest.h>

#include <algorithm>

#include "titles/cedar/players/states.h"
#include "titles/cedar/tests/player_fixture.h"

namespace {

using namespace cedar_players;
using cedartest::kGround;

alignas(4) uint8_t g_blocks[4 * kFrameSetBytes];

class CedarPlayerForms : public cedartest::PlayerOnFloor {
 protected:
  void SetUp() override {
    PlayerOnFloor::SetUp();
    for (uint32_t i = 0; i < sizeof g_blocks / 16; ++i) {
      uint8_t* e = g_blocks + 16 * i;
      std::fill(e, e + 16, uint8_t(0));
      e[2] = 8;
      e[4] = 8;
      e[5] = 4;
      e[10] = uint8_t(i % 24);
      e[11] = uint8_t(i / 24);
    }
    saved_sets_ = cedar_player_frame_sets;
    cedar_player_frame_sets = Addr(g_blocks);
    wr8(p_ + kPlrPhase, 1);
    wr32(p_ + kPlrFrames, Block(1));
    cedar_cpu.a1 = p_;
    cedar_player_load_frame();
    wr16(cedar_wram(kWrPlayerBounds) + 4, 1000);  // room to walk on
  }
  void TearDown() override {
    cedar_player_frame_sets = saved_sets_;
    PlayerOnFloor::TearDown();
  }
  static uint32_t Block(int n) { return Addr(g_blocks) + kFrameSetBytes * uint32_t(n); }
  // A frame with a2 at the block of +18.
  void Run(uint8_t input, uint8_t seen = 0) {
    wr8(cedar_wram(kWrPlayerInput), input);
    wr8(cedar_wram(kWrInputSeen), seen);
    cedar_cpu.a1 = p_;
    cedar_cpu.a2 = Block(B(kPlrPhase) & 3);
    cedar_player_run_hook(kWrPlayerHook);
  }
  bool PlayerHook(CedarRoutine r) const { return rd32(cedar_wram(kWrPlayerHook)) == cedar_routine_addr(r); }
  bool InputHook(CedarRoutine r) const { return rd32(cedar_wram(kWrInputHook)) == cedar_routine_addr(r); }
  static bool Hidden() { return rd8(cedar_wram(kWrPlayerHidden)) != 0; }
  int Y() const { return W(kPlrY + 2); }
  uint32_t saved_sets_ = 0;
};

// 381 frames walking at form 0's speed, then blinks of 40 and 20 frames
// hiding him one frame in three around the return to form 1.
TEST_F(CedarPlayerForms, TheWeakeningWalksAtFormZerosSpeedAndBlinksBackToFormOne) {
  cedar_player_set_hook(kWrPlayerHook, cedar_player_weaken_start);
  Run(1);
  EXPECT_EQ(B(kPlrForm), 0);
  EXPECT_EQ(rd8(p_ + kPlrAttr + 1), 0) << "the same list in block 0";
  const std::vector<uint16_t> ring = cedartest::SoundRing();
  EXPECT_NE(std::find(ring.begin(), ring.end(), 71), ring.end());
  int slow = 0, hidden = 0, frames = 1, in_a_row = 0, most_in_a_row = 0;
  while (!PlayerHook(cedar_player_control) && frames < 600) {
    Run(1, 1);
    ++frames;
    if (B(kPlrForm) == 0 && W(kPlrSpeedX) == 230) ++slow;
    in_a_row = Hidden() ? in_a_row + 1 : 0;
    most_in_a_row = std::max(most_in_a_row, in_a_row);
    hidden += Hidden();
  }
  EXPECT_GE(slow, 381);
  EXPECT_EQ(hidden, 14 + 7);
  EXPECT_EQ(most_in_a_row, 1);
  EXPECT_FALSE(Hidden());
  EXPECT_EQ(B(kPlrForm), 1);
  EXPECT_EQ(B(kPlrPhase), 1);
  EXPECT_EQ(rd32(p_ + kPlrFrames) - Addr(g_blocks), kFrameSetBytes + uint32_t(kSetWalk));
  Run(1, 1);
  EXPECT_EQ(W(kPlrSpeedX), 435);
}

TEST_F(CedarPlayerForms, DyingDuringTheWeakeningGoesStraightToDying) {
  cedar_player_set_hook(kWrPlayerHook, cedar_player_weaken_start);
  for (int k = 0; k < 390; ++k) Run(0);
  wr8(cedar_wram(kWrPlayerHidden), 1);
  wr8(p_ + kPlrState, 8);
  Run(0);
  EXPECT_TRUE(PlayerHook(cedar_player_dying_run));
  EXPECT_FALSE(Hidden());
}

// The creature: 8 lower, walking at 460, jumping at 486 and 1056 (a jump
// beats a walk), no attack; undone by a hit at once, 8 higher again.
TEST_F(CedarPlayerForms, TheMorphWalksAndJumpsWithoutAttackingAndAHitUndoesIt) {
  cedar_player_set_hook(kWrPlayerHook, cedar_player_morph_start);
  Run(0);
  EXPECT_EQ(B(kPlrForm), 5);
  EXPECT_EQ(Y(), kGround - 8) << "8 lower, his feet where they were";
  EXPECT_TRUE(InputHook(cedar_morphstep));
  Run(1);
  Run(1, 1);
  EXPECT_EQ(W(kPlrSpeedX), 460);
  Run(0x10, 0);
  EXPECT_EQ(B(kPlrState) & 2, 0) << "no attack";
  EXPECT_NE(rd8(cedar_wram(kWrInputSeen)) & 0x10, 0);
  Run(0x21, 0);
  EXPECT_EQ(B(kPlrState), 1);
  EXPECT_EQ(W(kPlrSpeedX), 486);
  EXPECT_EQ(W(kPlrSpeedY), 1056);
  EXPECT_EQ(B(kPlrMotion), 132);
  // A hit: form bit 2 gone, 8 higher, the hit sequence's hook.
  const int y = Y();
  wr8(p_ + kPlrState, 5);
  Run(0);
  EXPECT_EQ(B(kPlrForm) & 4, 0);
  EXPECT_GE(Y(), y + 8);
  EXPECT_TRUE(PlayerHook(cedar_player_hit_air));
  EXPECT_TRUE(InputHook(cedar_player_move));
  EXPECT_EQ(rd16(cedar_wram(kMorphBytes.timer)), 0u);
}

// Left alone the morph ends after its 261 frames and blinks: the posture's
// list of the frame set (a posture past the table the standing list), the
// movement back, the control back.
TEST_F(CedarPlayerForms, TheMorphEndsOnThePosturesListAndGivesTheControlBack) {
  EXPECT_EQ(cedar_player_posture_list(3), 144);
  EXPECT_EQ(cedar_player_posture_list(4), 128);
  EXPECT_EQ(cedar_player_posture_list(18), 0);
  EXPECT_EQ(cedar_player_posture_list(255), 0);
  cedar_player_set_hook(kWrPlayerHook, cedar_player_morph_start);
  int frames = 0, y_back = 0;
  while (!PlayerHook(cedar_player_control) && frames < 600) {
    Run(0, 0);
    ++frames;
    if (y_back == 0 && !(B(kPlrForm) & 4)) y_back = frames;
  }
  EXPECT_GT(y_back, 261);
  EXPECT_TRUE(InputHook(cedar_player_move));
  EXPECT_EQ(B(kPlrForm), 1);
  EXPECT_EQ(Y(), kGround);
}

// The form gain: +16 1, +17 1, +18 2, the lists on by a block, sound 57.
TEST_F(CedarPlayerForms, TheFormGainMovesTheListsOnByABlock) {
  wr32(p_ + kPlrFrames, Block(1) + kSetWalk);
  wr32(p_ + kPlrAttackBack, Block(1) + kSetCrouch);
  wr8(cedar_wram(kWrUntouchable), 1);
  cedar_player_set_hook(kWrPlayerHook, cedar_player_form_up);
  Run(0);
  EXPECT_EQ(B(kPlrTimer), 1);
  EXPECT_EQ(B(kPlrForm), 1);
  EXPECT_EQ(B(kPlrPhase), 2);
  EXPECT_EQ(rd32(p_ + kPlrAttackBack), Block(2) + kSetCrouch);
  EXPECT_TRUE(PlayerHook(cedar_player_control));
  EXPECT_EQ(rd8(cedar_wram(kWrUntouchable)), 0);
  const std::vector<uint16_t> ring = cedartest::SoundRing();
  EXPECT_NE(std::find(ring.begin(), ring.end(), 57), ring.end());
  EXPECT_EQ(rd8(p_ + kPlrAttr + 1), 2) << "a frame of block 2";
}

}  // namespace
