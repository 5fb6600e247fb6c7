// ILEX's player over our data's ROM part on a flat floor (rows 13-15 of
// the layer solid: the player stands at y 63): walking and the screen's
// edges, the ladders, crouching, landing, throwing while walking and
// falling, the altered form; the hit with and without armour, the block
// landing; the throw's allowance and place, the flight's range, the
// impact's kind, the death.
#include <gtest/gtest.h>

#include <vector>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/port/pads.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexplayer;
namespace rom = ilexrom;

constexpr uint32_t P = kRecord;

class IlexPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ilextest::ResetRings();
    ilextest::LoadRom();
    ilex_wr8(ilexmap::kInGame, 1);
    for (uint32_t column = 0; column < 32; ++column)
      for (uint32_t row = 13; row < 16; ++row) ilex_wr8(0x2800 + 32 * column + row, 0x10);
    Place(0x0080, 63);
  }
  // The player started (state 1) at (x, y), facing right, armoured.
  static void Place(uint32_t x, uint32_t y) {
    ilex_fill(P, 48, 0);
    ilex_wr8(P + kActive, 1);
    ilex_wr8(P + kVisible, 1);
    ilex_wr16(P + kX, x);
    ilex_wr16(P + kY, y);
    ilex_anim_set(rom::kPlayerStartScript, kHandle);
    ilex_player_frame();
    ASSERT_EQ(ilex_rd8(P + kState), 1);
  }
  // One game frame of the player with `input` on the pad.
  static void Frame(uint8_t input) {
    ilex_wr8(kPadPrev, ilex_rd8(kPadNow));
    ilex_wr8(kPadNow, input);
    ilex_wr16(ilexmap::kFrameCount, ilex_rd16(ilexmap::kFrameCount) + 1u);
    ilex_player_frame();
  }
  static void Frames(uint8_t input, int n) {
    for (int i = 0; i < n; ++i) Frame(input);
  }
  static uint32_t X() { return ilex_rd16(P + kX); }
  static uint32_t Y() { return ilex_rd16(P + kY); }
  static uint32_t Y24() { return uint32_t(ilex_rd16(P + kY)) << 8 | ilex_rd8(P + kY + 2); }
  static uint8_t Byte(uint32_t field) { return ilex_rd8(P + field); }
  static uint32_t Shown() { return ilex_rd16(P + kAnimFrame); }
  static uint32_t Script(uint32_t table) { return ilex_player_pose_script(table, kHandle); }
};

// ---- Movement -----------------------------------------------------------------------------

TEST_F(IlexPlayer, WalkingStopsTenPixelsInsideEitherEdgeOfTheView) {
  ilex_wr16(ilexmap::kScrollX, 0x0100);
  struct Case {
    uint8_t input;
    uint32_t x;
    bool moves;
  };
  for (const Case& c : {Case{kRight, 0x0100 + 246, true}, Case{kRight, 0x0100 + 247, false},
                        Case{kLeft, 0x0100 + 10, true}, Case{kLeft, 0x0100 + 9, false}}) {
    SCOPED_TRACE(testing::Message() << int(c.input) << " at camera + " << c.x - 0x100);
    Place(c.x, 63);
    // The direction already held and walked.
    ilex_wr8(P + kMoveDir, c.input == kRight ? 1 : 2);
    ilex_wr8(P + kFacingSide, c.input == kRight ? 1 : 2);
    ilex_wr8(kPadNow, c.input);
    Frame(c.input);
    EXPECT_EQ(X() != c.x, c.moves);
    if (c.moves) {
      EXPECT_EQ(ilex_rd8(P + kMoveDir), c.input == kRight ? 1 : 2);
    }
  }
}

TEST_F(IlexPlayer, OnALadderUpClimbsAtTheUpSpeedAndReleasingStops) {
  // A ladder (odd code: the player stands at its column's x) from the
  // floor up.
  for (uint32_t row = 0; row < 13; ++row) ilex_wr8(0x2800 + 32 * 8 + row, 65);
  Place(0x0080, 63);
  Frames(kUp, 2);
  EXPECT_EQ(Byte(kOnLadder), 1);
  EXPECT_EQ(Byte(kLadderDir), 3);
  EXPECT_EQ(Shown(), ilex_rd16(rom::kLadderPose));
  const int32_t speed = int16_t(ilex_rd16(rom::kLadderUp));
  for (int i = 0; i < 5; ++i) {
    const uint32_t before = Y24();
    Frame(kUp);
    EXPECT_EQ(int32_t(Y24() - before), speed) << i;
  }
  const uint32_t held = Y24();
  Frames(0, 5);
  EXPECT_EQ(Y24(), held);
  EXPECT_EQ(Byte(kOnLadder), 1);
}

// At the top the rungs end under the player's waist: the first top frame,
// the second at 10, on foot at 17, the player not moving meanwhile. Down
// from a ladder's top: 14 lower at once, the second top frame, the first at
// 10 of the count down from 17, then the ladder pose and the climb down.
TEST_F(IlexPlayer, ALaddersTopTakesSeventeenFramesOffAndOnWithItsTwoFrames) {
  for (uint32_t row = 9; row < 13; ++row) ilex_wr8(0x2800 + 32 * 8 + row, 65);
  const uint32_t top1 = ilex_rd16(rom::kLadderTop1), top2 = ilex_rd16(rom::kLadderTop2);
  Place(0x0080, 112);
  ilex_wr8(P + kOnLadder, 1);
  ilex_wr8(P + kLadderDir, 3);
  ilex_wr8(kPadNow, kUp);
  std::vector<uint32_t> shown;
  for (int f = 0; f < 18; ++f) {
    Frame(kUp);
    shown.push_back(Shown());
    if (f < 17) {
      EXPECT_EQ(Y(), 112u) << f;
      EXPECT_EQ(Byte(kOnLadder), 1) << f;
    }
  }
  EXPECT_EQ(shown[0], top1);
  EXPECT_EQ(shown[9], top1);
  EXPECT_EQ(shown[10], top2);
  EXPECT_EQ(shown[16], top2);
  EXPECT_EQ(shown[17], Script(rom::kStandPose));
  EXPECT_EQ(Byte(kOnLadder), 0);
  // On again from above: the rungs 18 below the standing player.
  Place(0x0080, 127);
  ilex_wr8(kPadNow, kDown);
  shown.clear();
  for (int f = 0; f < 17; ++f) {
    Frame(kDown);
    shown.push_back(Shown());
    if (f < 16) {
      EXPECT_EQ(Y(), 113u) << f;
    }
  }
  EXPECT_EQ(Byte(kOnLadder), 1);
  EXPECT_EQ(Byte(kLadderDir), 4);
  EXPECT_EQ(shown[0], top2);
  EXPECT_EQ(shown[6], top2);
  EXPECT_EQ(shown[7], top1);
  EXPECT_EQ(shown[15], top1);
  EXPECT_EQ(shown[16], ilex_rd16(rom::kLadderPose));
  EXPECT_EQ(Y(), 112u);
}

// In the air a wall or the view's edge stops the move 11 short of it.
TEST_F(IlexPlayer, InTheAirTheMoveStopsElevenInsideTheView) {
  ilex_wr16(ilexmap::kScrollX, 0x0100);
  struct Case {
    bool right;
    uint32_t x;
    bool stops;
  };
  for (const Case& c : {Case{true, 0x0100 + 245, false}, Case{true, 0x0100 + 246, true}, Case{false, 0x0100 + 11, false},
                        Case{false, 0x0100 + 10, true}}) {
    SCOPED_TRACE(testing::Message() << c.right << " " << c.x - 0x100);
    Place(c.x, 100);
    ilex_wr8(P + kMoveDir, c.right ? 1 : 2);
    ilex_wr8(P + kCrouching, 1);
    if (c.right) ilex_player_edge_right(kHandle);
    else ilex_player_edge_left(kHandle);
    EXPECT_EQ(Byte(kMoveDir), c.stops ? 0 : c.right ? 1 : 2);
    EXPECT_EQ(Byte(kCrouching), 0);
  }
}

TEST_F(IlexPlayer, DownWithoutALadderCrouchesUntilFifteenFramesAfterReleaseOrSevenWithADirection) {
  Frames(kDown, 2);
  EXPECT_EQ(Byte(kCrouching), 1);
  EXPECT_EQ(ilex_rd16(P + kAnimPtr), Script(rom::kCrouchPose));
  // Released: the 15th frame after stands up.
  Frames(0, 14);
  EXPECT_EQ(Byte(kCrouching), 1);
  Frame(0);
  EXPECT_EQ(Byte(kCrouching), 0);
  // Down and then a direction held the way the player faces: with the
  // timer at 7 (as the last crouch left it), 7 frames after down is let go.
  Frames(kDown, 2);
  ASSERT_EQ(Byte(kCrouching), 1);
  Frames(kDown | kRight, 2);
  ilex_wr8(P + kTimer, 7);
  Frames(kRight, 6);
  EXPECT_EQ(Byte(kCrouching), 1);
  Frame(kRight);
  EXPECT_EQ(Byte(kCrouching), 0);
  EXPECT_EQ(ilex_rd8(P + kTimer), 7);
}

TEST_F(IlexPlayer, LandingByState) {
  struct Case {
    uint8_t state, step;
    uint8_t state_after, step_after;
  };
  for (const Case& c : {Case{2, 2, 1, 0}, Case{5, 2, 4, 0}, Case{4, 1, 4, 0}, Case{3, 3, 3, 4}}) {
    SCOPED_TRACE(int(c.state));
    ilex_wr8(P + kState, c.state);
    ilex_wr8(P + kStep, c.step);
    ilex_wr8(kAirborne, 1);
    ilex_player_land(kHandle);
    EXPECT_EQ(Byte(kState), c.state_after);
    EXPECT_EQ(Byte(kStep), c.step_after);
    EXPECT_EQ(ilex_rd8(kAirborne), c.state == 3 ? 1 : 0);
  }
  EXPECT_EQ(ilextest::Queued(), (std::vector<uint8_t>{5, 5, 5, 5}));
}

TEST_F(IlexPlayer, AThrowFreezesWalkingButNotFalling) {
  Frames(kRight, 3);
  const uint32_t x = X();
  ilex_wr8(P + kThrowTimer, 10);
  ilex_wr8(P + kSub, 1);
  Frame(kRight);
  EXPECT_EQ(X(), x);
  // Off the floor: the fall goes on while throwing.
  Place(0x0080, 100);
  Frame(0);
  ASSERT_EQ(Byte(kStep), 1);
  ilex_wr8(P + kThrowTimer, 10);
  ilex_wr8(P + kSub, 1);
  const uint32_t y = Y24();
  Frame(0);
  EXPECT_LT(Y24(), y);
}

TEST_F(IlexPlayer, TheAlteredFormCountsDownEverySixtyFourFramesAndRestoresAtOne) {
  ilex_wr8(P + kState, 4);
  ilex_wr8(P + kFormTimer, 3);
  ilex_wr8(kFormFlag, kFormAltered);
  ilex_wr16(P + kWalkSpeed, 0x1234);
  ilex_wr16(ilexmap::kFrameCount, 0x0100);
  std::vector<uint32_t> changes;  // the frames form_timer changed at
  uint8_t timer = 3;
  for (int f = 1; f <= 200 && Byte(kState) == 4; ++f) {
    Frame(0);
    if (Byte(kFormTimer) != timer) changes.push_back(ilex_rd16(ilexmap::kFrameCount));
    timer = Byte(kFormTimer);
  }
  // 3 to 2 and 2 to 1 on the 64th frames; at 1 the change back, 32 frames
  // of blinking, then on foot.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0], 0x0140u);
  EXPECT_EQ(changes[1], 0x0180u);
  EXPECT_EQ(changes[2], 0x0180u + 32);
  EXPECT_EQ(Byte(kState), 1);
  EXPECT_EQ(Byte(kFormTimer), 0);
  EXPECT_EQ(ilex_rd8(kFormFlag), kFormEnded);
  EXPECT_EQ(ilex_rd16(P + kWalkSpeed), rom::kWalkSpeeds);
  EXPECT_EQ(ilex_rd16(P + kAnimPtr), Script(rom::kStandPose));
}

// ---- The hit and the block landing ---------------------------------------------------------

TEST_F(IlexPlayer, AnArmouredHitBlinksThrowsTheFourPiecesAndTakesTheArmourNotALife) {
  ilex_wr8(ilexmap::kLives, 3);
  ilex_wr8(P + kState, 3);  // as the contact test leaves it
  ilex_wr8(P + kActive, 2);
  Frame(0);
  EXPECT_EQ(ilex_rd8(kBlinkTimer), 120);
  for (uint32_t n = 0; n < kShots; ++n) {
    EXPECT_EQ(ilex_rd8(ShotRecord(n) + kActive), 2) << n;
    EXPECT_EQ(ilex_rd8(ShotRecord(n) + kWeapon), kPieceWeapon) << n;
    EXPECT_EQ(ilex_rd8(ShotRecord(n) + ilexobj::kFacing), ilex_rd8(rom::kArmourPieces + 5 * n)) << n;
  }
  for (int f = 0; f < 200 && Byte(kState) == 3; ++f) Frame(0);
  EXPECT_EQ(Byte(kState), 1);
  EXPECT_EQ(Byte(kActive), 1);
  EXPECT_EQ(ilex_rd8(kArmourLost), 1);
  EXPECT_EQ(ilex_rd8(ilexmap::kLives), 3);
  // The sound with its vibration.
  EXPECT_EQ(ilextest::Queued().front(), 1);
  EXPECT_EQ(ilex_pads().step, kIlexVibration0);
}

TEST_F(IlexPlayer, AHitInTheAlteredFormEndsTheForm) {
  ilex_wr8(P + kFormTimer, 5);
  ilex_wr8(kFormFlag, kFormAltered);
  ilex_wr16(P + kWalkSpeed, 0x1234);
  ilex_player_hit(0, kHandle);
  EXPECT_EQ(Byte(kFormTimer), 0);
  EXPECT_EQ(ilex_rd8(kFormFlag), 128);
  EXPECT_EQ(ilex_rd16(P + kWalkSpeed), rom::kWalkSpeeds);
  EXPECT_EQ(ilextest::Posted().back(), 0x0800);
}

// A block of type t at (x, y), seen.
void Block(uint32_t k, uint8_t type, uint32_t x, uint32_t y) {
  const uint32_t b = kBlockFirst + kBlockBytes * k;
  ilex_wr8(b + kVisible, 1);
  ilex_wr8(b + kBlockType, type);
  ilex_wr16(b + kX, x);
  ilex_wr16(b + kY, y);
}

TEST_F(IlexPlayer, OfTwoOverlappingBlocksTheLowerNumberedCarriesThePlayer) {
  Block(3, 2, 0x0080, 0x0050);
  Block(1, 2, 0x0084, 0x0050);
  ilex_wr16(P + kY, 0x0060);
  ilex_wr8(P + kProbeX, 0x80);
  ilex_wr8(P + kProbeFlag, 1);
  ilex_wr8(P + kProbeY, 0x5F);
  ASSERT_EQ(ilex_block_landing(kHandle), 1);
  EXPECT_EQ(ilex_rd16(P + kBlockHandle), kBlockFirst + kBlockBytes * 1 + 16);
  EXPECT_EQ(Byte(kOnBlock), 1);
  EXPECT_EQ(ilex_rd8(kBlockFirst + kBlockBytes * 1 + kBlockCarried), 1);
  EXPECT_EQ(ilex_rd8(kBlockFirst + kBlockBytes * 3 + kBlockCarried), 0);
  // None under the probe: the test flag is cleared.
  ilex_wr8(P + kProbeX, 0x20);
  EXPECT_EQ(ilex_block_landing(kHandle), 0);
  EXPECT_EQ(Byte(kProbeFlag), 0);
}

TEST_F(IlexPlayer, ALowYByteThreeOrMoreAboveTheBlocksStandsOnItsTopWithinTwoKeepsIt) {
  const uint32_t top = ilex_rd8(rom::kBlockBoxes + 4 * 1 + 2);
  for (uint32_t above : {0u, 2u, 3u, 10u}) {
    SCOPED_TRACE(above);
    Block(0, 1, 0x0080, 0x0050);
    ilex_wr16(P + kY, 0x0050 + above);
    ilex_wr8(P + kProbeX, 0x80);
    ilex_wr8(P + kProbeFlag, 0);
    ilex_wr8(P + kProbeY, uint8_t(0x50 + above - 1));
    ASSERT_EQ(ilex_block_landing(kHandle), 1);
    EXPECT_EQ(Y(), above >= 3 ? 0x0050 + top : 0x0050 + above);
  }
}

// A block handle of 0 names no block: leaving it clears on_block alone (its
// carrying flag would be image byte 9, the game mode's sub timer).
TEST_F(IlexPlayer, LeavingWithoutABlockHandleWritesNoCarryingFlag) {
  for (const bool death : {false, true}) {
    SCOPED_TRACE(death ? "the death" : "the floor check");
    ilex_wr8(0x0009, 0x55);
    ilex_wr8(P + kOnBlock, 1);
    ilex_wr16(P + kBlockHandle, 0);
    if (death) {
      ilex_wr8(kArmourLost, 1);
      ilex_player_death_step(3, kHandle);
    } else {
      Frame(0);
    }
    EXPECT_EQ(ilex_rd8(0x0009), 0x55);
    EXPECT_EQ(Byte(kOnBlock), 0);
  }
}

// ---- Throwing, the shots and the death -----------------------------------------------------

TEST_F(IlexPlayer, TheAllowanceLimitsTheShotsAndAPressLateInTheThrowRestartsItsPose) {
  ilex_wr8(ilexmap::kWeaponNow, 0);
  ASSERT_EQ(ilex_rd8(rom::kShotAllowances + 0), 2);
  std::vector<int> taken;
  for (int t = 0; t < 3; ++t) {
    Frame(kThrow);
    taken.push_back(0);
    for (uint32_t n = 0; n < kShots; ++n) taken.back() += ilex_rd8(ShotRecord(n) + kActive);
    Frames(0, 10);  // the throw pose down to 5
  }
  EXPECT_EQ(taken, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(ilex_rd8(ShotRecord(2) + kActive), 0);
  // Each press, the last one that found no record too, started the pose
  // again: 15 less the frames since.
  EXPECT_EQ(Byte(kThrowTimer), 4);
  Frame(kThrow);
  EXPECT_EQ(Byte(kThrowTimer), 14);
  const uint32_t by_side = ilex_rd16(ilex_rd16(rom::kThrowPoses) + 0);
  EXPECT_EQ(Shown(), ilex_rd16(by_side));
}

TEST_F(IlexPlayer, AShotLeavesFifteenRightOfTheFacingRightPlayerAtItsHeight) {
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "facing left" : "facing right");
    Place(0x0080, 63);
    ilex_fill(kShotFirst, kShots * kShotBytes, 0);
    ilex_wr8(P + kFacingSide, left ? 2 : 1);
    ilex_player_spawn_shot(kHandle);
    const uint32_t s = ShotRecord(0);
    EXPECT_EQ(ilex_rd16(s + kX), left ? 0x0080u : 0x0080u + 15);
    EXPECT_EQ(ilex_rd8(s + ilexobj::kFacing), left ? 2 : 1);
    EXPECT_EQ(ilex_rd16(s + kY), uint32_t(63 + int8_t(ilex_rd8(rom::kShotHeights))));
    EXPECT_EQ(Byte(kThrowTimer), 15);
  }
}

TEST_F(IlexPlayer, AStraightShotFliesWhileWithinItsRangeEitherWay) {
  // Weapon 0 with a range of 64 at 4 pixels a frame.
  ilex_wr8(rom::kShotRanges + 0, 64);
  const uint32_t moves = ilex_rd16(rom::kShotMoves);
  ilex_wr16(moves + 4, 0x0400);
  ilex_wr16(moves + 8, 0xFC00);
  for (const uint8_t facing : {1, 2}) {
    SCOPED_TRACE(int(facing));
    const uint32_t s = ShotRecord(0), h = ShotHandle(0);
    ilex_fill(s, kShotBytes, 0);
    ilex_wr8(s + kActive, 1);
    ilex_wr16(s + kX, 0x0400);
    ilex_wr8(s + ilexobj::kFacing, facing);
    ilex_shot_launch(h);
    int frames = 0;
    while (ilex_rd8(s + kStep) == 0 && frames < 100) {
      ilex_shot_fly(h);
      ++frames;
    }
    // The window is [-64, 64) of the start.
    EXPECT_EQ(int(int16_t(ilex_rd16(s + kX) - 0x0400)), facing == 1 ? 64 : -68);
    EXPECT_EQ(frames, facing == 1 ? 16 : 17);
  }
}

TEST_F(IlexPlayer, TheImpactTakesItsKindFlagFromTheWeaponHeldNow) {
  for (const uint8_t now : {0, 1}) {
    SCOPED_TRACE(int(now));
    const uint32_t s = ShotRecord(0), h = ShotHandle(0);
    ilex_fill(s, kShotBytes, 0);
    ilex_wr8(s + kActive, 1);
    ilex_wr8(s + kWeapon, 1);
    ilex_wr8(s + ilexobj::kFacing, 1);
    ilex_shot_launch(h);
    ASSERT_EQ(ilex_rd8(s + ilexobj::kKind), 2);  // the lance
    ilex_wr8(ilexmap::kWeaponNow, now);
    ilex_shot_impact(1, h);
    EXPECT_EQ(ilex_rd8(s + ilexobj::kKind), ilex_rd8(rom::kImpactKindFlags + now) != 0 ? 0 : 2);
    EXPECT_EQ(ilex_rd8(s + kShotTimer), 15);
  }
}

TEST_F(IlexPlayer, TheDeathPlaysTheTuneByLivesFallsForTwentyLiesForFortyAndEndsDead) {
  struct Case {
    uint8_t lives;
    std::vector<uint8_t> codes;
    const uint8_t* pattern;
  };
  for (const Case& c : {Case{1, {63, 0, 47}, kIlexVibration1}, Case{2, {63, 0, 49}, kIlexVibration1}}) {
    SCOPED_TRACE(int(c.lives));
    ilextest::ResetRings();
    ilex_pads_reset_for_tests();
    Place(0x0080, 63);
    ilex_wr8(ilexmap::kLives, c.lives);
    ilex_wr8(kArmourLost, 1);
    ilex_wr8(ilexmap::kPlayerDead, 0);
    ilex_wr8(P + kState, 3);
    Frame(0);
    EXPECT_EQ(ilextest::Queued(), c.codes);
    EXPECT_EQ(ilex_pads().step, c.pattern);
    // The knock-back's hop, then the fall and the lying.
    int frames = 0;
    while (Byte(kStep) != 4 && frames++ < 200) Frame(0);
    ASSERT_EQ(Byte(kStep), 4);
    EXPECT_EQ(ilex_rd16(P + kAnimPtr), ilex_rd16(rom::kDeathFall + 2 * (Byte(kFacingSide) - 1u)));
    EXPECT_EQ(Byte(kTimer), 19);
    Frames(0, 19);
    EXPECT_EQ(Byte(kStep), 5);
    EXPECT_EQ(Byte(kKind), 2);
    EXPECT_EQ(Byte(kTimer), 39);
    EXPECT_EQ(ilex_rd8(ilexmap::kPlayerDead), 0);
    Frames(0, 39);
    EXPECT_EQ(ilex_rd8(ilexmap::kPlayerDead), 1);
    EXPECT_EQ(ilex_rd8(kAirborne), 0);
  }
}

}  // namespace
