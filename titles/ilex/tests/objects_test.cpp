// The object helpers on a record of the enemy pool and tables of ours
// written into the image.
#include <gtest/gtest.h>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexmap;
using namespace ilexobj;
using namespace ilexhelp;

constexpr uint32_t kHandle = 0x0890;  // the enemy pool's first record
constexpr uint32_t kRec = kHandle - 16;

class IlexObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ilex_wr8(kEntrySizes + 0, 4);
    ilex_wr8(kEntrySizes + 1, 3);
  }
  static uint32_t X() { return uint32_t(ilex_rd16(kRec + kX)) << 8 | ilex_rd8(kRec + kXFrac); }
  static uint32_t Y() { return uint32_t(ilex_rd16(kRec + kY)) << 8 | ilex_rd8(kRec + kYFrac); }
  static void SetX(uint32_t v) { ilex_wr16(kRec + kX, v >> 8), ilex_wr8(kRec + kXFrac, v); }
};

TEST_F(IlexObjects, AnimationEntriesLastTheirDurationPlusOneAndJump) {
  // Kind 0, 4-byte entries: A (duration 0), B (0x83, then a jump to A).
  const uint32_t a = 0x7000, b = 0x7004;
  const uint8_t script[] = {1, 2, 3, 0x00, 4, 5, 6, 0x83, 0x70, 0x00};
  ilex_copy_in(a, script, sizeof script);
  ilex_anim_set(a, kHandle);
  uint32_t shown[7];
  for (uint32_t& s : shown) {
    ilex_anim_step(kHandle);
    s = ilex_rd16(kRec + kAnimFrame);
  }
  const uint32_t expected[7] = {a, b, b, b, b, a, b};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(shown[i], expected[i]) << i;
  // By facing: the table's entry for facing 1, stepped at once.
  ilex_wr16(0x7100, 0x1111);
  ilex_wr16(0x7102, b);
  ilex_wr8(kRec + kFacing, 1);
  ilex_anim_start_facing(kHandle, 0x7100);
  EXPECT_EQ(ilex_rd16(kRec + kAnimFrame), b);
  EXPECT_EQ(ilex_rd8(kRec + kAnimTimer), 3);
}

TEST_F(IlexObjects, VelocitiesAreSignedEightEightInASixteenEightPosition) {
  struct Case {
    const char* name;
    uint32_t x;
    uint16_t velocity;
    uint32_t added, subtracted;
  };
  const Case cases[] = {
      {"positive", 0x001080, 0x0180, 0x001200, 0x000F00},
      {"negative: the sign reaches the top byte", 0x010010, 0xFF00, 0x00FF10, 0x010110},
      {"a carry into the top byte", 0x00FF80, 0x0080, 0x010000, 0x00FF00},
      {"wraps at 24 bits", 0xFFFF80, 0x0100, 0x000080, 0xFFFE80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ilex_wr16(0x7000, c.velocity);
    SetX(c.x);
    ilex_obj_add_x(kHandle, 0x7000);
    EXPECT_EQ(X(), c.added);
    SetX(c.x);
    ilex_obj_sub_x(kHandle, 0x7000);
    EXPECT_EQ(X(), c.subtracted);
  }
  // By facing: dx then dy of the facing's entry.
  const uint8_t table[8] = {0, 0, 0, 0, 0x02, 0x00, 0xFF, 0x80};
  ilex_copy_in(0x7010, table, 8);
  ilex_wr8(kRec + kFacing, 1);
  SetX(0x001000);
  ilex_wr16(kRec + kY, 0x0020);
  ilex_wr8(kRec + kYFrac, 0);
  ilex_wr16(kRec + 12, 0x7010);
  ilex_obj_move_by_own_table(kHandle);
  EXPECT_EQ(X(), 0x001200u);
  EXPECT_EQ(Y(), 0x001F80u);
}

TEST_F(IlexObjects, VisibilityAndFarRemovalAgainstTheCamera) {
  const uint16_t box[4] = {0, 256, 0, 224};
  for (uint32_t i = 0; i < 4; ++i) ilex_wr16(kVisibilityBox + 2 * i, box[i]);
  ilex_wr16(kScrollX, 0x0100);
  ilex_wr16(kScrollY, 0x0200);
  struct Case {
    uint16_t x, y;
    uint8_t visible;
    bool removed;
  };
  const Case cases[] = {
      {0x0100, 0x0200, 1, false}, {0x0200, 0x02E0, 1, false}, {0x0201, 0x0200, 0, false},
      {0x00FF, 0x0200, 0, false}, {0x0100 - 128 + 512, 0x0200, 0, false}, {0x0100 - 128 + 513, 0x0200, 0, true},
      {0x0100, 0x0200 - 64 + 384, 0, false}, {0x0100, 0x0200 - 65, 0, true},
  };
  for (const Case& c : cases) {
    ilex_wr16(kRec + kX, c.x);
    ilex_wr16(kRec + kY, c.y);
    ilex_wr8(kRec + kState, 1);
    ilex_wr8(kRec + kStep, 5);
    ilex_obj_test_visible(kHandle);
    EXPECT_EQ(ilex_rd8(kRec + kVisible), c.visible) << c.x << "," << c.y;
    ilex_obj_remove_far(kHandle);
    EXPECT_EQ(ilex_rd8(kRec + kState), c.removed ? 3 : 1) << c.x << "," << c.y;
    EXPECT_EQ(ilex_rd8(kRec + kStep), c.removed ? 0 : 5);
  }
}

TEST_F(IlexObjects, AKindChangeMovesYByTheOldKindsSignedByte) {
  ilex_wr16(kKindRows + 2 * 2, 0x7200);
  ilex_wr8(0x7200 + 5, 0xFA);  // from kind 2 to kind 5: y - 6
  ilex_wr8(kRec + kKind, 2);
  ilex_wr16(kRec + kY, 0x0003);
  ilex_obj_set_kind(5, kHandle);
  EXPECT_EQ(ilex_rd8(kRec + kKind), 5);
  EXPECT_EQ(ilex_rd16(kRec + kY), 0xFFFD);
  ilex_obj_set_kind(5, kHandle);
  EXPECT_EQ(ilex_rd16(kRec + kY), 0xFFFD);
}

TEST_F(IlexObjects, FreeSlotStacksRefuseEmptyTakesAndFullReleases) {
  for (const IlexPool* pool : {&kIlexEnemyPool, &kIlexBlockPool, &kIlexMissilePool}) {
    SCOPED_TRACE(pool->name);
    ilex_pool_stack_fill(*pool);
    uint32_t h = 0, last = 0;
    for (uint32_t k = 0; k < pool->records; ++k) ASSERT_EQ(ilex_pool_pop(*pool, &last), 0);
    EXPECT_EQ(last, pool->handle(0));
    // Empty: the take fails and changes nothing (the missile stack too,
    // which would otherwise hand out the ranking's first link).
    const uint16_t pointer = ilex_rd16(pool->pointer);
    h = 0x4242;
    EXPECT_EQ(ilex_pool_pop(*pool, &h), 1);
    EXPECT_EQ(h, 0x4242u);
    EXPECT_EQ(ilex_rd16(pool->pointer), pointer);
    EXPECT_EQ(ilex_rd8(pool->count), 0);
    // The slot released last is taken first.
    ilex_pool_push(*pool, pool->handle(3));
    EXPECT_EQ(ilex_pool_pop(*pool, &h), 0);
    EXPECT_EQ(h, pool->handle(3));
    // Full: a release is refused.
    ilex_pool_stack_fill(*pool);
    const uint16_t full = ilex_rd16(pool->pointer);
    ilex_pool_push(*pool, pool->handle(0));
    EXPECT_EQ(ilex_rd16(pool->pointer), full);
    EXPECT_EQ(ilex_rd8(pool->count), pool->records);
  }
  uint32_t h = 0;
  ilex_wr8(kIlexMissilePool.count, 0);
  EXPECT_EQ(ilex_pool_pop_missile(&h), 1);
  ilex_wr8(kIlexEnemyPool.count, 0);
  EXPECT_EQ(ilex_pool_pop_enemy(&h), 1);
}

TEST_F(IlexObjects, TheTileLocatorAndTheFloorAndWallProbes) {
  // Tile code 0x80 indexes the floor table's first byte; 0x10 is a floor
  // of height 12, a right wall of 3 and a left wall of 9.
  EXPECT_EQ(kFloorMiddle + uint32_t(int8_t(0x80)), 0x440Eu);
  ilex_wr8(kFloorMiddle + 0x10, 12);
  ilex_wr8(kRightMiddle + 0x10, 3);
  ilex_wr8(kLeftMiddle + 0x10, 9);
  // The locator: row from y (growing upwards), column from x.
  ilex_wr16(kProbeX, 0x0123);
  ilex_wr16(kProbeY, 0x01F4);
  const IlexTileSpot spot = ilex_tile_locate();
  EXPECT_EQ(spot.tile, 0x2800u + 32 * 0x12 + 16);
  EXPECT_EQ(spot.x, 3);
  EXPECT_EQ(spot.y, 4);
  EXPECT_EQ(ilex_rd8(kTileRow), 16);
  EXPECT_EQ(ilex_rd8(kTileMark), 0x28);
  // Kind 0 probes at (x, y); its second tile one column on.
  ilex_wr16(kSecondFloorProbe, 16);
  ilex_wr16(kRec + kX, 0x0123);
  ilex_wr16(kRec + kY, 0x01F4);
  int32_t depth = -1;
  EXPECT_EQ(ilex_probe_floor(kHandle, &depth), 0);
  EXPECT_EQ(depth, 0);
  ilex_wr8(spot.tile + 32, 0x10);
  EXPECT_EQ(ilex_probe_floor(kHandle, &depth), 1);
  EXPECT_EQ(depth, 12 - 4);
  ilex_wr8(spot.tile + 32 + 0x400, 0x40);  // attribute bits 6-7: no floor
  EXPECT_EQ(ilex_probe_floor(kHandle, &depth), 0);
  ilex_wr8(spot.tile + 32 + 0x400, 0);
  // Walls: right at (x + 16, y - 8), left at (x - 16, y - 8).
  ilex_wr16(kRec + kY, 0x01FC);
  ilex_wr16(kRec + kX, 0x0105);  // probe x 0x115: column 0x11, x 5
  ilex_wr8(0x2800 + 32 * 0x11 + 16, 0x10);
  EXPECT_EQ(ilex_probe_wall_right(kHandle, &depth), 1);
  EXPECT_EQ(depth, 5 - 3);
  ilex_wr16(kRec + kX, 0x0134);  // probe x 0x124: column 0x12, x 4
  ilex_wr8(0x2800 + 32 * 0x12 + 16, 0x10);
  EXPECT_EQ(ilex_probe_wall_left(kHandle, &depth), 1);
  EXPECT_EQ(depth, 9 - 4);
  ilex_wr16(kRec + kX, 0x013D);  // x 13 in the tile: 9 - 13 < 0
  EXPECT_EQ(ilex_probe_wall_left(kHandle, &depth), 0);
}

TEST_F(IlexObjects, LadderProbesSnapXToTheLadder) {
  struct Case {
    uint8_t code, attribute;
    int32_t result;
    uint16_t x_after;
  };
  const Case cases[] = {
      {64, 0, 1, 0x0140}, {65, 0, 1, 0x0130}, {125, 0, 1, 0x0130}, {126, 0, 0, 0x0137}, {63, 0, 0, 0x0137},
      {64, 0x80, 0, 0x0137},
  };
  for (const Case& c : cases) {
    SetUp();
    ilex_wr16(kRec + kX, 0x0137);
    ilex_wr16(kRec + kY, 0x0012 + 18);
    // Feet at y 0x24: row (255 - 0x24) / 16 = 13; below at y 0x12: row 14.
    ilex_wr8(0x2800 + 32 * 0x13 + 14, c.code);
    ilex_wr8(0x2800 + 32 * 0x13 + 14 + 0x400, c.attribute);
    EXPECT_EQ(ilex_probe_ladder_below(kHandle), c.result) << int(c.code);
    EXPECT_EQ(ilex_rd16(kRec + kX), c.x_after) << int(c.code);
    ilex_wr16(kRec + kX, 0x0137);
    EXPECT_EQ(ilex_probe_ladder_feet(kHandle), 0);
  }
}

}  // namespace
