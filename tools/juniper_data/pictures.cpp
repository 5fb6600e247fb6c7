// JUNIPER's picture set, all ours: the 17 TIM images (four tile banks of
// scenery, two sprite sheets, the character sheet, the menu font, the
// rotation notice, four glyph sheets, two further sheets and an 8-bit
// image) and the two colour tables, in the file the module reads. The tile,
// sprite and character sheets are drawn upright and stored turned
// clockwise; the glyph sheets are stored upright.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/byte_order.h"
#include "titles/juniper/data/sheet_turn.h"
#include "tools/juniper_data/juniper_data.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"
#include "tools/timwrite/timwrite.h"

namespace juniper_data {

namespace {

using pixelart::Picture;

enum Turn { kNone, kCells, kCellsAndBlocks };

// A picture of indices 0-14 (pixelart's clear 15 becomes the transparent 0,
// every other index i colour i + 1) as a sheet of 4-bit texels.
std::vector<uint8_t> Sheet(const Picture& p, Turn turn) {
  std::vector<uint8_t> sheet(jsheet::kBytes, 0);
  for (int y = 0; y < jsheet::kSide; ++y) {
    for (int x = 0; x < jsheet::kSide; ++x) {
      const uint8_t i = p.Get(x, y);
      jsheet::SetTexel(sheet.data(), x, y, i == pixelart::kClear ? 0 : uint8_t(i + 1));
    }
  }
  if (turn != kNone) jsheet::CellTurn(sheet.data(), true);
  if (turn == kCellsAndBlocks) jsheet::BlockTurn(sheet.data(), true);
  return sheet;
}

timwrite::Image Tim4(const std::vector<uint8_t>& sheet, int16_t x, int16_t y) {
  timwrite::Image t;
  t.mode = 0;
  t.clut_rect = {0, 480, 16, 16};
  t.colours.assign(256, 0);
  t.rect = {x, y, 64, 256};
  t.pixels.resize(64 * 256);
  for (size_t i = 0; i < t.pixels.size(); ++i) t.pixels[i] = pf::Le16(&sheet[2 * i]);
  return t;
}

// The tile of a code: left u and top v (as the render finds it).
void TileOf(int c, int& u, int& v) {
  if ((c & 0x70) == 0x70) {
    u = (c & 1) * 16 + 144, v = (c & 14) * 8 + 16;
  } else {
    u = (c & 7) * 16 + 16, v = (c & 0x78) * 2 + 16;
  }
}

// Scenery: a tile's row chooses its kind (fields, forest, river, road,
// town, sand, rocks), its column and bank the detail.
void SceneryTile(Picture& p, int u, int v, int code, int bank) {
  const int kind = (code >> 4) % 7, detail = (code + bank) & 7;
  auto fill = [&](uint8_t c) { pixelart::FillRect(p, u, v, 16, 16, c); };
  switch (kind) {
    case 0:
      fill(1);
      for (int k = 0; k < 4; ++k) p.Set(u + (k * 5 + detail) % 16, v + (k * 7 + 3) % 16, 2);
      break;
    case 1:
      fill(1);
      pixelart::FillEllipse(p, float(u + 8), float(v + 8), 6.0f, 6.0f, 3);
      pixelart::FillEllipse(p, float(u + 6), float(v + 6), 2.0f, 2.0f, 4);
      break;
    case 2:
      fill(5);
      for (int x = 0; x < 16; ++x) p.Set(u + x, v + 6 + ((x + detail) / 4) % 2, 6);
      break;
    case 3:
      fill(7);
      pixelart::FillRect(p, u + 7, v, 2, 16, 8);
      break;
    case 4:
      fill(7);
      pixelart::FillRect(p, u + 2, v + 2, 12, 12, 9);
      pixelart::FillRect(p, u + 4, v + 4, 3, 3, 10);
      break;
    case 5:
      fill(11);
      p.Set(u + detail * 2, v + 8, 12);
      break;
    default:
      fill(12);
      pixelart::FillEllipse(p, float(u + 8), float(v + 9), 5.0f, 4.0f, 13);
      break;
  }
}

Picture TileBank(int bank) {
  Picture p(256, 256);
  for (int c = 0; c < 128; ++c) {
    int u, v;
    TileOf(c, u, v);
    SceneryTile(p, u, v, c, bank);
  }
  return p;
}

// The two sprite sheets: codes 0-127 and 128-255, each code's picture at
// its tile.
Picture SpriteSheet(int half) {
  Picture p(256, 256);
  for (int c = 0; c < 128; ++c) {
    int u, v;
    TileOf(c, u, v);
    pixelart::Blit(p, SpriteTile(c + 128 * half), u, v);
  }
  return p;
}

void Glyph(Picture& p, int u, int v, int ch, uint8_t colour) {
  for (int r = 0; r < 7; ++r) {
    const uint8_t row = pixelart::GlyphRow5x7(ch, r);
    for (int k = 0; k < 5; ++k) {
      if (row & (0x10 >> k)) p.Set(u + 1 + k, v + r, colour);
    }
  }
}

// The character sheet: letters and digits at their codes, the solid cell 1
// (the border's), icons at 0, 0x10, 0x11 and 2, the logo's quarter cells
// from 0x80 (bank 0 and, with attribute bit 7, rows from v 128 again) and
// the shot's pieces at the codes its cell table names.
Picture CharacterSheet() {
  Picture p(256, 256);
  for (int c = 0x21; c < 0x60; ++c) Glyph(p, (c & 15) * 8, (c >> 4) * 8, c, 0);
  pixelart::FillRect(p, 8, 0, 8, 8, 0);
  pixelart::FillPolygon(p, {{4, 0}, {0, 7}, {8, 7}}, 1);                 // 0: a ship
  pixelart::FillEllipse(p, 20.0f, 4.0f, 3.0f, 3.0f, 2);                 // 2: a bomb
  pixelart::FillPolygon(p, {{4, 8}, {0, 15}, {8, 15}}, 3);               // 0x10
  pixelart::FillEllipse(p, 12.0f, 12.0f, 3.0f, 3.0f, 4);                // 0x11
  for (int mask = 0; mask < 16; ++mask) {
    const int c = 0x80 + mask, u = (c & 15) * 8, v = (c >> 4) * 8;
    if (mask & 1) pixelart::FillRect(p, u, v, 4, 4, 5);
    if (mask & 2) pixelart::FillRect(p, u + 4, v, 4, 4, 5);
    if (mask & 4) pixelart::FillRect(p, u, v + 4, 4, 4, 5);
    if (mask & 8) pixelart::FillRect(p, u + 4, v + 4, 4, 4, 5);
  }
  for (const ShotGlyph& g : Shot().glyphs) {
    const int u = (g.code & 15) * 8, v = (g.code >> 4) * 8;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (g.rows[y] & (0x80 >> x)) p.Set(u + x, v + y, 0);
      }
    }
  }
  return p;
}

// The menu font: the printer's characters at (byte & 15) x 8, (byte >> 4) x
// 8, and the face buttons at 'a'-'d' (circle, cross, square, triangle).
Picture MenuFont() {
  Picture p(256, 256);
  for (int c = 0x21; c < 0x60; ++c) Glyph(p, (c & 15) * 8, (c >> 4) * 8, c, 0);
  const int v = ('a' >> 4) * 8;
  pixelart::FillEllipse(p, float((('a' & 15) * 8) + 4), float(v + 4), 3.0f, 3.0f, 1);
  pixelart::Stroke(p, float(('b' & 15) * 8 + 1), float(v + 1), float(('b' & 15) * 8 + 6), float(v + 6), 1.0f, 2);
  pixelart::Stroke(p, float(('b' & 15) * 8 + 6), float(v + 1), float(('b' & 15) * 8 + 1), float(v + 6), 1.0f, 2);
  pixelart::FillRect(p, ('c' & 15) * 8 + 1, v + 1, 6, 6, 3);
  pixelart::FillPolygon(p, {{float(('d' & 15) * 8 + 4), float(v)}, {float(('d' & 15) * 8), float(v + 7)},
                            {float(('d' & 15) * 8 + 8), float(v + 7)}},
                        4);
  return p;
}

// The rotation notice, 384 x 192 over two sheets: a console turned on its
// side with an arrow, and "TURN" in large letters.
Picture NoticeHalf(int half) {
  Picture whole(384, 192);
  pixelart::FillRect(whole, 40, 40, 112, 70, 0);
  pixelart::FillRect(whole, 50, 48, 92, 54, 1);
  pixelart::Stroke(whole, 180.0f, 96.0f, 240.0f, 96.0f, 6.0f, 2);
  pixelart::FillPolygon(whole, {{240, 80}, {262, 96}, {240, 112}}, 2);
  const char* word = "TURN";
  for (int k = 0; word[k] != '\0'; ++k) {
    for (int r = 0; r < 7; ++r) {
      const uint8_t row = pixelart::GlyphRow5x7(word[k], r);
      for (int b = 0; b < 5; ++b) {
        if (row & (0x10 >> b)) pixelart::FillRect(whole, 60 + 70 * k + 10 * b, 124 + 8 * r, 9, 7, 3);
      }
    }
  }
  Picture p(256, 256);
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 192; ++x) p.Set(x, y, whole.Get(192 * half + x, y));
  }
  return p;
}

// Sheets of digits that tell which one they are.
Picture Numbered(int n) {
  Picture p(256, 256);
  for (int c = 0; c < 512; ++c) Glyph(p, (c % 32) * 8, (c / 32) * 8, '0' + (c + n) % 10, uint8_t(n % 14));
  return p;
}

timwrite::Image EightBit() {
  timwrite::Image t;
  t.mode = 1;
  t.clut_rect = {0, 496, 256, 1};
  t.colours.resize(256);
  for (int i = 0; i < 256; ++i) t.colours[size_t(i)] = uint16_t((i / 8) | (31 - i / 8) << 10);
  t.rect = {512, 256, 128, 256};
  t.pixels.resize(128 * 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 128; ++x) t.pixels[size_t(y * 128 + x)] = uint16_t(((2 * x + y) & 255) | ((2 * x + 1 + y) & 255) << 8);
  }
  return t;
}

uint16_t Rgb5(int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); }

// A CLUT of 15 shades of (r, g, b) and black for index 1.
void Ramp(std::vector<uint16_t>& out, int r, int g, int b) {
  out.push_back(0);
  for (int k = 1; k < 16; ++k) {
    const int t = 8 + (k * 23) / 15;
    out.push_back(k == 1 ? Rgb5(1, 1, 1) : Rgb5(r * t / 31, g * t / 31, b * t / 31));
  }
}

// The colour tables: sprites (16), text (32), the two background banks (32
// each), port text (16); then the second table (32).
std::vector<uint16_t> ColourTables() {
  static constexpr int kHues[8][3] = {{31, 31, 31}, {31, 24, 8},  {8, 31, 8},  {8, 24, 31},
                                      {31, 8, 8},   {31, 31, 8},  {24, 8, 31}, {8, 31, 31}};
  std::vector<uint16_t> out;
  for (int i = 0; i < 16; ++i) Ramp(out, kHues[i % 8][0], kHues[(i + 1) % 8][1], kHues[i % 8][2]);
  for (int i = 0; i < 32; ++i) {
    out.push_back(0);
    const int* h = kHues[i % 8];
    for (int k = 1; k < 16; ++k) out.push_back(Rgb5(h[0], h[1], h[2]));
  }
  for (int bank = 0; bank < 2; ++bank) {
    for (int i = 0; i < 32; ++i) {
      out.push_back(0);
      const int shift = (i + bank * 3) % 4;
      static constexpr int kScenery[14][3] = {{6, 16, 4},  {8, 20, 6},  {4, 12, 3},  {10, 24, 8},
                                              {12, 8, 4},  {4, 10, 24}, {10, 16, 30}, {14, 14, 14},
                                              {20, 20, 18}, {18, 12, 8}, {24, 20, 12}, {26, 24, 16},
                                              {16, 14, 12}, {10, 9, 8}};
      for (int k = 1; k < 16; ++k) {
        const int* s = kScenery[(k - 1) % 14];
        out.push_back(Rgb5(std::min(31, s[0] + shift), std::min(31, s[1] + shift), std::min(31, s[2] + shift)));
      }
    }
  }
  for (int i = 0; i < 16; ++i) {
    out.push_back(0);
    const int* h = kHues[i % 8];
    for (int k = 1; k < 16; ++k) out.push_back(Rgb5(h[0], h[1], h[2]));
  }
  for (int i = 0; i < 32; ++i) Ramp(out, kHues[(i + 3) % 8][0], kHues[i % 8][1], kHues[(i + 5) % 8][2]);
  return out;
}

}  // namespace

std::vector<uint8_t> BuildPictures() {
  std::vector<timwrite::Image> images = {
      Tim4(Sheet(TileBank(0), kCellsAndBlocks), 576, 0),   Tim4(Sheet(TileBank(1), kCellsAndBlocks), 640, 0),
      Tim4(Sheet(TileBank(2), kCellsAndBlocks), 704, 0),   Tim4(Sheet(TileBank(3), kCellsAndBlocks), 768, 0),
      Tim4(Sheet(CharacterSheet(), kCells), 960, 0),       Tim4(Sheet(SpriteSheet(0), kCellsAndBlocks), 512, 0),
      Tim4(Sheet(SpriteSheet(1), kCellsAndBlocks), 896, 256), Tim4(Sheet(MenuFont(), kCells), 832, 256),
      Tim4(Sheet(NoticeHalf(0), kNone), 320, 0),           Tim4(Sheet(NoticeHalf(1), kNone), 384, 0),
      Tim4(Sheet(Numbered(1), kNone), 832, 0),             Tim4(Sheet(Numbered(2), kNone), 448, 256),
      Tim4(Sheet(Numbered(3), kNone), 768, 256),           Tim4(Sheet(Numbered(4), kNone), 896, 0),
      Tim4(Sheet(Numbered(5), kNone), 448, 0),             Tim4(Sheet(Numbered(6), kNone), 384, 256),
      EightBit(),
  };
  std::vector<std::vector<uint8_t>> blocks;
  for (const timwrite::Image& t : images) blocks.push_back(timwrite::Encode(t));
  std::vector<uint8_t> colours;
  for (uint16_t c : ColourTables()) pf::AppendLe16(colours, c);
  blocks.push_back(colours);
  std::vector<uint8_t> out;
  pf::AppendLe32(out, uint32_t(blocks.size()));
  uint32_t at = 4 * uint32_t(blocks.size() + 2);
  for (const auto& b : blocks) {
    pf::AppendLe32(out, at);
    at += uint32_t(b.size());
  }
  pf::AppendLe32(out, at);
  for (const auto& b : blocks) out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace juniper_data
