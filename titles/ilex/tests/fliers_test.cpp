// ILEX's fliers over our ROM part: the carrier (type 0): its entry and
// emerging, its directions kept in 1 to 16, its closeness only within 255
// pixels, its carry only below its rank's limit of missile records in use,
// the carried object hidden and facing the player until let go, and let go
// when the carrier is shot; the wave flier (type 3) set up by rank,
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
#include "titles/ilex/objects/missiles.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexenemy;
namespace map = ilexmap;
constexpr int kDropHold = 10;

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

// ---- The carrier ----

TEST_F(IlexFliers, TheCarrierEntersFromTheSideOrEmergesInPlace) {
  // Right of the player it faces left (9) and flies in two moves a frame
  // until 240 from the camera's left.
  uint32_t h = Enemy(0, 0x0180, 0x00A0);
  ilex_enemy_type_0(h);
  EXPECT_EQ(Byte(h, kFacing), 9);
  EXPECT_EQ(Byte(h, kActive), 2);
  EXPECT_EQ(Byte(h, kStep), 1);
  EXPECT_EQ(Word(h, kAnimFrame), ilexrom::kEmptyFrame);
  int frames = 0;
  while (Byte(h, kState) == 0 && frames < 200) ilex_enemy_type_0(h), ++frames;
  EXPECT_EQ(Byte(h, kState), 1);
  EXPECT_LT(Word(h, kX), 241);
  EXPECT_GE(Word(h, kX), 241 - 4);
  ilex_enemy_type_0(h);
  EXPECT_EQ(Byte(h, kActive), 1);
  // Variant 1 emerges: the kinds of its list, then alive.
  Reset();
  h = Enemy(0, 0x0040, 0x00A0);
  ilex_wr8(h - 16 + kVariant, 1);
  ilex_enemy_type_0(h);
  EXPECT_EQ(Byte(h, kFacing), 1);
  std::vector<uint8_t> kinds;
  for (frames = 0; Byte(h, kState) == 0 && frames < 100; ++frames) {
    ilex_enemy_type_0(h);
    if (kinds.empty() || kinds.back() != Byte(h, kKind)) kinds.push_back(Byte(h, kKind));
  }
  EXPECT_EQ(kinds, (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_EQ(frames, 1 + 8 + 8 + 8);
}

TEST_F(IlexFliers, TheCarriersDirectionTurnsWithinOneToSixteen) {
  struct Case {
    uint8_t dir, step, turned;
  };
  for (const Case c : {Case{16, 1, 1}, Case{1, 255, 16}, Case{5, 1, 6}, Case{9, 255, 8}}) {
    EXPECT_EQ(ilex_type0_turn(c.dir, c.step), c.turned) << int(c.dir) << " + " << int(c.step);
  }
}

TEST_F(IlexFliers, TheCarrierGainsClosenessOnlyWithin255Pixels) {
  struct Case {
    int dx, closeness;
    uint8_t gained, step;
  };
  // The last case passes 255: the low byte kept, an attack begins.
  const uint8_t near = ilex_rd8(ilexrom::kCarrierGains), far = ilex_rd8(ilexrom::kCarrierGains + 7);
  for (const Case c : {Case{0, 0, near, 0}, Case{255, 0, far, 0}, Case{-255, 0, far, 0}, Case{256, 0, 0, 0},
                       Case{-300, 0, 0, 0}, Case{0, 256 - near, near, 1}}) {
    SCOPED_TRACE(c.dx);
    Reset();
    const uint32_t h = Enemy(0, uint32_t(0x0200 + c.dx), 0x0080);
    ilex_wr16(map::kPlayerX, 0x0200);
    ilex_wr8(h - 16 + kState, 1);
    ilex_wr8(h - 16 + 22, 2);
    ilex_wr8(h - 16 + 24, uint8_t(c.closeness));
    ilex_wr8(map::kLoopSlot, 5);
    ilex_wr16(map::kFrameCount, 11);
    ilex_enemy_closeness(h);
    EXPECT_EQ(Byte(h, 24), uint8_t(c.closeness + c.gained));
    EXPECT_EQ(Byte(h, kStep), c.step);
    EXPECT_EQ(Byte(h, 22), c.step == 1 ? 1 : 2);
  }
}

TEST_F(IlexFliers, TheCarrierCarriesOnlyBelowItsRanksLimitAndLetsGoAfterItsHold) {
  const uint8_t limit = ilex_rd8(ilexrom::kCarrierLimits);
  for (uint8_t in_use : {uint8_t(limit - 1), limit}) {
    SCOPED_TRACE(int(in_use));
    Reset();
    const uint32_t h = Enemy(0, 0x00C0, 0x00C0);  // 64 right of the player, above him
    ilex_wr8(h - 16 + kState, 1);
    ilex_wr8(h - 16 + kStep, 0);
    ilex_wr8(h - 16 + kSub, 1);
    for (uint8_t k = 0; k < in_use; ++k) {
      uint32_t m = 0;
      ASSERT_EQ(ilex_pool_pop_missile(&m), 0);
    }
    ASSERT_EQ(ilex_rd8(kMissileFree), 6 - in_use);
    ilex_wr8(map::kLoopSlot, 5);
    ilex_wr16(map::kFrameCount, 10);
    ilex_type0_carry(h);
    EXPECT_EQ(Byte(h, 32), in_use < limit ? 1 : 0);
    if (in_use >= limit) continue;
    ilex_type0_carry(h);
    const uint32_t m = Word(h, kLinked);
    ASSERT_NE(m, 0u);
    EXPECT_EQ(ilex_rd8(m - 16 + kType), 4);
    EXPECT_EQ(Byte(h, kStep), 2);
    EXPECT_EQ(Byte(h, 32), 0);
    // Its attack: the hold by rank, then the drop's 10; the object hidden
    // and facing the player (left of it: 2) until let go.
    const int hold = ilex_rd8(ilexrom::kCarrierHolds);
    int frames = 0;
    while (ilex_rd8(m - 16 + kState) == 0 && frames < 200) {
      ilex_enemy_type_0(h), ++frames;
      ilex_missile_step(m);
      if (ilex_rd8(m - 16 + kState) != 0) break;
      EXPECT_EQ(ilex_rd8(m - 16 + kVisible), 0);
      EXPECT_EQ(ilex_rd8(m - 16 + kFacing), 2);  // left
    }
    EXPECT_EQ(frames, 1 + hold + kDropHold);
    EXPECT_EQ(Word(h, kLinked), 0);
    for (int k = 0; k < 10; ++k) ilex_enemy_type_0(h);
    EXPECT_EQ(Byte(h, kStep), 0);
  }
}

TEST_F(IlexFliers, AShotCarrierTakesItsCarriedObjectWithIt) {
  const uint32_t h = Enemy(0, 0x00C0, 0x00C0);
  uint32_t m = 0;
  ASSERT_EQ(ilex_pool_pop_missile(&m), 0);
  ilex_wr8(m - 16 + kState, 0);
  ilex_wr16(h - 16 + kLinked, m);
  ilex_wr8(h - 16 + kState, 2);
  ilextest::ResetRings();
  ilex_enemy_type_0(h);
  EXPECT_EQ(ilex_rd8(m - 16 + kState), 3);
  EXPECT_EQ(Word(h, kLinked), 0);
  EXPECT_EQ(Byte(h, kStep), 1);
  const std::vector<uint8_t> sounds = ilextest::Queued();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), 27), sounds.end());
  int frames = 0;
  while (Byte(h, kState) == 2 && frames < 200) ilex_enemy_type_0(h), ++frames;
  EXPECT_EQ(Byte(h, kState), 3);
  // Released while it carries (gone from view), its object goes too and
  // its type's quota comes back.
  ilex_wr8(m - 16 + kState, 0);
  ilex_wr8(m - 16 + kStep, 7);
  ilex_wr16(h - 16 + kLinked, m);
  const uint8_t quota = ilex_rd8(kTypeQuota);
  ilex_enemy_type_0(h);
  EXPECT_EQ(ilex_rd8(m - 16 + kState), 3);
  EXPECT_EQ(ilex_rd8(m - 16 + kStep), 0);
  EXPECT_EQ(ilex_rd8(kTypeQuota), quota + 1);
  EXPECT_EQ(Byte(h, kActive), 0);
}

}  // namespace
