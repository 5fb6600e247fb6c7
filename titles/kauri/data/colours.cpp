// KAURI's ten colour tables of 256 colours (16 palettes of 16): colour 0
// transparent, colour 1 black for outlines, colours 2-15 a ramp from dark
// to light of the palette's own hue, so each palette of a table reads apart.
// Tables 0 and 1 the text's, 2 the background's, 3 the sprites', 4-8 the
// cell map's, 9 the overlay's.
#include <array>

#include "titles/kauri/port/graphics.h"

namespace {

// Eight hues as 5-bit {r, g, b}.
constexpr uint8_t kHues[8][3] = {{31, 31, 31}, {31, 8, 6},  {6, 28, 8},  {8, 14, 31},
                                 {31, 28, 6},  {28, 8, 30}, {6, 28, 30}, {31, 18, 6}};

constexpr std::array<std::array<uint16_t, 256>, 10> Tables() {
  std::array<std::array<uint16_t, 256>, 10> t{};
  for (int table = 0; table < 10; ++table) {
    for (int p = 0; p < 16; ++p) {
      const uint8_t* h = kHues[(p + table) % 8];
      for (int i = 2; i < 16; ++i) {
        auto level = [i](int c) { return (c * (i + 2) / 17) & 31; };
        t[size_t(table)][size_t(p * 16 + i)] = uint16_t(level(h[0]) | level(h[1]) << 5 | level(h[2]) << 10);
      }
      t[size_t(table)][size_t(p * 16 + 1)] = 0x0421;  // near black, not transparent
    }
  }
  return t;
}
}  // namespace

const std::array<std::array<uint16_t, 256>, 10> kKauriColourTables = Tables();
