// The quarter turns of JUNIPER's 4-bit sheets (256 x 256 texels, rows of
// 128 bytes, the low nibble first): every 8 x 8 cell turned in place, and
// the four 8 x 8 quarters of every 16 x 16 block moved one place round.
// The module turns its sheets for the rotated view and back; the data
// builder stores them turned.
#pragma once

#include <cstdint>

namespace jsheet {

inline constexpr int kRowBytes = 128;
inline constexpr int kSide = 256;
inline constexpr int kBytes = kRowBytes * kSide;

inline uint8_t Texel(const uint8_t* sheet, int x, int y) {
  const uint8_t b = sheet[y * kRowBytes + x / 2];
  return (x & 1) ? uint8_t(b >> 4) : uint8_t(b & 15);
}
inline void SetTexel(uint8_t* sheet, int x, int y, uint8_t t) {
  uint8_t& b = sheet[y * kRowBytes + x / 2];
  b = (x & 1) ? uint8_t((b & 0x0F) | t << 4) : uint8_t((b & 0xF0) | t);
}

// Clockwise, output row r of a cell is input column r read from the cell's
// bottom row to its top; counter-clockwise is its inverse.
inline void CellTurn(uint8_t* sheet, bool clockwise) {
  uint8_t cell[8][8];
  for (int cy = 0; cy < kSide; cy += 8) {
    for (int cx = 0; cx < kSide; cx += 8) {
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) cell[y][x] = Texel(sheet, cx + x, cy + y);
      }
      for (int r = 0; r < 8; ++r) {
        for (int j = 0; j < 8; ++j) SetTexel(sheet, cx + j, cy + r, clockwise ? cell[7 - j][r] : cell[j][7 - r]);
      }
    }
  }
}

// Clockwise the quarters move top-left to top-right, top-right to
// bottom-right, bottom-right to bottom-left, bottom-left to top-left.
inline void BlockTurn(uint8_t* sheet, bool clockwise) {
  constexpr int kQx[4] = {0, 8, 8, 0}, kQy[4] = {0, 0, 8, 8};
  uint8_t q[4][8][8];
  for (int by = 0; by < kSide; by += 16) {
    for (int bx = 0; bx < kSide; bx += 16) {
      for (int k = 0; k < 4; ++k) {
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 8; ++x) q[k][y][x] = Texel(sheet, bx + kQx[k] + x, by + kQy[k] + y);
        }
      }
      for (int k = 0; k < 4; ++k) {
        const int to = clockwise ? (k + 1) % 4 : (k + 3) % 4;
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 8; ++x) SetTexel(sheet, bx + kQx[to] + x, by + kQy[to] + y, q[k][y][x]);
        }
      }
    }
  }
}

}  // namespace jsheet
