// Stage 5's chain creature's spawn, segments and group controller on
// foe_fixture.h (pool A handing its objects out from the top, so the
// order is the spawn's own; the move step by the speeds): eleven objects
// or none, sorted so the head runs first and the controller last; the
// segments' waits, their reading of the leader's trail at their lag, the
// turn, the stop running down the chain, the sinking; the controller's
// drawing and the end that frees all eleven.
#include <cstring>

#include "titles/cedar/data/chain93_data.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/enemies/chain93.h"
#include "titles/cedar/tests/arena_fixture.h"

namespace {

using namespace arenatest;
namespace ca = cedar_arena;
namespace cc = cedar_chain93;

class Chain93 : public ArenaFoes {
 protected:
  void SetUp() override {
    ArenaFoes::SetUp();
    Camera(3500, 0);
    MoveBySpeeds();
    drawn_.clear();
    // Pool A from its top record down, at most free_ of them.
    free_ = 80;
    Hook("cedar_obj_alloc_a", [this] {
      for (int k = kCedarPools[kPoolA].count - 1; k >= 0 && free_ > 0; --k) {
        const uint32_t o = cedar_pool_object(kPoolA, k);
        if (rd8(o + obj_state) != 0 || rd8(o + obj_family) != 0) continue;
        std::memset(Mem(o), 0xAA, kCedarObjectBytes);  // a reused record: nothing cleared
        wr8(o + obj_state, 0);
        wr8(o + obj_family, 0xff);
        wr8(o + obj_pool, 'A');
        --free_;
        cedar_cpu.a0 = o;
        return set_w(cedar_cpu.d0, 1);
      }
      set_w(cedar_cpu.d0, 0);
    });
    Hook("cedar_obj_free_a", [this] {
      const uint32_t o = cedar_cpu.a1;
      std::memset(Mem(o), 0, kCedarObjectBytes);
      wr8(o + obj_pool, 'A');
      freed_.push_back(o);
      ++free_;
    });
    Hook("cedar_obj_draw", [this] { drawn_.push_back(cedar_cpu.a1); });
    launcher_ = Place(kPoolC, nullptr, 3744, 144, 5);
  }
  // A chain out of launcher 5: d0.
  uint16_t Spawn() {
    cedar_cpu.a1 = launcher_;
    cedar_chain_spawn();
    EXPECT_EQ(cedar_cpu.a1, launcher_);
    return uint16_t(cedar_cpu.d0);
  }
  static uint32_t Sorted(int k) { return rd32(cedar_wram(kWrGroupSorted + 4u * uint32_t(k))); }
  static std::vector<uint32_t> Live() { return LiveIn(kPoolA); }
  void Pass() { PassOf(kPoolA); }
  // A leader of ours: its trail set by the test.
  uint32_t Leader() {
    const uint32_t l = Place(kPoolC, nullptr, 3700, 140, 0);
    cc::TrailClear(l);
    return l;
  }
  // A segment of `kind` following `leader`, its set-up run.
  uint32_t Segment(uint8_t kind, uint32_t leader, uint8_t delay = 0) {
    const uint32_t s = Place(kPoolC, nullptr, 3700, 140, 0);
    wr8(s + kChainKind, kind);
    wr8(s + kChainCounter, delay);
    wr32(s + kChainLink, leader);
    Frame(cedar_chain_segment, s, 1);
    return s;
  }
  static uint8_t Facing(uint32_t o) { return rd8(o + kChainFacing); }

  uint32_t launcher_ = 0;
  int free_ = 80;
  std::vector<uint32_t> drawn_;
};

TEST_F(Chain93, ElevenObjectsSortedHeadFirstControllerLastOrNoneAtAll) {
  free_ = 10;
  EXPECT_EQ(Spawn(), 0u);
  EXPECT_TRUE(Live().empty()) << "the ten taken went back to pool A";
  EXPECT_EQ(freed_.size(), 10u);
  free_ = 80;
  EXPECT_EQ(Spawn(), 1u);
  ASSERT_EQ(Live().size(), 11u);
  for (int k = 0; k < 11; ++k) {
    SCOPED_TRACE(k);
    const uint32_t o = Sorted(k);
    EXPECT_EQ(o, Live()[size_t(k)]) << "ascending";
    EXPECT_EQ(rd8(o + obj_family), cc::kChainType);
    EXPECT_EQ(rd8(o + obj_plain), 1u);
    EXPECT_EQ(rd8(o + obj_state), kObjActive);
    EXPECT_EQ(rd8(o + obj_variant), 5u);
    EXPECT_EQ(X(o), 3744);
    EXPECT_EQ(Y(o), 144);
    EXPECT_EQ(St(o), 0u);
    EXPECT_EQ(rd32(o + kChainLink), k == 0 ? launcher_ : Sorted(k - 1));
    if (k < 10) {
      EXPECT_EQ(rd32(o + obj_code), RoutineAt(k == 0 ? cedar_chain_head : cedar_chain_segment));
      EXPECT_EQ(rd8(o + kChainCounter), cc::cedar_chain_member_table[k].delay);
      EXPECT_EQ(rd8(o + kChainKind), cc::cedar_chain_member_table[k].kind);
      EXPECT_EQ(rd32(o + kChainPath), Sorted(0));
      EXPECT_EQ(rd32(Sorted(10) + kGroupMembers + 4u * uint32_t(k)), o);
    }
  }
  EXPECT_EQ(rd32(Sorted(10) + obj_code), RoutineAt(cedar_chain_group));
  // Taken from the top down, they lie in the taken list the other way.
  EXPECT_EQ(rd32(cedar_wram(kWrGroupTaken)), Sorted(10));
  Pass();
  EXPECT_EQ(Count(cc::kChainType), 11u);
}

TEST_F(Chain93, SegmentsWaitHiddenByTheirPlaceThenShow) {
  ASSERT_EQ(Spawn(), 1u);
  std::vector<int> shown(11, -1);
  for (int f = 0; f < 120; ++f) {
    Pass();
    for (int k = 1; k < 10; ++k)
      if (shown[size_t(k)] < 0 && rd8(Sorted(k) + obj_pattern) == 1) shown[size_t(k)] = f;
  }
  // Set-up, the wait's first step, its count, then shown.
  for (int k = 1; k < 10; ++k) EXPECT_EQ(shown[size_t(k)], 2 + cc::cedar_chain_member_table[k].delay) << k;
  EXPECT_EQ(rd8(Sorted(1) + obj_hit_flags), 10u);
  EXPECT_EQ(rd8(Sorted(9) + obj_hitbox_kind), 185u);
  EXPECT_EQ(rd32(Sorted(8) + obj_frames), Addr(cc::cedar_frames_chain_neck));
}

TEST_F(Chain93, AFollowerReadsClearedWordsAsUpAt563ThenItsLeadersMovesAtItsLag) {
  struct Case {
    uint8_t kind;
    int lag;
  } const cases[] = {{1, 8}, {2, 7}, {3, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    SetUp();
    const uint32_t l = Leader();
    const uint32_t s = Segment(c.kind, l);
    Frame(cedar_chain_segment, s, 1);  // the wait's first step
    Frame(cedar_chain_segment, s, 1);  // shown
    ASSERT_EQ(Sub(s), 2u);
    Frame(cedar_chain_segment, s, 1);
    EXPECT_EQ(rd16(s + obj_speed_x), 0u);
    EXPECT_EQ(int16_t(rd16(s + obj_speed_y)), 563) << "cleared words: up at 563";
    // The leader turns to direction 8 (toward +x) at circle 128 now.
    wr8(l + kChainDir, 8);
    wr8(l + kChainCircle, 128);
    int frames = 0;
    while (rd8(s + kChainDir) != 8 && frames < 20) {
      cc::TrailPush(l);
      Frame(cedar_chain_segment, s, 1);
      ++frames;
    }
    EXPECT_EQ(frames, c.lag + 1);
    EXPECT_EQ(int16_t(rd16(s + obj_speed_x)), 256);
    EXPECT_EQ(rd8(s + kChainCircle), 128u);
  }
}

TEST_F(Chain93, TheFacingTurnsAStepTheShorterWayAndExactlyOppositeAnticlockwise) {
  struct Case {
    uint8_t facing, dir, after;
  } const cases[] = {{0, 8, 1}, {0, 15, 1}, {0, 16, 31}, {0, 17, 31}, {30, 2, 31}, {5, 5, 5}, {24, 8, 23}};
  for (const Case& c : cases) {
    const uint32_t o = Place(kPoolC, nullptr, 0, 0);
    wr8(o + kChainFacing, c.facing);
    wr8(o + kChainDir, c.dir);
    cc::TurnFacing(o);
    EXPECT_EQ(Facing(o), c.after) << int(c.facing) << " to " << int(c.dir);
  }
}

TEST_F(Chain93, AStoppedLeaderStopsTheSegmentWhichSinksHidden15FramesAndIsDone) {
  const uint32_t l = Leader();
  const uint32_t s = Segment(1, l);
  Frame(cedar_chain_segment, s, 1);
  Frame(cedar_chain_segment, s, 1);
  for (int k = 0; k < 5; ++k) Frame(cedar_chain_segment, s, 1);
  // The fill stops the newest eight words; a body segment reads the ninth,
  // which the leader's next push stops.
  cc::TrailFill(l);
  Frame(cedar_chain_segment, s, 1);
  EXPECT_EQ(rd8(s + kChainDir), 0u);
  cc::TrailPush(l);
  Frame(cedar_chain_segment, s, 1);
  EXPECT_EQ(rd8(s + kChainDir), 255u);
  EXPECT_EQ(rd16(s + obj_speed_y), 0u);
  Frame(cedar_chain_segment, s, 1);
  EXPECT_EQ(Sub(s), 4u);
  EXPECT_EQ(rd8(s + obj_hit_flags), 0u);
  EXPECT_EQ(rd8(s + obj_pattern), 0u) << "hidden";
  EXPECT_EQ(rd8(s + kChainTrail), 255u) << "its trail says stopped";
  int frames = 0;
  while (St(s) != 6 && frames < 40) {
    Frame(cedar_chain_segment, s, 1);
    ++frames;
  }
  EXPECT_EQ(frames, 17);
}

TEST_F(Chain93, TheControllerDrawsTailFirstAndFreesAllElevenOnceTheTailIsDone) {
  ASSERT_EQ(Spawn(), 1u);
  Pass();
  const uint32_t g = Sorted(10);
  drawn_.clear();
  Frame(cedar_chain_group, g);
  std::vector<uint32_t> order;
  for (int k = 9; k >= 0; --k) order.push_back(Sorted(k));
  EXPECT_EQ(drawn_, order);
  // Member 6 done: it and every member nearer the head go undrawn.
  SetSt(Sorted(6), 6);
  drawn_.clear();
  Frame(cedar_chain_group, g);
  EXPECT_EQ(drawn_, (std::vector<uint32_t>{Sorted(9), Sorted(8), Sorted(7)}));
  SetSt(Sorted(9), 6);
  Frame(cedar_chain_group, g);
  EXPECT_EQ(St(g), 6u);
  EXPECT_EQ(Count(cc::kChainType), 11u);
  Frame(cedar_chain_group, g);
  EXPECT_EQ(Count(cc::kChainType), 0u);
  EXPECT_TRUE(Live().empty());
}

}  // namespace
