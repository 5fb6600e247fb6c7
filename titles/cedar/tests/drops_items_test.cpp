// The drop records and the carried-item spawner, and the items of pool
// D: the order of the kinds the spawner gives, a full pool D, the item
// out, the records' update and selection; the carried item's place and
// drawing by its carrier, the release and throw (none in stage 3), a
// carrier without a record, the fall's limit, the kind lists with the
// stage and mode mends, the near-player end, the taken animation, kind 6.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "titles/cedar/data/item_data.h"
#include "titles/cedar/items/carried.h"
#include "titles/cedar/items/drops.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

namespace ci = cedar_items;

// Tests the drop records, the carried-item spawner and the pool D items by calling the routines
// directly and reading memory back. Arguments and results travel through the emulated registers:
// a1 carries the enemy or the item in, a0 the new object out. CedarDrops prepares a player and one
// carrier and drives the spawner request by request; CedarItems adds items that Run moves on frame
// by frame. Tests with several cases call SetUp again for each one, so that countdowns, pools and
// the item-out byte start afresh.
class CedarDrops : public cedartest::PoolsBuilt {
 protected:
  void SetUp() override {
    // The pools must be built before the carrier can be allocated from pool A below.
    PoolsBuilt::SetUp();
    p_ = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), p_);
    cedar_player_records_update();
    cedar_player_record_select();
    cedar_obj_alloc_a();
    // The allocator leaves the new object in a0, which later calls may overwrite, so it is kept at
    // once. The carrier's place (100, 60) is the base of the positions expected further down.
    enemy_ = cedar_cpu.a0;
    wr16(enemy_ + obj_x + 2, 100);
    wr16(enemy_ + obj_y + 2, 60);
  }
  uint32_t Record() const { return cedar_wram(kWrDropRecord1); }
  // One request; the item made, or 0. With `take_back` the item goes at
  // once (as when it ends), so that the next request may make another.
  uint32_t Request(bool take_back = true) {
    // Cleared first, so that an address left from an earlier call can't pass for a new item.
    cedar_cpu.a0 = 0;
    cedar_cpu.a1 = enemy_;
    cedar_player_spawn_timed();
    // With take_back, a0 counts only if the item-out byte is set. Without it a0 is returned as it
    // stands, since an earlier item may still be out and the byte would prove nothing.
    const uint32_t item = rd8(cedar_wram(kWrDropOut)) != 0 || !take_back ? cedar_cpu.a0 : 0;
    if (item != 0 && take_back) {
      cedar_cpu.a1 = item;
      // Routine 6 is the item's end: one more run frees the record and clears the item-out byte.
      wr8(item + obj_routine, 6);
      cedar_item_run();
    }
    return item;
  }
  // The kinds of the first n items made, one in every four requests.
  std::vector<int> Kinds(int n, std::vector<uint8_t>* counter_bytes = nullptr) {
    std::vector<int> kinds;
    while (int(kinds.size()) < n) {
      // The request countdown starts at 4, so three requests only count down and the fourth makes
      // the item. Kinds(n) therefore costs 4n requests and needs a countdown that stands at 4 on
      // entry.
      for (int k = 0; k < 3; ++k) EXPECT_EQ(Request(), 0u);
      cedar_cpu.a1 = enemy_;
      cedar_player_spawn_timed();
      const uint32_t item = cedar_cpu.a0;
      // Kind and counter byte are read before the item is ended, while its record is still its
      // own.
      kinds.push_back(rd8(item + obj_variant));
      if (counter_bytes && kinds.back() == kItemKindCounter) counter_bytes->push_back(rd8(item + kItemCounterByte));
      cedar_cpu.a1 = item;
      wr8(item + obj_routine, 6);
      cedar_item_run();
    }
    return kinds;
  }
  // Addresses in program memory, not host pointers: player 1's object and the pool A object that
  // serves as carrier.
  uint32_t p_ = 0, enemy_ = 0;
};

TEST_F(CedarDrops, TheResetValuesAndTheUpdateCopiesPlayerOnesRecord) {
  for (uint32_t k = 0; k < 7; ++k) EXPECT_EQ(rd8(Record() + kDropRequests + k), kDropResetValues[k]) << k;
  // The literal values pin the table itself; the loop above only shows that the record agrees with
  // it.
  EXPECT_EQ(std::vector<uint8_t>(kDropResetValues, kDropResetValues + 7),
            (std::vector<uint8_t>{4, 3, 3, 10, 10, 32, 32}));
  // Marks near both ends of the record, outside the seven countdowns, show that the update copies
  // more than those.
  wr8(Record() + 3, 0x5a);
  wr8(Record() + 31, 0xa5);
  cedar_player_records_update();
  EXPECT_EQ(rd8(cedar_wram(kWrDropRecord2) + 3), 0x5a);
  EXPECT_EQ(rd8(cedar_wram(kWrDropRecord2) + 31), 0xa5);
  EXPECT_EQ(rd8(cedar_wram(kWrDropRecord2) + kDropRequests), 4);
  // Player 2 playing: the second record is the one counted.
  wr8(cedar_wram(kWrPlayer2Active), 1);
  cedar_player_record_select();
  EXPECT_EQ(cedar_cpu.a5, cedar_wram(kWrDropRecord2));
  Request();
  // Only the selected record moves, from 4 to 3; the first keeps its 4, so nothing is copied back
  // to it.
  EXPECT_EQ(rd8(cedar_wram(kWrDropRecord2) + kDropRequests), 3);
  EXPECT_EQ(rd8(Record() + kDropRequests), 4);
}

TEST_F(CedarDrops, TheKindsComeInTheirOrder) {
  std::vector<uint8_t> counters;
  const std::vector<int> kinds = Kinds(32 + 256, &counters);
  // Every third item is kind 0 until the tenth, which is kind 8. That one doesn't use up the mode
  // countdown: it stays at 3 and runs out with items 11, 12 and 13, so the next 0 is at index 12.
  EXPECT_EQ((std::vector<int>(kinds.begin(), kinds.begin() + 13)),
            (std::vector<int>{7, 7, 0, 7, 7, 0, 7, 7, 0, 8, 7, 7, 0}));
  EXPECT_EQ(kinds[19], kItemKind500);
  EXPECT_EQ(kinds[31], kItemKindCounter);
  // The first counter item is the 32nd. Its countdown then stands at 0 and wraps to 255 with the
  // next item, so the second comes 256 items later, at index 31 + 256 = 287.
  EXPECT_EQ(kinds[287], kItemKindCounter);
  for (int k = 32; k < 287; ++k) EXPECT_NE(kinds[size_t(k)], kItemKindCounter) << k;
  EXPECT_EQ(counters, (std::vector<uint8_t>{64, 96}));
  // The item rides its enemy, which carries it.
  EXPECT_EQ(rd8(enemy_ + kCarrierHolds), 1);
}

TEST_F(CedarDrops, TheCounterItemWinsAndTheOthersWait) {
  // All three countdowns are one step from zero, so each of them would be due with the next item.
  wr8(Record() + kDropCounterLeft, 1);
  wr8(Record() + kDrop500Left, 1);
  wr8(Record() + kDropModeLeft, 1);
  EXPECT_EQ(Kinds(1), (std::vector<int>{kItemKindCounter}));
  // The losers keep their 1: they are not counted down at all, rather than reaching zero and being
  // lost.
  EXPECT_EQ(rd8(Record() + kDrop500Left), 1);
  EXPECT_EQ(rd8(Record() + kDropModeLeft), 1);
  EXPECT_EQ(rd8(Record() + kDropCounterLeft), 0);
  // The next counts on from 255.
  Kinds(1);
  EXPECT_EQ(rd8(Record() + kDropCounterLeft), 255);
}

// The fourth request leaves an item out and the countdown back at 4. The fifth then shows the
// rule: 3 if it was counted, 4 if the item out blocked it. Stage 2 with area 1 adds up to 3 and
// counts; stage 1 with area 0 does not.
TEST_F(CedarDrops, AnItemOutBlocksTheCountExceptWhereStageAndAreaAddUpTo3) {
  struct Case {
    uint8_t stage, area;
    bool counts;
  } cases[] = {{0, 0, false}, {1, 0, false}, {3, 0, true}, {2, 1, true}, {1, 2, true}};
  for (const Case& k : cases) {
    SetUp();
    wr8(p_ + kPlStage, k.stage);
    wr8(p_ + kPlArea, k.area);
    for (int r = 0; r < 4; ++r) Request(false);
    ASSERT_EQ(rd8(cedar_wram(kWrDropOut)), 1);
    Request(false);
    EXPECT_EQ(rd8(Record() + kDropRequests), k.counts ? 3 : 4) << int(k.stage) << " " << int(k.area);
  }
}

TEST_F(CedarDrops, WithPoolDEmptyTheRequestIsLostItsCountdownRestarted) {
  while (rd8(cedar_wram(kCedarPools[kPoolD].free_count)) != 0) cedar_obj_alloc_d();
  for (int r = 0; r < 4; ++r) Request();
  EXPECT_EQ(rd8(cedar_wram(kWrDropOut)), 0);
  // The request countdown starts over at 4, but the kind countdowns keep their reset values 3 and
  // 32, so the failed request doesn't advance the order of kinds.
  EXPECT_EQ(rd8(Record() + kDropRequests), 4);
  EXPECT_EQ(rd8(Record() + kDropModeLeft), 3);
  EXPECT_EQ(rd8(Record() + kDropCounterLeft), 32);
}

// ---- The items ----------------------------------------------------------------------------

class CedarItems : public CedarDrops {
 protected:
  // A carried item on the enemy (of type `type`).
  uint32_t CarriedItem(uint8_t type = 0) {
    wr8(enemy_ + obj_family, type);
    // These three only use up the countdown, so this helper needs a fresh SetUp, where it stands
    // at 4. The fourth request keeps its item out.
    for (int r = 0; r < 3; ++r) Request();
    const uint32_t item = Request(false);
    Run(item);  // set-up
    return item;
  }
  void Run(uint32_t item, int frames = 1) {
    for (int f = 0; f < frames; ++f) {
      wr8(cedar_wram(kWrFrameCounter), rd8(cedar_wram(kWrFrameCounter)) + 1u);
      // The items' view of the player is refreshed from his object on each frame, so a place set
      // with PlayerAt takes effect at the next Run.
      wr16(cedar_wram(kWrPlayerX), rd16(p_ + obj_x + 2));
      wr16(cedar_wram(kWrPlayerY), rd16(p_ + obj_y + 2));
      cedar_cpu.a1 = item;
      // The item's own family decides, not the carrier's: family 5 is the popped item, which has
      // its own routine.
      rd8(item + obj_family) == 5 ? cedar_item_pop_run() : cedar_item_run();
    }
  }
  static int16_t X(uint32_t o) { return int16_t(rd16(o + obj_x + 2)); }
  static int16_t Y(uint32_t o) { return int16_t(rd16(o + obj_y + 2)); }
  void PlayerAt(int16_t x, int16_t y) {
    wr16(p_ + obj_x + 2, uint32_t(x));
    wr16(p_ + obj_y + 2, uint32_t(y));
  }
};

TEST_F(CedarItems, TheCarrierOffsetsAndTheDrawingRule) {
  const int8_t given[][3] = {{0, 6, 10}, {3, 5, 10}, {7, 0, 32}, {19, 0, -10}, {22, 0, -10}, {36, 0, 24}, {38, -12, -16}};
  // Counting the entries that aren't zero shows that the seven listed types are the only ones with
  // an offset.
  int non_zero = 0;
  for (int t = 0; t < ci::kCarrierTypes; ++t) non_zero += ci::cedar_item_offsets[t][0] != 0 || ci::cedar_item_offsets[t][1] != 0;
  EXPECT_EQ(non_zero, 7);
  for (const auto& g : given) {
    EXPECT_EQ(ci::cedar_item_offsets[g[0]][0], g[1]) << int(g[0]);
    EXPECT_EQ(ci::cedar_item_offsets[g[0]][1], g[2]) << int(g[0]);
  }
  // The place is the carrier's (100, 60) plus the type's offset: type 0 gives 106, 70, and with
  // motion 0x80 the x offset is mirrored to give 94. Type 3 is drawn here only with hit flag 4
  // set, type 22 with byte 81 set; type 5 is not drawn even with that byte.
  struct Case {
    uint8_t type, motion, hit_flags, b81;
    int16_t x, y;
    bool drawn;
  } cases[] = {{0, 0, 0, 0, 106, 70, true},   {0, 0x80, 0, 0, 94, 70, true},   {38, 0, 0, 0, 88, 44, true},
               {3, 0, 0, 0, 105, 70, false},  {3, 0, 4, 0, 105, 70, true},     {19, 0, 0, 0, 100, 50, false},
               {22, 0, 0, 1, 100, 50, true},  {5, 0, 0, 1, 100, 60, false}};
  for (const Case& k : cases) {
    SetUp();
    const uint32_t item = CarriedItem(k.type);
    wr8(enemy_ + obj_motion, k.motion);
    wr8(enemy_ + obj_hit_flags, k.hit_flags);
    wr8(enemy_ + 81, k.b81);
    wr8(enemy_ + obj_visible, 1);
    // 7 is a marker: if the item is drawn, the run overwrites it, so a 7 still there afterwards
    // means not drawn.
    wr8(item + obj_visible, 7);
    Run(item);
    EXPECT_EQ(X(item), k.x) << int(k.type);
    EXPECT_EQ(Y(item), k.y) << int(k.type);
    EXPECT_EQ(rd8(item + obj_visible) != 7, k.drawn) << int(k.type);
    EXPECT_EQ(rd8(item + obj_kind), 'B');
  }
}

TEST_F(CedarItems, ReleasedItIsThrownExceptInStage3AndFallsNoFasterThan1024) {
  for (const bool stage3 : {false, true}) {
    SetUp();
    if (stage3) wr8(p_ + kPlStage, 3);
    const uint32_t item = CarriedItem();
    wr8(enemy_ + obj_motion, 0x80);
    // Clearing the carrier's hold byte is what releases the item; motion 0x80 makes the throw go
    // left, hence the -256 below.
    wr8(enemy_ + kCarrierHolds, 0);
    Run(item);
    if (stage3) {
      // In stage 3 the throw is skipped: the item goes straight to substate 4 with a settling
      // delay and no vertical speed.
      EXPECT_EQ(rd8(item + obj_substate), 4);
      EXPECT_EQ(rd8(item + obj_delay), kItemSettle);
      EXPECT_EQ(rd16(item + obj_speed_y), 0);
      continue;
    }
    EXPECT_EQ(rd8(item + obj_substate), 2);
    EXPECT_EQ(int16_t(rd16(item + obj_speed_x)), -256);
    EXPECT_EQ(int16_t(rd16(item + obj_speed_y)), 1024);
    EXPECT_EQ(int16_t(rd16(item + obj_accel_y)), -80);
    int lowest = 0;
    // From 1024, losing 80 a frame, the speed would pass -1024 after 26 frames, so 60 are enough
    // to reach the limit and stay there. Equality below shows both that it is reached and that it
    // isn't exceeded.
    for (int f = 0; f < 60; ++f) {
      Run(item);
      lowest = std::min<int>(lowest, int16_t(rd16(item + obj_speed_y)));
    }
    EXPECT_EQ(lowest, kItemFallLimit);
    // After the 32 frames of the throw's drift the x speed is gone.
    EXPECT_EQ(rd16(item + obj_speed_x), 0);
  }
}

TEST_F(CedarItems, ACarrierThatRetiresTakesItsItemAndACarrierOfNoRecordLetsGo) {
  uint32_t item = CarriedItem();
  wr8(enemy_ + obj_state, kObjActive | kObjRetiring);
  // The end takes two runs: this one only switches the item to routine 6, and the next frees it
  // and clears the item-out byte.
  Run(item);
  EXPECT_EQ(rd8(item + obj_routine), 6);
  Run(item);
  EXPECT_EQ(rd8(item + obj_state), 0);
  EXPECT_EQ(rd8(cedar_wram(kWrDropOut)), 0);
  // A routine-run carrier at its end does the same.
  SetUp();
  item = CarriedItem();
  // With obj_plain set, the carrier's end is shown by its routine number instead of the retiring
  // flag.
  wr8(enemy_ + obj_plain, 1);
  wr8(enemy_ + obj_routine, 6);
  Run(item);
  EXPECT_EQ(rd8(item + obj_routine), 6);
  // Placed items carry no carrier: 0, or a pointer into no pool's record.
  for (const uint32_t stale : {0u, cedar_wram(kWrPlayer1), cedar_pool_object(kPoolA, 1) + 4}) {
    SetUp();
    item = CarriedItem();
    wr32(item + kItemCarrier, stale);
    Run(item);
    EXPECT_EQ(rd8(item + obj_substate), 2) << stale;
    EXPECT_EQ(int16_t(rd16(item + obj_speed_x)), 256);
  }
}

TEST_F(CedarItems, TheModeListsNeverGiveTheSameModeTwiceRunningAndTheMends) {
  const uint8_t stage0mode0[16] = {2, 2, 4, 1, 3, 2, 3, 3, 4, 3, 5, 2, 2, 2, 3, 3};
  EXPECT_EQ(std::vector<uint8_t>(stage0mode0, stage0mode0 + 16),
            std::vector<uint8_t>(ci::cedar_item_kind_lists[0][0], ci::cedar_item_kind_lists[0][0] + 16));
  EXPECT_EQ(std::vector<uint8_t>(ci::cedar_item_kind_block, ci::cedar_item_kind_block + 9),
            (std::vector<uint8_t>{0, 1, 1, 2, 2, 3, 3, 4, 4}));
  // Each list needs at least two different kinds; with a single one there would be no choice left
  // that differs from the last kind.
  for (int b = 0; b < ci::kKindBlocks; ++b)
    for (int m = 0; m < ci::kKindModes; ++m)
      EXPECT_GE(std::set<uint8_t>(ci::cedar_item_kind_lists[b][m], ci::cedar_item_kind_lists[b][m] + 16).size(), 2u);
  // The block comes from the nine-entry stage table, so stage 2 gives block 1. Stages 9 and 10 lie
  // past its end and use block 4, and mode 7 has no list and uses list 0.
  struct Case {
    uint8_t stage, mode;
    int block, list;
  } cases[] = {{0, 0, 0, 0}, {2, 3, 1, 3}, {8, 6, 4, 6}, {9, 2, 4, 2}, {10, 1, 4, 1}, {0, 7, 0, 0}, {9, 7, 4, 0}};
  for (const Case& k : cases) {
    SetUp();
    wr8(p_ + kPlStage, k.stage);
    wr8(p_ + kPlMode, k.mode);
    const uint8_t* list = ci::cedar_item_kind_lists[k.block][k.list];
    // No kind equals -1, so the first item of a case passes whatever it is.
    int last = -1;
    for (int n = 0; n < 24; ++n) {
      cedar_obj_alloc_d();
      const uint32_t item = cedar_cpu.a0;
      wr8(item + obj_family, 5);
      wr8(item + obj_variant, 0);
      wr8(item + obj_plain, 1);
      Run(item, 2);  // set-up, kind choice
      const int kind = rd8(item + obj_variant);
      EXPECT_NE(std::find(list, list + 16, kind), list + 16) << int(k.stage) << " " << int(k.mode);
      EXPECT_NE(kind, last);
      last = kind;
      // The kind given is remembered in memory, outside the item, so it outlives the item freed
      // below.
      EXPECT_EQ(rd8(cedar_wram(kWrItemLastKind)), kind);
      cedar_cpu.a1 = item;
      // Freed directly, without the item's end routine, so that 24 rounds don't use up pool D.
      cedar_obj_free_d();
    }
  }
}

TEST_F(CedarItems, APoppedItemRisesThenFallsButInStage3StaysAtItsHighestPoint) {
  for (const bool stage3 : {false, true}) {
    SetUp();
    if (stage3) wr8(p_ + kPlStage, 3);
    cedar_obj_alloc_d();
    const uint32_t item = cedar_cpu.a0;
    wr8(item + obj_family, 5);
    wr8(item + obj_variant, 7);
    wr8(item + obj_plain, 1);
    wr16(item + obj_x + 2, 100);
    wr16(item + obj_y + 2, 60);
    // The player stands at the item's place, so the distance rule can't end it during the test.
    PlayerAt(100, 60);
    Run(item, 2);  // set-up, kind choice
    EXPECT_EQ(int16_t(rd16(item + obj_speed_y)), kItemPopY);
    int top = Y(item), f = 0;
    // Substate 2 of the second counter is the rise; the limit of 40 keeps a failure from looping
    // forever. The eleventh run is the one that finds the speed spent and leaves the rise, hence
    // 11 below.
    for (; f < 40 && rd8(item + obj_substate2) == 2; ++f) {
      Run(item);
      top = std::max<int>(top, Y(item));
    }
    // 800 less 80 a frame: ten frames up.
    EXPECT_EQ(f, 11);
    EXPECT_EQ(rd8(item + obj_substate2), 4);
    Run(item, 3);
    EXPECT_EQ(rd8(item + obj_substate2), stage3 ? 6 : 4);
    // Y grows upwards here, so top is the largest value seen: in stage 3 the item is still there,
    // otherwise three frames have already taken it lower.
    EXPECT_EQ(Y(item) == top, stage3);
  }
}

TEST_F(CedarItems, AnItem897ToTheSideVanishesWithinEightFrames) {
  for (const int16_t dx : {896, 897, -897}) {
    SetUp();
    const uint32_t item = CarriedItem();
    // Waiting on the ground, where it does not move.
    wr8(item + obj_substate, 4);
    wr8(item + obj_substate2, 4);
    PlayerAt(int16_t(X(item) + dx), Y(item));
    Run(item, 8);
    // The item may have been marked for its end or already freed, depending on which of the eight
    // frames caught it, so both count as gone. Exactly 896 is still near enough.
    EXPECT_EQ(rd8(item + obj_routine) == 6 || rd8(item + obj_state) == 0, dx != 896) << dx;
  }
}

TEST_F(CedarItems, TakenKinds7To10AnimateFor120FramesModeItemsEndAtOnce) {
  for (const uint8_t kind : {0, 5, 7, 8, 9, 10}) {
    SetUp();
    cedar_obj_alloc_d();
    const uint32_t item = cedar_cpu.a0;
    wr8(item + obj_family, 0);
    wr8(item + obj_variant, kind);
    wr8(item + obj_routine, 4);
    wr8(item + obj_substate, 0);
    // This item didn't come from the spawner, so the item-out byte is set by hand; otherwise the
    // check that its end clears the byte would prove nothing.
    wr8(cedar_wram(kWrDropOut), 1);
    int frames = 0;
    while (rd8(item + obj_routine) == 4 && frames < 200) {
      Run(item);
      ++frames;
    }
    // A mode item leaves routine 4 in its first run. The others spend one run starting the
    // animation and then its full length.
    EXPECT_EQ(frames, kind < 7 ? 1 : 1 + ci::kItemTakenFrames) << int(kind);
    Run(item);
    EXPECT_EQ(rd8(item + obj_state), 0);
    EXPECT_EQ(rd8(cedar_wram(kWrDropOut)), 0);
  }
}

TEST_F(CedarItems, KindSixBlinksMakesItsCompanionAt40AndOnlyThenCanBeTaken) {
  // Eight waits of 4 followed by eight of 2: the blinking gets faster towards the end.
  EXPECT_EQ(std::vector<uint8_t>(ci::cedar_item_blink_waits, ci::cedar_item_blink_waits + 16),
            (std::vector<uint8_t>{4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2}));
  const uint32_t item = CarriedItem();
  wr8(item + obj_variant, 6);
  wr8(item + obj_substate, 4);  // on the ground, settled
  wr8(item + obj_substate2, 2);
  // The player stands on the item from the start, so only the countdown keeps it from being taken.
  PlayerAt(X(item), Y(item));
  Run(item);  // the kind choice: the countdown starts
  ASSERT_EQ(rd8(item + obj_substate2), 6);
  EXPECT_EQ(rd16(item + kItemCountdown), kItemK6Frames);
  std::vector<int> blinks;
  int companion = -1;
  // The companion comes from pool B, so the first change in that pool's free count marks the frame
  // it was made.
  const uint8_t b_free = rd8(cedar_wram(kCedarPools[kPoolB].free_count));
  bool blinking = false;
  for (int f = 1; f <= kItemK6Frames; ++f) {
    Run(item);
    const bool on = rd8(item + obj_pattern) == kItemK6BlinkPattern;
    // Only the change to the blink pattern is recorded, so a blink lasting several frames counts
    // once.
    if (on && !blinking) blinks.push_back(f);
    blinking = on;
    if (companion < 0 && rd8(cedar_wram(kCedarPools[kPoolB].free_count)) != b_free) companion = f;
    EXPECT_EQ(rd8(item + obj_routine), 2) << f;  // not taken while it counts down
  }
  ASSERT_GE(blinks.size(), 3u);
  EXPECT_EQ(blinks[0], kItemK6FirstBlink + 1);
  // In whole frames this means that the second gap is no longer than the first; equal gaps pass.
  EXPECT_LT(blinks[2] - blinks[1], blinks[1] - blinks[0] + 1);
  // After f frames the countdown stands at kItemK6Frames - f, so this is the frame where it
  // reaches kItemK6Companion.
  EXPECT_EQ(companion, kItemK6Frames - kItemK6Companion);
  // The countdown over, it waits like any item and is taken.
  EXPECT_EQ(rd8(item + obj_substate2), 4);
  int f = 0;
  while (rd8(item + obj_routine) == 2 && f < 8) {
    Run(item);
    ++f;
  }
  EXPECT_LE(f, 4);
  // The loop also stops at its limit or at another routine, so this confirms that the item was
  // really taken.
  EXPECT_EQ(rd8(item + obj_routine), 4);
}

}  // namespace
