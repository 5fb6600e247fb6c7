// Tile pages in the file order the board loaders read (translate68k's
// board_load_gfx_pages2): a 256 x 256 page of palette indices stored as its
// side x side tiles one after another, each tile row by row in side / 2
// bytes, two pixels a byte (the left one in the low nibble).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixelart {

inline constexpr int kTilePageSide = 256;
inline constexpr size_t kTilePageBytes = 0x8000;

// `page` holds 256 x 256 indices (0-15), row by row.
std::vector<uint8_t> PackTilePage(const std::vector<uint8_t>& page, int side);
// The inverse, from kTilePageBytes bytes.
std::vector<uint8_t> UnpackTilePage(const uint8_t* bytes, int side);

}  // namespace pixelart
