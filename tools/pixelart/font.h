// The small bitmap fonts of the builders' placeholder graphics: 5 x 7
// glyphs for the characters 0x20-0x5F (lower case drawn as upper case, or
// with a lower-case set of its own) and 3 x 5 hex digits for the tiles
// that show their own page and number.
#pragma once

#include <cstdint>

namespace pixelart {

// Row r (0-6) of a character, bit 4 the leftmost pixel; 0 outside the font.
uint8_t GlyphRow5x7(int ch, int r);
// The same with lower-case letters of their own (descenders end at row 6).
uint8_t GlyphRowMixed5x7(int ch, int r);
// Row r (0-4) of hex digit d (0-15), bit 2 the leftmost pixel.
uint8_t HexRow3x5(int d, int r);

}  // namespace pixelart
