// The stand-in program's data, as tools/cedar_data makes it: where its
// graphics lie in the start-up image, the codes its tiles and sprites go
// by, its palettes and the layout of its own data file (the numbered file
// at disc position 9).
#pragma once

#include <cstdint>

namespace cedar_standin {

// ---- The start-up image: one TIM --------------------------------------------------

// Its colour rows: group 1's palettes 2 and 3, the font's.
inline constexpr int16_t kClutX = 976, kClutY = 482, kClutRows = 2;
// Its pixels: texture pages 12-15, 4-bit texels.
inline constexpr int16_t kImageX = 768, kImageY = 0, kImageW = 256, kImageH = 240;
// Page 12: layer-2 tiles (16 x 16); 13: layer-3 tiles (32 x 32); 14:
// sprites, each turned about at u + 128; 15: the 8 x 8 font (ASCII at u =
// (c & 15) x 8, v = (c / 16) x 8) and a 16 x 16 font at u 128-255.
inline constexpr int kPageLayer2 = 12, kPageLayer3 = 13, kPageSprites = 14, kPageFont = 15;

// The code of the 16 x 16 cell (col, row) of page 12 for layer 2, of the
// 32 x 32 cell of page 13 for layer 3, of sprite cell (col, row) of page 14.
constexpr uint16_t Layer2Code(int col, int row) { return uint16_t(0xC00 | row << 4 | col); }
constexpr uint16_t Layer3Code(int col, int row) { return uint16_t(0x380 | row << 3 | col); }
constexpr uint16_t SpriteCode(int col, int row) { return uint16_t(0x1000 | row << 4 | col); }
// Layer-1 codes: an 8 x 8 character, and a 16 x 16 one (with attribute
// bit 5) of the characters 0x20-0x5F.
constexpr uint16_t TextCode(char c) { return uint16_t(0x4800 | uint8_t(c)); }
constexpr uint16_t BigTextCode(char c) {
  const int k = (uint8_t(c) - 0x20) & 63;
  return uint16_t(0x4C00 | (2 * (k >> 3)) << 4 | 2 * (k & 7));
}
inline constexpr uint16_t kEmptyText = 0x4820;

// Sprite cells (16 x 16) of page 14, columns 0-7 (their turned copies at
// columns 8-15).
inline constexpr int kHeroStand = 0, kHeroWalk = 1, kHeroJump = 4;  // 16 x 32: rows 0-1
inline constexpr int kGoalFlag = 5;                                // 16 x 32, two frames: columns 5, 6
inline constexpr int kCreatureRow = 2;  // 16 x 16: slime 0-1, bird 2-3, beetle 4-5
inline constexpr int kSlime = 0, kBird = 2, kBeetle = 4;
inline constexpr int kPoofRow = 3;  // the puff of a stomped creature: columns 0-2

// Palettes (group, palette).
inline constexpr int kPalHero = 0, kPalSlime = 1, kPalBird = 2, kPalBeetle = 3, kPalPoof = 4;  // group 0
inline constexpr int kPalText = 2, kPalTextYellow = 3, kPalTitle = 4;                       // group 1
inline constexpr int kPalLand = 0;                                                             // group 2
inline constexpr int kPalSky = 0;                                                              // group 3

// ---- The data file -------------------------------------------------------------------

// Palette memory (4 groups x 32 palettes x 16 words), then the maps of
// layers 3 and 2 (16 KB each): sky and far hills; near hills, trees and
// the path.
inline constexpr uint32_t kPalettes = 0, kPaletteBytes = 0x1000;
inline constexpr uint32_t kMap3 = 0x1000, kMap2 = 0x5000, kMapBytes = 0x4000;
inline constexpr uint32_t kDataBytes = 0x9000;

// The map rows of layer 2 (16 px) where the path's top lies, and the walk's
// ground line in screen pixels.
inline constexpr int kPathRow = 12;
inline constexpr int kGroundY = 200;

}  // namespace cedar_standin
