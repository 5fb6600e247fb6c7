// The layout of KAURI's course, which the program keeps compiled in and
// tools/kauri_data writes (and refuses data that breaks it): the two map
// halves of block numbers, the 4 x 4-cell block patterns, the class of each
// tile code with the classes' collision bitmaps, the ground targets'
// placement list, the areas' gate pictures and area-end patterns, and the
// continue countdown's digits.
#pragma once

#include <cstdint>

namespace kauri_course {

// Eight areas of 0x0800 pixels; areas 0-3 lie in the first map half and
// 4-7 in the second, each a stream of block numbers 4 bytes into its half,
// the second half 576 bytes after the first. A half's stream holds its four
// areas' 512 blocks (four to a 64-pixel band) and 60 more, which the scroll
// reads on past the last area; past the first half's stream the reads run
// on into the second half.
inline constexpr int32_t kAreas = 8;
inline constexpr int32_t kAreaPixels = 0x0800;
inline constexpr int32_t kHalfBytes = 576;
inline constexpr int32_t kStreamOffset = 4;
inline constexpr int32_t kStreamBytes = kHalfBytes - kStreamOffset;
inline constexpr int32_t kMapBytes = 2 * kHalfBytes;
inline constexpr int32_t kBandPixels = 64;
inline constexpr int32_t kBlocksPerBand = 4;
inline constexpr int32_t kBandsPerArea = kAreaPixels / kBandPixels;
inline constexpr int32_t kAreaBlocks = kBandsPerArea * kBlocksPerBand;

// A block pattern: 4 rows of 4 cells, each {tile number, attribute}, the
// first row the block's top. Block numbers are bytes: at most 256 patterns.
inline constexpr int32_t kPatternBytes = 32;
inline constexpr int32_t kMaxPatterns = 256;

// A tile code is the tile number + 256 x (attribute >> 6); each has a
// collision class. Class 0 is free ground; 192 and above never stop a shot;
// 200-207 are water and 208 and above pits, which kill a walker whose step
// they block. A class's bitmap is 8 rows of 8 bits from the tile's top, each
// bit a 2 x 2-pixel square, bit 7 at the left; bit 5 of a cell's attribute
// mirrors it left to right.
inline constexpr int32_t kTileCodes = 1024;
inline constexpr int32_t kClasses = 256;
inline constexpr int32_t kBitmapBytes = 8;
inline constexpr uint8_t kClassShotsPass = 192;
inline constexpr uint8_t kClassWater = 200;
inline constexpr uint8_t kClassPit = 208;

// A placement of a ground target: {x, base tile, position low byte (high
// nibble) with flags (low nibble: bits 0-2 the shape, bit 0 the wide
// blocking box too, bit 3 mirrored), position high byte}, in rising
// position; an entry whose last byte is 255 ends the list.
inline constexpr int32_t kPlacementBytes = 4;
inline constexpr uint8_t kPlacementEnd = 255;

// An area's gate picture: 3 rows of 4 tiles {tile number, attribute}, drawn
// into the tile RAM from 0xDA96, rows 32 cells apart.
inline constexpr int32_t kGateTiles = 12;
inline constexpr uint32_t kGateTileRam = 0xDA96;

// A sprite pattern: a count n (1 or more), an attribute base, then n pairs
// {offset (high nibble x across, low nibble a signed y in 16-pixel rows),
// tile}. Written from a sprite entry on, 4 bytes a sprite: an area-end
// pattern starts at kEndPatternSprites and must stay inside the sprite
// table's shown entries.
inline constexpr int32_t PatternBytes(int32_t n) { return 2 + 2 * n; }
inline constexpr uint32_t kSpriteTableFirst = 0xFE04, kSpriteTableLast = 0xFFFF;
inline constexpr uint32_t kEndPatternSprites = 0xFE30;
inline constexpr bool SpriteAreaFits(uint32_t first, int32_t sprites) {
  return sprites >= 1 && first >= kSpriteTableFirst && first + 4u * uint32_t(sprites) - 1 <= kSpriteTableLast;
}
// Each area's end shows its patterns in turn, up to eight.
inline constexpr int32_t kMaxEndPatterns = 8;

// The continue countdown's large digits: 64 cells each, 8 along a column,
// '#' starting the next column, '@' the end.
inline constexpr int32_t kDigitCells = 64;
inline constexpr int32_t kDigitBytes = kDigitCells + 7 + 1;

// The walk figures: 16 facings x 3 frames of {layout, three tiles}.
inline constexpr int32_t kFacings = 16, kWalkFrames = 3;

}  // namespace kauri_course
