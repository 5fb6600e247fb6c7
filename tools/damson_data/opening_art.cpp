#include "tools/damson_data/opening_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/demo_layout.h"
#include "tools/damson_data/bytes.h"
#include "tools/damson_data/colours.h"
#include "tools/damson_data/kvx_tree.h"
#include "tools/damson_data/stages.h"
#include "tools/pixelart/pixelart.h"

namespace damson_data {
namespace {

using namespace damson_layout;
using pixelart::Picture;

// The quads' two palettes (the opening table's first 32 colours, bank 7's
// palettes 0 and 1): 1 white, 2 gold, 3 orange, 4 red, 5 blue, 6 sky, 7
// green, 8 violet, 9 the outline, 10 grey, 11 yellow, 12 rose, 13 cyan, 14
// navy; the second the same shapes at night.
enum : uint8_t { kWhite = 1, kGold, kOrange, kRed, kBlue, kSky, kGreen, kViolet, kInk, kGrey, kYellow, kRose, kCyan, kNavy };

std::array<uint16_t, kOpeningColourCount> Palette() {
  std::array<uint16_t, kOpeningColourCount> p{};
  const uint16_t day[15] = {0,           Rgb(31, 31, 31), Rgb(31, 25, 6),  Rgb(31, 16, 4),  Rgb(28, 6, 6),
                            Rgb(6, 12, 30), Rgb(14, 24, 31), Rgb(8, 26, 10), Rgb(20, 10, 28), Rgb(2, 2, 5),
                            Rgb(18, 18, 20), Rgb(31, 30, 10), Rgb(31, 18, 22), Rgb(10, 28, 28), Rgb(3, 5, 14)};
  for (int i = 1; i < 15; ++i) {
    p[size_t(i)] = day[i];
    const int r = day[i] & 31, g = day[i] >> 5 & 31, b = day[i] >> 10 & 31;
    p[size_t(16 + i)] = Rgb(r * 2 / 3, g * 2 / 3, std::min(31, b * 2 / 3 + 6));
  }
  // The other palettes: a ramp of one hue each, dark to light.
  for (int pal = 2; pal < kOpeningColourCount / 16; ++pal) {
    for (int i = 1; i < 16; ++i) p[size_t(pal * 16 + i)] = Hue(pal * 37, 2 + 2 * i, 0.6f);
  }
  return p;
}


using Page = DemoPage;
struct Quad {
  int16_t page_x, page_y;  // its page's place in video memory
  uint8_t palette;
  int w, h, u, v;
};
constexpr int16_t kObjectPage(int i) { return int16_t(kOpeningObjectPageX + 64 * i); }
Quad ObjectQuad(int page, uint8_t palette, int w, int h, int u, int v) { return Quad{kObjectPage(page), 0, palette, w, h, u, v}; }

// A file's bytes: its header, the quads, the colours, the pictures.
std::vector<uint8_t> OpeningFile(const std::vector<Quad>& quads, const std::vector<Page>& pages,
                                 const std::vector<uint16_t>& colours) {
  std::vector<uint8_t> b(size_t(kOpeningHeaderBytes), 0);
  for (int i = 0; i < 4; ++i) b[size_t(i)] = uint8_t(kOpeningFileTag[i]);
  Put32(b, size_t(kOpQuads), uint32_t(b.size()));
  Put32(b, size_t(kOpQuadCount), uint32_t(quads.size()));
  for (const Quad& q : quads) {
    b.push_back(uint8_t((q.page_x / 64 & 15) | (q.page_y >= 256 ? 16 : 0)));
    b.push_back(q.palette);
    Append16(b, uint32_t(q.w));
    Append16(b, uint32_t(q.h));
    b.push_back(uint8_t(q.u));
    b.push_back(uint8_t(q.v));
  }
  Put32(b, size_t(kOpColours), uint32_t(b.size()));
  Put32(b, size_t(kOpColourCount), uint32_t(colours.size()));
  for (uint16_t c : colours) Append16(b, c);
  Put32(b, size_t(kOpPictures), uint32_t(b.size()));
  Append16(b, uint32_t(pages.size()));
  for (const Page& p : pages) {
    const std::vector<uint16_t> words = pixelart::Texels4(p.canvas);
    for (int v : {int(p.x), int(p.y), p.canvas.w / 4, p.canvas.h}) Append16(b, uint32_t(v));
    for (uint16_t w : words) Append16(b, w);
  }
  return b;
}

// A framed card: a filled rectangle with a light edge and its caption.
void Card(Picture& p, int x, int y, int w, int h, uint8_t fill, uint8_t edge, const char* caption, int scale) {
  pixelart::FillRect(p, x, y, w, h, edge);
  pixelart::FillRect(p, x + 3, y + 3, w - 6, h - 6, fill);
  if (caption != nullptr) {
    BigText(p, caption, x + (w - TextWidth(caption, scale)) / 2, y + (h - 7 * scale) / 2, scale, kWhite, kInk);
  }
}

// A star of `points` points about (cx, cy).
void Star(Picture& p, float cx, float cy, float r, int points, uint8_t c) {
  for (int i = 0; i < points; ++i) {
    const float a = float(i) * 6.2831853f / float(points);
    pixelart::Stroke(p, cx, cy, cx + r * std::sin(a), cy - r * std::cos(a), r / 4.0f, c);
  }
  pixelart::FillEllipse(p, cx, cy, r / 3.0f, r / 3.0f, c);
}

// The scroll works' pictures (192 x 128): a skyline, a harbour, hills and
// a tower over the sea, each with its caption.
void Scene(Picture& p, int x, int y, int n) {
  static constexpr const char* kCaptions[4] = {"THE CITY", "THE HARBOUR", "THE HILLS", "THE TOWER"};
  pixelart::FillRect(p, x, y, 192, 128, n % 2 == 0 ? kNavy : kBlue);
  pixelart::FillRect(p, x, y + 96, 192, 32, n == 1 ? kSky : kGreen);
  for (int i = 0; i < 8; ++i) {
    const int h = 20 + int(pixelart::Hash(uint32_t(n), uint32_t(i)) % 50);
    if (n == 0 || n == 3) pixelart::FillRect(p, x + 6 + 23 * i, y + 96 - h, 18, h, n == 0 ? kGrey : kViolet);
  }
  if (n == 2) pixelart::FillPolygon(p, {{float(x), float(y + 96)}, {float(x + 60), float(y + 40)}, {float(x + 120), float(y + 90)},
                                        {float(x + 160), float(y + 50)}, {float(x + 192), float(y + 96)}}, kGreen);
  if (n == 1) pixelart::FillRect(p, x + 40, y + 80, 100, 12, kGrey);
  pixelart::FillEllipse(p, float(x + 160), float(y + 22), 12, 12, kYellow);
  BigText(p, kCaptions[n], x + (192 - TextWidth(kCaptions[n], 2)) / 2, y + 104, 2, kWhite, kInk);
}

}  // namespace

std::vector<uint8_t> DemoPicturesFile(const std::vector<DemoPage>& pages, const std::vector<uint16_t>& colours) {
  return OpeningFile({}, pages, colours);
}

std::vector<uint8_t> OpeningObjectFile() {
  std::vector<Page> pages;
  for (int i = 0; i < 5; ++i) pages.push_back(Page{kObjectPage(i), 0});
  std::vector<Quad> quads(size_t(kOpeningQuads), ObjectQuad(0, uint8_t(kOpeningQuadPalette), 80, 80, 160, 160));
  // 1-8 the flying pieces: the title's letters and two stars; 9 a plain
  // white square (on page 0 at 160, 160).
  static constexpr char kLetters[] = "DAMSON";
  for (int i = 0; i < 9; ++i) {
    const int u = 80 * (i % 3), v = 80 * (i / 3);
    Picture& c = pages[0].canvas;
    if (i < 6) {
      Card(c, u + 2, v + 2, 76, 76, i % 2 == 0 ? kRed : kBlue, kGold, nullptr, 1);
      const char letter[2] = {kLetters[i], 0};
      BigText(c, letter, u + (80 - TextWidth(letter, 8)) / 2, v + 12, 8, kWhite, kInk);
    } else if (i < 8) {
      Star(c, float(u + 40), float(v + 40), 34, 5 + i - 6, i == 6 ? kYellow : kOrange);
    } else {
      pixelart::FillRect(c, u, v, 80, 80, kWhite);
    }
    quads[size_t(1 + i)] = ObjectQuad(0, uint8_t(kOpeningQuadPalette), 80, 80, u, v);
  }
  // 10-12 sparks, 0 the burst, 14 the flash's picture (page 1).
  Picture& b = pages[1].canvas;
  for (int i = 0; i < 3; ++i) {
    if (i == 0) pixelart::FillEllipse(b, 40, 40, 36, 36, kCyan), pixelart::FillEllipse(b, 40, 40, 24, 24, pixelart::kClear);
    if (i == 1) pixelart::FillPolygon(b, {{120, 4}, {156, 40}, {120, 76}, {84, 40}}, kRose);
    if (i == 2) Star(b, 200, 40, 36, 8, kGold);
    quads[size_t(10 + i)] = ObjectQuad(1, uint8_t(kOpeningQuadPalette), 80, 80, 80 * i, 0);
  }
  pixelart::FillEllipse(b, 72, 112, 70, 30, kOrange);
  pixelart::FillEllipse(b, 72, 112, 46, 18, kYellow);
  pixelart::FillEllipse(b, 72, 112, 20, 8, kWhite);
  quads[0] = ObjectQuad(1, uint8_t(kOpeningQuadPalette), 144, 64, 0, 80);
  Card(b, 0, 144, 144, 112, kViolet, kWhite, "FIGHT", 4);
  quads[14] = ObjectQuad(1, uint8_t(kOpeningQuadPalette), 144, 112, 0, 144);
  // 15-18 the tiles (page 2), 19 the first in the night palette.
  static constexpr const char* kTiles[4] = {"1", "2", "3", "4"};
  for (int i = 0; i < 4; ++i) {
    const int u = 96 * (i % 2), v = 96 * (i / 2);
    Card(pages[2].canvas, u, v, 96, 96, uint8_t(kRed + i), kWhite, kTiles[i], 8);
    quads[size_t(15 + i)] = ObjectQuad(2, uint8_t(kOpeningQuadPalette), 96, 96, u, v);
  }
  quads[19] = ObjectQuad(2, uint8_t(kOpeningQuadPalette + 1), 96, 96, 0, 0);
  // The logo still's glyphs below the tiles: "DAMSON" in a 128 x 32 frame,
  // its top half in cells 208-215 and its bottom half in 216-223.
  Picture logo(128, 32);
  pixelart::FillRect(logo, 0, 0, 128, 32, kGold);
  pixelart::FillRect(logo, 2, 2, 124, 28, kNavy);
  BigText(logo, "DAMSON", (128 - TextWidth("DAMSON", 3)) / 2, 5, 3, kWhite, kInk);
  const int logo_v = (kOpeningLogoCode >> 4) * 16;
  for (int half = 0; half < 2; ++half) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 128; ++x) pages[2].canvas.Set(128 * half + x, logo_v + y, logo.Get(x, 16 * half + y));
    }
  }
  // 13 the panel and 20 the flash's half (page 3); 21 and 22 the bars
  // (page 4); 23-26 the scroll works' in opscr1.dat (the same places).
  Card(pages[3].canvas, 0, 0, 192, 128, kNavy, kGold, "TWELVE", 4);
  quads[13] = ObjectQuad(3, uint8_t(kOpeningQuadPalette), 192, 128, 0, 0);
  Card(pages[3].canvas, 0, 128, 168, 128, kOrange, kWhite, "FIGHTERS", 3);
  quads[20] = ObjectQuad(3, uint8_t(kOpeningQuadPalette), 168, 128, 0, 128);
  Card(pages[4].canvas, 0, 0, 168, 128, kRed, kGold, "ONE", 5);
  Card(pages[4].canvas, 0, 128, 168, 128, kBlue, kGold, "WINNER", 3);
  quads[21] = ObjectQuad(4, uint8_t(kOpeningQuadPalette), 168, 128, 0, 0);
  quads[22] = ObjectQuad(4, uint8_t(kOpeningQuadPalette), 192, 128, 0, 128);
  // The scroll works' pictures lie on the pages opscr1.dat brings.
  for (int i = 0; i < 4; ++i) {
    quads[size_t(23 + i)] = Quad{int16_t(kOpeningScrollPageX + 64 * (i / 2)), int16_t(kOpeningScrollPageY),
                                 uint8_t(kOpeningQuadPalette), 192, 128, 0, 128 * (i % 2)};
  }
  const std::array<uint16_t, kOpeningColourCount> palette = Palette();
  return OpeningFile(quads, pages, std::vector<uint16_t>(palette.begin(), palette.end()));
}

std::vector<uint8_t> OpeningScrollFile() {
  std::vector<Page> pages = {Page{int16_t(kOpeningScrollPageX), int16_t(kOpeningScrollPageY)},
                             Page{int16_t(kOpeningScrollPageX + 64), int16_t(kOpeningScrollPageY)}};
  for (int i = 0; i < 4; ++i) Scene(pages[size_t(i / 2)].canvas, 0, 128 * (i % 2), i);
  return DemoPicturesFile(pages, {});
}

std::vector<uint8_t> OpeningStillsFile(int first, int count) {
  static constexpr const char* kLines[kOpeningStills][2] = {
      {"TWELVE", "FIGHTERS"}, {"ONE", "TOURNAMENT"}, {"WHO WILL", "BE CHAMPION"}};
  static constexpr int kHues[kOpeningStills] = {220, 20, 280};
  std::vector<Page> pages;
  std::vector<uint16_t> colours;
  for (int still = first; still < first + count; ++still) {
    Picture p(kOpeningStillW, kOpeningStillH);
    for (int band = 0; band < 8; ++band) pixelart::FillRect(p, 0, 32 * band, p.w, 32, uint8_t(1 + band));
    pixelart::FillPolygon(p, {{0, 200}, {90, 150}, {200, 190}, {300, 140}, {384, 180}, {384, 256}, {0, 256}}, 9);
    for (int i = 0; i < 2; ++i) {
      const char* line = kLines[still][i];
      BigText(p, line, (p.w - TextWidth(line, 5)) / 2, 60 + 56 * i, 5, 10, 11);
    }
    std::vector<uint16_t> own(16, 0);
    for (int band = 0; band < 8; ++band) own[size_t(1 + band)] = Hue(kHues[still] + 6 * band, 6 + 2 * band, 0.7f);
    own[9] = Rgb(2, 3, 6);
    own[10] = Rgb(31, 31, 31);
    own[11] = Rgb(3, 2, 8);
    colours.insert(colours.end(), own.begin(), own.end());
    // Uploaded a page at a time: 256 texels, then the last 128.
    for (int x = 0; x < kOpeningStillW; x += 256) {
      Page page{int16_t(kOpeningStillX + x / 4), int16_t(kOpeningStillY), Picture(std::min(256, kOpeningStillW - x), kOpeningStillH)};
      pixelart::Blit(page.canvas, p, -x, 0);
      pages.push_back(std::move(page));
    }
  }
  return DemoPicturesFile(pages, colours);
}

std::vector<uint8_t> OpeningScreenFile() {
  constexpr uint8_t kStarColour = 14;
  // Layer 0 (behind) takes bank 2's first palette, a blue ramp dark to
  // light; layer 2 bank 4's.
  std::vector<uint16_t> colours(size_t(kStageColourBytes / 2), 0);
  for (int i = 1; i < 14; ++i) colours[size_t(kOpeningScreenBackBank * 256 + i)] = Hue(232, 2 + 2 * i, 0.6f);
  colours[size_t(kOpeningScreenBackBank * 256 + kStarColour)] = Rgb(31, 31, 28);
  uint16_t* front = &colours[size_t(kOpeningScreenFrontBank * 256)];
  const uint16_t kFront[8] = {0, Rgb(3, 3, 8), Rgb(6, 6, 12), Rgb(31, 27, 10), Rgb(24, 24, 28), Rgb(12, 12, 20),
                              Rgb(31, 31, 31), Rgb(1, 1, 3)};
  std::copy(std::begin(kFront), std::end(kFront), front);
  std::vector<uint8_t> b;
  for (uint16_t c : colours) Append16(b, c);
  // Layer 0, two screens side by side (the upper laid out a screen above
  // the lower): a night sky, darkest at the top of the upper screen and
  // paling towards the lower one's horizon, with stars.
  Picture sky(768, 256), front_layer(768, 256);
  for (int screen = 0; screen < 2; ++screen) {
    for (int band = 0; band < 8; ++band) {
      pixelart::FillRect(sky, 384 * screen, 32 * band, 384, 32, uint8_t(screen == 0 ? 5 + band : 1 + band / 2));
    }
    for (int i = 0; i < 40; ++i) {
      const uint32_t h = pixelart::Hash(uint32_t(screen), uint32_t(i));
      pixelart::FillRect(sky, 384 * screen + int(h % 380), int(h / 380 % 250), 2, 2, kStarColour);
    }
  }
  // Layer 2: the lower screen a city's skyline with lit windows, the upper
  // a band of clouds under a moon.
  // (Buildings and windows keep to the 32-pixel tiles, so that few tiles
  // differ: the screen must end before op00.psr's place.)
  for (int i = 0; i < 12; ++i) {
    const int rows = 2 + int(pixelart::Hash(7, uint32_t(i)) % 4), x = 32 * i;
    pixelart::FillRect(front_layer, x + 2, 256 - 32 * rows, 28, 32 * rows, 1);
    for (int r = 1; r < rows; ++r) {
      const uint32_t lit = pixelart::Hash(uint32_t(i), uint32_t(r)) % 3;
      for (int wy = 0; wy < 32; wy += 16) {
        for (int wx = 0; wx < 3; ++wx) {
          if (lit == 0 || (lit == 1 && wx == 0)) pixelart::FillRect(front_layer, x + 6 + 8 * wx, 256 - 32 * r + wy + 4, 4, 8, 3);
        }
      }
    }
  }
  pixelart::FillRect(front_layer, 0, 248, 384, 8, 7);
  pixelart::FillEllipse(front_layer, 384 + 300, 60, 28, 28, 4);
  for (int i = 0; i < 6; ++i) {
    pixelart::FillEllipse(front_layer, float(384 + 30 + 64 * i), float(200 + 12 * (i % 2)), 48, 18, 5);
    pixelart::FillEllipse(front_layer, float(384 + 40 + 64 * i), float(194 + 12 * (i % 2)), 30, 12, 4);
  }
  BigText(front_layer, "DAMSON", 384 + (384 - TextWidth("DAMSON", 4)) / 2, 100, 4, 6, 7);
  StageBlock block;
  PutTileLayer(block, 0, CutTiles(sky, 16, kTile16Columns, kTile16Rows, false, 0), kOpeningScreenDepth16);
  PutTileLayer(block, 2, CutTiles(front_layer, 32, kTile32Columns, kTile32Rows, false, 0), kOpeningScreenDepth32);
  const std::vector<uint8_t> bytes = block.Bytes();
  b.insert(b.end(), bytes.begin(), bytes.end());
  if (b.size() > size_t(kOpeningScreenBytesMax)) throw std::runtime_error("the opening's screen reaches op00.psr's place");
  return b;
}

}  // namespace damson_data
