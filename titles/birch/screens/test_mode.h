// What the test mode's menu and pages share: the control record's fields,
// cells of the text layer, and the pages as {open, run} pairs.
#pragma once

#include <cstring>

#include "titles/birch/birch.h"

namespace birchtest_mode {

inline constexpr uint32_t kColumn = 128, kRow = 4;
inline constexpr uint32_t kCursor = 0, kPrevious = 1, kState = 2, kSub = 3, kRepeat = 6, kItem = 7;

inline uint8_t& T(uint32_t field) { return birch_test_control[field]; }
inline uint32_t T32(uint32_t field) {
  uint32_t v;
  std::memcpy(&v, birch_test_control + field, 4);
  return v;
}
inline void SetT32(uint32_t field, uint32_t v) { std::memcpy(birch_test_control + field, &v, 4); }

inline uint32_t Cell(uint32_t column, uint32_t row) {
  return BirchImageAddr(birch::kScroll1Map) + column * kColumn + row * kRow;
}
inline void Put(uint32_t column, uint32_t row, uint32_t code, uint32_t attribute) {
  wr16(Cell(column, row), code);
  wr16(Cell(column, row) + 2, attribute);
}
inline void Print(uint32_t message) {
  cpu.d0 = message;
  birch_msg_print_text();
}
// `digits` hexadecimal digits of a value, highest first.
inline void Hex(uint32_t column, uint32_t row, uint32_t value, uint32_t digits, uint32_t attribute) {
  for (uint32_t i = 0; i < digits; ++i) Put(column + i, row, 0x8800 + ((value >> (4 * (digits - 1 - i))) & 15), attribute);
}
inline void BackToMenu() {
  T(kState) = 2;
  T(kSub) = 0;
}

}  // namespace birchtest_mode

// The pages of colours, sound and the cross hatch (screens/test_pages.cpp).
void birch_test_colour_open();
void birch_test_colour_run();
void birch_test_sound_open();
void birch_test_sound_run();
void birch_test_hatch_open();
void birch_test_hatch_run();
// The pages of the object tiles and the three layers (screens/test_layers.cpp),
// told apart by the item.
void birch_test_layer_open();
void birch_test_layer_run();
