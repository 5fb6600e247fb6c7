// STAND-IN for ALDER's message tables and text printers until they are
// built: the printers work as the program's, but the tables hold only the
// messages the game flow and the status display print.
//
// The text layer is scroll layer 1's map: cells of {tile code, attribute},
// 32 rows a column (128 bytes), one step down +4 bytes.
#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/text_layer.h"

namespace {

// Records: column, row, attribute, characters; '/' starts the next record,
// 0xff ends the message.
#define M(...) reinterpret_cast<const uint8_t*>(__VA_ARGS__ "\xff")
const uint8_t* const kEmpty = M("\x00\x00\x00");

const uint8_t* FirstTable(uint32_t n) {
  switch (n) {
    case 10: return M("\x24\x1d\x01" "  COIN   ");
    case 14: return M("\x23\x1d\x01" "CREDITS  ");
    case 43: return M("\x1e\x1d\x01" "PRESS START BUTTON");
    case 49: return M("\x07\x0c\x01" "  PRESS ONLY 1 START BUTTON");
    case 50: return M("\x07\x0c\x01" "  PRESS UP TO 2 START BUTTON");
    case 53: return M("\x24\x1d\x01" " COINS  ");
    case 58: return M("\x0f\x15\x01" "PLEASE INSERT COIN");
    case 75: return M("\x14\x02\x01" "HI-SCORE");
    case 76: return M("\x02\x02\x01" "1P-SCORE/\x02\x03\x01" "        ");
    case 77: return M("\x26\x02\x01" "2P-SCORE/\x26\x03\x01" "        ");
    case 82: return M("\x09\x0c\x01" "PRESS UP TO 2 START BUTTONS  /\x09\x0d\x01" "                             ");
    case 83: return M("\x0d\x0c\x01" "INSERT   MORE COIN(S)");
    case 85: return M("\x09\x0c\x01" "PRESS ONLY 1 START BUTTON OR/\x09\x0d\x01" "MORE COIN(S) TO ADD A PLAYER");
    case 114: return M("\x0f\x15\x01" "PRESS START BUTTON");
    default: return kEmpty;
  }
}

const uint8_t* SecondTable(uint32_t n) {
  switch (n) {
    case 10: return M("\x10\x04\x05" "HI]SCORE");
    case 14: return M("\x0e\x0e\x05" "GAME OVER");
    default: return kEmpty;
  }
}
#undef M

// Message 13 of the second table, in 16-bit codes: column, row, attribute,
// a byte not read, then tile codes (native order) up to 0xffff: CONTINUE in
// 16 x 16 characters.
const uint8_t kMessage13[] = {14,   14,   4,    0,    0x04, 0x03, 0x2c, 0x03, 0x2a, 0x03, 0x46,
                              0x03, 0x20, 0x03, 0x2a, 0x03, 0x48, 0x03, 0x08, 0x03, 0xff, 0xff};

// 16 x 16 characters of the second table, by character - 0x30.
constexpr uint16_t kBigFont[49] = {
    0x380, 0x382, 0x384, 0x386, 0x388, 0x3a0, 0x3a2, 0x3a4, 0x3a6, 0x3a8, 0,     0,     0,
    0,     0,     0x364, 0,     0x300, 0x302, 0x304, 0x306, 0x308, 0x30a, 0x30c, 0x30e, 0x320,
    0x322, 0x324, 0x326, 0x328, 0x32a, 0x32c, 0x32e, 0x340, 0x342, 0x344, 0x346, 0x348, 0x34a,
    0x34c, 0x34e, 0x360, 0x362, 0x364, 0x366, 0x368, 0x36a, 0x36c, 0x36e,
};
constexpr uint16_t kBigDigits[10] = {0x90c, 0x8cc, 0x940, 0x944, 0x948, 0x94c, 0x980, 0x984, 0x988, 0x98c};

uint16_t BigFont(uint8_t c) { return c >= 0x30 && c <= 0x60 ? kBigFont[c - 0x30] : 0; }

// Walks the records of a byte message; `put` draws one character at a
// cell and returns how many columns it takes.
template <typename Put>
void WalkRecords(const uint8_t* m, Put put) {
  for (;;) {
    const uint32_t column = m[0], row = m[1], attribute = m[2];
    m += 3;
    uint32_t at = TextCell(column, row);
    for (;; ++m) {
      if (*m == 0xff) return;
      if (*m == '/') break;
      at += put(at, *m, attribute) * kTextColumnBytes;
    }
    ++m;
  }
}

void Block2x2(uint32_t at, uint32_t t, uint32_t attribute) {
  PutTextCell(at, t, attribute);
  PutTextCell(at + 4, t + 16, attribute);
  PutTextCell(at + kTextColumnBytes, t + 1, attribute);
  PutTextCell(at + kTextColumnBytes + 4, t + 17, attribute);
}

// Message 13 is read as byte records too: each of its bytes blanks a block.
void BlankMessageC(uint32_t n) {
  WalkRecords(n == 13 ? kMessage13 : SecondTable(n), [](uint32_t at, uint8_t, uint32_t attribute) {
    Block2x2(at, 32, attribute);
    return 2u;
  });
}

}  // namespace

void alder_print_message() {
  const uint32_t d = cpu.d0 & 0xff;
  const uint8_t* m = FirstTable(d & 0x7f);
  if (d & 0x80) {
    WalkRecords(m, [](uint32_t at, uint8_t, uint32_t) {
      PutTextCell(at, 32, 0);
      return 1u;
    });
  } else {
    WalkRecords(m, [](uint32_t at, uint8_t c, uint32_t attribute) {
      PutTextCell(at, c, attribute);
      return 1u;
    });
  }
}

void alder_print_message_c() {
  const uint32_t d = cpu.d0 & 0xff;
  if (d & 0x80) return BlankMessageC(d & 0x7f);
  WalkRecords(SecondTable(d), [](uint32_t at, uint8_t c, uint32_t attribute) {
    if (c != ' ') Block2x2(at, BigFont(c), attribute);
    return 2u;
  });
}

void alder_print_message_wide() {
  const uint32_t d = cpu.d0 & 0xff;
  if (d & 0x80) return BlankMessageC(d & 0x7f);
  if (d != 13) return;
  uint32_t at = TextCell(kMessage13[0], kMessage13[1]);
  for (const uint8_t* f = kMessage13 + 4;; f += 2, at += 2 * kTextColumnBytes) {
    const uint32_t code = uint32_t(f[0] | f[1] << 8);
    if (code == 0xffff) return;
    if (code != 0x20) Block2x2(at, code, kMessage13[2]);
  }
}

void alder_draw_big_digit() {
  const uint32_t d = cpu.d0 & 0xff, attribute = cpu.d1 & 0xffff;
  if (d > 9 && d != 0xff) return;
  for (uint32_t y = 0; y < 4; ++y)
    for (uint32_t x = 0; x < 4; ++x) {
      const uint32_t t = d == 0xff ? 32 : kBigDigits[d] + 16 * y + x;
      PutTextCell(TextCell(22 + x, 16 + y), t, attribute);
    }
}
