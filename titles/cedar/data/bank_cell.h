// A pattern of one cell of the sprite bank (family_art.h) centred on the
// object's place, in a palette of group 0: what the multi-part enemies'
// frame tables of ours are made of.
#pragma once

#include <cstdint>

#include "titles/cedar/data/family_art.h"
#include "titles/cedar/data/frame_table.h"
#include "titles/cedar/data/walk_data.h"

namespace cedar_frames {

constexpr Pattern BankCell(cedar_family_art::Cell c, uint8_t palette) {
  return Of({{-8, -8, cedar_walk::SpriteCode(c.col, c.row), Attr(palette)}});
}

}  // namespace cedar_frames
