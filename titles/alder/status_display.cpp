// STAND-IN for ALDER's status display until it is built: the credit line,
// in play the score lines, and the ranking table, drawn as the program
// draws them into the text layer.
#include "shell/wireless.h"
#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/text_layer.h"

namespace {

constexpr uint8_t kPlaceEmblem[10] = {0x80, 0x84, 0x88, 0x8c, 0xa0, 0xa4, 0xa8, 0xac, 0xc0, 0xc4};
constexpr uint8_t kPlaceColour[10] = {0x0f, 0x06, 0x07, 0x08, 0x09, 0x0f, 0x06, 0x07, 0x08, 0x09};
constexpr uint8_t kLetter[34] = {0x00, 0x02, 0x04, 0x06, 0x08, 0x0a, 0x0c, 0x0e, 0x20, 0x22, 0x24, 0x26,
                                 0x28, 0x2a, 0x2c, 0x2e, 0x40, 0x42, 0x44, 0x46, 0x48, 0x4a, 0x4c, 0x4e,
                                 0x60, 0x62, 0x8d, 0x64, 0x6e, 0x66, 0xad, 0x68, 0x6a, 0x6c};
constexpr uint8_t kDigit[10] = {0x00, 0x02, 0x04, 0x06, 0x08, 0x20, 0x22, 0x24, 0x26, 0x28};
constexpr uint8_t kStageEmblem[10] = {0x00, 0x00, 0x04, 0x08, 0x0c, 0x30, 0x34, 0x38, 0x38, 0x38};
constexpr uint8_t kStageColour[11] = {0x00, 0x0b, 0x0b, 0x0c, 0x0c, 0x0d, 0x0d, 0x0e, 0x0e, 0x0e, 0x0e};

// A block of `columns` x `rows` tiles from t: t + column + 16 row.
void Block(uint32_t at, uint32_t t, uint32_t attribute, uint32_t columns, uint32_t rows) {
  for (uint32_t c = 0; c < columns; ++c)
    for (uint32_t r = 0; r < rows; ++r) PutTextCell(at + c * kTextColumnBytes + r * 4, t + c + 16 * r, attribute);
}

// Eight packed BCD digits (most significant first in `bcd`'s top byte):
// leading zeros leave their cells; a zero draws seven blanks and '0'.
void DrawScore(uint32_t at, uint32_t bcd) {
  if (bcd == 0) {
    for (uint32_t i = 0; i < 7; ++i) PutTextCell(at + i * kTextColumnBytes, 0x20, 1);
    PutTextCell(at + 7 * kTextColumnBytes, 0x30, 1);
    return;
  }
  bool started = false;
  for (uint32_t i = 0; i < 8; ++i) {
    const uint32_t d = bcd >> (28 - 4 * i) & 15;
    started = started || d != 0;
    if (started) PutTextCell(at + i * kTextColumnBytes, 0x30 + d, 1);
  }
}

void DrawCreditLine() {
  if (rd16(cpu.a5 + kGameState) == 6) return;
  if (rd8(cpu.a5 + kFreePlay) == 0) {
    const uint32_t credits = rd8(cpu.a5 + kCredits);
    cpu.d0 = rd8(cpu.a5 + 0x82f1) == 0 ? 14 : credits < 2 ? 10 : 53;
    alder_print_message();
    PutTextCell(TextCell(44, 29), 0x30 + credits, 1);
  } else if (!IsNetGame()) {
    cpu.d0 = 0x2b;
    alder_print_message();
  }
}

}  // namespace

void alder_status_display() {
  DrawCreditLine();
  if (rd16(cpu.a5 + kGameState) == 3) {
    for (uint32_t m : {76u, 75u, 77u}) {
      cpu.d0 = m;
      alder_print_message();
    }
    DrawScore(TextCell(2, 3), rd32(cpu.a5 + kPlayer1 + 0x1e8));
    DrawScore(TextCell(20, 3), rd32(cpu.a5 + 0x108));
    DrawScore(TextCell(38, 3), rd32(cpu.a5 + kPlayer2 + 0x1e8));
  }
  wr8(cpu.a5 + 0x82ee, 0);
}

// The title, then places 0-4 and, 0x1fe8 bytes further into the map (the
// lower half, which the attract flow scrolls up), places 5-9.
void alder_draw_ranking() {
  cpu.d0 = 10;
  alder_print_message_c();
  for (uint32_t place = 0; place < 10; ++place) {
    const uint32_t row = cpu.a5 + 0x833a + 16 * place;
    const uint32_t shift = place < 5 ? 0 : 0x1fe8;
    const uint32_t line = 8 + 4 * (place % 5);
    const uint32_t index = rd8(row) % 10;
    Block(TextCell(6, line) + shift, 0x400 + kPlaceEmblem[index], kPlaceColour[index], 4, 2);
    for (uint32_t i = 0; i < 3; ++i) {
      Block(TextCell(12 + 2 * i, line) + shift, 0x300 + kLetter[rd8(row + 1 + i) % 34], 5, 2, 2);
    }
    const uint32_t score = rd32be(row + 4);
    bool started = false;
    for (uint32_t i = 0; i < 8; ++i) {
      const uint32_t d = score >> (28 - 4 * i) & 15;
      started = started || d != 0 || i == 7;
      if (started) Block(TextCell(20 + 2 * i, line) + shift, 0x380 + kDigit[d % 10], 10, 2, 2);
    }
    const uint32_t stage = rd16(row + 8);
    Block(TextCell(38, line) + shift, 0x400 + kStageEmblem[stage % 10], kStageColour[stage % 11], 4, 3);
  }
}
