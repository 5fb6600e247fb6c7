// The ring guards on foe_fixture.h: the four from pool C (two free records
// make guards 3 and 2), a guard's place by the anchor's angle, the fan
// after a hit (not while one came lately; the hit points back to 1 either
// way) toward the player's side, the single shot along the ring every 201
// calls, and no shots while the anchor is not an active type-19 object.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/tests/foe_fixture.h"

namespace {

using namespace foetest;
namespace cf = cedar_foes;

class Guards : public Foes {
 protected:
  void SetUp() override {
    Foes::SetUp();
    anchor_ = Place(kPoolA, nullptr, 1000, 500);
    wr8(anchor_ + kObjType, cf::kSwingType);
    wr8(anchor_ + kObjState, kObjActive);
  }
  std::vector<uint32_t> Make() {
    cedar_cpu.a2 = anchor_;
    cedar_spawn_c_x4();
    return Of(kPoolC, 0);
  }
  // The guards (shots: false) or the shots.
  static std::vector<uint32_t> Of(int pool, int) {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[pool].count; ++k)
      if (rd8(cedar_pool_object(pool, k) + kObjType) == cf::kGuardType) out.push_back(cedar_pool_object(pool, k));
    return out;
  }
  static void Run(uint32_t g) {
    cedar_cpu.a1 = g;
    cedar_ring_guard_run();
  }
  uint32_t anchor_ = 0;
};

TEST_F(Guards, TwoFreePoolCRecordsMakeGuards3And2) {
  limit_[kPoolC] = 3;  // the fixture's shot and two more
  const std::vector<uint32_t> g = Make();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(rd8(g[0] + 69), 3u);
  EXPECT_EQ(rd8(g[1] + 69), 2u);
  EXPECT_EQ(rd32(g[0] + 70), anchor_);
  cedar_cpu.a1 = g[0];
  EXPECT_EQ(cedar_obj_routine(kObjRoutineOffset), cedar_ring_guard_run);
  EXPECT_EQ(cedar_obj_routine(kObjHitRoutine), cedar_ring_guard_hit);
}

TEST_F(Guards, AGuardsPlaceFollowsTheAnchorsAngle) {
  wr8(anchor_ + 68, 30);
  const std::vector<uint32_t> g = Make();
  const uint32_t one = g[2];
  ASSERT_EQ(rd8(one + 69), 1u);
  EXPECT_EQ(rd8(one + 68), 6u) << "(8 + 30) AND 31";
  EXPECT_EQ(rd32(one + kObjX), (1000u << 16) + uint32_t(36293 * 256));
  EXPECT_EQ(rd32(one + kObjY), (500u << 16) + uint32_t(12517 * 256));
  EXPECT_EQ(rd8(one + kObjFlags), 100u);
  EXPECT_EQ(rd32(one + kObjScript), Addr(cf::cedar_guard_scripts[2]));
  // A turn of the anchor re-places it; its own move alone does not.
  wr32(one + kObjX, 0);
  Run(one);
  EXPECT_EQ(rd32(one + kObjX), 0u);
  wr8(anchor_ + 68, 2);
  Run(one);
  EXPECT_EQ(rd8(one + 68), 10u);
  EXPECT_EQ(rd8(one + kObjFlags), 148u);
  EXPECT_EQ(rd32(one + kObjY), (500u << 16) - uint32_t(12517 * 256)) << "angle 10: angle 6's y mirrored";
}

TEST_F(Guards, AHitBringsAFanToThePlayersSideUnlessOneCameLately) {
  struct Case {
    int16_t px;
    uint8_t dirs[3];
  } cases[] = {{1200, {5, 4, 3}}, {0, {29, 28, 27}}};
  for (const Case& c : cases) {
    SetUp();
    const uint32_t g = Make()[0];
    wr8(g + 74, 100);  // no single shot due
    Player(c.px, 500);
    Copy();
    wr8(g + kObjHits, 0);
    cedar_cpu.a1 = g;
    cedar_ring_guard_hit();
    EXPECT_EQ(rd8(g + kObjHits), 1u);
    const std::vector<uint32_t> shots = Of(kPoolB, 0);
    ASSERT_EQ(shots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(rd8(shots[size_t(i)] + 75), c.dirs[i]) << c.px;
      EXPECT_EQ(int16_t(rd16(shots[size_t(i)] + kObjSpeedX)), cf::cedar_guard_shot_speeds[c.dirs[i]][0]);
      EXPECT_EQ(int16_t(rd16(shots[size_t(i)] + kObjAccelY)), -8);
      EXPECT_EQ(rd8(shots[size_t(i)] + kObjControl) & 0x23, 0x21) << "no main routine, returned at its end";
    }
    EXPECT_EQ(rd8(g + 76), 7u);
    // Again while +76 counts: no fan, the hit points back to 1.
    wr8(g + kObjHits, 0);
    cedar_cpu.a1 = g;
    cedar_ring_guard_hit();
    EXPECT_EQ(rd8(g + kObjHits), 1u);
    EXPECT_EQ(Of(kPoolB, 0).size(), 3u);
  }
}

TEST_F(Guards, ASingleShotAlongTheRingEvery201CallsAndNoneWithoutAnActiveAnchor) {
  const uint32_t g = Make()[3];  // guard 0, angle 0
  Run(g);
  ASSERT_EQ(Of(kPoolB, 0).size(), 1u) << "a fresh guard fires at once";
  EXPECT_EQ(rd8(Of(kPoolB, 0)[0] + 75), 8u) << "a quarter turn ahead";
  int calls = 0;
  while (Of(kPoolB, 0).size() == 1 && calls < 300) {
    Run(g);
    ++calls;
  }
  EXPECT_EQ(calls, 201);
  wr8(anchor_ + kObjState, 0);
  wr8(g + 74, 0);
  Run(g);
  EXPECT_EQ(Of(kPoolB, 0).size(), 2u);
  wr8(anchor_ + kObjState, kObjActive);
  wr8(anchor_ + kObjType, 18);
  wr8(g + 74, 0);
  Run(g);
  EXPECT_EQ(Of(kPoolB, 0).size(), 2u);
}

}  // namespace
