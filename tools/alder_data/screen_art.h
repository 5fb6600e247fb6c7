// The screen data of ALDER's program image: the stage map pages of scroll
// layers 2 and 3 and the four palette sets. The builder takes them from a
// ScreenArt, so other art can replace the placeholder while tests keep the
// coordinate-coded one, whose every entry and colour tells where it came
// from.
#pragma once

#include <cstdint>

namespace alder_data {

struct TileEntry {
  uint16_t code, attribute;
};

class ScreenArt {
 public:
  virtual ~ScreenArt() = default;
  // Entry (column, row) of stage map page `page` of scroll layer `layer`
  // (2: 16 x 16 entries a page, 3: 8 x 8).
  virtual TileEntry PageEntry(int layer, int page, int column, int row) const = 0;
  // Colour `index` (0-511) of block `block` of palette set `set` (0-3 for
  // A-D), as the image stores it (brightness in bits 12-15).
  virtual uint16_t SetColour(int set, int block, int index) const = 0;
};

// How much of each the image holds: a page for every layer-2 page-table
// value (8-255), 96 layer-3 pages and 24 blocks in each set (the program's
// tables name fewer; its start-up check says so when they do not fit).
inline constexpr int kLayer2PageCount = 248;
inline constexpr int kLayer3PageCount = 96;
inline constexpr int kPaletteSetBlocks = 24;

// Placeholder data of ours. Layer-2 entries draw tile (column, row) of
// scroll graphics page 17 + page % 47, layer-3 entries tile (column, row)
// of page 65 + page % 23; both carry the page in the attribute's bits 7-14
// (bits 0-4, the palette, are page % 32). Colours are a one-to-one code of
// (set, block, index); see CoordinateColour.
const ScreenArt& CoordinateArt();
TileEntry CoordinateEntry(int layer, int page, int column, int row);
uint16_t CoordinateColour(int set, int block, int index);

}  // namespace alder_data
