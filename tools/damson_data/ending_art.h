// The staff roll's pictures, ours, in the demonstrations' layout
// (titles/damson/system/demo_layout.h; mojirowan.psr): its glyph page at
// (768, 256), where a character c lies at code c - 48 (and "!", "-" and "."
// at 76, 82 and 46), the row of pictures at codes 192-198 and 94, each an
// 8 x 8 glyph in the top left of its 16 x 16 cell; the logo's page at (640,
// 256) with DAMSON's frame pieces at 49-55, its letters from 16 and ASPEN's
// 15 tiles from 0; and bank 8's 256 colours for the roll's palettes; and
// the ending's backdrops.
#pragma once

#include <cstdint>
#include <vector>

namespace damson_data {

std::vector<uint8_t> StaffRollFile();
// The ending's backdrops (hxen.pac), in the layout of demo_layout.h: the
// grid bank of the halves and watchers, the shared backdrop's two pages
// (a hill town under the sky, its caption plate left open), then each
// character's page (its name on the plate and its two watchers), and each
// character's 32 colours (the sky and hills in its own hue).
std::vector<uint8_t> EndingBackdropFile();

}  // namespace damson_data
