// The effect block types built so far, run by the real runner: the stage
// marker.
#include <gtest/gtest.h>

#include "titles/cedar/data/fx_data.h"
#include "titles/cedar/data/title_art.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/screens/fx_blocks.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

class FxTypes : public cedartest::PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    wr32(cedar_wram(kWrPlayerRecord), cedar_wram(kWrPlayer1));
    wr16(cedar_wram(kWrCameraX + 2), 0);
    wr16(cedar_wram(kWrCameraY + 2), 40);
    cedar_blocks_init();
  }
  static uint32_t Spawn(uint8_t type) {
    cedar_block_alloc();
    const uint32_t b = cedar_cpu.a4;
    wr8(b + kFxActive, 1);
    wr8(b + kFxType, type);
    return b;
  }
};

TEST_F(FxTypes, TheStageMarkerStandsAtItsStagesPointAboveTheScroll) {
  // place: where on the map of the stage order its pin stands (-1 none).
  const struct Case {
    uint8_t stage, variant;
    int16_t x, y;  // y over the scroll's 40
    int place;
  } cases[] = {{0, 0, 32, 80, 0},    {0, 1, 92, 80, 1},    {1, 1, 224, 88, 3}, {3, 1, 348, 120, 5},
               {5, 0, 432, 136, 6},  {7, 1, 592, 120, 9},  {3, 0, 312, 88, 4},  {7, 0, 544, 64, 8},  {9, 0, 632, 144, 10}, {2, 0, 0, 0, -1},
               {4, 1, 0, 0, -1},     {6, 0, 0, 0, -1},     {8, 1, 0, 0, -1},     {9, 1, 0, 0, -1}};
  for (const Case& c : cases) {
    cedar_blocks_init();
    wr8(cedar_player() + kPlStage, c.stage);
    wr8(cedar_player() + kPlArea, c.variant);
    const uint32_t b = Spawn(5);
    cedar_fx_run_all();
    EXPECT_EQ(int16_t(rd16(b + kFxX + 2)), c.x) << int(c.stage) << "/" << int(c.variant);
    EXPECT_EQ(int16_t(rd16(b + kFxY + 2)), c.y + 40) << int(c.stage) << "/" << int(c.variant);
    EXPECT_EQ(rd8(b + kFxState), 2u);
    // Its frame: the pin (first tile) over the map (last), the map placed
    // so that the stage's place lies at the block's place, the pin's
    // point on that place; without a place, the map alone.
    const uint32_t frame = rd32(b + kFxFrame);
    ASSERT_NE(frame, 0u);
    const uint32_t list = rd32(frame + 2), tiles = rd8(list);
    const uint32_t map = list + 2 + 6 * (tiles - 1);
    ASSERT_EQ(tiles, c.place < 0 ? 1u : 2u) << int(c.stage) << "/" << int(c.variant);
    const int place = c.place < 0 ? 0 : c.place;
    EXPECT_EQ(int8_t(rd8(map)), -cedar_title_art::kStageMapPlaceX[place]) << int(c.stage) << "/" << int(c.variant);
    EXPECT_EQ(int8_t(rd8(map + 1)), -cedar_title_art::kStageMapPlaceY);
    if (c.place >= 0) {
      const uint32_t pin = list + 2;
      EXPECT_EQ(int8_t(rd8(pin)) + 8, 0) << "the pin is centred on the place";
      EXPECT_EQ(int8_t(rd8(pin + 1)) + 15, -cedar_title_art::kStageMapPlaceR) << "its point on the place's top";
      EXPECT_NE(rd16(pin + 2), rd16(map + 2));
    }
  }
  EXPECT_EQ(Said(), 0u);
  // It stays, its frame changing every 16 frames, drawn while in view.
  const uint32_t b = cedar_wram(0x2632);
  wr8(cedar_player() + kPlStage, 0), wr8(cedar_player() + kPlArea, 0);
  cedar_blocks_init();
  Spawn(5);
  cedar_fx_run_all();
  const uint32_t first = rd32(b + kFxFrame);
  ASSERT_NE(first, 0u);
  uint32_t changes = 0, last = first;
  for (int f = 0; f < 64; ++f) {
    cedar_fx_lists_clear();
    cedar_fx_run_all();
    EXPECT_EQ(rd8(b + kFxVisible), 1u);
    EXPECT_EQ(cedar_fx_list_count(0), 1u);
    changes += rd32(b + kFxFrame) != last;
    last = rd32(b + kFxFrame);
  }
  EXPECT_EQ(changes, 4u);
  EXPECT_EQ(rd8(b + kFxActive), 1u);
  // A stage past the table stands at (0, 0), said once.
  cedar_blocks_init();
  wr8(cedar_player() + kPlStage, 10);
  const uint32_t past = Spawn(5);
  cedar_fx_run_all();
  EXPECT_EQ(rd16(past + kFxX + 2), 0u);
  EXPECT_EQ(Said(), 1u);
}

}  // namespace
