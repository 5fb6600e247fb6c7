// The text layer's cells (codes 0x8800-0x97FF on pages 68-75): the small
// font and its bold bank, the big font, the window and box frames, the
// panels' blank, the hint buttons, the panel pictures, the banners of the
// message window, the corner marks and the logo; and the program's
// templates and tables that name them.
#include <map>

#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

using pixelart::Picture;
constexpr uint8_t kClear = pixelart::kClear;

// Colour indices of the text palettes (default palette).
constexpr uint8_t kInk = 1, kShade = 2, kLight = 3, kWoodDark = 4, kWood = 5, kGold = 6, kPanel = 7, kPanelLight = 8,
                  kPaper = 9, kRed = 10, kGreen = 11;

using Cell = uint8_t[8][8];

void CellFrom(const Picture& p, int x0, int y0, Cell& cell) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) cell[y][x] = p.Get(x0 + x, y0 + y);
}

// Codes for cells of pictures: one code a different cell, from a pool.
class CellPool {
 public:
  CellPool(uint32_t first, uint32_t end) : next_(first), end_(end) {}
  uint16_t Code(std::vector<Page>& pages, const Cell& cell) {
    const std::string key(reinterpret_cast<const char*>(&cell[0][0]), 64);
    auto it = codes_.find(key);
    if (it != codes_.end()) return it->second;
    if (next_ >= end_) return uint16_t(kTextBase - kTextBase);  // full: the font's blank
    const uint32_t code = next_++;
    PutTextCell(pages, code, cell);
    codes_[key] = uint16_t(code - kTextBase);
    return uint16_t(code - kTextBase);
  }

 private:
  uint32_t next_, end_;
  std::map<std::string, uint16_t> codes_;
};

// A picture w x h cells cut into cells; the words (codes relative to 0x8800)
// row by row.
template <size_t N>
void Cut(std::vector<Page>& pages, CellPool& pool, const Picture& p, std::array<uint16_t, N>& words) {
  const int columns = p.w / 8;
  for (size_t i = 0; i < N; ++i) {
    Cell cell;
    CellFrom(p, int(i % size_t(columns)) * 8, int(i / size_t(columns)) * 8, cell);
    words[i] = pool.Code(pages, cell);
  }
}

// Text drawn with the 5 x 7 font at (x, y), `scale` pixels a dot.
void Text(Picture& p, int x, int y, const std::string& s, uint8_t ink, int scale = 1) {
  for (size_t i = 0; i < s.size(); ++i)
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRowMixed5x7(s[i], r);
      for (int c = 0; c < 5; ++c)
        if (bits & (16 >> c)) pixelart::FillRect(p, x + (int(i) * 6 + c) * scale, y + r * scale, scale, scale, ink);
    }
}
int TextWidth(const std::string& s, int scale = 1) { return (int(s.size()) * 6 - 1) * scale; }

// A small-font character: the glyph in ink with a shade below and to the
// right, so it reads over any scenery.
void SmallGlyph(std::vector<Page>& pages, uint32_t code, int ch, bool bold) {
  Picture p(8, 8);
  for (int r = 0; r < 7; ++r) {
    const uint8_t bits = pixelart::GlyphRowMixed5x7(ch, r);
    for (int c = 0; c < 5; ++c) {
      if (!(bits & (16 >> c))) continue;
      p.Set(1 + c, r, kInk);
      if (bold) p.Set(2 + c, r, kInk);
    }
  }
  Picture shaded(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (p.Get(x, y) != kClear) shaded.Set(x + 1, y + 1, kShade);
  pixelart::Blit(shaded, p, 0, 0);
  Cell cell;
  CellFrom(shaded, 0, 0, cell);
  PutTextCell(pages, code, cell);
}

// A big-font character: 16 x 16, the glyph doubled, lit above and shaded
// below, outlined.
void BigGlyph(std::vector<Page>& pages, int ch) {
  Picture p(16, 16);
  for (int r = 0; r < 7; ++r) {
    const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
    for (int c = 0; c < 5; ++c)
      if (bits & (16 >> c)) pixelart::FillRect(p, 3 + 2 * c, 1 + 2 * r, 2, 2, r < 3 ? kLight : kInk);
  }
  pixelart::Outline(p, kShade);
  const uint32_t k = kTextBase + BigFontCode(ch);
  Cell cell;
  const int offsets[4][3] = {{0, 0, 0}, {1, 8, 0}, {16, 0, 8}, {17, 8, 8}};
  for (const auto& o : offsets) {
    CellFrom(p, o[1], o[2], cell);
    PutTextCell(pages, k + uint32_t(o[0]), cell);
  }
}

// A panel of w x h pixels: wooden frame, dark inside.
Picture Panel(int w, int h) {
  Picture p(w, h, kPanel);
  pixelart::FillRect(p, 0, 0, w, 2, kGold);
  pixelart::FillRect(p, 0, h - 2, w, 2, kWoodDark);
  pixelart::FillRect(p, 0, 0, 2, h, kGold);
  pixelart::FillRect(p, w - 2, 0, 2, h, kWoodDark);
  pixelart::FillRect(p, 2, 2, w - 4, 1, kPanelLight);
  return p;
}

Picture PromptPicture(const std::string& top, const std::string& bottom) {
  Picture p = Panel(128, 56);
  Text(p, (128 - TextWidth(top)) / 2, 14, top, kPaper);
  Text(p, (128 - TextWidth(bottom)) / 2, 32, bottom, kGold);
  return p;
}

// The message window's banners: closed (a bar), then opening to 32 pixels.
Picture Banner(int open) {
  Picture p(384, 32);
  const int h = open == 0 ? 4 : open;
  const int y = (32 - h) / 2;
  Picture frame = Panel(384, h);
  if (open == 0) pixelart::FillRect(frame, 0, 0, 384, h, kWood);
  pixelart::Blit(p, frame, 0, y);
  return p;
}

// Frame pieces (8 x 8) for the windows and the box.
Picture Piece(bool vertical, int cap) {
  Picture p(8, 8);
  if (vertical) {
    pixelart::FillRect(p, 2, 0, 4, 8, kWood);
    pixelart::FillRect(p, 2, 0, 1, 8, kGold);
    pixelart::FillRect(p, 5, 0, 1, 8, kWoodDark);
  } else {
    pixelart::FillRect(p, 0, 2, 8, 4, kWood);
    pixelart::FillRect(p, 0, 2, 8, 1, kGold);
    pixelart::FillRect(p, 0, 5, 8, 1, kWoodDark);
  }
  if (cap != 0) {
    pixelart::FillRect(p, 1, cap < 0 ? 0 : 4, 6, 4, kGold);
    pixelart::FillRect(p, 2, cap < 0 ? 1 : 5, 4, 2, kLight);
  }
  return p;
}

// The little logo (16 x 7 cells): a birch leaf and the title's name.
Picture Logo() {
  Picture p(128, 56);
  pixelart::FillEllipse(p, 20, 28, 12, 20, kGreen);
  pixelart::Line(p, 20, 10, 20, 50, kShade);
  for (int i = 0; i < 4; ++i) {
    pixelart::Line(p, 20, 18 + 8 * i, 12, 14 + 8 * i, kShade);
    pixelart::Line(p, 20, 18 + 8 * i, 28, 14 + 8 * i, kShade);
  }
  Text(p, 40, 14, "BIRCH", kGold, 3);
  pixelart::Outline(p, kShade);
  return p;
}

// The corner marks: a vine of leaves along 16 x 2 cells.
Picture CornerMarks() {
  Picture p(128, 16);
  pixelart::FillRect(p, 0, 7, 128, 2, kWood);
  for (int i = 0; i < 8; ++i) pixelart::FillEllipse(p, 8.0f + 16.0f * float(i), i % 2 ? 4.0f : 12.0f, 5, 3, kGreen);
  return p;
}

// A round button (2 x 2 cells) and the stick picture of the hints.
Picture Button() {
  Picture p(16, 16);
  pixelart::FillEllipse(p, 8, 8, 7, 7, kShade);
  pixelart::FillEllipse(p, 8, 7.5f, 6, 6, kRed);
  pixelart::FillEllipse(p, 6, 5, 2, 2, kLight);
  return p;
}
Picture Stick() {
  Picture p(16, 16);
  pixelart::FillRect(p, 7, 2, 3, 10, kShade);
  pixelart::FillEllipse(p, 8, 4, 4, 4, kRed);
  pixelart::FillRect(p, 2, 12, 12, 4, kWoodDark);
  pixelart::FillPolygon(p, {{13, 6}, {16, 8}, {13, 10}}, kGold);
  return p;
}

void Put16(std::vector<Page>& pages, const Picture& p, uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br) {
  Cell cell;
  CellFrom(p, 0, 0, cell);
  PutTextCell(pages, tl, cell);
  CellFrom(p, 8, 0, cell);
  PutTextCell(pages, tr, cell);
  CellFrom(p, 0, 8, cell);
  PutTextCell(pages, bl, cell);
  CellFrom(p, 8, 8, cell);
  PutTextCell(pages, br, cell);
}

// Fixed-code pictures: cell i of a w-cell wide picture is code first + i.
void PutFixed(std::vector<Page>& pages, const Picture& p, uint32_t first, int columns) {
  for (int i = 0; i < (p.w / 8) * (p.h / 8); ++i) {
    Cell cell;
    CellFrom(p, (i % columns) * 8, (i / columns) * 8, cell);
    PutTextCell(pages, first + uint32_t(i), cell);
  }
}

}  // namespace

void PutTextCell(std::vector<Page>& pages, uint32_t code, const uint8_t (&cell)[8][8]) {
  const uint32_t page = code / 512;
  if (page >= pages.size()) return;
  const int x0 = int((code >> 1) & 15) * 16, y0 = int((code >> 5) & 15) * 16 + int(code & 1) * 8;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pages[page][size_t(y0 + y) * kPageSide + size_t(x0 + x)] = cell[y][x];
}

void DrawText(std::vector<Page>& pages, ProgramData& program) {
  for (int ch = 0x20; ch < 0x7F; ++ch) {
    const uint32_t c = uint32_t(ch >= 0x60 ? ch - 1 : ch);
    SmallGlyph(pages, kTextBase + c, ch, false);
    SmallGlyph(pages, kTextBase + 0x100 + c, ch, true);
  }
  // '_' and '`' share a cell: the underscore's.
  SmallGlyph(pages, kTextBase + 0x5F, '_', false);
  SmallGlyph(pages, kTextBase + 0x15F, '_', true);
  for (int ch = 0x20; ch < 0x60; ++ch) BigGlyph(pages, ch);

  // Frame pieces: vertical bar, its top and bottom caps, horizontal bar.
  constexpr uint32_t kBar = 0x300, kTop = 0x301, kBottom = 0x302, kAcross = 0x303;
  Cell cell;
  const std::pair<uint32_t, Picture> pieces[] = {
      {kBar, Piece(true, 0)}, {kTop, Piece(true, -1)}, {kBottom, Piece(true, 1)}, {kAcross, Piece(false, 0)}};
  for (const auto& [code, picture] : pieces) {
    CellFrom(picture, 0, 0, cell);
    PutTextCell(pages, kTextBase + code, cell);
  }
  for (size_t i = 0; i < 18; ++i) {
    const uint16_t w = uint16_t(i == 0 ? kTop : i == 17 ? kBottom : kBar);
    program.window_left[i] = program.window_right[i] = w;
  }
  for (size_t i = 0; i < 24; ++i) {
    const uint16_t w = uint16_t(i == 0 ? kTop : i == 23 ? kBottom : kBar);
    program.box_left[i] = program.box_right[i] = w;
  }
  program.box_top.fill(uint16_t(kAcross));
  program.box_bottom.fill(uint16_t(kAcross));

  // The panels' blank: the panel's colour.
  Picture blank(8, 8, kPanel);
  CellFrom(blank, 0, 0, cell);
  PutTextCell(pages, 0x8C6E, cell);
  Put16(pages, Button(), 0x8DBE, 0x8DBF, 0x8DAE, 0x8DAF);
  Put16(pages, Stick(), 0x8DEF, 0x8DEE, 0x8DFF, 0x8DFE);

  CellPool pool(kTextBase + 0x600, kTextBase + 0xAE0);
  const Picture prompts[3] = {PromptPicture("INSERT", "COIN"), PromptPicture("ONE MORE", "COIN"),
                              PromptPicture("PRESS", "START")};
  for (int i = 0; i < 3; ++i) Cut(pages, pool, prompts[i], program.pictures[size_t(i)]);
  const int openings[4] = {0, 8, 16, 32};
  for (int i = 0; i < 4; ++i) Cut(pages, pool, Banner(openings[i]), program.banners[size_t(i)]);
  PutFixed(pages, CornerMarks(), 0x92E0, 16);
  PutFixed(pages, Logo(), 0x9680, 16);
  program.logo_attributes.fill(17);
}

}  // namespace birch_data
