// The instruction helpers: BCD flags, rotations through X, MOVEM round trips
// and the condition-code masks.
#include <gtest/gtest.h>

#include <cstring>

#include "translate68k/runtime/instr.h"
#include "translate68k/tests/test_board.h"

namespace {

// N and Z share one signed value: below 0 means N, 0 means Z, above 0 neither, so both cannot hold
// at once. In the tables x is 0 or 1, while c is 0 or -1.
struct Flags {
  int32_t result;
  uint32_t x;
  int32_t c;
};

void SetFlags(Flags f) {
  cpu.result = f.result;
  cpu.flag_x = f.x;
  cpu.flag_c = f.c;
}

bool N() { return cpu.result < 0; }
bool Z() { return cpu.result == 0; }

TEST(Instr, WorkRamDisplacementBecomesAnUnsignedOffset) {
  // The arcade's negative displacement from a5 reaches the same byte.
  EXPECT_EQ(A5Offset(-0x7D0D), 0x82F3u);
  cpu.a5 = testboard::Ram(0);
  wr8(cpu.a5 + A5Offset(-0x7D0D), 0x5A);
  EXPECT_EQ(testboard::ram[0x82F3], 0x5A);
}

TEST(Instr, BigEndianAccessorsKeepTheArcadeByteOrder) {
  const uint32_t a = testboard::Ram(0x100);
  wr16be(a, 0x1234);
  EXPECT_EQ(testboard::ram[0x100], 0x12);
  EXPECT_EQ(rd8(a + 1), 0x34);
  wr32be(a, 0xA1B2C3D4);
  EXPECT_EQ(rd16be(a), 0xA1B2);
  EXPECT_EQ(rd16(a), 0xB2A1);  // the same bytes read in native order
  // A native write on a little-endian host puts 0x44 at the lowest address, and the big-endian
  // read takes that byte as the top one.
  wr32(a, 0x11223344);
  EXPECT_EQ(rd32be(a), 0x44332211u);
}

struct BcdCase {
  const char* name;
  uint8_t src, dst;
  uint32_t x_in;
  // Seeds N and Z before the call. The two abcd rows that start at 1 enter with Z clear and must
  // leave with it set by a byte of 00.
  int32_t result_in;
  uint8_t out;
  uint32_t x;  // carry follows extend
  int z;       // -1: negative, 1: zero, 0: neither
};

// 99 + 99 + X is 199, which leaves 99 and a carry; 00 - 01 borrows 100 and leaves 99. The digit A
// in 0x0A counts as ten, so the decimal adjustment gives 0x10.
TEST(Instr, AbcdAndSbcdWorkDecimallyAndKeepZeroForTheLastByte) {
  const BcdCase cases[] = {
      {"abcd 99+01 carries to 00", 0x01, 0x99, 0, 1, 0x00, 1, 1},
      {"abcd 45+38", 0x38, 0x45, 0, 0, 0x83, 0, 0},
      {"abcd extend adds one", 0x00, 0x09, 1, 0, 0x10, 0, 0},
      {"abcd 99+99+X", 0x99, 0x99, 1, 0, 0x99, 1, 0},
      {"abcd 00+00 sets zero", 0x00, 0x00, 0, 1, 0x00, 0, 1},
      {"abcd bad nibble enters as is", 0x0A, 0x00, 0, 0, 0x10, 0, 0},
      {"sbcd 00-01 borrows to 99", 0x01, 0x00, 0, 0, 0x99, 1, -1},
      {"sbcd 50-25", 0x25, 0x50, 0, 0, 0x25, 0, 0},
      {"sbcd 10-09-X is zero", 0x09, 0x10, 1, 0, 0x00, 0, 1},
      {"sbcd 00-00-X borrows", 0x00, 0x00, 1, 0, 0x99, 1, -1},
  };
  for (const BcdCase& t : cases) {
    SetFlags({t.result_in, t.x_in, 0});
    uint8_t dst = t.dst;
    (t.name[0] == 'a' ? abcd : sbcd)(&t.src, &dst);
    EXPECT_EQ(dst, t.out) << t.name;
    EXPECT_EQ(cpu.flag_x, t.x) << t.name;
    EXPECT_EQ(cpu.flag_c, t.x ? -1 : 0) << t.name;
    EXPECT_EQ(N(), t.z == -1) << t.name;  // abcd never sets negative
    EXPECT_EQ(Z(), t.z == 1) << t.name;
  }
}

// The byte becomes 0 - operand - X in decimal: 0x50 with X set gives 100 - 50 - 1 = 49 and a
// borrow. The 12345 must survive, since this helper sets X and C but not N or Z.
TEST(Instr, NbcdNegatesAndLeavesResultAlone) {
  struct {
    uint8_t in;
    uint32_t x_in;
    uint8_t out;
    uint32_t x;
  } cases[] = {{0x01, 0, 0x99, 1}, {0x00, 0, 0x00, 0}, {0x00, 1, 0x99, 1}, {0x50, 1, 0x49, 1}};
  for (auto& t : cases) {
    SetFlags({12345, t.x_in, 0});
    uint8_t b = t.in;
    nbcd(nullptr, &b);
    EXPECT_EQ(b, t.out);
    EXPECT_EQ(cpu.flag_x, t.x);
    EXPECT_EQ(cpu.flag_c, t.x ? -1 : 0);
    EXPECT_EQ(cpu.result, 12345);
  }
}

TEST(Instr, BcdChainAddsAScoreByteByByte) {
  // 00 99 99 99 + 00 00 00 01 from the least significant byte, X cleared first.
  uint8_t score[4] = {0x00, 0x99, 0x99, 0x99};
  const uint8_t add[4] = {0x00, 0x00, 0x00, 0x01};
  ccr_set(0);
  // X in cpu is the link between the calls, so the index must run down from 3: 99 + 01 gives 00
  // with X 1, the next two 99s turn to 00 the same way, and 00 + X ends as 01 with X 0.
  for (int i = 3; i >= 0; --i) abcd(&add[i], &score[i]);
  EXPECT_EQ(std::memcmp(score, "\x01\x00\x00\x00", 4), 0);
  EXPECT_EQ(cpu.flag_x, 0u);
}

struct RotCase {
  const char* name;
  int width;
  bool left;
  uint32_t v;
  // In the byte rows 0 acts as 8 and 9 acts as 1, so a count of 9 is not a full turn of the 9-bit
  // ring.
  int32_t count;
  uint32_t x_in;
  uint32_t out;
  uint32_t x;
};

// Take roxl.l by 8: 0x12345678 sends out its top byte 0x12. The last bit out, 0, becomes X; the
// old X, 0, and the seven bits before the last, 0x09, enter at the bottom, giving 0x34567809.
TEST(Instr, RotationsThroughExtend) {
  const RotCase cases[] = {
      {"roxl.b 1", 8, true, 0x80, 1, 0, 0x00, 1},
      {"roxl.b 1 brings X in", 8, true, 0x01, 1, 1, 0x03, 0},
      {"roxl.b 0 is 8", 8, true, 0x01, 0, 0, 0x00, 1},
      {"roxl.b 8", 8, true, 0x03, 8, 0, 0x01, 1},
      {"roxl.b 9 is 1", 8, true, 0x81, 9, 0, 0x02, 1},
      {"roxl.b 8 with X", 8, true, 0x02, 8, 1, 0x81, 0},
      {"roxl.w 4", 16, true, 0x1234, 4, 0, 0x2340, 1},
      {"roxl.l 1", 32, true, 0x80000001, 1, 1, 0x00000003, 1},
      {"roxl.l 8", 32, true, 0x12345678, 8, 0, 0x34567809, 0},
      {"roxr.b 1", 8, false, 0x01, 1, 0, 0x00, 1},
      {"roxr.b 1 brings X in", 8, false, 0x02, 1, 1, 0x81, 0},
      {"roxr.b 0 is 8", 8, false, 0x80, 0, 0, 0x00, 1},
      {"roxr.b 9 is 1", 8, false, 0x03, 9, 0, 0x01, 1},
      {"roxr.w 4", 16, false, 0x1238, 4, 1, 0x1123, 1},
      {"roxr.l 1", 32, false, 0x00000003, 1, 0, 0x00000001, 1},
      {"roxr.l 2 with X", 32, false, 0x00000002, 2, 1, 0x40000000, 1},
  };
  for (const RotCase& t : cases) {
    SetFlags({0, t.x_in, 0});
    // Fills the bits above the operand with a pattern the helper must leave alone: 0x1234 at width
    // 16 starts as 0xDEAD1234. Shifting a 32-bit value by 32 is undefined, so the long form has
    // its own branch here and in the masks below.
    uint32_t reg = 0xDEAD0000u & (t.width == 32 ? 0 : 0xFFFFFFFFu << t.width);
    reg |= t.v;
    const uint32_t high = t.width == 32 ? 0 : reg & ~((1u << t.width) - 1);
    if (t.left) (t.width == 8 ? roxl_b : t.width == 16 ? roxl_w : roxl_l)(&reg, t.count);
    else (t.width == 8 ? roxr_b : t.width == 16 ? roxr_w : roxr_l)(&reg, t.count);
    const uint32_t low = t.width == 32 ? reg : reg & ((1u << t.width) - 1);
    EXPECT_EQ(low, t.out) << t.name;
    EXPECT_EQ(reg - low, high) << t.name << ": bits above the width changed";
    EXPECT_EQ(cpu.flag_x, t.x) << t.name;
    EXPECT_EQ(cpu.flag_c, t.x ? -1 : 0) << t.name;
    // The expected result is sign-extended from the operand's width, so that its sign gives N: a
    // byte of 0x81 must leave -127, not 129.
    const int32_t sign = t.width == 8 ? sx8(t.out) : t.width == 16 ? sx16(t.out) : int32_t(t.out);
    EXPECT_EQ(cpu.result, sign) << t.name;
  }
}

TEST(Instr, RotatingNinePlacesTwiceRoundTheRingRestoresTheByte) {
  // A byte and X form a 9-bit ring: nine rotations of 1 bring it back.
  uint8_t b = 0xA5;
  cpu.flag_x = 1;
  // Nine separate calls are needed, because a single call with count 9 rotates one place.
  for (int i = 0; i < 9; ++i) roxl_b(&b, 1);
  EXPECT_EQ(b, 0xA5);
  EXPECT_EQ(cpu.flag_x, 1u);
  for (int i = 0; i < 9; ++i) roxr_b(&b, 1);
  EXPECT_EQ(b, 0xA5);
}

void LoadRegisters(uint32_t base) {
  uint32_t* regs[] = {&cpu.a0, &cpu.a1, &cpu.a2, &cpu.a3, &cpu.a4, &cpu.a5, &cpu.a6,
                      &cpu.d0, &cpu.d1, &cpu.d2, &cpu.d3, &cpu.d4, &cpu.d5, &cpu.d6, &cpu.d7};
  // Each register gets its own value with bit 15 set, so a word push has to store a negative sign
  // extension. d0 is entry 7 and gets base + 0x07078707.
  for (uint32_t i = 0; i < 15; ++i) *regs[i] = base + i * 0x01010101u + 0x8000u;
}

TEST(Instr, MovemRoundTripRestoresRegistersAndStack) {
  const uint32_t top = testboard::Ram(0x4000);
  for (bool longs : {false, true}) {
    // Bit 0 stands for a7, which the helpers skip: 0x8001 moves d0 alone and lowers sp2 by 4. Word
    // pushes also take 4 bytes a register, so one formula serves both forms.
    for (uint32_t mask : {0xFFFEu, 0xFFFFu, 0x8001u, 0x0102u, 0x7F00u, 0x00FEu}) {
      cpu = CpuState{};
      cpu.sp2 = top;
      cpu.a7 = 0x12345678;
      LoadRegisters(0x10000000);
      const CpuState before = cpu;
      (longs ? movem_push_l : movem_push_w)(mask);
      EXPECT_EQ(cpu.sp2, top - 4 * uint32_t(__builtin_popcount(mask & 0xFFFE))) << std::hex << mask;
      LoadRegisters(0x20000000);  // clobber
      const CpuState clobbered = cpu;
      (longs ? movem_pop_l : movem_pop_w)(mask);
      EXPECT_EQ(cpu.sp2, top) << std::hex << mask;
      // Both tables follow the mask: bits 1 to 7 are a6 down to a0, bits 8 to 15 are d7 down to
      // d0.
      uint32_t CpuState::* const as[] = {&CpuState::a6, &CpuState::a5, &CpuState::a4, &CpuState::a3,
                                          &CpuState::a2, &CpuState::a1, &CpuState::a0};
      uint32_t CpuState::* const ds[] = {&CpuState::d7, &CpuState::d6, &CpuState::d5, &CpuState::d4,
                                          &CpuState::d3, &CpuState::d2, &CpuState::d1, &CpuState::d0};
      for (int bit = 1; bit < 16; ++bit) {
        uint32_t CpuState::* r = bit < 8 ? as[bit - 1] : ds[bit - 8];
        uint32_t want = clobbered.*r;
        if (mask & (1u << bit)) {
          // Address registers come back whole even from the word form. A data register then takes
          // its low 16 bits from the stack and keeps the upper half it had before the pop.
          if (bit < 8 || longs) want = before.*r;
          else want = (clobbered.*r & 0xFFFF0000u) | (before.*r & 0xFFFFu);
        }
        EXPECT_EQ(cpu.*r, want) << std::hex << "mask " << mask << " bit " << std::dec << bit;
      }
      EXPECT_EQ(cpu.a7, 0x12345678u);  // a7 is never moved
    }
  }
}

TEST(Instr, MovemPushOrderAndSignExtension) {
  cpu = CpuState{};
  cpu.sp2 = testboard::Ram(0x4000);
  cpu.a6 = 0xAAAA0006;
  cpu.a0 = 0xAAAA0000;
  cpu.d7 = 0x1234FFFE;
  cpu.d0 = 0x56780001;
  movem_push_w(0x8182);  // a6 (bit 1), a0 (bit 7), d7 (bit 8), d0 (bit 15)
  // The last pushed (d0) is on top.
  EXPECT_EQ(rd32(cpu.sp2), 0x00000001u);
  EXPECT_EQ(rd32(cpu.sp2 + 4), 0xFFFFFFFEu);  // d7's low half, sign-extended
  EXPECT_EQ(rd32(cpu.sp2 + 8), 0xAAAA0000u);
  EXPECT_EQ(rd32(cpu.sp2 + 12), 0xAAAA0006u);
}

// ccr_set stores -1 for N, 0 for Z and 1 for neither. ccr_and turns result into 1 when it clears
// the condition that held, and otherwise keeps the value, such as -3. ccr_or leaves result alone
// unless N or Z is in the mask.
TEST(Instr, ConditionCodeMasks) {
  struct {
    const char* name;
    void (*op)(uint32_t);
    uint32_t mask;
    Flags in;
    Flags out;
  } cases[] = {
      {"set 0 clears all", ccr_set, 0, {-5, 1, -1}, {1, 0, 0}},
      {"set C", ccr_set, kCcrC, {0, 0, 0}, {1, 0, -1}},
      {"set Z", ccr_set, kCcrZ, {7, 0, 0}, {0, 0, 0}},
      {"set N", ccr_set, kCcrN, {7, 0, 0}, {-1, 0, 0}},
      {"set N and Z: Z wins", ccr_set, kCcrN | kCcrZ, {7, 0, 0}, {0, 0, 0}},
      {"set X", ccr_set, kCcrX, {0, 0, -1}, {1, 1, 0}},
      {"and clears X", ccr_and, 0xEF, {-3, 1, -1}, {-3, 0, -1}},
      {"and clears C", ccr_and, 0xFE, {0, 1, -1}, {0, 1, 0}},
      {"and clears N", ccr_and, ~kCcrN, {-3, 0, 0}, {1, 0, 0}},
      {"and clears Z", ccr_and, ~kCcrZ, {0, 0, 0}, {1, 0, 0}},
      {"and clearing N keeps a set Z", ccr_and, ~kCcrN, {0, 0, 0}, {0, 0, 0}},
      {"and clearing Z keeps a set N", ccr_and, ~kCcrZ, {-3, 0, 0}, {-3, 0, 0}},
      {"and with all bits keeps all", ccr_and, 0x1F, {-3, 1, -1}, {-3, 1, -1}},
      {"or C", ccr_or, kCcrC, {5, 0, 0}, {5, 0, -1}},
      {"or N", ccr_or, kCcrN, {5, 0, 0}, {-1, 0, 0}},
      {"or Z after N", ccr_or, kCcrN | kCcrZ, {5, 0, 0}, {0, 0, 0}},
      {"or X", ccr_or, kCcrX, {5, 0, 0}, {5, 1, 0}},
      {"or 0 keeps all", ccr_or, 0, {-2, 1, -1}, {-2, 1, -1}},
  };
  for (auto& t : cases) {
    SetFlags(t.in);
    t.op(t.mask);
    EXPECT_EQ(cpu.result, t.out.result) << t.name;
    EXPECT_EQ(cpu.flag_x, t.out.x) << t.name;
    EXPECT_EQ(cpu.flag_c, t.out.c) << t.name;
  }
}

TEST(Instr, MoveLongAsHalvesFirstHalfFirst) {
  uint8_t buf[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Copying four bytes at once would leave 1 2 1 2 3 4 7 8; by halves, the second read sees the 1
  // 2 just stored.
  move_l_halves(buf + 2, buf);  // overlapping: the first half lands before the second is read
  const uint8_t want[8] = {1, 2, 1, 2, 1, 2, 7, 8};
  EXPECT_EQ(std::memcmp(buf, want, 8), 0);
  uint8_t d[4];
  move_l_halves(d, "\x11\x22\x33\x44");
  EXPECT_EQ(std::memcmp(d, "\x11\x22\x33\x44", 4), 0);
}

}  // namespace
