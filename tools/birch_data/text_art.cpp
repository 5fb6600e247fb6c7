// The text layer's cells (codes 0x8800-0x97FF on pages 68-75): the small
// font and its bold bank, the big font, the window and box frames, the
// panels' blank, the hint buttons, the panel pictures, the banners of the
// message window, the corner marks and the logo; and the program's
// templates and tables that name them.
#include <cstdio>
#include <map>
#include <string>
#include <utility>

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

// Codes for cells of pictures: one code a different cell, from the ranges
// of the text pages that no fixed code of the program names.
class CellPool {
 public:
  explicit CellPool(std::vector<std::pair<uint32_t, uint32_t>> ranges) : ranges_(std::move(ranges)) {}
  uint16_t Code(std::vector<Page>& pages, const Cell& cell) {
    const std::string key(reinterpret_cast<const char*>(&cell[0][0]), 64);
    auto it = codes_.find(key);
    if (it != codes_.end()) return it->second;
    while (range_ < ranges_.size() && next_ + ranges_[range_].first >= ranges_[range_].second) {
      ++range_;
      next_ = 0;
    }
    if (range_ >= ranges_.size()) {
      full_ = true;
      return 0;
    }
    const uint32_t code = ranges_[range_].first + next_++;
    PutTextCell(pages, code, cell);
    codes_[key] = uint16_t(code - kTextBase);
    return uint16_t(code - kTextBase);
  }
  bool full() const { return full_; }

 private:
  std::vector<std::pair<uint32_t, uint32_t>> ranges_;
  size_t range_ = 0;
  uint32_t next_ = 0;
  bool full_ = false;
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
void BigGlyphAt(std::vector<Page>& pages, int ch, uint32_t code) {
  Picture p(16, 16);
  for (int r = 0; r < 7; ++r) {
    const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
    for (int c = 0; c < 5; ++c)
      if (bits & (16 >> c)) pixelart::FillRect(p, 3 + 2 * c, 1 + 2 * r, 2, 2, r < 3 ? kLight : kInk);
  }
  pixelart::Outline(p, kShade);
  const uint32_t k = kTextBase + code;
  Cell cell;
  const int offsets[4][3] = {{0, 0, 0}, {1, 8, 0}, {16, 0, 8}, {17, 8, 8}};
  for (const auto& o : offsets) {
    CellFrom(p, o[1], o[2], cell);
    PutTextCell(pages, k + uint32_t(o[0]), cell);
  }
}
void BigGlyph(std::vector<Page>& pages, int ch) { BigGlyphAt(pages, ch, BigFontCode(ch)); }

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

// A player panel's notice: 16 x 4 cells.
Picture PanelNotice(const std::string& text, uint8_t ink) {
  Picture p = Panel(128, 32);
  Text(p, (128 - TextWidth(text)) / 2, 12, text, ink);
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

// ---- The panels' and the flow's cells at the codes the program names ------------------

// A picture at codes first + column + 16 x row.
void PutGrid(std::vector<Page>& pages, const Picture& p, uint32_t first) {
  Cell cell;
  for (int r = 0; r < p.h / 8; ++r)
    for (int c = 0; c < p.w / 8; ++c) {
      CellFrom(p, c * 8, r * 8, cell);
      PutTextCell(pages, kTextBase + first + uint32_t(c) + 16 * uint32_t(r), cell);
    }
}

Picture Centred(int w, int h, const std::string& s, uint8_t ink, int y) {
  Picture p(w, h);
  Text(p, (w - TextWidth(s)) / 2, y, s, ink);
  pixelart::Outline(p, kShade);
  return p;
}

// A face of 4 x 3 cells: hair by character, mouth by expression (0 at
// ease, 1 hurt, 2 fighting).
Picture Portrait(int character, int expression) {
  const uint8_t hair[3] = {kGold, kRed, kWoodDark};
  Picture p = Panel(32, 24);
  pixelart::FillEllipse(p, 16, 13, 8, 9, kPaper);
  pixelart::FillRect(p, 8, 3, 16, 5, hair[character]);
  if (character == 1) pixelart::FillRect(p, 6, 5, 4, 14, hair[character]);
  if (character == 2) pixelart::FillRect(p, 11, 19, 10, 3, hair[character]);
  if (expression == 1) {
    pixelart::Line(p, 11, 11, 14, 12, kInk);
    pixelart::Line(p, 18, 12, 21, 11, kInk);
    pixelart::FillEllipse(p, 16, 17.5f, 2, 1.5f, kInk);
  } else {
    pixelart::FillRect(p, 12, 11, 2, 2, kInk);
    pixelart::FillRect(p, 19, 11, 2, 2, kInk);
    if (expression == 2) pixelart::Line(p, 13, 17, 19, 17, kInk);
    else pixelart::Line(p, 13, 16, 19, 17, kInk), pixelart::Line(p, 13, 16, 13, 15, kInk);
  }
  return p;
}

// Part of a bar 8 pixels long: `filled` pixels of red from the left.
Picture BarCell(int filled) {
  Picture p(8, 8);
  pixelart::FillRect(p, 0, 1, 8, 6, kShade);
  pixelart::FillRect(p, 0, 2, 8, 4, kPanelLight);
  pixelart::FillRect(p, 0, 2, filled, 4, kRed);
  return p;
}

// The tally's level gauge: a tube two cells wide with a cap, filled from
// the bottom in eighths of a cell.
Picture GaugeCell(int eighths) {
  Picture p(16, 8);
  pixelart::FillRect(p, 2, 0, 12, 8, kShade);
  pixelart::FillRect(p, 4, 0, 8, 8, kPanel);
  pixelart::FillRect(p, 4, 8 - eighths, 8, eighths, kGreen);
  return p;
}

void DrawFixedCells(std::vector<Page>& pages) {
  // Small hexadecimal digits at 0-15, for scores, clocks and counters.
  for (int d = 0; d < 16; ++d) SmallGlyph(pages, kTextBase + uint32_t(d), "0123456789ABCDEF"[d], false);
  // The vitality bar: its caps at 0x80 and 0x8B, a part with 0-8 pixels
  // filled at 0x81-0x89.
  Picture cap(8, 8);
  pixelart::FillRect(cap, 5, 0, 3, 8, kGold);
  PutGrid(pages, cap, 0x80);
  PutGrid(pages, pixelart::Mirror(cap), 0x8B);
  for (int k = 0; k <= 8; ++k) PutGrid(pages, BarCell(k), 0x81 + uint32_t(k));
  // The lives marker: a small heart.
  Picture heart(8, 8);
  pixelart::FillPolygon(heart, {{1, 2}, {4, 3}, {7, 2}, {7, 4}, {4, 7}, {1, 4}}, kRed);
  pixelart::FillEllipse(heart, 2.5f, 2.5f, 1.5f, 1.5f, kRed);
  pixelart::FillEllipse(heart, 5.5f, 2.5f, 1.5f, 1.5f, kRed);
  PutGrid(pages, heart, 0x5C);
  // The clock's colon, a big block.
  BigGlyphAt(pages, ':', 0x1CE);
  // The select frame under the portrait and the continue sign.
  Picture frame = Panel(32, 16);
  pixelart::FillPolygon(frame, {{4, 8}, {9, 4}, {9, 12}}, kGold);
  pixelart::FillPolygon(frame, {{28, 8}, {23, 4}, {23, 12}}, kGold);
  Text(frame, 11, 5, "OK", kPaper);
  PutGrid(pages, frame, 0x200);
  Picture sign = Panel(64, 16);
  Text(sign, (64 - TextWidth("CONTINUE?")) / 2, 5, "CONTINUE?", kGold);
  PutGrid(pages, sign, 0x260);
  // The portraits (character, expression) and the name plates.
  const uint32_t portraits[3][3] = {{0x834, 0x830, 0x838}, {0x804, 0x800, 0x808}, {0x880, 0x80C, 0x884}};
  const uint32_t plates[3] = {0xE40, 0xE00, 0xE20};
  const char* names[3] = {"ARDEN", "BRYNA", "CORIN"};
  for (int c = 0; c < 3; ++c) {
    for (int e = 0; e < 3; ++e) PutGrid(pages, Portrait(c, e), portraits[c][e]);
    Picture mark(16, 8);
    const char player[3] = {'P', char('1' + c), 0};
    Text(mark, 2, 0, player, kGold);
    PutGrid(pages, mark, plates[c]);
    PutGrid(pages, Centred(64, 8, names[c], kPaper, 0), plates[c] + 16);
  }
  // The level strips: LV 1 to LV16.
  for (int l = 0; l < 16; ++l) {
    Picture strip(32, 8);
    Text(strip, 0, 0, "LV", kGold);
    const std::string n = std::to_string(l + 1);
    Text(strip, 31 - TextWidth(n), 0, n, kPaper);
    PutGrid(pages, strip, 0xC00 + uint32_t(l % 8) * 16 + uint32_t(l / 8) * 4);
  }
  // The level gauge: its cap, tube, foot and fills.
  Picture top(16, 16);
  pixelart::FillEllipse(top, 8, 10, 7, 6, kGold);
  pixelart::FillRect(top, 4, 10, 8, 6, kPanel);
  PutGrid(pages, top, 0x94A);
  PutGrid(pages, GaugeCell(0), 0x940);
  Picture foot = GaugeCell(0);
  pixelart::FillRect(foot, 0, 5, 16, 3, kGold);
  PutGrid(pages, foot, 0x8CE);
  const uint32_t fills[8] = {0x8BC, 0x8BE, 0x930, 0x932, 0x934, 0x936, 0x938, 0x93A};
  for (int k = 0; k < 8; ++k) PutGrid(pages, GaugeCell(k + 1), fills[k]);
  // The credit digits: 2 x 2 cells each, at the codes of their table.
  const uint32_t credit_digits[10] = {0xBAD, 0xB2B, 0xB2D, 0xB2F, 0xBA1, 0xBA3, 0xBA5, 0xBA7, 0xBA9, 0xBAB};
  for (int d = 0; d < 10; ++d) {
    Picture p(16, 16);
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7('0' + d, r);
      for (int c = 0; c < 5; ++c)
        if (bits & (16 >> c)) pixelart::FillRect(p, 3 + 2 * c, 1 + 2 * r, 2, 2, kGold);
    }
    pixelart::Outline(p, kShade);
    // Column by column: the right half's codes follow the left's, so a
    // digit whose left half ends a row of the page goes on at the next.
    const uint32_t k = credit_digits[d], right = (k & 15) == 15 ? k + 0x71 : k + 1;
    Cell cell;
    CellFrom(p, 0, 0, cell);
    PutTextCell(pages, kTextBase + k, cell);
    CellFrom(p, 0, 8, cell);
    PutTextCell(pages, kTextBase + k + 16, cell);
    CellFrom(p, 8, 0, cell);
    PutTextCell(pages, kTextBase + right, cell);
    CellFrom(p, 8, 8, cell);
    PutTextCell(pages, kTextBase + right + 16, cell);
  }
  // The clock's warning and the go sign.
  Picture warning(64, 16);
  Text(warning, (64 - TextWidth("HURRY UP!")) / 2, 4, "HURRY UP!", kRed);
  pixelart::Outline(warning, kLight);
  PutGrid(pages, warning, 0xCC0);
  Picture go(48, 40);
  pixelart::FillPolygon(go, {{2, 12}, {28, 12}, {28, 2}, {46, 20}, {28, 38}, {28, 28}, {2, 28}}, kGold);
  Text(go, 8, 17, "GO", kRed);
  pixelart::Outline(go, kShade);
  PutGrid(pages, go, 0xE08);
}

// The ranking's cells: END in the big font (in the place of the backslash,
// which no text uses), the characters' emblems (4 x 2 cells from 0x964,
// 0x968, 0x96C for characters 1, 2, 0), the name codes' characters and the
// level pictures, "LEVEL" over the level's number in the small font.
void DrawRankingCells(std::vector<Page>& pages, ProgramData& program) {
  Picture end(16, 16);
  Text(end, 2, 0, "EN", kGold);
  Text(end, 5, 8, "D", kGold);
  pixelart::Outline(end, kShade);
  const uint32_t end_code = BigFontCode('\\');
  PutGrid(pages, end, end_code);
  const char* shorts[3] = {"ARD", "BRY", "COR"};
  const uint32_t emblems[3] = {0x96C, 0x964, 0x968};
  for (int c = 0; c < 3; ++c) {
    Picture e = Panel(32, 16);
    Text(e, (32 - TextWidth(shorts[c])) / 2, 5, shorts[c], kGold);
    PutGrid(pages, e, emblems[c]);
  }
  // The name entry's slot markers: a dim line under a letter, a bright
  // one under the current letter.
  for (int m = 0; m < 4; ++m) {
    Picture mark(8, 8);
    pixelart::FillRect(mark, m % 2 == 0 ? 1 : 0, 5, 7, 2, m < 2 ? kShade : kGold);
    PutGrid(pages, mark, 0x26C + uint32_t(m));
  }
  for (int i = 0; i < 26; ++i) program.name_glyphs[size_t(i)] = BigFontCode('A' + i);
  program.name_glyphs[26] = BigFontCode('!');
  program.name_glyphs[27] = BigFontCode('.');
  program.name_glyphs[28] = 0x46E;  // the big blank
  program.name_glyphs[29] = uint16_t(end_code);
  program.name_glyphs[30] = BigFontCode('<');
  for (int l = 0; l < 16; ++l) {
    const std::string top = "LEVEL ", n = std::to_string(l + 1), bottom = "  " + n + std::string(4 - n.size(), ' ');
    for (size_t i = 0; i < 6; ++i) {
      program.level_pictures[size_t(l)][i] = uint16_t(top[i]);
      program.level_pictures[size_t(l)][6 + i] = uint16_t(bottom[i]);
    }
  }
}

// The character select's panel at the game's start: its frame (top row
// from 0x600, sides from 0x610 and 0x61F, bottom row from 0xA50), the
// separator 0xCE5, the three portraits in colour (4 x 4 cells from 0xCE1,
// 0xCE6, 0xCEB), the greyed one (from 0xD91) and the name plates (16 x 2
// cells from 0xD40, 0xD20, 0xD60).
void DrawStartSelectCells(std::vector<Page>& pages) {
  const Picture frame = Panel(128, 56);
  Cell cell;
  for (int i = 0; i < 16; ++i) {
    CellFrom(frame, 8 * i, 0, cell);
    PutTextCell(pages, kTextBase + 0x600 + uint32_t(i), cell);
    CellFrom(frame, 8 * i, 48, cell);
    PutTextCell(pages, kTextBase + 0xA50 + uint32_t(i), cell);
  }
  for (int k = 0; k < 5; ++k) {
    CellFrom(frame, 0, 8 + 8 * k, cell);
    PutTextCell(pages, kTextBase + 0x610 + 16 * uint32_t(k), cell);
    CellFrom(frame, 120, 8 + 8 * k, cell);
    PutTextCell(pages, kTextBase + 0x61F + 16 * uint32_t(k), cell);
  }
  Picture separator(8, 8, kPanel);
  pixelart::FillRect(separator, 3, 0, 2, 8, kGold);
  PutGrid(pages, separator, 0xCE5);
  const uint32_t colour[3] = {0xCE1, 0xCE6, 0xCEB}, plates[3] = {0xD40, 0xD20, 0xD60};
  const char* names[3] = {"ARDEN", "BRYNA", "CORIN"};
  for (int c = 0; c < 3; ++c) {
    Picture portrait = Panel(32, 32);
    pixelart::Blit(portrait, Portrait(c, 0), 0, 4);
    PutGrid(pages, portrait, colour[c]);
    PutGrid(pages, Centred(128, 16, names[c], kGold, 5), plates[c]);
  }
  Picture grey = Panel(32, 32);
  Text(grey, 13, 12, "?", kShade);
  PutGrid(pages, grey, 0xD91);
}

// Big-font text of two lines of 8 characters.
void BigText(const char* top, const char* bottom, std::array<uint16_t, 16>& out) {
  for (size_t i = 0; i < 8; ++i) {
    out[i] = BigFontCode(top[i]);
    out[8 + i] = BigFontCode(bottom[i]);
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

  // The blank that clears areas of the text layer (and the big blank
  // block around it): nothing drawn, the play field shows through.
  PutGrid(pages, Picture(16, 16), 0x46E);
  Put16(pages, Button(), 0x8DBE, 0x8DBF, 0x8DAE, 0x8DAF);
  Put16(pages, Stick(), 0x8DEF, 0x8DEE, 0x8DFF, 0x8DFE);

  DrawFixedCells(pages);

  // The pictures' cells come from what no fixed code takes.
  DrawRankingCells(pages, program);

  DrawStartSelectCells(pages);

  CellPool pool({{kTextBase + 0x660, kTextBase + 0x800},
                 {kTextBase + 0x980, kTextBase + 0xA50},
                 {kTextBase + 0xA60, kTextBase + 0xAE0},
                 {kTextBase + 0xB00, kTextBase + 0xB2B},
                 {kTextBase + 0xB40, kTextBase + 0xBA0},
                 {kTextBase + 0xBC0, kTextBase + 0xC00},
                 {kTextBase + 0xC80, kTextBase + 0xCC0},
                 {kTextBase + 0xDD0, kTextBase + 0xE00},
                 {kTextBase + 0xEF0, kTextBase + 0x1000}});
  const Picture prompts[3] = {PromptPicture("INSERT", "COIN"), PromptPicture("ONE MORE", "COIN"),
                              PromptPicture("PRESS", "START")};
  for (int i = 0; i < 3; ++i) Cut(pages, pool, prompts[i], program.pictures[size_t(i)]);
  const int openings[4] = {0, 8, 16, 32};
  for (int i = 0; i < 4; ++i) Cut(pages, pool, Banner(openings[i]), program.banners[size_t(i)]);
  Cut(pages, pool, Centred(128, 16, "CREDIT", kPaper, 5), program.credit_picture);
  Cut(pages, pool, Centred(128, 16, "FREE PLAY", kGold, 5), program.free_play_picture);
  Cut(pages, pool, PanelNotice("INSERT COIN", kPaper), program.no_credit_picture);
  Cut(pages, pool, PanelNotice("GAME OVER", kRed), program.panel_game_over_picture);
  BigText("ONE MORE", "  COIN  ", program.short_credit_text);
  BigText(" PRESS  ", " START  ", program.start_prompt_text);
  program.blank_text.fill(0x46E);
  if (pool.full()) std::fprintf(stderr, "birch_data: the text pages have no room for every picture\n");
  PutFixed(pages, CornerMarks(), 0x92E0, 16);
  PutFixed(pages, Logo(), 0x9680, 16);
  program.logo_attributes.fill(17);
}

}  // namespace birch_data
