// ILEX's enemies over our data's ROM part: the walk (the types that run
// nothing, the slots' may-hit bits), the shot test (piercing, harmless
// enemies, hit points), the body test, the release's quota and the kill's
// points; the guardian count, the explosions, the division and the
// turret's wait for two missile records.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexenemy;
namespace pl = ilexplayer;
namespace rom = ilexrom;

class IlexEnemies : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ilextest::ResetRings();
    ilextest::LoadRom();
    ilex_wr8(ilexmap::kInGame, 1);
    ilex_pool_stack_fill(kIlexEnemyPool);
    ilex_pool_stack_fill(kIlexMissilePool);
    CreateTitleSettings();
    sd_ = CSystemData::Acquire();
    Unlock(0, false);
    Unlock(4, false);
  }
  void TearDown() override {
    CSystemData::Release();
    DestroyTitleSettings();
  }
  // ILEX's unlockables 0 and 4 are the shell's switches 0 and 1.
  void Unlock(int kind, bool on) { sd_->collectibles.switches.data()[kind == 0 ? 0 : 1] = on ? 1 : 0; }
  // A live, seen enemy of `type` in the record of walk slot n at (x, y),
  // alive (state 1).
  static uint32_t Enemy(uint32_t n, uint8_t type, uint32_t x = 0x0100, uint32_t y = 0x0080) {
    const uint32_t h = SlotHandle(n), r = h - 16;
    ilex_fill(r, kRecordBytes, 0);
    ilex_wr8(r + kActive, 1);
    ilex_wr8(r + kVisible, 1);
    ilex_wr8(r + kState, 1);
    ilex_wr8(r + kType, type);
    ilex_wr8(r + kKind, 3);
    ilex_wr16(r + kX, x);
    ilex_wr16(r + kY, y);
    return h;
  }
  static uint32_t Shot(uint32_t n, uint8_t weapon, uint32_t x = 0x0100, uint32_t y = 0x0080) {
    return ilextest::ShotInFlight(n, weapon, x, y);
  }
  // A shot test of the enemy in walk slot n.
  static void ShotTest(uint32_t n) {
    ilex_wr8(ilexmap::kLoopSlot, n);
    ilex_enemy_shot_test(SlotHandle(n));
  }
  static uint8_t Byte(uint32_t handle, uint32_t field) { return ilex_rd8(handle - 16 + field); }
  CSystemData* sd_ = nullptr;
};

TEST_F(IlexEnemies, TheWalkServesSlotFortyFirstAndATypeOfFifteenStaysButIsShotTested) {
  EXPECT_EQ(SlotHandle(40), 0x0890u);
  EXPECT_EQ(SlotHandle(1), 0x0FE0u);
  const uint32_t h = Enemy(40, 15);
  for (int f = 0; f < 20; ++f) {
    ilex_wr16(ilexmap::kFrameCount, 0x0100 + f);
    EnemyDispatch();
  }
  EXPECT_EQ(Byte(h, kState), 1);
  EXPECT_EQ(Byte(h, kActive), 1);
  EXPECT_EQ(ilex_rd16(h - 16 + kX), 0x0100);
  Shot(0, 0);
  ilex_wr16(ilexmap::kFrameCount, 0x0200);  // an even frame: the shot test
  EnemyDispatch();
  EXPECT_EQ(Byte(h, kState), 2);
  EXPECT_EQ(ilextest::Posted().back(), 0x0C00 + ilex_rd8(rom::kTypePointIds + 15));
}

TEST_F(IlexEnemies, ASlotsMayHitBitIsItsByteAndBitReversedMask) {
  struct Case {
    uint32_t n;
    uint32_t byte;    // of the shot record from its handle
    uint8_t index;    // of the mask table
  };
  for (const Case& c : {Case{40, 0x24, 7}, Case{1, 0x20, 0}, Case{2, 0x20, 4}, Case{3, 0x20, 2}, Case{9, 0x21, 0}}) {
    SCOPED_TRACE(c.n);
    for (const bool set : {false, true}) {
      const uint32_t h = Enemy(c.n, 1);
      const uint32_t s = Shot(0, 0);
      ilex_fill(s + 0x20, pl::kHitMarkBytes, 0xFF);
      const uint8_t bit = ilex_rd8(rom::kBitMasks + c.index);
      ilex_wr8(s + c.byte, set ? bit : uint8_t(~bit));
      ShotTest(c.n);
      EXPECT_EQ(Byte(h, kState), set ? 2 : 1) << set;
    }
  }
}

TEST_F(IlexEnemies, APiercingShotDamagesEachEnemyOnceAndAStoppingOneStops) {
  // Type 5 keeps its hit points at handle + its offset.
  const uint8_t offset = ilex_rd8(rom::kHitPointOffsets + 5);
  ASSERT_NE(offset, 0);
  for (const uint8_t weapon : {1, 0}) {
    SCOPED_TRACE(int(weapon));
    const bool stops = ilex_rd8(rom::kStopFlags + weapon) != 0;
    ASSERT_EQ(stops, weapon == 0);
    const uint32_t h = Enemy(5, 5);
    ilex_wr8(h + offset, 5);
    const uint32_t s = Shot(0, weapon);
    for (int f = 0; f < 6; ++f) ShotTest(5);
    EXPECT_EQ(ilex_rd8(h + offset), 4);
    EXPECT_EQ(Byte(h, kVariant), 1);
    EXPECT_EQ(Byte(s, pl::kState), stops ? 2 : 1);
    if (stops) {
      EXPECT_EQ(Byte(s, pl::kStep), 3);
      EXPECT_EQ(Byte(s, pl::kActive), 2);
    }
  }
}

TEST_F(IlexEnemies, OnlyWeaponThreeHarmsTheLastGuardian) {
  const uint8_t offset = ilex_rd8(rom::kHitPointOffsets + 13);
  ASSERT_NE(offset, 0);
  for (const uint8_t weapon : {0, 1, 2, 3, 4}) {
    const uint32_t h = Enemy(5, 13);
    ilex_wr8(h + offset, 5);
    Shot(0, weapon);
    ShotTest(5);
    EXPECT_EQ(ilex_rd8(h + offset), weapon == 3 ? 4 : 5) << int(weapon);
  }
}

TEST_F(IlexEnemies, AnEnemyWithBitSevenTakesNoDamageAndBouncesAStoppingShot) {
  const uint32_t h = Enemy(7, 1);
  ilex_wr8(h - 16 + kActive, 0x81);
  const uint32_t s = Shot(0, 0);
  ShotTest(7);
  EXPECT_EQ(Byte(h, kState), 1);
  EXPECT_EQ(Byte(s, pl::kState), 2);
  EXPECT_EQ(Byte(s, pl::kStep), 1);
  EXPECT_TRUE(ilextest::Posted().empty());
}

TEST_F(IlexEnemies, WithUnlockableFourAHitTakesTwoPointsButOneWhenOneRemains) {
  const uint8_t offset = ilex_rd8(rom::kHitPointOffsets + 5);
  struct Case {
    bool unlocked;
    uint8_t points;
    std::vector<uint8_t> after;  // the points after each hit
  };
  for (const Case& c : {Case{true, 3, {1, 0}}, Case{true, 1, {0}}, Case{false, 3, {2, 1, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.unlocked << " " << int(c.points));
    Unlock(4, c.unlocked);
    const uint32_t h = Enemy(5, 5);
    ilex_wr8(h + offset, c.points);
    std::vector<uint8_t> after;
    while (Byte(h, kState) == 1 && after.size() < 5) {
      Shot(0, 1);  // piercing: one hit a throw
      ShotTest(5);
      after.push_back(ilex_rd8(h + offset));
    }
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(Byte(h, kState), 2);
  }
}

TEST_F(IlexEnemies, TheBodyTestTakesTheFirstContactOnlyAndNeverABlinkingPlayer) {
  const uint32_t P = pl::kRecord;
  auto player = [&](uint8_t blink) {
    ilex_fill(P, 48, 0);
    ilex_wr8(P + pl::kActive, 1);
    ilex_wr8(P + pl::kState, 1);
    ilex_wr16(P + pl::kX, 0x0100);
    ilex_wr16(P + pl::kY, 0x0080);
    ilex_wr8(pl::kBlinkTimer, blink);
  };
  Enemy(3, 1, 0x0108);
  Enemy(9, 1, 0x00F8);
  player(1);
  ilex_enemy_contact_test();
  EXPECT_EQ(ilex_rd8(P + pl::kState), 1);
  player(0);
  ilex_enemy_contact_test();
  EXPECT_EQ(ilex_rd8(P + pl::kState), 3);
  EXPECT_EQ(ilex_rd8(P + pl::kActive), 2);
  // The records are tested in their order: slot 9's (lower in the pool, 8
  // left of the player) is the contact.
  EXPECT_EQ(ilex_rd16(pl::kHitOffset), 0xFFF8);
  // Doubled again it is 4: bit 0 clear, no further contact.
  ilex_wr8(P + pl::kState, 1);
  ilex_enemy_contact_test();
  EXPECT_EQ(ilex_rd8(P + pl::kState), 1);
}

TEST_F(IlexEnemies, AReleaseOfTypesZeroToThirteenGivesTheQuotaBackByKillOrFarRemoval) {
  for (const uint8_t type : {0, 1, 5, 10, 13, 14, 16, 17, 18}) {
    for (const bool far : {false, true}) {
      SCOPED_TRACE(testing::Message() << int(type) << (far ? " far" : " killed"));
      ilex_wr8(kTypeQuota + (type & 15), 2);
      const uint32_t h = Enemy(4, type, far ? 0x0800 : 0x0100);
      if (far) {
        ilex_obj_remove_far(h);
      } else {
        EnemyKilled(h);
        ilex_wr8(h - 16 + kState, 3);
      }
      ASSERT_EQ(Byte(h, kState), 3);
      uint32_t taken = 0;  // the record the enemy took
      ilex_pool_pop_enemy(&taken);
      const uint8_t free = ilex_rd8(kIlexEnemyPool.count);
      ilex_enemy_release(h);
      EXPECT_EQ(ilex_rd8(kTypeQuota + (type & 15)), type <= 13 ? 3 : 2);
      EXPECT_EQ(Byte(h, kActive), 0);
      EXPECT_EQ(ilex_rd8(kIlexEnemyPool.count), free + 1u);
    }
  }
}

// A carrier that let its object go keeps a carried handle of 0: its release
// touches nothing (the ROM byte the handle would name stays); nor does one
// whose handle names a place outside the work RAM.
TEST_F(IlexEnemies, ACarrierWithoutItsObjectReleasesNothingElse) {
  for (const uint32_t linked : {0x0000u, 0xFFFFu, 0x4010u}) {
    const uint32_t h = Enemy(4, 0);
    const uint32_t at = (linked - 16 + kState) & 0xFFFF;
    const uint8_t rom_byte = ilex_rd8(at);
    ilex_wr16(h - 16 + kLinked, linked);
    ilex_enemy_release(h);
    EXPECT_EQ(ilex_rd8(at), rom_byte) << linked;
  }
  const uint32_t with = Enemy(4, 0);
  ilex_wr16(with - 16 + kLinked, 0x13D0);
  ilex_enemy_release(with);
  EXPECT_EQ(ilex_rd8(0x13C0 + kState), 3);
}

TEST_F(IlexEnemies, AKillPostsItsPointIdTwiceTheValueWhenUnlockedAndTheEndingScoresTheLastGuardian) {
  struct Case {
    uint8_t type;
    bool unlocked, ending;
    uint16_t request;
  };
  const uint8_t id1 = ilex_rd8(rom::kTypePointIds + 1), id13 = ilex_rd8(rom::kTypePointIds + 13);
  for (const Case& c : {Case{1, false, false, uint16_t(0x0C00 + id1)}, Case{1, true, false, uint16_t(0x0C18 + id1)},
                        Case{13, false, false, uint16_t(0x0C00 + id13)}, Case{13, false, true, 0x0C13},
                        Case{13, true, true, 0x0C2B}}) {
    SCOPED_TRACE(testing::Message() << int(c.type) << c.unlocked << c.ending);
    ilextest::ResetRings();
    Unlock(0, c.unlocked);
    ilex_wr8(kEndingStep, c.ending ? 1 : 0);
    const uint32_t h = Enemy(6, c.type);
    EnemyKilled(h);
    EXPECT_EQ(ilextest::Posted(), std::vector<uint16_t>{c.request});
    EXPECT_EQ(Byte(h, kActive), 2);
    EXPECT_EQ(Byte(h, kState), 2);
  }
}

TEST_F(IlexEnemies, TheLastGuardianBeatenStartsTheClearWithCode63OutsideStageSix) {
  for (const uint8_t stage : {0, 6}) {
    SCOPED_TRACE(int(stage));
    ilextest::ResetRings();
    ilex_wr8(ilexmap::kStage, stage);
    ilex_wr8(kBossesLeft, 2);
    ilex_wr8(ilexmap::kSubStep, 1);
    CountGuardianBeaten();
    EXPECT_EQ(ilex_rd8(ilexmap::kSubStep), 1);
    CountGuardianBeaten();
    EXPECT_EQ(ilex_rd8(kBossesLeft), 0);
    EXPECT_EQ(ilex_rd8(ilexmap::kSubStep), 2);
    EXPECT_EQ(ilextest::Queued(), stage == 6 ? std::vector<uint8_t>{} : std::vector<uint8_t>{63});
  }
}

// The dying by the type table: the kill sound, the explosion, then the
// hold's frames of the end frame (kind 2), then the release.
TEST_F(IlexEnemies, TheDyingOfEachTypeByTheTable) {
  struct Case {
    uint8_t type;
    bool ending;
    std::vector<uint8_t> codes;
    int hold;
    uint32_t end_frame;  // 0: none
  };
  auto end = [](uint32_t k) { return uint32_t(rom::kEndFrames + 4 * k); };
  for (const Case& c : {Case{1, false, {20, 255}, 0, 0}, Case{3, false, {27, 255}, 0, 0},
                        Case{10, false, {27, 255}, 112, end(4)}, Case{6, false, {15, 255}, 63, end(7)},
                        Case{13, false, {63, 7, 8, 28}, 63, end(11)}, Case{13, true, {63, 7, 8, 50}, 63, end(12)},
                        Case{18, false, {27, 255}, 63, end(2)}}) {
    SCOPED_TRACE(testing::Message() << int(c.type) << (c.ending ? " ending" : ""));
    ilextest::ResetRings();
    ilex_wr8(kEndingStep, c.ending ? 1 : 0);
    const uint32_t h = Enemy(5, c.type);
    ilex_wr8(h - 16 + kState, 2);
    int held = 0, frames = 0;
    uint32_t shown = 0;
    while (Byte(h, kState) == 2 && frames++ < 500) {
      const bool holding = Byte(h, kStep) >= 2;
      ilex_enemy_dying(h);
      if (holding && Byte(h, kKind) == 2) {
        ++held;
        shown = ilex_rd16(h - 16 + kAnimFrame);
      }
    }
    EXPECT_EQ(Byte(h, kState), 3);
    EXPECT_EQ(ilextest::Queued(), c.codes);
    EXPECT_EQ(held, c.hold);
    EXPECT_EQ(shown, c.end_frame);
  }
}

// The kind on each frame until the explosion advances the dying step: a
// burst of 18 frames, a centred one of 36; the two-stage one's small burst
// for 3 frames, then the large one (its first frame, then its 18); the
// large explosion's small burst, then 18 frames of kind 6 (its countdown
// starts in the frame it grows).
TEST_F(IlexEnemies, EachExplosionsKindsAndCounts) {
  auto kinds = [](std::initializer_list<std::pair<uint8_t, int>> runs) {
    std::vector<uint8_t> v;
    for (auto [kind, n] : runs) v.insert(v.end(), size_t(n), kind);
    return v;
  };
  struct Case {
    const char* name;
    void (*explode)(uint32_t);
    std::vector<uint8_t> kinds;
  };
  for (const Case& c : {Case{"by side", ExplodeBySide, kinds({{3, 18}})}, Case{"centred", ExplodeCentred, kinds({{3, 36}})},
                        Case{"two-stage", ExplodeTwoStage, kinds({{3, 3}, {4, 19}})},
                        Case{"large", ExplodeLarge, kinds({{3, 3}, {6, 18}})}}) {
    SCOPED_TRACE(c.name);
    const uint32_t h = Enemy(2, 1);
    ilex_wr8(h - 16 + kState, 2);
    ilex_wr8(h - 16 + kStep, 1);
    std::vector<uint8_t> shown;
    while (Byte(h, kStep) == 1 && shown.size() < 100) {
      c.explode(h);
      shown.push_back(Byte(h, kKind));
    }
    EXPECT_EQ(shown, c.kinds);
    EXPECT_EQ(Byte(h, kSub), 0);
  }
}

TEST_F(IlexEnemies, DivideIntGivesTheSignedQuotientAndRemainder) {
  struct Case {
    int32_t dividend, divisor, quotient, remainder;
  };
  for (const Case& c : {Case{47, 21, 2, 5}, Case{-47, 21, -2, -5}, Case{47, -21, -2, 5}, Case{7, 0, 7, 0},
                        Case{INT_MIN, -1, INT_MIN, 0}, Case{INT_MIN, 2, INT_MIN / 2, 0}}) {
    SCOPED_TRACE(testing::Message() << c.dividend << " / " << c.divisor);
    int32_t a = c.dividend, b = c.divisor;
    DivideInt(&a, &b);
    EXPECT_EQ(a, c.quotient);
    EXPECT_EQ(b, c.remainder);
  }
}

TEST_F(IlexEnemies, TheTurretFiringBothWaitsForTwoMissileRecords) {
  const uint32_t h = Enemy(3, 18);
  ilex_wr8(h - 16 + kSub, 2);
  uint32_t taken = 0;
  while (ilex_rd8(kMissileFree) > 1) ilex_pool_pop_missile(&taken);
  for (int f = 0; f < 3; ++f) Type18FireBoth(h);
  EXPECT_EQ(Byte(h, kSub), 2);
  ilex_pool_push_missile(taken);
  Type18FireBoth(h);
  EXPECT_EQ(Byte(h, kSub), 3);
  EXPECT_EQ(ilex_rd8(kMissileFree), 0);
}

}  // namespace
