// ILEX's bobber (type 1) over our ROM part: its set-up by variant (the
// launch waits by rank, its level, the hold of 16, its side, kind, script
// and move table); its wave (level with amplitude 0, below its base by
// 2 |sine| x amplitude / 256, from 0 with a base of 0); the leap of 43
// moving frames that reverses when the random low nibble is above 12; the
// launch wait that counts only while seen. The diver (type 2): its dive
// time of (random AND 31) + 80 and its collisions from 32 frames in; never
// below y 54; its fire decision only while a missile record is free;
// consecutive cyclers starting their path from opposite ends.
#include <gtest/gtest.h>

#include <vector>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/tests/enemy_fixture.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexenemy;
namespace map = ilexmap;

class IlexSwoopers : public ilextest::EnemyTest {};

// ---- Type 1 ----

TEST_F(IlexSwoopers, TheBobberIsSetUpByItsVariant) {
  struct Case {
    uint8_t variant;
    uint32_t x;
    uint8_t kind, fixed, facing;
    uint16_t moves, scripts, level;
  };
  // Left of the player (x 0x80) it faces 1; variant 4 flies at his height + 16.
  for (const Case c : {Case{0, 0x0100, 2, 0, 0, ilexrom::kBobberFlight, ilexrom::kBobberScripts, 0x0090},
                       Case{2, 0x0040, 2, 0, 1, ilexrom::kBobberFlight, ilexrom::kBobberScripts, 0x0090},
                       Case{3, 0x0100, 0, 1, 0, ilexrom::kBobberWave, ilexrom::kBobberLowScripts, 0x0090},
                       Case{4, 0x0040, 0, 1, 1, ilexrom::kBobberWave, ilexrom::kBobberFastScripts, 0x0090}}) {
    SCOPED_TRACE(int(c.variant));
    Reset();
    ilex_wr8(map::kRank, 0x25);
    ilex_wr16(map::kPlayerY, 0x0080);
    const uint32_t h = Enemy(1, c.x, 0x0090);
    Put(h, kVariant, c.variant);
    ilex_enemy_type_1(h);
    EXPECT_EQ(Byte(h, kState), 1);
    EXPECT_EQ(Byte(h, kStep), 0);
    EXPECT_EQ(Byte(h, kKind), c.kind);
    EXPECT_EQ(Byte(h, kFacing), c.facing);
    EXPECT_EQ(Byte(h, 32), c.fixed);
    EXPECT_EQ(Byte(h, 28), 16);  // the hold
    EXPECT_EQ(Word(h, kMoveTable), c.moves);
    EXPECT_EQ(Word(h, kAnimFrame), ilex_rd16(c.scripts + 2 * c.facing));
    EXPECT_EQ(Word(h, 22), c.variant == 4 ? 0x0080 + 16 : c.level);
    EXPECT_EQ(Word(h, 44), ilex_rd16(ilexrom::kBobberWaits + 2 * (0x25 / 16)));
  }
}

TEST_F(IlexSwoopers, TheBobbersWaveDipsBelowItsBaseByItsAmplitude) {
  struct Case {
    uint16_t base;
    uint8_t amplitude;
    int deepest;  // below the base (or, with a base of 0, its y)
  };
  // A quarter of the half wave reaches the sine's 127: 2 x 127 x a / 256.
  for (const Case c : {Case{0x0090, 0, 0}, Case{0x0090, 16, 2 * 127 * 16 / 256}, Case{0x0090, 30, 2 * 127 * 30 / 256},
                       Case{0x0000, 20, 2 * 127 * 20 / 256}}) {
    SCOPED_TRACE(int(c.amplitude));
    Reset();
    const uint32_t h = Enemy(1, 0x0100, c.base);
    Put(h, kState, 1);
    Put(h, 32, 1);  // the first phase speed, 0x0300
    PutWord(h, 22, c.base);
    Put(h, 28, c.amplitude);
    int deepest = 0, shallowest = 1000;
    for (int frame = 0; frame < 80; ++frame) {  // within the half wave (86 frames)
      ilex_type1_wave(h);
      const int dip = c.base == 0 ? int(Word(h, kY)) : int(c.base) - int(Word(h, kY));
      deepest = std::max(deepest, dip), shallowest = std::min(shallowest, dip);
    }
    EXPECT_EQ(deepest, c.deepest);
    EXPECT_GE(shallowest, 0);
    EXPECT_EQ(Byte(h, 28), c.amplitude);
    EXPECT_EQ(ilex_rd8(0x00E5), uint8_t(2 * ilex_sine(Byte(h, 25)) * c.amplitude / 256));
  }
}

TEST_F(IlexSwoopers, TheLeapEndsOnItsFortyThirdMovingFrameAndReversesAboveTwelve) {
  std::vector<int> reversed(16, -1);
  for (uint32_t seed = 1; seed < 400; ++seed) {
    Reset();
    ilex_wr8(map::kRndHi, uint8_t(seed >> 8));
    ilex_wr8(map::kRndLo, uint8_t(seed));
    ArcadeRandom();  // the height's draw
    const uint8_t nibble = ArcadeRandom() & 15;
    ilex_wr8(map::kRndHi, uint8_t(seed >> 8));
    ilex_wr8(map::kRndLo, uint8_t(seed));
    const uint32_t h = Enemy(1, 0x0100, 0x0090);
    Put(h, kState, 1), Put(h, kVariant, 2), Put(h, kStep, 2);
    Put(h, kFacing, 0);
    PutWord(h, kMoveTable, ilexrom::kBobberFlight);
    ilex_enemy_type_1(h);
    reversed[nibble] = Byte(h, kFacing);
    const int height = Byte(h, 28);
    EXPECT_EQ(Word(h, 22), 0x0090 - height);
    int frames = 0;
    while (Byte(h, kStep) == 2 && frames < 100) ilex_enemy_type_1(h), ++frames;
    ASSERT_EQ(frames, 43);
    EXPECT_EQ(Byte(h, kStep), 3);
  }
  for (int n = 0; n < 16; ++n) EXPECT_EQ(reversed[n], n > 12 ? 1 : 0) << n;
}

TEST_F(IlexSwoopers, TheLaunchWaitCountsOnlyWhileSeen) {
  const uint32_t h = Enemy(1, 0x0100, 0x0090);
  Put(h, kState, 1), Put(h, kVariant, 2);
  PutWord(h, 44, ilex_rd16(ilexrom::kBobberWaits));
  Put(h, kVisible, 0);
  ilex_enemy_type_1(h);
  const uint8_t wait = Byte(h, 31);
  ASSERT_GT(wait, 1);
  for (int k = 0; k < 300; ++k) ilex_enemy_type_1(h);
  EXPECT_EQ(Byte(h, 31), wait);
  Put(h, kVisible, 1);
  int frames = 0;
  while (Byte(h, kStep) == 0 && frames < 300) ilex_enemy_type_1(h), ++frames;
  EXPECT_EQ(frames, wait);
  EXPECT_EQ(Byte(h, kStep), 1);
  // The hop shows the flight script's second frame.
  ilex_enemy_type_1(h);
  EXPECT_EQ(Word(h, kAnimFrame), ilex_rd16(ilexrom::kBobberScripts + 2 * Byte(h, kFacing)) + 4);
  EXPECT_EQ(Byte(h, kStep), 2);
}

// ---- Type 2 ----

TEST_F(IlexSwoopers, TheDiversDiveLastsRandomAnd31Plus80AndCollidesFrom32FramesIn) {
  for (uint8_t seed : {uint8_t(3), uint8_t(77), uint8_t(200)}) {
    SCOPED_TRACE(int(seed));
    Reset();
    ilex_wr8(map::kRndHi, 0), ilex_wr8(map::kRndLo, seed);
    const uint8_t expected = uint8_t((ArcadeRandom() & 31) + 80);
    ilex_wr8(map::kRndHi, 0), ilex_wr8(map::kRndLo, seed);
    const uint32_t h = Enemy(2, 0x00C0, 0x00C0);
    Put(h, kVariant, 2);
    ilex_enemy_type_2(h);
    ASSERT_EQ(Byte(h, kState), 1);
    Put(h, 31, 1);  // no fire in the dive
    EXPECT_EQ(Byte(h, kActive), 2);
    ilex_wr8(map::kRndHi, 0), ilex_wr8(map::kRndLo, seed);
    Type2Dive(h);
    EXPECT_EQ(Byte(h, 40), expected);
    int frames = 1;
    while (Byte(h, kActive) != 1 && frames < 200) Type2Dive(h), ++frames;
    EXPECT_EQ(frames, 32);
    EXPECT_EQ(Word(h, kMoveTable), ilexrom::kDiverDive);
    while (Byte(h, kStep) == 0 && frames < 200) Type2Dive(h), ++frames;
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(Byte(h, kStep), 1);
  }
}

TEST_F(IlexSwoopers, ADiverNeverGoesBelowY54) {
  const uint32_t h = Enemy(2, 0x00C0, 0x0060);
  Put(h, kState, 1);
  Put(h, kFacing, 2);  // straight down
  PutWord(h, kMoveTable, ilexrom::kDiverEntry);
  Put(h, 44, 1);
  for (int frame = 0; frame < 40; ++frame) {
    Type2Drift(h);
    EXPECT_GE(int16_t(Word(h, kY)), 54);
  }
  EXPECT_EQ(Word(h, kY), 54);
}

TEST_F(IlexSwoopers, ADiverFiresOnlyWhileAMissileRecordIsFree) {
  struct Case {
    uint32_t x, y;
    uint8_t free;
    bool fires;
    uint8_t facing;
  };
  // The player at (0x80, 0x80): level with him and more than 50 aside,
  // sideways; straight above him by more than 60, down.
  for (const Case c : {Case{0x0100, 0x0088, 6, true, 1}, Case{0x0010, 0x0088, 1, true, 0},
                       Case{0x0082, 0x00C8, 6, true, 2}, Case{0x0100, 0x0088, 0, false, 0},
                       Case{0x00A0, 0x0088, 6, false, 0}}) {
    SCOPED_TRACE(c.x);
    Reset();
    for (uint8_t k = 6; k > c.free; --k) {
      uint32_t m = 0;
      ASSERT_EQ(ilex_pool_pop_missile(&m), 0);
    }
    const uint32_t h = Enemy(2, c.x, c.y);
    Put(h, kState, 1);
    Put(h, 29, 1);
    Type2FireDecision(h);
    EXPECT_EQ(ilex_rd8(kMissileFree), c.fires ? c.free - 1 : c.free);
    EXPECT_EQ(Byte(h, kStep), c.fires ? 2 : 0);
    if (!c.fires) continue;
    EXPECT_EQ(Byte(h, 28), 1);
    EXPECT_EQ(Byte(h, 33), c.facing);
  }
}

TEST_F(IlexSwoopers, ConsecutiveCyclersStartTheirPathFromOppositeEnds) {
  ilex_wr8(0x1577, 0);
  const uint32_t leg = ilex_rd16(ilexrom::kDiverPath);
  const uint8_t count = ilex_rd8(leg);
  // The camera far from every point: both keep searching.
  ilex_wr16(map::kScrollX, 0x2000);
  uint32_t first_point = 0;
  for (uint8_t side : {uint8_t(1), uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(side));
    const uint32_t h = Enemy(2, 0x0140, 0x0070);
    ilex_enemy_type_2(h);
    EXPECT_EQ(Byte(h, kState), 0);
    EXPECT_EQ(Byte(h, 22), side);
    EXPECT_EQ(ilex_rd8(0x1577), side);
    EXPECT_EQ(Byte(h, 26), count - 1);
    const uint32_t start = side != 0 ? leg + 1 : leg + 4 * count - 3;
    EXPECT_EQ(Word(h, 27), side != 0 ? start + 4 : start - 4);
    if (side == 1) first_point = start;
  }
  // In view, a point is taken (and kept as the last one used).
  Reset();
  ilex_wr8(0x1577, 0);
  ilex_wr16(map::kScrollX, uint16_t(ilex_rd16(first_point) - 8));
  ilex_wr16(map::kScrollY, uint16_t(ilex_rd16(first_point + 2) - 64));
  const uint32_t h = Enemy(2, 0x0140, 0x0070);
  ilex_enemy_type_2(h);
  EXPECT_EQ(Word(h, kX), ilex_rd16(first_point));
  EXPECT_EQ(Word(h, kY), ilex_rd16(first_point + 2));
  EXPECT_EQ(Byte(h, kStep), 1);
  EXPECT_EQ(ilex_rd16(0x1578), ilex_rd16(first_point));
  ilex_enemy_type_2(h);  // it appears: set up, harmless until its dive is 32 frames in
  EXPECT_EQ(Byte(h, kState), 1);
  EXPECT_EQ(Byte(h, kActive), 2);
}

}  // namespace
