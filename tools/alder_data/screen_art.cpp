// The coordinate-coded screen art (placeholder data of ours).
#include "tools/alder_data/screen_art.h"

namespace alder_data {

TileEntry CoordinateEntry(int layer, int page, int column, int row) {
  const uint16_t attribute = uint16_t((page & 0xff) << 7 | (page & 31));
  if (layer == 2) return {uint16_t((1 + page % 47) << 8 | row << 4 | column), attribute};
  return {uint16_t((1 + page % 23) << 6 | row << 3 | column), attribute};
}

// Colour c of palette p of a block: the brightness nibble holds the set and
// the block's bits 3-4 (inverted, so set A's first blocks are bright); the
// high bit of red, green and blue holds bits 0, 1 and 2 of c, so ink, frames
// and shadows of the tiles differ; the other bits hold c's bit 3, p and the
// block's bits 0-2.
uint16_t CoordinateColour(int set, int block, int index) {
  const uint32_t p = uint32_t(index) >> 4 & 31, c = uint32_t(index) & 15, b = uint32_t(block) & 31;
  const uint32_t bright = ~(uint32_t(set) << 2 | b >> 3) & 15;
  const uint32_t red = (c & 1) << 3 | (c & 8) >> 1 | (b & 3);
  const uint32_t green = (c & 2) << 2 | (p & 7);
  const uint32_t blue = (c & 4) << 1 | (p >> 3) << 1 | (b >> 2 & 1);
  return uint16_t(bright << 12 | red << 8 | green << 4 | blue);
}

namespace {

class Coordinates final : public ScreenArt {
 public:
  TileEntry PageEntry(int layer, int page, int column, int row) const override {
    return CoordinateEntry(layer, page, column, row);
  }
  uint16_t SetColour(int set, int block, int index) const override { return CoordinateColour(set, block, index); }
};

}  // namespace

const ScreenArt& CoordinateArt() {
  static const Coordinates art;
  return art;
}

}  // namespace alder_data
