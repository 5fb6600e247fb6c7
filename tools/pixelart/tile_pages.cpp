/*
 * Reorders a 256 x 256 page between plain rows of pixels and packed tiles. Both directions visit
 * tiles, rows and bytes in the same order and find the pixels through Pixel, so each undoes the
 * other for indices 0-15.
 */
#include "tools/pixelart/tile_pages.h"

namespace pixelart {

namespace {
// The index of a tile's byte b of row r in the page's pixels.
size_t Pixel(int t, int r, int b, int side) {
  // With side 8 there are 32 tiles a row, so tile 33, row 2, byte 3 starts at pixel 10 * 256 + 14
  // = 2574.
  const int per_row = kTilePageSide / side;
  return size_t((t / per_row) * side + r) * kTilePageSide + size_t((t % per_row) * side + 2 * b);
}
}  // namespace

std::vector<uint8_t> PackTilePage(const std::vector<uint8_t>& page, int side) {
  std::vector<uint8_t> out(kTilePageBytes);
  // side must be even and divide 256, so that the tiles fill the page and its 0x8000 bytes
  // exactly.
  const int per_row = kTilePageSide / side, row_bytes = side / 2;
  size_t o = 0;
  for (int t = 0; t < per_row * per_row; ++t)
    for (int r = 0; r < side; ++r)
      for (int b = 0; b < row_bytes; ++b) {
        const size_t px = Pixel(t, r, b, side);
        out[o++] = uint8_t((page[px] & 15) | (page[px + 1] & 15) << 4);
      }
  return out;
}

std::vector<uint8_t> UnpackTilePage(const uint8_t* bytes, int side) {
  std::vector<uint8_t> page(size_t(kTilePageSide) * kTilePageSide);
  const int per_row = kTilePageSide / side, row_bytes = side / 2;
  size_t o = 0;
  for (int t = 0; t < per_row * per_row; ++t)
    for (int r = 0; r < side; ++r)
      for (int b = 0; b < row_bytes; ++b) {
        const size_t px = Pixel(t, r, b, side);
        page[px] = bytes[o] & 15;
        // Advances only here, as both pixels come from one byte.
        page[px + 1] = bytes[o++] >> 4;
      }
  return page;
}

}  // namespace pixelart
