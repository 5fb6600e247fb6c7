// ALDER's explosions and their debris (list A kinds 3, 4 and 12-14) at
// work-RAM level.
#include "titles/alder/tests/enemy_test_support.h"

namespace {

using enemytest::World;

// The objects of a kind that a burst sets off: the frame (counted from the
// set-up frame, 0) in which each appears, its sub-kind and its position
// then; and the frame in which the burst is freed.
struct Appearances {
  std::vector<int> frames;
  std::vector<uint32_t> sub_kinds;
  std::vector<std::pair<int32_t, int32_t>> placed;
  int freed_at = -1;
};
Appearances Watch(uint32_t kind, uint32_t watched, int frames) {
  Appearances a;
  enemytest::Arrivals arrivals;
  for (int f = 0; f < frames; ++f) {
    World::Frames(1);
    for (uint32_t obj : arrivals.Of(World::Live(kListA, kind))) {
      if (obj == watched) continue;
      a.frames.push_back(f);
      a.sub_kinds.push_back(rd8(obj + kObjSubKind));
      a.placed.push_back({kit::Px(obj), kit::Py(obj)});
    }
    if (a.freed_at < 0 && rd8(watched + kObjActive) == 0) a.freed_at = f;
  }
  return a;
}

// A chain's explosions: the frames in which each shows first (its count
// still 49 at the end of the frame) and where.
struct Explosions {
  std::vector<int> frames;
  std::vector<std::pair<int32_t, int32_t>> placed;
  int freed_at = -1;
};
Explosions RunChain(uint32_t chain, int frames) {
  Explosions e;
  for (int f = 0; f < frames; ++f) {
    World::Frames(1);
    for (uint32_t obj : World::Live(kListA, 3)) {
      if (obj == chain || rd8(obj + kObjState) != 2 || rd8(obj + 0x21) != 49) continue;
      e.frames.push_back(f);
      e.placed.push_back({kit::Px(obj), kit::Py(obj)});
    }
    if (e.freed_at < 0 && rd8(chain + kObjActive) == 0) e.freed_at = f;
  }
  return e;
}

TEST(AlderExplosions, AChainSetsOffItsCountThirtyFramesApartAtTheTablesOffsets) {
  World w;
  const uint32_t chain = World::A(3, 0, 200, 100, 2);
  wr8(chain + 0x21, 6);
  wr16(chain + 0x2a, 4);
  wr16(chain + 0x28, uint32_t(-2));
  const Explosions e = RunChain(chain, 160);
  EXPECT_EQ(e.frames, (std::vector<int>{0, 30, 60, 90, 120, 150}));
  EXPECT_EQ(e.freed_at, 151);
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {204, 98}, {196, 90}, {196, 106}, {196, 106}, {204, 74}, {180, 98}};
  EXPECT_EQ(e.placed, expected);
  EXPECT_EQ(rd8(chain + kObjVisible), 0u);  // the chain itself never shows
}

// A count of 0 sets off one explosion; the offset table holds 16, and a
// larger count sets off 16.
TEST(AlderExplosions, ChainCountsOutsideOneToSixteenAreMadeOneOrSixteen) {
  for (const auto& [count, made] : {std::pair{0u, 1u}, std::pair{16u, 16u}, std::pair{200u, 16u}}) {
    World w;
    const uint32_t chain = World::A(3, 0, 200, 100, 2);
    wr8(chain + 0x21, count);
    const Explosions e = RunChain(chain, 30 * 18);
    EXPECT_EQ(e.frames.size(), made) << count;
    EXPECT_EQ(e.freed_at, int(30 * (made - 1) + 1)) << count;
  }
}

TEST(AlderExplosions, AFullListEndsTheChain) {
  World w;
  const uint32_t chain = World::A(3, 0, 200, 100, 2);
  wr8(chain + 0x21, 3);
  while (rd8(cpu.a5 + kListA.free_count) != 0) World::A(0, 0, 0, 0);
  World::Frames(1);
  EXPECT_EQ(rd8(chain + kObjState), 4u);
  World::Frames(1);
  EXPECT_EQ(rd8(chain + kObjActive), 0u);
}

TEST(AlderExplosions, DebrisBlinksFromItsSecondFrameAndLivesItsCount) {
  struct Case {
    uint32_t sub_kind;
    int life;
    int32_t dx_after_2;  // whole-pixel x after two state-2 frames
  };
  for (const Case& c : {Case{2, 40, 2}, Case{3, 60, 0}, Case{4, 60, -2}}) {
    World w;
    const uint32_t debris = World::A(3, c.sub_kind, 200, 100, 2);
    World::Frames(1);  // set-up
    std::vector<uint32_t> shown;
    for (int f = 0; f < 2; ++f) {
      World::Frames(1);
      shown.push_back(rd8(debris + kObjVisible));
    }
    EXPECT_EQ(shown, (std::vector<uint32_t>{0, 1})) << c.sub_kind;
    EXPECT_EQ(kit::Px(debris) - 200, c.dx_after_2) << c.sub_kind;
    const int end = World::FramesUntilFreed(debris, 100);
    EXPECT_EQ(end + 2, c.life + 1) << c.sub_kind;  // state 4 after `life` frames, freed in the next
  }
  // Sub-kind 2 rises at 2 pixels a frame and falls back.
  World w;
  const uint32_t debris = World::A(3, 2, 200, 100, 2);
  World::Frames(2);
  EXPECT_EQ(kit::Py(debris), 98);  // 496/256 of a pixel up from 100
  World::Frames(31);
  EXPECT_EQ(kit::Py(debris) > 60 && kit::Py(debris) < 80, true) << kit::Py(debris);
}

TEST(AlderExplosions, SceneryFollowsTheScrollOnlyInsideItsRange) {
  struct Case {
    int32_t x;
    bool kept;
  };
  for (const Case& c : {Case{832, true}, Case{833, false}, Case{-320, true}, Case{-321, false}}) {
    World w;
    const uint32_t scenery = World::A(4, 0, c.x, 100);
    World::Frames(1);
    EXPECT_EQ(rd8(scenery + kObjPriority), 63u);
    wr32(cpu.a5 + kDeltaX2, 0x20000);
    World::Frames(1);
    EXPECT_EQ(rd8(scenery + kObjActive) != 0, c.kept) << c.x;
    if (c.kept) {
      EXPECT_EQ(kit::Px(scenery), c.x - 2) << c.x;
    }
  }
}

// ---- Bursts (kinds 12 and 14) and smoke (kind 13) ------------------------------------------

TEST(AlderExplosions, AKind14BurstOf120FramesSetsOffEightExplosions) {
  World w;
  const uint32_t burst = World::A(14, 0, 200, 100);
  wr16(burst + 0x20, 120);
  const Appearances a = Watch(14, burst, 125);
  EXPECT_EQ(a.frames, (std::vector<int>{15, 29, 43, 57, 71, 85, 99, 113}));
  EXPECT_EQ(a.freed_at, 119);
  EXPECT_EQ(a.sub_kinds, (std::vector<uint32_t>{4, 5, 7, 6, 4, 5, 7, 6}));
  const std::vector<std::pair<int32_t, int32_t>> expected = {{184, 132}, {208, 84}, {224, 108}, {200, 124},
                                                             {200, 100}, {184, 132}, {208, 84}, {224, 108}};
  EXPECT_EQ(a.placed, expected);
}

TEST(AlderExplosions, AKind12BurstOfCountNSetsOffNMinusOneNearItsLinkedObject) {
  World w;
  const uint32_t enemy = World::C(0, 0, 300, 150);
  const uint32_t burst = World::A(12, 0, 0, 0);
  wr16(burst + 0x20, 5);
  wr16(burst + kObjLink, alder_link_of(enemy));
  wr16(burst + 0x2a, 10);
  wr16(burst + 0x28, 0);
  const Appearances a = Watch(12, burst, 90);
  EXPECT_EQ(a.frames, (std::vector<int>{15, 31, 47, 63}));
  EXPECT_EQ(a.freed_at, 80);
  for (size_t i = 0; i < a.placed.size(); ++i) {
    // Every pair comes from inside the offset table (no pick past it).
    EXPECT_LE(std::abs(a.placed[i].first - 310), 16);
    EXPECT_LE(std::abs(a.placed[i].second - 150), 16);
    EXPECT_GE(a.sub_kinds[i], 2u);
    EXPECT_LE(a.sub_kinds[i], 7u);
  }
  EXPECT_EQ(a.placed[0], (std::pair<int32_t, int32_t>{326, 166}));  // the table's last pair first
}

TEST(AlderExplosions, ExplosionLooksByKindAndSubKind) {
  struct Case {
    uint32_t kind, sub_kind, on_top, priority, frames;
    bool sound;
  };
  const Case cases[] = {{12, 5, 1, 63, 49, false}, {12, 5, 0, 37, 49, false}, {12, 1, 0, 39, 35, false},
                        {12, 9, 0, 63, 40, false}, {14, 2, 0, 32, 44, true},  {14, 7, 0, 35, 50, true},
                        {14, 10, 0, 32, 40, false}};
  for (const Case& c : cases) {
    World w;
    alder_se_toggles = {};
    const uint32_t obj = World::A(c.kind, c.sub_kind, 200, 100);
    wr8(obj + 0x3b, c.on_top);
    World::Frames(1);
    EXPECT_EQ(rd8(obj + kObjPriority), c.priority) << c.kind << ":" << c.sub_kind;
    EXPECT_EQ(rd8(obj + 0x21), c.frames) << c.kind << ":" << c.sub_kind;
    EXPECT_EQ(alder_se_toggles.se_75_86 != 0, c.sound) << c.kind << ":" << c.sub_kind;
    const int end = World::FramesUntilFreed(obj, 100);
    EXPECT_EQ(end, int(c.frames) + 1) << c.kind << ":" << c.sub_kind;
  }
}

TEST(AlderExplosions, SmokeLivesFortyFramesAndSubKindsPastTheTablesAreLetGo) {
  World w;
  cpu.a6 = World::C(0, 0, 120, 80);
  alder_spawn_a13_here();
  ASSERT_NE(cpu.result, 0);
  const uint32_t smoke = cpu.a4;
  EXPECT_EQ(kit::Px(smoke), 120);
  EXPECT_EQ(rd8(smoke + kObjActive), 1u);
  World::Frames(1);
  EXPECT_EQ(rd8(smoke + kObjVisible), 1u);
  EXPECT_EQ(World::FramesUntilFreed(smoke, 100), 41);  // 40 counted, then freed
  const uint32_t odd12 = World::A(12, 11, 0, 0), odd14 = World::A(14, 200, 0, 0), odd3 = World::A(3, 5, 0, 0);
  World::Frames(1);
  EXPECT_EQ(rd8(odd12 + kObjActive) | rd8(odd14 + kObjActive) | rd8(odd3 + kObjActive), 0u);
}

}  // namespace
