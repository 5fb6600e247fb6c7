#include "tools/damson_data/ending_art.h"

#include <string>

#include "platform/byte_order.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/demo_layout.h"
#include "tools/damson_data/bytes.h"
#include "tools/damson_data/colours.h"
#include "tools/damson_data/kvx_tree.h"
#include "tools/damson_data/screen_art.h"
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

// DAMSON's logo frame's pieces (1 top left, 2 top, 3 top right, 4 a side,
// 5 bottom left, 6 bottom, 7 bottom right) at cell 48 + piece.
constexpr int kFrameCells = 48;
void LogoCell(Picture& page, int piece) {
  const int code = kFrameCells + piece;
  const int x = (code & 15) * 16, y = (code >> 4) * 16;
  const bool top = piece <= 3, bottom = piece >= 5 && piece <= 7;
  const bool left = piece == 1 || piece == 5, right = piece == 3 || piece == 7;
  if (top || bottom) pixelart::FillRect(page, x, y + (top ? 0 : 5), 8, 3, 11);
  if (left || right || piece == 4) pixelart::FillRect(page, x + (right ? 5 : 0), y, 3, 8, 11);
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
  for (int piece = 1; piece <= 7; ++piece) LogoCell(logo.canvas, piece);
  static constexpr char kTitle[] = "DAMSON";
  for (int i = 0; kTitle[i] != 0; ++i) Letter(logo.canvas, 16 + i, kTitle[i]);
  // ASPEN's tiles 0-14: a star, its name, VERSION, two stars.
  static constexpr char kAspenTiles[] = "*ASPENVERSION**";
  for (int i = 0; kAspenTiles[i] != 0; ++i) {
    if (kAspenTiles[i] == '*') Picture8(logo.canvas, i, 0);
    else Letter(logo.canvas, i, kAspenTiles[i]);
  }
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

namespace {

namespace l = damson_layout;

// The backdrop's colours: 1-4 the sky from its top, 5 the far hills, 6 the
// near hills, 7 the houses, 8 their windows, 9 the plate, 10 its letters,
// 11 the outline; the watchers': 1 the skin, 2 the cloth, 3 its shade, 4
// the hair, 11 the outline.
enum : uint8_t { kSky = 1, kFar = 5, kNear = 6, kHouse = 7, kWindow = 8, kPlate = 9, kPlateText = 10, kEdge = 11 };
enum : uint8_t { kSkin = 1, kCloth = 2, kClothShade = 3, kHair = 4 };
// The caption plate's cells: row 1, columns 2-9 of the left half.
constexpr int kPlateRow = 1, kPlateColumn = 2, kPlateCells = 8;

// A watcher (32 x 48) at (x, y) of a picture.
void Watcher(Picture& p, int x, int y, int look) {
  const float cx = float(x + 16);
  pixelart::FillEllipse(p, cx, float(y + 10), 7, 8, kSkin);
  pixelart::FillRect(p, x + 9, y + 1 + (look % 2), 14, 5, kHair);
  pixelart::FillPolygon(p, {{cx - 10, float(y + 46)}, {cx - 8, float(y + 20)}, {cx + 8, float(y + 20)}, {cx + 10, float(y + 46)}},
                        kCloth);
  pixelart::FillRect(p, x + 12, y + 30, 8, 16, kClothShade);
  pixelart::Outline(p, kEdge);
}

uint8_t PageCode(int page_x) { return uint8_t(page_x / 64); }

}  // namespace

std::vector<uint8_t> EndingBackdropFile() {
  // The shared backdrop, 384 x 240: a sky in four bands, far and near
  // hills, a row of houses, and the plate left for the character's name.
  Picture scene(384, 240);
  for (int band = 0; band < 4; ++band) pixelart::FillRect(scene, 0, 40 * band, 384, 40, uint8_t(kSky + band));
  pixelart::FillPolygon(scene, {{0, 150}, {80, 110}, {170, 140}, {260, 100}, {384, 140}, {384, 240}, {0, 240}}, kFar);
  pixelart::FillPolygon(scene, {{0, 190}, {120, 160}, {240, 185}, {384, 165}, {384, 240}, {0, 240}}, kNear);
  for (int i = 0; i < 9; ++i) {
    const int x = 8 + 42 * i, h = 18 + int(pixelart::Hash(uint32_t(i)) % 16);
    pixelart::FillRect(scene, x, 196 - h, 30, h, kHouse);
    pixelart::FillRect(scene, x + 6, 200 - h, 6, 6, kWindow);
    pixelart::FillRect(scene, x + 18, 200 - h, 6, 6, kWindow);
  }
  pixelart::FillRect(scene, 0, 196, 384, 44, kNear);
  std::vector<DemoPage> pages;
  for (int half = 0; half < 2; ++half) {
    DemoPage page{int16_t(l::kEndingPageX + 64 * half), 0, Picture(192, 240)};
    pixelart::Blit(page.canvas, scene, -192 * half, 0);
    pages.push_back(std::move(page));
  }
  // Each character's page: its name on the plate (128 x 16), its watchers
  // (32 x 48 each) below.
  for (int c = 0; c < 12; ++c) {
    DemoPage page{int16_t(l::kEndingPageX + 128), 0, Picture(128, 64)};
    pixelart::FillRect(page.canvas, 0, 0, 128, 16, kPlate);
    pixelart::FillRect(page.canvas, 0, 0, 128, 1, kEdge);
    pixelart::FillRect(page.canvas, 0, 15, 128, 1, kEdge);
    const char* name = CharacterName(c);
    BigText(page.canvas, name, (128 - TextWidth(name, 2)) / 2, 1, 2, kPlateText, kEdge);
    Watcher(page.canvas, 0, 16, c);
    Watcher(page.canvas, 32, 16, c + 1);
    pages.push_back(std::move(page));
  }
  std::vector<uint16_t> colours;
  for (int c = 0; c < 12; ++c) {
    const int hue = 30 * c;
    std::vector<uint16_t> backdrop(16, 0), watchers(16, 0);
    for (int band = 0; band < 4; ++band) backdrop[size_t(kSky + band)] = Hue(hue + 200, 8 + 5 * band, 0.5f);
    backdrop[kFar] = Hue(hue + 260, 9, 0.5f);
    backdrop[kNear] = Hue(hue + 120, 7, 0.6f);
    backdrop[kHouse] = Rgb(6, 5, 8);
    backdrop[kWindow] = Rgb(31, 28, 12);
    backdrop[kPlate] = Hue(hue, 12, 0.8f);
    backdrop[kPlateText] = Rgb(31, 31, 31);
    backdrop[kEdge] = Rgb(2, 2, 4);
    watchers[kSkin] = Rgb(28, 22, 16);
    watchers[kCloth] = Hue(hue + 180, 24, 0.7f);
    watchers[kClothShade] = Hue(hue + 180, 14, 0.7f);
    watchers[kHair] = Hue(hue + 30, 10, 0.5f);
    watchers[kEdge] = Rgb(2, 2, 4);
    colours.insert(colours.end(), backdrop.begin(), backdrop.end());
    colours.insert(colours.end(), watchers.begin(), watchers.end());
  }
  std::vector<uint8_t> b = DemoPicturesFile(pages, colours);
  // The grid bank: the halves (12 x 15 cells, the plate's cells from the
  // character's page), then the watchers (2 x 3 cells).
  Align4(b);
  struct Item {
    int columns, rows, x_offset, y_offset, palette;
  };
  const Item items[l::kEndingItems] = {{l::kEndingHalfColumns, l::kEndingRows, 192, 192, l::kEndingPalette},
                                       {l::kEndingHalfColumns, l::kEndingRows, 0, 192, l::kEndingPalette},
                                       {l::kEndingWatcherColumns, l::kEndingWatcherRows, 16, 48, l::kEndingPalette + 1},
                                       {l::kEndingWatcherColumns, l::kEndingWatcherRows, 16, 48, l::kEndingPalette + 1}};
  std::vector<uint8_t> cells;
  std::vector<uint32_t> masks;
  const size_t item_at = b.size();
  for (int i = 0; i < l::kEndingItems; ++i) {
    const Item& it = items[i];
    const size_t first_cell = cells.size() / 2, first_mask = masks.size();
    const int n = it.columns * it.rows;
    for (int k = 0; k < (n + 31) / 32; ++k) masks.push_back(0xFFFFFFFFu);
    for (int k = 0; k < n; ++k) {
      const int c = k % it.columns, r = k / it.columns;
      uint8_t page = PageCode(l::kEndingPageX + 64 * i), tile = uint8_t(r << 4 | c);
      if (i == 0 && r == kPlateRow && c >= kPlateColumn && c < kPlateColumn + kPlateCells) {
        page = PageCode(l::kEndingPageX + 128), tile = uint8_t(c - kPlateColumn);
      }
      if (i >= 2) page = PageCode(l::kEndingPageX + 128), tile = uint8_t((r + 1) << 4 | (2 * (i - 2) + c));
      cells.push_back(page);
      cells.push_back(tile);
    }
    b.push_back(uint8_t(it.columns));
    b.push_back(uint8_t(it.rows));
    Append16(b, uint32_t(uint16_t(int16_t(it.x_offset))));
    Append16(b, uint32_t(uint16_t(int16_t(it.y_offset))));
    Append16(b, uint32_t(first_mask));
    Append16(b, uint32_t(first_cell));
    b.push_back(uint8_t(it.palette));
    b.push_back(0);
  }
  const size_t mask_at = b.size();
  for (uint32_t m : masks) Append32(b, m);
  const size_t cell_at = b.size();
  b.insert(b.end(), cells.begin(), cells.end());
  Align4(b);
  const size_t words = b.size();
  for (uint32_t v : {uint32_t(item_at), uint32_t(l::kEndingItems), uint32_t(mask_at), uint32_t(masks.size()),
                     uint32_t(cell_at), uint32_t(cells.size() / 2)}) {
    Append32(b, v);
  }
  Put32(b, size_t(l::kOpGrid), uint32_t(words));
  return b;
}

}  // namespace damson_data
