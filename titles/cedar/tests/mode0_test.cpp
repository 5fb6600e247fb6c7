// Mode 0's column and pairs on the action fixture: the frame-by-frame
// course (column, centre, poses, pairs, release, bank slot), the phases,
// the retries of an emission without a record and the start without one.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "titles/cedar/data/player_data.h"
#include "titles/cedar/flow/stage_flow.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/tests/action_fixture.h"

namespace {

namespace cp = cedar_players;
using cedartest::ModeAction;

struct Piece {
  int frame;
  uint8_t variant;
  int16_t x, y;
  uint8_t phase, attribute;
};

class Mode0 : public ModeAction {
 protected:
  static constexpr uint8_t kPiece = 9;
  // The pieces made since the last call: records not seen before, or
  // seen with another place or variant (a record given back and taken
  // again).
  std::vector<Piece> NewPieces() {
    std::vector<Piece> out;
    std::map<uint32_t, Piece> now;
    for (uint32_t f : OfType(kPoolF, kPiece)) {
      const Piece p{frame_, rd8(f + 11), X(f), Y(f), rd8(f + 75), rd8(f + 37)};
      const auto it = seen_.find(f);
      const bool same = it != seen_.end() && it->second.variant == p.variant && it->second.x == p.x && it->second.y == p.y;
      now[f] = same ? it->second : p;
      if (!same) out.push_back(p);
    }
    seen_ = now;
    return out;
  }
  std::map<uint32_t, Piece> seen_;
  uint32_t ActionRoutine() const { return rd32(cedar_wram(kWrModeRoutine)); }
  uint32_t Emitter() const {
    const auto e = OfType(kPoolF, 0);
    return e.empty() ? 0 : e[0];
  }
};

TEST_F(Mode0, TheColumnTheCentreThePosesAndTheEightPairsComeFrameByFrameAndTheEmitterReleasesThePlayer) {
  const int16_t ground = cedar_walk::kGroundWorldY;
  Ask(0);
  Frame();
  EXPECT_EQ(rd8(cedar_wram(kWrHold)), 1);
  EXPECT_EQ(cedar_m0_column_flag, 1u);
  EXPECT_EQ(cedar_gfx_bank2_request, 2);
  std::vector<Piece> pieces;
  int pose_a = 0, pose_b = 0, flag_down = 0, released = 0;
  while (frame_ < 120 && released == 0) {
    Frame();
    for (const Piece& p : NewPieces()) pieces.push_back(p);
    if (pose_a == 0 && ActionRoutine() == cedar_routine_addr(cedar_players::cedar_special_loop2)) pose_a = frame_;
    if (pose_b == 0 && ActionRoutine() == cedar_routine_addr(cedar_players::cedar_special_loop3)) pose_b = frame_;
    if (flag_down == 0 && cedar_m0_column_flag == 0) flag_down = frame_;
    if (!Held()) released = frame_;
  }
  ASSERT_EQ(pieces.size(), 6u + 1u + 16u);
  // Six column pieces from 288 above the player, one every 3 frames, 48 lower each.
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(pieces[k].frame, 2 + 3 * k);
    EXPECT_EQ(pieces[k].variant, 2);
    EXPECT_EQ(pieces[k].x, 200);
    EXPECT_EQ(pieces[k].y, ground + 288 - 48 * k);
    EXPECT_EQ(pieces[k].phase, k % 3);
    EXPECT_EQ(pieces[k].attribute, 1);
  }
  // The centre piece and pose A on the frame after the sixth; pose B 20 frames on.
  const Piece& centre = pieces[6];
  EXPECT_EQ(centre.frame, 18);
  EXPECT_EQ(centre.variant, 3);
  EXPECT_EQ(centre.x, 200);
  EXPECT_EQ(centre.y, ground);
  EXPECT_EQ(centre.attribute, 0);
  EXPECT_EQ(pose_a, 18);
  EXPECT_EQ(pose_b, 38);
  // Eight pairs on the next frames, every 3, 48 further out each, in step.
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const Piece& right = pieces[7 + 2 * k];
    const Piece& left = pieces[8 + 2 * k];
    EXPECT_EQ(right.frame, 39 + 3 * k);
    EXPECT_EQ(left.frame, right.frame);
    EXPECT_EQ(right.variant, 1);
    EXPECT_EQ(left.variant, 0);
    EXPECT_EQ(right.x, 200 + 48 * (k + 1));
    EXPECT_EQ(left.x, 200 - 48 * (k + 1));
    EXPECT_EQ(right.y, ground);
    EXPECT_EQ(right.attribute, 2);
    EXPECT_EQ(left.attribute, 3);
    EXPECT_EQ(right.phase, k % 3);
    EXPECT_EQ(left.phase, k % 3);
  }
  // Sub-state 6 the frame after the eighth pair, state 4 three frames on
  // (its run the next frame drops the column flag), then 6.
  EXPECT_EQ(flag_down, 60 + 5);
  EXPECT_EQ(released, flag_down + 1);
  EXPECT_TRUE(Released());
  EXPECT_EQ(rd8(cedar_wram(kWrHold)), 0);
  EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 0);
  EXPECT_EQ(Emitter(), 0u);
  // The emitter ended before its last pieces: the last of them puts the slot back.
  EXPECT_EQ(cedar_gfx_bank2_request, 2);
  while (rd8(cedar_wram(kWrM0Pieces)) != 0 && frame_ < 200) Frame();
  EXPECT_EQ(cedar_gfx_bank2_request, 0);
  EXPECT_TRUE(OfType(kPoolF, kPiece).empty());
}

TEST_F(Mode0, PiecesLiveTwentyFourFramesAfterTheirSetUpAndTheColumnsThirtyEight) {
  for (uint8_t v = 0; v < 4; ++v) {
    SetUp();
    const uint32_t f = cp::TakeF();
    cp::OwnRoutine(f, cedar_m0_piece);
    wr8(f + kObjType, 9);
    wr8(f + 11, v);
    wr8(cedar_wram(kWrM0Pieces), 1);
    int frames = 0;
    while (!OfType(kPoolF, kPiece).empty() && frames < 60) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(frames, 1 + (v == 2 ? 38 : 24)) << int(v);  // the set-up frame, then its life
    EXPECT_EQ(rd8(cedar_wram(kWrM0Pieces)), 0);
  }
}

// Without a record the emitter is missing: the player is released at once
// and the flag that stops the stage's platforms is not raised.
TEST_F(Mode0, WithoutARecordThePlayerIsReleasedAndTheFlagStaysDown) {
  Fill(kPoolF, 0);
  Ask(0);
  Frame();
  EXPECT_FALSE(Held());
  EXPECT_TRUE(Released());
  EXPECT_EQ(rd8(cedar_wram(kWrHold)), 0);
  EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 0);
}

TEST_F(Mode0, AnEmissionWithoutARecordIsTriedAgainEveryThirdFrameAndAHalfPairRepeatsBoth) {
  Ask(0);
  Frame();
  const uint32_t e = Emitter();
  ASSERT_NE(e, 0u);
  // The column: no record on the first try.
  Fill(kPoolF, 0);
  Frame();
  EXPECT_EQ(rd8(e + 74), 6);
  EXPECT_EQ(rd8(e + 15), 3);
  EXPECT_EQ(rd8(cedar_wram(kWrM0Pieces)), 0);
  // Pairs: one record at the first pair's emission.
  wr8(e + 73, 4);
  wr8(e + 74, 8);
  wr8(e + 75, 0);
  wr8(e + 15, 1);
  wr16(e + 20, 200);
  cp::SetX(e, 200);
  // One record for the pair.
  const uint32_t one = cedar_pool_object(kPoolF, 17);
  ASSERT_NE(one, e);
  cedar_cpu.a1 = one;
  cedar_obj_free_f();
  Frame();
  EXPECT_EQ(rd8(e + 74), 8);
  EXPECT_EQ(rd8(e + 75), 0);
  EXPECT_EQ(cp::X(e), 248);  // the right-hand column moved on
  EXPECT_EQ(int16_t(rd16(e + 20)), 200);
  EXPECT_EQ(rd8(cedar_wram(kWrM0Pieces)), 1);
}

}  // namespace
