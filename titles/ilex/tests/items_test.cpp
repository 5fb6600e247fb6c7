// ILEX's items over our data's ROM part on a flat floor: the wait for the
// carrier, the ride and the drop (or the vanishing with a carrier freed
// alive), the fall's speed, the show, the pick-up's window and what each
// kind gives, and the 30 frames before the record is free.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/objects/items.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexobj;
using namespace ilexitem;
namespace pl = ilexplayer;
namespace rom = ilexrom;

constexpr uint32_t kItem = Handle(0), kCarrierEnemy = 0x0890;

class IlexItems : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ilextest::ResetRings();
    ilextest::LoadRom();
    ilex_wr8(ilexmap::kInGame, 1);
    ilextest::FlatFloor();
    Player(0x0080, 63);
  }
  static void Player(uint32_t x, uint32_t y) { ilextest::PlayerAt(x, y); }
  // The carrier: an enemy of type 1 at (x, y) in `state`.
  static void Carrier(uint8_t state, uint32_t x = 0x00C0, uint32_t y = 0x0060) {
    const uint32_t r = kCarrierEnemy - 16;
    ilex_fill(r, 48, 0);
    ilex_wr8(r + kActive, 1);
    ilex_wr8(r + kState, state);
    ilex_wr8(r + kType, 1);
    ilex_wr16(r + kX, x);
    ilex_wr16(r + kY, y);
  }
  // The carried item of `kind`, waiting (state 0).
  static void Item(uint8_t kind) {
    const uint32_t r = kItem - 16;
    ilex_fill(r, kRecordBytes, 0);
    ilex_wr8(r + kActive, 1);
    ilex_wr8(r + kVariant, kind);
    ilex_wr16(r + kCarrier, kCarrierEnemy);
  }
  // An item of `kind` lying at (x, y), seen, ready to be taken.
  static void Lying(uint8_t kind, uint32_t x, uint32_t y) {
    Item(kind);
    const uint32_t r = kItem - 16;
    ilex_wr8(r + kVisible, 1);
    ilex_wr8(r + kState, 1);
    ilex_wr8(r + kStep, 3);
    ilex_wr16(r + kX, x);
    ilex_wr16(r + kY, y);
    ilex_anim_set(ilex_rd16(rom::kItemShows + 3u * kind), kItem);
  }
  static uint8_t Byte(uint32_t field) { return ilex_rd8(kItem - 16 + field); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ilex_wr16(ilexmap::kFrameCount, ilex_rd16(ilexmap::kFrameCount) + 1u);
      ItemPoolFrame();
    }
  }
};

// The carried item waits unseen until its carrier is alive, rides it at
// the type's offset, falls when the carrier dies (its speed growing by
// 0x12B6 a frame up to 4 pixels), shows on the floor and waits there.
TEST_F(IlexItems, TheCarriedItemWaitsRidesFallsWhenItsCarrierDiesAndShows) {
  Carrier(0);
  Item(3);
  Frames(5);
  EXPECT_EQ(Byte(kState), 0);
  EXPECT_EQ(ilex_rd16(kItem - 16 + kAnimFrame), rom::kEmptyFrame);
  Carrier(1, 0x00C0, 0x0090);
  Frames(2);
  EXPECT_EQ(Byte(kState), 1);
  EXPECT_EQ(Byte(kStep), 0);
  EXPECT_EQ(ilex_rd16(kItem - 16 + kX), 0x00C0u);
  EXPECT_EQ(ilex_rd16(kItem - 16 + kY), 0x0090u + int8_t(ilex_rd8(rom::kItemOffsets + 2 * 1 + 1)));
  ilex_wr8(kCarrierEnemy - 16 + kState, 2);
  Frames(2);
  EXPECT_EQ(Byte(kStep), 1);
  std::vector<int16_t> whole;
  while (Byte(kStep) == 1 && whole.size() < 200) {
    Frames(1);
    whole.push_back(int16_t(ilex_rd16(kItem - 16 + kFallSpeed)));
  }
  ASSERT_EQ(Byte(kStep), 2);
  EXPECT_EQ(whole[0], -1);  // 0 - 0x12B6
  EXPECT_GE(*std::min_element(whole.begin(), whole.end()), -5);
  Frames(10);
  EXPECT_EQ(Byte(kStep), 3);
  EXPECT_EQ(ilex_rd16(kItem - 16 + kAnimFrame), ilex_rd16(rom::kItemShows + 3 * 3));
}

// What the carrier lets fall comes to rest on the floor 8 pixels below the
// y of the player standing there (the floor 47, he at 63), so he takes it
// when he walks over it.
TEST_F(IlexItems, AFallenItemRestsWithinReachOfThePlayerStandingOnItsFloor) {
  Carrier(1, 0x00C0, 0x0090);
  Item(3);
  Frames(2);
  ilex_wr8(kCarrierEnemy - 16 + kState, 2);
  for (int n = 0; n < 300 && Byte(kStep) != 3; ++n) Frames(1);
  ASSERT_EQ(Byte(kStep), 3);
  EXPECT_EQ(ilex_rd16(kItem - 16 + kY), 55u);
  Player(0x00C0, 63);
  Frames(1);
  EXPECT_EQ(Byte(kState), 2);
}

// A carrier freed without dying takes its item with it.
TEST_F(IlexItems, AnItemWhoseCarrierIsFreedAliveVanishes) {
  Carrier(1);
  Item(2);
  Frames(3);
  ASSERT_EQ(Byte(kStep), 0);
  ilex_wr8(kCarrierEnemy - 16 + kActive, 0);
  Frames(2);
  EXPECT_EQ(Byte(kActive), 0);
}

// Taken within 8 pixels on both axes, not at 9; then 30 frames and free.
TEST_F(IlexItems, AnItemIsTakenWithinEightPixels) {
  struct Case {
    int dx, dy;
    bool taken;
  };
  for (const Case& c : {Case{8, 8, true}, Case{-8, -8, true}, Case{9, 0, false}, Case{0, -9, false}}) {
    SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
    Lying(3, uint32_t(0x0080 + c.dx), uint32_t(63 + c.dy));
    ilex_item_pickup(kItem);
    EXPECT_EQ(Byte(kState), c.taken ? 2 : 1);
  }
  Lying(3, 0x0080, 63);
  ilex_item_pickup(kItem);
  Frames(29);
  EXPECT_EQ(Byte(kState), 2);
  Frames(1);
  EXPECT_EQ(Byte(kState), 3);
  Frames(1);
  EXPECT_EQ(Byte(kActive), 0);
}

// What each kind gives: the armour back (the standing pose, but not in
// the altered form), a weapon, a bonus by stage or kind 12, a score item's
// points.
TEST_F(IlexItems, WhatEachKindGives) {
  struct Case {
    uint8_t kind, stage;
    uint8_t form_flag;
    std::vector<uint16_t> posted;
    std::vector<uint8_t> queued;
    int weapon;  // -1: unchanged
  };
  for (const Case& c : {Case{0, 0, 0x80, {}, {16}, -1}, Case{0, 0, 0x81, {}, {16}, -1},
                        Case{4, 0, 0x80, {0x0800}, {}, 3}, Case{7, 0, 0x80, {0x0C06}, {29}, -1},
                        Case{7, 3, 0x80, {0x0C08}, {29}, -1}, Case{12, 3, 0x80, {0x0C0D}, {29}, -1},
                        Case{19, 3, 0x80, {0x0C13}, {29}, -1}}) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << int(c.stage) << " " << int(c.form_flag));
    ilextest::ResetRings();
    ilex_wr8(ilexmap::kStage, c.stage);
    ilex_wr8(ilexmap::kWeaponNow, 0);
    ilex_wr8(pl::kArmourLost, 1);
    ilex_wr8(pl::kFormFlag, c.form_flag);
    ilex_wr16(pl::kRecord + pl::kAnimPtr, 0x1234);
    Lying(c.kind, 0x0080, 63);
    ilex_item_pickup(kItem);
    ASSERT_EQ(Byte(kState), 2);
    EXPECT_EQ(Byte(kKind), 2);
    EXPECT_EQ(ilextest::Posted(), c.posted);
    EXPECT_EQ(ilextest::Queued(), c.queued);
    if (c.weapon >= 0) {
      EXPECT_EQ(ilex_rd8(ilexmap::kWeaponNow), c.weapon);
    }
    if (c.kind == 0) {
      EXPECT_EQ(ilex_rd8(pl::kArmourLost), 0);
      const bool keeps = c.form_flag == pl::kFormAltered;
      EXPECT_EQ(ilex_rd16(pl::kRecord + pl::kAnimPtr) == 0x1234, keeps);
    }
    if (c.kind >= 6) {
      EXPECT_NE(ilex_rd16(kItem - 16 + kAnimFrame), rom::kEmptyFrame);
    }
  }
}

}  // namespace
