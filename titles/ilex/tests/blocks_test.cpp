// ILEX's blocks against the player's shots over our data's ROM part: the
// fifteenth hit starts generator 7 at the block once, one shot a block a
// frame, and the types that shots pass.
#include <gtest/gtest.h>

#include <initializer_list>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/map/generators.h"
#include "titles/ilex/objects/blocks.h"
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
};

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
