// Decimal digit strings: the four-digit counters (their carry and borrow
// kept inside the four digits), the counts of 0 running 256 steps, the
// string arithmetic, tests and comparisons, the number cells' blanking,
// the text block's layout and the table of additions.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/screens/digits.h"
#include "titles/cedar/tests/cedar_support.h"

namespace {

// Each test loads digit strings into work RAM and addresses into the registers of cedar_cpu, calls
// one routine, then reads back both the memory and the registers, because callers depend on where
// a0 and a1 end up. SetUp resets the machine, and since the tests reuse the same two places in
// RAM, each case writes its strings again before its call.
class Digits : public ::testing::Test {
 protected:
  void SetUp() override { cedartest::ResetMachine(); }
  // A string of work RAM at `at`, first byte first.
  static void Put(uint32_t at, const std::vector<uint8_t>& v) {
    for (size_t k = 0; k < v.size(); ++k) wr8(cedar_wram(at + uint32_t(k)), v[k]);
  }
  static std::vector<uint8_t> Get(uint32_t at, size_t n) {
    std::vector<uint8_t> v(n);
    for (size_t k = 0; k < n; ++k) v[k] = uint8_t(rd8(cedar_wram(at + uint32_t(k))));
    return v;
  }
  // The two places lie 0x100 bytes apart, so the longest data used here, eight digits or eight
  // two-byte cells, cannot run from one into the other.
  static constexpr uint32_t kAt = 0x2000, kOther = 0x2100;
};

// Counters hold their lowest digit first: 9 0 0 0 is nine, and one step up gives 0 1 0 0, which is
// ten. The digit strings of the next test run the other way, highest digit first.
TEST_F(Digits, CountersStepWithinTheirFourDigitsAndCountsOfZeroRun256Times) {
  const struct Case {
    std::vector<uint8_t> before;
    bool up;
    std::vector<uint8_t> after;
    uint32_t a0_from_start;  // where a0 ends, behind the last digit changed
  } cases[] = {
      {{9, 0, 0, 0}, true, {0, 1, 0, 0}, 2},
      {{3, 0, 0, 0}, true, {4, 0, 0, 0}, 1},
      {{9, 9, 9, 9}, true, {0, 0, 0, 0}, 4},
      {{0, 0, 0, 0}, false, {9, 9, 9, 9}, 4},
      {{0, 1, 0, 0}, false, {9, 0, 0, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.before));
    Put(kAt, c.before);
    wr8(cedar_wram(kAt + 4), 0x5a);  // the byte behind stays
    // The counters are handed the address behind their fourth digit, not that of the first.
    cedar_cpu.a0 = cedar_wram(kAt + 4);
    cedar_cpu.d0 = 0x1234, cedar_cpu.d1 = 0x5678;
    c.up ? cedar_counter_inc() : cedar_counter_dec();
    EXPECT_EQ(Get(kAt, 4), c.after);
    EXPECT_EQ(rd8(cedar_wram(kAt + 4)), 0x5au);
    EXPECT_EQ(cedar_cpu.a0, cedar_wram(kAt + c.a0_from_start));
    EXPECT_EQ(cedar_cpu.d1, 0x5678u);
    // Only the step down is held to keeping d0; for the step up d0 is left unchecked.
    if (!c.up) {
      EXPECT_EQ(cedar_cpu.d0, 0x1234u);
    }
  }
  // The coin routine's credit counter reads as the credits while they are
  // below 10; the routine keeps a0 and d1.
  Put(kWrCreditCounter, {0, 0, 0, 0});
  for (uint32_t n = 1; n < 10; ++n) {
    cedar_cpu.a0 = 0x1234, cedar_cpu.d1 = 0x5678;
    cedar_coin_credit();
    EXPECT_EQ(Get(kWrCreditCounter, 4), (std::vector<uint8_t>{uint8_t(n), 0, 0, 0})) << n;
    EXPECT_EQ(cedar_cpu.a0, 0x1234u);
    EXPECT_EQ(cedar_cpu.d1, 0x5678u);
  }
  // Counts: 0 is 256 steps; a0 kept.
  const struct Count {
    uint8_t d0;
    bool up;
    // 256 steps up from zero read 6 5 2 0, lowest digit first; 256 steps down wrap to 10000 - 256
    // = 9744, so 4 4 7 9.
    std::vector<uint8_t> after;
  } counts[] = {{0, true, {6, 5, 2, 0}}, {3, true, {3, 0, 0, 0}}, {0, false, {4, 4, 7, 9}}};
  for (const Count& c : counts) {
    Put(kAt, {0, 0, 0, 0});
    cedar_cpu.a0 = cedar_wram(kAt + 4);
    // Bit 8 is set to show that only the low byte counts: 0x103 must give 3 steps, not 259.
    cedar_cpu.d0 = 0x100 | c.d0;
    c.up ? cedar_counter_add() : cedar_counter_sub();
    EXPECT_EQ(Get(kAt, 4), c.after) << int(c.d0);
    EXPECT_EQ(cedar_cpu.a0, cedar_wram(kAt + 4));
  }
}

TEST_F(Digits, StringsAddAndSubtractFromTheEndAndTestAndCompareFromTheStart) {
  // 0 4 7 9 + 0 5 3 2 = 1 0 1 1; the registers end at the starts.
  Put(kAt, {0, 4, 7, 9});
  Put(kOther, {0, 5, 3, 2});
  // d0 is the number of digits less one, so 3 means four digits, and both addresses point behind
  // the last digit.
  cedar_cpu.a0 = cedar_wram(kAt + 4), cedar_cpu.a1 = cedar_wram(kOther + 4), cedar_cpu.d0 = 3;
  cedar_digits_add();
  EXPECT_EQ(Get(kAt, 4), (std::vector<uint8_t>{1, 0, 1, 1}));
  EXPECT_EQ(cedar_cpu.a0, cedar_wram(kAt));
  EXPECT_EQ(cedar_cpu.a1, cedar_wram(kOther));
  // 1 0 1 1 - 0 5 3 2 = 0 4 7 9; d0, a0 and a1 kept.
  cedar_cpu.a0 = cedar_wram(kAt + 4), cedar_cpu.a1 = cedar_wram(kOther + 4), cedar_cpu.d0 = 3;
  cedar_digits_sub();
  EXPECT_EQ(Get(kAt, 4), (std::vector<uint8_t>{0, 4, 7, 9}));
  EXPECT_EQ(cedar_cpu.a0, cedar_wram(kAt + 4));
  EXPECT_EQ(cedar_cpu.d0, 3u);
  // The fixed lengths: seven and eight digits.
  Put(kAt, {9, 9, 9, 9, 9, 9, 9, 9});
  Put(kOther, {0, 0, 0, 0, 0, 0, 0, 1});
  cedar_cpu.a0 = cedar_wram(kAt + 8), cedar_cpu.a1 = cedar_wram(kOther + 8);
  // Only the last seven digits take part: 9999999 + 1 turns them to zeros and the carry is
  // dropped, so the leading 9 stays.
  cedar_digits_add7();
  EXPECT_EQ(Get(kAt, 8), (std::vector<uint8_t>{9, 0, 0, 0, 0, 0, 0, 0}));
  cedar_cpu.a0 = cedar_wram(kAt + 8), cedar_cpu.a1 = cedar_wram(kOther + 8);
  // All eight digits take part here, so the borrow reaches the first one: 90000000 - 1 = 89999999.
  cedar_digits_sub8();
  EXPECT_EQ(Get(kAt, 8), (std::vector<uint8_t>{8, 9, 9, 9, 9, 9, 9, 9}));

  Put(kAt, {0, 0, 0, 0, 3, 0, 0, 0});
  cedar_cpu.a0 = cedar_wram(kAt);
  EXPECT_EQ(cedar_digits_test4(), 0);
  EXPECT_EQ(cedar_digits_test5(), 1);
  // The low byte of d2 holds the digit that ended the test, here the 3 in fifth place.
  EXPECT_EQ(cedar_cpu.d2 & 0xff, 3u);
  cedar_cpu.d0 = 3;
  EXPECT_EQ(cedar_digits_test(), 0);

  const struct Cmp {
    std::vector<uint8_t> a0, a1;
    // 0 is equal, 1 means the string at a0 is greater, 2 that it is smaller. The first differing
    // digit decides: 1234 against 1199 gives 1 at the second digit, whatever follows.
    int result;
  } cmps[] = {{{1, 2, 3, 4}, {1, 2, 3, 4}, 0}, {{1, 2, 3, 4}, {1, 1, 9, 9}, 1}, {{1, 2, 3, 4}, {1, 3, 0, 0}, 2}};
  for (const Cmp& c : cmps) {
    Put(kAt, c.a0);
    Put(kOther, c.a1);
    cedar_cpu.a0 = cedar_wram(kAt), cedar_cpu.a1 = cedar_wram(kOther);
    EXPECT_EQ(cedar_digits_cmp4(), c.result) << testing::PrintToString(c.a1);
  }
}

TEST_F(Digits, NumberCellsBlankLeadingZerosButTheLastDigitAndKeepTheirRegisters) {
  constexpr uint16_t B = kCedarBlankDigitCell;
  // A digit is below 0x10, so the OR acts as an addition: D(7) is 0x17 plus the base.
  const auto D = [](int d) { return uint16_t((d | 0x10) + kCedarDigitCellBase); };
  // Zeros are blanked only before the first other digit: 0 3 0 7 keeps its inner zero, and 0 0 0 0
  // still shows its last. cedar_num_cells_all blanks nothing, so 0 0 4 shows both zeros.
  const struct Case {
    void (*writer)();
    std::vector<uint8_t> digits;
    std::vector<uint16_t> cells;
  } cases[] = {
      {cedar_num_cells4, {0, 0, 0, 0}, {B, B, B, D(0)}},
      {cedar_num_cells4, {0, 3, 0, 7}, {B, D(3), D(0), D(7)}},
      {cedar_num_cells3, {5, 0, 0}, {D(5), D(0), D(0)}},
      {cedar_num_cells8, {0, 0, 0, 0, 0, 1, 2, 0}, {B, B, B, B, B, D(1), D(2), D(0)}},
      {cedar_num_cells_all, {0, 0, 4}, {D(0), D(0), D(4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.digits));
    Put(kAt, c.digits);
    cedar_cpu.a0 = cedar_wram(kAt), cedar_cpu.a1 = cedar_wram(kOther);
    cedar_cpu.d0 = 0x10, cedar_cpu.d1 = uint32_t(c.digits.size() - 1), cedar_cpu.d2 = 0xabcd;
    // The copy is taken after the registers are loaded, so it holds what the writer was given.
    const CedarCpuState before = cedar_cpu;
    c.writer();
    for (size_t k = 0; k < c.cells.size(); ++k) EXPECT_EQ(rd16(cedar_wram(kOther + 2 * uint32_t(k))), c.cells[k]) << k;
    EXPECT_EQ(cedar_cpu.a0, before.a0);
    EXPECT_EQ(cedar_cpu.a1, before.a1);
    EXPECT_EQ(cedar_cpu.d0, before.d0);
    EXPECT_EQ(cedar_cpu.d1, before.d1);
    EXPECT_EQ(cedar_cpu.d2, before.d2);
  }
}

TEST_F(Digits, TheTextBlockGoesDownItsLinesAndTheAdditionTableBySelectedMasks) {
  // Two lines of two cells at offset 0x100, attribute 0x2200; one code empty.
  alignas(2) static uint8_t record[6 + 8];
  // The words are the offset, the size, the attribute and then four codes, stored down each column
  // before moving to the next.
  const uint16_t words[] = {0x100, 0x0202, 0x2200, 0x41, kCedarTextEmpty, 0x43, 0x44};
  for (size_t k = 0; k < 7; ++k) {
    wr16(Addr(record) + 2 * uint32_t(k), words[k]);
  }
  wr16(cedar_wram(kWrTextBlockWord), 7);
  cedar_cpu.a0 = Addr(record);
  cedar_cpu.d4 = 9;
  cedar_cpu.a7 = cedar_wram(0x3000);  // a stack for the saved registers
  const CedarCpuState before = cedar_cpu;
  cedar_text_block();
  const uint32_t plane = cedar_image_addr(kCedarPlane1);
  const struct Cell {
    uint32_t offset;
    // A line down adds 0x80 and a column adds 4, a code word and an attribute word. The second
    // code therefore lands at 0x180 and the third at 0x104. The empty code gets its own cell with
    // attribute 1 instead of the record's 0x2200.
    uint16_t code, attribute;
  } cells[] = {{0x100, 0x41, 0x2200}, {0x180, kCedarTextEmptyCell, 1}, {0x104, 0x43, 0x2200}, {0x184, 0x44, 0x2200}};
  for (const Cell& c : cells) {
    EXPECT_EQ(rd16(plane + c.offset), c.code) << c.offset;
    EXPECT_EQ(rd16(plane + c.offset + 2), c.attribute) << c.offset;
  }
  // The word was set to 7 before the call, so a zero here shows that the routine cleared it.
  EXPECT_EQ(rd16(cedar_wram(kWrTextBlockWord)), 0u);
  EXPECT_EQ(cedar_cpu.a0, before.a0);
  EXPECT_EQ(cedar_cpu.a7, before.a7);

  // The records whose masks meet d0 or d3 are added: 0100 + 1000 = 1100.
  Put(kAt, {0, 0, 0, 0});
  cedar_cpu.a0 = cedar_wram(kAt + 4), cedar_cpu.d0 = 0x0001, cedar_cpu.d3 = 0x0004;
  cedar_digits_add_table();
  EXPECT_EQ(Get(kAt, 4), (std::vector<uint8_t>{1, 1, 0, 0}));
  // Unlike cedar_digits_add, which leaves a0 at the start of the string, the table routine gives
  // it back pointing behind the last digit.
  EXPECT_EQ(cedar_cpu.a0, cedar_wram(kAt + 4));
  EXPECT_EQ(cedar_cpu.d3, 0x0004u);
}

}  // namespace
