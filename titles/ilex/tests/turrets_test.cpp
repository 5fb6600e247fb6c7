// ILEX's turrets and lamp over our ROM part: type 16's watch and its shot
// 24 frames into the fire step, a missile of type 6 at x - 1, y + 5; type
// 18 closed until the player comes within 48 units of its height, then by
// its counters' ends the hop again or one of its three patterns, each
// opening, firing and closing; the lamp's kinds through its kind lists,
// its dying that only counts its step on; none gives quota back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/system/system_data.h"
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

class IlexTurrets : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    CreateTitleSettings();
  }
  static void Reset() { ilextest::ResetForEnemies(); }
  void TearDown() override { DestroyTitleSettings(); }
  // A turret of `type` just taken in walk slot 5 (state 0), seen, at (x, y).
  static uint32_t Turret(uint8_t type, uint32_t x = 0x00C0, uint32_t y = 0x0080) {
    return ilextest::FreshEnemy(type, x, y);
  }
  static uint8_t Byte(uint32_t h, uint32_t field) { return ilex_rd8(h - 16 + field); }
  // One frame of the turret's routine, its own visibility test kept off.
  static void Frame(uint32_t h, uint8_t type) {
    ilex_wr16(map::kFrameCount, uint16_t(ilex_rd16(map::kFrameCount) + 1u) | 1u);
    ilex_wr8(h - 16 + kVisible, 1);
    if (type == 18) ilex_enemy_type_18(h);
    else if (type == 14) ilex_enemy_type_14(h);
    else ilex_enemy_type_16(h);
  }
};

TEST_F(IlexTurrets, TypeSixteenWatchesThenFiresAMissileOfTypeSixAfter24Frames) {
  for (uint8_t type : {uint8_t(16), uint8_t(17)}) {
    SCOPED_TRACE(int(type));
    Reset();
    const uint32_t h = Turret(type);
    Frame(h, type);
    EXPECT_EQ(Byte(h, kState), 1);
    EXPECT_EQ(Byte(h, kKind), 1);
    int frames = 0;
    while (Byte(h, kStep) != 2 && frames < 500) Frame(h, type), ++frames;
    ASSERT_EQ(Byte(h, kStep), 2);
    const uint8_t free_before = ilex_rd8(kMissileFree);
    int fired_after = 0;
    while (ilex_rd8(kMissileFree) == free_before && fired_after < 100) Frame(h, type), ++fired_after;
    EXPECT_EQ(fired_after, 24);
    EXPECT_EQ(Byte(h, kStep), 1);
    // The missile on top of the stack just taken: type 6, at x - 1, y + 5.
    const uint32_t m = ilex_rd16(ilex_rd16(kIlexMissilePool.pointer) - 2u);
    EXPECT_EQ(ilex_rd8(m - 16 + kType), 6);
    EXPECT_EQ(ilex_rd16(m - 16 + kX), 0x00BF);
    EXPECT_EQ(ilex_rd16(m - 16 + kY), 0x0085);
  }
}

TEST_F(IlexTurrets, TypeEighteenWaitsForThePlayerAtItsHeightThenRunsThePatternItsCountersChoose) {
  struct Case {
    uint8_t first, second;
    uint8_t step;  // 1 the hop again, 2 high, 3 low, 4 both
    uint8_t missiles;
  };
  for (const Case& c : {Case{5, 5, 1, 0}, Case{1, 5, 2, 1}, Case{5, 1, 3, 1}, Case{1, 1, 4, 2}}) {
    SCOPED_TRACE(testing::Message() << int(c.first) << "," << int(c.second));
    Reset();
    const uint32_t h = Turret(18);
    Frame(h, 18);
    ASSERT_EQ(Byte(h, kState), 1);
    EXPECT_EQ(Byte(h, kKind), 8);
    ilex_wr16(map::kPlayerY, 0x0080 + 49);  // too high: it stays closed
    for (int f = 0; f < 20; ++f) Frame(h, 18);
    EXPECT_EQ(Byte(h, kStep), 1);
    EXPECT_EQ(Byte(h, kSub), 0);
    EXPECT_EQ(Byte(h, kActive), 0x81);
    ilex_wr16(map::kPlayerY, 0x0080 + 48);
    Frame(h, 18);
    ASSERT_EQ(Byte(h, kSub), 1);
    ilex_wr8(h - 16 + 22, c.first);
    ilex_wr8(h - 16 + 23, c.second);
    for (int f = 0; f < 3; ++f) Frame(h, 18);
    EXPECT_EQ(Byte(h, kStep), c.step);
    if (c.step == 1) continue;
    EXPECT_EQ(Byte(h, kActive), 1);
    // Open (its sound), fire, close: back to the hop.
    const uint8_t free_before = ilex_rd8(kMissileFree);
    ilextest::ResetRings();
    int frames = 0;
    while (Byte(h, kStep) != 1 && frames < 400) Frame(h, 18), ++frames;
    EXPECT_EQ(Byte(h, kStep), 1);
    EXPECT_EQ(free_before - ilex_rd8(kMissileFree), c.missiles);
    const std::vector<uint8_t> sounds = ilextest::Queued();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), 23), sounds.end());
  }
}

TEST_F(IlexTurrets, NoTurretNorTheLampGivesQuotaBack) {
  for (uint8_t type : {uint8_t(14), uint8_t(16), uint8_t(17), uint8_t(18)}) {
    SCOPED_TRACE(int(type));
    const uint32_t h = Turret(type);
    Frame(h, type);
    const uint8_t quota = ilex_rd8(kTypeQuota + type);
    ilex_enemy_release(h);
    EXPECT_EQ(ilex_rd8(kTypeQuota + type), quota);
    EXPECT_EQ(Byte(h, kActive), 0);
  }
}

// The lamp steps its kinds 1, 2, 1, 2 with its script's frames; when its
// count runs out (every 32nd frame it runs down) it flares, kinds 2, 1.
// Shot dead it stays dying, its step one more each frame.
TEST_F(IlexTurrets, TheLampsKindsFollowItsKindListsAndItsDyingOnlyCountsItsStep) {
  const uint32_t h = Turret(14);
  Frame(h, 14);
  EXPECT_EQ(Byte(h, kState), 1);
  std::vector<uint8_t> kinds;
  bool flared = false;
  for (int f = 0; f < 600 && !flared; ++f) {
    Frame(h, 14);
    if (kinds.empty() || kinds.back() != Byte(h, kKind)) kinds.push_back(Byte(h, kKind));
    flared = ilex_rd16(h - 16 + 26) >= ilexrom::kLampFlareKinds && ilex_rd16(h - 16 + 26) < ilexrom::kLampFlareKinds + 4;
  }
  ASSERT_GE(kinds.size(), 4u);
  for (size_t i = 0; i + 1 < kinds.size(); ++i) EXPECT_NE(kinds[i], kinds[i + 1]);
  EXPECT_EQ(kinds[0], 1);
  EXPECT_EQ(kinds[1], 2);
  EXPECT_TRUE(flared);
  EXPECT_EQ(Byte(h, kKind), 2);  // the flaring list's first kind
  ilex_enter_state(h, 2);
  for (int f = 0; f < 5; ++f) Frame(h, 14);
  EXPECT_EQ(Byte(h, kState), 2);
  EXPECT_EQ(Byte(h, kStep), 5);
}

}  // namespace
