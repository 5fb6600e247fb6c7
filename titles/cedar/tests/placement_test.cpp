// The placement step on lists of the test's own: groups released two
// entries a call, the triggers passed and undone by kind, the placed
// objects' fields, the title scenes' four groups, and the lists, kinds,
// type indexes and stages that place nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/enemies/boss71.h"
#include "titles/cedar/enemies/grabber94.h"
#include "titles/cedar/enemies/guardian.h"
#include "titles/cedar/enemies/boss73.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/enemies/flyer23.h"
#include "titles/cedar/enemies/gunner79.h"
#include "titles/cedar/enemies/rider76.h"
#include "titles/cedar/enemies/crawler81.h"
#include "titles/cedar/enemies/thrower74.h"
#include "titles/cedar/enemies/solid_blocks.h"
#include "titles/cedar/stage/placement.h"
#include "titles/cedar/stage/stage.h"
#include "titles/cedar/standins/place_types.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/enemies/parts.h"
#include "titles/cedar/stage/lift.h"
#include "titles/cedar/enemies/prowler.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

void TypeA() {}
void TypeB() {}
const CedarRoutine kEntries[3] = {TypeA, nullptr, TypeB};
const CedarPlaceTypeTable kTypes = {kEntries, 3};

// An entry of the list: kind, x, y, subtype, flags, size, type index.
void Entry(std::vector<uint16_t>& l, uint16_t kind, uint16_t x, uint16_t y, uint8_t sub = 0, uint8_t flags = 0,
           uint8_t size = 0, uint8_t t = 0) {
  l.insert(l.end(), {kind, x, y, uint16_t(sub | flags << 8), uint16_t(size | t << 8)});
}
// A group of n entries of kind 0 at x = first, first + 1, ...
void Group(std::vector<uint16_t>& l, int n, uint16_t first, uint16_t end = 0) {
  l.push_back(uint16_t(n - 1));
  for (int k = 0; k < n; ++k) Entry(l, 0, uint16_t(first + k), 0);
  l.push_back(end);
}

class Placement : public cedartest::PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    saved_lists_ = cedar_place_lists[0];
    saved_triggers_ = cedar_place_trigger_lists[0];
    saved_types_ = cedar_place_type_tables[0];
    std::memcpy(saved_title_lists_, cedar_title_place_lists, sizeof saved_title_lists_);
    std::memcpy(saved_title_types_, cedar_title_type_tables, sizeof saved_title_types_);
    wr8(cedar_wram(kWrStage), 0);
    wr8(cedar_wram(kWrArea), 0);
    cedar_place_type_tables[0] = &kTypes;
  }
  void TearDown() override {
    cedar_place_lists[0] = saved_lists_;
    cedar_place_trigger_lists[0] = saved_triggers_;
    cedar_place_type_tables[0] = saved_types_;
    std::memcpy(cedar_title_place_lists, saved_title_lists_, sizeof saved_title_lists_);
    std::memcpy(cedar_title_type_tables, saved_title_types_, sizeof saved_title_types_);
  }
  void Use(const std::vector<uint16_t>& list, const std::vector<uint16_t>& triggers) {
    list_ = list;
    triggers_ = triggers;
    cedar_place_lists[0] = Addr(list_.data());
    cedar_place_trigger_lists[0] = triggers_.empty() ? 0 : Addr(triggers_.data());
  }
  // One call on frame `frame` (the 16th frames check the triggers).
  static void Step(uint8_t frame = 0) {
    wr8(cedar_wram(kWrFrameCounter), frame);
    cedar_place_step();
  }
  static uint16_t Field(uint32_t f) { return rd16(cedar_wram(kWrPlace + f)); }
  static int Used(int pool) { return kCedarPools[pool].count - rd8(cedar_wram(kCedarPools[pool].free_count)); }
  static void Player(uint16_t x, uint16_t y) {
    wr16(cedar_wram(kWrPlayerX), x);
    wr16(cedar_wram(kWrPlayerX + 2), y);
  }
  std::vector<uint16_t> list_, triggers_;
  uint32_t saved_lists_ = 0, saved_triggers_ = 0;
  const CedarPlaceTypeTable* saved_types_ = nullptr;
  uint32_t saved_title_lists_[kCedarTitleScenes] = {};
  const CedarPlaceTypeTable* saved_title_types_[kCedarTitleScenes] = {};
};

TEST_F(Placement, GroupsComeTwoEntriesACallAndEachPassedTriggerLetsOneMoreFollow) {
  std::vector<uint16_t> list;
  Group(list, 5, 100);                // group 0: three calls
  list.insert(list.end(), {0xffff, 0});  // group 1: no entries
  Group(list, 1, 200);                // group 2: after the first trigger
  Group(list, 1, 300, 2);             // group 3: after the second, the end
  Use(list, {0, 1000, 0, 2000, 0xffff, 0});
  Player(0, 0);
  const struct {
    uint8_t frame;
    uint16_t x;
    int used;
    uint16_t state, passed, groups;
  } kSteps[] = {
      {5, 0, 2, 4, 0, 0},      // the first call starts group 0 on any frame
      {5, 0, 4, 4, 0, 0},      // inside a group every frame
      {5, 0, 5, 2, 0, 1},      // its fifth entry and the end word
      {5, 0, 5, 2, 0, 1},      // waiting: not a 16th frame
      {16, 0, 5, 2, 0, 2},     // group 1 without a trigger: nothing in it
      {32, 0, 5, 2, 0, 2},     // two out, no trigger passed
      {48, 1000, 6, 2, 1, 3},  // the first trigger: group 2
      {64, 999, 6, 2, 0, 3},   // walked back: undone, nothing again
      {80, 1000, 6, 2, 1, 3},  // forward again: passed, no group twice
      {96, 2000, 7, 6, 2, 3},  // the second: group 3 and the list's end
      {112, 0, 7, 6, 2, 3},    // finished until the record is cleared
  };
  for (const auto& s : kSteps) {
    SCOPED_TRACE(s.frame);
    Player(s.x, 0);
    Step(s.frame);
    EXPECT_EQ(Used(kPoolA), s.used);
    EXPECT_EQ(Field(kPlaceState), s.state);
    EXPECT_EQ(Field(kPlacePassed), s.passed);
    EXPECT_EQ(Field(kPlaceGroups), s.groups);
  }
  // The negative kind word behind the last trigger turned the checks off.
  EXPECT_EQ(Field(kPlaceChecksOff), 1);
  std::memset(Mem(cedar_wram(kWrPlace)), 0, 24);
  Step(3);
  EXPECT_EQ(Used(kPoolA), 9);
  EXPECT_EQ(Field(kPlaceState), 4);
  EXPECT_EQ(said_.text(), "");
}

TEST_F(Placement, EachTriggerKindIsPassedAndUndoneAtItsPosition) {
  const struct {
    uint16_t kind;
    uint16_t passed_x, passed_y, undone_x, undone_y;
  } kCases[] = {
      {0, 384, 0, 383, 0},  // x >= P
      {2, 384, 0, 385, 0},  // x <= P
      {4, 0, 384, 0, 383},  // y >= P
      {6, 0, 384, 0, 385},  // y <= P
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    // A fresh fixture for each case: the tables go back before they are saved again.
    TearDown();
    SetUp();
    std::vector<uint16_t> list;
    Group(list, 1, 1);
    Group(list, 1, 2);
    Group(list, 1, 3);
    Group(list, 1, 4, 2);
    Use(list, {c.kind, 384, 0, 9999, 0xffff, 0});
    Player(c.undone_x, c.undone_y);
    Step(0);
    Step(16);
    EXPECT_EQ(Field(kPlacePassed), 0);
    Player(c.passed_x, c.passed_y);
    Step(32);
    EXPECT_EQ(Field(kPlacePassed), 1);
    EXPECT_EQ(Used(kPoolA), 3);
    Player(c.undone_x, c.undone_y);
    Step(48);
    EXPECT_EQ(Field(kPlacePassed), 0);
  }
}

TEST_F(Placement, APlacedObjectTakesItsEntrysFieldsAndTypeRoutine) {
  std::vector<uint16_t> list = {2};
  Entry(list, 0, 0x123, 0x456, 7, 0x80, 3, 2);   // pool A, type routine 2
  Entry(list, 12, 0x200, 0x300, 1, 0x40, 2, 4);  // pool D with its type byte 4
  Entry(list, 16, 0x210, 0x310, 0, 0, 1, 0);     // pool E, routine 0
  list.push_back(2);
  Use(list, {0xffff, 0});
  Step(0);
  Step(1);
  const uint32_t a = cedar_pool_object(kPoolA, 0);
  EXPECT_EQ(rd8(a + kObjState), kObjSetupPending);
  EXPECT_EQ(rd8(a + kObjOwnRoutine), 0);
  EXPECT_EQ(rd16(a + kObjX + 2), 0x123);
  EXPECT_EQ(rd16(a + kObjY + 2), 0x456);
  EXPECT_EQ(rd8(a + kObjVariant), 7);
  EXPECT_EQ(rd8(a + kObjFlags), 0x80);
  EXPECT_EQ(rd8(a + kObjSize), 3);
  EXPECT_EQ(rd32(a + kObjScript), cedar_routine_addr(TypeB));
  EXPECT_EQ(Used(kPoolD), 1);
  EXPECT_EQ(Used(kPoolE), 1);
  EXPECT_EQ(Field(kPlaceState), 6);
  EXPECT_EQ(Field(kPlaceListIndex), 0);
  for (int k = 0; k < kCedarPools[kPoolD].count; ++k) {
    const uint32_t d = cedar_pool_object(kPoolD, k);
    if (rd8(d + kObjState) != kObjSetupPending) continue;
    EXPECT_EQ(rd8(d + kObjOwnRoutine), 1);
    EXPECT_EQ(rd8(d + kObjType), 4);
    EXPECT_EQ(rd16(d + kObjX + 2), 0x200);
  }
}

TEST_F(Placement, TheTitleScenesListsGiveFourGroupsWithoutTriggers) {
  std::vector<uint16_t> list;
  for (int g = 0; g < 5; ++g) Group(list, 1, uint16_t(g));
  list_ = list;
  cedar_title_place_lists[4] = Addr(list_.data());
  cedar_title_type_tables[4] = &kTypes;
  wr8(cedar_wram(kWrSetupAnywhere), 1);
  wr8(cedar_wram(kWrTitleScreen), 4);
  for (uint8_t f = 0; f < 100; ++f) Step(f);
  EXPECT_EQ(Used(kPoolA), 4);
  EXPECT_EQ(Field(kPlacePassed), 2);
  EXPECT_EQ(Field(kPlaceChecksOff), 1);
  EXPECT_EQ(Field(kPlaceTrigger), 0);
}

TEST_F(Placement, WhatNamesNoObjectCreatesNothingSaidOnceAndAnEmptyPoolCostsItsEntry) {
  std::vector<uint16_t> list = {4};
  Entry(list, 20, 1, 1);           // a kind past 19
  Entry(list, 0, 2, 2, 0, 0, 0, 1);  // a null entry
  Entry(list, 0, 3, 3, 0, 0, 0, 3);  // past the table
  Entry(list, 4, 4, 4);            // pool C, emptied below
  Entry(list, 0, 5, 5);
  list.push_back(2);
  Use(list, {0xffff, 0});
  while (Used(kPoolC) < kCedarPools[kPoolC].count) cedar_pool_take(kCedarPools[kPoolC]);
  for (int k = 0; k < 3; ++k) Step(0);
  EXPECT_EQ(Used(kPoolA), 1);
  EXPECT_EQ(rd16(cedar_pool_object(kPoolA, 0) + kObjX + 2), 5);
  EXPECT_EQ(Field(kPlaceState), 6);
  EXPECT_EQ(Said(), 3u);
  // Stages and scenes without a list: finished at once, said once.
  const struct {
    uint8_t stage, title, scene;
    int list_cleared;  // a selection entry of the test's own left empty
  } kNone[] = {{2, 0, 0, -1}, {11, 0, 0, -1}, {1, 0, 0, 2}, {0, 1, 13, -1}, {0, 1, 3, 3}};
  for (const auto& c : kNone) {
    SCOPED_TRACE(int(c.stage) * 100 + c.scene);
    std::memset(Mem(cedar_wram(kWrPlace)), 0, 24);
    wr8(cedar_wram(kWrStage), c.stage);
    wr8(cedar_wram(kWrSetupAnywhere), c.title);
    wr8(cedar_wram(kWrTitleScreen), c.scene);
    uint32_t* lists = c.title ? cedar_title_place_lists : cedar_place_lists;
    const uint32_t kept = c.list_cleared < 0 ? 0 : lists[c.list_cleared];
    if (c.list_cleared >= 0) lists[c.list_cleared] = 0;
    said_.Clear();
    Step(0);
    Step(16);
    if (c.list_cleared >= 0) lists[c.list_cleared] = kept;
    EXPECT_EQ(Field(kPlaceState), 6);
    EXPECT_EQ(Said(), 1u);
  }
}

// The program's lists walked as the step reads them: the entries of each
// group, the groups of the list, each entry's kind and type index.
struct ListShape {
  int groups = 0, entries = 0, largest = 0, flyers = 0;
  bool sound = true;
};
ListShape Walk(uint32_t at, const CedarPlaceTypeTable* types) {
  ListShape shape;
  for (;;) {
    const int16_t n = int16_t(rd16(at));
    at += 2;
    for (int k = 0; k <= n; ++k, at += 10) {
      const uint16_t kind = rd16(at);
      const uint8_t t = rd8(at + 9);
      if (kind == 12) {
        shape.sound &= t < kCedarDirectRoutinesD;  // a routine of the pool-D table
        shape.flyers += t == 3;
      } else {
        shape.sound &= (kind == 0 || kind == 4 || kind == 8 || kind == 16) && types != nullptr && t < types->count &&
                       types->entries[t] != nullptr;
      }
    }
    ++shape.groups;
    shape.entries += n + 1;
    shape.largest = std::max(shape.largest, n + 1);
    const uint16_t end = rd16(at);
    at += 2;
    if (end != 0) return shape;
    if (shape.groups > 17) return {};
  }
}

// A list's entries as {kind, x, y, subtype, type index}.
struct ListEntry {
  uint16_t kind, x, y;
  uint8_t sub, type;
};
std::vector<ListEntry> Entries(uint32_t at) {
  std::vector<ListEntry> v;
  for (;;) {
    const int16_t n = int16_t(rd16(at));
    at += 2;
    for (int k = 0; k <= n; ++k, at += 10)
      v.push_back({uint16_t(rd16(at)), uint16_t(rd16(at + 2)), uint16_t(rd16(at + 4)), rd8(at + 6), rd8(at + 9)});
    if (rd16(at) != 0) return v;
    at += 2;
  }
}

// The address of a list's last entry.
uint32_t LastEntry(uint32_t at) {
  uint32_t last = 0;
  for (;;) {
    const int16_t n = int16_t(rd16(at));
    at += 2;
    for (int k = 0; k <= n; ++k, at += 10) last = at;
    const uint16_t end = rd16(at);
    at += 2;
    if (end != 0) return last;
  }
}

TEST(PlaceTables, EveryListHoldsTogetherWithItsTypeTableAndEveryTriggerListEnds) {
  const int kSizes[kCedarPlaceTypeTables] = {19, 15, 19, 40, 16, 4};
  for (int b = 0; b < kCedarPlaceTypeTables; ++b) EXPECT_EQ(cedar_place_type_tables[b]->count, kSizes[b]);
  for (int i = 0; i < kCedarPlaceLists; ++i) {
    SCOPED_TRACE(i);
    const ListShape shape = Walk(cedar_place_lists[i], cedar_place_type_tables[i / 2]);
    EXPECT_TRUE(shape.sound);
    EXPECT_GE(shape.groups, 1);
    EXPECT_LE(shape.groups, 17);
    EXPECT_LE(shape.largest, 48);
    uint32_t at = cedar_place_trigger_lists[i];
    int triggers = 0;
    for (; int16_t(rd16(at)) >= 0 && triggers < 64; at += 4, ++triggers) EXPECT_EQ(rd16(at) & ~6u, 0u);
    EXPECT_LT(triggers, 64);
    // Each trigger lets one more group follow the two of the start.
    EXPECT_LE(shape.groups, triggers + 2);
  }
  EXPECT_EQ(cedar_place_lists[10], cedar_place_lists[11]);
  // Each section of the stages of the order ends on one flying item
  // (stage 3 and stage 1's first section), at stage 0's guardian, which
  // drops the flying item, at stage 5's arena, which its flying item ends,
  // at stage 7's type-71 boss (both its sections' list), which drops it,
  // or at the stage-end item (the walk's item of class 3), its last entry.
  // Stage 5's first section has none: its end moves the stage on into the
  // arena's.
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    if (i == 7) continue;
    if (i / 2 == 4) {
      const std::vector<ListEntry> entries = Entries(cedar_place_lists[i]);
      const auto* types = cedar_place_type_tables[4];
      EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                              [&](const ListEntry& e) { return e.kind == 0 && types->entries[e.type] == cedar_t71_master_setup; }),
                1);
      EXPECT_TRUE(std::none_of(entries.begin(), entries.end(), [&](const ListEntry& e) {
        return e.kind == 16 && types->entries[e.type] == cedar_walk_item_setup && e.sub == 0x30u;
      }));
      EXPECT_EQ(Walk(cedar_place_lists[i], cedar_place_type_tables[4]).flyers, 0);
      continue;
    }
    if (i == 6) {
      const uint32_t last = LastEntry(cedar_place_lists[i]);
      EXPECT_FALSE(cedar_place_type_tables[3]->entries[rd8(last + 9)] == cedar_walk_item_setup && rd8(last + 6) == 0x30u);
      continue;
    }
    const int flyers = Walk(cedar_place_lists[i], cedar_place_type_tables[i / 2]).flyers;
    EXPECT_EQ(flyers, i / 2 == 2 || i == 2 ? 1 : 0);
    if (flyers != 0) continue;
    const uint32_t last = LastEntry(cedar_place_lists[i]);
    if (i < 2) {
      EXPECT_EQ(cedar_place_type_tables[0]->entries[rd8(last + 9)], cedar_gd_base_part_setup);
      EXPECT_EQ(rd16(last + 2), 5234u);
      continue;
    }
    EXPECT_EQ(cedar_place_type_tables[i / 2]->entries[rd8(last + 9)], cedar_walk_item_setup);
    EXPECT_EQ(rd8(last + 6), 0x30u);
  }
  // The title scenes: stage 0's table for 0, 5, 11, 12, stage 3's for 4
  // and 7, 5's for 8, 7's for 9; the others their screen's stage.
  const int kSceneTable[kCedarTitleScenes] = {0, 1, 1, 1, 2, 0, 1, 2, 3, 4, 5, 0, 0};
  for (int s = 0; s < kCedarTitleScenes; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(cedar_title_type_tables[s], cedar_place_type_tables[kSceneTable[s]]);
    const ListShape shape = Walk(cedar_title_place_lists[s], cedar_title_type_tables[s]);
    EXPECT_TRUE(shape.sound);
    EXPECT_GE(shape.groups, 1);
  }
  EXPECT_EQ(Walk(cedar_title_place_lists[12], nullptr).entries, 0);
  EXPECT_EQ(Walk(cedar_title_place_lists[12], nullptr).groups, 1);
}

// The stage machinery where its stages place it: stage 0's cue (pool C,
// subtype 2) and its ten planks, subtypes 0-9 once each, in the bridge's
// hold before x 2888; stage 1's two pieces of scenery and three tread
// platforms (pool D with their type byte 4); stage 5's fourteen push zones
// (entries 4-17, once each) and a column (pool A) of an even start row;
// stage 9's bridge head (pool E, subtype 2, at (0, 32)) and its four
// sinking platforms (pool E, subtypes 1-4 at x 40, 56, 72 and 88, y 44).
TEST(PlaceTables, TheStageMachineryStandsWhereItsStagesPlaceIt) {
  const auto of = [](const std::vector<ListEntry>& v, uint8_t type, uint16_t kind) {
    std::vector<ListEntry> out;
    for (const ListEntry& e : v)
      if (e.type == type && e.kind == kind) out.push_back(e);
    return out;
  };
  const std::vector<ListEntry> zero = Entries(cedar_place_lists[0]);
  const std::vector<ListEntry> cue = of(zero, 16, 4);
  ASSERT_EQ(cue.size(), 1u);
  EXPECT_EQ(cue[0].sub, 2u);
  const std::vector<ListEntry> planks = of(zero, 13, 4);
  ASSERT_EQ(planks.size(), 10u);
  std::vector<int> seen(10, 0);
  for (const ListEntry& e : planks) {
    ASSERT_LT(e.sub, 10u);
    ++seen[e.sub];
    EXPECT_GE(e.x, 2736u);
    EXPECT_LT(e.x, 2888u);
  }
  EXPECT_EQ(seen, std::vector<int>(10, 1));
  const std::vector<ListEntry> one = Entries(cedar_place_lists[2]);
  EXPECT_EQ(of(one, 11, 4).size() + of(one, 12, 4).size(), 2u);
  EXPECT_EQ(of(one, 4, 12).size(), 3u);
  const std::vector<ListEntry> five = Entries(cedar_place_lists[6]);
  for (uint8_t t = 4; t <= 17; ++t) EXPECT_EQ(of(five, t, 4).size(), 1u) << int(t);
  const std::vector<ListEntry> column = of(five, 18, 0);
  ASSERT_EQ(column.size(), 1u);
  EXPECT_EQ(column[0].sub % 2, 0);
  EXPECT_LE(column[0].sub, 14);
  const std::vector<ListEntry> nine = Entries(cedar_place_lists[10]);
  const std::vector<ListEntry> head = of(nine, 1, 16);
  ASSERT_EQ(head.size(), 1u);
  EXPECT_EQ(head[0].sub, 2u);
  EXPECT_EQ(head[0].x, 0u);
  EXPECT_EQ(head[0].y, 32u);
  const std::vector<ListEntry> sinkers = of(nine, 2, 16);
  ASSERT_EQ(sinkers.size(), 4u);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(sinkers[k].sub, k + 1);
    EXPECT_EQ(sinkers[k].x, 40 + 16 * k);
    EXPECT_EQ(sinkers[k].y, 44u);
  }
  // Stage 5's second area and the title sequence's scene 8: the arena's
  // five controllers at (3072, 256), the list's last group; the arch in
  // pool E, the others in pool A.
  for (const uint32_t list : {cedar_place_lists[7], cedar_title_place_lists[8]}) {
    const std::vector<ListEntry> arena = Entries(list);
    ASSERT_EQ(arena.size(), 5u);
    std::vector<uint8_t> types;
    for (const ListEntry& e : arena) {
      types.push_back(e.type);
      EXPECT_EQ(e.x, 3072u);
      EXPECT_EQ(e.y, 256u);
      EXPECT_EQ(e.kind, e.type == 2 ? 16u : 0u);
    }
    EXPECT_EQ(types, (std::vector<uint8_t>{24, 25, 0, 2, 26}));
  }
  EXPECT_EQ(Walk(cedar_place_lists[7], cedar_place_type_tables[3]).groups, 3072 / 384 + 1);
  // Stage 7's type-71 boss: its master (entry 0, pool A) once, before the
  // stage's end.
  const std::vector<ListEntry> seven = Entries(cedar_place_lists[8]);
  const std::vector<ListEntry> master = of(seven, 0, 0);
  ASSERT_EQ(master.size(), 1u);
  EXPECT_LT(master[0].x, seven.back().x);
  EXPECT_EQ(Walk(cedar_title_place_lists[8], cedar_place_type_tables[3]).groups, 1) << "of the scene's four";
}

TEST(PlaceTables, TheFamiliesBuiltStandAtTheirIndexesAndTheNullEntriesStayNull) {
  const struct {
    int table, index;
    CedarRoutine routine;
  } kOwners[] = {
      {0, 18, cedar_gunner61_enter},  {1, 5, cedar_obj_setup39},     {1, 13, cedar_drifter108_enter},
      {2, 3, cedar_bridge43_setup},   {2, 4, cedar_stepgen55},       {2, 10, cedar_stepgen46},
      {2, 11, cedar_stepgen57},       {2, 12, cedar_stepgen59},      {2, 14, cedar_stepgen54},
      {5, 0, cedar_strip101_enter},   {5, 3, cedar_boss73_start},    {0, 4, nullptr},
      {0, 5, nullptr},                {2, 9, cedar_place_type_standin},
      // The walker troop's posts and placed walkers, the rising hazard, the
      // prowler, the lift; the walk's stone of stage 1 at entry 10, an
      // entry of a boss to come (its own entry went to these families); the
      // rider and the type-100 block.
      {0, 12, cedar_walker_post_setup}, {0, 15, cedar_walker_placed_setup}, {0, 14, cedar_t18_init},
      {3, 35, cedar_hopper_setup},      {3, 36, cedar_walker_post_setup},   {3, 27, cedar_t94_init},
      {4, 1, cedar_t18_init},           {1, 6, cedar_t21_init},             {1, 9, cedar_part20_b_start},
      {1, 10, cedar_walk_stone_setup},
      {2, 17, cedar_t76_init},          {4, 11, cedar_t100_init},
      // The type-81 crawler; the walk's sign of stage 7 moved to entry 12,
      // the end of the crawlers' stretch of ours at 13, the walk's items at 14.
      {4, 6, cedar_t81_init},           {4, 12, cedar_walk_sign_setup},     {4, 13, cedar_walk_stretch_end_setup},
      // The flyers, the gunner and the thrower pair; the walk's objects
      // their entries held moved to stage 1's entries 0 and 1 (which the
      // game's lists never name), stage 5's 28 and 29 and stage 7's 9 (the
      // lantern's, which stage 7's list never names).
      {1, 4, cedar_t23_init},           {1, 14, cedar_t79_init},            {4, 2, cedar_t23b_init},
      {3, 22, cedar_t74_init},          {3, 23, cedar_t79_init},            {1, 0, cedar_walk_slime_setup},
      {1, 1, cedar_walk_lantern_setup}, {3, 28, cedar_walk_sign_setup},     {3, 29, cedar_walk_thrower_setup},
      {4, 9, cedar_walk_slime_setup},
      // Stage 5's swinging group and its type-20 'C' part at two of its
      // entries; the walk's stone and item of ours past the table's own.
      {3, 3, cedar_swing_group},        {3, 31, cedar_part20_c_start},      {3, 37, cedar_walk_stone_setup},
      {3, 38, cedar_walk_item_setup},   {3, 39, cedar_container28_start},
      // The first-stage guardian's four starts.
      {0, 7, cedar_gd_base_setup},      {0, 8, cedar_gd_core_setup},        {0, 10, cedar_gd_mount_part_setup},
      {0, 11, cedar_gd_base_part_setup},
      // The stage-group-4 guardian at stage 7's entry 4, the walk's stones
      // it held moved to 15.
      {4, 4, cedar_g4_core_setup},      {4, 15, cedar_walk_stone_setup},
      {4, 14, cedar_walk_item_setup},
      // The bosses of stages 5 and 7: the arena's five controllers, the
      // type-71 master.
      {3, 24, cedar_arena_master_setup}, {3, 25, cedar_riser_master_setup}, {3, 0, cedar_chain_master_setup},
      {3, 2, cedar_arch_setup},          {3, 26, cedar_bridge_setup},       {4, 0, cedar_t71_master_setup},
  };
  for (const auto& o : kOwners) {
    SCOPED_TRACE(o.table * 100 + o.index);
    EXPECT_EQ(cedar_place_type_tables[o.table]->entries[o.index], o.routine);
  }
  EXPECT_EQ(cedar_place_type_tables[1]->entries, cedar_setup_routines);
}

TEST_F(Placement, StageZerosListComesOutAsThePlayerWalksAndItsStandInsGoBackToTheirPools) {
  cedar_place_type_tables[0] = saved_types_;
  cedar_place_lists[0] = saved_lists_;
  cedar_place_trigger_lists[0] = saved_triggers_;
  const ListShape shape = Walk(saved_lists_, saved_types_);
  int frame = 0;
  for (uint16_t x = 0; x <= 5600; x += 16) {
    Player(x, 40);
    Step(uint8_t(frame));
    frame += 16;
  }
  EXPECT_EQ(Field(kPlaceState), 6);
  EXPECT_EQ(Field(kPlaceGroups), shape.groups - 1);
  EXPECT_EQ(Used(kPoolA) + Used(kPoolC) + Used(kPoolD) + Used(kPoolE), shape.entries);
  EXPECT_EQ(said_.text(), "");
  // A placed object whose family is still a stand-in goes back to its pool
  // when its type routine runs; a plank, built, starts running.
  const int before = Used(kPoolC);
  int planks = 0, standins = 0;
  for (int k = 0; k < kCedarPools[kPoolC].count; ++k) {
    const uint32_t o = cedar_pool_object(kPoolC, k);
    if (rd8(o + kObjState) != kObjSetupPending) continue;
    const uint32_t routine = rd32(o + kObjScript);
    cedar_cpu.a1 = o;
    if (routine == cedar_routine_addr(cedar_plank_start)) {
      cedar_plank_start();
      EXPECT_EQ(rd8(o + kObjOwnRoutine), 1u);
      ++planks;
    } else if (routine == cedar_routine_addr(cedar_place_type_standin)) {
      cedar_routine_at(routine)();
      ++standins;
    }
  }
  EXPECT_GT(planks, 0);
  EXPECT_EQ(Used(kPoolC), before - standins);
}

}  // namespace
