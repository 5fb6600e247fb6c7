// The type-81 crawler through the real object passes (the library's
// allocators, script steppers and draw steps): it blinks in on its enter
// script, fights on its walk script, its arms take turns to unroll chains
// numbered in the pool pass's order with the first limb farthest out,
// and its death bursts it into 16 fragments; then every object it made is
// back in its pool, every count at 0, and the library said nothing.
#include <algorithm>
#include <set>
#include <vector>

#include "titles/cedar/data/crawler81_data.h"
#include "titles/cedar/enemies/crawler81.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

namespace cc = cedar_crawler81;

class CedarCrawlerRun : public cedartest::PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    p_ = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), p_);
    wr8(cedar_wram(kWrInGame), 1);
    Hero(1500);
  }
  // The hero at x, above the crawler's wake height, the view about him.
  void Hero(int16_t x) {
    wr16(p_ + kObjX + 2, uint16_t(x));
    wr16(p_ + kObjY + 2, 1000);
    wr16(cedar_wram(kWrCameraX + 2), 1150);
    wr16(cedar_wram(kWrCameraY + 2), 900);
  }
  void Frames(int n) {
    for (int k = 0; k < n; ++k) {
      wr16(cedar_wram(kWrPlayerX), rd16(p_ + kObjX + 2));
      wr16(cedar_wram(kWrPlayerY), rd16(p_ + kObjY + 2));
      wr8(cedar_wram(kWrFrameCounter), uint8_t(frame_++));
      cedar_obj_run_a();
      cedar_obj_run_b();
      // The sprite builder's pop of the visible-object lists.
      for (const CedarDrawList& l : cedar_draw_lists) cedar_draw_list_reset(l);
    }
  }
  static std::vector<uint32_t> Of(uint8_t type, int pool) {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[pool].count; ++k) {
      const uint32_t o = cedar_pool_object(pool, k);
      if (rd8(o + kObjState) != 0 && rd8(o + kObjType) == type) out.push_back(o);
    }
    return out;
  }
  static uint8_t Used(int pool) { return Count(kCedarPools[pool].used_count); }
  // A placed crawler of variant 0 at (1300, 1000), started.
  static uint32_t Crawler() {
    cedar_obj_alloc_a();
    const uint32_t c = cedar_cpu.a0;
    wr16(c + kObjX + 2, 1300);
    wr16(c + kObjY + 2, 1000);
    wr8(c + kObjState, kObjSetupPending);
    cedar_cpu.a1 = c;
    cedar_t81_init();
    return c;
  }

  uint32_t p_ = 0;
  int frame_ = 0;
};

TEST_F(CedarCrawlerRun, ItBlinksInFightsLashesAndBurstsAndLeavesNothingBehind) {
  const uint8_t used_a = Used(kPoolA), used_b = Used(kPoolB);
  const uint32_t c = Crawler();
  // Its wait and count, then the blink: patterns 0 and 23 by turns.
  std::set<int> blink, walk;
  for (int f = 0; f < 100 && rd8(c + kObjStep) == 0; ++f) {
    Frames(1);
    if (rd8(c + kObjStep + 1) == 4) blink.insert(rd8(c + kObjFrame));
  }
  ASSERT_EQ(rd8(c + kObjStep), 2u);
  EXPECT_EQ(blink, (std::set<int>{0, 23}));
  EXPECT_EQ(Of(cc::kArmType, kPoolA).size(), 2u);
  // The fight: the walk's patterns 0-2 (3 while lashing, 4 when hit); a
  // chain out by turns.
  size_t most = 0;
  std::vector<int> numbers, reach;  // the longest chain seen fully out
  for (int f = 0; f < 1500; ++f) {
    Frames(1);
    walk.insert(rd8(c + kObjFrame));
    ASSERT_FALSE(rd8(c + kT81Arm1Lashing) != 0 && rd8(c + kT81Arm2Lashing) != 0);
    const std::vector<uint32_t> limbs = Of(cc::kLimbType, kPoolB);
    if (limbs.size() <= most || !std::all_of(limbs.begin(), limbs.end(), [](uint32_t l) {
          return rd8(l + kObjStep) == 2 && rd8(l + kObjStep + 1) == 4;
        }))
      continue;
    most = limbs.size();
    numbers.clear();
    reach.clear();
    for (uint32_t l : limbs) {
      numbers.push_back(rd8(l + kT85Number));
      reach.push_back(int16_t(rd16(l + kT85OffsetX + 2)));
    }
  }
  const std::set<int> poses = {0, 1, 2, 3};
  EXPECT_TRUE(std::includes(walk.begin(), walk.end(), poses.begin(), poses.end()));
  ASSERT_GE(most, 8u);
  // Numbered in the pass's order; the first farthest out, the chain
  // straight toward the hero (the crawler faces +x).
  for (size_t n = 0; n < most; ++n) {
    EXPECT_EQ(numbers[n], int(n));
    if (n > 0) {
      EXPECT_LT(reach[n], reach[n - 1]);
    }
  }
  EXPECT_GT(reach[0], 60);
  // Its death: 16 fragments, then all gone.
  wr8(c + kObjHits, 0);
  Frames(2);
  EXPECT_EQ(Count(kCedarTypeCounts + 84), 16u);
  Frames(200);
  EXPECT_EQ(Used(kPoolA), used_a);
  EXPECT_EQ(Used(kPoolB), used_b);
  for (uint8_t type : {81, 84, 85, 86}) EXPECT_EQ(Count(kCedarTypeCounts + type), 0u) << int(type);
  EXPECT_EQ(Said(), 0u) << said_.text();
}

// The end of the crawlers' stretch (ours): once the hero reaches its x it
// sets cedar_area_passed and goes; a crawler fighting out of view then goes
// too, its arms with it.
TEST_F(CedarCrawlerRun, TheEndOfTheStretchLetsACrawlerOutOfViewGo) {
  const uint32_t c = Crawler();
  for (int f = 0; f < 100 && rd8(c + kObjStep) != 2; ++f) Frames(1);
  ASSERT_EQ(rd8(c + kObjStep), 2u);
  cedar_obj_alloc_c();
  const uint32_t mark = cedar_cpu.a0;
  wr16(mark + kObjX + 2, 2300);
  cedar_cpu.a1 = mark;
  cedar_walk_stretch_end_setup();
  const uint8_t used_c = Used(kPoolC);
  // The hero away past the crawler's view, short of the mark: it stays.
  Hero(2290);
  wr16(cedar_wram(kWrCameraX + 2), 2100);
  for (int f = 0; f < 30; ++f) {
    Frames(1);
    cedar_obj_run_c();
  }
  EXPECT_EQ(rd8(c + kObjType), 81u);
  EXPECT_EQ(Count(kWrAreaPassed), 0u);
  Hero(2300);
  wr16(cedar_wram(kWrCameraX + 2), 2100);
  for (int f = 0; f < 4; ++f) {
    Frames(1);
    cedar_obj_run_c();
  }
  EXPECT_EQ(Count(kWrAreaPassed), 1u);
  EXPECT_EQ(Used(kPoolC), used_c - 1);
  EXPECT_TRUE(Of(cc::kCrawlerType, kPoolA).empty());
  EXPECT_TRUE(Of(cc::kArmType, kPoolA).empty());
  EXPECT_EQ(Said(), 0u) << said_.text();
}

}  // namespace
