// The collapsing bridge on the fixture of placed_fixture.h: its start with
// too few records or a failing take, its pass count, the footing it gives
// the player, a group's collapse through its pictures and debris, the
// settling order and the contact-only switch.
#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/tests/placed_fixture.h"

namespace {

using namespace placedtest;
namespace cp = cedar_placed;

class Bridge : public Placed {
 protected:
  void SetUp() override {
    Placed::SetUp();
    Set8(kCedarPools[kPoolE].free_count, 60);
  }
  uint32_t Start() {
    h_ = Place(kPoolE, cedar_obj_bridge_start, 0, 32, 2);
    return h_;
  }
  void Run(uint32_t d7 = 20) { Frame(cedar_obj_bridge_run, h_, d7); }
  uint32_t Link(int i) const { return rd32(h_ + 68 + 4 * uint32_t(i)); }
  uint8_t SubOf(int i) const { return rd8(Link(i) + kObjStep + 1); }
  static int Debris() {
    int n = 0;
    for (int k = 0; k < kCedarPools[kPoolB].count; ++k) n += rd8(cedar_pool_object(kPoolB, k) + kObjType) == 104;
    return n;
  }
  uint32_t h_ = 0;
};

TEST_F(Bridge, WithoutRoomForItsLinksOrItsCountTheHeadFreesItselfAndWhatItHolds) {
  Set8(kCedarPools[kPoolE].free_count, 14);
  const uint32_t h = Start();
  EXPECT_TRUE(Freed(h));
  EXPECT_EQ(freed_.size(), 1u) << "no bridge";
  // A take failing part-way: the head and the five links it took.
  SetUp();
  limit_[kPoolE] = 6;
  EXPECT_TRUE(Freed(Start()));
  EXPECT_EQ(freed_.size(), 6u);
  // The pass count would go negative: the head goes with its links.
  SetUp();
  Start();
  Run(14);
  EXPECT_TRUE(Freed(h_));
  EXPECT_EQ(freed_.size(), 16u);
}

TEST_F(Bridge, APlayerOnTheLinksIsSetToTheHeadsYPlus39AndLetGoWithoutFooting) {
  Start();
  Run();
  EXPECT_EQ(X(Link(14)), 112 + 32 * 14);
  Player(120, 60, 2);
  Run();
  EXPECT_EQ(Y(p_), 71);
  EXPECT_EQ(rd8(p_ + kObjState) & cp::kOnSurface, cp::kOnSurface);
  wr8(p_ + kObjHits, cp::kCrouched);
  Player(130, 60, 0);
  Run();
  EXPECT_EQ(Y(p_), 63) << "31 while crouched";
  wr8(p_ + kObjHits, 0);
  Player(130, 71, 1);
  Run();
  EXPECT_EQ(rd8(p_ + kObjState) & cp::kOnSurface, 0u);
  EXPECT_EQ(rd8(h_ + kObjStep + 1), 0u);
}

TEST_F(Bridge, AGroupCollapsesShakesCrumblesDropsDebrisAndLinksZeroToTwoSettleAfterTheirRightNeighbour) {
  Start();
  Run();
  Set8(cp::kWrCollapseGroup, 1);
  Set8(cp::kWrCollapseDelay, 5);
  Run();
  Set8(cp::kWrCollapseGroup, 0);
  for (int i : {0, 1, 2}) EXPECT_EQ(SubOf(i), 2u) << i;
  EXPECT_EQ(SubOf(3), 0u);
  EXPECT_EQ(W8(cp::kWrCollapseMask), 7u);
  for (int f = 0; f < 5; ++f) Run();
  EXPECT_EQ(SubOf(0), 4u) << "after its delay it shakes";
  for (int f = 0; f < 10; ++f) Run();
  EXPECT_EQ(SubOf(0), 6u) << "10 frames of shaking";
  std::vector<uint32_t> pictures{rd32(Link(0) + 84)};
  for (int f = 0; f < 80 && SubOf(0) != 8; ++f) {
    Run();
    if (rd32(Link(0) + 84) != pictures.back()) pictures.push_back(rd32(Link(0) + 84));
  }
  EXPECT_EQ(SubOf(0), 8u);
  EXPECT_GE(pictures.size(), 3u) << "a new picture every 8 frames";
  EXPECT_GT(Debris(), 0);
  for (int f = 0; f < 40; ++f) Run();
  EXPECT_EQ(SubOf(0), 10u) << "link 1 has collapsed";
  EXPECT_EQ(SubOf(1), 10u);
  EXPECT_EQ(SubOf(2), 8u) << "link 2 waits for link 3";
  Set8(cp::kWrCollapseGroup, 4);
  Set8(cp::kWrCollapseDelay, 1);
  Run();
  Run();
  EXPECT_EQ(SubOf(2), 10u);
  EXPECT_EQ(rd16(Link(2) + 82), 1u);
  // The switch leaves every link only holding.
  Set8(cp::kWrContactOnly, 1);
  Run();
  for (int i = 0; i < 15; ++i) EXPECT_EQ(SubOf(i), 12u) << i;
}

}  // namespace
