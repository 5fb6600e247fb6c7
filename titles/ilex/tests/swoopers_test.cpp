// ILEX's bobber (type 1) over our ROM part: its set-up by variant (the
// launch waits by rank, its level, the hold of 16, its side, kind, script
// and move table); its wave (level with amplitude 0, below its base by
// 2 |sine| x amplitude / 256, from 0 with a base of 0); the leap of 43
// moving frames that reverses when the random low nibble is above 12; the
// launch wait that counts only while seen.
#include <gtest/gtest.h>

#include <vector>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexenemy;
namespace map = ilexmap;

class IlexSwoopers : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  static void Reset() { ilextest::ResetForEnemies(); }
  static uint32_t Enemy(uint8_t type, uint32_t x = 0x00C0, uint32_t y = 0x0080) {
    return ilextest::FreshEnemy(type, x, y);
  }
  static uint8_t Byte(uint32_t h, uint32_t field) { return ilex_rd8(h - 16 + field); }
  static uint16_t Word(uint32_t h, uint32_t field) { return ilex_rd16(h - 16 + field); }
  static void Put(uint32_t h, uint32_t field, uint8_t v) { ilex_wr8(h - 16 + field, v); }
  static void PutWord(uint32_t h, uint32_t field, uint16_t v) { ilex_wr16(h - 16 + field, v); }
};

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

}  // namespace
