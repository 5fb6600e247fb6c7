// Scores, the high score and the credits as cells of the text layer: the
// score commands of the command queue with their table, the credit display,
// the digit drawers the panels, the tally and the clock share, and the
// game's random bytes.
#include <array>

#include "titles/birch/birch.h"
#include "titles/birch/data/program_data.h"
#include "titles/birch/data/score_table.h"
#include "translate68k/runtime/instr.h"

namespace {

using namespace birch;

constexpr uint32_t kColumn = 128, kRow = 4;
constexpr uint32_t kSmallDigit = 0x8800;
constexpr uint32_t kScoreAttribute = 26, kHighScoreAttribute = 23, kCreditAttribute = 9;
constexpr uint32_t kSaturated = 0x99999999u;


// The big digits' top-left cells (a digit is the 2 x 2 block k, k + 1 over
// k + 16, k + 17); the leading-zero blank is the block at 0x8C6E.
constexpr uint16_t kBigDigits[10] = {0x8A46, 0x8A24, 0x8A26, 0x8A28, 0x8A2A, 0x8A2C, 0x8A2E, 0x8A40, 0x8A42, 0x8A44};
constexpr uint16_t kBigBlank = 0x8C6E;

// The credit digits: 2 x 2 cells column by column (upper left, lower left,
// upper right, lower right), codes less 0x8800.
constexpr uint16_t kCreditDigits[10][4] = {
    {0x0BAD, 0x0BBD, 0x0BAE, 0x0BBE}, {0x0B2B, 0x0B3B, 0x0B2C, 0x0B3C}, {0x0B2D, 0x0B3D, 0x0B2E, 0x0B3E},
    {0x0B2F, 0x0B3F, 0x0BA0, 0x0BB0}, {0x0BA1, 0x0BB1, 0x0BA2, 0x0BB2}, {0x0BA3, 0x0BB3, 0x0BA4, 0x0BB4},
    {0x0BA5, 0x0BB5, 0x0BA6, 0x0BB6}, {0x0BA7, 0x0BB7, 0x0BA8, 0x0BB8}, {0x0BA9, 0x0BB9, 0x0BAA, 0x0BBA},
    {0x0BAB, 0x0BBB, 0x0BAC, 0x0BBC},
};

// The random bytes: entry 16k + i is S[(i - k) mod 16] x 16 + S[i].
constexpr uint8_t kNibbles[16] = {3, 4, 8, 15, 9, 14, 2, 5, 6, 1, 13, 10, 12, 11, 7, 0};
constexpr std::array<uint8_t, 256> MakeRandomTable() {
  std::array<uint8_t, 256> t{};
  for (uint32_t k = 0; k < 16; ++k)
    for (uint32_t i = 0; i < 16; ++i) t[16 * k + i] = uint8_t(kNibbles[(i + 16 - k) % 16] * 16 + kNibbles[i]);
  return t;
}
constexpr std::array<uint8_t, 256> kRandomTable = MakeRandomTable();

uint32_t Map1() { return BirchImageAddr(kScroll1Map); }
uint32_t Cell(uint32_t column, uint32_t row) { return Map1() + column * kColumn + row * kRow; }

void PutCell(uint32_t at, uint32_t code, uint32_t attribute) {
  wr16(at, code);
  wr16(at + 2, attribute);
}

void PutBlock(uint32_t at, uint32_t k, uint32_t attribute) {
  PutCell(at, k, attribute);
  PutCell(at + kColumn, k + 1, attribute);
  PutCell(at + kRow, k + 16, attribute);
  PutCell(at + kColumn + kRow, k + 17, attribute);
}

uint32_t Player(uint32_t n) { return BirchA5() + kPlayers + n * kPlayerBytes; }

// The score command of player n: the table entry of the argument byte.
void AddScore(uint32_t n) {
  const uint32_t player = Player(n);
  if ((rd8(player) & 1) == 0) return;
  const uint32_t entry = cpu.d0 & 0xFF;
  cpu.a0 = player;
  cpu.a1 = player + kPlScore;
  cpu.d0 = entry;
  birch_score_add();
  cpu.a1 = player + kPlScore;
  cpu.a2 = rd32(player + kPlPanel) + 8 * kColumn;
  cpu.d6 = kScoreAttribute;
  birch_score_show();
  cpu.a0 = player;
  birch_player_check_extend();
}

// A small credit display: the FREE PLAY or CREDIT picture at the label's
// column and, without FREE PLAY, the credit byte's low digit at the digit's.
void SmallCredits(uint32_t label, uint32_t digit, uint32_t credit_byte) {
  const bool free_play = rd8(BirchA5() + kFreePlay) != 0;
  cpu.a4 = Cell(label, 28);
  cpu.a3 = Addr(free_play ? kBirchFreePlayPicture : kBirchCreditPicture);
  cpu.d2 = kCreditAttribute;
  cpu.d4 = 1;
  birch_draw_cell_block16();
  if (free_play) return;
  const uint16_t* d = kCreditDigits[(rd8(credit_byte) & 0x0F) % 10];
  const uint32_t at = Cell(digit, 28);
  PutCell(at, 0x8800 + d[0], kCreditAttribute);
  PutCell(at + kRow, 0x8800 + d[1], kCreditAttribute);
  PutCell(at + kColumn, 0x8800 + d[2], kCreditAttribute);
  PutCell(at + kColumn + kRow, 0x8800 + d[3], kCreditAttribute);
}

}  // namespace

uint32_t birch_score_value(uint32_t entry) { return entry < kBirchScoreEntries ? kBirchScoreTable[entry] : 0; }
const uint8_t* birch_random_table() { return kRandomTable.data(); }

void birch_cmd_add_score_p1() { AddScore(0); }
void birch_cmd_add_score_p2() { AddScore(1); }
void birch_cmd_add_score_p3() { AddScore(2); }

// a1 = the score (a BCD long), d0 = the byte offset of a table entry.
void birch_score_add() {
  const uint32_t points = birch_score_value((cpu.d0 & 0xFF) / 4);
  const uint32_t at = cpu.a1;
  ccr_set(0);
  for (uint32_t i = 0; i < 4; ++i) {
    const uint8_t add = uint8_t(points >> (8 * i));
    uint8_t v = rd8(at + i);
    abcd(&add, &v);
    wr8(at + i, v);
  }
  if (cpu.flag_c != 0) wr32(at, kSaturated);
}

// a1 = the score, a2 = cursor, d6 = attribute.
void birch_score_show() {
  const uint32_t score = cpu.a1;
  birch_draw_bcd8();
  const uint32_t a5 = BirchA5();
  if (rd8(a5 + kPlayType) == 0) return;
  if (rd32(score) <= rd32(a5 + kHighScore)) return;
  wr32(a5 + kHighScore, rd32(score));
  cpu.a1 = a5 + kHighScore;
  cpu.a2 = Cell(30, 2);
  cpu.d6 = kHighScoreAttribute;
  birch_draw_bcd8();
}

void birch_hud_draw_score() {
  cpu.a1 = cpu.a0 + kPlScore;
  cpu.a2 = rd32(cpu.a0 + kPlPanel) + 8 * kColumn;
  cpu.d6 = kScoreAttribute;
  birch_draw_bcd8();
}

void birch_score_hiscore_show() {
  cpu.d0 = 38;
  birch_cmd_queue_push();
  cpu.a1 = BirchA5() + kHighScore;
  cpu.a2 = Cell(30, 2);
  cpu.d6 = kHighScoreAttribute;
  birch_draw_bcd8();
}

// Eight small digits, leading zeros blank but for the last.
void birch_draw_bcd8() {
  const uint32_t v = rd32(cpu.a1);
  bool leading = true;
  for (int i = 7; i >= 0; --i) {
    const uint32_t digit = (v >> (4 * i)) & 15;
    if (digit != 0 || i == 0) leading = false;
    PutCell(cpu.a2, leading ? kBlank1 : kSmallDigit + digit, cpu.d6 & 0xFFFF);
    cpu.a2 += kColumn;
  }
}

// The low six digits as big digits, two columns each, by the same rule.
void birch_draw_big_bcd6() {
  const uint32_t v = rd32(cpu.a1);
  bool leading = true;
  for (int i = 5; i >= 0; --i) {
    const uint32_t digit = (v >> (4 * i)) & 15;
    if (digit != 0 || i == 0) leading = false;
    PutBlock(cpu.a2, leading ? kBigBlank : kBigDigits[digit % 10], cpu.d6 & 0xFFFF);
    cpu.a2 += 2 * kColumn;
  }
}

void birch_print_hex2() {
  const uint32_t v = cpu.d0 & 0xFF;
  cpu.d0 = v >> 4;
  birch_print_hex_digit();
  cpu.d0 = v & 15;
  birch_print_hex_digit();
}

void birch_print_hex_digit() {
  PutCell(cpu.a1, kSmallDigit + (cpu.d0 & 15), cpu.d2 & 0xFFFF);
  cpu.a1 += kColumn;
}

void birch_draw_big_digit() {
  PutBlock(cpu.a1, kBigDigits[(cpu.d0 & 15) % 10], cpu.d2 & 0xFFFF);
  cpu.a1 += 2 * kColumn;
}

void birch_draw_big_digit_blank0() {
  if ((cpu.d0 & 15) == 0) {
    PutBlock(cpu.a1, kBigBlank, cpu.d2 & 0xFFFF);
    cpu.a1 += 2 * kColumn;
    return;
  }
  birch_draw_big_digit();
}

void birch_draw_big_hex2() {
  const uint32_t v = cpu.d0 & 0xFF;
  cpu.d0 = v >> 4;
  birch_draw_big_digit();
  cpu.d0 = v & 15;
  birch_draw_big_digit();
}

void birch_draw_big_bcd2() {
  const uint32_t v = cpu.d0 & 0xFF;
  cpu.d0 = v >> 4;
  birch_draw_big_digit_blank0();
  cpu.d0 = v & 15;
  birch_draw_big_digit();
}

uint32_t birch_big_digit_cell(uint32_t digit) { return digit < 10 ? kBigDigits[digit] : kBigBlank; }

void birch_rand_byte() {
  birch_sys.random_index = uint8_t(birch_sys.random_index + 1);
  cpu.d0 = kRandomTable[birch_sys.random_index];
}

void birch_credit_show() {
  const uint32_t a5 = BirchA5();
  if (rd8(a5 + kTestSwitch) != 0) return;
  const uint32_t kind = rd8(a5 + kGameKind);
  if (kind == 0 || kind == 1) return;
  if (rd8(a5 + kPlayType) != 0) {
    if (kind == 2) return SmallCredits(24, 36, a5 + kCredits);
    birch_print_big(8);
    cpu.d0 = rd8(a5 + kCredits) > 9 ? 9 : rd8(a5 + kCredits);
    cpu.a1 = Cell(38, 26);
    cpu.d2 = 18;
    birch_draw_big_digit();
    return;
  }
  if (birch_sys.coin_shooter != 0) {
    birch_draw_corner_marks();
    return SmallCredits(24, 36, a5 + kCredits);
  }
  for (uint32_t p = 0; p < 3; ++p) {
    SmallCredits(8 + 16 * p, 20 + 16 * p, BirchHandleAddr(rd16(a5 + kCreditHandles + 2 * p)));
  }
}
