// The final screen's three figures: blocks of 16-pixel tiles on the
// screen's picture block, which it uploads to video-memory page 7 (the
// 16-pixel layer's table entry 1) and tools/damson_data draws from this
// layout. A figure is 2 x 3 tiles in two frames (arms down, arms up) that
// share the bottom row: its tiles are numbered from its first, frame 0's
// column by column, then frame 1's upper two of each column.
#pragma once

#include <cstdint>

namespace final_figures {

inline constexpr int kFigures = 3, kFrames = 2, kColumns = 2, kRows = 3;
inline constexpr int kTilesPerFigure = kColumns * kRows + kColumns * (kRows - 1);
// The picture block's 4096 bytes: two rows of sixteen 16 x 16 tiles.
inline constexpr int kBlockTiles = 32, kBlockWidth = 256, kBlockHeight = 32;
inline constexpr uint8_t kTableEntry = 1;
// The tiles' colours: the layers' first palette (the screen's scene
// colours).
inline constexpr uint8_t kPalette = 0;

// Figure f's tile in frame k at column i, row j.
constexpr uint16_t Tile(int f, int k, int i, int j) {
  const int first = kTilesPerFigure * f;
  if (k == 0 || j == kRows - 1) return uint16_t(first + i * kRows + j);
  return uint16_t(first + kColumns * kRows + i * (kRows - 1) + j);
}
static_assert(Tile(kFigures - 1, 1, kColumns - 1, kRows - 2) < kBlockTiles);

}  // namespace final_figures
