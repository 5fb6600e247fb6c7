// The helpers' effects: each operation on every operand kind it has, the
// flags it defines and those it keeps, and the moves, stack and blocks.
#include <gtest/gtest.h>

#include <string>

#include "translatez80/tests/z80_test_support.h"

namespace {

using z80test::Call;
using z80test::ResetMachine;
using z80test::SetFlags;

// An operand kind: where a test puts the value, the argument the member
// takes, and where it reads the result back.
struct Kind {
  const char* name;  // as the members' names spell it
  // Stores v and returns the argument for the call: 0 where the member takes none, the
  // displacement for (IX+d) and (IY+d), or the immediate itself.
  int (*put)(uint8_t v);
  // Null for the immediate, which has no place to read back, so a caller that includes that kind
  // must test it first.
  uint8_t (*get)();
};

// The comma expressions do the store and then yield the 0 that put has to return.
const Kind kRegisterKinds[] = {
    {"b", [](uint8_t v) { return z80.set_b(v), 0; }, [] { return z80.b(); }},
    {"c", [](uint8_t v) { return z80.set_c(v), 0; }, [] { return z80.c(); }},
    {"d", [](uint8_t v) { return z80.set_d(v), 0; }, [] { return z80.d(); }},
    {"e", [](uint8_t v) { return z80.set_e(v), 0; }, [] { return z80.e(); }},
    {"h", [](uint8_t v) { return z80.set_h(v), 0; }, [] { return z80.h(); }},
    {"l", [](uint8_t v) { return z80.set_l(v), 0; }, [] { return z80.l(); }},
};
// (HL) at 0x4000; (IX-1) at 0x000F; (IY+2) past 0xFFFF at 0x0001.
const Kind kMemoryKinds[] = {
    {"hl_ind", [](uint8_t v) { return z80.hl = 0x4000, z80mem.wr8(0x4000, v), 0; }, [] { return z80mem.rd8(0x4000); }},
    {"ixd", [](uint8_t v) { return z80.ix = 0x0010, z80mem.wr8(0x000F, v), -1; }, [] { return z80mem.rd8(0x000F); }},
    {"iyd", [](uint8_t v) { return z80.iy = 0xFFFF, z80mem.wr8(0x0001, v), 2; }, [] { return z80mem.rd8(0x0001); }},
};
const Kind kAccumulator = {"a", [](uint8_t v) { return z80.a = v, 0; }, [] { return z80.a; }};
const Kind kImmediate = {"n", [](uint8_t v) { return int(v) | 0x300; }, nullptr};  // high bits ignored

// The kinds of an operation: registers, (HL), (IX+d), (IY+d), and A or n.
std::vector<Kind> KindsWith(const Kind& extra) {
  // Six registers, three memory forms and the extra kind make ten.
  std::vector<Kind> kinds(std::begin(kRegisterKinds), std::end(kRegisterKinds));
  kinds.insert(kinds.end(), std::begin(kMemoryKinds), std::end(kMemoryKinds));
  kinds.push_back(extra);
  return kinds;
}

// Where a table's comment says so, -1 in an expected flag means the operation keeps the value it
// had on entry.
struct Flags {
  int z, c;
};

// Flags on entry often oppose the outcome, so a helper that forgets to write one fails: 0x20 -
// 0x20 enters with Z 0 and C 1 and leaves with Z 1 and C 0. For sbc_a, 0x10 - 0x10 - 1 wraps to
// 0xFF and sets C.
TEST(Z80Helpers, ArithmeticAndLogicOnEveryOperand) {
  struct Case {
    const char* op;  // the name before the operand
    uint8_t a, v;
    Flags in;
    uint8_t out;
    Flags flags;
  };
  const Case cases[] = {
      {"add_a", 0x80, 0x80, {0, 0}, 0x00, {1, 1}},
      {"add_a", 0xFF, 0x01, {0, 0}, 0x00, {1, 1}},
      {"add_a", 0x15, 0x27, {1, 1}, 0x3C, {0, 0}},
      {"adc_a", 0xFF, 0x00, {0, 1}, 0x00, {1, 1}},  // the carry goes in
      {"adc_a", 0x10, 0x01, {1, 1}, 0x12, {0, 0}},
      {"sub", 0x20, 0x20, {0, 1}, 0x00, {1, 0}},
      {"sub", 0x10, 0x20, {1, 0}, 0xF0, {0, 1}},
      {"sbc_a", 0x10, 0x10, {0, 1}, 0xFF, {0, 1}},  // the borrow goes in
      {"sbc_a", 0x12, 0x01, {0, 1}, 0x10, {0, 0}},
      {"cp", 0x20, 0x20, {0, 1}, 0x20, {1, 0}},  // A is kept
      {"cp", 0x10, 0x20, {1, 0}, 0x10, {0, 1}},
      {"and", 0xF0, 0x3C, {1, 1}, 0x30, {0, 0}},  // logic clears C
      {"and", 0x0F, 0xF0, {0, 1}, 0x00, {1, 0}},
      {"xor", 0xFF, 0xFF, {0, 1}, 0x00, {1, 0}},
      {"xor", 0x0F, 0xF0, {1, 0}, 0xFF, {0, 0}},
      {"or", 0x80, 0x01, {1, 1}, 0x81, {0, 0}},
      {"or", 0x00, 0x00, {0, 0}, 0x00, {1, 0}},
  };
  for (const Case& t : cases) {
    // A is left out as an operand here, because t.v and t.a would need the same register;
    // operations of A on itself have their own test below.
    for (const Kind& k : KindsWith(kImmediate)) {
      const std::string name = std::string("z80_") + t.op + "_" + k.name;
      ResetMachine();
      const int arg = k.put(t.v);
      z80.a = t.a;
      // H starts at 1 and must still be 1 afterwards: these plain forms leave it alone, and the
      // _hc forms are the ones that record it.
      SetFlags(t.in.z, t.in.c, 1);
      Call(name, arg);
      EXPECT_EQ(z80.a, t.out) << name << " " << int(t.a) << ", " << int(t.v);
      EXPECT_EQ(z80.zf, t.flags.z) << name;
      EXPECT_EQ(z80.cf, t.flags.c) << name;
      EXPECT_EQ(z80.hf, 1) << name << " records no half carry";
      if (k.get) {
        EXPECT_EQ(k.get(), t.v) << name << " leaves its operand";
      }
    }
  }
}

// inc and dec leave C as it was, while the shifts put the bit that falls out into C: sla of 0x81
// is 0x102, so 0x02 stays and C is 1. sra repeats the sign bit, which turns 0x80 into 0xC0.
TEST(Z80Helpers, IncrementDecrementAndShiftsWriteBackToEveryOperand) {
  struct Case {
    const char* op;
    uint8_t v;
    Flags in;
    uint8_t out;
    Flags flags;  // c -1: kept
  };
  const Case cases[] = {
      {"inc", 0xFF, {0, 1}, 0x00, {1, -1}},
      {"inc", 0x7F, {1, 0}, 0x80, {0, -1}},
      {"dec", 0x01, {0, 0}, 0x00, {1, -1}},
      {"dec", 0x00, {1, 1}, 0xFF, {0, -1}},
      {"rlc", 0x81, {1, 0}, 0x03, {0, 1}},
      {"rrc", 0x01, {1, 0}, 0x80, {0, 1}},
      {"rl", 0x80, {0, 0}, 0x00, {1, 1}},
      {"rl", 0x01, {1, 1}, 0x03, {0, 0}},  // the old carry comes in
      {"rr", 0x01, {0, 1}, 0x80, {0, 1}},
      {"rr", 0x02, {1, 0}, 0x01, {0, 0}},
      {"sla", 0x81, {1, 0}, 0x02, {0, 1}},
      {"sra", 0x80, {1, 1}, 0xC0, {0, 0}},
      {"sra", 0x01, {0, 0}, 0x00, {1, 1}},
      {"srl", 0x81, {1, 0}, 0x40, {0, 1}},
  };
  for (const Case& t : cases) {
    // A takes the place of the immediate, since the result has to be written back somewhere; get
    // is therefore set for each kind in this loop.
    for (const Kind& k : KindsWith(kAccumulator)) {
      const std::string name = std::string("z80_") + t.op + "_" + k.name;
      ResetMachine();
      const int arg = k.put(t.v);
      SetFlags(t.in.z, t.in.c, 1);
      Call(name, arg);
      EXPECT_EQ(k.get(), t.out) << name << " " << int(t.v);
      EXPECT_EQ(z80.zf, t.flags.z) << name;
      EXPECT_EQ(z80.cf, t.flags.c < 0 ? t.in.c : t.flags.c) << name;
      EXPECT_EQ(z80.hf, 1) << name;
    }
  }
}

// For bit 3 the operand is first 0x08, where BIT must give Z 0, then 0xF7, where it must give Z 1.
// The second value has the other seven bits set, so testing a wrong bit fails.
TEST(Z80Helpers, SingleBitsOnEveryOperand) {
  for (const Kind& k : KindsWith(kAccumulator)) {
    for (int b = 0; b < 8; ++b) {
      const std::string at = std::to_string(b) + "_" + k.name;
      const uint8_t bit = uint8_t(1 << b);
      ResetMachine();
      int arg = k.put(bit);
      SetFlags(1, 1);
      Call("z80_bit_" + at, arg);
      EXPECT_EQ(z80.zf, 0) << at;
      EXPECT_EQ(z80.cf, 1) << at;
      arg = k.put(uint8_t(~bit));
      Call("z80_bit_" + at, arg);
      EXPECT_EQ(z80.zf, 1) << at;
      EXPECT_EQ(k.get(), uint8_t(~bit)) << at << " BIT changes nothing";
      // RES starts from 0xFF and SET works on what RES left, with no new put between them: for bit
      // 3 that is 0xFF, 0xF7, 0xFF.
      arg = k.put(0xFF);
      SetFlags(0, 0);
      Call("z80_res_" + at, arg);
      EXPECT_EQ(k.get(), uint8_t(~bit)) << at;
      Call("z80_set_" + at, arg);
      EXPECT_EQ(k.get(), 0xFF) << at;
      EXPECT_EQ(z80.zf, 0) << at << " RES and SET keep the flags";
      EXPECT_EQ(z80.cf, 0) << at;
    }
  }
  ResetMachine();  // (IX+d) reaches below IX
  z80.ix = 0x0010;
  z80mem.wr8(0x000F, 0x80);
  z80_bit_7_ixd(-1);
  EXPECT_EQ(z80.zf, 0);
  // Bits 0 to 6 are set here, so Z can be 1 only if the member looks at bit 7 alone.
  z80mem.wr8(0x000F, 0x7F);
  z80_bit_7_ixd(-1);
  EXPECT_EQ(z80.zf, 1);
}

// Source and destination are the same register, so the old A must be used for both: 0x80 + 0x80 +
// 1 is 0x101, leaving 0x01 and C. neg is 0 - A, so 0x80 stays 0x80 with a borrow, and 0x00 is the
// row without one.
TEST(Z80Helpers, OperationsOfAOnItself) {
  struct Case {
    const char* name;
    uint8_t a;
    Flags in;
    uint8_t out;
    Flags flags;  // -1: kept
  };
  const Case cases[] = {
      {"z80_add_a_a", 0x80, {0, 0}, 0x00, {1, 1}},
      {"z80_adc_a_a", 0x80, {0, 1}, 0x01, {0, 1}},
      {"z80_sub_a", 0x42, {0, 1}, 0x00, {1, 0}},
      {"z80_sbc_a_a", 0x42, {1, 1}, 0xFF, {0, 1}},
      {"z80_cp_a", 0x42, {0, 1}, 0x42, {1, 0}},
      {"z80_and_a", 0x00, {0, 1}, 0x00, {1, 0}},  // the program's test of A
      {"z80_and_a", 0x42, {1, 1}, 0x42, {0, 0}},
      {"z80_xor_a", 0x42, {0, 1}, 0x00, {1, 0}},  // and its clearing of A
      {"z80_or_a", 0x42, {1, 1}, 0x42, {0, 0}},
      {"z80_cpl", 0x5A, {1, 1}, 0xA5, {-1, -1}},
      {"z80_neg", 0x00, {0, 1}, 0x00, {1, 0}},
      {"z80_neg", 0x80, {1, 0}, 0x80, {0, 1}},
      {"z80_neg", 0x01, {1, 0}, 0xFF, {0, 1}},
      {"z80_scf", 0x42, {1, 0}, 0x42, {-1, 1}},
      {"z80_ccf", 0x42, {0, 1}, 0x42, {-1, 0}},
      {"z80_ccf", 0x42, {0, 0}, 0x42, {-1, 1}},
      {"z80_rlca", 0x81, {1, 0}, 0x03, {-1, 1}},  // the A rotates keep Z
      {"z80_rrca", 0x01, {0, 0}, 0x80, {-1, 1}},
      {"z80_rrca", 0x01, {1, 0}, 0x80, {-1, 1}},
      {"z80_rla", 0x80, {0, 0}, 0x00, {-1, 1}},
      {"z80_rla", 0x01, {0, 1}, 0x03, {-1, 0}},
      {"z80_rra", 0x01, {1, 1}, 0x80, {-1, 1}},
      {"z80_sra_a", 0x80, {1, 1}, 0xC0, {0, 0}},
      {"z80_sra_a", 0x01, {0, 0}, 0x00, {1, 1}},
  };
  for (const Case& t : cases) {
    ResetMachine();
    z80.a = t.a;
    SetFlags(t.in.z, t.in.c);
    Call(t.name);
    EXPECT_EQ(z80.a, t.out) << t.name << " " << int(t.a);
    EXPECT_EQ(z80.zf, t.flags.z < 0 ? t.in.z : t.flags.z) << t.name << " " << int(t.a);
    EXPECT_EQ(z80.cf, t.flags.c < 0 ? t.in.c : t.flags.c) << t.name << " " << int(t.a);
  }
}

// The helper does the decrement and leaves the branch to its caller, which tests Z. B = 0 wraps to
// 0xFF with Z 0, so a loop entered with B = 0 makes 256 passes.
TEST(Z80Helpers, DjnzIsDecBAndOverwritesZ) {
  struct Case {
    uint8_t b;
    int z_in;
    uint8_t out;
    int z;
  };
  const Case cases[] = {{1, 0, 0x00, 1}, {0, 1, 0xFF, 0}, {2, 1, 0x01, 0}};
  for (const Case& t : cases) {
    ResetMachine();
    // B is the high byte of BC; the 0x77 in C shows that a wrap of B does not disturb the low
    // byte.
    z80.bc = uint16_t(t.b << 8 | 0x77);
    SetFlags(t.z_in, 1);
    z80_djnz();
    EXPECT_EQ(z80.b(), t.out) << int(t.b);
    EXPECT_EQ(z80.c(), 0x77);
    EXPECT_EQ(z80.zf, t.z) << int(t.b);
    EXPECT_EQ(z80.cf, 1);
  }
  // A DJNZ loop ends on B = 0 whatever Z was before each step.
  ResetMachine();
  // B goes 3, 2, 1, 0. If the helper kept Z, the 1 set in the body would end the loop after one
  // pass.
  z80.set_b(3);
  int passes = 0;
  do {
    ++passes;
    SetFlags(1, 0);  // the loop's body leaves Z set
    z80_djnz();
  } while (!z80.zf);
  EXPECT_EQ(passes, 3);
}

// The first call leaves a binary result with H and C, and the adjustment corrects it: 0x15 + 0x27
// = 0x3C, whose low digit is above 9, so adding 6 gives 0x42. 0x09 + 0x09 = 0x12 looks decimal
// already, and H alone tells that 6 is due. For 0x42 - 0x15 = 0x2D, H makes it subtract 6, giving
// 0x27.
TEST(Z80Helpers, DecimalAdjustAfterTheHalfCarryForms) {
  struct Case {
    const char* first;  // the half-carry form
    uint8_t a, v;
    int c_in;
    const char* adjust;
    uint8_t out;
    Flags flags;
  };
  const Case cases[] = {
      {"z80_add_a_n_hc", 0x15, 0x27, 0, "z80_daa_add", 0x42, {0, 0}},
      {"z80_add_a_n_hc", 0x99, 0x01, 0, "z80_daa_add", 0x00, {1, 1}},
      {"z80_add_a_n_hc", 0x09, 0x09, 0, "z80_daa_add", 0x18, {0, 0}},  // H set, low nibble 2
      {"z80_add_a_n_hc", 0x90, 0x90, 0, "z80_daa_add", 0x80, {0, 1}},  // C out of the addition
      {"z80_add_a_e_hc", 0x45, 0x38, 0, "z80_daa_add", 0x83, {0, 0}},
      {"z80_add_a_c_hc", 0x62, 0x02, 0, "z80_daa_add", 0x64, {0, 0}},
      {"z80_adc_a_d_hc", 0x49, 0x50, 1, "z80_daa_add", 0x00, {1, 1}},
      {"z80_sub_n_hc", 0x42, 0x15, 0, "z80_daa_sub", 0x27, {0, 0}},
      {"z80_sub_n_hc", 0x00, 0x01, 0, "z80_daa_sub", 0x99, {0, 1}},  // the borrow stays
      {"z80_sub_n_hc", 0x10, 0x10, 0, "z80_daa_sub", 0x00, {1, 0}},
  };
  for (const Case& t : cases) {
    ResetMachine();
    z80.a = t.a;
    z80.bc = t.v;    // C for z80_add_a_c_hc
    z80.de = t.v;    // E for z80_add_a_e_hc
    // Must follow the assignment to de, which sets D to 0 because t.v is a single byte.
    z80.set_d(t.v);  // D for z80_adc_a_d_hc
    SetFlags(0, t.c_in, 0);
    Call(t.first, t.v);
    // Reads the H and C left by the call above, so nothing may touch the flags between the two.
    Call(t.adjust);
    EXPECT_EQ(z80.a, t.out) << t.first << " " << int(t.a) << ", " << int(t.v);
    EXPECT_EQ(z80.zf, t.flags.z) << t.first;
    EXPECT_EQ(z80.cf, t.flags.c) << t.first;
  }
  // The half carry itself, from each form.
  struct Half {
    const char* name;
    uint8_t a, v;
    int c_in, h;
  };
  const Half halves[] = {
      {"z80_add_a_n_hc", 0x08, 0x08, 0, 1}, {"z80_add_a_n_hc", 0x08, 0x07, 0, 0},
      {"z80_adc_a_d_hc", 0x0E, 0x01, 1, 1}, {"z80_adc_a_d_hc", 0x0E, 0x00, 1, 0},
      {"z80_sub_n_hc", 0x10, 0x01, 0, 1},   {"z80_sub_n_hc", 0x11, 0x01, 0, 0},
  };
  for (const Half& t : halves) {
    ResetMachine();
    z80.a = t.a;
    z80.set_d(t.v);
    // H starts as the opposite of what is expected, so the form has to write it in both
    // directions. 0x0E + 0x01 + 1 = 0x10 carries out of bit 3; 0x0E + 0x00 + 1 = 0x0F does not.
    SetFlags(0, t.c_in, 1 - t.h);
    Call(t.name, t.v);
    EXPECT_EQ(z80.hf, t.h) << t.name << " " << int(t.a) << ", " << int(t.v);
  }
}

TEST(Z80Helpers, LoadsCopyAndKeepTheFlags) {
  struct Case {
    const char* name;
    // The member's arguments in order: an address, immediate or displacement, then a second value
    // where one is needed, as in z80_ld_ixd_n, which takes the displacement 1 and then the byte
    // 0xEE.
    int x, y;
    uint16_t at;  // the byte or word read back; 0: a register
    uint16_t expect;
    uint16_t (*read)();
  };
  const Case cases[] = {
      {"z80_ld_b_c", 0, 0, 0, 0x22, [] { return uint16_t(z80.b()); }},
      {"z80_ld_l_hl_ind", 0, 0, 0, 0x99, [] { return uint16_t(z80.l()); }},  // (HL) read before L changes
      {"z80_ld_hl_ind_a", 0, 0, 0x1066, 0x11, nullptr},
      {"z80_ld_a_bc_ind", 0, 0, 0, 0x5B, [] { return uint16_t(z80.a); }},
      {"z80_ld_de_ind_a", 0, 0, 0x4433, 0x11, nullptr},
      {"z80_ld_nn_ind_a", 0xFFFF, 0, 0xFFFF, 0x11, nullptr},
      {"z80_ld_e_n", 0x1A5, 0, 0, 0xA5, [] { return uint16_t(z80.e()); }},
      {"z80_ld_hl_ind_n", 0x3C, 0, 0x1066, 0x3C, nullptr},
      {"z80_ld_b_ixd", -2, 0, 0, 0x77, [] { return uint16_t(z80.b()); }},
      {"z80_ld_iyd_h", 5, 0, 0x0004, 0x10, nullptr},
      {"z80_ld_ixd_n", 1, 0xEE, 0x2001, 0xEE, nullptr},
      {"z80_ld_de_nn", 0xBEEF, 0, 0, 0xBEEF, [] { return z80.de; }},
      {"z80_ld_hl_nn_ind", 0x2000, 0, 0, 0x0077, [] { return z80.hl; }},
      {"z80_ld_nn_ind_ix", 0x3000, 0, 0x3000, 0x2000, nullptr},
      {"z80_ld_sp_iy", 0, 0, 0, 0xFFFF, [] { return z80.sp; }},
  };
  for (const Case& t : cases) {
    ResetMachine();
    // Each row depends on these addresses: IX - 2 is 0x1FFE, which holds 0x77, and IY + 5 wraps
    // from 0xFFFF to 0x0004, where H, 0x10, is stored.
    z80.a = 0x11;
    z80.bc = 0x5B22;
    z80.de = 0x4433;
    z80.hl = 0x1066;
    z80.ix = 0x2000;
    z80.iy = 0xFFFF;
    z80mem.wr8(0x1066, 0x99);
    z80mem.wr8(0x5B22, 0x5B);
    z80mem.wr8(0x1FFE, 0x77);
    z80mem.wr16(0x2000, 0x0077);
    SetFlags(1, 0);
    Call(t.name, t.x, t.y);
    // For memory rows the width follows the expected value: 0x2000 is read back as a word, 0x11 as
    // a byte. A new row that stores a word of 0xFF or less would have only its low byte compared.
    const uint16_t got = t.read ? t.read() : (t.expect > 0xFF ? z80mem.rd16(t.at) : z80mem.rd8(t.at));
    EXPECT_EQ(got, t.expect) << t.name;
    EXPECT_EQ(z80.zf, 1) << t.name;
    EXPECT_EQ(z80.cf, 0) << t.name;
  }
  ResetMachine();  // a word stored at 0xFFFF: L there, H at 0x0000
  z80.hl = 0xA1B2;
  z80_ld_nn_ind_hl(0xFFFF);
  EXPECT_EQ(z80mem.rd8(0xFFFF), 0xB2);
  EXPECT_EQ(z80mem.rd8(0x0000), 0xA1);
}

// The add rows keep Z even when the sum is 0x0000, while adc and sbc set Z from the 16-bit result.
// adc of 0x4000 with itself and C is 0x8001; sbc of 0x1000 from itself with C wraps to 0xFFFF and
// borrows.
TEST(Z80Helpers, SixteenBitArithmetic) {
  struct Case {
    const char* name;
    uint16_t dst, src;  // HL (IX, IY) and the other pair
    Flags in;
    uint16_t out;
    Flags flags;  // z -1: kept
  };
  const Case cases[] = {
      {"z80_add_hl_de", 0xFFFF, 0x0001, {1, 0}, 0x0000, {-1, 1}},
      {"z80_add_hl_de", 0xFFFF, 0x0001, {0, 0}, 0x0000, {-1, 1}},
      {"z80_add_hl_bc", 0x1234, 0x1111, {1, 1}, 0x2345, {-1, 0}},
      {"z80_add_hl_hl", 0x8001, 0x8001, {0, 0}, 0x0002, {-1, 1}},
      {"z80_add_ix_de", 0xEF00, 0x0020, {1, 1}, 0xEF20, {-1, 0}},
      {"z80_add_iy_sp", 0x1000, 0xF800, {1, 0}, 0x0800, {-1, 1}},
      {"z80_adc_hl_de", 0xFFFF, 0x0000, {0, 1}, 0x0000, {1, 1}},
      {"z80_adc_hl_hl", 0x4000, 0x4000, {1, 1}, 0x8001, {0, 0}},
      {"z80_sbc_hl_de", 0x1000, 0x1000, {0, 0}, 0x0000, {1, 0}},
      {"z80_sbc_hl_de", 0x1000, 0x1000, {1, 1}, 0xFFFF, {0, 1}},
      {"z80_sbc_hl_bc", 0x0100, 0x0001, {1, 0}, 0x00FF, {0, 0}},
      {"z80_sbc_hl_hl", 0x1234, 0x1234, {0, 1}, 0xFFFF, {0, 1}},
      {"z80_sbc_hl_hl", 0x1234, 0x1234, {0, 0}, 0x0000, {1, 0}},
  };
  for (const Case& t : cases) {
    ResetMachine();
    const std::string name = t.name;
    // Relies on names of the form z80_, a three-letter operation and an underscore, which puts the
    // destination pair at index 8. An operation of another length would pick the wrong register.
    const char dst = name[8];  // 'h', 'i' (ix or iy by name[9])
    uint16_t& d = dst == 'h' ? z80.hl : (name[9] == 'x' ? z80.ix : z80.iy);
    z80.bc = z80.de = z80.sp = t.src;
    // Comes after the sources are filled. In the rows that pair HL with itself dst and src are
    // equal, as one register holds both.
    d = t.dst;
    SetFlags(t.in.z, t.in.c);
    Call(t.name);
    EXPECT_EQ(d, t.out) << t.name << " " << t.dst << ", " << t.src;
    EXPECT_EQ(z80.zf, t.flags.z < 0 ? t.in.z : t.flags.z) << t.name;
    EXPECT_EQ(z80.cf, t.flags.c) << t.name;
  }
  ResetMachine();  // increments and decrements wrap and keep the flags
  z80.sp = 0xFFFF;
  z80.iy = 0x0000;
  SetFlags(0, 1);
  z80_inc_sp();
  z80_dec_iy();
  EXPECT_EQ(z80.sp, 0x0000);
  EXPECT_EQ(z80.iy, 0xFFFF);
  EXPECT_EQ(z80.zf, 0);
  EXPECT_EQ(z80.cf, 1);
}

TEST(Z80Helpers, StackAndExchanges) {
  ResetMachine();
  z80.sp = 0xF800;
  z80.a = 0x12;
  SetFlags(1, 1);
  // A goes to the higher address and the flag byte below it. z80_pop_af has to rebuild Z and C
  // from that byte, so A and both flags are cleared before it runs.
  z80_push_af();
  EXPECT_EQ(z80mem.rd8(0xF7FF), 0x12);
  EXPECT_EQ(z80mem.rd8(0xF7FE), 0x06);
  SetFlags(0, 0);
  z80.a = 0;
  z80_pop_af();
  EXPECT_EQ(z80.a, 0x12);
  EXPECT_EQ(z80.zf, 1);
  EXPECT_EQ(z80.cf, 1);

  z80.bc = 0xCAFE;
  z80.de = 0;
  z80_push_bc();
  // The stack holds plain words, so a pair may be popped into a different one.
  z80_pop_de();
  EXPECT_EQ(z80.de, 0xCAFE);
  EXPECT_EQ(z80.sp, 0xF800);
  z80.ix = 0x1111;
  z80.iy = 0x2222;
  z80_push_ix();
  z80_push_iy();
  // IY was pushed last and comes off first, so IX receives it and the two values trade places.
  z80_pop_ix();
  z80_pop_iy();
  EXPECT_EQ(z80.ix, 0x2222);
  EXPECT_EQ(z80.iy, 0x1111);

  struct Exchange {
    const char* name;
    // Condenses what the exchange touches into one word that can be compared. For z80_exx the
    // three pairs XOR to 0x070E, against 0 from the cleared alternate set.
    uint16_t (*probe)();
  };
  const Exchange exchanges[] = {
      {"z80_ex_af_af_alt", [] { return uint16_t(z80.a << 8 | z80.zf << 1 | z80.cf); }},
      {"z80_exx", [] { return uint16_t(z80.bc ^ z80.de ^ z80.hl); }},
      {"z80_ex_de_hl", [] { return z80.de; }},
  };
  for (const Exchange& x : exchanges) {
    ResetMachine();
    z80.a = 0x34;
    z80.a_alt = 0x56;
    z80.bc = 0x0102;
    z80.de = 0x0304;
    z80.hl = 0x0508;
    SetFlags(1, 0, 1);
    const uint16_t before = x.probe();
    Call(x.name);
    // One call must show a change; otherwise a helper that does nothing would pass the check that
    // two calls restore the state.
    EXPECT_NE(x.probe(), before) << x.name;
    EXPECT_EQ(z80.hf, 1) << x.name << " H stays";
    Call(x.name);
    EXPECT_EQ(x.probe(), before) << x.name << " twice restores";
    EXPECT_EQ(z80.zf, 1) << x.name;
    EXPECT_EQ(z80.cf, 0) << x.name;
  }
  ResetMachine();
  z80.a = 1;
  z80_ex_af_af_alt();  // A', Z' and C' come in (all 0 at load)
  EXPECT_EQ(z80.a, 0);
  EXPECT_EQ(z80.a_alt, 1);
  ResetMachine();
  z80.de = 1;
  z80.hl = 2;
  z80_ex_de_hl();
  EXPECT_EQ(z80.de, 2);
  EXPECT_EQ(z80.hl, 1);
}

TEST(Z80Helpers, BlockMoves) {
  ResetMachine();  // the fill the reset routine makes
  for (uint32_t a = 0xE000; a < 0xF000; ++a) z80mem.wr8(uint16_t(a), 0x5A);
  z80.hl = 0xE000;
  // The destination is one byte ahead of the source, so each step copies the byte just written and
  // the 0 at 0xE000 spreads through 0xEFFF. A move that preserved overlapping data would shift the
  // old 0x5A bytes along instead.
  z80.de = 0xE001;
  z80.bc = 0x0FFF;
  z80mem.wr8(0xE000, 0);
  SetFlags(1, 1);
  z80_ldir();
  for (uint32_t a = 0xE000; a < 0xF000; ++a) ASSERT_EQ(z80mem.rd8(uint16_t(a)), 0) << a;
  EXPECT_EQ(z80mem.rd8(0xF000), 0);  // untouched (zero before too)
  EXPECT_EQ(z80.hl, 0xEFFF);
  EXPECT_EQ(z80.de, 0xF000);
  EXPECT_EQ(z80.bc, 0);
  EXPECT_EQ(z80.zf, 1);
  EXPECT_EQ(z80.cf, 1);

  ResetMachine();  // BC 0: 65,536 bytes, across 0xFFFF, each the one before
  // Each byte starts as the high half of its own address, so the first one copied, at 0x8000, is
  // 0x80. After 65,536 steps that value fills memory, and HL and DE are back where they started.
  for (uint32_t a = 0; a < 0x10000; ++a) z80mem.wr8(uint16_t(a), uint8_t(a >> 8));
  z80.hl = 0x8000;
  z80.de = 0x8001;
  z80.bc = 0;
  z80_ldir();
  EXPECT_EQ(z80.bc, 0);
  EXPECT_EQ(z80.hl, 0x8000);
  EXPECT_EQ(z80.de, 0x8001);
  for (uint32_t a = 0; a < 0x10000; ++a) ASSERT_EQ(z80mem.rd8(uint16_t(a)), 0x80) << a;

  ResetMachine();
  for (int i = 0; i < 4; ++i) z80mem.wr8(uint16_t(0x1000 + i), uint8_t(0xA0 + i));
  // lddr runs downwards, so HL and DE point at the last byte of each block. They finish one below
  // the first byte, and 0x1FFF must stay untouched.
  z80.hl = 0x1003;
  z80.de = 0x2003;
  z80.bc = 4;
  z80_lddr();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(z80mem.rd8(uint16_t(0x2000 + i)), 0xA0 + i);
  EXPECT_EQ(z80mem.rd8(0x1FFF), 0);
  EXPECT_EQ(z80.hl, 0x0FFF);
  EXPECT_EQ(z80.de, 0x1FFF);
  EXPECT_EQ(z80.bc, 0);

  ResetMachine();  // one step, across 0xFFFF
  z80mem.wr8(0xFFFF, 0x42);
  z80.hl = 0xFFFF;
  z80.de = 0x0100;
  // With BC at 2, a member that repeated like ldir would leave 0 here; a single step leaves 1.
  z80.bc = 2;
  z80_ldi();
  EXPECT_EQ(z80mem.rd8(0x0100), 0x42);
  EXPECT_EQ(z80.hl, 0x0000);
  EXPECT_EQ(z80.de, 0x0101);
  EXPECT_EQ(z80.bc, 1);
}

}  // namespace
