// The screens' pictures (titles/cedar/data/title_art.h): the title stage's
// tiles of the second plane (night hills, cedars, houses, the panel's
// frame) and of the third (the logo reading CEDAR over a night sky and
// hills, the sky's tiles, the glow), the effect blocks' pictures (the
// story's figures, trees, stars and sparkles, the pre-stage screen's
// traveller, cart, bird and villager, the stage marker's map and pin)
// and the ending's picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "titles/cedar/data/title_art.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/machine/disc_layout.h"
#include "titles/cedar/data/stage_load_data.h"
#include "titles/cedar/sound/sound_bank_header.h"
#include "tools/cedar_data/cedar_data.h"
#include "tools/cedar_data/lz_pack.h"
#include "tools/pixelart/font.h"
#include "tools/timwrite/timwrite.h"

namespace cedardata {
namespace {

namespace art = cedar_title_art;
using pixelart::Blit;
using pixelart::FillEllipse;
using pixelart::FillPolygon;
using pixelart::FillRect;
using pixelart::Hash;
using pixelart::Picture;

// ---- Second-plane tiles --------------------------------------------------------------------

// Index conventions the palettes follow: hills 1 edge, 2-4 fills; houses
// 1-3 roof, 5-7 wall, 8-9 window, 10 outline; trees 1-3 leaves, 5-6
// trunk; the panel 1-3 frame, 4 its fill.
Picture HillTop(int k) {
  Picture t(16, 16);
  for (int x = 0; x < 16; ++x) {
    const int top = 6 + int(std::lround(3 * std::sin((x + 4 * k) * 0.39)));
    FillRect(t, x, top, 1, 16 - top, 2);
    t.Set(x, top, 1);
    if (Hash(uint32_t(x), uint32_t(k), 3) % 5 == 0) t.Set(x, top + 3, 3);
  }
  return t;
}

Picture HillFill(int k) {
  Picture t(16, 16, 2);
  for (int i = 0; i < 6; ++i) t.Set(int(Hash(uint32_t(k), uint32_t(i), 7) % 16), int(Hash(uint32_t(k), uint32_t(i), 8) % 16), 3 + i % 2);
  return t;
}

// A cedar, 32 x 48: tiers of boughs over a short trunk.
Picture Cedar() {
  Picture t(32, 48);
  for (int tier = 0; tier < 4; ++tier) {
    const float y = 6.0f + 9.0f * float(tier), w = 6.0f + 3.5f * float(tier);
    FillPolygon(t, {{16, y - 6}, {16 + w, y + 6}, {16 - w, y + 6}}, 2);
    FillPolygon(t, {{16, y - 5}, {16 + w - 3, y + 4}, {16, y + 4}}, 3);
  }
  FillRect(t, 14, 40, 4, 8, 5);
  FillRect(t, 14, 40, 1, 8, 6);
  pixelart::Outline(t, 1);
  return t;
}

// A house, 32 x 32: its roof, walls, a lit window and a door.
Picture House() {
  Picture t(32, 32);
  FillPolygon(t, {{16, 1}, {31, 13}, {1, 13}}, 2);
  FillPolygon(t, {{16, 3}, {28, 12}, {16, 12}}, 3);
  FillRect(t, 3, 13, 26, 19, 6);
  FillRect(t, 3, 13, 26, 2, 5);
  FillRect(t, 6, 17, 8, 7, 8);
  FillRect(t, 7, 18, 6, 5, 9);
  FillRect(t, 18, 20, 7, 12, 10);
  pixelart::Outline(t, 10);
  return t;
}

// The panel's frame, part (column, row) of 3 x 3: its band and its fill.
Picture Frame(int part) {
  Picture t(16, 16);
  const int col = part % 3, row = part / 3;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool out = (col == 0 && x < 4) || (col == 2 && x > 11) || (row == 0 && y < 4) || (row == 2 && y > 11);
      const bool band = (col == 0 && x < 7) || (col == 2 && x > 8) || (row == 0 && y < 7) || (row == 2 && y > 8);
      const bool light = (col == 0 && x == 5) || (col == 2 && x == 10) || (row == 0 && y == 5) || (row == 2 && y == 10);
      if (!out) t.Set(x, y, band ? (light ? 3 : 2) : 4);
    }
  return t;
}

void PutLayer2(Picture& image, uint16_t code, const Picture& tile, int ox = 0, int oy = 0) {
  const art::Place p = art::Layer2(code);
  Picture cell(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) cell.Set(x, y, tile.Get(ox + x, oy + y));
  Blit(image, cell, 256 * ((p.page & 15) - 6) + p.u, 256 * (p.page >> 4) + p.v);
}

// ---- Third-plane tiles: the logo -----------------------------------------------------------

// The logo: "CEDAR" in letters of 48 x 80 over the night sky, stars and
// the hills. Letter pixels: 1-7 the face from top to bottom, 8-12 the
// outline and shadow, 13 a highlight; sky pixels: the sky palette's 2-3
// stars, 6-7 the hills.
Picture Logo() {
  Picture p(384, 256);
  for (int i = 0; i < 60; ++i) {
    const int x = int(Hash(uint32_t(i), 11) % 384), y = int(Hash(uint32_t(i), 12) % 190);
    // Stars stay out of the letters' tiles.
    if (y >= 28 && y < 132 && x >= 28 && x < 356) continue;
    p.Set(x, y, uint8_t(2 + i % 2));
  }
  static constexpr std::string_view kWord = "CEDAR";
  for (size_t k = 0; k < kWord.size(); ++k) {
    Picture letter(56, 96);
    for (int r = 0; r < 7; ++r)
      for (int x = 0; x < 5; ++x) {
        if (!(pixelart::GlyphRow5x7(kWord[k], r) & (16 >> x))) continue;
        FillRect(letter, 4 + 10 * x, 6 + 12 * r, 10, 12, uint8_t(1 + r));
        FillRect(letter, 4 + 10 * x, 6 + 12 * r, 10, 2, 13);
      }
    Picture shadow = letter;
    for (uint8_t& c : shadow.px) c = c == pixelart::kClear ? c : 10;
    Picture outlined(56, 96);
    Blit(outlined, shadow, 3, 3);
    Blit(outlined, letter, 0, 0);
    pixelart::Outline(outlined, 8);
    Blit(p, outlined, 40 + 62 * int(k), 30);
  }
  // The hills along the bottom.
  for (int x = 0; x < 384; ++x) {
    const int top = 208 + int(std::lround(14 * std::sin(x * 0.021) + 6 * std::sin(x * 0.07 + 1)));
    FillRect(p, x, top, 1, 256 - top, 6);
    p.Set(x, top, 7);
  }
  return p;
}

// The sky's tiles: plain, with stars (three), the moon; the glow's twelve
// (a dawn over the hills' edge, its colours 1-3 the glow's).
Picture SkyTile(int k) {
  Picture t(32, 32);
  if (k >= 1 && k <= 3) {
    for (int i = 0; i < 2 + k; ++i) t.Set(int(Hash(uint32_t(k), uint32_t(i), 21) % 32), int(Hash(uint32_t(k), uint32_t(i), 22) % 32), uint8_t(2 + i % 2));
  } else if (k == 4) {
    FillEllipse(t, 16, 16, 10, 10, 4);
    FillEllipse(t, 20, 13, 8, 8, pixelart::kClear);
    FillEllipse(t, 13, 18, 2, 2, 5);
  }
  return t;
}

Picture Glow() {
  Picture p(32 * art::kGlowColumns, 64);
  const float cx = 16.0f * art::kGlowColumns;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < p.w; ++x) {
      const float d = std::sqrt((x - cx) * (x - cx) / 4.0f + (y - 70.0f) * (y - 70.0f));
      if (d < 30) p.Set(x, y, 1);
      else if (d < 44) p.Set(x, y, 2);
      else if (d < 60 && (x + y) % 2 == 0) p.Set(x, y, 3);
    }
  return p;
}

void PutLayer3(Picture& image, uint16_t code, const Picture& big, int ox, int oy) {
  const art::Place p = art::Layer3(code);
  Picture cell(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) cell.Set(x, y, big.Get(ox + x, oy + y));
  Blit(image, cell, 256 * ((p.page & 15) - 6) + p.u, 256 * (p.page >> 4) + p.v);
}

// ---- Pictures ----------------------------------------------------------------------------

// A cloaked figure, 32 x 48: 1 outline, 2-3 cloak, 4 skin, 5 hat, 6 staff.
Picture Figure(int kind) {
  Picture t(32, 48);
  FillPolygon(t, {{16, 12}, {27, 46}, {5, 46}}, 2);
  FillPolygon(t, {{16, 14}, {22, 46}, {16, 46}}, 3);
  FillEllipse(t, 16, 10, 5, 5, 4);
  if (kind == 0) FillPolygon(t, {{16, 0}, {24, 8}, {8, 8}}, 5);
  if (kind == 1) FillRect(t, 11, 4, 10, 3, 5);
  if (kind == 2) FillEllipse(t, 16, 17, 4, 5, 6);
  FillRect(t, 27, 10, 2, 36, 6);
  pixelart::Outline(t, 1);
  return t;
}

Picture Sapling() {
  Picture t(64, 64);
  FillRect(t, 30, 34, 4, 30, 5);
  FillEllipse(t, 32, 26, 20, 16, 2);
  FillEllipse(t, 26, 22, 10, 8, 3);
  FillEllipse(t, 40, 30, 8, 6, 3);
  for (int i = 0; i < 5; ++i) t.Set(20 + 6 * i, 16 + (i % 2) * 12, 4);
  pixelart::Outline(t, 1);
  return t;
}

Picture Star(int size) {
  Picture t(size, size);
  const float c = float(size) / 2.0f, r = float(size) / 2.0f - 1.0f;
  FillPolygon(t, {{c, 0}, {c + r / 4, c - r / 4}, {float(size), c}, {c + r / 4, c + r / 4}, {c, float(size)},
                  {c - r / 4, c + r / 4}, {0, c}, {c - r / 4, c - r / 4}},
              2);
  FillEllipse(t, c, c, r / 3, r / 3, 3);
  return t;
}

Picture Tree(int kind) {
  Picture t(48, 64);
  FillRect(t, 22, 44, 5, 20, 5);
  const float h = 30.0f + 6.0f * float(kind);
  FillPolygon(t, {{24, 56 - h - 8}, {44, 50}, {4, 50}}, 2);
  FillPolygon(t, {{24, 56 - h - 6}, {36, 44}, {24, 44}}, 3);
  pixelart::Outline(t, 1);
  return t;
}

Picture Cart() {
  Picture t(64, 32);
  FillRect(t, 6, 8, 44, 14, 2);
  FillRect(t, 6, 8, 44, 3, 3);
  FillEllipse(t, 16, 24, 7, 7, 4);
  FillEllipse(t, 40, 24, 7, 7, 4);
  FillEllipse(t, 16, 24, 2, 2, 5);
  FillEllipse(t, 40, 24, 2, 2, 5);
  FillRect(t, 50, 12, 12, 2, 5);
  pixelart::Outline(t, 1);
  return t;
}

Picture Bird(bool big) {
  Picture t(32, 16);
  FillEllipse(t, 16, 9, 7, 4, 2);
  FillPolygon(t, {{12, 8}, {22, 8}, {14, 1}}, 3);
  FillEllipse(t, 23, 7, 3, 3, 2);
  t.Set(24, 6, 4);
  FillPolygon(t, {{26, 7}, {30, 8}, {26, 9}}, 5);
  if (big) FillPolygon(t, {{8, 9}, {2, 5}, {2, 12}}, 3);
  pixelart::Outline(t, 1);
  return t;
}

Picture Villager() {
  Picture t(16, 32);
  FillRect(t, 4, 10, 8, 16, 2);
  FillRect(t, 4, 10, 3, 16, 3);
  FillEllipse(t, 8, 6, 4, 4, 4);
  FillRect(t, 5, 26, 2, 6, 5);
  FillRect(t, 9, 26, 2, 6, 5);
  pixelart::Outline(t, 1);
  return t;
}

// A large digit, 32 x 48: the 5 x 7 font's cells 6 pixels square, 2
// yellow with a white gleam (3) on each cell's top row, outlined (1).
Picture Digit(int n) {
  Picture t(32, 48);
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 5; ++c) {
      if (!(pixelart::GlyphRow5x7('0' + n, r) & (16 >> c))) continue;
      FillRect(t, 1 + 6 * c, 3 + 6 * r, 6, 6, 2);
      FillRect(t, 1 + 6 * c, 3 + 6 * r, 6, 1, 3);
    }
  pixelart::Outline(t, 1);
  return t;
}

// A cloud, w x 32: grey puffs (5) with a darker underside (4), outlined.
Picture Cloud(int w) {
  Picture t(w, 32);
  const float m = float(w) / 2.0f;
  FillEllipse(t, m, 20, m - 3, 8, 4);
  FillEllipse(t, m - float(w) / 5.0f, 15, float(w) / 5.0f, 9, 5);
  FillEllipse(t, m + float(w) / 6.0f, 13, float(w) / 4.5f, 10, 5);
  FillEllipse(t, m, 18, m - 6, 6, 5);
  pixelart::Outline(t, 1);
  return t;
}

// The stage marker's map, 128 x 32 in the cloud's colours: a parchment
// (3) edged in brown (2), the path (2) through the places (light grey 5,
// outlined 1), each stage's number (1) under its places.
Picture StageMap() {
  Picture t(128, 32, 3);
  for (int x = 0; x < 128; ++x) t.Set(x, 0, 2), t.Set(x, 31, 2);
  for (int y = 0; y < 32; ++y) t.Set(0, y, 2), t.Set(127, y, 2);
  const int y = art::kStageMapPlaceY, r = art::kStageMapPlaceR;
  FillRect(t, art::kStageMapPlaceX[0], y - 1, art::kStageMapPlaceX[art::kStageMapPlaces - 1] - art::kStageMapPlaceX[0], 2, 2);
  for (int8_t x : art::kStageMapPlaceX) {
    FillEllipse(t, float(x) + 0.5f, float(y) + 0.5f, float(r) + 0.2f, float(r) + 0.2f, 1);
    FillEllipse(t, float(x) + 0.5f, float(y) + 0.5f, float(r) - 0.8f, float(r) - 0.8f, 5);
  }
  // The numbers: stages 0, 1, 3, 5, 7 under their two places, 9 under its one.
  static constexpr char kStages[] = "013579";
  for (int g = 0; g < 6; ++g) {
    const int first = art::kStageMapPlaceX[2 * g], last = art::kStageMapPlaceX[std::min(2 * g + 1, art::kStageMapPlaces - 1)];
    const int left = (first + last) / 2 - 2;
    for (int row = 0; row < 7; ++row)
      for (int c = 0; c < 5; ++c)
        if (pixelart::GlyphRow5x7(kStages[g], row) & (16 >> c)) t.Set(left + c, 23 + row, 1);
  }
  return t;
}

// The stage marker's pin, 16 x 16: a red head (2) with a gleam (3, 4) and
// its point down at the bottom centre, outlined (1).
Picture StagePin() {
  Picture t(16, 16);
  FillPolygon(t, {{4.5f, 8}, {11.5f, 8}, {8, 15.5f}}, 2);
  FillEllipse(t, 8, 7, 3.5f, 3.5f, 2);
  FillEllipse(t, 7, 6, 1.5f, 1.5f, 3);
  t.Set(6, 5, 4);
  pixelart::Outline(t, 1);
  return t;
}

// The ending: the great cedar at dawn over the hills, the wanderer at its
// foot; 160 x 96. Colours: 1 outline, 2-4 the dawn, 5-6 hills, 7-9 the
// cedar, 10 the trunk, 11-12 the figure.
Picture Ending() {
  Picture p(160, 96);
  for (int y = 0; y < 96; ++y) FillRect(p, 0, y, 160, 1, uint8_t(y < 30 ? 2 : y < 55 ? 3 : 4));
  FillEllipse(p, 80, 70, 26, 26, 13);
  for (int x = 0; x < 160; ++x) {
    const int top = 70 + int(std::lround(8 * std::sin(x * 0.05)));
    FillRect(p, x, top, 1, 96 - top, 5);
    p.Set(x, top, 6);
  }
  for (int tier = 0; tier < 5; ++tier) {
    const float y = 14.0f + 11.0f * float(tier), w = 10.0f + 6.0f * float(tier);
    FillPolygon(p, {{104, y - 8}, {104 + w, y + 7}, {104 - w, y + 7}}, 7);
    FillPolygon(p, {{104, y - 7}, {104 + w - 5, y + 5}, {104, y + 5}}, 8);
  }
  FillRect(p, 100, 72, 8, 20, 10);
  FillRect(p, 60, 78, 5, 12, 11);
  FillEllipse(p, 62, 75, 3, 3, 12);
  return p;
}

// Picture n of the title art drawn into an image whose x starts at page
// `first` (each page 256 texels wide, the lower row of pages 256 down).
void PutPicture(Picture& image, int first, int n, const Picture& picture) {
  const art::Picture& at = art::kPictures[n];
  Blit(image, picture, 256 * ((at.page & 15) - first) + at.u, 256 * (at.page >> 4) + at.v);
}

// The messenger: a white bird with spread wings (3 x 3 tiles of 32) and
// the letter it carries (1 x 2). Bird colours: 1 outline, 2-4 white to
// grey, 5-6 the beak's gold, 7 the eye, 8 a red band; the letter's: 1
// outline, 2-4 paper, 5 the seal, 6 the string.
Picture MessengerBird() {
  Picture t(96, 96);
  FillPolygon(t, {{48, 40}, {4, 10}, {14, 34}, {2, 44}, {40, 58}}, 3);
  FillPolygon(t, {{48, 40}, {92, 10}, {82, 34}, {94, 44}, {56, 58}}, 3);
  FillPolygon(t, {{46, 42}, {10, 18}, {20, 36}, {40, 52}}, 2);
  FillPolygon(t, {{50, 42}, {86, 18}, {76, 36}, {56, 52}}, 2);
  FillEllipse(t, 48, 52, 13, 20, 2);
  FillEllipse(t, 44, 56, 6, 12, 4);
  FillEllipse(t, 48, 30, 9, 9, 2);
  t.Set(51, 28, 7);
  t.Set(52, 28, 7);
  FillPolygon(t, {{55, 30}, {64, 33}, {55, 35}}, 5);
  FillPolygon(t, {{55, 33}, {62, 34}, {55, 35}}, 6);
  FillRect(t, 38, 60, 20, 3, 8);
  FillPolygon(t, {{40, 70}, {56, 70}, {48, 90}}, 3);
  pixelart::Outline(t, 1);
  return t;
}

Picture Letter() {
  Picture t(32, 64);
  FillRect(t, 4, 12, 24, 40, 2);
  FillRect(t, 4, 12, 24, 6, 3);
  FillPolygon(t, {{4, 18}, {16, 30}, {28, 18}}, 4);
  FillEllipse(t, 16, 30, 4, 4, 5);
  FillRect(t, 15, 4, 2, 8, 6);
  pixelart::Outline(t, 1);
  return t;
}

}  // namespace

Picture MessengerPictures() {
  Picture p(128, 96);
  Blit(p, MessengerBird(), 0, 0);
  Blit(p, Letter(), 96, 0);
  return p;
}

Picture TitleImageA() {
  Picture image(1024, 512);
  for (int k = 0; k < 4; ++k) {
    PutLayer2(image, uint16_t(art::kTileHillTop + k), HillTop(k));
    PutLayer2(image, uint16_t(art::kTileHill + k), HillFill(k));
  }
  const Picture cedar = Cedar();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) PutLayer2(image, uint16_t(art::kTileTreeTop + 16 * r + c), cedar, 16 * c, 16 * r);
  const Picture house = House();
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) PutLayer2(image, uint16_t(art::kTileRoof + 16 * r + c), house, 16 * c, 16 * r);
  for (int part = 0; part < 9; ++part) PutLayer2(image, uint16_t(art::kTileFrame + part), Frame(part));
  const Picture logo = Logo();
  for (int r = 0; r < art::kLogoRows; ++r)
    for (int c = 0; c < art::kLogoColumns; ++c) PutLayer3(image, art::LogoCode(c, r), logo, 32 * c, 32 * r);
  for (int k = 0; k < 5; ++k) PutLayer3(image, uint16_t(art::kSkyPlain + k), SkyTile(k), 0, 0);
  const Picture glow = Glow();
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < art::kGlowColumns; ++c) {
      PutLayer3(image, uint16_t(art::kGlowFirst + art::kGlowColumns * r + c), glow, 32 * c, 32 * r);
    }
  return image;
}

Picture TitleImageB() {
  Picture image(1024, 512);
  for (int k = 0; k < 3; ++k) PutPicture(image, 10, art::kPicWanderer + k, Figure(k));
  PutPicture(image, 10, art::kPicSapling, Sapling());
  PutPicture(image, 10, art::kPicStar, Star(32));
  for (int k = 0; k < 3; ++k) PutPicture(image, 10, art::kPicTree0 + k, Tree(k));
  PutPicture(image, 10, art::kPicSparkle0, Star(16));
  PutPicture(image, 10, art::kPicSparkle1, Star(32));
  PutPicture(image, 10, art::kPicTraveller, Figure(0));
  PutPicture(image, 10, art::kPicCart, Cart());
  PutPicture(image, 10, art::kPicBird, Bird(false));
  PutPicture(image, 10, art::kPicVillager, Villager());
  for (int k = 0; k < 10; ++k) PutPicture(image, 10, art::kPicDigit0 + k, Digit(k));
  PutPicture(image, 10, art::kPicCloud0, Cloud(48));
  PutPicture(image, 10, art::kPicCloud1, Cloud(64));
  PutPicture(image, 10, art::kPicStageMap, StageMap());
  PutPicture(image, 10, art::kPicStagePin, StagePin());
  return image;
}

// The ending's waiter, 16 x 16 in the ending's colours: 11 the cloak, 12
// the face, 10 the staff, 1 the outline.
Picture Waiter() {
  Picture t(16, 16);
  FillPolygon(t, {{7, 5}, {12, 15}, {2, 15}}, 11);
  FillEllipse(t, 7, 4, 2.5f, 2.5f, 12);
  FillRect(t, 12, 3, 1, 12, 10);
  pixelart::Outline(t, 1);
  return t;
}

Picture EndingImage() {
  Picture image(160, 120);
  Blit(image, Ending(), 0, 0);
  Blit(image, Bird(true), 0, 96);
  Blit(image, Waiter(), 32, 96);
  return image;
}

// ---- The title stage's palettes and maps ------------------------------------------------

namespace {

constexpr uint16_t Rgb(int r, int g, int b) { return art::Rgb(r, g, b); }
// The tree's palette in group 2 (its outline, leaves and trunk); the
// village's houses and the hills take the story's palettes 6 and 9.
constexpr uint8_t kPalHouses = 6, kPalGreen = 9;

void MapCell(std::vector<uint8_t>& map, size_t at, uint16_t code, uint16_t attribute) {
  map[at] = uint8_t(code);
  map[at + 1] = uint8_t(code >> 8);
  map[at + 2] = uint8_t(attribute);
  map[at + 3] = uint8_t(attribute >> 8);
}
// Layer 2: 64 bytes a column of 16 cells, 4 KB a band; layer 3: 32 bytes
// a column of 8 cells, 2 KB a band.
void Cell2(std::vector<uint8_t>& map, int col, int row, uint16_t code, uint16_t attribute) {
  MapCell(map, size_t(col & 63) * 64 + size_t(row & 15) * 4 + size_t((row >> 4) & 3) * 4096, code, attribute);
}
void Cell3(std::vector<uint8_t>& map, int col, int row, uint16_t code, uint16_t attribute) {
  MapCell(map, size_t(col & 63) * 32 + size_t(row & 7) * 4 + size_t((row >> 3) & 7) * 2048, code, attribute);
}

// Each band of layer 2 (256 rows): hills along its bottom with cedars and,
// in the first band, the village; the bands of the ranking and the name
// entry keep their hills low, under the texts.
std::vector<uint8_t> TitleMap2() {
  std::vector<uint8_t> map(0x4000, 0);
  for (int band = 0; band < 4; ++band) {
    const int base = band == 0 || band == 2 ? 10 : 13;
    for (int c = 0; c < 64; ++c) {
      const int top = 16 * band + base + int(std::lround(1.2 * std::sin(c * 0.45 + band)));
      Cell2(map, c, top, uint16_t(art::kTileHillTop + (c & 3)), kPalGreen);
      for (int r = top + 1; r < 16 * band + 16; ++r) Cell2(map, c, r, uint16_t(art::kTileHill + ((c + r) & 3)), kPalGreen);
      if (Hash(uint32_t(c), uint32_t(band), 41) % 4 == 0 && c < 63) {
        for (int r = 0; r < 3; ++r)
          for (int k = 0; k < 2; ++k) Cell2(map, c + k, top - 3 + r, uint16_t(art::kTileTreeTop + 16 * r + k), kPalGreen);
      } else if (band == 0 && c >= 24 && c < 46 && Hash(uint32_t(c), 43) % 3 == 0 && c < 63) {
        for (int r = 0; r < 2; ++r)
          for (int k = 0; k < 2; ++k) Cell2(map, c + k, top - 2 + r, uint16_t(art::kTileRoof + 16 * r + k), kPalHouses);
        ++c;
      }
    }
  }
  return map;
}

// Layer 3: the night sky with its stars and the moon; the cut-scene's dawn
// at columns 48-59 (the glow over the hills' edge); rows 56-63 are the
// logo's, which the title screen writes.
std::vector<uint8_t> TitleMap3() {
  std::vector<uint8_t> map(0x4000, 0);
  for (int r = 0; r < 56; ++r)
    for (int c = 0; c < 64; ++c) {
      const bool dawn = c >= 48 && c < 60 && r < 8;
      const uint32_t h = Hash(uint32_t(c), uint32_t(r), 47) % 7;
      if (h < 3) Cell3(map, c, r, uint16_t(art::kSkyStars + h), dawn ? art::kPalCutSky : art::kPalSky);
    }
  Cell3(map, 7, 1, art::kSkyMoon, art::kPalSky);
  Cell3(map, 7, 9, art::kSkyMoon, art::kPalSky);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < art::kGlowColumns; ++c) {
      Cell3(map, 51 + c, 5 + r, uint16_t(art::kGlowFirst + art::kGlowColumns * r + c), art::kPalCutGlow);
    }
  return map;
}

}  // namespace

std::vector<uint8_t> TitleStagePalettes() {
  std::vector<uint8_t> out(cedar_walk::kPaletteBytes, 0);
  TextPalettes(out);
  // The pictures (group 0): the three figures' cloaks, the sapling, the
  // stars and sparkles, the trees, the cart, the bird, the villager.
  const uint16_t cloak[3][2] = {{Rgb(3, 6, 12), Rgb(5, 9, 15)}, {Rgb(10, 3, 3), Rgb(14, 6, 5)}, {Rgb(4, 9, 4), Rgb(7, 13, 6)}};
  for (int k = 0; k < 3; ++k) {
    SetPalette(out, 0, 10 + k, {0, Rgb(1, 1, 2), cloak[k][0], cloak[k][1], Rgb(15, 12, 9), Rgb(12, 10, 3), Rgb(7, 4, 2)});
  }
  SetPalette(out, 0, 13, {0, Rgb(1, 2, 1), Rgb(3, 10, 3), Rgb(7, 14, 5), Rgb(15, 12, 14), Rgb(7, 4, 2)});
  SetPalette(out, 0, 14, {0, Rgb(1, 1, 1), Rgb(15, 14, 6), Rgb(15, 15, 14)});
  SetPalette(out, 0, 15, {0, Rgb(1, 2, 1), Rgb(2, 8, 3), Rgb(5, 12, 5), 0, Rgb(6, 4, 2)});
  SetPalette(out, 0, 16, {0, Rgb(1, 1, 1), Rgb(9, 5, 2), Rgb(12, 8, 4), Rgb(4, 4, 4), Rgb(10, 10, 10)});
  SetPalette(out, 0, 17, {0, Rgb(1, 1, 1), Rgb(12, 2, 2), Rgb(15, 6, 4), Rgb(15, 15, 15), Rgb(15, 12, 2)});
  SetPalette(out, 0, 18, {0, Rgb(1, 1, 1), Rgb(5, 7, 12), Rgb(8, 10, 15), Rgb(15, 12, 9), Rgb(4, 3, 2)});
  // Layer 2 (group 2): the story's palettes at full brightness (the story
  // loads them dark and fades them in), the panel's.
  for (int k = 0; k < 4; ++k) {
    std::vector<uint16_t> colours;
    for (int i = 0; i < 16; ++i) colours.push_back(art::kStoryColours[16 * k + i]);
    const int palette = art::kStoryPalettes[k];
    for (int i = 1; i < 15; ++i) {
      const size_t at = size_t(((2 * 32 + palette) * 16 + i) * 2);
      const uint16_t w = uint16_t(0xF000 | colours[size_t(i)]);
      out[at] = uint8_t(w);
      out[at + 1] = uint8_t(w >> 8);
    }
  }
  SetPalette(out, 2, art::kPalPanel, {0, Rgb(4, 3, 1), Rgb(12, 9, 4), Rgb(15, 13, 8), Rgb(1, 1, 3)});
  // Layer 3 (group 3): the sky's stars, moon and hills; the cut-scene's
  // dawn sky (raised by its fade) and glow (set by the scene).
  SetPalette(out, 3, art::kPalSky,
             {0, Rgb(1, 1, 3), Rgb(15, 15, 15), Rgb(9, 10, 13), Rgb(15, 15, 11), Rgb(11, 11, 8), Rgb(1, 2, 4), Rgb(2, 4, 6)});
  SetPalette(out, 3, art::kPalCutSky,
             {0, Rgb(3, 1, 4), Rgb(15, 13, 10), Rgb(12, 9, 10), Rgb(15, 15, 12), Rgb(12, 11, 8), Rgb(4, 2, 5), Rgb(6, 3, 5)});
  return out;
}

std::vector<uint8_t> TitleStageMaps() {
  std::vector<uint8_t> out = TitleMap3();
  const std::vector<uint8_t> map2 = TitleMap2();
  out.insert(out.end(), map2.begin(), map2.end());
  return out;
}

// ---- The screens' files -----------------------------------------------------------------

std::vector<uint8_t> FitPosition(std::vector<uint8_t> bytes, int entry) {
  const size_t room = size_t(cedar_disc_sectors(entry)) * 2048;
  if (bytes.size() > room) {
    std::fprintf(stderr, "cedar_data: the file of disc position %d takes %zu bytes, more than its %zu\n", entry,
                 bytes.size(), room);
    std::exit(1);
  }
  bytes.resize(room, 0);
  return bytes;
}

namespace {

// A packed file: a word the loaders skip, then the unpacker's block.
std::vector<uint8_t> Packed(const std::vector<uint8_t>& raw, int entry) {
  std::vector<uint8_t> out = {0, 0, 0, 0};
  const std::vector<uint8_t> block = PackBytes(raw);
  out.insert(out.end(), block.begin(), block.end());
  return FitPosition(std::move(out), entry);
}

// A TIM of 4-bit pixels at video-memory (x, y), without colours (the
// palettes come from palette memory).
timwrite::Image Tim4(const Picture& p, int16_t x, int16_t y) {
  timwrite::Image tim;
  tim.mode = 0;
  tim.has_clut = false;
  tim.rect = {x, y, int16_t(p.w / 4), int16_t(p.h)};
  const std::vector<uint8_t> bytes = Packed4(p);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) tim.pixels.push_back(uint16_t(bytes[i] | bytes[i + 1] << 8));
  return tim;
}

// Page 15's free corner: the messenger's pictures.
timwrite::Image MessengerTim() { return Tim4(MessengerPictures(), 64 * 15 + 32, 128); }

}  // namespace

std::vector<uint8_t> ScreenImagePixels(int entry, bool ladders) {
  if (entry != kPosScreenImageA) return Packed4(TitleImageB());
  Picture image = TitleImageA();
  if (ladders) PutLadderTiles(image);
  return Packed4(image);
}

std::vector<uint8_t> ScreenImageFile(int entry) { return Packed(ScreenImagePixels(entry), entry); }

std::vector<uint8_t> ScreenStripFile() {
  const Picture strip(4 * art::kStripRect[2], art::kStripRect[3], 0);
  return Packed(timwrite::EncodeChain({Tim4(strip, art::kStripRect[0], art::kStripRect[1])}), kPosScreenStrip);
}

// Set 10's sound data, whose file it is: the header and the records the
// last asset rows copy.
std::vector<uint8_t> ScreenBankFile() { return FitPosition(StageSoundFile(10), kPosScreenBank); }

std::vector<uint8_t> OpeningImageFile() { return FitPosition(timwrite::EncodeChain({MessengerTim()}), kPosOpeningImage); }

// The second lap-end picture, 160 x 64: the path over the hills toward
// the next morning's sun, in the ending's colours.
Picture LapEndImage() {
  Picture p(160, 64);
  for (int y = 0; y < 64; ++y) FillRect(p, 0, y, 160, 1, uint8_t(y < 20 ? 2 : y < 36 ? 3 : 4));
  FillEllipse(p, 120, 40, 14, 14, 13);
  for (int x = 0; x < 160; ++x) {
    const int top = 42 + int(std::lround(5 * std::sin(x * 0.07 + 1)));
    FillRect(p, x, top, 1, 64 - top, 5);
    p.Set(x, top, 6);
  }
  FillPolygon(p, {{70, 64}, {90, 64}, {118, 46}, {114, 46}}, 10);
  return p;
}

std::vector<uint8_t> LapEndImageFile() {
  return FitPosition(timwrite::EncodeChain({Tim4(LapEndImage(), art::kLapEndRect[0], art::kLapEndRect[1])}), kPosLapEndImage);
}

std::vector<uint8_t> EndingImageFile() {
  return FitPosition(timwrite::EncodeChain({Tim4(EndingImage(), art::kEndingRect[0], art::kEndingRect[1])}), kPosEndingImage);
}

}  // namespace cedardata
