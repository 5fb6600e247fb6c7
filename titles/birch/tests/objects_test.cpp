// The object library: pools and their free stacks, the per-frame lists and
// the draw calls with their visibility test and the acknowledge of a new
// attack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birchtest;

// The index is not range-checked, so callers keep `i` below `kPools[pool].records`. The result is
// an address in emulated memory, the same form that the routines take in `a0` and return in `a1`.
uint32_t Record(uint32_t pool, uint32_t i) { return A5(kPools[pool].array + i * kObjectBytes); }

// Gives each test or table case a fresh start. The diagnostic counters are zeroed as well, so
// tests may compare them with exact totals instead of differences.
void Pools() {
  FreshBoard();
  birch_obj_diag = {};
  birch_obj_pools_init();
}

// Passes the object the way the routines expect it, in register `a0`. Other inputs (`a3`, `d1` to
// `d3`) must be set before the call, and results are read back from `cpu` afterwards.
void Call(uint32_t a0, Routine r) {
  cpu.a0 = a0;
  r();
}

// The pools' and lists' words, to see that a call changed nothing.
std::vector<uint8_t> PoolWords() {
  // The bytes are copied out, so a snapshot keeps its contents when a later call writes to the
  // board. The end address, 20808, is exclusive.
  std::vector<uint8_t> v(Mem(A5(kDrawCount)), Mem(A5(20808)));
  return v;
}

TEST(BirchPools, SetUpHandsOutEachPoolsLastRecordFirst) {
  Pools();
  const Routine allocs[3] = {birch_obj_alloc_a, birch_obj_alloc_b, birch_obj_alloc_c};
  // The id stored in a record is not its pool's index in `kPools`: the pools at 0, 1 and 2 carry
  // 1, 5 and 2. All three arrays here must stay in the order of `kPools`.
  const uint32_t ids[3] = {1, 5, 2};
  for (uint32_t p = 0; p < 3; ++p) {
    const uint32_t n = kPools[p].records;
    EXPECT_EQ(rd8(A5(kPools[p].count)), n);
    for (uint32_t i = 0; i < n; ++i) {
      EXPECT_EQ(rd8(Record(p, i) + kPoolId), ids[p]);
      EXPECT_EQ(rd8(Record(p, i) + kPoolIndex), i);
    }
    // The whole pool, from its last record down.
    for (uint32_t i = n; i-- > 0;) {
      // The allocators take no argument. They answer 0 in `d0` on success with the record in `a1`,
      // so `d0` has to be checked before `a1` means anything.
      allocs[p]();
      ASSERT_EQ(cpu.d0, 0u);
      EXPECT_EQ(cpu.a1, Record(p, i)) << p;
    }
    EXPECT_EQ(rd8(A5(kPools[p].count)), 0);
  }
  // These literal offsets pin the memory layout, which `Record` alone could not do because it
  // reads the same table as the code. Pool A's last record is at 8064 + 2880 = 10944 and pool C's
  // at 14208 + 5568 = 19776.
  EXPECT_EQ(Record(0, 15), A5(8064 + 15 * 192));
  EXPECT_EQ(Record(2, 29), A5(14208 + 29 * 192));
}

TEST(BirchPools, AFreedRecordComesBackFirstAndAnEmptyPoolChangesNothing) {
  Pools();
  birch_obj_alloc_c();
  const uint32_t first = cpu.a1;
  birch_obj_alloc_c();
  // The free records form a stack. Records 29 and 28 have been taken, 29 is put back, and the next
  // request gets 29 again, not 27.
  Call(first, birch_obj_free_c);
  birch_obj_alloc_c();
  EXPECT_EQ(cpu.a1, first);

  // 28 records are left here, so the 29th pass fails, sets `d0` to 1 and ends the loop. The limit
  // of 30 stops the test from hanging if the pool never ran dry.
  for (uint32_t i = 0; i < 30 && cpu.d0 == 0; ++i) birch_obj_alloc_c();
  ASSERT_EQ(rd8(A5(kPools[2].count)), 0);
  const std::vector<uint8_t> before = PoolWords();
  // A marker value shows that a failed request leaves `a1` alone. A caller that ignored `d0` would
  // therefore go on with whatever address it had before.
  cpu.a1 = 0x1234;
  birch_obj_alloc_c();
  EXPECT_EQ(cpu.d0, 1u);
  EXPECT_EQ(cpu.a1, 0x1234u);
  EXPECT_EQ(PoolWords(), before);
}

TEST(BirchPools, ASecondFreeOrAFreeIntoAnotherPoolIsRefused) {
  Pools();
  birch_obj_alloc_a();
  const uint32_t enemy = cpu.a1;
  Call(enemy, birch_obj_free_a);
  // Taken after the legitimate free, so pool A is full again and the snapshot is the state that
  // each refused free below must leave behind.
  const std::vector<uint8_t> before = PoolWords();
  struct Case {
    uint32_t record;
    Routine free;
  };
  const Case cases[] = {
      {enemy, birch_obj_free_a},                  // already free
      {Record(2, 3), birch_obj_free_c},           // never taken
      {Record(1, 0), birch_obj_free_a},           // pool B's record to pool A
      {Record(0, 0) + 4, birch_obj_free_a},       // not a record's start
      {A5(kPlayers), birch_obj_free_c},           // a player record
  };
  for (const Case& c : cases) {
    const uint32_t refusals = birch_obj_diag.free_refusals;
    Call(c.record, c.free);
    EXPECT_EQ(birch_obj_diag.free_refusals, refusals + 1);
    EXPECT_EQ(PoolWords(), before);
  }
  // The pool still hands each record out once.
  std::vector<uint32_t> seen;
  // If a refused free had still pushed its record, that record would come out twice here or the
  // total would not be 16. Sorting first is needed because `std::unique` finds only neighbouring
  // duplicates.
  for (birch_obj_alloc_a(); cpu.d0 == 0; birch_obj_alloc_a()) seen.push_back(cpu.a1);
  EXPECT_EQ(seen.size(), 16u);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

TEST(BirchPools, RetireClearsTheStateAndFreesIntoPoolC) {
  Pools();
  birch_obj_alloc_c();
  const uint32_t o = cpu.a1;
  wr8(o + kStatus, 3);
  // Four different non-zero bytes fill the whole state longword, so the check for zero below fails
  // if retiring clears just the first state byte.
  wr32(o + kRoutine, 0x04030206);
  wr16(o + kVx + 2, 0x1234);  // a speed the next spawner finds again
  Call(o, birch_obj_retire_free_c);
  EXPECT_EQ(rd8(o + kStatus), 0);
  EXPECT_EQ(rd32(o + kRoutine), 0u);
  EXPECT_EQ(rd8(A5(kPools[2].count)), 30);
  birch_obj_alloc_c();
  EXPECT_EQ(cpu.a1, o);
  EXPECT_EQ(rd16(o + kVx + 2), 0x1234);
}

TEST(BirchPools, SetUpKeepsWhatTheRecordsHeld) {
  // Only status, the states, carrier, reaction and the pool's own bytes are
  // written: a fraction of a speed stays for the record's next user.
  Pools();
  const uint32_t o = Record(0, 7);
  wr16(o + kVx, 0x8000);
  wr8(o + kCarrier, 1);
  // The second set-up runs over a record that is already dirty, without a fresh board in between.
  // That separates the fields it resets from those it leaves as they were.
  birch_obj_pools_init();
  EXPECT_EQ(rd16(o + kVx), 0x8000);
  EXPECT_EQ(rd8(o + kCarrier), 0);
}

// ---- Lists and draw calls ------------------------------------------------------------------

std::vector<uint32_t> ListEntries(uint32_t pointer, uint32_t count) {
  std::vector<uint32_t> v;
  // The pointer word holds a 16-bit handle, as do the entries. Lists grow downwards, two bytes an
  // entry, so the pointer marks the newest one: element 0 of the result was added last and
  // `back()` was added first.
  const uint32_t top = BirchHandleAddr(rd16(A5(pointer)));
  for (uint32_t i = 0; i < rd8(A5(count)); ++i) v.push_back(BirchHandleAddr(rd16(top + 2 * i)));
  return v;
}
// The four hit lists keep their pointers in a row of words and their counts in a row of bytes,
// hence the strides of 2 and 1.
std::vector<uint32_t> HitList(uint32_t n) { return ListEntries(kContactTops + 2 * n, kContactCounts + n); }
std::vector<uint32_t> DrawList() { return ListEntries(kDrawPointer, kDrawCount); }

TEST(BirchDrawCalls, EachCallPutsTheRecordOnItsHitListAndTheDrawList) {
  struct Case {
    Routine draw;
    uint8_t in_reaction, reaction;
    int list;  // -1 none
  };
  // The plain draw call moves a record to list 3 only when `kInReaction` is set and the reaction
  // is 2 or 4; reaction 3, or 4 without the flag, stays on list 0. `birch_obj_draw_list1` keeps to
  // its own list even with values that would send the plain call to list 3.
  const Case cases[] = {
      {birch_obj_draw, 0, 0, 0},       {birch_obj_draw, 1, 2, 3},       {birch_obj_draw, 1, 4, 3},
      {birch_obj_draw, 1, 3, 0},       {birch_obj_draw, 0, 4, 0},       {birch_obj_draw_list1, 1, 2, 1},
      {birch_obj_draw_list2, 0, 0, 2}, {birch_obj_draw3, 1, 2, -1},     {birch_obj_link_display3, 0, 0, -1},
  };
  for (const Case& c : cases) {
    Pools();
    const uint32_t o = Record(0, 2);
    wr8(o + kInReaction, c.in_reaction);
    wr8(o + kReaction, c.reaction);
    Call(o, c.draw);
    for (uint32_t n = 0; n < 4; ++n)
      EXPECT_EQ(HitList(n), (int(n) == c.list ? std::vector<uint32_t>{o} : std::vector<uint32_t>{})) << n;
    EXPECT_EQ(DrawList(), std::vector<uint32_t>{o});
  }
}

TEST(BirchDrawCalls, VisibilityFollowsTheSpritesWindow) {
  struct Case {
    int16_t sprite_def, dx, dy;  // against the scroll
    uint8_t visible;
  };
  // `kSpriteDef` is four times the window's index, so 40 * 4 selects entry 40. A position passes
  // when position plus margin lies from 0 up to, but not including, the window: 415 + 32 = 447 is
  // inside 448, while 416 + 32 = 448 is out.
  const Case cases[] = {
      // {32, 448, 64, 320}: X - scroll X in -32..415, depth + height -
      // scroll Y in -64..255.
      {40 * 4, -32, 0, 1}, {40 * 4, -33, 0, 0}, {40 * 4, 415, 0, 1}, {40 * 4, 416, 0, 0},
      {40 * 4, 0, -64, 1}, {40 * 4, 0, -65, 0}, {40 * 4, 0, 255, 1}, {40 * 4, 0, 256, 0},
      // {8, 400, 8, 272}, {32, 448, 64, 384}, {144, 672, 16, 272}.
      {0, -8, 263, 1},     {0, -9, 0, 0},       {21 * 4, 0, 319, 1}, {21 * 4, 0, 320, 0},
      {1342 * 4, -144, 0, 1}, {1342 * 4, 527, 0, 1}, {1342 * 4, 528, 0, 0},
  };
  for (const Case& c : cases) {
    Pools();
    wr16(A5(kCameraX), 1000);
    wr16(A5(kCameraY), 40);
    const uint32_t o = Record(0, 0);
    wr16(o + kSpriteDef, uint16_t(c.sprite_def));
    wr16(o + kXi, uint16_t(1000 + c.dx));
    // Depth 30 and height 10 add up to the scroll Y of 40, so `dy` is exactly the vertical
    // distance that the test in the draw call sees.
    wr16(o + kZi, uint16_t(30 + c.dy));
    wr16(o + kYi, 10);
    Call(o, birch_obj_draw);
    EXPECT_EQ(rd8(o + kVisible), c.visible) << c.sprite_def << " " << c.dx << " " << c.dy;
    // Seen or not, it is on its lists.
    EXPECT_EQ(HitList(0).size(), 1u);
    EXPECT_EQ(DrawList().size(), 1u);
  }
}

TEST(BirchDrawCalls, TheWindowTableKeepsItsRules) {
  const SpriteWindow* t = BirchSpriteWindowTable.data();
  for (uint32_t i = 0; i < kSpriteWindowCount; ++i) {
    // The horizontal window is 384 pixels with the margin on both sides. Vertically the first 36
    // entries also count the margin twice, the rest once: entry 21 has 256 + 2 * 64 = 384, entry
    // 40 has 256 + 64 = 320 and so no allowance below.
    EXPECT_EQ(t[i].x_window, 384 + 2 * t[i].x_margin) << i;
    EXPECT_EQ(t[i].y_window, 256 + (i < 36 ? 2 : 1) * t[i].y_margin) << i;
  }
  struct Row {
    uint32_t first, last;
    SpriteWindow e;
  };
  const Row rows[] = {{0, 0, {8, 400, 8, 272}},         {21, 21, {32, 448, 64, 384}},
                      {36, 80, {32, 448, 64, 320}},     {81, 103, {48, 480, 80, 336}},
                      {863, 887, {64, 512, 128, 384}},  {1292, 1293, {64, 512, 1, 257}},
                      {1342, 1342, {144, 672, 16, 272}}, {1344, 1535, {32, 448, 64, 320}},
                      {5, 5, {8, 400, 48, 352}},        {6, 6, {16, 416, 8, 272}}};
  for (const Row& r : rows)
    for (uint32_t i = r.first; i <= r.last; ++i) EXPECT_EQ(std::memcmp(&t[i], &r.e, sizeof r.e), 0) << i;
}

TEST(BirchDrawCalls, FullListsDropAndCount) {
  Pools();
  // 73 records draw; the draw list keeps 70, hit list 0 keeps 16.
  std::vector<uint32_t> records;
  for (uint32_t p = 0; p < 3; ++p)
    for (uint32_t i = 0; i < kPools[p].records; ++i) records.push_back(Record(p, i));
  // The pools give 62 records and one auxiliary object drawn 11 times makes 73. Repeats are not
  // filtered out, so each of these calls asks for an entry of its own.
  for (uint32_t i = 0; i < 11; ++i) records.push_back(A5(kAuxObjects));
  for (uint32_t o : records) Call(o, birch_obj_draw);
  EXPECT_EQ(rd8(A5(kDrawCount)), 70);
  // Just the 73 - 70 = 3 records lost from the draw list are counted here, although hit list 0
  // turned away far more.
  EXPECT_EQ(birch_obj_diag.draw_drops, 3u);
  EXPECT_EQ(rd8(A5(kContactCounts)), 16);
  // The oldest entry is still in place, so a full list drops newcomers and does not push out what
  // it already holds.
  EXPECT_EQ(HitList(0).back(), records[0]);
  EXPECT_EQ(HitList(1).size(), 0u);  // the list after it is untouched
}

TEST(BirchDrawCalls, ANewAttackClearsTheHitGivenAtTheNextDraw) {
  Pools();
  const uint32_t o = Record(0, 0);
  wr8(o + kHitGiven, 1);
  Call(o, birch_obj_draw);
  EXPECT_EQ(rd8(o + kHitGiven), 1);
  // Without this flag the draw leaves `kHitGiven` set, so one attack does not count as new again
  // each frame. With it, the draw clears both bytes, even through `birch_obj_draw3`, which puts
  // the record on no hit list.
  wr8(o + kAttackIdNew, 1);
  Call(o, birch_obj_draw3);
  EXPECT_EQ(rd8(o + kHitGiven), 0);
  EXPECT_EQ(rd8(o + kAttackIdNew), 0);
}

TEST(BirchDrawCalls, FarOffScreenRetires) {
  // Records are kept from 128 pixels left of the scroll to 575 right of it, both ends included.
  // Retiring shows as the whole routine longword becoming 6.
  const struct {
    int16_t dx;
    bool retired;
  } cases[] = {{-128, false}, {575, false}, {0, false}, {-129, true}, {576, true}, {-2000, true}};
  for (const auto& c : cases) {
    Pools();
    wr16(A5(kCameraX), 300);
    const uint32_t o = Record(0, 0);
    wr32(o + kRoutine, 0x01020304);
    wr16(o + kXi, uint16_t(300 + c.dx));
    Call(o, birch_obj_cull_far);
    EXPECT_EQ(rd32(o + kRoutine), c.retired ? 6u : 0x01020304u) << c.dx;
  }
}

// ---- Spawn helpers and small routines ---------------------------------------------------------

// Pool C records taken since the set-up, in the order they were handed out.
std::vector<uint32_t> TakenC() {
  std::vector<uint32_t> v;
  // Walking down from record 29 gives the hand-out order only while nothing has been freed since
  // `Pools`. A record counts as taken once its status is non-zero.
  for (uint32_t i = 30; i-- > 0;)
    if (rd8(Record(2, i) + kStatus) != 0) v.push_back(Record(2, i));
  return v;
}

TEST(BirchSpawns, BurstsStopAtTheFirstEmptyPool) {
  Pools();
  // Records 2, 1 and 0 remain, in that order. The burst fills them with subvariants 6, 5 and 4 and
  // then has to stop, with `a0` still pointing at the spawning object.
  for (uint32_t i = 0; i < 27; ++i) birch_obj_alloc_c();  // 3 left
  const uint32_t o = Record(0, 0);
  wr16(o + kXi, 300);
  wr16(o + kZi, 40);
  wr8(o + kFacing, 0x20);
  Call(o, birch_spawn_type24_burst);
  const std::vector<uint32_t> taken = {Record(2, 2), Record(2, 1), Record(2, 0)};
  std::vector<int> subvariants;
  for (uint32_t r : taken) {
    subvariants.push_back(rd8(r + kSubvariant));
    EXPECT_EQ(rd8(r + kType), 24);
    EXPECT_EQ(rd8(r + kStatus), 3);
    EXPECT_EQ(rd16(r + kXi), 300);
    EXPECT_EQ(rd16(r + kZi), 40);
    EXPECT_EQ(rd8(r + kFacing), 0x20);
  }
  EXPECT_EQ(subvariants, (std::vector<int>{6, 5, 4}));
  EXPECT_EQ(cpu.a0, o);

  // A pair with one record left spawns its first half only.
  Pools();
  for (uint32_t i = 0; i < 29; ++i) birch_obj_alloc_c();
  Call(o, birch_spawn_pair);
  EXPECT_EQ(rd8(Record(2, 0) + kType), 13);
  // As a 16.16 fixed-point number this is -0.5.
  EXPECT_EQ(rd32(Record(2, 0) + kVz), 0xFFFF8000u);
  EXPECT_EQ(rd8(A5(kPools[2].count)), 0);
}

TEST(BirchSpawns, DropsLandInsideTheScreen) {
  // The drop's X is held between 32 and 352 from the scroll, both included: 353 becomes 352 and
  // -500 becomes 32.
  const struct {
    int32_t dx, after;
  } cases[] = {{10, 32}, {32, 32}, {33, 33}, {352, 352}, {353, 352}, {-500, 32}};
  for (const auto& c : cases) {
    Pools();
    wr16(A5(kCameraX), 1000);
    const uint32_t o = Record(0, 0);
    wr16(o + kXi, uint32_t(1000 + c.dx));
    wr16(o + kYi, 12);
    // The high byte of `d1` is the type and the low byte the variant, here type 9, variant 1.
    cpu.d1 = 0x0901;
    Call(o, birch_spawn_drop);
    const uint32_t r = TakenC().at(0);
    EXPECT_EQ(sx16(rd16(r + kXi)) - 1000, c.after) << c.dx;
    EXPECT_EQ(rd8(r + kType), 9);
    EXPECT_EQ(rd8(r + kVariant), 1);
    EXPECT_EQ(rd16(r + kYi), 12);
    EXPECT_EQ(rd32(r + kGravity), 0xFFFFB400u);
  }
  // A thrown one keeps its X and answers 1; with the pool empty, 0.
  Pools();
  const uint32_t o = Record(0, 0);
  // An X of 5 is left of the drop's lower limit when the scroll is at 0, so a clamp applied here
  // by mistake would show as 32.
  wr16(o + kXi, 5);
  cpu.d1 = 0x0702;
  cpu.d2 = 0xFFFE0000;
  cpu.d3 = 0x8000;
  Call(o, birch_spawn_thrown);
  EXPECT_EQ(cpu.d0, 1u);
  const uint32_t r = TakenC().at(0);
  EXPECT_EQ(rd16(r + kXi), 5);
  EXPECT_EQ(rd8(r + kSubvariant), 1);
  EXPECT_EQ(rd8(r + kWork47), 6);
  EXPECT_EQ(rd32(r + kVx), 0xFFFE0000u);
  for (uint32_t i = 0; i < 29; ++i) birch_obj_alloc_c();
  Call(o, birch_spawn_thrown);
  EXPECT_EQ(cpu.d0, 0u);
}

TEST(BirchSpawns, TheScorePopupStandsOnlyAtAPlayer) {
  Pools();
  const uint32_t p = A5(kPlayers);
  wr16(p + kXi, 77);
  wr16(p + kZi, 30);
  // The routine takes the place to stand from `a3`, not `a0`. With an enemy there it must not take
  // a record at all, which the untouched count of 30 shows.
  cpu.a3 = Record(0, 0);  // an enemy: nothing
  cpu.d1 = 24;
  birch_spawn_score_popup_at();
  EXPECT_EQ(rd8(A5(kPools[2].count)), 30);
  cpu.a3 = p;
  birch_spawn_score_popup_at();
  const uint32_t r = TakenC().at(0);
  EXPECT_EQ(rd8(r + kType), 15);
  EXPECT_EQ(rd8(r + kVariant), 6);
  EXPECT_EQ(rd8(r + kVisible), 1);
  EXPECT_EQ(rd16(r + kXi), 77);
  EXPECT_EQ(rd16(r + kZi), 28);
}

TEST(BirchSpawns, TheCommandQueueWrapsAndOverwritesWhatIsUnread) {
  Pools();
  // 0xFFFF marks an entry as read. Filling the queue with it first keeps the first push from
  // counting as an overwrite.
  for (uint32_t i = 0; i < 32; ++i) wr16(A5(kCmdQueue + 2 * i), 0xFFFF);
  // The write position is a byte offset into 32 words, so 62 is the last slot and the push wraps
  // it to 0.
  wr16(A5(kCmdWrite), 62);
  cpu.d0 = 0x0705;
  birch_cmd_queue_push();
  EXPECT_EQ(rd16(A5(kCmdQueue + 62)), 0x0705);
  EXPECT_EQ(rd16(A5(kCmdWrite)), 0);
  EXPECT_EQ(cpu.a2, A5(kCmdQueue));
  EXPECT_EQ(birch_obj_diag.cmd_overwrites, 0u);
  // 32 more pushes come round to the unread entry and replace it.
  for (uint32_t i = 0; i < 32; ++i) {
    cpu.d0 = 0x0800 + i;
    birch_cmd_queue_push();
  }
  EXPECT_EQ(rd16(A5(kCmdQueue + 62)), 0x081F);
  EXPECT_EQ(birch_obj_diag.cmd_overwrites, 1u);
}

TEST(BirchSpawns, InputHelpers) {
  struct Case {
    uint8_t layout, now, before;
    uint32_t d0;
  };
  // The result is the buttons down now that were not down before, masked by layout: 7 for layout
  // 0, 3 for layout 1. In the last case 0x05 with 0x04 already held leaves 1.
  for (const Case& c : {Case{0, 0x07, 0x00, 7}, Case{1, 0x07, 0x00, 3}, Case{0, 0x05, 0x04, 1}}) {
    Pools();
    wr8(A5(kPlayType), c.layout);
    wr8(A5(kStartButtons), c.now);
    wr8(A5(kStartButtons + 1), c.before);
    birch_pad_edge_masked();
    EXPECT_EQ(cpu.d0, c.d0);
  }
  struct Pads {
    uint8_t now[3], before[3];
    uint32_t pressed, edge;
  };
  // Bits 0x10 and 0x20 count as directions on any of the three inputs; 0x0F and 0x40 do not. A
  // direction held since the frame before is pressed but gives no edge.
  const Pads pads[] = {
      {{0, 0, 0}, {0, 0, 0}, 0, 0},       {{0, 0, 0x10}, {0, 0, 0x10}, 1, 0},
      {{0, 0x20, 0}, {0, 0, 0}, 1, 1},    {{0x0F, 0x40, 0}, {0, 0, 0}, 0, 0},
  };
  for (const Pads& p : pads) {
    Pools();
    for (uint32_t i = 0; i < 3; ++i) {
      wr8(A5(kPlayerInputs + 2 * i), p.now[i]);
      wr8(A5(kPlayerInputs + 2 * i + 1), p.before[i]);
    }
    birch_pad_dir_pressed();
    // The pressed answer is read from memory, whereas the edge answer comes back in `d0`.
    EXPECT_EQ(rd8(A5(kRecordedInput)), p.pressed);
    birch_pad_dir_edge();
    EXPECT_EQ(cpu.d0, p.edge);
  }
}

// ---- The enemy types' routines ---------------------------------------------------------------

// Each of pool A's 26 types runs a routine of its own, none of them one of
// the other arrays' (a type left sharing another's routine would play the
// wrong enemy).
TEST(BirchTypeTable, EveryPoolATypeRunsARoutineOfItsOwn) {
  const Routine* table = BirchObjTypeTable.data();
  std::vector<Routine> pool_a(table, table + 26);
  for (uint32_t i = 0; i < 26; ++i) EXPECT_NE(table[i], nullptr) << "type " << i;
  // `std::less` is used because a plain `<` on unrelated function pointers has no specified order.
  // Sorting brings equal routines together for `adjacent_find` and is required by the binary
  // search below.
  std::sort(pool_a.begin(), pool_a.end(), std::less<>());
  EXPECT_EQ(std::adjacent_find(pool_a.begin(), pool_a.end()), pool_a.end()) << "two types share a routine";
  for (uint32_t i = 26; i < BirchObjTypeTable.size(); ++i)
    EXPECT_FALSE(std::binary_search(pool_a.begin(), pool_a.end(), table[i], std::less<>())) << "entry " << i;
}

// ---- The small target ------------------------------------------------------------------------

TEST(BirchTarget, StruckItFliesAwayFromTheStrikerBlinkingUntilItLands) {
  for (uint8_t striker_facing : {uint8_t(0x20), uint8_t(0)}) {
    Pools();
    const uint32_t striker = A5(kPlayers);
    wr8(striker + kFacing, striker_facing);
    birch_obj_alloc_c();
    const uint32_t t = cpu.a1;
    wr8(t + kStatus, 1);
    wr8(t + kType, 3);
    wr16(t + kXi, 200);
    wr16(t + kZi, 40);
    Call(t, birch_target_object);
    EXPECT_EQ(rd8(t + kRoutine), 2);
    EXPECT_EQ(rd16(t + kSpriteDef), 4528);
    EXPECT_EQ(rd16(t + kBodyBox), 2124);
    EXPECT_EQ(rd8(t + kPieceCount), 14);
    EXPECT_EQ(DrawList(), std::vector<uint32_t>{t});
    EXPECT_EQ(HitList(2), std::vector<uint32_t>{t});
    // A touch without a kind of hit does nothing; a blow strikes it.
    wr8(t + kHitTaken, 1);
    Call(t, birch_target_object);
    EXPECT_EQ(rd8(t + kRoutine), 2);
    wr8(t + kHitTaken, 1);
    wr8(t + kHitKind, 1);
    // The partner field holds a 16-bit handle, not an address. The target reads the striker's
    // facing through it: 0x20 sends it off at -1.0 a frame, 0 at +1.0.
    wr16(t + kPartner, BirchHandleOf(striker));
    Call(t, birch_target_object);
    EXPECT_EQ(rd8(t + kRoutine), 4);
    EXPECT_EQ(rd8(t + kStatus), 3);
    EXPECT_EQ(rd32(t + kVx), striker_facing ? 0xFFFF0000u : 0x00010000u);
    EXPECT_EQ(rd16(t + kSpriteDef), 4532);
    EXPECT_EQ(rd16(t + kBodyBox), 0);
    // The spark, the score figure and the item dropped: three more records.
    EXPECT_EQ(rd8(A5(kPools[2].count)), 30 - 4);
    // It flies, drawn every other frame, and is gone when it lands.
    std::vector<int> drawn;
    for (int frame = 0; frame < 40 && rd8(t + kStatus) != 0; ++frame) {
      // Nothing else empties the lists between frames here, so the draw count, its pointer and the
      // hit lists are reset by hand. Otherwise the count would add up over the flight instead of
      // being 0 or 1.
      wr8(A5(kDrawCount), 0);
      wr16(A5(kDrawPointer), BirchHandleOf(A5(kDrawTop)));
      birch_contact_lists_reset();
      wr8(A5(kGameFrameCounter), frame);
      Call(t, birch_target_object);
      drawn.push_back(rd8(A5(kDrawCount)));
    }
    EXPECT_EQ(rd8(t + kStatus), 0);
    EXPECT_GT(drawn.size(), 20u);
    // Odd values of the frame counter draw and even ones skip. The last frame is left out because
    // the target retires in it.
    for (size_t i = 0; i + 1 < drawn.size(); ++i) EXPECT_EQ(drawn[i], int(i & 1)) << i;
  }
}

TEST(BirchTarget, ItsCompanionComesOnceAndNotWhileHeld) {
  struct Case {
    uint8_t variant, hold;
    uint32_t free_left;  // pool C after two frames
    bool empty_pool;
  };
  // The target takes one of 30 records, so 29 means no companion and 28 means one. Three calls
  // follow, which would take more if the companion were not limited to one.
  for (const Case& c : {Case{1, 0, 28, false}, Case{0, 0, 29, false}, Case{1, 1, 29, false}, Case{1, 0, 0, true}}) {
    Pools();
    birch_spawn_hold = c.hold;
    birch_obj_alloc_c();
    const uint32_t t = cpu.a1;
    wr8(t + kStatus, 1);
    wr8(t + kVariant, c.variant);
    if (c.empty_pool)
      for (int i = 0; i < 29; ++i) birch_obj_alloc_c();
    Call(t, birch_target_object);
    Call(t, birch_target_object);
    Call(t, birch_target_object);
    EXPECT_EQ(rd8(A5(kPools[2].count)), c.free_left);
    // The flag is written even when no record was free.
    EXPECT_EQ(rd8(t + 176), c.variant != 0 && c.hold == 0 ? 1 : 0);
  }
  // The hold is a global outside the emulated board, so it is put back whatever the last case in
  // the table used.
  birch_spawn_hold = 0;
}

}  // namespace
