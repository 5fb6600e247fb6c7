// The text layer: scroll layer 1's map in WorkRam68k, 64 columns of 64
// cells (two halves of 32 rows), each cell {u16 tile code, u16 attribute}.
#pragma once

#include "titles/alder/board_memory.h"

inline constexpr uint32_t kTextColumnBytes = 128;

// The cell at (column, row) of the upper half.
inline uint32_t TextCell(uint32_t column, uint32_t row) {
  return WorkRamAddr(kWorkRamScroll1) + column * kTextColumnBytes + row * 4;
}
inline void PutTextCell(uint32_t at, uint32_t code, uint32_t attribute) {
  wr16(at, code);
  wr16(at + 2, attribute);
}
