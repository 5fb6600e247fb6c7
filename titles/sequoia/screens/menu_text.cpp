/*
 * Turns strings into positioned glyph items in one shared list, which the menu-text renderer later
 * reads in order. Both text functions map a character to a glyph, append it through
 * sequoia_menu_add and advance along x or y by screen mode. The list only grows here, so a caller
 * must zero the count before drawing a new frame.
 */
#include "titles/sequoia/screens/menu_text.h"

#include "titles/sequoia/module_record.h"
#include "titles/sequoia/render/draw_buffers.h"
#include "titles/sequoia/text/option_record.h"

SequoiaMenuItem sequoia_menu_items[kMenuItems];
int32_t sequoia_menu_count = 0;

namespace {

// Bytes from 128 up pass through unchanged, which lets a string name a button glyph directly:
// "\xEF" is 239, the cross.
int32_t Glyph8(int32_t ch) {
  if (ch == '-') return 55;
  if (ch == '.') return 196;
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch == '?') return 104;
  if (ch >= 'A' && ch <= 'Z') return ch - 'A' + 10;
  return ch;
}

// The fixed colours of the button glyphs: {glyph, bright, dim}.
struct ButtonColour {
  int32_t glyph, bright, dim;
};
constexpr ButtonColour kButtonColours[] = {
    {kGlyphCircle, 9, 10}, {kGlyphSquare, 5, 6}, {kGlyphTriangle, 7, 8}, {kGlyphCross, 2, 4}};

}  // namespace

// The flows add items without bound; the frame's quads hold 512.
void sequoia_menu_add(int32_t x, int32_t y, int32_t colour, int32_t glyph, int32_t font) {
  if (sequoia_menu_count < 0) sequoia_menu_count = 0;
  if (sequoia_menu_count >= kMenuItems) {
    ++sequoia_render_counts.menu_items_dropped;
    return;
  }
  sequoia_menu_items[sequoia_menu_count++] = {int16_t(x), int16_t(y), uint8_t(colour), uint8_t(glyph), uint8_t(font)};
}

void sequoia_menu_text8(int32_t x, int32_t y, int32_t colour, const char* text) {
  const bool down = sequoia_screen_mode() == 2;
  for (; *text != '\0'; ++text) {
    // Plain char may be signed; without the cast "\xEF" would be -17 and match no button glyph.
    const int32_t ch = uint8_t(*text);
    if (ch != ' ') {
      const int32_t glyph = Glyph8(ch);
      int32_t c = colour;
      for (const ButtonColour& b : kButtonColours) {
        if (b.glyph == glyph) c = colour != 0 ? b.dim : b.bright;
      }
      sequoia_menu_add(x, y, c, glyph, 0);
    }
    if (down) y += 8;
    else x += 8;
  }
}

int32_t sequoia_menu_glyph12(int32_t ch) {
  if (ch == '-') return 27;
  if (ch == '.') return 28;
  if (ch >= '0' && ch <= '9') return ch - '0' + 30;
  if (ch == '?') return 26;
  // Tested before the lower-case range, which would turn 'k' into 130.
  if (ch == '@' || ch == 'k') return 40;
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  if (ch >= 'a' && ch <= 126) return ch + 23;
  return ch;
}

void sequoia_menu_text12(int32_t x, int32_t y, int32_t colour, const char* text) {
  const bool down = sequoia_screen_mode() == 2;
  for (; *text != '\0'; ++text) {
    const int32_t ch = uint8_t(*text);
    if (ch != ' ') sequoia_menu_add(x, y, colour, kSequoiaModule.menu_glyph12(ch), 1);
    if (down) y += 12;
    else x += 12;
  }
}
