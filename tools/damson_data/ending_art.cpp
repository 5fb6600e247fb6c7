#include "tools/damson_data/ending_art.h"

#include <string>

#include "tools/damson_data/colours.h"
#include "tools/damson_data/opening_art.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"

namespace damson_data {
namespace {

using pixelart::Picture;

// The glyph's colours: 1 the letter, 2 its shade.
constexpr uint8_t kInk = 1, kShade = 2;

// A character's 5 x 7 glyph in the top left of cell `code`, shaded below
// and right.
void Letter(Picture& page, int code, char c) {
  const int x0 = (code & 15) * 16 + 1, y0 = (code >> 4) * 16;
  for (int r = 0; r < 7; ++r) {
    const uint8_t bits = pixelart::GlyphRow5x7(c, r);
    for (int b = 0; b < 5; ++b) {
      if (!(bits & (16 >> b))) continue;
      if (page.Get(x0 + b + 1, y0 + r + 1) == pixelart::kClear) page.Set(x0 + b + 1, y0 + r + 1, kShade);
      page.Set(x0 + b, y0 + r, kInk);
    }
  }
}

// A small picture of the row: a fighter's head of hue `n` (1-7), or a star.
void Picture8(Picture& page, int code, int n) {
  const float x = float((code & 15) * 16) + 4.0f, y = float((code >> 4) * 16) + 4.0f;
  if (n == 0) {
    pixelart::FillPolygon(page, {{x, y - 4}, {x + 1, y - 1}, {x + 4, y}, {x + 1, y + 1}, {x, y + 4}, {x - 1, y + 1},
                                 {x - 4, y}, {x - 1, y - 1}}, 3);
    return;
  }
  pixelart::FillEllipse(page, x, y, 3.5f, 3.5f, uint8_t(3 + n));
  page.Set(int(x) - 1, int(y) - 1, kInk);
  page.Set(int(x) + 1, int(y) - 1, kInk);
}

// The logo's frame pieces (1 top left, 2 top, 3 top right, 4 a side, 5
// bottom left, 6 bottom, 7 bottom right) and the title's letters.
void LogoCell(Picture& page, int code) {
  const int x = (code & 15) * 16, y = (code >> 4) * 16;
  const bool top = code <= 3, bottom = code >= 5 && code <= 7;
  const bool left = code == 1 || code == 5, right = code == 3 || code == 7;
  if (top || bottom) pixelart::FillRect(page, x, y + (top ? 0 : 5), 8, 3, 11);
  if (left || right || code == 4) pixelart::FillRect(page, x + (right ? 5 : 0), y, 3, 8, 11);
}

}  // namespace

std::vector<uint8_t> StaffRollFile() {
  DemoPage glyphs{768, 256}, logo{640, 256};
  for (char c = '0'; c <= 'Z'; ++c) {
    if (c <= '9' || c >= 'A') Letter(glyphs.canvas, c - 48, c);
  }
  Letter(glyphs.canvas, 124 - 48, '!');
  Letter(glyphs.canvas, 130 - 48, '-');
  Letter(glyphs.canvas, 94 - 48, '.');
  for (int i = 0; i < 7; ++i) Picture8(glyphs.canvas, 192 + i, 1 + i);
  Picture8(glyphs.canvas, 94, 0);
  for (int code = 1; code <= 7; ++code) LogoCell(logo.canvas, code);
  static constexpr char kTitle[] = "DAMSONPE";
  for (int i = 0; kTitle[i] != 0; ++i) Letter(logo.canvas, 16 + i, kTitle[i]);
  // Bank 8: every palette the letters' white and shade, the row's pictures'
  // colours from 3; palettes 5 and 10 (the script's) gold and sky, 12 (the
  // logo's) gold on red.
  std::vector<uint16_t> colours(256, 0);
  for (int p = 0; p < 16; ++p) {
    uint16_t* c = colours.data() + 16 * p;
    c[kInk] = p == 5 ? Rgb(31, 26, 8) : p == 10 ? Rgb(14, 24, 31) : Rgb(31, 31, 31);
    c[kShade] = Rgb(3, 3, 8);
    c[3] = Rgb(31, 30, 12);
    for (int i = 1; i <= 7; ++i) c[3 + i] = Hue(40 * i, 28, 0.7f);
    c[11] = p == 12 ? Rgb(28, 6, 6) : Rgb(31, 24, 6);
  }
  return DemoPicturesFile({glyphs, logo}, colours);
}

}  // namespace damson_data
