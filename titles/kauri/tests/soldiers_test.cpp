// KAURI's soldiers: the fire timing by slot phase, the death's flicker and
// its points, the screen's edges, the blocked soldier, the kinds without a
// behaviour; the scripts (0xFF, 0x3F, a read outside the data), the
// grenadier's throwing angles, the lob into the typed slots and where it
// lands, the lobber's turns.
#include <gtest/gtest.h>

#include <set>

#include "titles/kauri/tests/enemy_support.h"

namespace {

using namespace kaurifoes;
using namespace kobj;

using KauriSoldiers = KauriFoes;

// Slot 3, for example, fires on frames 3 and 19. The eight first frames collected in the set must
// all differ, so no two phases share one.
TEST_F(KauriSoldiers, EightPhasesFireInEightFramesOfEverySixteen) {
  // Eight bullet slots and a box of no reach, so neither can hold back a shot.
  arcade_byte(0xE0F0) = 8;
  arcade_byte(0xE0F1) = 0;
  Player(128, 40);
  std::set<int> frames;
  for (uint32_t k = 0; k < 8; ++k) {
    const KauriObject s = Foot(k, uint8_t(20 + 24 * k), 200, 6);
    s[kSlot] = uint8_t(k);
    std::vector<int> fired;
    for (int f = 0; f < 32; ++f) {
      arcade_byte(kram::kFrameCounter) = uint8_t(f);
      // With the interval cleared every frame, the slot's phase alone decides when to fire.
      arcade_byte(0xE0F3) = 0;
      On(s);
      kauri_soldier_maybe_fire();
      if (Bullet(0)[kState] != 0) fired.push_back(f);
      // The bullet is freed at once, so the next shot lands in slot 0 again and is noticed there.
      Bullet(0)[kState] = 0;
    }
    EXPECT_EQ(fired, (std::vector<int>{int(k), int(k) + 16})) << "slot phase " << k;
    frames.insert(fired[0]);
  }
  EXPECT_EQ(frames.size(), 8u);
}

TEST_F(KauriSoldiers, AStruckSoldierFlickersThirtyTwoFramesAndPaysOnce) {
  const KauriObject s = Foot(0, 100, 120, 2);
  s[kState] = kStruck;
  int shown = 0;
  std::set<uint8_t> tiles;
  // The bound of 40 leaves room past the expected 32 frames, so a death that lasts too long shows
  // as a wrong count.
  for (int f = 0; f < 40 && s[kState] != kFree; ++f) {
    SoldierFrame();
    if (s[kState] != kFree) {
      ++shown;
      tiles.insert(SpriteAt(klist::kSoldierSprites).tile);
    }
  }
  EXPECT_EQ(shown, 32) << "the hit's frame and 31 of the countdown";
  EXPECT_EQ(s[kState], kFree);
  EXPECT_TRUE(tiles.count(121) && (tiles.count(112) || tiles.count(113))) << "the death figure and tile 121 in turn";
  // The points must be queued a single time although the death is stepped on 32 frames.
  EXPECT_EQ(CountQueued(0x0505), 1) << "kind 2's points index, once";
  EXPECT_EQ(Sounds(), (std::vector<uint8_t>{20}));
}

TEST_F(KauriSoldiers, TheScreensEdgesAndEightBlockedFrames) {
  struct Case {
    uint8_t x;
    bool stays;
  };
  // Only 244 to 251 lie off the screen. From 252 on, x is taken as just left of 0, so a soldier
  // there stays, as one at 0 does.
  for (const Case c : {Case{243, true}, Case{244, false}, Case{251, false}, Case{252, true}, Case{0, true}}) {
    kauri_clear_objects();
    // Kind 11 has no behaviour and does not walk, so the x under test is the one the edge check
    // sees.
    const KauriObject s = Foot(0, c.x, 120, 11);
    SoldierFrame();
    EXPECT_EQ(s[kState] != kFree, c.stays) << int(c.x);
  }
  // A wall all round: the soldier turns away each frame and goes without points.
  std::memset(&arcade_byte(0xF800), 0, 0x400);
  kauri_clear_objects();
  const KauriObject s = Foot(1, 100, 120, 3);
  // The byte is a history with one bit a frame: a blocked frame shifts in a 1, so 0x7F becomes
  // 0xFF. The frame after that finds it full and frees the soldier.
  s[kBlocking] = 0x7F;  // seven blocked frames so far
  s[kTimer] = 50;
  StandingTarget(0, 100, 130, 1);
  SoldierFrame();
  EXPECT_EQ(s[kBlocking], 0xFF) << "the eighth";
  SoldierFrame();
  EXPECT_EQ(s[kState], kFree);
  EXPECT_TRUE(Queued().empty()) << "no points";
}

TEST_F(KauriSoldiers, KindsAboveTenStandStill) {
  const KauriObject s = Foot(0, 100, 120, 11);
  // A speed is set on purpose: x staying at 100 shows that nothing applies it for this kind.
  s.SetWord(kVx, 0x0100);
  for (int f = 0; f < 10; ++f) SoldierFrame();
  EXPECT_EQ(s[kX], 100);
  EXPECT_EQ(s[kState], kActive);
}

TEST_F(KauriSoldiers, AScriptOfItsEndAloneWalksOnUntilItLeaves) {
  // The script is looked up by its bytes in the data, so the test rests on no fixed offset.
  const int32_t end = Find({0xFF});
  ASSERT_GE(end, 0);
  const KauriObject s = Foot(0, 128, 200, 0, 192);
  s[kSpeed] = 5;
  On(s);
  kauri_script_set(end);
  int frames = 0;
  while (s[kState] == kActive && frames < 2000) {
    SoldierFrame();
    ++frames;
    if (s[kState] == kActive) { EXPECT_EQ(s[kX], 128) << "straight down"; }
  }
  EXPECT_EQ(s[kState], kFree) << "left at the bottom";
  // The script calls work on the current object, so the soldier is made current again after the
  // frames.
  On(s);
  EXPECT_EQ(kauri_script_get(), end) << "the script stays on its end";
}

TEST_F(KauriSoldiers, ASpeedCommandKeepsTheActionTwoHundredAndFiftyFiveFrames) {
  const int32_t at = Find({0x3F, 2});
  ASSERT_GE(at, 0);
  const KauriObject s = Foot(0, 128, 120, 0, 0);
  On(s);
  kauri_script_set(at);
  int frames = 0;
  // The pointer is still on the command before the first frame, hence the second condition.
  // Afterwards it rests just past the command's two bytes until the action's frames run out.
  while (kauri_script_get() == at + 2 || frames == 0) {
    SoldierFrame();
    On(s);
    ++frames;
    if (frames > 400) break;
  }
  EXPECT_EQ(s[kSpeed], 2);
  // 1 + 255 + 1 = 257; the last is the frame on which the next item is read and the loop ends.
  EXPECT_EQ(frames, 257) << "the command's frame, 255 more of its action, then the next item";
}

TEST_F(KauriSoldiers, AReadOutsideTheScriptDataActsAsItsEnd) {
  // One index below the data, the first one past it and one far beyond: each reads as the end
  // mark.
  EXPECT_EQ(kauri_script_byte(-1), 0xFF);
  EXPECT_EQ(kauri_script_byte(kauri::kEnemyScriptBytes), 0xFF);
  EXPECT_EQ(kauri_script_byte(1 << 30), 0xFF);
  const KauriObject s = Foot(0, 128, 120, 0, 64);
  On(s);
  kauri_script_set(kauri::kEnemyScriptBytes + 100);
  EXPECT_FALSE(kauri_script_step());
  EXPECT_EQ(s[kTimer], 255) << "walks on";
  // The pointer is left where it was, outside the data, so later steps read the end mark again.
  EXPECT_EQ(kauri_script_get(), kauri::kEnemyScriptBytes + 100);
}

TEST_F(KauriSoldiers, AGrenadierThrowsOnlyWithThePlayerBelowItWithinFortyEightUnits) {
  struct Case {
    uint8_t px, py;
  };
  // The players stand straight below, to either side, at slants between and above the soldier, so
  // both outcomes occur.
  for (const Case c : {Case{128, 40}, Case{60, 100}, Case{196, 100}, Case{90, 60}, Case{170, 60}, Case{250, 190},
                       Case{20, 150}, Case{128, 250}}) {
    kauri_clear_objects();
    Player(c.px, c.py);
    const KauriObject g = Foot(0, 128, 200, 5);
    On(g);
    const uint8_t angle = kauri_aim_at_player().angle;
    kauri_soldier_grenadier();
    // Straight down is 192, and the range runs from 24 below it to 23 above it, 48 angles in all.
    EXPECT_EQ(g[kSub] == 1, angle >= 168 && angle <= 215) << "angle " << int(angle);
  }
}

TEST_F(KauriSoldiers, ALobTakesTheTypedSlotsSevenDownToThreeAndNothingWhenAllAreBusy) {
  const KauriObject s = Foot(0, 100, 200, 4);
  // Slots 3 to 7 are filled while 0 to 2 stay free; a lob must not fall back on those three.
  for (uint32_t k = 3; k < 8; ++k) Typed(k)[kState] = kActive;
  On(s);
  kauri_throw_object();
  for (uint32_t k = 0; k < 8; ++k) { EXPECT_NE(Typed(k)[kKind], 13) << k; }
  EXPECT_EQ(kauri_cur, s.at);
  // The search runs down from 7, so with only 5 free it passes 7 and 6, and the sprite address
  // moves on with it.
  Typed(5)[kState] = kFree;
  kauri_throw_object();
  EXPECT_EQ(Typed(5)[kKind], 13);
  EXPECT_EQ(Typed(5).Word(kSpriteHigh), 0xFE1C) << "two slots passed over";
  EXPECT_EQ(Typed(5)[kTimer], 128);
  EXPECT_EQ(kauri_cur, s.at) << "back on the thrower";
}

TEST_F(KauriSoldiers, AGrenadeLobbedAtThePlayerLandsWhereItStood) {
  Player(100, 100);
  const KauriObject s = Foot(0, 100, 200, 4);
  On(s);
  kauri_throw_object();
  const KauriObject m = Typed(7);
  Player(30, 30);  // the player moves away
  // The landing point is fixed at the throw: the missile comes down at (100, 100) though the
  // player now stands at (30, 30).
  int frames = 0;
  while (m[kState] == kActive && frames < 200) {
    TypedFrame();
    ++frames;
  }
  // The flight lasts as long as the timer of 128 that the throw sets.
  EXPECT_EQ(frames, 128);
  EXPECT_EQ(m[kX], 100);
  EXPECT_NEAR(m[kY], 100, 2) << "its rise and fall all but cancel";
  EXPECT_EQ(arcade_byte(0xE080), 16) << "the burst";
}

TEST_F(KauriSoldiers, AMissileLeavingTheScreenVanishesWithoutABurst) {
  struct Case {
    uint8_t from_x, from_y, to_x, to_y;
  };
  // Each thrower stands near an edge with the player on that edge, so the arc leaves the screen on
  // the left, the right and the bottom in turn.
  for (const Case c : {Case{20, 100, 0, 100}, Case{240, 100, 255, 100}, Case{100, 10, 100, 0}}) {
    kauri_clear_objects();
    arcade_byte(0xE080) = 0;
    Player(c.to_x, c.to_y);
    const KauriObject s = Foot(0, c.from_x, c.from_y, 4);
    On(s);
    kauri_throw_object();
    // 130 frames outlast a full flight of 128, so a missile that failed to vanish would burst
    // within the loop and be caught below.
    for (int f = 0; f < 130 && Typed(7)[kState] == kActive; ++f) TypedFrame();
    EXPECT_EQ(Typed(7)[kState], kFree);
    EXPECT_EQ(arcade_byte(0xE080), 0) << "no burst from " << int(c.from_x) << "," << int(c.from_y);
  }
}

TEST_F(KauriSoldiers, TheLobberWalksFortyEightToSeventyNineFramesAndThrowsForTwentyFour) {
  Player(128, 30);
  const KauriObject s = Foot(0, 128, 160, 4, 0);
  std::vector<std::pair<int, int>> runs;  // {throwing, frames}
  // No flag equals -1, so the first frame opens the first run.
  int last = -1;
  for (int f = 0; f < 600; ++f) {
    SoldierFrame();
    // Putting the soldier back each frame keeps the edges from freeing it during the 600 frames.
    s[kX] = 128;  // kept on the screen
    s[kY] = 160;
    const int throwing = s[ksoldier::kFlag];
    if (throwing != last) runs.push_back({throwing, 0});
    ++runs.back().second;
    last = throwing;
  }
  ASSERT_GE(runs.size(), 5u);
  // The first and last runs are left out, since the start and the end of the loop may cut them
  // short.
  for (size_t k = 1; k + 1 < runs.size(); ++k) {
    if (runs[k].first == 1) {
      EXPECT_EQ(runs[k].second, 24) << k;
    } else {
      // A walk is 48 frames plus 0 to 31 more, whereas a throw has one fixed length.
      EXPECT_GE(runs[k].second, 48) << k;
      EXPECT_LE(runs[k].second, 79) << k;
    }
  }
  bool lobbed = false;
  for (uint32_t k = 3; k < 8; ++k) lobbed = lobbed || Typed(k)[kKind] == 13;
  EXPECT_TRUE(lobbed);
}

}  // namespace
