// The object pools: their builds and draw lists, the takes (pool F's
// serials), the returns by letter and the refused ones (a second return, a
// record off the pool's, a whole pool), and the deferred start.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/tests/support.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/tests/cedar_support.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

// Drives the pool routines through the registers in cedar_cpu and checks the result in registers
// and work RAM alike. A take leaves its record in a0 and 1 in the low word of d0; a return reads
// its record from a1 and leaves 0 there. The fixture rebuilds the pools and empties the
// diagnostics before a test, so Said() counts the refusals of that test alone. Bare hex numbers
// are offsets into work RAM, which cedar_wram() turns into addresses comparable with the
// registers.
class Pools : public cedartest::PoolsBuilt {};

TEST_F(Pools, FreshPoolsHandOutTheirObjectsInOrderAndAReturnedOneNext) {
  std::vector<uint32_t> taken;
  for (int i = 0; i < 5; ++i) {
    cedar_obj_alloc_a();
    EXPECT_EQ(cedar_cpu.d0 & 0xffff, 1u);
    taken.push_back(cedar_cpu.a0 - cedar_wram(0));
  }
  // The records are 0x80 bytes apart: 0x1a72, then 0x1a72 + 0x80 = 0x1af2, and so on.
  EXPECT_EQ(taken, (std::vector<uint32_t>{0x1a72, 0x1af2, 0x1b72, 0x1bf2, 0x1c72}));
  EXPECT_EQ(Count(kCedarPools[kPoolA].free_count), 75);
  EXPECT_EQ(Count(kCedarPools[kPoolA].used_count), 5);
  // Takes 6 to 80 empty the pool. The next take must report 0 in d0 and leave a0 as it was, which
  // the 0x1234 shows.
  for (int i = 5; i < 80; ++i) cedar_obj_alloc_a();
  cedar_cpu.a0 = 0x1234;
  cedar_obj_alloc_a();
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 0u);
  EXPECT_EQ(cedar_cpu.a0, 0x1234u);
  // The third record, 0x1a72 + 2 * 0x80. As the only free one, it must be what the next take
  // finds.
  cedar_cpu.a1 = cedar_wram(0x1b72);
  cedar_obj_free_a();
  cedar_obj_alloc_a();
  EXPECT_EQ(cedar_cpu.a0, cedar_wram(0x1b72));
  // Pool H hands out its highest record first.
  cedar_obj_alloc_h();
  EXPECT_EQ(cedar_cpu.a0, cedar_wram(0xb38c));
  cedar_obj_alloc_h();
  EXPECT_EQ(cedar_cpu.a0, cedar_wram(0xb36c));
}

TEST_F(Pools, AFreeOfAnotherPoolsObjectOrIntoAWholePoolDoesNothing) {
  cedar_obj_alloc_a();
  const uint32_t a = cedar_cpu.a0;
  wr8(a + kObjState, kObjActive);
  wr16(a + kObjSpeedX, 77);
  cedar_cpu.a1 = a;
  // A marker: a return that goes through sets the low word of d0 to 0, so a 9 left here means the
  // routine did nothing.
  cedar_cpu.d0 = 9;
  cedar_obj_free_c();
  EXPECT_EQ(cedar_cpu.d0, 9u);
  EXPECT_EQ(rd8(a + kObjState), uint32_t(kObjActive));
  EXPECT_EQ(Count(kCedarPools[kPoolA].used_count), 1);
  EXPECT_EQ(Count(kCedarPools[kPoolC].free_count), 50);
  // Through the table by letter: returned once, its letter and place kept.
  wr16(a + kObjX + 2, 321);
  // The table is indexed by letter from 'A', so a record marked 'A' runs entry 0.
  cedar_obj_free_table[rd8(a + kObjPool) - 'A']();
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 0u);
  EXPECT_EQ(rd16(a + kObjSpeedX), 0u);
  EXPECT_EQ(rd8(a + kObjPool), uint32_t('A'));
  EXPECT_EQ(rd16(a + kObjX + 2), 321u);
  // A second free would put it on the stack twice: left alone.
  cedar_cpu.d0 = 9;
  // The letter is still 'A' after the first return, so it cannot tell a free record from a taken
  // one; the refusal has to come from something else.
  cedar_obj_free_a();
  EXPECT_EQ(cedar_cpu.d0, 9u);
  EXPECT_EQ(Count(kCedarPools[kPoolA].free_count), 80);
  // Counted since SetUp, so the one line is from the second return and the mismatched
  // cedar_obj_free_c() above was silent.
  EXPECT_EQ(Said(), 1u);
  // Pool H's free, into a whole pool, as well.
  cedar_cpu.a1 = cedar_wram(kWrPoolH);
  cedar_obj_free_h();
  EXPECT_EQ(Count(0xb3b0), 16);
  EXPECT_EQ(Said(), 2u);
}

TEST_F(Pools, AnObjectTakenAtOrAfterTheCurrentOneStartsInTheNextPass) {
  struct Case {
    int taken, current;
    uint8_t state;
    uint32_t d7;
  };
  // Taken 5 or 6 against current 5 gives kObjNextPass and raises d7 from 7 to 8; taken 4 gives
  // kObjActive and leaves 7. The 0x1234 in the high word shows that only the low word is counted
  // up.
  for (const Case& c : {Case{5, 5, kObjNextPass, 8}, Case{6, 5, kObjNextPass, 8}, Case{4, 5, kObjActive, 7}}) {
    cedar_cpu.a0 = cedar_pool_object(kPoolB, c.taken);
    cedar_cpu.a1 = cedar_pool_object(kPoolB, c.current);
    cedar_cpu.d7 = 0x12340007;
    cedar_spawn_mark_new();
    EXPECT_EQ(rd8(cedar_cpu.a0 + kObjState), c.state);
    EXPECT_EQ(cedar_cpu.d7, 0x12340000u | c.d7);
  }
}

TEST_F(Pools, TheBuildsLeaveEveryDrawListEmptyAndTheCountersClear) {
  // SetUp has already built the pools, so without this dirt the zero checks would pass even if a
  // build cleared nothing.
  for (uint32_t at : {0xa3b8u, 0xb07cu, 0x12ceu, 0xc682u, 0x96au, 0x992u, 0x9a1u}) wr8(cedar_wram(at), 7);
  wr32(cedar_wram(0xa3c8), 0);
  cedar_obj_pools_init();
  // Checked between the two builds because the second leaves 0xffff in the low word of d0.
  EXPECT_EQ(cedar_cpu.d0, 0u);
  cedar_obj_pools_init2();
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 0xffffu);
  EXPECT_EQ(cedar_cpu.d1, 0u);
  // Offsets of a list's count byte, of its top pointer and of the place that pointer holds while
  // the list is empty.
  struct List {
    uint32_t count, top, end;
  };
  // The first and last list of each table.
  for (const List& l : {List{0xa3b8, 0xa3c8, 0xa544}, List{0xa3c6, 0xa400, 0xb07c}, List{0xb07c, 0xb080, 0xb0ec},
                        List{0xb07e, 0xb088, 0xb1ac}, List{0x12ce, 0x12c6, 0xc406}, List{0x12e0, 0x12dc, 0xc6f0},
                        List{0xc682, 0xc678, 0xc6b4}, List{0xc683, 0xc67c, 0xc6cc}}) {
    EXPECT_EQ(Count(l.count), 0) << std::hex << l.count;
    EXPECT_EQ(rd32(cedar_wram(l.top)), cedar_wram(l.end)) << std::hex << l.top;
  }
  for (uint32_t at : {0x96au, 0x992u, 0x9a1u}) EXPECT_EQ(Count(at), 0) << std::hex << at;
  // The 96-byte pools hand out their lowest record first.
  cedar_obj_alloc_g();
  EXPECT_EQ(cedar_cpu.a0, cedar_wram(0xc05e));
  cedar_obj_alloc_96();
  EXPECT_EQ(cedar_cpu.a0, cedar_wram(0xc434));
  EXPECT_EQ(cedar_cpu.a4, cedar_wram(0xc688));
  // One take from the pool of six: 5 free, 1 used.
  EXPECT_EQ(Count(0xc680), 5);
  EXPECT_EQ(Count(0xc681), 1);
}

TEST_F(Pools, PoolFsSerialsRunFrom1To255AndThenFrom1Again) {
  std::vector<int> serials;
  for (int take = 1; take <= 256; ++take) {
    cedar_obj_alloc_f();
    serials.push_back(int(rd8(cedar_cpu.a0 + 39)));
    cedar_cpu.a1 = cedar_cpu.a0;
    // Returned at once, since pool F's 18 records would run out long before 256 takes.
    cedar_obj_free_f();
  }
  EXPECT_EQ(serials[0], 1);
  EXPECT_EQ(serials[254], 255);
  // Take 256 follows serial 255 and gets 1: 0 is skipped.
  EXPECT_EQ(serials[255], 1);
  EXPECT_EQ(Count(kCedarPoolFFree), 18);
  EXPECT_EQ(Count(kCedarPoolFUsed), 0);
  EXPECT_EQ(Said(), 0u);
}

TEST_F(Pools, AReturnOfARecordFreeAlreadyOrNotThePoolsIsRefused) {
  struct Case {
    const char* what;
    int pool;
    CedarRoutine free;
    int32_t offset;  // from the first record taken
  };
  // Offset 0 returns the first record a second time. Pool G starts at its lowest record, so -96 is
  // one record below the pool; pool H starts at its highest, so 16 * 32 = 512 bytes on is past its
  // end.
  const Case cases[] = {
      {"pool F twice", kPoolF, cedar_obj_free_f, 0},
      {"pool G twice", kPoolG, cedar_obj_free_g, 0},
      {"the six-object pool twice", kPool96, cedar_obj_free_96, 0},
      {"pool H twice", kPoolH, cedar_obj_free_h, 0},
      {"pool A twice", kPoolA, cedar_obj_free_a, 0},
      {"pool F off a record boundary", kPoolF, cedar_obj_free_f, 2},
      {"pool G below its records", kPoolG, cedar_obj_free_g, -96},
      {"pool H past its records", kPoolH, cedar_obj_free_h, 16 * 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilds the pools for the row, so that records still out from the row before do not count
    // here.
    SetUp();
    const CedarObjPool& p = kCedarPools[c.pool];
    // Two taken, the first given back once: the record is free already.
    cedar_pool_take(p);
    const uint32_t first = cedar_cpu.a0;
    // This record stays out, so the pool is not whole when the bad return comes and the refusal
    // cannot rest on that.
    cedar_pool_take(p);
    if (c.offset == 0) {
      cedar_cpu.a1 = first;
      c.free();
    }
    const uint32_t pointer = rd32(cedar_wram(p.pointer));
    const uint8_t free = Count(p.free_count);
    said_.Clear();
    cedar_cpu.a1 = uint32_t(int32_t(first) + c.offset);
    // Gives the address the pool's own letter, so that a wrong letter cannot be the reason for the
    // refusal.
    wr8(cedar_cpu.a1 + kObjPool, uint8_t(p.letter));
    c.free();
    EXPECT_EQ(Said(), 1u);
    EXPECT_EQ(rd32(cedar_wram(p.pointer)), pointer);
    EXPECT_EQ(Count(p.free_count), free);
    // The next two takes hand out two different records.
    cedar_pool_take(p);
    const uint32_t a = cedar_cpu.a0;
    cedar_pool_take(p);
    // A record stacked twice would come out of both takes.
    EXPECT_NE(a, cedar_cpu.a0);
  }
}

TEST_F(Pools, FiveReturnsInARowReturnAPoolDObjectOnceKeepingWhatTheyDoNotClear) {
  cedar_obj_alloc_d();
  const uint32_t o = cedar_cpu.a0;
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjKind, 'B');
  wr16(o + kObjStep, 0x0204);
  wr16(o + kObjSpeedY, 99);
  wr32(o + kObjY, 0x00400000);
  wr32(o + kObjRoutine, 0x1234);
  wr8(o + 68, 5);
  cedar_cpu.a1 = o;
  // Runs the table's routines on one pool D record without reloading a1. Only the one for 'D' may
  // act; the others must pass over the record silently, before and after its return.
  for (CedarRoutine r : cedar_obj_free_table) r();
  EXPECT_EQ(Said(), 0u);
  EXPECT_EQ(Count(kCedarPools[kPoolD].free_count), 28);
  EXPECT_EQ(Count(kCedarPools[kPoolD].used_count), 0);
  EXPECT_EQ(rd8(o + kObjState), 0u);
  EXPECT_EQ(rd8(o + kObjKind), 0u);
  EXPECT_EQ(rd16(o + kObjStep), 0u);
  EXPECT_EQ(rd16(o + kObjSpeedY), 0u);
  EXPECT_EQ(rd8(o + kObjPool), uint32_t('D'));
  // From here on, fields the return leaves alone: whoever relies on a returned record being blank
  // would find the old position and routine.
  EXPECT_EQ(rd32(o + kObjY), 0x00400000u);
  EXPECT_EQ(rd32(o + kObjRoutine), 0x1234u);
  EXPECT_EQ(rd8(o + 68), 5u);
  EXPECT_EQ(cedar_cpu.a4, rd32(cedar_wram(kCedarPools[kPoolD].pointer)));
}

}  // namespace
