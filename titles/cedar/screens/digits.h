// Decimal digit strings (one digit 0-9 a byte) and the writers that turn
// them into display cells: the counters (lowest digit first, addressed by
// the byte behind their last digit), the string arithmetic, tests and
// comparisons, the number cells, the text block and the table of digit
// additions. Routines work on cedar_cpu and the memory image; the tests
// and comparisons return their result as the routine's value.
#pragma once

#include <cstdint>

// Four digit bytes the coin routine counts credits into with
// cedar_counter_inc, lowest first; read as a number by its callers.
inline constexpr uint32_t kWrCreditCounter = 0x644;
// The word the text block clears when it is done.
inline constexpr uint32_t kWrTextBlockWord = 0x674;
inline constexpr uint16_t kCedarBlankDigitCell = 0x203C, kCedarDigitCellBase = 0x4800;
// The text block's empty code, drawn as this code with attribute 1.
inline constexpr uint16_t kCedarTextEmpty = 0xFFFF, kCedarTextEmptyCell = 0x202C;

// The coin routine: one credit onto the credit counter; a0, d1 kept.
void cedar_coin_credit();

// Counters of four digits behind a0: +1 (d1 kept, a0 behind the last digit
// changed) and -1 (d0, d1 kept). Both stay inside their four digits: 9999
// + 1 is 0000 and 0000 - 1 is 9999.
void cedar_counter_inc();
void cedar_counter_dec();
// d0's low byte steps of the counter at a0 (0: 256); a0 kept.
void cedar_counter_add();
void cedar_counter_sub();

// d0 + 1 digits; a0 and a1 behind the two strings, from the end backwards.
// The add leaves a0 and a1 at the strings' starts, the subtract keeps d0,
// a0 and a1.
void cedar_digits_add();
void cedar_digits_add7();
void cedar_digits_sub();
void cedar_digits_sub8();

// d0 + 1 digits from a0 forwards: 1 at the first non-zero digit, else 0;
// d2 the running sum of the bytes.
int cedar_digits_test();
int cedar_digits_test16();
int cedar_digits_test8();
int cedar_digits_test5();
int cedar_digits_test4();
// d0 + 1 pairs from a0 and a1 forwards, first digit first: 1 at the first
// pair where a1's digit is smaller, 2 where it is larger, 0 all equal.
int cedar_digits_cmp();
int cedar_digits_cmp4();
int cedar_digits_cmp8();
int cedar_digits_cmp16();

// The digits at a0 as 16-bit cell words at a1, each digit's cell (digit |
// d0's low word) + 0x4800; the leading zeros blank (0x203C) but the last
// digit. d0, d1, d2, a0 and a1 kept.
void cedar_num_cells8();
void cedar_num_cells4();
void cedar_num_cells3();
void cedar_num_cells_all();  // d1 + 1 digits, no blanking
// The writers' shared tails: blanking d1 + 1 leading zeros of a string of
// d2 + 1 digits from a0 to a1, then the rest as digits.
void cedar_num_cells_blank();
void cedar_num_cells_tail();

// A block of cells into the first plane from the record at a0: a 16-bit
// start cell offset, a byte of lines, a byte of cells a line, a 16-bit
// attribute word, then a 16-bit code a cell. A line's cells go down a row
// (+128) each, the next line starts a cell (4 bytes) right of its start.
// The slow form sleeps d4 frames after each cell. Registers kept; +0x674
// := 0 at the end.
void cedar_text_block();
void cedar_text_block_slow();

// Adds the digit strings of cedar_digit_additions whose mask word shares a
// bit with d0's or d3's low word to the counter a0 points behind, each with
// cedar_digits_add; registers kept.
void cedar_digits_add_table();
void cedar_empty_routine();

// A record of cedar_digits_add_table (ours: the program's table is not
// given): its digit count, its mask word and its digits, first digit first.
struct CedarDigitAddition {
  uint8_t count;
  uint16_t mask;
  uint8_t digits[8];
};
inline constexpr int kCedarDigitAdditions = 4;
extern const CedarDigitAddition cedar_digit_additions[kCedarDigitAdditions];
