// SEQUOIA's two scroll maps: 256 pages of 8 rows of 8 tile words, a row
// 32 pixels of the stage. Layer A is the sea (SCRLL4's reachable tiles,
// the colour sets going from day to dusk along the stage). Layer B lays the
// land over it: a coast that winds from side to side with islands off it,
// and the carrier the players start from (pages 0xD0-0xD7). A tile word:
// bits 0-3 the tile of its group, 4-9 the group, 10-13 the colour set, 14
// and 15 the flips.
#include <cmath>
#include <cstdio>

#include "tools/pixelart/pixelart.h"
#include "tools/sequoia_data/sequoia_data.h"

namespace sequoia_data {
namespace {

constexpr int kRows = 256 * 8;
constexpr int kLandRows[4] = {6, 7, 8, 9};  // SCRLL0-3's start-image rows
constexpr int kCarrierFirstRow = 0xD0 * 8 + 2, kCarrierLastRow = 0xD7 * 8 + 1;

uint16_t Word(int group, int tile, int palette, bool hflip = false, bool vflip = false) {
  return uint16_t((tile & 15) | (group & 63) << 4 | (palette & 15) << 10 | (vflip ? 0x4000 : 0) | (hflip ? 0x8000 : 0));
}

// The tile (tx, ty) of SCRLL image i: group 8 i + tx / 4, tile 4 ty + tx % 4.
uint16_t LandWord(int image, int tx, int ty, int palette, bool hflip = false) {
  return Word(8 * image + tx / 4, 4 * ty + tx % 4, palette, hflip);
}

// A tile of the wanted kind, chosen by a hash among SCRLL0-2's (SCRLL3's
// land columns too).
uint16_t TileOfKind(int kind, uint32_t h, int palette, bool hflip = false) {
  for (uint32_t n = 0; n < 512; ++n) {
    const uint32_t v = pixelart::Hash(h, n);
    const int image = int(v % 4), tx = int(v / 4 % 32), ty = int(v / 128 % 4);
    if (image == 3 && tx < 8) continue;
    if (LandKind(kLandRows[image], tx, ty) == kind) return LandWord(image, tx, ty, palette, hflip);
  }
  return LandWord(0, 0, 0, palette);
}

// The carrier: four columns from 2, the bow at its last row, the stern at
// its first with the wake behind, the island on the starboard side.
uint16_t CarrierWord(int row, int column, int palette) {
  constexpr int kImage = 3;
  if (row == kCarrierFirstRow - 1) return column == 3 ? LandWord(kImage, 7, 0, palette) : 0xFFFF;
  const int col = column - 2;
  if (col < 0 || col > 3) return 0xFFFF;
  if (row == kCarrierLastRow) return LandWord(kImage, col, 2, palette);
  if (row == kCarrierFirstRow) return LandWord(kImage, col, 3, palette);
  const int along = row - kCarrierFirstRow;
  if (col == 3 && along % 24 >= 10 && along % 24 < 13) return LandWord(kImage, 6, along % 4, palette);
  if (col == 0 && along % 16 == 5) return LandWord(kImage, 4, 0, palette);
  if (col == 1 && along % 32 == 3) return LandWord(kImage, 5, (along / 32) % 4, palette);
  return LandWord(kImage, col, along % 4 == 0 ? 0 : 1, palette);
}

uint16_t LayerB(int row, int column) {
  const int palette = (row / 128) & 15;
  if (row >= kCarrierFirstRow - 1 && row <= kCarrierLastRow) {
    const uint16_t w = CarrierWord(row, column, palette);
    return w == 0xFFFF ? TileOfKind(0, pixelart::Hash(uint32_t(row), uint32_t(column), 1), palette) : w;
  }
  // The coast: the land reaches `edge` columns in from one side, the side
  // changing every 96 rows.
  const double wave = std::sin(double(row) * 6.2831853 / 96.0);
  const int edge = 2 + int(std::lround(1.5 * wave));
  const bool right = (row / 96) % 2 == 1;
  const int in = right ? 7 - column : column;
  const uint32_t h = pixelart::Hash(uint32_t(row), uint32_t(column));
  if (in < edge) return TileOfKind(2 + int(h % 5), h, palette);
  if (in == edge) return TileOfKind(1, h, palette, right);
  // An island now and then in the open sea.
  if (pixelart::Hash(uint32_t(row / 3), uint32_t(column / 2), 7) % 23 == 0) return TileOfKind(2 + int(h % 5), h, palette);
  return TileOfKind(0, h, palette);
}

uint16_t LayerA(int row, int column) {
  static constexpr int kGroups[4] = {0, 1, 4, 5};
  const uint32_t h = pixelart::Hash(uint32_t(row), uint32_t(column), 3);
  return Word(kGroups[h % 4], int(h / 4 % 16), (row / 128) & 15);
}

}  // namespace

std::vector<uint16_t> ScrollMap(bool layer_a) {
  std::vector<uint16_t> map(size_t(kRows) * 8);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < 8; ++column) {
      map[size_t(row) * 8 + size_t(column)] = layer_a ? LayerA(row, column) : LayerB(row, column);
    }
  }
  return map;
}

std::vector<uint8_t> ShadowMap() {
  const std::vector<uint16_t> map = ScrollMap(false);
  std::vector<uint8_t> rows(kRows);
  for (int row = 0; row < kRows; ++row) {
    uint8_t bits = 0;
    for (int column = 0; column < 8; ++column) {
      const uint16_t w = map[size_t(row) * 8 + size_t(column)];
      const int group = (w >> 4) & 63, tile = w & 15;
      const int image = group / 8, tx = (group % 8) * 4 + tile % 4, ty = tile / 4;
      // The carrier's deck and every land tile take the shadow; open sea
      // does not.
      const bool land = (image == 3 && tx < 8) || LandKind(kLandRows[image & 3], tx, ty) != 0;
      if (land) bits = uint8_t(bits | (0x80 >> column));
    }
    rows[size_t(row)] = bits;
  }
  return rows;
}

std::string ShadowMapSource() {
  std::string out = "// Made by sequoia_data: the shadow map of scroll layer B.\n";
  const std::vector<uint8_t> rows = ShadowMap();
  for (size_t i = 0; i < rows.size(); ++i) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X,%s", rows[i], i % 16 == 15 ? "\n" : " ");
    out += byte;
  }
  return out;
}

std::string ScrollMapSource(bool layer_a) {
  std::string out = layer_a ? "// Made by sequoia_data: scroll layer A's map.\n" : "// Made by sequoia_data: scroll layer B's map.\n";
  const std::vector<uint16_t> map = ScrollMap(layer_a);
  for (size_t i = 0; i < map.size(); ++i) {
    char word[12];
    std::snprintf(word, sizeof word, "0x%04X,%s", map[i], i % 8 == 7 ? "\n" : " ");
    out += word;
  }
  return out;
}

}  // namespace sequoia_data
