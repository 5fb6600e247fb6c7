// ILEX's blocks over our data's ROM part: the set-up and the wait to be in
// view, a path's jump, the platform that gives way, the moving wall's
// push, the boxes' contents; and against the player's shots: the
// fifteenth hit starts generator 7 at the block once, one shot a block a
// frame, and the types that shots pass.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/map/generators.h"
#include "titles/ilex/objects/items.h"
#include "titles/ilex/objects/blocks.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexobj;
namespace pl = ilexplayer;

class IlexBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ilextest::ResetRings();
    ilextest::LoadRom();
  }
  // Block record k of `type`, live and seen, at (x, y), its 15 hits left.
  static uint32_t Block(uint32_t k, uint8_t type, uint32_t x = 0x0200, uint32_t y = 0x0080) {
    const uint32_t b = ilexblock::Handle(k), r = b - 16;
    ilex_fill(r, ilexblock::kRecordBytes, 0);
    ilex_wr8(r + kActive, 1);
    ilex_wr8(r + kVisible, 1);
    ilex_wr8(r + kState, 1);
    ilex_wr8(r + kStep, 2);
    ilex_wr8(r + kType, type);
    ilex_wr16(r + kX, x);
    ilex_wr16(r + kY, y);
    ilex_wr8(r + ilexblock::kHitCount, 15);
    return b;
  }
  static uint8_t Byte(uint32_t handle, uint32_t field) { return ilex_rd8(handle - 16 + field); }
  static uint16_t Word(uint32_t handle, uint32_t field) { return ilex_rd16(handle - 16 + field); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ilex_wr16(ilexmap::kFrameCount, ilex_rd16(ilexmap::kFrameCount) + 1u);
      BlockPoolFrame();
    }
  }
  // A block placed as the stage lists place them: set-up still to come.
  static uint32_t Placed(uint32_t k, uint8_t type, uint8_t variant, uint32_t x, uint32_t y) {
    const uint32_t b = Block(k, type, x, y);
    ilex_wr8(b - 16 + kState, 0);
    ilex_wr8(b - 16 + kStep, 0);
    ilex_wr8(b - 16 + kVariant, variant);
    return b;
  }
};

// The set-up takes the type's kind, script and moves and 15 hits; the
// block stands until it is in view, and again once out of it.
TEST_F(IlexBlocks, TheSetUpAndTheWaitToBeInView) {
  ilex_wr16(ilexmap::kScrollX, 0x0100);
  const uint32_t b = Placed(0, 2, 0, 0x0100 + 400, 0x0080);
  Frames(3);
  EXPECT_EQ(Byte(b, kState), 1);
  EXPECT_EQ(Byte(b, kStep), 1);
  EXPECT_EQ(Byte(b, kKind), ilex_rd8(ilexrom::kBlockKinds + 2));
  EXPECT_EQ(Byte(b, ilexblock::kHitCount), 15);
  EXPECT_EQ(Word(b, kX), 0x0100u + 400);
  ilex_wr16(ilexmap::kScrollX, 0x0100 + 200);
  Frames(5);  // in view, the path's read, three half-pixel moves
  EXPECT_EQ(Byte(b, kStep), 2);
  EXPECT_NE(Word(b, kX), 0x0100u + 400);
  ilex_wr16(ilexmap::kScrollX, 0);
  Frames(1);
  EXPECT_EQ(Byte(b, kStep), 1);
  const uint16_t x = Word(b, kX);
  Frames(5);
  EXPECT_EQ(Word(b, kX), x);
}

// A path's frames byte of 0x85: 5 frames of its direction, then the path
// goes on at the address after it.
TEST_F(IlexBlocks, APathsFramesWithBitSevenMoveThenJump) {
  constexpr uint32_t kPathAt = 0x3E00, kThen = 0x3E10;
  const uint32_t b = Block(0, 2);
  ilex_wr16(b - 16 + ilexblock::kMoves, ilex_rd16(ilex_rd16(ilexrom::kBlockMoves + 2 * 2)));
  ilex_wr8(kPathAt, 0);  // right
  ilex_wr8(kPathAt + 1, 0x85);
  ilex_wr16(kPathAt + 2, kThen);
  ilex_wr8(kThen, 1);  // left
  ilex_wr8(kThen + 1, 3);
  ilex_wr16(b - 16 + ilexblock::kPath, kPathAt);
  std::vector<uint16_t> xs;
  for (int f = 0; f < 7; ++f) {
    BlockPathStep(b);
    xs.push_back(Word(b, kX));
  }
  // The read, five moves of half a pixel, the next read at the jump.
  EXPECT_EQ(xs, (std::vector<uint16_t>{0x0200, 0x0200, 0x0201, 0x0201, 0x0202, 0x0202, 0x0202}));
  EXPECT_EQ(Byte(b, kFacing), 1);
  EXPECT_EQ(Word(b, ilexblock::kPath), kThen + 2);
}

// A platform of type 3 with a nonzero variant stands until stood on, then
// gives way; once its y is negative it leaves for 30 frames and is freed.
TEST_F(IlexBlocks, APlatformThatGivesWay) {
  ilex_wr16(ilexmap::kScrollX, 0x0180);
  ilex_pool_stack_fill(kIlexBlockPool);
  uint32_t b = 0;
  ASSERT_EQ(ilex_pool_pop_block(&b), 0);
  const uint32_t r = b - 16;
  ilex_fill(r, ilexblock::kRecordBytes, 0);
  ilex_wr8(r + kActive, 1);
  ilex_wr8(r + kType, 3);
  ilex_wr8(r + kVariant, 1);
  ilex_wr16(r + kX, 0x0200);
  ilex_wr16(r + kY, 0x0008);
  Frames(40);
  EXPECT_EQ(Word(b, kY), 0x0008u);
  ilex_wr8(r + ilexblock::kCarried, 1);
  int frames = 0;
  while (Byte(b, kState) == 1 && frames++ < 100) Frames(1);
  EXPECT_EQ(Byte(b, kState), 2);
  EXPECT_EQ(frames, 11);  // the turn, nine pixels down to below 0, the leave
  const uint8_t free_before = ilex_rd8(kIlexBlockPool.count);
  Frames(30);
  EXPECT_EQ(Byte(b, kState), 3);
  Frames(1);
  EXPECT_EQ(Byte(b, kActive), 0);
  EXPECT_EQ(ilex_rd8(kIlexBlockPool.count), free_before + 1);
}

// The moving wall pushes a player on foot who overlaps it out, at most 4
// pixels a frame: by 4 at 10 pixels of overlap, by 3 at 3; from either
// side.
TEST_F(IlexBlocks, TheMovingWallPushesByTheOverlapAtMostFour) {
  struct Case {
    int d;  // the wall's x less the player's
    int moved;
  };
  for (const Case& c : {Case{22, -4}, Case{29, -3}, Case{-22, 4}, Case{-29, 3}, Case{33, 0}}) {
    SCOPED_TRACE(c.d);
    const uint32_t b = Block(0, 5, uint32_t(0x0200 + c.d), 0x0080);
    ilex_wr8(b - 16 + kSub, 1);
    ilex_wr8(b - 16 + ilexblock::kPathCount, 0);
    ilex_wr16(b - 16 + ilexblock::kPath, ilex_rd16(ilex_rd16(ilexrom::kBlockPaths + 2 * 1)));  // standing
    ilextest::PlayerAt(0x0200, 0x0080);
    ilex_block_push(b);
    EXPECT_EQ(int(ilex_rd16(pl::kRecord + pl::kX)) - 0x0200, c.moved);
  }
}

// A box collected: the opened box and 30 frames; its content: the armour
// only when the armour is lost, a high item, or points.
TEST_F(IlexBlocks, ABoxsContent) {
  struct Case {
    uint8_t content;
    bool armour_lost;
    int item;  // the item kind left, or -1
    std::vector<uint16_t> posted;
  };
  for (const Case& c : {Case{0, false, -1, {}}, Case{0, true, 0, {}}, Case{1, false, 19, {}},
                        Case{3, false, -1, {uint16_t(ilex_rd16(ilexrom::kBoxPoints + 4 * 3 + 2))}}}) {
    SCOPED_TRACE(testing::Message() << int(c.content) << " " << c.armour_lost);
    ilextest::ResetRings();
    ilex_fill(ilexitem::Handle(1) - 16, ilexitem::kRecordBytes, 0);
    ilex_wr8(pl::kArmourLost, c.armour_lost ? 1 : 0);
    const uint32_t b = Block(2, 0, 0x0200, 0x0080);
    ilex_wr8(b - 16 + kVariant, c.content);
    ilextest::PlayerAt(0x0208, 0x0080);
    ilex_wr16(ilexmap::kFrameCount, 1);
    BlockCollect(b);
    EXPECT_EQ(Byte(b, kState), 2);
    EXPECT_EQ(ilex_rd8(ilexitem::Handle(1) - 16 + kActive), c.item >= 0 ? 1 : 0);
    if (c.item >= 0) {
      EXPECT_EQ(ilex_rd8(ilexitem::Handle(1) - 16 + kVariant), c.item);
      EXPECT_EQ(ilex_rd8(ilexitem::Handle(1) - 16 + kType), 1);
    }
    EXPECT_EQ(ilextest::Posted(), c.posted);
  }
}

// Each hit stops the shot (step 1, collisions off); the fifteenth starts
// generator 7 at the block's place and sends the block back to its path's
// start; later hits only stop the shots.
TEST_F(IlexBlocks, TheFifteenthHitStartsGeneratorSevenAtTheBlockOnce) {
  const uint32_t b = Block(4, 1);
  const uint32_t g = ilexgen::GeneratorHandle(7);
  int started = 0;
  for (int hit = 1; hit <= 20; ++hit) {
    const uint32_t s = ilextest::ShotInFlight(0, 0, 0x0200, 0x0080);
    ilex_wr8(g - 16 + kActive, 0);
    ilex_block_shot_test();
    EXPECT_EQ(Byte(s, kState), 2) << hit;
    EXPECT_EQ(Byte(s, kStep), 1) << hit;
    EXPECT_EQ(Byte(s, kActive), 2) << hit;
    if (Byte(g, kActive) != 0) {
      ++started;
      EXPECT_EQ(hit, 15);
      EXPECT_EQ(ilex_rd16(g - 16 + ilexgen::kBlockX), 0x0200u);
      EXPECT_EQ(ilex_rd16(g - 16 + ilexgen::kBlockY), 0x0080u);
      EXPECT_EQ(Byte(g, kState), 0);
      EXPECT_EQ(Byte(b, kStep), 0);
    }
  }
  EXPECT_EQ(started, 1);
}

// One shot a block a frame: of two on it, the first stops; a block whose
// type's flag is 0 lets them pass.
TEST_F(IlexBlocks, OneShotABlockAFrameAndTheTypesShotsPass) {
  for (uint8_t type : {1, 2}) {
    SCOPED_TRACE(int(type));
    const bool hit = ilex_rd8(ilexrom::kBlockShotFlags + type) != 0;
    const uint32_t b = Block(0, type);
    const uint32_t s0 = ilextest::ShotInFlight(0, 0, 0x0200, 0x0080), s1 = ilextest::ShotInFlight(1, 0, 0x0204, 0x0080);
    ilex_block_shot_test();
    EXPECT_EQ(Byte(s0, kState), hit ? 2 : 1);
    EXPECT_EQ(Byte(s1, kState), 1);
    EXPECT_EQ(Byte(b, ilexblock::kHitCount), hit ? 14 : 15);
  }
}

}  // namespace
