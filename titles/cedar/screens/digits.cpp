// Decimal digit strings and number cells (see digits.h).
#include "titles/cedar/screens/digits.h"

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/tasks.h"

namespace {

// The routines here take arguments and leave results in this one register set, so a helper that
// calls another must save the registers the callee changes.
CedarCpuState& C() { return cedar_cpu; }
uint32_t Lo16(uint32_t v) { return v & 0xffff; }

// Four digits: the counters never carry or borrow out of them, so a credit
// counter's overflow cannot reach the sound ring's read offset behind it.
constexpr uint32_t kCounterDigits = 4;

// Stops at the first non-zero byte, so d2's low byte ends as that digit, or 0 when all are zero:
// 0, 0, 7, 3 gives 1 with 7 in d2.
int Test(uint32_t digits) {
  CedarCpuState& c = C();
  uint32_t sum = 0;
  int result = 0;
  for (uint32_t k = 0; k < digits; ++k) {
    const uint8_t v = rd8(c.a0 + k);
    sum += v;
    if (v != 0) {
      result = 1;
      break;
    }
  }
  c.d2 = (c.d2 & ~0xffu) | (sum & 0xff);
  return result;
}

// The first differing pair decides, which compares numbers only because the highest digit comes
// first: 0, 9 against 1, 0 gives 2.
int Cmp(uint32_t pairs) {
  const CedarCpuState& c = C();
  for (uint32_t k = 0; k < pairs; ++k) {
    const uint8_t a = rd8(c.a0 + k), b = rd8(c.a1 + k);
    if (b < a) return 1;
    if (b > a) return 2;
  }
  return 0;
}

// Both counts go in less one. The blanking changes d2, so d1 and d2 are put back here.
void Cells(uint32_t digits, uint32_t blank) {
  CedarCpuState& c = C();
  const uint32_t d1 = c.d1, d2 = c.d2;
  c.d2 = digits - 1;
  c.d1 = blank;
  cedar_num_cells_blank();
  c.d1 = d1;
  c.d2 = d2;
}

void TextBlock(uint32_t pause) {
  CedarCpuState& c = C();
  cedar_regs_push_all();
  const uint32_t record = c.a0;
  const uint32_t plane = cedar_image_addr(kCedarPlane1);
  const uint32_t start = rd16(record), lines = rd8(record + 2), cells = rd8(record + 3), attribute = rd16(record + 4);
  uint32_t code = record + 6;
  for (uint32_t line = 0; line < lines; ++line) {
    for (uint32_t k = 0; k < cells; ++k, code += 2) {
      const uint32_t at = plane + ((start + 4 * line + 128 * k) & 0xffff);
      const uint16_t v = uint16_t(rd16(code));
      wr16(at, v == kCedarTextEmpty ? kCedarTextEmptyCell : v);
      wr16(at + 2, v == kCedarTextEmpty ? 1u : attribute);
      if (pause != 0) {
        // The offsets are the loop's own, so a pause loses none of them.
        c.d0 = pause;
        cedar_task_sleep();
      }
    }
  }
  wr16(cedar_wram(kWrTextBlockWord), 0);
  cedar_regs_pop_all();
}

}  // namespace

namespace {

// One step of the counter behind a0, up (a digit reaching 10 becomes 0
// and carries) or down (a 0 becomes 9 and borrows); a0 ends behind the
// last digit changed.
void Step(bool up) {
  CedarCpuState& c = C();
  const uint32_t end = c.a0;
  // The lowest digit lies four bytes before a0, so a carry or borrow moves to higher addresses: 9,
  // 9, 0, 0 (99) steps up to 0, 0, 1, 0, with a0 behind the third byte.
  for (uint32_t p = end - kCounterDigits; p < end; ++p) {
    const uint32_t v = rd8(p);
    if (up ? v + 1 != 10 : v != 0) {
      wr8(p, up ? v + 1 : v - 1);
      c.a0 = p + 1;
      return;
    }
    wr8(p, up ? 0 : 9);
  }
  c.a0 = end;
}

// d0's low byte steps (0: 256), a0 kept.
void Steps(bool up) {
  CedarCpuState& c = C();
  const uint32_t a0 = c.a0, n = (c.d0 & 0xff) == 0 ? 256 : c.d0 & 0xff;
  for (uint32_t k = 0; k < n; ++k) {
    // Step moves a0, so each round must start again from the counter's end.
    c.a0 = a0;
    Step(up);
  }
  c.a0 = a0;
}

}  // namespace

void cedar_coin_credit() {
  CedarCpuState& c = C();
  const uint32_t a0 = c.a0;
  // The counter routines want the address behind the last digit: 0x644 + 4 = 0x648.
  c.a0 = cedar_wram(kWrCreditCounter + kCounterDigits);
  cedar_counter_inc();
  c.a0 = a0;
}

void cedar_counter_inc() { Step(true); }
void cedar_counter_dec() { Step(false); }
void cedar_counter_add() { Steps(true); }
void cedar_counter_sub() { Steps(false); }

void cedar_digits_add() {
  CedarCpuState& c = C();
  uint32_t carry = 0;
  for (uint32_t k = 0; k <= Lo16(c.d0); ++k) {
    --c.a0;
    --c.a1;
    // With digits 0-9 and a carry the sum is at most 19, so taking off 10 once is enough. 0, 9, 5
    // plus 0, 0, 7 gives 1, 0, 2; a carry out of the first digit is dropped.
    uint32_t s = rd8(c.a0) + rd8(c.a1) + carry;
    carry = s >= 10 ? 1 : 0;
    if (carry != 0) s -= 10;
    wr8(c.a0, s);
  }
}

void cedar_digits_add7() {
  // Only the low word is set, and d0 is left changed, unlike in cedar_digits_sub8.
  C().d0 = (C().d0 & ~0xffffu) | 6;
  cedar_digits_add();
}

void cedar_digits_sub() {
  CedarCpuState& c = C();
  int borrow = 0;
  for (uint32_t k = 1; k <= Lo16(c.d0) + 1; ++k) {
    // A borrow out of the first digit is dropped, so a larger a1 string wraps: 0, 3 minus 0, 5
    // leaves 9, 8.
    int d = int(rd8(c.a0 - k)) - (int(rd8(c.a1 - k)) + borrow);
    borrow = d < 0 ? 1 : 0;
    if (borrow != 0) d += 10;
    wr8(c.a0 - k, uint32_t(d));
  }
}

void cedar_digits_sub8() {
  CedarCpuState& c = C();
  const uint32_t d0 = c.d0;
  c.d0 = (c.d0 & ~0xffffu) | 7;
  cedar_digits_sub();
  c.d0 = d0;
}

int cedar_digits_test() { return Test(Lo16(C().d0) + 1); }
int cedar_digits_test16() { return Test(16); }
int cedar_digits_test8() { return Test(8); }
int cedar_digits_test5() { return Test(5); }
int cedar_digits_test4() { return Test(4); }
int cedar_digits_cmp() { return Cmp(Lo16(C().d0) + 1); }
int cedar_digits_cmp4() { return Cmp(4); }
int cedar_digits_cmp8() { return Cmp(8); }
int cedar_digits_cmp16() { return Cmp(16); }

void cedar_num_cells_blank() {
  CedarCpuState& c = C();
  const uint32_t a0 = c.a0, a1 = c.a1, digits = Lo16(c.d2) + 1;
  uint32_t k = 0;
  // Leading zeros, never the last digit.
  for (; k < digits - 1 && k < Lo16(c.d1) + 1 && rd8(a0 + k) == 0; ++k) wr16(a1 + 2 * k, kCedarBlankDigitCell);
  c.a0 = a0 + k;
  c.a1 = a1 + 2 * k;
  // The tail takes its count less one. For 0, 0, 4, 2 with d1 = 3, two cells are blanked and d2
  // becomes 4 - 2 - 1 = 1, so two digits follow. d2 keeps this value on return.
  c.d2 = (c.d2 & ~0xffffu) | (digits - k - 1);
  cedar_num_cells_tail();
  c.a0 = a0;
  c.a1 = a1;
}

void cedar_num_cells_tail() {
  CedarCpuState& c = C();
  const uint32_t a0 = c.a0, a1 = c.a1, d2 = c.d2;
  // The OR comes before the base is added: digit 5 with 0x0100 in d0 gives 0x0105 + 0x4800 =
  // 0x4905.
  for (uint32_t k = 0; k <= Lo16(d2); ++k) wr16(a1 + 2 * k, (rd8(a0 + k) | Lo16(c.d0)) + kCedarDigitCellBase);
  c.a0 = a0;
  c.a1 = a1;
  c.d2 = d2;
}

void cedar_num_cells8() { Cells(8, 7); }
void cedar_num_cells4() { Cells(4, 3); }
void cedar_num_cells3() { Cells(3, 2); }

void cedar_num_cells_all() {
  CedarCpuState& c = C();
  const uint32_t d2 = c.d2;
  // The tail counts by d2, so the caller's d1 is lent to it for the call.
  c.d2 = c.d1;
  cedar_num_cells_tail();
  c.d2 = d2;
}

void cedar_text_block() {
  C().d4 = 0;
  TextBlock(0);
}

// Only d4's low byte counts, so 0x0100 writes the block without pauses.
void cedar_text_block_slow() { TextBlock(C().d4 & 0xff); }

// Ours: a score-like bonus table of four records, chosen by mask bits.
const CedarDigitAddition cedar_digit_additions[kCedarDigitAdditions] = {
    {4, 0x0001, {0, 1, 0, 0}},
    {4, 0x0002, {0, 5, 0, 0}},
    {4, 0x0004, {1, 0, 0, 0}},
    {4, 0x0008, {5, 0, 0, 0}},
};

void cedar_digits_add_table() {
  CedarCpuState& c = C();
  const CedarCpuState saved = c;
  for (const CedarDigitAddition& r : cedar_digit_additions) {
    if ((r.mask & Lo16(saved.d0)) == 0 && (r.mask & Lo16(saved.d3)) == 0) continue;
    // cedar_digits_add leaves a0 at the string's start, so every matching record needs the end
    // address again. With d0 = 3 and d3 = 0 the first two records match, adding 100 and then 500.
    c.a0 = saved.a0;
    c.a1 = Addr(r.digits) + r.count;
    c.d0 = uint32_t(r.count - 1);
    cedar_digits_add();
  }
  // a7 keeps its value from after the adds; all other registers return to their entry values.
  const uint32_t a7 = c.a7;
  c = saved;
  c.a7 = a7;
}

void cedar_empty_routine() {}
