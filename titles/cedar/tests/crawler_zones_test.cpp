// The crawler zones on the fixture of placed_fixture.h: zone a's cells,
// its limits and the views outside its cells, its sequence of choices and
// delays, every third crawler slow, the rotors; zone b's and c's limits,
// zone c made once and read only inside its entries.
#include <vector>

#include "titles/cedar/data/crawler_data.h"
#include "titles/cedar/enemies/multipart.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/tests/placed_fixture.h"

namespace {

using namespace placedtest;
namespace cd = cedar_crawler_data;

constexpr uint32_t kDelay = 9, kStartDir = 69;

class CedarZones : public Placed {
 protected:
  void SetUp() override {
    Placed::SetUp();
    Set8(kCedarPools[kPoolA].free_count, 60);
    r_ = cedar_wram(kWrPoolH);
    wr8(r_ + kTrigState, 1);
    wr8(r_ + kDelay, 50);
    Camera(0, 0);
  }
  static void Heads(uint8_t n) { Set8(kCedarTypeCounts + kCedarCrawlerType, n); }
  static uint8_t HeadCount() { return rd8(cedar_type_count(kCedarCrawlerType)); }
  void Call(CedarRoutine r) {
    cedar_cpu.a1 = r_;
    r();
  }
  // The placed heads the zones made, in the order taken.
  static std::vector<uint32_t> Made() {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
      const uint32_t o = cedar_pool_object(kPoolA, k);
      if (rd32(o + kObjScript) == RoutineAt(cedar_crawler_start) && rd8(o + kObjState) == kObjSetupPending)
        out.push_back(o);
    }
    return out;
  }
  static bool AtAPositionOf(uint32_t h, const cd::ZoneGroup& g) {
    for (const uint8_t p : g)
      if (X(h) == cd::cedar_zone_positions[p][0] && Y(h) == cd::cedar_zone_positions[p][1]) return true;
    return false;
  }
  uint32_t r_ = 0;
};

TEST_F(CedarZones, ZoneAWaitsTenFramesOutsideItsCellsAtItsLimitAndWithPoolAEmpty) {
  struct Case {
    int16_t sx, sy;
    uint8_t heads, free;
  };
  const Case cases[] = {
      {352, 0, 0, 60},  // column 11 and beyond: no entry
      {500, 96, 0, 60},
      {512, 0, 0, 60},  // past the cells' columns (read as the next row before)
      {0, 128, 0, 60},  // past their rows (read past the table before)
      {600, 300, 0, 60},
      {0, 0, 3, 60},  // three heads live
      {0, 0, 0, 0},   // pool A empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sx * 1000 + c.sy);
    SetUp();
    Camera(c.sx, c.sy);
    Heads(c.heads);
    Set8(kCedarPools[kPoolA].free_count, c.free);
    Call(cedar_zone_crawler_a_start);
    EXPECT_EQ(rd8(r_ + kDelay), 10);
    EXPECT_TRUE(Made().empty());
    EXPECT_EQ(HeadCount(), c.heads);
  }
  // Two heads live: a third comes.
  SetUp();
  Heads(2);
  Call(cedar_zone_crawler_a_start);
  EXPECT_EQ(Made().size(), 1u);
  EXPECT_EQ(HeadCount(), 3);
}

TEST_F(CedarZones, ZoneACyclesItsChoicesAndDelaysAndEveryThirdCrawlerIsSlow) {
  // Cell 0 has a sequence entry: 2 or 4, then 2, then 6, with delays 60,
  // 120, 90 and the level's change (rank 0: +40; rank 64: -10).
  for (const int16_t rank : {int16_t(0), int16_t(64)}) {
    SetUp();
    wr16(cedar_game_record(kGrRank), uint16_t(rank));
    const int adjust = rank == 0 ? 40 : -10;
    Call(cedar_zone_crawler_a_start);
    EXPECT_EQ(rd32(r_ + kTrigValue), RoutineAt(cedar_zone_crawler_a));
    std::vector<int> delays, subtypes;
    for (int n = 0; n < 6; ++n) {
      if (n > 0) Call(cedar_zone_crawler_a);
      delays.push_back(rd8(r_ + kDelay));
      subtypes.push_back(rd8(Made().back() + kObjVariant));
      Heads(0);
    }
    EXPECT_EQ(delays, (std::vector<int>{60 + adjust, 120 + adjust, 90 + adjust, 60 + adjust, 120 + adjust, 90 + adjust}));
    EXPECT_TRUE(subtypes[0] == 0 || subtypes[0] == 2);
    EXPECT_EQ(subtypes[1], 1) << "the second of each three is slow";
    EXPECT_EQ(subtypes[2], 4);
    EXPECT_TRUE(subtypes[3] == 0 || subtypes[3] == 2);
    EXPECT_EQ(subtypes[4], 1);
    const std::vector<uint32_t> made = Made();
    ASSERT_EQ(made.size(), 6u);
    EXPECT_TRUE(AtAPositionOf(made[2], cd::cedar_zone_set3[0]));
    EXPECT_TRUE(AtAPositionOf(made[1], cd::cedar_zone_set1[0]));
    for (const uint32_t h : made) {
      EXPECT_EQ(rd8(h + kObjSize), 21);
      EXPECT_EQ(rd8(h + kObjState), kObjSetupPending);
    }
  }
}

TEST_F(CedarZones, EachSubtypePairsRotorAlternatesOppositeDirections) {
  // Zone a's cell 0 makes subtypes 0-1 and 4-5 (and 2 by chance); zone c
  // high up only 2-3, from its own rotors.
  Call(cedar_zone_crawler_a_start);
  for (int n = 0; n < 11; ++n) {
    Heads(0);
    Call(cedar_zone_crawler_a);
  }
  const std::vector<uint32_t> zone_a = Made();
  r_ += kCedarTriggerRecordBytes;
  Camera(0, 600);
  Heads(0);
  Call(cedar_zone_crawler_c_start);
  for (int n = 0; n < 3; ++n) {
    Heads(0);
    Call(cedar_zone_crawler_c);
  }
  std::vector<int> dirs[3];
  const std::vector<uint32_t> all = Made();
  for (size_t i = 0; i < all.size(); ++i) {
    const int pair = rd8(all[i] + kObjVariant) / 2;
    if ((i < zone_a.size()) == (pair != 1)) dirs[pair].push_back(rd8(all[i] + kStartDir));
  }
  const int first[3] = {4, 0, 12};
  for (int p = 0; p < 3; ++p) {
    ASSERT_GE(dirs[p].size(), 3u) << p;
    for (size_t i = 0; i < dirs[p].size(); ++i) EXPECT_EQ(dirs[p][i], (first[p] + 8 * int(i)) & 15) << p << " " << i;
  }
}

TEST_F(CedarZones, ZoneBNeedsNoHeadAliveAndKeepsItsDelayChangedByTheLevel) {
  Heads(1);
  Call(cedar_zone_crawler_b_start);
  EXPECT_TRUE(Made().empty());
  EXPECT_EQ(rd8(r_ + kDelay), 50);
  Heads(0);
  Call(cedar_zone_crawler_b);
  ASSERT_EQ(Made().size(), 1u);
  const uint32_t h = Made()[0];
  EXPECT_EQ(rd8(r_ + kDelay), 90);
  EXPECT_TRUE(rd8(h + kObjVariant) == 0 ? AtAPositionOf(h, cd::cedar_zone_set1[7])
                                        : AtAPositionOf(h, cd::cedar_zone_set2[3]));
}

TEST_F(CedarZones, ZoneCIsMadeOnceAndReadsOnlyItsElevenEntries) {
  // A second zone-c record goes back to pool H without a spawn.
  Set8(kWrZoneCFlag, 1);
  Camera(0, 320);
  Call(cedar_zone_crawler_c_start);
  EXPECT_EQ(CallsTo("cedar_obj_free_h"), 1);
  EXPECT_TRUE(Made().empty());
  struct Case {
    int16_t sy;
    uint8_t heads;
    bool spawns;
  };
  const Case cases[] = {
      {320, 0, true}, {320, 1, true}, {320, 2, false},  // at most one head alive
      {671, 0, true},                                   // the last entry
      {319, 0, false},  // below the entries (read at a wrapped offset before)
      {672, 0, false},  // past them
      {0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sy * 10 + c.heads);
    SetUp();
    Camera(0, c.sy);
    Heads(c.heads);
    Call(cedar_zone_crawler_c_start);
    EXPECT_EQ(W8(kWrZoneCFlag), 1);
    EXPECT_EQ(CallsTo("cedar_obj_free_h"), 0);
    EXPECT_EQ(Made().size(), c.spawns ? 1u : 0u);
    EXPECT_EQ(rd32(r_ + kTrigValue), RoutineAt(cedar_zone_crawler_c));
  }
}

}  // namespace
