// ILEX's fliers over our ROM part: the wave flier (type 3) set up by rank,
// an arch of amplitude 50 above its base height and one below, 43 frames
// each at an angle step of 6, harmless until it has passed the player,
// its hum every 32nd frame in place of the far-removal test.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/title/title_settings.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexenemy;
namespace map = ilexmap;

class IlexFliers : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    CreateTitleSettings();
  }
  void TearDown() override { DestroyTitleSettings(); }
  static void Reset() { ilextest::ResetForEnemies(); }
  // An enemy of `type` just taken in walk slot 5 (state 0), seen, at (x, y).
  static uint32_t Enemy(uint8_t type, uint32_t x = 0x00C0, uint32_t y = 0x0080) {
    return ilextest::FreshEnemy(type, x, y);
  }
  static uint8_t Byte(uint32_t h, uint32_t field) { return ilex_rd8(h - 16 + field); }
  static uint16_t Word(uint32_t h, uint32_t field) { return ilex_rd16(h - 16 + field); }
  // One frame of type 3, on a frame that plays no hum unless `hum`.
  static void Frame(uint32_t h, bool hum = false) {
    ilex_wr16(map::kFrameCount, hum ? 31 : 2);
    ilex_enemy_type_3(h);
  }
};

TEST_F(IlexFliers, TheWaveFlierIsSetUpByRankQuarter) {
  for (uint8_t rank : {uint8_t(0x00), uint8_t(0x10), uint8_t(0x20), uint8_t(0x3F)}) {
    SCOPED_TRACE(int(rank));
    Reset();
    ilex_wr8(map::kRank, rank);
    const uint32_t h = Enemy(3);
    ilex_wr8(h - 16 + 22, 0xEE);
    Frame(h);
    EXPECT_EQ(Byte(h, kState), 1);
    EXPECT_EQ(Byte(h, kKind), 1);
    EXPECT_EQ(Byte(h, 22), 0);
    EXPECT_EQ(Word(h, kMoveTable), ilex_rd16(ilexrom::kWaveFlierMoves + ((rank & 0x30) >> 3)));
    // Our tables drift it left, faster as the rank rises.
    EXPECT_EQ(int16_t(ilex_rd16(Word(h, kMoveTable))), -(0x100 + 0x40 * (rank >> 4)));
    Frame(h);  // the start: amplitude 50 about its height, harmless
    EXPECT_EQ(Byte(h, 22), 50);
    EXPECT_EQ(Word(h, 23), 0x0080);
    EXPECT_EQ(Byte(h, kActive), 0x81);
    EXPECT_EQ(Byte(h, kStep), Byte(h, kFacing) + 1);
  }
}

TEST_F(IlexFliers, TheWaveFlierRisesAnArchOfFiftyThenFallsOneBelowItsBase) {
  const uint32_t h = Enemy(3, 0x0200, 0x0090);
  ilex_wr16(map::kScrollX, 0x0180);
  Frame(h), Frame(h);
  // Rising first, whatever the random bit chose.
  ilex_wr8(h - 16 + kStep, 1);
  ilex_wr8(h - 16 + kFacing, 0);
  struct Arch {
    uint8_t step, facing;
    int sign;
  };
  for (const Arch a : {Arch{1, 0, 1}, Arch{2, 1, -1}, Arch{1, 0, 1}}) {
    SCOPED_TRACE(int(a.step));
    int frames = 0, peak = 0, nearest = 1000;
    while (Byte(h, kStep) == a.step && frames < 100) {
      EXPECT_EQ(Byte(h, kFacing), a.facing);
      Frame(h), ++frames;
      const int off = a.sign * int(int16_t(Word(h, kY) - 0x0090));
      EXPECT_GE(off, 0);
      peak = std::max(peak, off), nearest = std::min(nearest, off);
    }
    EXPECT_EQ(frames, 43);  // angles 0, 6, ... 252
    EXPECT_EQ(peak, 127 * 50 >> 7);
    EXPECT_EQ(nearest, 0);
    EXPECT_EQ(Byte(h, 25), 0);
  }
  EXPECT_EQ(Byte(h, kState), 1);
}

TEST_F(IlexFliers, TheWaveFlierHarmsOnlyOncePastThePlayerAndHumsInPlaceOfTheFarTest) {
  const uint32_t h = Enemy(3, 0x0084, 0x0080);
  Frame(h), Frame(h);
  ASSERT_EQ(Byte(h, kActive), 0x81);
  int frames = 0;
  while (Byte(h, kActive) == 0x81 && frames < 20) Frame(h), ++frames;
  EXPECT_EQ(Byte(h, kActive), 1);
  EXPECT_LT(int16_t(Word(h, kX)), 0x0080);
  EXPECT_GE(int16_t(Word(h, kX)), 0x0080 - 2);
  // Far off: the hum's frame keeps it, the next removes it.
  ilex_wr16(h - 16 + kX, 0x0400);
  ilextest::ResetRings();
  Frame(h, true);
  EXPECT_EQ(Byte(h, kState), 1);
  const std::vector<uint8_t> sounds = ilextest::Queued();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), 31), sounds.end());
  Frame(h);
  EXPECT_EQ(Byte(h, kState), 3);
}

}  // namespace
