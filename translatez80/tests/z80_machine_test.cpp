// The machine model: words, the stack and indexed addresses wrap inside the
// 64 KB image; register halves stay apart; AF survives a push and a pop.
#include <gtest/gtest.h>

#include <type_traits>

#include "translatez80/tests/z80_test_support.h"

namespace {

using z80test::ResetMachine;
using z80test::SetFlags;

TEST(Z80Machine, EveryAddressWrapsInsideTheImage) {
  struct Case {
    const char* what;
    void (*run)();
    uint16_t at[2];  // where the bytes land
    uint8_t bytes[2];
    uint16_t sp;  // SP afterwards (where the case moves it)
  };
  const Case cases[] = {
      {"word write at 0xFFFF", [] { z80mem.wr16(0xFFFF, 0xBBAA); }, {0xFFFF, 0x0000}, {0xAA, 0xBB}, 0},
      {"push with SP 0x0001",
       [] {
         z80.sp = 0x0001;
         Z80PushWord(0x1234);
       },
       {0x0000, 0xFFFF}, {0x12, 0x34}, 0xFFFF},
      {"(IX+d) with IX 0 and d -1",
       [] {
         z80.ix = 0x0000;
         z80.a = 0x5A;
         z80_ld_ixd_a(-1);
       },
       {0xFFFF, 0xFFFF}, {0x5A, 0x5A}, 0},
      {"(IY+d) past 0xFFFF",
       [] {
         z80.iy = 0xFFF0;
         z80_ld_iyd_n(0x7F, 0x1C3);  // only the low 8 bits of n count
       },
       {0x006F, 0x006F}, {0xC3, 0xC3}, 0},
  };
  for (const Case& c : cases) {
    ResetMachine();
    c.run();
    EXPECT_EQ(z80mem.rd8(c.at[0]), c.bytes[0]) << c.what;
    EXPECT_EQ(z80mem.rd8(c.at[1]), c.bytes[1]) << c.what;
    EXPECT_EQ(z80.sp, c.sp) << c.what;
  }
  ResetMachine();
  z80mem.wr8(0xFFFF, 0x34);
  z80mem.wr8(0x0000, 0x12);
  EXPECT_EQ(z80mem.rd16(0xFFFF), 0x1234);
  z80.sp = 0xFFFF;  // a pop there reads the same two bytes and wraps
  EXPECT_EQ(Z80PopWord(), 0x1234);
  EXPECT_EQ(z80.sp, 0x0001);
}

TEST(Z80Machine, RegisterHalvesStayApart) {
  ResetMachine();
  z80.hl = 0x12FF;
  z80_inc_l();
  EXPECT_EQ(z80.l(), 0x00);
  EXPECT_EQ(z80.h(), 0x12);  // no carry into H
  EXPECT_EQ(z80.zf, 1);
  z80.bc = 0x0000;
  z80_dec_b();
  EXPECT_EQ(z80.bc, 0xFF00);  // C untouched by the borrow
  z80.set_e(0x34);
  z80.set_d(0x12);
  EXPECT_EQ(z80.de, 0x1234);
}

TEST(Z80Machine, PushAndPopOfAfKeepZCAndALeaveH) {
  ResetMachine();
  z80.sp = 0xF800;
  SetFlags(/*z=*/1, /*c=*/0, /*h=*/1);
  z80.a = 0x9C;
  z80_push_af();
  SetFlags(0, 1, 1);
  z80.a = 0x00;
  z80_pop_af();
  EXPECT_EQ(z80.a, 0x9C);
  EXPECT_EQ(z80.zf, 1);
  EXPECT_EQ(z80.cf, 0);
  EXPECT_EQ(z80.hf, 1);  // neither saved nor restored
  EXPECT_EQ(z80.sp, 0xF800);
  SetFlags(0, 1, 0);
  z80_pop_af();  // one pop too many: it reads what lies above SP
  EXPECT_EQ(z80.sp, 0xF802);
  EXPECT_EQ(z80.a, 0x00);
  EXPECT_EQ(z80.zf, 0);
  EXPECT_EQ(z80.cf, 0);
  EXPECT_EQ(z80.hf, 0);
}

// Routines read the flags; only the helpers write them, and a record is
// copied whole.
static_assert(!std::is_assignable_v<Z80Flag&, int>);
static_assert(!std::is_assignable_v<Z80Flag&, const Z80Flag&>);
static_assert(std::is_copy_assignable_v<Z80Cpu>);
static_assert(std::is_trivially_copyable_v<Z80Cpu>);

TEST(Z80Machine, ARecordCopiedWholeKeepsItsFlags) {
  ResetMachine();
  SetFlags(1, 1);
  z80.hl = 0xBEEF;
  const Z80Cpu saved = z80;
  SetFlags(0, 0);
  z80.hl = 0;
  z80 = saved;
  EXPECT_EQ(z80.hl, 0xBEEF);
  EXPECT_EQ(z80.zf, 1);
  EXPECT_EQ(z80.cf, 1);
}

}  // namespace
