// The player's ladders, hit sequence and stage-clear start on the floor
// fixture: a ladder at x 160-175 (its right half; the left half's codes at
// x 144-159) with its end cells above the floor and on the top floor.
#include <gtest/gtest.h>

#include <vector>

#include "titles/cedar/graphics/gfx_stream.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/tests/player_fixture.h"

namespace {

using namespace cedar_players;
using cedartest::kGround;

constexpr uint16_t kRightHalf = 2016, kLeftHalf = 1984;
// The top floor's surface at row 160: standing there y is 865.
constexpr int16_t kTop = 1024 - 159;

class CedarPlayerStates : public cedartest::PlayerOnFloor {
 protected:
  void SetUp() override {
    PlayerOnFloor::SetUp();
    cedar_stream_gfx.set3_flag = 0;
    // The ladder's end cells: at the foot (rows 240-255) and above the
    // top floor (rows 144-159), both halves.
    for (uint32_t r : {240u, 144u}) {
      Cell(144, r, 0, kLeftHalf);
      Cell(160, r, 0, kRightHalf);
    }
    Floor(128, 400, 160, 1);
  }
  bool InputHook(CedarRoutine r) const { return rd32(cedar_wram(kWrInputHook)) == cedar_routine_addr(r); }
  bool PlayerHook(CedarRoutine r) const { return rd32(cedar_wram(kWrPlayerHook)) == cedar_routine_addr(r); }
  int Y() const { return W(kPlrY + 2); }
  // Frames with `input` until `done` holds (at most `limit`); how many ran.
  template <typename F>
  int Until(uint8_t input, F done, int limit = 400) {
    int n = 0;
    while (!done() && n < limit) {
      Frame(input, input);
      ++n;
    }
    return n;
  }
};

// Within 8 pixels of the ladder's centre column he is shifted onto it, 9
// away he walks on; none while the streaming flag is set.
TEST_F(CedarPlayerStates, ALadderIsTakenWithinEightPixelsOfItsCentreColumn) {
  const struct {
    int16_t x;
    bool region, climbs;
    int16_t on;
  } cases[] = {
      {165, false, true, 160}, {168, false, true, 160}, {169, false, false, 0},
      {152, false, true, 159}, {151, false, true, 159}, {150, false, false, 0}, {165, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << (c.region ? " region" : ""));
    SetUp();
    cedar_stream_gfx.set3_flag = c.region ? 1 : 0;
    wr16(p_ + kPlrX + 2, uint16_t(c.x));
    Frame(8);
    EXPECT_EQ(InputHook(cedar_player_ladder_up_enter), c.climbs);
    if (!c.climbs) continue;
    EXPECT_EQ(B(kPlrMotion), 0xa0);
    EXPECT_EQ(rd8(cedar_wram(kWrLadderFlag)), 1);
    Frame(8, 8);
    EXPECT_EQ(X(), c.on);
    EXPECT_EQ(Posture(), kPostureClimb);
    EXPECT_EQ(List(), int(kSetClimb));
    EXPECT_TRUE(InputHook(cedar_player_ladder_climb));
  }
}

// Up the ladder at the form's speed to its top, off onto the top floor;
// down again from the top and to its foot.
TEST_F(CedarPlayerStates, ClimbingUpAndDownLeavesAtTheTopAndTheFoot) {
  for (const auto& [form, speed] : {std::pair<uint8_t, int16_t>{0, 204}, {1, 358}, {2, 384}}) {
    SCOPED_TRACE(int(form));
    SetUp();
    wr8(p_ + kPlrForm, form);
    wr16(p_ + kPlrX + 2, 164);
    Frame(8);
    Frame(8, 8);
    EXPECT_EQ(W(kPlrSpeedY), speed);
    EXPECT_LT(Until(8, [&] { return InputHook(cedar_player_ladder_off_top); }), 400);
    EXPECT_EQ(List(), int(kSetLadderTop));
    EXPECT_LT(Until(8, [&] { return InputHook(cedar_player_move); }), 10);
    EXPECT_EQ(Y(), kTop);
    EXPECT_EQ(B(kPlrMotion) & 0x3f, 1);
  }
  // Down from the top: the top's frames, then the climb down to the foot.
  const int top_frames = Until(4, [&] { return InputHook(cedar_player_ladder_climb); });
  EXPECT_LT(top_frames, 10);
  EXPECT_GE(top_frames, 3);
  EXPECT_EQ(X(), 160);
  EXPECT_LT(Until(4, [&] { return InputHook(cedar_player_move); }), 400);
  EXPECT_EQ(Y(), kGround);
  EXPECT_EQ(List(), 0);
  // Neither up nor down: he hangs still.
  SetUp();
  wr16(p_ + kPlrX + 2, 164);
  Frame(8);
  Frame(8, 8);
  const int y = Y();
  Frame(0, 0);
  Frame(0, 0);
  EXPECT_EQ(Y(), y);
}

// Knocked away from his facing at 512 and 1088 with -56, in form 1 and
// frame set 1; landed, he blinks 120 frames, shown one in three, moving on.
TEST_F(CedarPlayerStates, AHitKnocksHimAwayThenHeBlinksWhileHeMoves) {
  for (uint8_t facing : {0x81, 0x41}) {
    SCOPED_TRACE(int(facing));
    SetUp();
    wr8(p_ + kPlrForm, 2);
    wr8(p_ + kPlrMotion, facing);
    wr8(p_ + kPlrState, 4);
    Frame(0);
    const bool was_left = facing & 0x40;
    EXPECT_TRUE(PlayerHook(cedar_player_hit_air));
    EXPECT_EQ(W(kPlrSpeedX), was_left ? 512 : -512);
    EXPECT_EQ(B(kPlrMotion), was_left ? 0x84 : 0x44);
    EXPECT_EQ(rd16(p_ + kPlrAttr) & 0x20, was_left ? 0x20 : 0);
    EXPECT_EQ(W(kPlrAccelY), -56);
    EXPECT_EQ(B(kPlrForm), 1);
    EXPECT_EQ(B(kPlrPhase), 1);
    EXPECT_EQ(rd32(p_ + kPlrFrames), cedar_player_hit_list);
    const std::vector<uint16_t> ring = cedartest::SoundRing();
    EXPECT_NE(std::find(ring.begin(), ring.end(), 69), ring.end());
    EXPECT_LT(Until(0, [&] { return PlayerHook(cedar_player_hit_blink); }), 100);
    EXPECT_EQ(B(kPlrState) & 5, 0);
    EXPECT_EQ(B(kPlrMotion) & 0xc0, facing & 0xc0) << "his facing back";
    // The blink: standing he is shown one frame in three; walking on (a
    // frame load shows him) he moves as ever; then the control again.
    const int x = X();
    int shown = 0, frames = 0;
    while (PlayerHook(cedar_player_hit_blink) && frames < 200) {
      const bool walk = frames >= 60;
      // One attack press among the walking frames.
      const uint8_t in = walk ? (frames == 100 ? 0x11 : 1) : 0;
      Frame(in, walk ? 1 : 0);
      if (frames == 100) {
        EXPECT_EQ(B(kPlrState) & 2, 2) << "he attacks while blinking";
      }
      if (!walk) shown += rd16(p_ + kPlrSpriteBase) != 0;
      ++frames;
    }
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(shown, 20);
    EXPECT_GT(X(), x + 30);
    EXPECT_TRUE(PlayerHook(cedar_player_control));
  }
}

// The stage-end item: landing first; then the clear walk at once, or at
// stage 7 a wait of 30 frames and the stage's end, but in mode 6 with +59;
// the clear walk is 120 frames of pose and 48 of walking right.
TEST_F(CedarPlayerStates, TheStageEndItemLandsThenClearsOrWaitsAtStageSeven) {
  const struct {
    uint8_t stage, mode, b59;
    bool airborne;
    int frames;
  } cases[] = {
      {0, 0, 0, false, 169}, {7, 0, 0, false, 31}, {7, 6, 1, false, 169}, {7, 6, 0, false, 31}, {3, 0, 0, true, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.stage) << " mode " << int(c.mode) << " +59 " << int(c.b59));
    SetUp();
    wr8(p_ + kPlrStage, c.stage);
    wr8(p_ + kPlrMode, c.mode);
    wr8(p_ + 59, c.b59);
    wr8(p_ + kPlrPhase, 1);
    wr8(cedar_wram(kWrAuraReq), 1);
    if (c.airborne) {
      wr8(p_ + kPlrState, 1);
      wr16(p_ + kPlrY + 2, uint16_t(kGround + 30));
      wr32(p_ + kPlrContact, cedar_routine_addr(cedar_player_fall));
      wr16(p_ + kPlrAccelY, uint16_t(-133));
    }
    cedar_player_set_hook(kWrPlayerHook, cedar_player_end_item);
    const int frames = Until(0, [] { return rd8(cedar_wram(0x092c)) == 255; });
    EXPECT_EQ(rd8(cedar_wram(kWrAuraReq)), 0);
    if (c.airborne) {
      EXPECT_EQ(Y(), kGround);
      EXPECT_GT(frames, 5);
      continue;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(B(kPlrPhase), 2);
    EXPECT_EQ(B(kPlrMotion), 0x81);
    EXPECT_EQ(rd8(cedar_wram(kWrStageEndSeen)), 255);
    EXPECT_EQ(rd8(cedar_wram(kWrUntouchable)), 255);
    // The clear walk walks him right for its last 48 frames.
    EXPECT_EQ(X() > 150, c.frames == 169);
  }
}

}  // namespace
