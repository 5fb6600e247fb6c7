// HAZEL's scroll maps, palettes and the small tables the module compiles
// in, with their C++ initialisers.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "titles/hazel/data/art_codes.h"
#include "tools/hazel_data/hazel_data.h"
#include "tools/pixelart/pixelart.h"

namespace hazel_data {

namespace {

using pixelart::Rgb;

// Smooth noise over the 128 x 128 tile world, wrapping as the world does:
// random values 0-255 at every `cell`-th tile, blended in fixed point.
int Noise(int x, int y, int cell, uint32_t seed) {
  const int n = 128 / cell;
  const int gx = x / cell, gy = y / cell, fx = x % cell, fy = y % cell;
  auto v = [&](int i, int j) { return int(pixelart::Hash(uint32_t((i + n) % n), uint32_t((j + n) % n), seed) & 255); };
  const int top = v(gx, gy) * (cell - fx) + v(gx + 1, gy) * fx;
  const int bottom = v(gx, gy + 1) * (cell - fx) + v(gx + 1, gy + 1) * fx;
  return (top * (cell - fy) + bottom * fy) / (cell * cell);
}

// A 12-bit colour as the console's 15-bit colour (bit 15 clear).
uint16_t Colour(uint16_t rgb) {
  const auto five = [](int c) { return (c << 1) | (c >> 3); };
  return uint16_t(five(rgb >> 8 & 15) | five(rgb >> 4 & 15) << 5 | five(rgb & 15) << 10);
}

// A CLUT of 16: entry 0 transparent, entries 1-15 the pictures' indices 0-14.
using Clut = std::array<uint16_t, 16>;
Clut MakeClut(std::initializer_list<uint16_t> rgb) {
  Clut c{};
  int i = 1;
  for (uint16_t v : rgb) {
    if (i < 16) c[size_t(i++)] = Colour(v);
  }
  return c;
}

// The colours of the staging area's 2048 entries that the groups fill.
std::array<uint16_t, 2048> Staging() {
  std::array<uint16_t, 2048> s{};
  auto put = [&](int clut_index, const Clut& c) {
    for (int i = 0; i < 16; ++i) s[size_t(clut_index * 16 + i)] = c[size_t(i)];
  };
  // Row 480: the background.
  const Clut ground = MakeClut({Rgb(1, 5, 1), Rgb(3, 8, 2), Rgb(6, 11, 4), Rgb(7, 4, 2), Rgb(11, 9, 5), Rgb(1, 3, 8),
                                Rgb(2, 6, 12), Rgb(10, 13, 15), Rgb(8, 8, 8), Rgb(12, 12, 12), Rgb(4, 4, 5),
                                Rgb(14, 13, 3), Rgb(13, 3, 2), Rgb(15, 15, 15), Rgb(1, 1, 1)});
  for (int k = 0; k < 4; ++k) put(k, ground);
  // Row 481: the far layer's clouds (white and grey ones) over the sky.
  for (int k = 0; k < 8; ++k) {
    const int g = k % 2;
    put(16 + k, MakeClut({Rgb(15 - g * 3, 15 - g * 3, 15 - g * 2), Rgb(11 - g, 12 - g, 14 - g), Rgb(6, 8, 12),
                          Rgb(3 + k / 2, 6 + k / 2, 12)}));
  }
  // Row 482: the sprites: the two ships, enemies, shots, explosions, large
  // enemies, and more enemies in other colours.
  put(32, MakeClut({Rgb(3, 6, 14), Rgb(12, 14, 15), Rgb(1, 2, 6), Rgb(6, 14, 15), Rgb(15, 9, 2)}));
  put(33, MakeClut({Rgb(13, 3, 3), Rgb(15, 12, 11), Rgb(6, 1, 1), Rgb(14, 14, 6), Rgb(15, 9, 2)}));
  put(34, MakeClut({Rgb(4, 12, 3), Rgb(12, 15, 8), Rgb(1, 5, 1), Rgb(15, 6, 10), Rgb(15, 15, 2)}));
  put(35, MakeClut({Rgb(15, 15, 4), Rgb(15, 15, 15), Rgb(12, 8, 2), Rgb(15, 15, 9), Rgb(15, 10, 2)}));
  put(36, MakeClut({Rgb(15, 13, 3), Rgb(15, 15, 13), Rgb(10, 3, 1), Rgb(15, 15, 8), Rgb(15, 6, 1)}));
  put(37, MakeClut({Rgb(9, 4, 13), Rgb(13, 11, 15), Rgb(3, 1, 6), Rgb(15, 15, 6), Rgb(15, 9, 2)}));
  // 6 items, 7 turrets, 8 and 9 the boss's parts, 10 blasts, 11
  // formations, 12 tanks, 13 bullets, 14 hunters, 15 gold.
  put(38, MakeClut({Rgb(3, 13, 15), Rgb(15, 15, 15), Rgb(1, 4, 8), Rgb(15, 15, 6), Rgb(15, 9, 2)}));
  put(39, MakeClut({Rgb(9, 9, 10), Rgb(14, 14, 15), Rgb(3, 3, 4), Rgb(15, 4, 3), Rgb(15, 12, 2)}));
  put(40, MakeClut({Rgb(12, 2, 3), Rgb(15, 10, 10), Rgb(4, 1, 1), Rgb(15, 15, 8), Rgb(15, 12, 2)}));
  put(41, MakeClut({Rgb(15, 8, 1), Rgb(15, 14, 9), Rgb(6, 2, 1), Rgb(15, 15, 12), Rgb(15, 15, 4)}));
  put(42, MakeClut({Rgb(15, 11, 2), Rgb(15, 15, 12), Rgb(11, 3, 1), Rgb(15, 15, 8), Rgb(15, 6, 1)}));
  put(43, MakeClut({Rgb(13, 4, 12), Rgb(15, 12, 15), Rgb(4, 1, 5), Rgb(9, 15, 15), Rgb(15, 9, 2)}));
  put(44, MakeClut({Rgb(8, 9, 3), Rgb(13, 14, 8), Rgb(3, 4, 1), Rgb(15, 6, 3), Rgb(15, 12, 2)}));
  put(45, MakeClut({Rgb(15, 6, 12), Rgb(15, 15, 15), Rgb(6, 1, 5), Rgb(15, 15, 8), Rgb(15, 10, 12)}));
  put(46, MakeClut({Rgb(2, 12, 11), Rgb(11, 15, 14), Rgb(1, 4, 4), Rgb(15, 14, 6), Rgb(15, 9, 2)}));
  put(47, MakeClut({Rgb(15, 12, 2), Rgb(15, 15, 11), Rgb(8, 5, 1), Rgb(15, 15, 15), Rgb(15, 8, 2)}));
  // Rows 483-484: the text colours 0-31 (the glyph, then its shadow).
  static constexpr uint16_t kText[32] = {
      Rgb(15, 15, 15), Rgb(15, 14, 3), Rgb(4, 14, 15), Rgb(15, 5, 4),  Rgb(5, 15, 5),  Rgb(10, 10, 10),
      Rgb(15, 10, 3),  Rgb(14, 6, 14), Rgb(6, 8, 15),  Rgb(15, 12, 9), Rgb(9, 15, 12), Rgb(12, 9, 15),
      Rgb(15, 15, 9),  Rgb(9, 15, 15), Rgb(15, 9, 9),  Rgb(7, 7, 8),   Rgb(15, 15, 15), Rgb(15, 14, 3),
      Rgb(15, 8, 2),   Rgb(4, 14, 15), Rgb(15, 5, 4),  Rgb(5, 15, 5),  Rgb(10, 10, 10), Rgb(15, 10, 3),
      Rgb(3, 5, 12),   Rgb(15, 13, 4), Rgb(6, 8, 15),  Rgb(15, 12, 9), Rgb(15, 15, 4), Rgb(4, 15, 15),
      Rgb(15, 6, 12),  Rgb(15, 15, 15)};
  for (int c = 0; c < 32; ++c) put(48 + c, MakeClut({kText[c], Rgb(1, 1, 2), Rgb(6, 6, 7)}));
  // Row 485 and the menus' CLUTs 96-106 of row 486: the text colours again.
  for (int c = 0; c < 10; ++c) put(80 + c, MakeClut({kText[c], Rgb(1, 1, 2), Rgb(6, 6, 7)}));
  // The menus' colours: 0 the normal, 7 the selected, 4 the titles, 5 and
  // 1 the key configuration's for the stick.
  static constexpr uint16_t kMenu[11] = {Rgb(13, 13, 14), Rgb(15, 15, 6), Rgb(4, 14, 15), Rgb(15, 5, 4),
                                         Rgb(6, 12, 15),  Rgb(9, 9, 11),  Rgb(15, 10, 3), Rgb(15, 14, 3),
                                         Rgb(6, 8, 15),   Rgb(15, 12, 9), Rgb(9, 15, 12)};
  for (int c = 0; c < 11; ++c) put(96 + c, MakeClut({kMenu[c], Rgb(1, 1, 2), Rgb(6, 6, 7)}));
  // Row 487: the images.
  const Clut images = MakeClut({Rgb(15, 15, 15), Rgb(15, 14, 4), Rgb(15, 9, 2), Rgb(13, 3, 2), Rgb(1, 2, 6),
                                Rgb(2, 4, 10), Rgb(6, 10, 15), Rgb(9, 9, 10), Rgb(0, 0, 1)});
  for (int k = 112; k < 128; ++k) put(k, images);
  return s;
}

}  // namespace

uint8_t BackgroundTile(int tx, int ty) {
  tx &= 127;
  ty &= 127;
  // Islands over the clouds: open sky (tile 0, not drawn) between them.
  if (Noise(tx, ty, 16, 1) < 118) return 0;
  const uint32_t h = pixelart::Hash(uint32_t(tx), uint32_t(ty), 9);
  // A river winding up the islands, a road beside it.
  const int bend = (Noise(tx, 0, 32, 2) - 128) / 4;
  const int river = std::abs(ty - (64 + bend));
  if (river < 2) return uint8_t(48 + h % 8);
  if (river == 2) return uint8_t(56 + h % 8);
  const int road = 30 + bend / 2;
  if (ty == road) return uint8_t(64 + (tx & 1));
  if (ty == road + 1 && h % 3 == 0) return uint8_t(72 + h % 8);
  const int wood = Noise(tx, ty, 8, 3);
  if (wood > 150) return uint8_t(32 + h % 16);
  if (wood < 90) return uint8_t(16 + h % 16);
  return uint8_t(1 + h % 15);
}

Bytes BackgroundMap() {
  Bytes map(64 * 256);
  for (int ty = 0; ty < 128; ++ty) {
    for (int tx = 0; tx < 128; ++tx) {
      const int block = tx / 16 + (ty / 16) * 8;
      map[size_t(block * 256 + (ty % 16) * 16 + tx % 16)] = BackgroundTile(tx, ty);
    }
  }
  return map;
}

Bytes FarMap() {
  Bytes map(64 * 128);
  for (int row = 0; row < 64; ++row) {
    for (int k = 0; k < 8; ++k) {
      for (int j = 0; j < 8; ++j) {
        const uint32_t h = pixelart::Hash(uint32_t(row), uint32_t(k * 8 + j), 21);
        uint8_t code = h % 3 == 0 ? uint8_t(hazel_art::kFarSky + h % 16) : uint8_t(h % hazel_art::kFarSky);
        if ((h >> 8) % 4 == 1) code |= 64;  // some pieces turned over
        map[size_t(row * 128 + 8 * j + k)] = code;
        map[size_t(row * 128 + 64 + 8 * j + k)] = uint8_t((h >> 12) % 2);
      }
    }
  }
  return map;
}

std::vector<PaletteGroup> PaletteGroups() {
  // The staging area's groups in the order they are copied; the last 16
  // colours go to two places.
  return {{0, 64},     {256, 128},  {512, 512},  {1024, 256}, {1280, 160}, {1536, 16}, {1552, 16},
          {1568, 16},  {1792, 256}, {1584, 16},  {1600, 80},  {1680, 16},  {1696, 16}};
}

std::vector<uint16_t> PaletteColours() {
  const std::array<uint16_t, 2048> s = Staging();
  std::vector<uint16_t> colours;
  for (const PaletteGroup& g : PaletteGroups()) {
    for (int i = 0; i < g.count; ++i) colours.push_back(s[size_t(g.at + i)]);
  }
  return colours;
}

// ---- Sources ----------------------------------------------------------------------------------

namespace {

std::string Numbers(const uint8_t* v, size_t n, size_t per_line) {
  std::string s;
  char buf[8];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%u,", unsigned(v[i]));
    s += buf;
    if ((i + 1) % per_line == 0) s += "\n";
  }
  return s;
}

std::string Rows(const Bytes& b, size_t rows, size_t row_bytes) {
  std::string s;
  for (size_t r = 0; r < rows; ++r) {
    s += "{";
    s += Numbers(&b[r * row_bytes], row_bytes, 32);
    s += "},\n";
  }
  return s;
}

constexpr const char* kHeader = "// Made by tools/hazel_data: do not edit.\n";

}  // namespace

std::string BackgroundMapSource() {
  return std::string(kHeader) + "const uint8_t kHazelBackgroundMap[64][256] = {\n" + Rows(BackgroundMap(), 64, 256) +
         "};\n";
}

std::string FarMapSource() {
  return std::string(kHeader) + "const uint8_t kHazelFarMap[64][128] = {\n" + Rows(FarMap(), 64, 128) + "};\n";
}

std::string PaletteSource() {
  std::string s = std::string(kHeader) + "namespace {\nconst uint16_t kColours[] = {\n";
  char buf[16];
  const std::vector<uint16_t> c = PaletteColours();
  for (size_t i = 0; i < c.size(); ++i) {
    std::snprintf(buf, sizeof buf, "0x%04X,", unsigned(c[i]));
    s += buf;
    if ((i + 1) % 16 == 0) s += "\n";
  }
  s += "};\n}  // namespace\nconst HazelPaletteGroup kHazelPaletteGroups[] = {\n";
  int first = 0;
  for (const PaletteGroup& g : PaletteGroups()) {
    char line[64];
    std::snprintf(line, sizeof line, "{%d, %d, kColours + %d},\n", g.at, g.count, first);
    s += line;
    first += g.count;
  }
  s += "};\nconst int32_t kHazelPaletteGroupCount = " + std::to_string(PaletteGroups().size()) + ";\n";
  return s;
}

std::string PatchSource() {
  std::string s = kHeader;
  s += "const uint8_t kHazelPatchBlocks[2][32] = {\n";
  for (int i = 0; i < 2; ++i) {
    s += "{";
    s += Numbers(PatchBlock(i).data(), 32, 32);
    s += "},\n";
  }
  s += "};\n";
  return s;
}

namespace {

// A quad over part of an image: its mode word (4-bit, the page of x, y),
// the palette word of image CLUT k, texture and screen rectangles.
std::string Quad(int vx, int vy, int clut, int u0, int v0, int u1, int v1, int x0, int y0, int x1, int y1) {
  const int mode = (vx / 64) | (vy >= 256 ? 0x10 : 0);
  const int palette = 487 << 6 | clut;
  char buf[200];
  std::snprintf(buf, sizeof buf, "{0x%04X, 0x%04X, {{%d, %d}, {%d, %d}, {%d, %d}, {%d, %d}}, {{%d, %d}, {%d, %d}, {%d, %d}, {%d, %d}}},\n",
                unsigned(mode), unsigned(palette), u0, v0, u1, v0, u0, v1, u1, v1, x0, y0, x1, y0, x0, y1, x1, y1);
  return buf;
}

}  // namespace

std::string QuadsSource() {
  std::string s = std::string(kHeader);
  // The notice (image 11, at 768, 128: 144 x 94 texels) in two halves.
  s += "const HazelSpriteDescription kHazelNoticeQuads[2] = {\n";
  s += Quad(768, 128, 1, 0, 128, 72, 222, -72, -47, 0, 47);
  s += Quad(768, 128, 1, 72, 128, 144, 222, 0, -47, 72, 47);
  // The logo (image 10, at 448, 256: 224 x 80 texels) in two halves.
  s += "};\nconst HazelSpriteDescription kHazelLogoQuads[2] = {\n";
  s += Quad(448, 256, 0, 0, 0, 112, 80, -112, -60, 0, 20);
  s += Quad(448, 256, 0, 112, 0, 224, 80, 0, -60, 112, 20);
  // The menus' bands (image 14, at 384, 128: 112 x 80 texels): a piece of a
  // band, 112 x 40, and a cell of the rotated layout's grid, 40 x 40, each
  // at the display's top left.
  s += "};\nconst HazelSpriteDescription kHazelBandQuads[2] = {\n";
  s += Quad(384, 128, 0, 0, 128, 112, 168, 0, 0, 112, 40);
  s += Quad(384, 128, 0, 0, 128, 40, 168, 0, 0, 40, 40);
  s += "};\n";
  return s;
}

}  // namespace hazel_data
