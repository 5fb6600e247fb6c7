#include "tools/damson_data/font.h"

#include "titles/damson/system/data_layout.h"
#include "tools/damson_data/banks.h"
#include "tools/damson_data/bytes.h"
#include "tools/damson_data/kvx_tree.h"
#include "tools/damson_data/mode_labels.h"

#include "tools/timwrite/timwrite.h"
#include "tools/pixelart/font.h"

namespace damson_data {
namespace {

using pixelart::Picture;

constexpr uint8_t kLetter = 1, kOutline = 2, kShade = 3, kHighlight = 4;

// A 5 x 7 glyph at twice its size, its lower half shaded, bold when asked,
// with an outline, in the cell of `code`.
void Glyph(Picture& page, int code, int ch, bool bold = false, uint8_t colour = kLetter) {
  Picture g(16, 16);
  for (int r = 0; r < 7; ++r) {
    const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
    for (int c = 0; c < 5; ++c) {
      if (!(bits & (16 >> c))) continue;
      const uint8_t shade = r >= 4 && colour == kLetter ? kShade : colour;
      pixelart::FillRect(g, 1 + 2 * c, 1 + 2 * r, bold ? 3 : 2, 1, colour);
      pixelart::FillRect(g, 1 + 2 * c, 2 + 2 * r, bold ? 3 : 2, 1, shade);
    }
  }
  pixelart::Outline(g, kOutline);
  pixelart::Blit(page, g, (code & 15) * 16, (code >> 4) * 16);
}

void Cell(Picture& page, int code, const Picture& cell) { pixelart::Blit(page, cell, (code & 15) * 16, (code >> 4) * 16); }

// The status display's cells: a vitality bar segment for every fill 0-16
// (16 at code 208 down to 1 at 223, the empty one at 228; the filled part
// centred, so that it reads the same in either side's bar), the bar's end
// cap (225), the round-win mark (95) and the win counters' digits at their
// own codes 0-9.
void StatusCells(Picture& page) {
  for (int fill = 0; fill <= 16; ++fill) {
    Picture seg(16, 16);
    pixelart::FillRect(seg, 0, 4, 16, 8, kShade);
    if (fill > 0) pixelart::FillRect(seg, (16 - fill) / 2, 5, fill, 6, kLetter);
    pixelart::FillRect(seg, 0, 4, 16, 1, kOutline);
    pixelart::FillRect(seg, 0, 11, 16, 1, kOutline);
    Cell(page, fill == 0 ? 228 : 224 - fill, seg);
  }
  Picture cap(16, 16);
  pixelart::FillRect(cap, 6, 2, 4, 12, kHighlight);
  pixelart::FillRect(cap, 7, 3, 2, 10, kLetter);
  pixelart::Outline(cap, kOutline);
  Cell(page, 225, cap);
  Picture mark(16, 16);
  pixelart::FillPolygon(mark, {{8.0f, 1.0f}, {10.5f, 6.0f}, {15.0f, 6.5f}, {11.5f, 10.0f}, {12.5f, 15.0f},
                               {8.0f, 12.5f}, {3.5f, 15.0f}, {4.5f, 10.0f}, {1.0f, 6.5f}, {5.5f, 6.0f}},
                        kHighlight);
  pixelart::Outline(mark, kOutline);
  Cell(page, 95, mark);
  for (int d = 0; d < 10; ++d) {
    if (d != 1 && d != 2) Glyph(page, d, '0' + d);
  }
}

void TextPage(Picture& page) {
  for (int c = 0x21; c < 0x80; ++c) Glyph(page, c + 64, c);
  for (int d = 0; d < 10; ++d) {
    Glyph(page, 0xC0 + d, '0' + d, true);
    Glyph(page, 84 + d, '0' + d, true, kHighlight);
  }
  // The name entry's back (an arrow) and end marks.
  Glyph(page, 206, '<', true, kHighlight);
  Glyph(page, 207, 'E', true, kHighlight);
  Glyph(page, 1, '1');
  Glyph(page, 2, '2');
  Glyph(page, 28, 'L');
  Glyph(page, 34, 'R');
  StatusCells(page);
  // The versus screens' frame: 15 x 8 texels at cell 80 that the select's
  // grid pages and the result's heads scale over the portraits: a border
  // one texel wide (the scale makes it a few pixels), clear inside.
  Picture frame(15, 8);
  pixelart::FillRect(frame, 0, 0, 15, 8, kHighlight);
  pixelart::FillRect(frame, 1, 1, 13, 6, pixelart::kClear);
  Cell(page, 80, frame);
}

// An infinity sign over two cells: codes 48 (left) and 49 (right).
void MarkPage(Picture& page) {
  Picture m(32, 16);
  pixelart::FillEllipse(m, 9.5f, 8.0f, 7.5f, 5.5f, kLetter);
  pixelart::FillEllipse(m, 22.5f, 8.0f, 7.5f, 5.5f, kLetter);
  pixelart::FillEllipse(m, 9.5f, 8.0f, 4.0f, 2.5f, pixelart::kClear);
  pixelart::FillEllipse(m, 22.5f, 8.0f, 4.0f, 2.5f, pixelart::kClear);
  pixelart::Outline(m, kOutline);
  pixelart::Blit(page, m, 0, 48);
  // The music player's track digits.
  for (int d = 0; d < 10; ++d) Glyph(page, d, '0' + d, true);
}

void IconPage(Picture& page) {
  auto cell = [&page](int code, const Picture& icon) { pixelart::Blit(page, icon, (code & 15) * 16, (code >> 4) * 16); };
  Picture square(16, 16), cross(16, 16), triangle(16, 16), circle(16, 16);
  pixelart::FillRect(square, 3, 3, 10, 10, kLetter);
  pixelart::FillRect(square, 5, 5, 6, 6, pixelart::kClear);
  for (int i = 0; i < 2; ++i) {
    pixelart::Line(cross, 3 + i, 3, 12 + i, 12, kLetter);
    pixelart::Line(cross, 12 + i, 3, 3 + i, 12, kLetter);
  }
  pixelart::FillPolygon(triangle, {{8.0f, 2.0f}, {14.0f, 13.0f}, {2.0f, 13.0f}}, kLetter);
  pixelart::FillPolygon(triangle, {{8.0f, 6.0f}, {11.0f, 11.0f}, {5.0f, 11.0f}}, pixelart::kClear);
  pixelart::FillEllipse(circle, 8.0f, 8.0f, 6.0f, 6.0f, kLetter);
  pixelart::FillEllipse(circle, 8.0f, 8.0f, 3.5f, 3.5f, pixelart::kClear);
  for (Picture* p : {&square, &cross, &triangle, &circle}) pixelart::Outline(*p, kOutline);
  // The extras menu's page arrows (plain and lit while the page turns)
  // and its entry marker (plain and pressed).
  for (int lit = 0; lit < 2; ++lit) {
    const uint8_t c = lit ? kHighlight : kLetter;
    Picture left(16, 16), right(16, 16), marker(16, 16);
    pixelart::FillPolygon(left, {{2.0f, 8.0f}, {12.0f, 2.0f}, {12.0f, 14.0f}}, c);
    pixelart::FillPolygon(right, {{14.0f, 8.0f}, {4.0f, 2.0f}, {4.0f, 14.0f}}, c);
    pixelart::FillPolygon(marker, {{8.0f, 3.0f}, {13.0f, 8.0f}, {8.0f, 13.0f}, {3.0f, 8.0f}}, c);
    if (lit) pixelart::FillPolygon(marker, {{8.0f, 6.0f}, {10.0f, 8.0f}, {8.0f, 10.0f}, {6.0f, 8.0f}}, kLetter);
    for (Picture* q : {&left, &right, &marker}) pixelart::Outline(*q, kOutline);
    cell(144 + 2 * lit, left);
    cell(148 + 2 * lit, right);
    cell(152 + lit, marker);
  }
  cell(208, square);
  cell(209, cross);
  cell(210, triangle);
  cell(211, circle);
}

// The menu font's letter: the 5 x 7 glyph twice as wide and its rows two
// and one pixels high in turn (11 in all, 13 with the outline: the option
// screen's lines are 13 apart), solid in the hue index with a dark outline,
// so that it reads on the screen's text palettes (the game's font draws its
// letter in their dark index).
void MenuGlyph(Picture& page, int code, int ch) {
  constexpr uint8_t kDark = 1, kHue = 4;
  Picture g(16, 16);
  for (int r = 0, y = 1; r < 7; y += r % 2 == 0 ? 2 : 1, ++r) {
    const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
    for (int c = 0; c < 5; ++c) {
      if (bits & (16 >> c)) pixelart::FillRect(g, 2 + 2 * c, y, 2, r % 2 == 0 ? 2 : 1, kHue);
    }
  }
  pixelart::Outline(g, kDark);
  pixelart::Blit(page, g, (code & 15) * 16, (code >> 4) * 16);
}

// The marks: the level bar's block (10 x 12) and the marker (a triangle
// pointing right), in the same two indices.
Picture MenuMarks() {
  Picture page(256, 256);
  Picture block(16, 16), marker(16, 16);
  pixelart::FillRect(block, 2, 2, 10, 12, 4);
  pixelart::Outline(block, 1);
  pixelart::FillPolygon(marker, {{3.0f, 2.0f}, {13.0f, 8.0f}, {3.0f, 14.0f}}, 4);
  pixelart::Outline(marker, 1);
  Cell(page, damson_layout::kMenuBarCode, block);
  Cell(page, damson_layout::kMenuMarkerCode, marker);
  return page;
}

}  // namespace

std::vector<uint8_t> MenuFontFile() {
  Picture letters(256, 256);
  for (int c = 0x21; c < 0x80; ++c) MenuGlyph(letters, c + 64, c);
  std::vector<uint8_t> b;
  for (const Picture& p : {letters, MenuMarks()}) {
    for (uint16_t w : pixelart::Texels4(p)) Append16(b, w);
  }
  return b;
}

Picture FontPage(int page) {
  Picture p(256, 256);
  if (page == 28) TextPage(p);
  if (page == 29) MarkPage(p);
  if (page == 29) ModeLabelLetters(p);
  if (page == 29) ModePanelPicture(p);
  if (page == 29) {
    // The versus screens' portraits.
    for (int c = 0; c < damson_layout::kCharacters; ++c) {
      const int cell = damson_layout::VsPortraitCell(c);
      pixelart::Blit(p, VsPortrait(c), (cell & 15) * 16, (cell >> 4) * 16);
    }
  }
  if (page == 30) {
    IconPage(p);
    pixelart::Blit(p, BetweenCells(), 0, 0);
  }
  return p;
}

std::vector<uint8_t> FontPageTim(int page) {
  timwrite::Image t;
  t.mode = 0;
  t.has_clut = false;
  t.rect = {int16_t((page & 15) * 64), int16_t(page & 16 ? 256 : 0), 64, 256};
  t.pixels = pixelart::Texels4(FontPage(page));
  return timwrite::Encode(t);
}

}  // namespace damson_data
