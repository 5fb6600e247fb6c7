#include "tools/kauri_data/kauri_data.h"
#include "tools/kauri_data/play_art.h"

#include <cstring>
#include <string>

#include "tools/lzss/lzss.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"
#include "tools/timwrite/timwrite.h"
#include "tools/vabwrite/vabwrite.h"

namespace kauridata {

namespace {

using pixelart::Picture;

// Palette indices of our pictures: 1 outline black, 2-15 a ramp (15 the
// clear index, texel 0).
constexpr uint8_t kInk = 1, kDark = 4, kMid = 8, kLight = 12, kWhite = 14;

void Glyph(Picture& p, int x, int y, int ch, uint8_t c) {
  for (int r = 0; r < 7; ++r) {
    const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
    for (int k = 0; k < 5; ++k) {
      if (bits & (0x10 >> k)) p.Set(x + k, y + r, c);
    }
  }
}

// Two hexadecimal digits in 3 x 5 digits.
void Hex2(Picture& p, int x, int y, int v, uint8_t c) {
  for (int d = 0; d < 2; ++d) {
    const int digit = (v >> (4 * (1 - d))) & 15;
    for (int r = 0; r < 5; ++r) {
      const uint8_t bits = pixelart::HexRow3x5(digit, r);
      for (int k = 0; k < 3; ++k) {
        if (bits & (4 >> k)) p.Set(x + 4 * d + k, y + r, c);
      }
    }
  }
}

// The tests' look of a 16 x 16 tile: its number's colour, its number in
// two lines of hexadecimal digits.
void CodedTile(Picture& p, int x, int y, int tile) {
  pixelart::FillRect(p, x, y, 16, 16, uint8_t(2 + tile % 12));
  Hex2(p, x + 4, y + 2, tile >> 8, kInk);
  Hex2(p, x + 4, y + 9, tile & 0xFF, kInk);
}

// The title logo: "KAURI" in large letters over a bar, 25 x 4 characters
// of 8 x 8 (200 x 32 pixels); the game writes character (i, j) of it, i
// along the text and j down, as code 768 + i + 16 j for i below 16 and
// 832 + (i - 16) + 16 j after (its two blocks at attribute 200).
Picture Logo() {
  Picture p(200, 32);
  pixelart::FillRect(p, 0, 26, 200, 4, kMid);
  const char* const word = "KAURI";
  for (int k = 0; k < 5; ++k) {
    const int x0 = 12 + 36 * k;
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(word[k], r);
      for (int c = 0; c < 5; ++c) {
        if (bits & (0x10 >> c)) pixelart::FillRect(p, x0 + 5 * c, 1 + 3 * r, 5, 3, kWhite);
      }
    }
  }
  pixelart::Outline(p, kInk);
  return p;
}

// The logo's character of code 768-895, or -1 for a code outside it.
int LogoCell(int code, int& i, int& j) {
  if (code >= 768 && code < 832) {
    i = (code - 768) % 16, j = (code - 768) / 16;
    return 0;
  }
  if (code >= 832 && code < 896 && (code - 832) % 16 < 9) {
    i = 16 + (code - 832) % 16, j = (code - 832) / 16;
    return 0;
  }
  return -1;
}

// The pad buttons the texts' "&" and a digit write, by code: the round
// buttons, START and SELECT, the shoulder buttons and the directions.
int ButtonOf(int code) {
  constexpr int kCodes[10] = {1078, 1079, 1128, 1124, 1024, 1051, 1025, 1052, 1026, 1053};
  for (int d = 0; d < 10; ++d) {
    if (kCodes[d] == code) return d;
  }
  return -1;
}

void Button(Picture& p, int x, int y, int d) {
  // circle, cross, START, SELECT, triangle, square, L, R, left-right, up-down
  const char* const labels = "OXSTAQLR<^";
  pixelart::FillEllipse(p, x + 3.5f, y + 3.5f, 3.9f, 3.9f, kDark);
  Glyph(p, x + 1, y, labels[d], kWhite);
}

// The cells the game's printers draw besides letters: the spare-life icon
// (164/165 and 180/181, 2 x 2), the grenade icon (162/163, 178/179), the
// area marks (166-168 over 182-184), the blank block (127) and the
// name-entry frame (352-355: corner and edge of two columns).
bool IconCell(Picture& p, int x, int y, int code) {
  switch (code) {
    case 164: case 165: case 180: case 181: {  // a soldier's head and shoulders over two rows
      const int across = code >= 180 ? 0 : 8, down = (code & 1) ? 8 : 0;
      Picture icon(16, 16);
      pixelart::FillEllipse(icon, 7.5f, 5.0f, 4.0f, 4.0f, 6);
      pixelart::FillRect(icon, 3, 9, 10, 6, 9);
      pixelart::Outline(icon, kInk);
      for (int yy = 0; yy < 8; ++yy) {
        for (int xx = 0; xx < 8; ++xx) p.Set(x + xx, y + yy, icon.Get(across + xx, down + yy));
      }
      return true;
    }
    case 162: case 163: case 178: case 179: {  // a grenade
      const int across = code >= 178 ? 0 : 8, down = (code & 1) ? 8 : 0;
      Picture icon(16, 16);
      pixelart::FillEllipse(icon, 7.5f, 9.0f, 5.0f, 5.5f, 5);
      pixelart::FillRect(icon, 6, 1, 4, 3, kLight);
      pixelart::Outline(icon, kInk);
      for (int yy = 0; yy < 8; ++yy) {
        for (int xx = 0; xx < 8; ++xx) p.Set(x + xx, y + yy, icon.Get(across + xx, down + yy));
      }
      return true;
    }
    case 166: case 167: case 168: case 182: case 183: case 184: {  // a flag: large, medium, small
      const int size = 3 - (code % 16 - 6);  // 3, 2, 1
      pixelart::FillRect(p, x + 1, y, 1, 8, kLight);
      if (code < 176) pixelart::FillRect(p, x + 2, y + 1, 2 * size, 2 + size, 10);
      return true;
    }
    case 127:
      pixelart::FillRect(p, x, y, 8, 8, kLight);
      return true;
    case 232: case 233: case 234: case 235: {  // a medal: its ribbon above, the disc below
      const int across = code < 234 ? 8 : 0, down = (code & 1) ? 8 : 0;
      Picture icon(16, 16);
      pixelart::FillRect(icon, 5, 0, 6, 6, 10);
      pixelart::FillEllipse(icon, 7.5f, 10.0f, 5.0f, 5.0f, kLight);
      pixelart::FillEllipse(icon, 7.5f, 10.0f, 2.5f, 2.5f, kWhite);
      pixelart::Outline(icon, kInk);
      for (int yy = 0; yy < 8; ++yy) {
        for (int xx = 0; xx < 8; ++xx) p.Set(x + xx, y + yy, icon.Get(across + xx, down + yy));
      }
      return true;
    }
    case 352: case 354:
      pixelart::FillRect(p, x, y, 8, 8, kMid);
      pixelart::FillRect(p, x + 2, y + 2, 4, 4, kLight);
      return true;
    case 353: case 355:
      pixelart::FillRect(p, x + 2, y, 4, 8, kMid);
      return true;
    default:
      return false;
  }
}

// The start screen's glyph blocks (codes from first + 1589): `count`
// letters of 8 x 16, the top halves first, then the bottom halves; the
// titles, the two choices, the second page's labels and the areas' names.
struct GlyphBlock {
  int first;
  const char* text;
};
constexpr GlyphBlock kStartBlocks[] = {
    {19, "OPERATION"}, {37, "SELECTION"}, {55, "STARTING"}, {71, "AREAS"}, {81, "NEW"}, {87, "MAX"}, {147, "IS"},
    {101, "A1"},       {105, "A2"},       {109, "A3"},      {113, "A4"},   {117, "A5"}, {121, "A6"}, {125, "A7"},
    {129, "A8"},
};

bool StartScreenCell(Picture& p, int x, int y, int code) {
  for (const GlyphBlock& b : kStartBlocks) {
    const int count = int(std::strlen(b.text)), k = code - 1589 - b.first;
    if (k < 0 || k >= 2 * count) continue;
    const int ch = b.text[k % count], half = k / count;
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
      for (int d = 0; d < 2; ++d) {
        const int row = 1 + 2 * r + d - 8 * half;
        if (row < 0 || row >= 8) continue;
        for (int c = 0; c < 5; ++c) {
          if (bits & (0x10 >> c)) p.Set(x + 1 + c, y + row, kWhite);
        }
      }
    }
    return true;
  }
  return false;
}

// A character page: 28 x 28 characters of 8 x 8; code = page's first + index.
Picture CharacterPage(int first, Look look) {
  Picture p(240, 240);
  const Picture logo = Logo();
  for (int k = 0; k < 784; ++k) {
    const int code = first + k, x = k % 28 * 8, y = k / 28 * 8;
    if (look == Look::kCoordinates) {
      pixelart::FillRect(p, x, y, 8, 8, uint8_t(2 + code % 12));
      Hex2(p, x, y + 1, code & 0xFF, kInk);
      continue;
    }
    int i = 0, j = 0;
    if (LogoCell(code, i, j) == 0) {
      for (int yy = 0; yy < 8; ++yy) {
        for (int xx = 0; xx < 8; ++xx) p.Set(x + xx, y + yy, logo.Get(8 * i + xx, 8 * j + yy));
      }
    } else if (const int d = ButtonOf(code); d >= 0) {
      Button(p, x, y, d);
    } else if (IconCell(p, x, y, code) || StartScreenCell(p, x, y, code)) {
    } else if (code >= 33 && code < 127) {
      Glyph(p, x + 1, y, code, kWhite);
    } else if (code < 10) {
      Glyph(p, x + 1, y, '0' + code, kWhite);
    } else if (code >= 128 && code < 128 + 96) {
      Glyph(p, x + 1, y, code - 96, kLight);  // a second colour set of the letters
    }
  }
  return p;
}

// A 16 x 16 picture in the game's orientation (x to the right, rows from
// the top) on a page at (x, y): the pages hold the arcade's turned
// pictures, the game's up along the page's x.
void PutTurned(Picture& page, int x, int y, const Picture& t) {
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) page.Set(x + 15 - r, y + c, t.Get(c, r));
  }
}

// A tile page: 14 x 14 tiles of 16 x 16, the course's tiles (a tile
// without art shows its number).
Picture TilePage(int first, Look look) {
  Picture p(240, 240);
  for (int k = 0; k < 196; ++k) {
    const int tile = first + k, x = k % 14 * 16, y = k / 14 * 16;
    const Picture art = look == Look::kGame ? TileArt(tile) : Picture();
    if (art.w == 0) {
      CodedTile(p, x, y, tile);
    } else {
      PutTurned(p, x, y, art);
    }
  }
  return p;
}

// A sprite page: 14 x 14 sprites of 16 x 16 (a sprite without art shows
// its number).
Picture SpritePage(int first, Look look) {
  Picture p(240, 240);
  for (int k = 0; k < 196; ++k) {
    const int tile = first + k, x = k % 14 * 16, y = k / 14 * 16;
    const Picture art = look == Look::kGame ? SpriteArt(tile) : Picture();
    if (art.w == 0) {
      CodedTile(p, x, y, tile);
    } else {
      PutTurned(p, x, y, art);
    }
  }
  return p;
}

// The cell-map page: 32 x 32 characters of 8 x 8 from its corner: 1 the
// frame's corner, 2 its edge across, 3 its edge down, 4 the field, 5 a star;
// the others show their number.
Picture CellPage(Look look) {
  Picture p(256, 256);
  for (int k = 1; k < 1024; ++k) {
    const int x = k % 32 * 8, y = k / 32 * 8;
    if (look == Look::kCoordinates || k > 5) {
      pixelart::FillRect(p, x, y, 8, 8, uint8_t(2 + k % 12));
      Hex2(p, x, y + 1, k & 0xFF, kInk);
      continue;
    }
    switch (k) {
      case 1:
        pixelart::FillRect(p, x, y, 8, 8, kLight);
        pixelart::FillRect(p, x + 2, y + 2, 4, 4, kInk);
        break;
      case 2:
        pixelart::FillRect(p, x, y + 2, 8, 4, kLight);
        break;
      case 3:
        pixelart::FillRect(p, x + 2, y, 4, 8, kLight);
        break;
      case 4:
        pixelart::FillRect(p, x, y, 8, 8, 3);
        break;
      default:
        pixelart::FillRect(p, x, y, 8, 8, 3);
        p.Set(x + 3, y + 3, kWhite), p.Set(x + 4, y + 4, kWhite);
        break;
    }
  }
  return p;
}

Picture OverlayPage() {
  Picture p(256, 256);
  pixelart::FillRect(p, 0, 0, 256, 256, kDark);
  pixelart::FillRect(p, 8, 8, 240, 240, 15);
  return p;
}

timwrite::Image Image4(const Picture& p, int page, int dx, int dy) {
  timwrite::Image im;
  im.mode = 0;
  im.has_clut = false;
  im.rect = {int16_t((page & 15) * 64 + dx), int16_t((page & 16 ? 256 : 0) + dy), int16_t(p.w / 4), int16_t(p.h)};
  im.pixels = pixelart::Texels4(p);
  return im;
}

}  // namespace

Bytes SldPack(const Bytes& raw) {
  const std::vector<uint32_t> units(raw.begin(), raw.end());
  const auto tokens = lzss::Parse(units, lzss::Form{4095, 3, 18, false});
  Bytes out;
  lzss::Emit(
      tokens,
      [&out] {
        out.push_back(0);
        return out.size() - 1;
      },
      [&out](size_t flag_at, int bit, uint32_t v) {
        out[flag_at] = uint8_t(out[flag_at] | 0x80 >> bit);
        out.push_back(uint8_t(v));
      },
      [&out](int length, int distance) {
        out.push_back(uint8_t((distance >> 8) << 4 | (length - 3)));
        out.push_back(uint8_t(distance & 0xFF));
      });
  return out;
}

Bytes GraphicsRun(Look look) {
  std::vector<timwrite::Image> images;
  for (int k = 0; k < 5; ++k) images.push_back(Image4(CharacterPage(k * 784, look), 27 + k, 4, 16));
  for (int k = 0; k < 6; ++k) images.push_back(Image4(TilePage(k * 196, look), 6 + k, 4, 16));
  for (int k = 0; k < 5; ++k) images.push_back(Image4(SpritePage(k * 196, look), 22 + k, 4, 16));
  images.push_back(Image4(CellPage(look), 14, 0, 0));
  images.push_back(Image4(OverlayPage(), 13, 0, 0));
  return timwrite::EncodeChain(images);
}

Bytes Zenbu3(Look look) { return SldPack(GraphicsRun(look)); }

Bytes Zenbu1() {
  const std::string text = "ZENBU1: a file of the table that the game never reads.";
  return SldPack(Bytes(text.begin(), text.end()));
}

const uint8_t kBankPrograms[26] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                   13, 15, 16, 17, 18, 20, 21, 24, 27, 29, 30, 31, 32};

Bytes SoundBank() {
  vabwrite::Vab vab;
  vab.samples = 33;
  for (const uint8_t code : kBankPrograms) {
    vabwrite::VabTone tone;
    tone.program = code;
    tone.sample = uint16_t(code + 1);
    vab.programs.push_back({{tone}});
  }
  Bytes bank = vabwrite::WriteVab(vab);
  bank.resize(0x3C20 + 2048, 0);
  return bank;
}

Bytes CardRecord(uint8_t fill) {
  Bytes r(1664, fill);
  int32_t sum = 0;
  for (int k = 0; k < 1660; ++k) sum += int8_t(r[size_t(k)]);
  std::memcpy(r.data() + 1660, &sum, 4);
  return r;
}

Bytes CheckpointBlock() {
  Bytes b(96, 0);
  b[72] = 2;     // area 2
  b[73] = 0x05;  // grenades
  b[74] = 0x01;  // score 012340
  b[75] = 0x23;
  b[76] = 0x40;
  b[77] = 3;  // lives
  b[81] = 0x00;  // next bonus life at 020000
  b[82] = 0x20;
  b[83] = 0x00;
  b[89] = 2;  // EXTEND
  return b;
}

}  // namespace kauridata
