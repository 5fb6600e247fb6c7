// The text layer: scroll layer 1's map in WorkRam68k, 64 columns of 64
// cells (two halves of 32 rows), each cell {u16 tile code, u16 attribute}.
#pragma once

#include "titles/alder/board/board_memory.h"

inline constexpr uint32_t kTextColumnBytes = 128;
inline constexpr uint32_t kTextColumns = 64, kTextHalfRows = 32;
inline constexpr uint32_t kTextHalfBytes = kTextColumns * kTextColumnBytes, kTextMapBytes = 2 * kTextHalfBytes;

// The cell at (column, row) of the upper half.
inline uint32_t TextCell(uint32_t column, uint32_t row) {
  return WorkRamAddr(kWorkRamScroll1) + column * kTextColumnBytes + row * 4;
}
// Whether an address is a cell of the map.
inline bool TextCellInMap(uint32_t at) {
  const uint32_t offset = at - WorkRamAddr(kWorkRamScroll1);
  return offset < kTextMapBytes && (offset & 3) == 0;
}
// Every writer of the text layer puts its cells through here: a cell
// outside the map is not written.
inline void PutTextCell(uint32_t at, uint32_t code, uint32_t attribute) {
  if (!TextCellInMap(at)) return;
  wr16(at, code);
  wr16(at + 2, attribute);
}
// Whether a block of cells from `at` (its top-left cell) lies inside one
// half of the map: a cursor that would run past a half's right or lower
// edge has reached the map's edge.
inline bool TextBlockFits(uint32_t at, uint32_t columns, uint32_t rows) {
  if (!TextCellInMap(at)) return false;
  const uint32_t in_half = (at - WorkRamAddr(kWorkRamScroll1)) % kTextHalfBytes;
  return in_half / kTextColumnBytes + columns <= kTextColumns && in_half % kTextColumnBytes / 4 + rows <= kTextHalfRows;
}
