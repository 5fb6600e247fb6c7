// ILEX's ground enemies over our ROM part: the hopper (type 4): its hop
// of 32 frames at an angle step of 0x0400, its change into a brute set up
// again, its tile block kept within the background layer in columns 0
// and 31; ShotNearby, which leaves out shots within 8 pixels of the
// player; the brute (type 5): its slide standing still while bit 7 of its
// velocity byte is set, its blink timer only at level index 0, its rest
// of 240 frames twice, its release 64 below or more than 320 above the
// camera with its quota, and the bounded jumps of its movement script and
// throw list; the thrower (type 7): its 60 frames of appearing, then 20
// to its throw of the spell, 20 more to its burst, with or without a free
// missile record; the dropper (type 11): its fall to the ground, its drop
// through seven kinds, its release when it drops on no ground, its six
// kinds as it swells, one a finished animation entry, then its release;
// the climber (type 10): its climb window (45 above, 10 below) and its shot
// from straight above, its shot only with a free missile record, its walk
// list's jumps followed at most 16 times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/tests/enemy_fixture.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexenemy;
namespace map = ilexmap;

class IlexWalkers : public ilextest::EnemyTest {
 protected:
  // A brute alive in its walk at (x, y), its lists from our tables.
  static uint32_t Brute(uint32_t x = 0x00C0, uint32_t y = 0x0080) {
    const uint32_t h = Enemy(5, x, y);
    Put(h, kStep, 3);
    ilex_enemy_type_5(h);
    return h;
  }
};

// ---- Type 4 ----

TEST_F(IlexWalkers, TheHopRisesFor32FramesAtItsAngleStepThenRuns) {
  const uint32_t h = Enemy(4, 0x00C0, 0x0080);
  Put(h, kState, 1), Put(h, kStep, 2);
  PutWord(h, kMoveTable, ilexrom::kHopperWalk);
  Type4Hop(h);  // the hop's start
  EXPECT_EQ(Byte(h, kKind), 2);
  const uint8_t amplitude = Byte(h, 28);
  int frames = 0, top = 0;
  while (Byte(h, kStep) == 2 && frames < 100) {
    Type4Hop(h), ++frames;
    if (Byte(h, kStep) == 2) {
      EXPECT_EQ(Word(h, 25), 0x0400 * frames);
    }
    top = std::max(top, int(Word(h, kY)) - 0x0080);
  }
  EXPECT_EQ(frames, 32);  // 0x0400 x 32 passes 0x7FFF
  EXPECT_EQ(Byte(h, kStep), 1);
  EXPECT_EQ(top, ilex_sine(0x7C) * amplitude / 128);
}

TEST_F(IlexWalkers, AHopperWhoseCountdownEndsBecomesABruteSetUpAgain) {
  const uint32_t h = Enemy(4, 0x00C0, 0x0080);
  Put(h, kState, 1), Put(h, kStep, 1), Put(h, kSub, 1), Put(h, 29, 50);
  PutWord(h, 46, 2);
  ilex_enemy_type_4(h);
  EXPECT_EQ(Byte(h, kType), 4);
  ilex_enemy_type_4(h);
  EXPECT_EQ(Byte(h, kType), 5);
  EXPECT_EQ(Byte(h, kVariant), 2);
  EXPECT_EQ(Byte(h, kState), 0);
  EXPECT_EQ(Byte(h, kStep), 0);
  // The brute's set-up: level 0, the rest (variant 2's first step).
  ilex_enemy_type_5(h);
  EXPECT_EQ(Byte(h, 29), 0);
  EXPECT_EQ(Byte(h, kStep), 2);
  ilex_enemy_type_5(h);
  EXPECT_EQ(Byte(h, kActive), 2);
  EXPECT_EQ(Byte(h, kSub), 1);
}

TEST_F(IlexWalkers, TheTileBlockStaysWithinTheLayerInColumnsZeroAndThirtyOne) {
  struct Case {
    uint32_t x, y;
  };
  // The cell is the tile locator's address minus 32: in column 0 it lies
  // below the layer; at the last row of column 31 cell + 33 lies past it.
  for (const Case c : {Case{0x0008, 0x0080}, Case{0x0008, 0x0108}, Case{0x01F8, 0x0108}, Case{0x0108, 0x00F8}}) {
    SCOPED_TRACE(c.x);
    Reset();
    ilex_fill(0x2700, 0x0A00, 0x5A);
    const uint32_t h = Enemy(4, c.x, c.y);
    Put(h, kState, 1), Put(h, kStep, 4);
    ilex_type4_grab(h);
    ASSERT_EQ(Byte(h, kSub), 1);
    ilex_type4_grab(h);
    const uint32_t cell = Word(h, 40);
    const uint32_t entry = ilexrom::kHopperBreakOut;
    const uint32_t offsets[4] = {0, 1, 32, 33};
    for (uint32_t k = 0; k < 4; ++k) {
      const uint32_t at = 0x2800 + ((cell - 0x2800 + offsets[k]) & 0x3FF);
      EXPECT_EQ(ilex_rd8(at), ilex_rd8(entry + k)) << k;
      EXPECT_EQ(ilex_rd8(at + 0x400), 0x87) << k;
    }
    // Nothing outside the layer and its attributes changed.
    for (uint32_t a = 0x2700; a < 0x2800; ++a) ASSERT_EQ(ilex_rd8(a), 0x5A) << std::hex << a;
    for (uint32_t a = 0x3000; a < 0x3100; ++a) ASSERT_EQ(ilex_rd8(a), 0x5A) << std::hex << a;
  }
}

TEST_F(IlexWalkers, ShotNearbyLeavesOutShotsWithinEightPixelsOfThePlayer) {
  struct Case {
    int shot_dx, shot_dy;
    bool seen;
  };
  // The player at x 0x80, the enemy 64 right of him; the entry {0, 24}.
  const uint32_t entry = ilexrom::kHopperRanges + 12;
  for (const Case c : {Case{8, 0, false}, Case{-8, 0, false}, Case{9, 0, true}, Case{40, 28, true},
                       Case{40, 29, false}, Case{40, -15, true}, Case{40, -16, false}, Case{-20, 0, false}}) {
    SCOPED_TRACE(c.shot_dx);
    Reset();
    const uint32_t h = Enemy(4, 0x00C0, 0x0080);
    ilextest::ShotInFlight(0, 0, uint32_t(0x0080 + c.shot_dx), uint32_t(0x0080 + c.shot_dy));
    EXPECT_EQ(ShotNearby(h, entry), c.seen);
  }
  // Within its range of the player it watches nothing.
  const uint32_t h = Enemy(4, 0x0090, 0x0080);
  ilextest::ShotInFlight(0, 0, 0x00A0, 0x0080);
  EXPECT_FALSE(ShotNearby(h, entry));
}

// ---- Type 5 ----

TEST_F(IlexWalkers, TheBrutesSlideStandsStillWhileItsVelocityByteHasBitSeven) {
  struct Case {
    uint8_t velocity, variant;
    int moved;
    bool animates;
  };
  for (const Case c : {Case{0x00, 0, 0x80, true}, Case{0x01, 0, -0x80, true}, Case{0x80, 0, 0, false},
                       Case{0x81, 0, 0, false}, Case{0x00, 1, 0, false}}) {
    SCOPED_TRACE(int(c.velocity));
    Reset();
    const uint32_t h = Brute();
    PutWord(h, kMoveTable, ilexrom::kBruteWalk);
    Put(h, 26, c.velocity), Put(h, kVariant, c.variant);
    Put(h, kAnimTimer, 0);
    const uint32_t before = ilex_rd16(h - 16 + kX) << 8 | ilex_rd8(h - 16 + kX + 2);
    const uint16_t frame = Word(h, kAnimPtr);
    Type5Slide(h);
    const uint32_t after = ilex_rd16(h - 16 + kX) << 8 | ilex_rd8(h - 16 + kX + 2);
    EXPECT_EQ(int(after) - int(before), c.moved);
    EXPECT_EQ(Word(h, kAnimPtr) != frame, c.animates);
  }
}

TEST_F(IlexWalkers, TheBlinkTimerRunsOnlyAtLevelIndexZero) {
  for (uint8_t level : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(level));
    Reset();
    const uint32_t h = Brute();
    Put(h, 29, level), Put(h, 25, 2);
    ilex_wr16(map::kFrameCount, 31);
    Type5BlinkTimer(h);
    ilex_wr16(map::kFrameCount, 32);  // not a 32nd frame
    Type5BlinkTimer(h);
    EXPECT_EQ(Byte(h, 25), level == 0 ? 1 : 2);
    ilex_wr16(map::kFrameCount, 63);
    Type5BlinkTimer(h);
    EXPECT_EQ(Byte(h, kStep), level == 0 ? 4 : 0);
  }
  // The blink: out of reach, its frames and the empty picture in turn every
  // 4th frame for 10 counts, then 10 more, then back on its next level.
  Reset();
  const uint32_t h = Brute();
  Put(h, kStep, 4), Put(h, kSub, 0);
  int frames = 0;
  for (; Byte(h, kStep) == 4 && frames < 200; ++frames) {
    ilex_wr16(map::kFrameCount, uint16_t(frames));
    ilex_type5_blink(h);
    if (Byte(h, kStep) == 4) {
      EXPECT_EQ(Byte(h, kActive), 2);
    }
  }
  EXPECT_EQ(frames, 4 * 19 + 1);
  EXPECT_EQ(Byte(h, 29), 1);
  EXPECT_EQ(Byte(h, kActive), 1);
}

TEST_F(IlexWalkers, TheRestLasts240FramesTwiceThenTheFullSetUp) {
  const uint32_t h = Enemy(5, 0x00C0, 0x0080);
  Put(h, kVariant, 2);
  ilex_enemy_type_5(h);
  ASSERT_EQ(Byte(h, kStep), 2);
  int frames = 0;
  std::vector<int> subs;
  for (; Byte(h, kState) == 0 && Byte(h, kStep) == 2 && frames < 1000; ++frames) {
    ilex_wr16(map::kFrameCount, uint16_t(frames + 1));
    ilex_enemy_type_5(h);
    if (subs.empty() || subs.back() != Byte(h, kSub)) subs.push_back(Byte(h, kSub));
  }
  EXPECT_EQ(subs, (std::vector<int>{1, 2, 3, 4, 0}));
  EXPECT_EQ(frames, 240 + 1 + 240 + 1);
  EXPECT_EQ(Byte(h, kKind), 3);
  EXPECT_EQ(Byte(h, kActive), 1);
  ilex_enemy_type_5(h);  // the full set-up
  EXPECT_EQ(Byte(h, kState), 1);
  EXPECT_EQ(Byte(h, 46), 3);
}

TEST_F(IlexWalkers, ABruteFarAboveOrBelowTheCameraIsReleasedWithItsQuota) {
  struct Case {
    int above;
    bool released;
  };
  for (const Case c : {Case{-64, false}, Case{-65, true}, Case{320, false}, Case{321, true}}) {
    SCOPED_TRACE(c.above);
    Reset();
    ilex_wr16(map::kScrollY, 0x0200);
    const uint32_t h = Brute(0x00C0, 0x0200);
    ASSERT_EQ(ilex_rd8(kBigAlive), 1);
    ilex_wr8(kTypeQuota + 5, 2);
    PutWord(h, kY, uint16_t(0x0200 + c.above));
    Put(h, kStep, 7);  // a step that does nothing
    ilex_enemy_type_5(h);
    EXPECT_EQ(Byte(h, kState), c.released ? 3 : 1);
    ilex_enemy_type_5(h);
    EXPECT_EQ(ilex_rd8(kTypeQuota + 5), c.released ? 3 : 2);
    EXPECT_EQ(ilex_rd8(kBigAlive), c.released ? 0 : 1);
  }
}

TEST_F(IlexWalkers, TheMovementScriptAndTheThrowListFollowAtMostSixteenJumps) {
  // A chain of n jumps at 0x0300 (each 0, 0 or 0 and the next address),
  // then a pair {2, 9} (the throw list's value 2).
  for (uint32_t n : {1u, 16u, 17u}) {
    SCOPED_TRACE(n);
    Reset();
    for (uint32_t k = 0; k < n; ++k) {
      ilex_wr8(0x0300 + 4 * k, 0), ilex_wr8(0x0301 + 4 * k, 0);
      ilex_wr16(0x0302 + 4 * k, 0x0304 + 4 * k);
    }
    ilex_wr8(0x0300 + 4 * n, 2), ilex_wr8(0x0301 + 4 * n, 9);
    const uint32_t h = Brute();
    PutWord(h, 38, 0x0300);
    Put(h, 27, 1);
    Type5MoveScript(h);
    EXPECT_EQ(Byte(h, 26), n <= 16 ? 2 : 0x80);
    EXPECT_EQ(Byte(h, 27), n <= 16 ? 9 : 1);
    // The throw list: a 0 and the address (here every 4 bytes: 0, the
    // address's high byte, its low byte... laid out as 0, addr).
    for (uint32_t k = 0; k < n; ++k) {
      ilex_wr8(0x0300 + 3 * k, 0);
      ilex_wr16(0x0301 + 3 * k, 0x0303 + 3 * k);
    }
    ilex_wr8(0x0300 + 3 * n, 2);
    PutWord(h, 40, 0x0300);
    Put(h, 22, 0), Put(h, kStep, 0);
    Type5ThrowTimer(h);
    EXPECT_EQ(Byte(h, kStep), 2);
    EXPECT_EQ(Byte(h, 22), n <= 16 ? 2 : 1);
  }
}

// ---- Type 7 ----

TEST_F(IlexWalkers, TheThrowerAppearsForSixtyFramesThrowsAfterTwentyAndGoesTwentyLater) {
  for (uint8_t free : {uint8_t(6), uint8_t(0)}) {
    SCOPED_TRACE(int(free));
    Reset();
    for (uint8_t k = 6; k > free; --k) {
      uint32_t m = 0;
      ASSERT_EQ(ilex_pool_pop_missile(&m), 0);
    }
    const uint32_t h = Enemy(7, 0x00C0, 0x0080);  // right of the player: facing away, 1
    ilex_enemy_type_7(h);
    EXPECT_EQ(Byte(h, kState), 1);
    EXPECT_EQ(Byte(h, kActive), 2);
    EXPECT_EQ(Byte(h, kKind), 3);
    EXPECT_EQ(Byte(h, kFacing), 1);
    int frames = 0;
    while (Byte(h, kStep) == 0 && frames < 200) ilex_enemy_type_7(h), ++frames;
    EXPECT_EQ(frames, 60);
    for (frames = 0; Byte(h, kSub) != 2 && frames < 200; ++frames) ilex_enemy_type_7(h);
    EXPECT_EQ(frames, 1 + 20);
    // Thrown: collisions on, the throwing picture; the spell from 10 above
    // it, facing its way, when a record was free.
    EXPECT_EQ(Byte(h, kSub), 2);
    EXPECT_EQ(Byte(h, kActive), 1);
    EXPECT_EQ(Byte(h, kKind), 9);
    EXPECT_EQ(ilex_rd8(kMissileFree), free == 0 ? 0 : free - 1);
    if (free != 0) {
      const uint32_t m = ilex_rd16(ilex_rd16(0x00A8) - 2);  // the record just taken
      EXPECT_EQ(ilex_rd8(m - 16 + kType), 0);
      EXPECT_EQ(ilex_rd8(m - 16 + kFacing), 1);
      EXPECT_EQ(ilex_rd16(m - 16 + kY), 0x0080 - 10);
    }
    for (frames = 0; Byte(h, kState) == 1 && frames < 200; ++frames) ilex_enemy_type_7(h);
    EXPECT_EQ(frames, 20);
    EXPECT_EQ(Byte(h, kState), 2);  // its own burst, no kill
  }
}

// ---- Type 11 ----

TEST_F(IlexWalkers, TheDropperFallsToTheGroundAndDropsThroughSevenKinds) {
  ilextest::FlatFloor();
  const uint32_t h = Enemy(11, 0x00C0, 0x0070);
  int frames = 0;
  while (Byte(h, kStep) == 0 && frames < 400) ilex_enemy_type_11(h), ++frames;
  ASSERT_EQ(Byte(h, kState), 0);
  ASSERT_EQ(Byte(h, kStep), 1);  // the drop
  EXPECT_EQ(Byte(h, kActive), 2);
  EXPECT_EQ(Byte(h, kFacing), 1);  // right of the player
  EXPECT_EQ(Byte(h, 26), 180);  // the walk's pause
  ilex_enemy_type_11(h);  // the drop's start, on the ground
  EXPECT_EQ(Word(h, 24), ilexrom::kDropperDropKinds);
  for (frames = 0; Byte(h, kState) == 0 && frames < 50; ++frames) ilex_enemy_type_11(h);
  EXPECT_EQ(frames, 7);
  EXPECT_EQ(Word(h, 24), ilexrom::kDropperDropKinds + 7);
  EXPECT_EQ(Byte(h, kActive), 1);
  ilex_enemy_type_11(h);  // walking
  EXPECT_EQ(Byte(h, kKind), 3);
  // No ground where it drops: released at once.
  Reset();
  const uint32_t g = Enemy(11, 0x00C0, 0x0070);
  Put(g, kStep, 1);
  ilex_enemy_type_11(g);
  EXPECT_EQ(Byte(g, kState), 3);
}

TEST_F(IlexWalkers, TheDropperSwellsThroughSixKindsOneAFinishedEntryThenGoes) {
  const uint32_t h = Enemy(11, 0x00C0, 0x0070);
  Put(h, kState, 1), Put(h, kStep, 1), Put(h, kKind, 3);
  ilex_enemy_type_11(h);
  EXPECT_EQ(Byte(h, kActive), 2);
  EXPECT_EQ(Word(h, 24), ilexrom::kDropperGrowKinds);
  int changes = 0, frames = 0;
  for (; Byte(h, kState) == 1 && frames < 400; ++frames) {
    const bool entry_ends = Byte(h, kAnimTimer) == 0;
    const uint16_t at = Word(h, 24);
    ilex_enemy_type_11(h);
    if (Word(h, 24) != at) {
      EXPECT_TRUE(entry_ends) << frames;
      ++changes;
    }
  }
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(Byte(h, kState), 3);
}

// ---- Type 10 ----

TEST_F(IlexWalkers, TheClimberClimbsNearItsHeightAndShootsFromStraightAbove) {
  struct Case {
    int dx, dy;  // the player from the climber
    uint8_t step;
  };
  for (const Case c : {Case{60, 45, 1}, Case{60, -10, 1}, Case{60, 46, 0}, Case{60, -11, 0}, Case{10, -30, 2},
                       Case{11, -30, 0}, Case{0, 60, 0}}) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    Reset();
    const uint32_t h = Enemy(10, 0x00C0, 0x0080);
    ilex_enemy_type_10(h), ilex_enemy_type_10(h);  // set up, then alive once seen
    ASSERT_EQ(Byte(h, kState), 1);
    Put(h, kSub, 1);
    ilex_wr16(map::kPlayerX, uint16_t(0x00C0 + c.dx));
    ilex_wr16(map::kPlayerY, uint16_t(0x0080 + c.dy));
    ilex_enemy_type_10(h);
    EXPECT_EQ(Byte(h, kStep), c.step);
  }
}

TEST_F(IlexWalkers, TheClimberShootsOnlyWithAFreeMissileRecord) {
  for (uint8_t free : {uint8_t(1), uint8_t(0)}) {
    SCOPED_TRACE(int(free));
    Reset();
    for (uint8_t k = 6; k > free; --k) {
      uint32_t m = 0;
      ASSERT_EQ(ilex_pool_pop_missile(&m), 0);
    }
    const uint32_t h = Enemy(10, 0x0080, 0x00B0);  // straight above the player
    ilex_enemy_type_10(h), ilex_enemy_type_10(h);
    Put(h, kStep, 2), Put(h, kSub, 1);
    ilex_enemy_type_10(h);  // the aim: a pause of 30
    ASSERT_EQ(Byte(h, kSub), 2);
    std::vector<uint16_t> shown;
    for (int k = 0; k < 12; ++k) {
      ilex_enemy_type_10(h);
      if (shown.empty() || shown.back() != Word(h, kAnimFrame)) shown.push_back(Word(h, kAnimFrame));
    }
    EXPECT_EQ(ilex_rd8(kMissileFree), 0);  // taken at the pause's 20, or none to take
    EXPECT_GE(shown.size(), 2u);          // animating either way
    if (free == 0) continue;
    const uint32_t m = ilex_rd16(ilex_rd16(0x00A8) - 2);
    EXPECT_EQ(ilex_rd8(m - 16 + kType), 3);
    EXPECT_EQ(ilex_rd8(m - 16 + kFacing), 2);
    EXPECT_EQ(ilex_rd16(m - 16 + kY), 0x00B0 - 8);
  }
}

TEST_F(IlexWalkers, TheClimbersWalkListFollowsAtMostSixteenJumps) {
  for (uint32_t n : {2u, 16u, 17u}) {
    SCOPED_TRACE(n);
    Reset();
    for (uint32_t k = 0; k < n; ++k) {
      ilex_wr8(0x0300 + 3 * k, 0);
      ilex_wr16(0x0301 + 3 * k, 0x0303 + 3 * k);
    }
    ilex_wr8(0x0300 + 3 * n, 7);
    const uint32_t h = Enemy(10, 0x00C0, 0x0080);
    ilex_enemy_type_10(h), ilex_enemy_type_10(h);
    Put(h, kSub, 1), Put(h, 24, 1);
    PutWord(h, 27, 0x0300);
    ilex_wr16(map::kPlayerX, 0x0180), ilex_wr16(map::kPlayerY, 0x0100);  // far: it walks on
    ilex_enemy_type_10(h);
    EXPECT_EQ(Byte(h, kSub), 2);  // its walk count ended: a pause
    EXPECT_EQ(Byte(h, 24), n <= 16 ? 7 : 1);
  }
}

}  // namespace
