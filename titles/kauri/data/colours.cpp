// KAURI's ten colour tables of 256 colours (16 palettes of 16): colour 0
// transparent, colour 1 black for outlines. Tables 0 and 1 the text's, 4-8
// the cell map's and 9 the overlay's hold a ramp from dark to light of each
// palette's own hue in colours 2-15, so each palette of a table reads apart.
// Table 2, the background's, holds the course's materials, two ramps a
// palette (colours 2-8 and 9-14): grass and earth, earth and stone, water
// and grass, stone and brick, sand and grass, dark earth and grass,
// fortress stone with red and gold, wood and water. Table 3, the sprites',
// holds greens, skin, greys, fire, reds and white (the third palette's
// greens khaki) for the figures, shots, explosions and ground targets.
#include <array>

#include "titles/kauri/port/graphics.h"

namespace {

// Eight hues as 5-bit {r, g, b}.
constexpr uint8_t kHues[8][3] = {{31, 31, 31}, {31, 8, 6},  {6, 28, 8},  {8, 14, 31},
                                 {31, 28, 6},  {28, 8, 30}, {6, 28, 30}, {31, 18, 6}};

constexpr uint16_t Rgb5(int r, int g, int b) { return uint16_t((r >> 3) | (g >> 3) << 5 | (b >> 3) << 10); }

// A ramp of n colours from one 8-bit colour to another.
constexpr void Ramp(std::array<uint16_t, 256>& t, int at, int n, const int (&a)[3], const int (&b)[3]) {
  for (int k = 0; k < n; ++k) {
    const int r = a[0] + (b[0] - a[0]) * k / (n - 1), g = a[1] + (b[1] - a[1]) * k / (n - 1),
              bl = a[2] + (b[2] - a[2]) * k / (n - 1);
    t[size_t(at + k)] = Rgb5(r, g, bl);
  }
}

// The background's materials: ramp A (7) and ramp B (6), dark to light.
struct Material {
  int a0[3], a1[3], b0[3], b1[3];
};
constexpr Material kMaterials[8] = {
    {{24, 64, 16}, {120, 200, 80}, {64, 40, 16}, {200, 160, 96}},     // grass, earth
    {{72, 48, 24}, {208, 168, 112}, {72, 72, 72}, {200, 200, 192}},   // road, stone
    {{16, 40, 120}, {120, 184, 248}, {40, 80, 24}, {136, 192, 96}},   // water, grass
    {{56, 56, 64}, {192, 192, 200}, {96, 32, 24}, {216, 120, 88}},    // wall, brick
    {{96, 80, 40}, {232, 216, 160}, {32, 72, 24}, {120, 184, 80}},    // sand, grass
    {{16, 8, 8}, {96, 72, 48}, {32, 72, 24}, {120, 184, 80}},         // pit, grass
    {{48, 48, 56}, {168, 168, 176}, {112, 16, 16}, {248, 208, 64}},   // fortress, red and gold
    {{72, 40, 16}, {200, 144, 80}, {16, 40, 120}, {120, 184, 248}},   // wood, water
};

constexpr std::array<uint16_t, 256> Background() {
  std::array<uint16_t, 256> t{};
  for (int p = 0; p < 16; ++p) {
    const Material& m = kMaterials[p % 8];
    t[size_t(16 * p + 1)] = 0x0421;
    Ramp(t, 16 * p + 2, 7, m.a0, m.a1);
    Ramp(t, 16 * p + 9, 6, m.b0, m.b1);
  }
  return t;
}

constexpr std::array<uint16_t, 256> Sprites() {
  std::array<uint16_t, 256> t{};
  for (int p = 0; p < 16; ++p) {
    const bool khaki = p % 4 == 2;
    const int o = 16 * p;
    t[size_t(o + 1)] = 0x0421;
    t[size_t(o + 2)] = khaki ? Rgb5(96, 80, 40) : Rgb5(32, 72, 24);
    t[size_t(o + 3)] = khaki ? Rgb5(160, 136, 72) : Rgb5(56, 120, 40);
    t[size_t(o + 4)] = khaki ? Rgb5(208, 184, 112) : Rgb5(104, 176, 72);
    t[size_t(o + 5)] = Rgb5(144, 88, 48);
    t[size_t(o + 6)] = Rgb5(240, 184, 136);
    t[size_t(o + 7)] = Rgb5(80, 80, 88);
    t[size_t(o + 8)] = Rgb5(168, 168, 176);
    t[size_t(o + 9)] = Rgb5(240, 120, 24);
    t[size_t(o + 10)] = Rgb5(248, 216, 48);
    t[size_t(o + 11)] = Rgb5(248, 248, 176);
    t[size_t(o + 12)] = Rgb5(136, 16, 16);
    t[size_t(o + 13)] = Rgb5(224, 40, 32);
    t[size_t(o + 14)] = Rgb5(248, 248, 248);
  }
  return t;
}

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
  t[2] = Background();
  t[3] = Sprites();
  return t;
}
}  // namespace

const std::array<std::array<uint16_t, 256>, 10> kKauriColourTables = Tables();
