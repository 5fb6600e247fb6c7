// Mode 4's two overlays on the action fixture: the frame course, the
// following of the player, the release and the bank slot, and the
// missing records.
#include <gtest/gtest.h>

#include "titles/cedar/data/player_data.h"
#include "titles/cedar/tests/action_fixture.h"

namespace {

namespace cp = cedar_players;
using cedartest::ModeAction;

class Mode4 : public ModeAction {
 protected:
  static constexpr uint8_t kOverlay = 12;
  // The overlays by their routine.
  uint32_t Of(CedarRoutine r) const {
    for (uint32_t o : OfType(kPoolF, kOverlay)) {
      if (rd32(o + kObjRoutine) == cedar_routine_addr(r)) return o;
    }
    return 0;
  }
};

TEST_F(Mode4, TheFirstShowsThirtyOneFramesTheSecondComesOnFrame33AndReleasesThePlayer) {
  Ask(4);
  int first_shown = 0, first_gone = 0, second_taken = 0, second_shown = 0, second_last = 0, released = 0, frozen = 0;
  // Shown: drawn in the frame (its visible byte cleared before).
  while (frame_ < 100 && (released == 0 || Of(cedar_m4_second) != 0)) {
    const int16_t x = int16_t(200 + frame_);
    wr16(p_ + kObjX + 2, uint32_t(x));
    for (uint32_t o : OfType(kPoolF, kOverlay)) wr8(o + kObjVisible, 0);
    Frame();
    const uint32_t first = Of(cedar_m4_first), second = Of(cedar_m4_second);
    if (first != 0 && rd8(first + kObjVisible) != 0) {
      EXPECT_EQ(X(first), x);
      EXPECT_EQ(Y(first), cedar_walk::kGroundWorldY - 8);
      EXPECT_EQ(cedar_gfx_bank2_request, 5);
      (rd8(first + 73) == 0 ? first_shown : frozen) += 1;
    }
    if (first == 0 && first_gone == 0) first_gone = frame_;
    if (second != 0 && second_taken == 0) second_taken = frame_;
    if (second != 0 && rd8(second + kObjVisible) != 0) {
      EXPECT_EQ(X(second), x);
      ++second_shown;
      second_last = frame_;
    }
    if (released == 0 && !Held()) released = frame_;
  }
  EXPECT_EQ(first_shown, 31);
  EXPECT_EQ(second_taken, 33);
  EXPECT_EQ(frozen, 4);
  EXPECT_EQ(first_gone, 33 + 4 + 3);  // its state 4, then 6
  EXPECT_EQ(second_shown, 31);
  EXPECT_EQ(released, second_last + 2);  // its count ends, then state 4 releases
  EXPECT_TRUE(Released());
  EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 0);
  EXPECT_EQ(rd8(cedar_wram(kWrM4Taken)), 2);
  EXPECT_EQ(cedar_gfx_bank2_request, 0);
}

TEST_F(Mode4, TheOverlaysFaceAsThePlayerAndStrikeWhileShown) {
  for (const uint8_t flags : {uint8_t(0), uint8_t(0x80)}) {
    SetUp();
    wr8(p_ + kObjFlags, flags);
    Ask(4);
    Frame();
    Frame();
    const uint32_t first = Of(cedar_m4_first);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(rd8(first + kObjFlags), flags ? 96 : 160);
    EXPECT_EQ(rd8(first + kObjCollide), 6);
    EXPECT_EQ(rd8(first + kObjHits), 2);
    EXPECT_EQ(rd8(first + 37), 0);
    while (Of(cedar_m4_second) == 0 && frame_ < 40) Frame();
    Frame();
    EXPECT_EQ(rd8(Of(cedar_m4_second) + kObjFlags), flags ? 96 : 160);
  }
}

// Without a record for the first the player is released at once; without
// one for the second the first releases him as it ends.
TEST_F(Mode4, AMissingOverlayDoesNotLeaveThePlayerHeld) {
  Fill(kPoolF, 0);
  Ask(4);
  Frame();
  EXPECT_FALSE(Held());
  EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 0);
  SetUp();
  Fill(kPoolF, 1);
  Ask(4);
  int released = 0;
  while (frame_ < 60 && released == 0) {
    Frame();
    if (!Held()) released = frame_;
  }
  EXPECT_EQ(released, 33 + 4 + 3);
  EXPECT_TRUE(Released());
  EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 0);
  EXPECT_EQ(cedar_gfx_bank2_request, 0);
  EXPECT_EQ(Of(cedar_m4_second), 0u);
}

}  // namespace
