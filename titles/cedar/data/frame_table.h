// The form of every frame table of CEDAR's objects (type 39's, the walk's
// and the families'): one 16-bit offset a pattern from the table's start,
// then at each offset a tile list {count, 0, then per tile dx, dy (signed
// bytes from the object's place, y downward on the screen), the 16-bit
// tile code and the 16-bit attribute}. The tables of ours are built here
// at compile time from patterns of tiles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace cedar_frames {

struct Tile {
  int8_t dx, dy;
  uint16_t code, attr;
};
inline constexpr int kMaxTiles = 12;
struct Pattern {
  uint8_t count = 0;
  Tile tiles[kMaxTiles] = {};
};

// A pattern of the given tiles; with none, a pattern that shows nothing.
constexpr Pattern Of(std::initializer_list<Tile> tiles) {
  Pattern p;
  for (const Tile& t : tiles) {
    if (p.count < kMaxTiles) p.tiles[p.count++] = t;
  }
  return p;
}

// The attribute's bits: the palette (0-31 of group 0), the size in 16-pixel
// cells less one (width from bit 8, height from bit 12), the 8 x 8 form
// (width 15) and the turned copy.
constexpr uint16_t Attr(int palette, int cells_w = 1, int cells_h = 1) {
  return uint16_t((cells_h - 1) << 12 | (cells_w - 1) << 8 | (palette & 31));
}
inline constexpr uint16_t kSmall = 0x0f00, kTurned = 0x40;

template <size_t N>
constexpr size_t Bytes(const std::array<Pattern, N>& patterns) {
  size_t n = 2 * N;
  for (const Pattern& p : patterns) n += 2 + 6 * size_t(p.count);
  return n;
}

template <size_t Size, size_t N>
constexpr std::array<uint8_t, Size> Table(const std::array<Pattern, N>& patterns) {
  std::array<uint8_t, Size> t{};
  size_t at = 2 * N;
  for (size_t k = 0; k < N; ++k) {
    const Pattern& p = patterns[k];
    t[2 * k] = uint8_t(at);
    t[2 * k + 1] = uint8_t(at >> 8);
    t[at] = p.count;
    for (size_t i = 0; i < p.count; ++i) {
      const Tile& tile = p.tiles[i];
      const size_t e = at + 2 + 6 * i;
      t[e] = uint8_t(tile.dx);
      t[e + 1] = uint8_t(tile.dy);
      t[e + 2] = uint8_t(tile.code);
      t[e + 3] = uint8_t(tile.code >> 8);
      t[e + 4] = uint8_t(tile.attr);
      t[e + 5] = uint8_t(tile.attr >> 8);
    }
    at += 2 + 6 * size_t(p.count);
  }
  return t;
}

}  // namespace cedar_frames

// A table named `name` (an array of bytes, 2-aligned) from the patterns
// `patterns` (a constexpr std::array of cedar_frames::Pattern).
#define CEDAR_FRAME_TABLE(name, patterns) \
  alignas(2) constexpr auto name = cedar_frames::Table<cedar_frames::Bytes(patterns)>(patterns)
