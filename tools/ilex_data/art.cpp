// ILEX's placeholder pictures: the splash, the 8 x 8 font, the sprite and
// background sheets of the program, the remapped sprites of the
// picture column, their palettes and the wallpapers. With the coordinate
// look every tile shows its sheet and code in hex digits and every colour
// tells its palette row and index.
#include <cmath>
#include <initializer_list>

#include "titles/ilex/data/image_layout.h"
#include "tools/ilex_data/ilex_data.h"
#include "tools/ilex_data/sprites.h"
#include "tools/ilex_data/stage_tiles.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"
#include "tools/timwrite/timwrite.h"

namespace ilexbuild {

namespace {

using namespace ilexdata;
using pixelart::Picture;

// An opaque colour: the earlier console reads 0x0000 as transparent.
uint16_t Opaque(uint16_t c) { return c == 0 ? 0x8000 : c; }

// A colour that tells where it lies: palette x / 16 in red, the row below
// 480 in green, the index in blue (index 0 stays transparent).
uint16_t CoordinateColour(int x, int row, int index) {
  if (index == 0) return 0;
  return Opaque(Rgb5((x / 16) & 31, (row - kClutRow) * 2 + 1, index * 2));
}

timwrite::Image FourBit(const Picture& p, int16_t x, int16_t y) {
  timwrite::Image image;
  image.mode = 0;
  image.has_clut = false;
  image.rect = {x, y, int16_t(p.w / 4), int16_t(p.h)};
  image.pixels = pixelart::Texels4(p);
  return image;
}

// A 5 x 7 character scaled by `s` at (x, y).
void BigChar(Picture& p, int ch, int x, int y, int s, uint8_t c) {
  for (int r = 0; r < 7; ++r) {
    const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
    for (int col = 0; col < 5; ++col) {
      if (bits & (0x10 >> col)) pixelart::FillRect(p, x + col * s, y + r * s, s, s, c);
    }
  }
}

// Two hex digits (3 x 5) at (x, y).
void HexByte(Picture& p, int value, int x, int y, uint8_t c) {
  for (int d = 0; d < 2; ++d) {
    const int digit = d == 0 ? (value >> 4) & 15 : value & 15;
    for (int r = 0; r < 5; ++r) {
      const uint8_t bits = pixelart::HexRow3x5(digit, r);
      for (int col = 0; col < 3; ++col) {
        if (bits & (4 >> col)) p.Set(x + 4 * d + col, y + r, c);
      }
    }
  }
}

// A 16 x 16 tile that shows its sheet (first row of digits) and code.
void NumberedTile(Picture& p, int tx, int ty, int sheet, int code) {
  pixelart::FillRect(p, tx, ty, 16, 16, 1);
  pixelart::FillRect(p, tx + 1, ty + 1, 14, 14, 2);
  HexByte(p, sheet, tx + 4, ty + 2, 3);
  HexByte(p, code, tx + 4, ty + 9, 4);
}

// ---- The splash: the name over a night scene ---------------------------------------

enum : uint8_t { kSky0 = 1, kSky1, kSky2, kSky3, kStar, kMoon, kHill0, kHill1, kName, kNameEdge, kWindow };

Picture Splash() {
  Picture p(256, 240, kSky0);
  for (int y = 0; y < 240; ++y) {
    const uint8_t band = y < 60 ? kSky0 : y < 110 ? kSky1 : y < 150 ? kSky2 : kSky3;
    pixelart::FillRect(p, 0, y, 256, 1, band);
  }
  for (int i = 0; i < 60; ++i) {
    const uint32_t h = pixelart::Hash(uint32_t(i), 5, 19);
    p.Set(int(h % 256), int(h / 256 % 150), kStar);
  }
  pixelart::FillEllipse(p, 200, 40, 14, 14, kMoon);
  pixelart::FillEllipse(p, 206, 36, 12, 12, kSky0);
  pixelart::FillEllipse(p, 60, 250, 140, 80, kHill0);
  pixelart::FillEllipse(p, 220, 260, 130, 90, kHill1);
  // A house with a lit window on the hill.
  pixelart::FillRect(p, 150, 168, 26, 18, kHill0);
  pixelart::FillPolygon(p, {{146, 169}, {163, 156}, {180, 169}}, kHill0);
  pixelart::FillRect(p, 158, 174, 6, 6, kWindow);
  const char* name = "ILEX";
  for (int i = 0; i < 4; ++i) {
    BigChar(p, name[i], 42 + i * 44 + 2, 72 + 2, 7, kNameEdge);
    BigChar(p, name[i], 42 + i * 44, 72, 7, kName);
  }
  return p;
}

std::vector<uint16_t> SplashPalette(Look look) {
  if (look == Look::kCoordinates) {
    std::vector<uint16_t> c(16);
    for (int i = 0; i < 16; ++i) c[size_t(i)] = CoordinateColour(kSplashClutX, kSplashClutY, i);
    return c;
  }
  return {0,
          Opaque(Rgb5(1, 2, 6)),
          Rgb5(2, 3, 9),
          Rgb5(3, 5, 12),
          Rgb5(5, 7, 15),
          Rgb5(28, 28, 22),
          Rgb5(30, 29, 20),
          Rgb5(2, 6, 4),
          Rgb5(1, 4, 3),
          Rgb5(31, 27, 8),
          Rgb5(16, 6, 2),
          Rgb5(31, 24, 10),
          Rgb5(16, 16, 16),
          Rgb5(24, 24, 24),
          Rgb5(31, 31, 31),
          Rgb5(8, 8, 8)};
}

// ---- The font ------------------------------------------------------------------------

// Text palette `row`'s colour `index`: white, yellow, cyan, then the
// others; index 1 the letter, 2 its shadow.
uint16_t TextColour(Look look, int row, int index) {
  static const uint16_t kLetters[kTextPalettes] = {
      Rgb5(31, 31, 31), Rgb5(31, 29, 6),  Rgb5(8, 29, 31),  Rgb5(31, 12, 12), Rgb5(12, 31, 12),  Rgb5(31, 18, 4),
      Rgb5(24, 12, 31), Rgb5(20, 20, 20), Rgb5(31, 20, 24), Rgb5(16, 24, 31), Rgb5(28, 28, 16), Rgb5(12, 20, 16),
      Rgb5(31, 31, 20), Rgb5(20, 31, 31), Rgb5(31, 24, 31), Rgb5(24, 24, 24)};
  if (look == Look::kCoordinates) return CoordinateColour(kTextClutX, kClutRow + row, index);
  // Row 7 also holds the logo's ramp (3-6), its bar (6) and its edge (8).
  static const uint16_t kLogo[6] = {Rgb5(31, 29, 14), Rgb5(31, 25, 6), Rgb5(29, 19, 3), Rgb5(24, 12, 2), 0,
                                    Rgb5(6, 2, 1)};
  if (row == 7 && index >= 3 && index <= 8) return Opaque(kLogo[index - 3]);
  if (index == 1) return kLetters[row];
  if (index == 2) return Opaque(Rgb5(2, 2, 4));
  return 0;
}


// One 8 x 8 glyph of code `code` at (x, y): the digits 0x00-0x0F, ASCII from
// 0x20 (lower case as upper case); the coordinate look draws the code in
// hex. Index 1 the letter, 2 its shadow.
// The glyphs of the status display that are no characters: delete (0x1E,
// a left arrow) and end (0x1F, a check mark) of the name entry, the heart
// (0x60), the lives icon's four quarters (0x8A, 0x8B over 0x9A, 0x9B: a
// small figure), the weapon panel's frame (0xA0-0xAF, 4 x 4) and its
// weapons (0xB0-0xC3, 2 x 2 each: five distinct shapes). False for any
// other code.
bool SpecialGlyph(Picture& p, int code, int x, int y) {
  auto rows = [&](std::initializer_list<const char*> lines) {
    int r = 0;
    for (const char* line : lines) {
      for (int c = 0; line[c] != 0 && c < 8; ++c) {
        if (line[c] != '.') p.Set(x + c, y + r, uint8_t(line[c] - '0'));
      }
      ++r;
    }
  };
  if (code == 0x1E) return rows({"...1....", "..11....", ".1111111", "11111111", ".1111111", "..11....", "...1...."}), true;
  if (code == 0x1F) return rows({"......11", ".....11.", "1...11..", "11.11...", ".111....", "..1....."}), true;
  if (code == 0x60) return rows({".11.11..", "1111111.", "1111111.", ".11111..", "..111...", "...1...."}), true;
  // The lives icon: a figure in four quarters.
  if (code == 0x8A) return rows({"........", "......11", ".....111", ".....111", "......11", "....1111"}), true;
  if (code == 0x8B) return rows({"........", "11......", "111.....", "111.....", "11......", "1111...."}), true;
  if (code == 0x9A) return rows({"...11111", "...1.111", ".....111", ".....11.", ".....11.", "....111."}), true;
  if (code == 0x9B) return rows({"11111...", "111.1...", "111.....", ".11.....", ".11.....", ".111...."}), true;
  if (code >= 0xA0 && code <= 0xAF) {
    // The frame: a border round the 4 x 4 panel, the inside left clear.
    const int r = (code - 0xA0) / 4, c = (code - 0xA0) % 4;
    if (r == 0) pixelart::FillRect(p, x, y + 1, 8, 1, 1);
    if (r == 3) pixelart::FillRect(p, x, y + 6, 8, 1, 1);
    if (c == 0) pixelart::FillRect(p, x + 1, y, 1, 8, 1);
    if (c == 3) pixelart::FillRect(p, x + 6, y, 1, 8, 1);
    return true;
  }
  if (code >= 0xB0 && code <= 0xC3) {
    // Weapon n's 16 x 16 picture, quarter q: knife, axe, torch, cross, bow.
    const int n = (code - 0xB0) / 4, q = (code - 0xB0) % 4;
    Picture w(16, 16);
    switch (n) {
      case 0: pixelart::Line(w, 2, 13, 13, 2, 1), pixelart::Line(w, 3, 13, 13, 3, 1), pixelart::FillRect(w, 1, 12, 4, 3, 2); break;
      case 1: pixelart::Line(w, 3, 14, 11, 3, 2), pixelart::FillEllipse(w, 11, 4, 4, 3, 1); break;
      case 2: pixelart::FillRect(w, 7, 7, 3, 8, 2), pixelart::FillEllipse(w, 8, 4, 3, 4, 1); break;
      case 3: pixelart::FillRect(w, 6, 1, 4, 14, 1), pixelart::FillRect(w, 1, 6, 14, 4, 1); break;
      default: pixelart::Line(w, 3, 1, 3, 14, 2), pixelart::Line(w, 3, 1, 13, 7, 1), pixelart::Line(w, 13, 7, 3, 14, 1); break;
    }
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        const uint8_t v = w.Get(c + 8 * (q % 2), r + 8 * (q / 2));
        if (v != pixelart::kClear) p.Set(x + c, y + r, v);
      }
    return true;
  }
  return false;
}

void Glyph(Picture& p, int code, int x, int y, Look look) {
  if (look == Look::kCoordinates) {
    HexByte(p, code, x, y + 1, 1);
    return;
  }
  if (SpecialGlyph(p, code, x, y)) return;
  const int ch = code < 16 ? (code < 10 ? '0' + code : 'A' + code - 10) : code;
  if (ch < 0x20 || ch > 0x7E) return;
  for (int r = 0; r < 7; ++r) {
    const uint8_t bits = pixelart::GlyphRow5x7(ch >= 'a' && ch <= 'z' ? ch - 32 : ch, r);
    for (int col = 0; col < 5; ++col) {
      if (!(bits & (0x10 >> col))) continue;
      p.Set(x + 2 + col, y + r + 1, 2);
      p.Set(x + 1 + col, y + r, 1);
    }
  }
}
// The chart of the title (service command 16): the cells' codes, drawn from
// the glyph sheet's lower half, hold the name's big letters.
constexpr uint8_t kChartCodes[4][22] = {
    {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x70},
    {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x71},
    {0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x60, 0x61, 0x62, 0x63, 0x64, 0x72},
    {0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30},
};

// The logo, in text palette row 7: the name in letters 21 high over 22
// cells (indices 3-6 a ramp from the top, 8 their edge), a bar below (6).
Picture Logo() {
  Picture p(176, 32, pixelart::kClear);
  const char* name = "ILEX";
  for (int i = 0; i < 4; ++i) {
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(name[i], r);
      for (int col = 0; col < 5; ++col) {
        if (!(bits & (0x10 >> col))) continue;
        pixelart::FillRect(p, 14 + i * 40 + col * 6, 1 + r * 3, 6, 3, uint8_t(3 + r * 4 / 7));
      }
    }
  }
  pixelart::Outline(p, 8);
  pixelart::FillRect(p, 8, 27, 160, 2, 6);
  pixelart::FillRect(p, 8, 29, 160, 1, 8);
  return p;
}

}  // namespace

CyclePlace CycleOf(int stage) {
  // The stages' palette requests are stage + 1: x 768 + 16 x (stage / 2),
  // row 480 for an even stage, 488 for an odd one.
  const int x = kBackgroundClutX + 16 * (stage / 2), y = stage % 2 == 0 ? kClutRow : kClutRow + 8;
  if (stage == 0) return {x, y, 5, 4 * ((uint32_t(x + 192 * y) - 0x16736u) >> 1)};
  return {x, y, 4, 4 * ((uint32_t(16 * x + 192 * y) - 0x194ECu) >> 2)};
}

std::vector<uint8_t> SplashTim(Look look) {
  timwrite::Image image = FourBit(Splash(), kSplashX, 0);
  image.has_clut = true;
  image.clut_rect = {kSplashClutX, kSplashClutY, kSplashClutW, kSplashClutH};
  image.colours.assign(size_t(kSplashClutW) * size_t(kSplashClutH), 0);
  const std::vector<uint16_t> own = SplashPalette(look);
  std::copy(own.begin(), own.end(), image.colours.begin());
  // The rows the colour cycling of stages 0 and 3 copies, where its reading
  // of the loaded picture finds them (after the 20 bytes of the header and
  // the block's).
  for (int stage : {0, 3}) {
    const CyclePlace c = CycleOf(stage);
    const size_t at = (c.offset - 20) / 2;
    for (int i = 0; i < 16; ++i)
      image.colours[at + size_t(i)] =
          look == Look::kCoordinates ? CoordinateColour(c.x, c.y + c.row, i) : StageColour(stage, c.row, i);
  }
  return timwrite::Encode(image);
}

std::vector<uint8_t> FontTim(Look look) {
  // Both pages (y 0 and 256) hold the codes 0x00-0xFF twice: the upper half
  // (v 0-127) and the lower one (attribute bit 6, v + 128), where the
  // chart's codes hold the logo.
  Picture p(kFontW * 4, kFontH);
  const Picture logo = Logo();
  for (int page = 0; page < 2; ++page) {
    for (int half = 0; half < 2; ++half) {
      for (int code = 0; code < 256; ++code) {
        Glyph(p, code, (code & 15) * 8, page * 256 + half * 128 + (code >> 4) * 8, look);
      }
    }
    if (look == Look::kCoordinates) continue;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 22; ++c) {
        const int code = kChartCodes[r][c], gx = (code & 15) * 8, gy = page * 256 + 128 + (code >> 4) * 8;
        pixelart::FillRect(p, gx, gy, 8, 8, pixelart::kClear);
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 8; ++x) p.Set(gx + x, gy + y, logo.Get(c * 8 + x, r * 8 + y));
      }
  }
  timwrite::Image image = FourBit(p, kFontX, 0);
  image.has_clut = true;
  image.clut_rect = {kTextClutX, kClutRow, 16, kTextPalettes};
  for (int row = 0; row < kTextPalettes; ++row) {
    for (int i = 0; i < 16; ++i) image.colours.push_back(TextColour(look, row, i));
  }
  return timwrite::Encode(image);
}

namespace {

// The sprites' palettes (x 912: rows 480-483 and 485 the pictures' of
// sprites.cpp, the others a grey ramp) and the weapons' (x 944, rows
// 480-484).
uint16_t SpriteColour(int x, int row, int i) {
  if (i == 0) return 0;
  const int n = row - kClutRow;
  if (x == kSpriteClutX) {
    if (n <= 3 || n == 5) return SpritePaletteColour(n, i);
    return Opaque(Rgb5(2 * i, 2 * i, 2 * i));
  }
  // Weapon n's colours (rows 480-484): its metal or flame, its handle.
  static const uint16_t kWeapons[5][2] = {{Rgb5(28, 28, 31), Rgb5(18, 10, 4)},
                                          {Rgb5(20, 20, 24), Rgb5(22, 12, 4)},
                                          {Rgb5(31, 20, 2), Rgb5(16, 9, 3)},
                                          {Rgb5(31, 28, 6), Rgb5(31, 31, 31)},
                                          {Rgb5(10, 24, 8), Rgb5(24, 18, 10)}};
  return n < 5 && i <= 2 ? Opaque(kWeapons[n][i - 1]) : Opaque(Rgb5(2, 2, 4));
}

}  // namespace

std::vector<uint8_t> PaletteRecord(Look look) {
  // One record: a TIM header and its colour block.
  timwrite::Image image;
  image.mode = 0;
  image.has_clut = true;
  image.clut_rect = {kPaletteRowsX, kClutRow, kPaletteRowsW, kPaletteRowsH};
  for (int row = kClutRow; row < kClutRow + kPaletteRowsH; ++row) {
    const int block_row = row < kClutRow + 8 ? kClutRow : kClutRow + 8;
    for (int x = kPaletteRowsX; x < kPaletteRowsX + kPaletteRowsW; x += 16) {
      for (int i = 0; i < 16; ++i) {
        uint16_t c = 0;
        if (x == kTextClutX) c = TextColour(look, row - kClutRow, i);  // as the font gives them
        else if (look == Look::kCoordinates) c = CoordinateColour(x, row, i);
        else if (x >= kSpriteClutX) c = row < kClutRow + 8 ? SpriteColour(x, row, i) : 0;
        else if (x == kMapClutX) c = StageColour(0, row - block_row, i);  // the map screen: the woods' colours
        else c = StageColour(StageOfPaletteBlock(x, block_row), row - block_row, i);
        image.colours.push_back(c);
      }
    }
  }
  std::vector<uint8_t> tim = timwrite::Encode(image);
  // The record ends with the colour block: drop the pixel block.
  const size_t clut_end = 8 + 12 + image.colours.size() * 2;
  tim.resize(clut_end);
  return tim;
}

std::vector<uint8_t> SpriteSheetTim(Look look) {
  Picture p(256, kSpriteSheetH);
  if (look == Look::kCoordinates) {
    for (int code = 0; code < 16 * (kSpriteSheetH / 16); ++code) NumberedTile(p, (code & 15) * 16, (code >> 4) * 16, 10, code);
  } else {
    p = SpriteSheetPicture();
  }
  return timwrite::Encode(FourBit(p, kSpriteSheetX, 0));
}

std::vector<uint8_t> BackgroundSheetTim(Look look) {
  // Sheets 4-6 (the backgrounds' 0-2, their codes below 0xD0) and sheet 7
  // (the enemies' second sprite sheet), 208 lines each.
  Picture p(kBackgroundSheetW * 4, kBackgroundSheetH, 1);
  if (look == Look::kCoordinates) {
    for (int sheet = 0; sheet < 4; ++sheet) {
      for (int code = 0; code < 16 * (kBackgroundSheetH / 16); ++code)
        NumberedTile(p, sheet * 256 + (code & 15) * 16, (code >> 4) * 16, sheet < 3 ? sheet : 7, code);
    }
  } else {
    const Picture stages = StageSheets();
    for (int y = 0; y < kBackgroundSheetH; ++y)
      for (int x = 0; x < stages.w; ++x) p.Set(x, y, stages.Get(x, y));
    const Picture second = SecondSheetPicture();
    for (int y = 0; y < second.h; ++y)
      for (int x = 0; x < second.w; ++x) p.Set(768 + x, y, second.Get(x, y));
  }
  return timwrite::Encode(FourBit(p, kBackgroundSheetX, 0));
}

std::vector<uint16_t> PictureColumn(Look look) {
  // 32 x 512 16-bit pixels: 128 4-bit texels a row, u 128-255 of sheet 11.
  // The remapped sprites (pair m at u 128 + (m % 8) x 16, v (m / 8) x 16)
  // show their pair number.
  Picture p(kColumnW * 4, kColumnH);
  for (int m = 0; m < 18; ++m) NumberedTile(p, (m % 8) * 16, (m / 8) * 16, 11, m);
  (void)look;
  return pixelart::Texels4(p);
}

std::vector<uint32_t> WallpaperTile(int set, int& width, int& height) {
  width = height = 64;
  // Stars over a night blue (set 1) or a dusk purple, a lantern in the
  // middle of each tile.
  const uint32_t ground = set == 1 ? 0xff301808u : 0xff401828u;
  const uint32_t star = set == 1 ? 0xffd0f0ffu : 0xff80e0ffu;
  std::vector<uint32_t> rgba(size_t(width) * size_t(height), ground);
  for (int i = 0; i < 14; ++i) {
    const uint32_t h = pixelart::Hash(uint32_t(set), uint32_t(i), 31);
    rgba[size_t(h % 64) + 64 * size_t(h / 64 % 64)] = star;
  }
  for (int y = 26; y < 38; ++y) {
    for (int x = 27; x < 37; ++x) {
      const double dx = x - 31.5, dy = y - 31.5;
      if (dx * dx / 25.0 + dy * dy / 36.0 <= 1.0) rgba[size_t(y) * 64 + size_t(x)] = 0xff30a0f0u;
    }
  }
  return rgba;
}

}  // namespace ilexbuild
