// The front end's free-standing menu texts: glyph items placed in pixels,
// drawn over the frozen game by the menu-text renderer. The flows clear the
// count at the start of every drawing frame; a frame draws at most 512.
#pragma once

#include <cstdint>

struct SequoiaMenuItem {
  int16_t x, y;    // before the screen offset
  uint8_t colour;  // index into the colour table
  uint8_t glyph;
  uint8_t font;    // 0 the 8-pixel font, 1 the 12-pixel one
};

inline constexpr int32_t kMenuItems = 512;
extern SequoiaMenuItem sequoia_menu_items[kMenuItems];
extern int32_t sequoia_menu_count;

// One item; past the 512 a frame draws it is not added (and is counted).
void sequoia_menu_add(int32_t x, int32_t y, int32_t colour, int32_t glyph, int32_t font);
// A text of 8-pixel items (hyphen 55, full stop 196, digits 0-9, '?' 104,
// letters 10-35, other bytes as they are; a space adds none), 8 pixels a
// character along x, or y in screen mode 2. The four button glyphs take
// their own colours (the dim ones when `colour` is nonzero).
void sequoia_menu_text8(int32_t x, int32_t y, int32_t colour, const char* text);
// A text of 12-pixel items through the module's mapping, 12 pixels a
// character.
void sequoia_menu_text12(int32_t x, int32_t y, int32_t colour, const char* text);
// SEQUOIA's mapping of the 12-pixel font: hyphen 27, full stop 28, digits
// 30-39, '?' 26, '@' and 'k' 40, A-Z 0-25, 'a' to code 126 the code + 23,
// other bytes as they are.
int32_t sequoia_menu_glyph12(int32_t ch);

// The button glyphs of the 8-pixel font.
enum : uint8_t { kGlyphCircle = 217, kGlyphSquare = 234, kGlyphTriangle = 235, kGlyphCross = 239 };
