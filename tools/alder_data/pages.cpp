// The tile pages. Text-layer characters are 8 x 8 tiles addressed by a
// 12-bit code: page code >> 9, 16 x 16 cell (code >> 1) & 255 of the page,
// top or bottom half by bit 0, left 8 columns of the cell. Large characters
// are blocks of such tiles, tile t + i + 16 j at column i, row j.
#include <array>
#include <map>
#include <string>

#include "titles/alder/board/image_layout.h"
#include "tools/alder_data/alder_data.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/tile_pages.h"
#include "tools/alder_data/game_look.h"

namespace alder_data {
using pixelart::GlyphRow5x7;
using pixelart::HexRow3x5;
namespace {

constexpr uint8_t kClear = 15;
constexpr uint8_t kInk = 1;
constexpr uint8_t kShadow = 2;

using Tile8 = std::array<uint8_t, 64>;

// A character drawn at `scale_x` x `scale_y`, with a shadow one pixel down
// and right, into a picture of w x h at (x0, y0).
std::vector<uint8_t> Character(int ch, int w, int h, int x0, int y0, int sx, int sy) {
  std::vector<uint8_t> pic(size_t(w) * h, kClear);
  for (int pass = 0; pass < 2; ++pass) {
    const int off = pass == 0 ? 1 : 0;
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = GlyphRow5x7(ch, r);
      for (int c = 0; c < 5; ++c) {
        if (!(bits & (0x10 >> c))) continue;
        for (int yy = 0; yy < sy; ++yy)
          for (int xx = 0; xx < sx; ++xx) {
            const int x = x0 + c * sx + xx + off, y = y0 + r * sy + yy + off;
            if (x < w && y < h) pic[size_t(y) * w + x] = pass == 0 ? kShadow : kInk;
          }
      }
    }
  }
  return pic;
}

// A short text centred in a picture of w x h, 6 pixels a character.
std::vector<uint8_t> Label(const std::string& text, int w, int h) {
  std::vector<uint8_t> pic(size_t(w) * h, kClear);
  const int x0 = (w - 6 * int(text.size()) + 1) / 2, y0 = (h - 8) / 2;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::vector<uint8_t> ch = Character(text[i], 6, 8, 0, 0, 1, 1);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 6; ++x) {
        const uint8_t v = ch[size_t(y) * 6 + x];
        if (v != kClear) pic[size_t(y0 + y) * w + x0 + int(i) * 6 + x] = v;
      }
  }
  return pic;
}

// A text at `scale` times the font's size, centred in a picture of w x h.
std::vector<uint8_t> ScaledLabel(const std::string& text, int w, int h, int scale) {
  std::vector<uint8_t> pic(size_t(w) * h, kClear);
  const int cw = 6 * scale, chh = 8 * scale;
  const int x0 = (w - cw * int(text.size()) + scale) / 2, y0 = (h - chh) / 2;
  for (size_t i = 0; i < text.size(); ++i) {
    const std::vector<uint8_t> ch = Character(text[i], cw, chh, 0, 1, scale, scale);
    for (int y = 0; y < chh; ++y)
      for (int x = 0; x < cw; ++x) {
        const int px = x0 + int(i) * cw + x, py = y0 + y;
        const uint8_t v = ch[size_t(y) * cw + x];
        if (v != kClear && px >= 0 && px < w && py >= 0 && py < h) pic[size_t(py) * w + px] = v;
      }
  }
  return pic;
}

// Cuts a picture of cols x rows tiles into the tiles of a block at `base`.
void Stamp(std::map<int, Tile8>& tiles, int base, int cols, int rows, const std::vector<uint8_t>& pic) {
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      Tile8 t;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t[size_t(y) * 8 + x] = pic[size_t(j * 8 + y) * (cols * 8) + i * 8 + x];
      tiles[base + i + 16 * j] = t;
    }
}

void Plain(std::map<int, Tile8>& t, int code, int ch) { Stamp(t, code, 1, 1, Character(ch, 8, 8, 1, 0, 1, 1)); }
void Tall(std::map<int, Tile8>& t, int code, int ch) { Stamp(t, code, 1, 2, Character(ch, 8, 16, 1, 1, 1, 2)); }
void Big(std::map<int, Tile8>& t, int code, int ch) { Stamp(t, code, 2, 2, Character(ch, 16, 16, 3, 1, 2, 2)); }

// The text layer's characters by code.
std::map<int, Tile8> TextTiles() {
  std::map<int, Tile8> t;
  for (int c = 0x20; c < 0x80; ++c) Plain(t, c, c);
  // 8 x 16 characters: A-P, Q-Z and [\]^_` , digits 0-7.
  for (int i = 0; i < 16; ++i) Tall(t, 0x80 + i, 'A' + i);
  for (int i = 0; i < 16; ++i) Tall(t, 0xa0 + i, 'Q' + i);
  for (int i = 0; i < 8; ++i) Tall(t, 0xc0 + i, '0' + i);
  // 16 x 16 characters at 0x300 and, for the stage-clear screen, 0x700.
  for (int bank : {0x300, 0x700}) {
    for (int i = 0; i < 5; ++i) Big(t, bank + 0x80 + 2 * i, '0' + i);
    for (int i = 0; i < 5; ++i) Big(t, bank + 0xa0 + 2 * i, '5' + i);
    for (int i = 0; i < 8; ++i) Big(t, bank + 2 * i, 'A' + i);
    for (int i = 0; i < 8; ++i) Big(t, bank + 0x20 + 2 * i, 'I' + i);
    for (int i = 0; i < 8; ++i) Big(t, bank + 0x40 + 2 * i, 'Q' + i);
    for (int i = 0; i < 8; ++i) Big(t, bank + 0x60 + 2 * i, 'Y' + i);
  }
  // The stage-clear screen's 8 x 16 characters.
  for (int i = 0; i < 16; ++i) Tall(t, 0x800 + i, 'A' + i);
  for (int i = 0; i < 10; ++i) Tall(t, 0x820 + i, 'Q' + i);
  for (int i = 0; i < 10; ++i) Tall(t, 0x880 + i, '0' + i);
  // The ranking table's place emblems (4 x 2 tiles) and stage emblems
  // (4 x 3 tiles).
  static constexpr int kPlace[10] = {0x80, 0x84, 0x88, 0x8c, 0xa0, 0xa4, 0xa8, 0xac, 0xc0, 0xc4};
  static const char* const kPlaceText[10] = {"1ST", "2ND", "3RD", "4TH", "5TH", "6TH", "7TH", "8TH", "9TH", "10TH"};
  for (int i = 0; i < 10; ++i) Stamp(t, 0x400 + kPlace[i], 4, 2, Label(kPlaceText[i], 32, 16));
  static constexpr int kStage[7] = {0x00, 0x04, 0x08, 0x0c, 0x30, 0x34, 0x38};
  for (int i = 0; i < 7; ++i) Stamp(t, 0x400 + kStage[i], 4, 3, Label(std::string("ST") + char('1' + i), 32, 24));
  // The message window's blank block: tiles 0x44c and 0x45c over 0x44d
  // and 0x45d, a band of them side by side.
  std::vector<uint8_t> window(16 * 16, 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if ((x + 2 * y) % 8 == 0) window[size_t(y) * 16 + x] = 6;
  Stamp(t, 0x44c, 2, 2, window);
  // The continue count's 32 x 32 digits.
  static constexpr int kBigDigit[10] = {0x90c, 0x8cc, 0x940, 0x944, 0x948, 0x94c, 0x980, 0x984, 0x988, 0x98c};
  for (int d = 0; d < 10; ++d) Stamp(t, kBigDigit[d], 4, 4, Character('0' + d, 32, 32, 6, 2, 4, 4));
  // The game-over picture and the staff roll's closing picture.
  for (const TextPicture& pic : EndingPictures())
    Stamp(t, pic.code, pic.cols, pic.rows, ScaledLabel(pic.text, pic.cols * 8, pic.rows * 8, 2));
  return t;
}

void Hex(Page& pg, int x0, int y0, int value, int digits, int scale, uint8_t colour) {
  for (int k = 0; k < digits; ++k) {
    const int d = (value >> (4 * (digits - 1 - k))) & 15;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 3; ++c) {
        if (!(HexRow3x5(d, r) & (4 >> c))) continue;
        for (int yy = 0; yy < scale; ++yy)
          for (int xx = 0; xx < scale; ++xx)
            pg[size_t(y0 + r * scale + yy) * kPageSide + x0 + (k * 4 + c) * scale + xx] = colour;
      }
  }
}

enum class Style { kOutline, kBlob, kSolid };

// A tile of `side` pixels at (x0, y0) that shows page and tile number.
void LabelledTile(Page& pg, int x0, int y0, int side, int page, int tile, Style style) {
  const uint8_t fill = uint8_t(3 + tile % 12);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int edge = std::min(std::min(x, side - 1 - x), std::min(y, side - 1 - y));
      uint8_t v = kClear;
      if (style == Style::kSolid) {
        v = edge == 0 ? 1 : fill;
      } else if (style == Style::kOutline) {
        v = edge == 0 ? 1 : kClear;
      } else {
        const bool corner = (x < 2 || x > side - 3) && (y < 2 || y > side - 3);
        v = corner ? kClear : (edge == 0 ? 0 : fill);
      }
      pg[size_t(y0 + y) * kPageSide + x0 + x] = v;
    }
  const int scale = side / 16;
  const int x = x0 + (side - 7 * scale) / 2;
  Hex(pg, x, y0 + 2 * scale, page & 0xff, 2, scale, 2);
  Hex(pg, x, y0 + 9 * scale, tile & 0xff, 2, scale, 2);
}

// The text tiles of `tiles` that lie on page p, in their places.
void PlaceText(Page& pg, int p, const std::map<int, Tile8>& tiles) {
  for (int half = 0; half < 512; ++half) {
    auto it = tiles.find(p * 512 + half);
    if (it == tiles.end()) continue;
    const int cell = half >> 1, u = (cell & 15) * 16, v = (cell >> 4) * 16 + (half & 1) * 8;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) pg[size_t(v + y) * kPageSide + u + x] = it->second[size_t(y) * 8 + x];
  }
}

}  // namespace

void DrawTitleLogo(Page& pg, int p) {
  static const std::map<int, Tile8> logo = [] {
    std::map<int, Tile8> t;
    Stamp(t, 960, 16, 3, ScaledLabel("ALDER", 128, 24, 3));
    return t;
  }();
  PlaceText(pg, p, logo);
}

Page ScrollPage(int p) {
  Page pg(size_t(kPageSide) * kPageSide, kClear);
  if (p < 8) {
    static const std::map<int, Tile8> text = TextTiles();
    PlaceText(pg, p, text);
  } else if (p < alder::kScrollSwitchPage) {
    for (int t = 0; t < 256; ++t) LabelledTile(pg, (t % 16) * 16, (t / 16) * 16, 16, p, t, Style::kOutline);
  } else {
    for (int t = 0; t < 64; ++t) LabelledTile(pg, (t % 8) * 32, (t / 8) * 32, 32, p, t, Style::kSolid);
  }
  return pg;
}

Page ObjectPage(int p) {
  if (IsEffectPage(p)) return EffectObjectPage(p);
  Page pg(size_t(kPageSide) * kPageSide, kClear);
  if (LargeEnemyPage(p, pg)) return pg;
  for (int t = 0; t < 256; ++t) LabelledTile(pg, (t % 16) * 16, (t / 16) * 16, 16, p, t, Style::kBlob);
  DrawEnemySilhouettes(pg, p);
  return pg;
}

std::vector<uint8_t> PackPage16(const Page& page) { return pixelart::PackTilePage(page, 16); }
std::vector<uint8_t> PackPage32(const Page& page) { return pixelart::PackTilePage(page, 32); }
Page UnpackPage16(const uint8_t* bytes) { return pixelart::UnpackTilePage(bytes, 16); }

Page LabelledObjectPage(int p) {
  Page pg(size_t(kPageSide) * kPageSide, kClear);
  for (int t = 0; t < 256; ++t) LabelledTile(pg, (t % 16) * 16, (t / 16) * 16, 16, p, t, Style::kBlob);
  return pg;
}

std::vector<uint8_t> GraphicsFile(const std::string& name, Look look) {
  const bool game = look == Look::kGame;
  std::vector<uint8_t> file;
  file.reserve(alder::kGfxFileBytes);
  const int pages = alder::kChunksPerFile * alder::kPagesPerChunk;
  for (int i = 0; i < pages; ++i) {
    std::vector<uint8_t> bytes;
    if (name == "AZQ1") {
      const Page page = game ? GameScrollPage(i) : ScrollPage(i);
      bytes = i < alder::kScrollSwitchPage ? PackPage16(page) : PackPage32(page);
    } else {
      const int p = name == "AZQ2" ? 128 + i : i;
      bytes = PackPage16(game ? GameObjectPage(p) : ObjectPage(p));
    }
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  return file;
}

}  // namespace alder_data
