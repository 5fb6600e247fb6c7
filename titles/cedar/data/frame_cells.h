// The frame tables' tiles of the sprite bank's cells (family_art.h): a
// cell at an offset from the object's place, in a palette of group 0.
#pragma once

#include "titles/cedar/data/family_art.h"
#include "titles/cedar/data/frame_table.h"
#include "titles/cedar/data/walk_data.h"

namespace cedar_frames {

constexpr Tile CellAt(cedar_family_art::Cell c, int dx, int dy, uint8_t palette) {
  return {int8_t(dx), int8_t(dy), cedar_walk::SpriteCode(c.col, c.row), Attr(palette)};
}
// One cell centred on the place, its top `dy` above it.
constexpr Pattern OneCell(cedar_family_art::Cell c, int dy, uint8_t palette) { return Of({CellAt(c, -8, dy, palette)}); }
// Two cells side by side.
constexpr Pattern TwoCells(cedar_family_art::Cell l, cedar_family_art::Cell r, int dy, uint8_t palette) {
  return Of({CellAt(l, -16, dy, palette), CellAt(r, 0, dy, palette)});
}
// The puff's cells.
constexpr cedar_family_art::Cell PoofCell(int k) { return {k, cedar_walk::kPoofRow}; }
// Four of a cell about the place.
constexpr Pattern FourCells(cedar_family_art::Cell c, uint8_t palette) {
  return Of({CellAt(c, -16, -16, palette), CellAt(c, 0, -16, palette), CellAt(c, -16, 0, palette),
             CellAt(c, 0, 0, palette)});
}
// The large enemies' explosion: a burst that grows and fades in a puff.
constexpr std::array<Pattern, 4> Explosion(uint8_t palette) {
  return {OneCell(cedar_family_art::kBurst[0], -8, palette), FourCells(cedar_family_art::kBurst[1], palette),
          FourCells(cedar_family_art::kBurst[2], palette), FourCells(PoofCell(1), palette)};
}

}  // namespace cedar_frames
