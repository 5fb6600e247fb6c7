// LARCH's constant data that tools/larch_data makes with the graphics
// (titles/larch/data/README.md): the colour tables of the graphics set-up,
// the cell-map patterns, the two text-row sets, the title logo and the wall
// map.
#pragma once

#include <cstdint>

// 256-colour tables are 16 palettes of 16 colours (earlier console 15-bit
// colours; 0 is clear).
extern const uint16_t kLarchSpriteColours[256];      // row 0
extern const uint16_t kLarchRow1Colours[16];         // row 1
extern const uint16_t kLarchBackgroundColours[256];  // row 2
extern const uint16_t kLarchCharColours[3][256];     // rows 3-5
extern const uint16_t kLarchPlaneColours[6][256];    // rows 6-11

// Cell-map patterns 1-7: {x, y, w, h, source cells (the cell is the source
// shifted right once), palette}; pattern 0 is the clear.
struct LarchCellPattern {
  int16_t x, y, w, h;
  const uint16_t* cells;
  int32_t palette;
};
extern const LarchCellPattern kLarchCellPatterns[8];

// The two source sets of the text-row table: 240 records {s16, row
// position shown on the line, s16 flag} each, then one record more.
inline constexpr int32_t kLarchRowSets = 2;
extern const int16_t kLarchRowSetRecords[(kLarchRowSets * 240 + 1) * 3];

// The title logo, 7 lines of 28 cells: codes less 256, and colours.
inline constexpr int32_t kLarchLogoLines = 7, kLarchLogoCells = 28;
extern const uint8_t kLarchLogoCodes[kLarchLogoLines][kLarchLogoCells];
extern const uint8_t kLarchLogoColours[kLarchLogoLines][kLarchLogoCells];

// The wall map: 2 bytes a 16-pixel row of the whole map (4096 rows), bit
// 7 - (c AND 7) of byte c / 8 the wall of column c.
extern const uint8_t kLarchWallMap[4096][2];
