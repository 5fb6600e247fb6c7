// ILEX's sprite list: the shapes' entries, their columns and rows, the
// room left, the pools' order with the player last, the hidden rest.
#include <gtest/gtest.h>

#include <vector>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/objects/sprite_list.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexmap;
using namespace ilexsprites;

constexpr uint32_t kFrames = 0x9000;

class IlexSprites : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    // Offsets 0 for every kind; a frame a kind: tile 0 = 0x10 x kind, the
    // attribute 0x20, then the further tiles counting up.
    for (uint32_t k = 0; k < kShapes; ++k) {
      ilex_wr16(kOffsets + 2 * k, 0);
      const uint32_t f = kFrames + 32 * k;
      ilex_wr8(f, 0x10 * k);
      ilex_wr8(f + 1, 0x20);
      for (uint32_t t = 1; t < 16; ++t) ilex_wr8(f + 1 + t, 0x10 * k + t);
    }
  }
  // An object of `kind` at (x, y) in the record of `handle`, visible.
  static void Place(uint32_t handle, uint8_t kind, uint32_t x, uint32_t y) {
    const uint32_t r = ilex_record_of(handle);
    ilex_wr8(r + ilexobj::kVisible, 1);
    ilex_wr8(r + ilexobj::kKind, kind);
    ilex_wr16(r + ilexobj::kX, x);
    ilex_wr16(r + ilexobj::kY, y);
    ilex_wr16(r + ilexobj::kAnimFrame, kFrames + 32 * kind);
  }
  struct Entry {
    uint8_t code, attribute, y, x;
  };
  static Entry At(uint32_t n) {
    const uint32_t a = kFirst + 4 * n;
    return {ilex_rd8(a), ilex_rd8(a + 1), ilex_rd8(a + 2), ilex_rd8(a + 3)};
  }
};

TEST_F(IlexSprites, ShapesWriteTheirTilesColumnByColumnEachRow16Higher) {
  Place(0x0510, 9, 100, 20);  // 3 x 2
  BuildSpriteList();
  const Entry e[6] = {At(0), At(1), At(2), At(3), At(4), At(5)};
  for (uint32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(e[i].code, 0x90 + i) << i;
    EXPECT_EQ(e[i].attribute, 0x20) << i;
    EXPECT_EQ(e[i].x, 100 + 16 * (i / 2)) << i;
    EXPECT_EQ(e[i].y, uint8_t(240 - 20 - 16 * (i % 2))) << i;
  }
  EXPECT_EQ(ilex_rd8(kLeft), 58);
  EXPECT_EQ(At(6).y, kHiddenSprite);
  EXPECT_EQ(At(63).y, kHiddenSprite);
}

TEST_F(IlexSprites, AColumnPastX255CarriesBit8IntoItsAttribute) {
  Place(0x0510, 2, 250, 40);  // 2 x 1
  BuildSpriteList();
  EXPECT_EQ(At(0).x, 250);
  EXPECT_EQ(At(0).attribute & 1, 0);
  EXPECT_EQ(At(1).x, 10);
  EXPECT_EQ(At(1).attribute & 1, 1);
}

// A 16-sprite enemy that no longer fits is passed by while a smaller block
// after it still fits; with exactly 64 used nothing is hidden; the player,
// emitted last, is the one left out of a full list.
TEST_F(IlexSprites, AnObjectTooLargeForTheRoomLeftIsSkippedWholeAndThePlayerComesLast) {
  for (uint32_t k = 0; k < 3; ++k) Place(kIlexEnemyPool.handle(k), 6, 16 * k, 16);  // 48 sprites
  Place(kIlexEnemyPool.handle(3), 4, 0, 0);                                          // 9: 57
  Place(kIlexEnemyPool.handle(4), 6, 0, 0);                                          // 16: skipped
  Place(kIlexBlockPool.handle(0), 3, 0, 0);                                          // 4: 61
  Place(kIlexBlockPool.handle(1), 5, 0, 0);                                          // 3: 64
  Place(0x0510, 0, 0, 0);
  ilex_fill(kFirst, 264, 0x77);
  BuildSpriteList();
  EXPECT_EQ(ilex_rd8(kLeft), 0);
  EXPECT_EQ(At(57).code, 0x30);
  EXPECT_EQ(At(61).code, 0x50);
  for (uint32_t n = 0; n < 64; ++n) EXPECT_NE(At(n).y, kHiddenSprite) << n;
  EXPECT_EQ(ilex_rd8(kFirst + 4 * 64 + 2), 0x77);
}

TEST_F(IlexSprites, ThePoolsGoInOrderThePlayerAfterThemAndTheSceneActorOnlyInStage6) {
  Place(kIlexBlockPool.handle(0), 0, 0, 0);
  Place(kIlexEnemyPool.handle(0), 1, 0, 0);
  Place(kIlexMissilePool.handle(0), 2, 0, 0);
  Place(kIlexShotPool.handle(0), 3, 0, 0);
  Place(kIlexItemPool.handle(0), 5, 0, 0);
  Place(0x0510, 7, 0, 0);
  Place(0x15C2, 8, 0, 0);
  for (uint8_t stage : {0, 6}) {
    ilex_wr8(kStage, stage);
    BuildSpriteList();
    // Items (3), shots (4), missiles (2), enemies (2), blocks (1), the
    // player (4), the scene actor (3) in stage 6.
    const std::vector<uint8_t> firsts = {0x50, 0x30, 0x20, 0x10, 0x00, 0x70};
    uint32_t n = 0;
    for (uint8_t code : firsts) {
      EXPECT_EQ(At(n).code, code) << int(stage) << " " << n;
      n += code == 0x50 ? 3 : code == 0x30 ? 4 : code == 0x20 ? 2 : code == 0x10 ? 2 : code == 0x00 ? 1 : 4;
    }
    EXPECT_EQ(At(n).code == 0x80 && At(n).y != kHiddenSprite, stage == 6) << int(stage);
  }
}

}  // namespace
