// ALDER's status display in the text layer: the scores across the top, the
// credit line at the bottom, the ranking table between games, and the tile
// blocks that draw characters larger than one 8 x 8 tile.
#include "shell/netplay/wireless.h"
#include "titles/alder/text/text_layer.h"
#include "titles/alder/text/texts.h"

const uint8_t alder_rank_tiles[10] = {0x80, 0x84, 0x88, 0x8c, 0xa0, 0xa4, 0xa8, 0xac, 0xc0, 0xc4};
const uint8_t alder_rank_colours[10] = {0x0f, 0x06, 0x07, 0x08, 0x09, 0x0f, 0x06, 0x07, 0x08, 0x09};
const uint8_t alder_letter_tiles[34] = {0x00, 0x02, 0x04, 0x06, 0x08, 0x0a, 0x0c, 0x0e, 0x20, 0x22, 0x24, 0x26,
                                        0x28, 0x2a, 0x2c, 0x2e, 0x40, 0x42, 0x44, 0x46, 0x48, 0x4a, 0x4c, 0x4e,
                                        0x60, 0x62, 0x8d, 0x64, 0x6e, 0x66, 0xad, 0x68, 0x6a, 0x6c};

namespace {

constexpr uint8_t kDigit[10] = {0x00, 0x02, 0x04, 0x06, 0x08, 0x20, 0x22, 0x24, 0x26, 0x28};
constexpr uint8_t kStageEmblem[10] = {0x00, 0x00, 0x04, 0x08, 0x0c, 0x30, 0x34, 0x38, 0x38, 0x38};
constexpr uint8_t kStageColour[11] = {0x00, 0x0b, 0x0b, 0x0c, 0x0c, 0x0d, 0x0d, 0x0e, 0x0e, 0x0e, 0x0e};

// The ranking table's lower five places lie this far into the map (the
// lower half, which the attract flow scrolls up).
constexpr uint32_t kLowerPlaces = 0x1fe8;

// A block of `columns` x `rows` tiles from d1 at a0 with attribute d2:
// t + column + 16 row; a0 ends at the next block to the right.
void Block(uint32_t columns, uint32_t rows) {
  const uint32_t t = cpu.d1 & 0xffff, attribute = cpu.d2 & 0xffff;
  for (uint32_t c = 0; c < columns; ++c)
    for (uint32_t r = 0; r < rows; ++r) PutTextCell(cpu.a0 + c * kTextColumnBytes + r * 4, t + c + 16 * r, attribute);
  cpu.a0 += columns * kTextColumnBytes;
  set_w(cpu.d1, t + columns - 1 + 16 * (rows - 1));
}

void DrawAt(uint32_t column, uint32_t row, uint32_t score_offset) {
  cpu.a0 = TextCell(column, row);
  cpu.a2 = cpu.a5 + score_offset;
  alder_draw_bcd8_or_zero();
}

// One place of the ranking image at row `line` (plus `shift` bytes). The
// image comes from the saved settings: an index outside its table draws
// nothing in its place.
void DrawPlace(uint32_t entry, uint32_t line, uint32_t shift) {
  const uint32_t place = rd8(entry);
  if (place < 10) {
    cpu.a0 = TextCell(6, line) + shift;
    cpu.d1 = 0x400 + alder_rank_tiles[place];
    cpu.d2 = alder_rank_colours[place];
    alder_put_tile_2x4();
  }
  cpu.a0 = TextCell(12, line) + shift;
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t letter = rd8(entry + 1 + i);
    if (letter >= 34) {
      cpu.a0 += 2 * kTextColumnBytes;
      continue;
    }
    cpu.d1 = 0x300 + alder_letter_tiles[letter];
    cpu.d2 = 5;
    alder_put_tile_2x2();
  }
  // The score's digits, most significant first, two columns each; leading
  // zeros leave their places, a zero score shows one 0 in the last place.
  bool started = false;
  for (uint32_t i = 0; i < 8; ++i) {
    const uint32_t pair = rd8(entry + 4 + i / 2);
    const uint32_t d = i % 2 == 0 ? pair >> 4 : pair & 15;
    started = started || d != 0 || i == 7;
    if (!started || d > 9) continue;
    cpu.a0 = TextCell(20 + 2 * i, line) + shift;
    cpu.d1 = 0x380 + kDigit[d];
    cpu.d2 = 10;
    alder_put_tile_2x2();
  }
  const uint32_t stage = rd16(entry + 8);
  if (stage < 10) {
    cpu.a0 = TextCell(38, line) + shift;
    cpu.d1 = 0x400 + kStageEmblem[stage];
    cpu.d2 = kStageColour[stage];
    alder_put_tile_3x4();
  }
}

}  // namespace

void alder_put_tile_2x2() { Block(2, 2); }
void alder_put_tile_2x4() { Block(4, 2); }
void alder_put_tile_3x4() { Block(4, 3); }

void alder_put_digit_cell() { PutTextCell(cpu.a0, 0x30 + (cpu.d0 & 0xffff), cpu.d3 & 0xffff); }

// A zero shows seven blanks and the digit 0.
void alder_draw_bcd8_or_zero() {
  if (rd32(cpu.a2) != 0) {
    cpu.d3 = 1;
    return alder_draw_bcd8();
  }
  for (uint32_t i = 0; i < 7; ++i) PutTextCell(cpu.a0 + i * kTextColumnBytes, 0x20, 1);
  PutTextCell(cpu.a0 + 7 * kTextColumnBytes, 0x30, 1);
}

void alder_draw_saved_score() { DrawAt(20, 3, kHighScore); }

void alder_draw_credit_line() {
  if (rd16(cpu.a5 + kGameState) == 6) return;
  if (rd8(cpu.a5 + kFreePlay) == 0) {
    const uint32_t credits = rd8(cpu.a5 + kCredits);
    cpu.d0 = rd8(cpu.a5 + kCoinCounting) == 0 ? 14 : credits < 2 ? 10 : 53;
    alder_print_message();
    PutTextCell(TextCell(44, 29), 0x30 + credits, 1);
  } else if (!IsNetGame()) {
    cpu.d0 = 0x2b;
    alder_print_message();
  }
}

// Once a frame in the credit screen and in play: the credit line, and in
// play the score lines; the play flag is taken. A player's label and score
// stand in his panel while he plays (state 14 and above); the panel of a
// player out of the game belongs to the join machine, whose prompts,
// continue count and game over are drawn there.
void alder_status_display() {
  alder_draw_credit_line();
  if (rd16(cpu.a5 + kGameState) == 3) {
    const bool first = rd8(cpu.a5 + kPlayer1) >= 14, second = rd8(cpu.a5 + kPlayer2) >= 14;
    for (uint32_t m : {76u, 75u, 77u}) {
      if ((m == 76 && !first) || (m == 77 && !second)) continue;
      cpu.d0 = m;
      alder_print_message();
    }
    if (first) DrawAt(2, 3, kPlayer1 + kScoreField);
    alder_draw_saved_score();
    if (second) DrawAt(38, 3, kPlayer2 + kScoreField);
  }
  wr8(cpu.a5 + kPlayFlag, 0);
}

// The title, then places 0-4 and, lower in the map, places 5-9.
void alder_draw_ranking() {
  cpu.d0 = 10;
  alder_print_message_c();
  for (uint32_t place = 0; place < 10; ++place) {
    DrawPlace(cpu.a5 + kRankingTable + 16 * place, 8 + 4 * (place % 5), place < 5 ? 0 : kLowerPlaces);
  }
}
