// The placement step on lists of the test's own: groups released two
// entries a call, the triggers passed and undone by kind, the placed
// objects' fields, the title scenes' four groups, and the lists, kinds,
// type indexes and stages that place nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/stage/placement.h"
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
    wr8(cedar_wram(kWrStage), 0);
    wr8(cedar_wram(kWrArea), 0);
    cedar_place_type_tables[0] = &kTypes;
  }
  void TearDown() override {
    cedar_place_lists[0] = saved_lists_;
    cedar_place_trigger_lists[0] = saved_triggers_;
    cedar_place_type_tables[0] = saved_types_;
    for (uint32_t& l : cedar_title_place_lists) l = 0;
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
    TearDown();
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
  cedar_title_type_tables[4] = nullptr;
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
  } kNone[] = {{2, 0, 0}, {11, 0, 0}, {1, 0, 0}, {0, 1, 13}};
  for (const auto& c : kNone) {
    SCOPED_TRACE(int(c.stage) * 100 + c.scene);
    std::memset(Mem(cedar_wram(kWrPlace)), 0, 24);
    wr8(cedar_wram(kWrStage), c.stage);
    wr8(cedar_wram(kWrSetupAnywhere), c.title);
    wr8(cedar_wram(kWrTitleScreen), c.scene);
    said_.Clear();
    Step(0);
    Step(16);
    EXPECT_EQ(Field(kPlaceState), 6);
    EXPECT_EQ(Said(), 1u);
  }
}

}  // namespace
