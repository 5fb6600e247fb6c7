/*
 * Puts glyph codes and attributes into the text and panel maps, and does arithmetic on decimal
 * numbers held one digit a byte, highest first. Records, clears and digit rows all go through the
 * bounds-checked put, so a cell outside the map is dropped and the rest still drawn.
 */
#include "titles/sequoia/text/text_layer.h"

#include "platform/byte_order.h"

uint8_t sequoia_text_map[2 * kTextCells];
uint8_t sequoia_panel_map[2 * kPanelCells];

namespace {

constexpr int32_t kDigits = 8;

int32_t CellOf(uint16_t address) { return int32_t(address) - int32_t(kTextBase); }

}  // namespace

// A record's cells step by 32 and -1 from any address it gives: a cell
// outside the map's codes would land in the attributes or past the map.
void sequoia_text_put(int32_t cell, uint8_t code, uint8_t attribute) {
  if (cell < 0 || cell >= kTextCells) return;
  sequoia_text_map[cell] = code;
  sequoia_text_map[kTextCells + cell] = attribute;
}

void sequoia_panel_put(int32_t cell, uint8_t code, uint8_t attribute) {
  if (cell < 0 || cell >= kPanelCells) return;
  sequoia_panel_map[cell] = code;
  sequoia_panel_map[kPanelCells + cell] = attribute;
}

void sequoia_text_write(const uint8_t* record) {
  const uint8_t attribute = record[4];
  sequoia_text_walk(record, [&](int32_t cell, uint8_t code, int32_t, int32_t) { sequoia_text_put(cell, code, attribute); });
}

void sequoia_text_clear_block(uint16_t address, int32_t width, int32_t height, uint8_t attribute) {
  const int32_t start = CellOf(address);
  for (int32_t line = 0; line < height; ++line) {
    // For address 0xD045, width 3 and height 2 this blanks cells 5, 37, 69, then 4, 36, 68.
    for (int32_t i = 0; i < width; ++i) sequoia_text_put(start - line + 32 * i, kBlank, attribute);
  }
}

void sequoia_text_clear(const uint8_t* record) {
  sequoia_text_clear_block(pf::Le16(record), record[2], record[3], record[4]);
}

void sequoia_text_digits(const uint8_t* digits, int32_t cell) {
  bool leading = true;
  for (int32_t i = 0; i < kDigits; ++i) {
    // The last digit is exempt, so zero shows as a single 0 after seven blanks.
    leading = leading && digits[i] == 0 && i < kDigits - 1;
    sequoia_text_put(cell + 32 * i, leading ? kBlank : digits[i], 0);
  }
  // Reads bytes 8 to 10, so the buffer must hold 11 bytes, not just the digits.
  for (int32_t i = 0; i < 3; ++i) sequoia_text_put(cell + 32 * (kDigits + 2 + i), digits[kDigits + i], 0);
}

void sequoia_digits_add(const uint8_t* a, uint8_t* b) {
  int32_t carry = 0;
  for (int32_t i = kDigits - 1; i >= 0; --i) {
    // With digits 0-9 the sum is at most 9 + 9 + 1 = 19, so a carry of 1 is enough.
    const int32_t s = a[i] + b[i] + carry;
    carry = s > 9 ? 1 : 0;
    b[i] = uint8_t(s > 9 ? s - 10 : s);
  }
}

int32_t sequoia_digits_compare(const uint8_t* a, const uint8_t* b) {
  for (int32_t i = 0; i < kDigits; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? 0 : 2;
  }
  return 1;
}
