// Type-14 debris on pool C over a floor: the velocity and pattern by the
// variant's pair, pool C full, the ground tested one frame in eight by
// variants 0-3 only (a thin ledge met between two tests passed), the
// break-up's two patterns of 8 frames each.
#include <gtest/gtest.h>

#include "titles/cedar/data/walker_data.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/tests/bg_map_fixture.h"

namespace {

namespace wd = cedar_walker_data;

class CedarDebris14 : public cedartest::BgMap {
 protected:
  void SetUp() override {
    BgMap::SetUp();
    Floor(0, 1008, 256);
    wr16(cedar_wram(kWrCameraX + 2), 0);
    wr16(cedar_wram(kWrCameraY + 2), 700);
  }
  // A piece of `variant` at (x, y); 0 when pool C gave none.
  static uint32_t Spawn(uint8_t variant, int16_t x, int16_t y) {
    const uint8_t free_before = rd8(cedar_wram(kCedarPools[kPoolC].free_count));
    cedar_cpu.d4 = variant;
    cedar_cpu.d5 = uint16_t(x);
    cedar_cpu.d6 = uint16_t(y);
    cedar_spawn_c14();
    return rd8(cedar_wram(kCedarPools[kPoolC].free_count)) == free_before ? 0 : cedar_cpu.a0;
  }
  // One run of the piece on frame f (the runner's counter d7 0).
  static void Run(uint32_t o, uint8_t f) {
    wr8(cedar_wram(kWrFrameCounter), f);
    cedar_cpu.d7 = 0;
    cedar_cpu.a1 = o;
    cedar_t14_run();
  }
  static int32_t X32(uint32_t o) { return int32_t(rd32(o + kObjX)); }
  static int32_t Y32(uint32_t o) { return int32_t(rd32(o + kObjY)); }
};

TEST_F(CedarDebris14, EachPairOfVariantsFliesAtItsVelocityWithItsPattern) {
  const int32_t steps[4][2] = {{-197888, -296192}, {-136192, -328960}, {-350208, -350208}, {-189440, -457728}};
  for (uint8_t v = 0; v < 8; ++v) {
    SetUp();
    const uint32_t o = Spawn(v, 200, 900);
    ASSERT_NE(o, 0u);
    EXPECT_EQ(rd8(o + kObjState), 0x81);
    EXPECT_EQ(rd8(o + kObjOwnRoutine), 1);
    Run(o, 1);  // set-up
    EXPECT_EQ(rd8(o + kObjFrame), v >> 1);
    const int32_t x0 = X32(o), y0 = Y32(o);
    Run(o, 1);
    EXPECT_EQ(X32(o) - x0, steps[v >> 1][0]) << int(v);
    EXPECT_EQ(Y32(o) - y0, steps[v >> 1][1]) << int(v);
  }
  SetUp();
  while (rd8(cedar_wram(kCedarPools[kPoolC].free_count)) != 0) cedar_obj_alloc_c();
  EXPECT_EQ(Spawn(0, 200, 900), 0u);
}

// Just above the floor: variants 0-3 land only on a frame whose count
// is a multiple of 8; 4-7 pass through.
TEST_F(CedarDebris14, TheGroundIsTestedOneFrameInEightByTheFirstFourVariants) {
  for (uint8_t v : {1, 5}) {
    SetUp();
    const uint32_t o = Spawn(v, 200, 1024 - 256 - 2);
    Run(o, 1);
    Run(o, 3);
    EXPECT_EQ(rd8(o + kObjStep), 2) << "no test on frame 3";
    Run(o, 8);
    EXPECT_EQ(rd8(o + kObjStep), v < 4 ? 4 : 2) << int(v);
  }
  // A ledge one cell thick holds a piece in it on a tested frame; met
  // between two tested frames it is passed.
  for (bool tested_in_it : {true, false}) {
    SetUp();
    Floor(0, 1008, 128, 1);
    const uint32_t o = Spawn(1, 200, 1024 - 128 - 2);
    Run(o, 1);
    if (!tested_in_it) {
      for (uint8_t f = 2; f < 8; ++f) Run(o, f);
      EXPECT_LT(Y32(o) >> 16, 1024 - 128 - 16) << "below the ledge";
    }
    Run(o, 8);
    EXPECT_EQ(rd8(o + kObjStep), tested_in_it ? 4 : 2) << (tested_in_it ? "landed on it" : "falling on under it");
  }
}

// Pattern 5 also on the frame its count runs out; freed the frame after.
TEST_F(CedarDebris14, TheBreakUpShowsPatternFourThenFiveEightFramesEachAndGoes) {
  const uint32_t o = Spawn(0, 200, 900);
  Run(o, 1);
  wr8(o + kObjStep, 4);
  std::vector<int> patterns;
  for (int f = 0; f < 17; ++f) {
    Run(o, 1);
    patterns.push_back(rd8(o + kObjFrame));
  }
  EXPECT_EQ(std::count(patterns.begin(), patterns.end(), 4), 8);
  EXPECT_EQ(std::count(patterns.begin(), patterns.end(), 5), 9);
  EXPECT_EQ(rd8(o + kObjStep), 6);
  const uint8_t free_before = rd8(cedar_wram(kCedarPools[kPoolC].free_count));
  Run(o, 1);
  EXPECT_EQ(rd8(cedar_wram(kCedarPools[kPoolC].free_count)), free_before + 1);
}

}  // namespace
