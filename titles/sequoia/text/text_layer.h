// SEQUOIA's text layer: the text map of 32 x 32 cells (1024 glyph codes,
// then 1024 attributes) that the renderer shows rows 0-27 of, the score
// panel's map of 8 x 32 cells shown beside the play area in orientation 1,
// text records and 8-digit decimal numbers.
//
// The map is stored turned: cell 32 r + c is row r, column c, and in screen
// modes 0 and 1 a row shows as a screen column. A text record's glyphs step
// +32 a glyph and its lines -1 a line, from a cell address with the base
// 53312 (0xD040).
#pragma once

#include <cstdint>

#include "platform/byte_order.h"

inline constexpr int32_t kTextCells = 1024;
inline constexpr int32_t kPanelCells = 256;
inline constexpr uint16_t kTextBase = 0xD040;
inline constexpr uint8_t kBlank = 36;

// Glyph codes of the title's font.
enum : uint8_t {
  kGlyphHyphen = 55,
  kGlyphCellEmpty = 128,
  kGlyphCellFull = 136,
  kGlyphStock = 27,
};

extern uint8_t sequoia_text_map[2 * kTextCells];
extern uint8_t sequoia_panel_map[2 * kPanelCells];

// A text record: {u16 LE start cell address, cells per line, lines,
// attribute, glyph codes line after line}. 255 and a count n stand for n
// blanks while the attribute is below 32.
struct SequoiaTextRecord {
  uint16_t address;
  uint8_t width, height, attribute;
};
inline constexpr int32_t kTextRecordHead = 5;

void sequoia_text_write(const uint8_t* record);
// Walks a record's cells in the order it writes them: each(cell, code, i,
// line) for a cell of glyph i of its line. The step that reads 255 and its
// count writes nothing; the count's blanks follow.
template <typename Each>
void sequoia_text_walk(const uint8_t* record, Each each) {
  const int32_t start = int32_t(pf::Le16(record)) - int32_t(kTextBase);
  const int32_t width = record[2], height = record[3];
  const uint8_t attribute = record[4];
  const uint8_t* codes = record + kTextRecordHead;
  int32_t blanks = 0;
  for (int32_t line = 0; line < height; ++line) {
    for (int32_t i = 0; i < width; ++i) {
      const int32_t cell = start - line + 32 * i;
      if (blanks > 0) {
        --blanks;
        each(cell, kBlank, i, line);
        continue;
      }
      const uint8_t code = *codes++;
      if (code == 255 && attribute < 32) {
        blanks = *codes++;
        continue;
      }
      each(cell, code, i, line);
    }
  }
}
// Fills the record's rectangle with blanks and its attribute (its first
// five bytes only).
void sequoia_text_clear(const uint8_t* record);
// A rectangle's clear without a record.
void sequoia_text_clear_block(uint16_t address, int32_t width, int32_t height, uint8_t attribute);
// 8 digits from `cell` on (+32 a digit), leading zeros blank, attribute 0;
// then the three name codes after the digits from the cell two rows
// further on.
void sequoia_text_digits(const uint8_t* digits, int32_t cell);
// One cell of the text map and of the score panel (a cell outside the map
// is not written).
void sequoia_text_put(int32_t cell, uint8_t code, uint8_t attribute);
void sequoia_panel_put(int32_t cell, uint8_t code, uint8_t attribute);

// b = a + b over 8 digits; a carry out of the top digit is lost.
void sequoia_digits_add(const uint8_t* a, uint8_t* b);
// 0 when a < b, 1 when equal, 2 when a > b: the first differing digit
// decides.
int32_t sequoia_digits_compare(const uint8_t* a, const uint8_t* b);
