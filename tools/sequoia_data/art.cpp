// The start images' placeholder art, the coordinate-coded forms and the
// built-in palettes. Every image is a 4-bit TIM the size of its place (its
// own position is OBJ01's, which the reader does not use); the pixel indices
// follow the palettes' layouts below.
#include <cmath>
#include <cstdio>
#include <utility>

#include "titles/ginkgo/files/data_files.h"
#include "titles/sequoia/files/data_files.h"
#include "titles/sequoia/files/dee.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"
#include "tools/sequoia_data/sequoia_data.h"
#include "tools/timwrite/timwrite.h"

namespace sequoia_data {
namespace {

using pixelart::Picture;
using pixelart::Rgb;

// The module whose images are drawn: GINKGO's have a look of their own (a
// delta-winged craft, islands of palms, beaches, terraces and airstrips in
// a lagoon, its own 'a' and 'i' of the menu font, its card's label), in the
// same palettes and on the same tiles' kinds, so the scroll maps fit both.
Module g_look = Module::kSequoia;
bool Ginkgo() { return g_look == Module::kGinkgo; }

// ---- Colours ---------------------------------------------------------------------------

// A 12-bit 0xRGB colour as the console's 15-bit one.
uint16_t Console(uint16_t rgb) {
  auto five = [](int v) { return (v << 1) | (v >> 3); };
  return uint16_t(five(rgb >> 8 & 15) | five(rgb >> 4 & 15) << 5 | five(rgb & 15) << 10);
}

// Index layouts of the palettes' 16-colour sets.
enum : uint8_t {
  // Text (rows 480, 481, FONT16): letter, shadow, lower half, energy cell
  // frame, its fill.
  kLetter = 1, kShadow = 2, kLower = 3, kCellFrame = 4, kCellFill = 5,
  // Craft and objects (row 482).
  kBody = 1, kBodyDark = 2, kBodyLight = 3, kCanopy = 4, kFlame = 5, kFlameHot = 6, kWhite = 7, kEdge = 8,
  kBlastRed = 9, kBlastOrange = 10, kBlastYellow = 11, kSmoke = 12, kBox = 13, kBoxLetter = 14,
  // Land (row 483).
  kGrassDark = 1, kGrass = 2, kGrassLight = 3, kSand = 5, kSandDark = 6, kRock = 7, kRoad = 8, kWall = 9,
  kRoof = 10, kTree = 11, kFoam = 12,
  // Sea and sky (row 484).
  kDeep = 1, kSea = 2, kSeaLight = 3, kCrest = 6, kCloud = 7, kCloudShade = 8, kSky = 9, kSkyLight = 10,
};

// A set of 16 colours: 0 transparent, then `colours` from index 1.
std::array<uint16_t, 16> Set(std::initializer_list<uint16_t> colours) {
  std::array<uint16_t, 16> set{};
  size_t i = 1;
  for (uint16_t c : colours) set[i++] = Console(c);
  return set;
}

void PutSet(std::array<uint16_t, 256>& palette, int n, const std::array<uint16_t, 16>& set) {
  for (int i = 0; i < 16; ++i) palette[size_t(16 * n + i)] = set[size_t(i)];
}

// Text colours of the 16 sets of rows 480 and 481 (the second set darker).
constexpr uint16_t kTextColours[16] = {0xFFF, 0xF44, 0xFE4, 0x4EF, 0x5E5, 0xE5E, 0xF94, 0x8BF,
                                       0xAAA, 0xFAC, 0xBF4, 0xFC2, 0x9DF, 0xB8F, 0xC86, 0x666};

std::array<uint16_t, 256> TextPalette(bool second) {
  std::array<uint16_t, 256> p{};
  for (int n = 0; n < 16; ++n) {
    const uint16_t c = second ? pixelart::Mix(kTextColours[n], 0x000, 1, 3) : kTextColours[n];
    PutSet(p, n, Set({c, 0x112, pixelart::Mix(c, 0x000, 1, 4), 0x556, 0x4E4}));
  }
  return p;
}

// Craft body colours of the 16 sets of row 482 (10 and 11 the ships under the
// terrain).
constexpr uint16_t kBodyColours[16] = {0x48F, 0xE44, 0x6A5, 0x999, 0xC93, 0x85C, 0x4BB, 0xDC5,
                                       0xA66, 0x6C8, 0x777, 0x865, 0xF8A, 0x5AE, 0xBB8, 0xCCC};

std::array<uint16_t, 256> ObjectPalette() {
  std::array<uint16_t, 256> p{};
  for (int n = 0; n < 16; ++n) {
    const uint16_t b = kBodyColours[n];
    PutSet(p, n, Set({b, pixelart::Mix(b, 0x000, 2, 5), pixelart::Mix(b, 0xFFF, 2, 5), 0x7EF, 0xF72, 0xFE6, 0xFFF,
                      0x111, 0xE22, 0xF82, 0xFE4, 0x889, 0x36C, 0xFFF}));
  }
  // Set 14 is the craft's shadow: every colour one dark grey.
  PutSet(p, 14, Set({0x223, 0x223, 0x223, 0x223, 0x223, 0x223, 0x223, 0x223, 0x223, 0x223, 0x223, 0x223, 0x223, 0x223}));
  return p;
}

std::array<uint16_t, 256> LandPalette() {
  std::array<uint16_t, 256> p{};
  for (int n = 0; n < 16; ++n) {
    // The sets go from spring green to autumn brown.
    const uint16_t g = pixelart::Mix(0x4A3, 0x974, n, 15);
    PutSet(p, n, Set({pixelart::Mix(g, 0x000, 2, 5), g, pixelart::Mix(g, 0xFF8, 1, 4), 0x000, 0xEDA, 0xB96, 0x887,
                      0x555, 0xDDC, 0xC43, pixelart::Mix(g, 0x010, 1, 2), 0xEFF}));
  }
  return p;
}

std::array<uint16_t, 256> SeaPalette() {
  std::array<uint16_t, 256> p{};
  for (int n = 0; n < 16; ++n) {
    // From day blue to dusk purple.
    const uint16_t s = pixelart::Mix(0x26B, 0x536, n, 15);
    PutSet(p, n, Set({pixelart::Mix(s, 0x000, 2, 5), s, pixelart::Mix(s, 0xFFF, 1, 4), 0x000, 0x000, 0xDEF, 0xFFF,
                      0xBBD, pixelart::Mix(0x6AE, 0x947, n, 15), pixelart::Mix(0x9CF, 0xC8A, n, 15)}));
  }
  return p;
}

// ---- Glyphs --------------------------------------------------------------------------------

constexpr int kLogoBlock = 137;

// The character a text glyph code shows (0: none).
int TextChar(int code) {
  if (code >= 0 && code <= 9) return '0' + code;
  if (code >= 10 && code <= 35) return 'A' + code - 10;
  if (code == 45) return '%';
  if (code == 55) return '-';
  if (code == 104) return '?';
  if (code == 196) return '.';
  return 0;
}

// A 5 x 7 glyph at (x, y), its lower rows shaded, with a drop shadow when
// asked.
void Glyph(Picture& p, int x, int y, int ch, bool shadow) {
  for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
      for (int c = 0; c < 5; ++c) {
        if (!(bits & (16 >> c))) continue;
        if (pass == 0) {
          if (p.Get(x + c + 1, y + r + 1) == pixelart::kClear) p.Set(x + c + 1, y + r + 1, kShadow);
        } else {
          p.Set(x + c, y + r, r >= 4 ? kLower : kLetter);
        }
      }
    }
  }
}

// Text in one colour, each glyph pixel `scale` pixels square.
void Text(Picture& p, int x, int y, const char* text, uint8_t colour, int scale) {
  for (int i = 0; text[i] != '\0'; ++i) {
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(text[i], r);
      for (int c = 0; c < 5; ++c) {
        if (bits & (16 >> c)) pixelart::FillRect(p, x + (6 * i + c) * scale, y + r * scale, scale, scale, colour);
      }
    }
  }
}

// The button marks of the menus: circle, square, triangle, cross.
void ButtonMark(Picture& p, int x, int y, int code) {
  Picture m(8, 8);
  if (code == 217) {
    pixelart::FillEllipse(m, 3.5f, 3.5f, 3.5f, 3.5f, kLetter);
    pixelart::FillEllipse(m, 3.5f, 3.5f, 2.0f, 2.0f, pixelart::kClear);
  } else if (code == 234) {
    pixelart::FillRect(m, 1, 1, 6, 6, kLetter);
    pixelart::FillRect(m, 2, 2, 4, 4, pixelart::kClear);
  } else if (code == 235) {
    pixelart::Line(m, 3, 1, 0, 6, kLetter);
    pixelart::Line(m, 4, 1, 7, 6, kLetter);
    pixelart::Line(m, 0, 6, 7, 6, kLetter);
  } else {
    pixelart::Line(m, 1, 1, 6, 6, kLetter);
    pixelart::Line(m, 6, 1, 1, 6, kLetter);
  }
  pixelart::Blit(p, m, x, y);
}

// An energy cell filled f eighths.
void EnergyCell(Picture& p, int x, int y, int f) {
  pixelart::FillRect(p, x, y + 1, 8, 6, kCellFrame);
  pixelart::FillRect(p, x + 1, y + 2, 6, 4, pixelart::kClear);
  pixelart::FillRect(p, x + 1, y + 2, (6 * f + 4) / 8, 4, kCellFill);
}

// The title logo's block: a full cell, lit on top, shaded below.
void LogoBlock(Picture& p, int x, int y) {
  pixelart::FillRect(p, x, y, 8, 8, kLetter);
  pixelart::FillRect(p, x, y + 5, 8, 3, kLower);
  pixelart::FillRect(p, x + 7, y, 1, 8, kShadow);
}

// A bank of 16 x 16 text glyphs of 8 x 8 at (x, y): the title's codes, with
// a drop shadow unless the cells are the 7-pixel font's.
void TextBank(Picture& p, int x, int y, bool seven) {
  for (int code = 0; code < 256; ++code) {
    const int cx = x + (code & 15) * 8, cy = y + (code >> 4) * 8;
    if (const int ch = TextChar(code)) Glyph(p, cx + (seven ? 0 : 1), cy, ch, !seven);
    if (code >= 128 && code <= 136) EnergyCell(p, cx, cy, code - 128);
    if (code == kLogoBlock) LogoBlock(p, cx, cy);
    if (code == 217 || code == 234 || code == 235 || code == 239) ButtonMark(p, cx, cy, code);
  }
}

// CHAR: bank 0 the title's codes; bank 1 from code 96 the digits and A-F
// again (the rotated screen modes' form of codes 0-15).
Picture CharImage() {
  Picture p(512, 256);
  TextBank(p, 0, 0, false);
  for (int k = 0; k < 16; ++k) Glyph(p, 128 + ((96 + k) & 15) * 8 + 1, ((96 + k) >> 4) * 8, TextChar(k), true);
  return p;
}

// FONT16: the 12-pixel menu font, glyph k at (k mod 15, k / 15) of 16-pixel
// cells from row 96: A-Z 0-25, ? 26, - 27, . 28, digits 30-39, @ 40; in
// GINKGO's also a small 'a' at 41 and 'i' at 42.
Picture Font16Image() {
  Picture p(256, 160);
  auto ch_of = [](int k) {
    if (k <= 25) return 'A' + k;
    if (k >= 30 && k <= 39) return '0' + k - 30;
    const char others[] = {'?', '-', '.', 0};
    if (k >= 26 && k <= 29) return int(others[k - 26]);
    if (Ginkgo() && k == 41) return int('a');
    if (Ginkgo() && k == 42) return int('i');
    return k == 40 ? int('@') : 0;
  };
  for (int k = 0; k <= 42; ++k) {
    const int ch = ch_of(k);
    if (ch == 0) continue;
    Picture g(12, 12);
    for (int y = 0; y < 12; ++y) {
      const int r = y * 7 / 12;
      const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
      for (int c = 0; c < 5; ++c) {
        if (bits & (16 >> c)) pixelart::FillRect(g, 1 + 2 * c, y, 2, 1, y >= 7 ? kLower : kLetter);
      }
    }
    pixelart::Outline(g, kShadow);
    pixelart::Blit(p, g, (k % 15) * 16, 96 + (k / 15) * 16);
  }
  return p;
}

// SZQCARD: a memory card: its case, a light label with its name, the
// contacts.
Picture CardImage() {
  Picture p(144, 96);
  pixelart::FillRect(p, 24, 4, 96, 88, kCellFrame);
  pixelart::FillRect(p, 28, 8, 88, 80, kLower);
  pixelart::FillRect(p, 36, 16, 72, 36, kLetter);
  if (Ginkgo()) Text(p, 37, 27, "GINKGO", kShadow, 2);
  else Text(p, 49, 27, "CARD", kShadow, 2);
  for (int i = 0; i < 8; ++i) pixelart::FillRect(p, 34 + 10 * i, 78, 6, 8, kCellFill);
  return p;
}

// ---- Objects ----------------------------------------------------------------------------------

// A plane nose up (or down) in a square of `size` pixels at (x, y): its
// wings narrowed on the side of `bank` (-1 or 1), with `engines` pods.
void ScaledPlane(Picture& p, int x, int y, int size, bool up, int bank = 0, int engines = 0) {
  const float k = float(size) / 16.0f;
  auto at = [&](float fx, float fy) {
    return std::pair<float, float>{x + fx * k, y + (up ? fy : 16 - fy) * k};
  };
  const float l = bank < 0 ? 3.0f : 1.0f, r = bank > 0 ? 13.0f : 15.0f;
  if (Ginkgo()) {  // swept wings, their tips behind the tail's root
    pixelart::FillPolygon(p, {at(8, 1), at(10, 5), at(r, 12), at(r, 13), at(10, 11), at(9, 14), at(7, 14), at(6, 11),
                              at(l, 13), at(l, 12), at(6, 5)},
                          kBody);
  } else {
    pixelart::FillPolygon(p, {at(8, 1), at(10, 6), at(r, 9), at(r, 11), at(10, 10), at(9, 14), at(7, 14), at(6, 10),
                              at(l, 11), at(l, 9), at(6, 6)},
                          kBody);
  }
  pixelart::FillPolygon(p, {at(8, 1), at(10, 6), at(9, 14), at(8, 14)}, kBodyLight);
  pixelart::FillPolygon(p, {at(l, 9), at(6, 8), at(6, 10), at(l, 11)}, kBodyDark);
  for (int e = 0; e < engines; ++e) {
    const auto [ex, ey] = at(3.0f + 10.0f * float(e) / float(engines > 1 ? engines - 1 : 1), 9.5f);
    pixelart::FillEllipse(p, ex, ey, 0.8f * k, 1.0f * k, kBodyDark);
  }
  const auto [cx, cy] = at(8.0f, 5.5f);
  pixelart::FillEllipse(p, cx, cy, 1.2f * k, 1.6f * k, kCanopy);
  const auto [fx, fy] = at(7.0f, up ? 14.0f : 16.0f);
  pixelart::FillRect(p, int(fx), int(fy), int(2 * k), int(2 * k), kFlame);
}

void Plane(Picture& p, int x, int y, bool up) { ScaledPlane(p, x, y, 16, up); }

void Shot(Picture& p, int x, int y, int size) {
  const float r = 1.0f + float(size % 4);
  pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, r + 1.0f, r + 2.0f, kFlame);
  pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, r, r + 1.0f, kFlameHot);
  pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, r * 0.5f, r * 0.5f, kWhite);
}

void Blast(Picture& p, int x, int y, int frame) {
  const float r = 2.0f + float(frame % 8) * 0.75f;
  pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, r, r, frame % 8 > 5 ? kSmoke : kBlastRed);
  pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, r * 0.7f, r * 0.7f, kBlastOrange);
  if (frame % 8 < 5) pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, r * 0.35f, r * 0.35f, kBlastYellow);
}

void Item(Picture& p, int x, int y, int n) {
  pixelart::FillRect(p, x + 2, y + 2, 12, 12, kBox);
  pixelart::FillRect(p, x + 2, y + 2, 12, 1, kWhite);
  const char letter[2] = {"PBSMEL"[n % 6], '\0'};
  Text(p, x + 5, y + 5, letter, kBoxLetter, 1);
}

void Turret(Picture& p, int x, int y, int turn) {
  pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, 6.5f, 6.5f, kBodyDark);
  pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, 4.5f, 4.5f, kBody);
  // The barrel in eight directions, a turn an eighth.
  constexpr float kDx[8] = {0, 5, 7, 5, 0, -5, -7, -5}, kDy[8] = {7, 5, 0, -5, -7, -5, 0, 5};
  pixelart::Stroke(p, x + 7.5f, y + 7.5f, x + 7.5f + kDx[turn % 8], y + 7.5f + kDy[turn % 8], 2.0f, kEdge);
}

// A player's craft, 32 x 16 at (x, y), nose up: its two halves are the
// sprites of two neighbouring codes. `bank` 0 full left to 4 full right
// narrows the wing on the side it banks to; firing shows the guns' flashes;
// `fold` 1 sits it on the deck with its wings folded up, between 0 and 1 the
// wings are folding.
void Craft(Picture& p, int x, int y, int bank, bool firing, float fold) {
  const bool deck = fold >= 1.0f;
  const float cx = x + 16.0f, folded = 6.0f * fold;
  const float left = 15.0f - folded - (bank < 2 ? 3.0f * float(2 - bank) : 0.0f);
  const float right = 15.0f - folded - (bank > 2 ? 3.0f * float(bank - 2) : 0.0f);
  if (Ginkgo()) {
    // A delta: each wing from behind the nose back to its tip at the tail.
    pixelart::FillPolygon(p, {{cx - 2.0f, y + 3.0f}, {cx - 2.0f, y + 13.0f}, {cx - left, y + 13.0f}},
                          bank < 2 ? kBodyDark : kBody);
    pixelart::FillPolygon(p, {{cx + 2.0f, y + 3.0f}, {cx + 2.0f, y + 13.0f}, {cx + right, y + 13.0f}},
                          bank > 2 ? kBodyDark : kBody);
  } else {
    pixelart::FillPolygon(p, {{cx - left, y + 9.0f}, {cx - 2.0f, y + 5.0f}, {cx - 2.0f, y + 10.0f}, {cx - left, y + 11.0f}},
                          bank < 2 ? kBodyDark : kBody);
    pixelart::FillPolygon(p, {{cx + right, y + 9.0f}, {cx + 2.0f, y + 5.0f}, {cx + 2.0f, y + 10.0f}, {cx + right, y + 11.0f}},
                          bank > 2 ? kBodyDark : kBody);
  }
  pixelart::FillPolygon(p, {{cx, y + 0.5f}, {cx + 2.5f, y + 4.0f}, {cx + 2.5f, y + 14.0f}, {cx - 2.5f, y + 14.0f},
                            {cx - 2.5f, y + 4.0f}},
                        kBodyLight);
  pixelart::FillPolygon(p, {{cx - 6.0f, y + 13.0f}, {cx + 6.0f, y + 13.0f}, {cx + 5.0f, y + 15.0f}, {cx - 5.0f, y + 15.0f}},
                        kBody);
  pixelart::FillEllipse(p, cx, y + 5.5f, 1.3f, 1.8f, kCanopy);
  if (!deck) pixelart::FillRect(p, x + 15, y + 14, 2, 2, kFlame);
  if (firing) {
    pixelart::FillEllipse(p, cx, y + 1.0f, 1.5f, 1.5f, kFlameHot);
    pixelart::FillEllipse(p, cx - left + 2.0f, y + 8.0f, 1.2f, 1.2f, kFlameHot);
    pixelart::FillEllipse(p, cx + right - 2.0f, y + 8.0f, 1.2f, 1.2f, kFlameHot);
  }
}

// The cell of sprite code `code` on OBJ01 (attribute bits 5-7 clear).
std::pair<int, int> CodeCell(int code) {
  return {(code >> 7) * 16 + ((code >> 6) & 1) * 8 + (code & 7), (code >> 3) & 7};
}

// The players' craft on OBJ01: codes 32-41 in flight (banks 0-4, left and
// right halves), 48-57 the same firing, 74 and 75 on the deck.
void PlayerCraft(Picture& p) {
  auto put = [&](int code, int bank, bool firing, bool deck) {
    const auto [cx, cy] = CodeCell(code);
    pixelart::FillRect(p, cx * 16, cy * 16, 32, 16, pixelart::kClear);
    Craft(p, cx * 16, cy * 16, bank, firing, deck ? 1.0f : 0.0f);
  };
  for (int bank = 0; bank < 5; ++bank) {
    put(32 + 2 * bank, bank, false, false);
    put(48 + 2 * bank, bank, true, false);
  }
  put(74, 2, false, true);
}

// ---- The craft's phases, its wings, shots and explosions (OBJ01) ---------------------------

// The cell's top-left pixel of code `code` on a sheet's first half (second
// half: 512 pixels on).
std::pair<int, int> CodePixel(int code, bool second_half = false) {
  const auto [cx, cy] = CodeCell(code);
  return {16 * cx + (second_half ? 512 : 0), 16 * cy};
}

// `src` scaled to w x h (nearest texel), its centre at (cx, cy), flipped
// upside down when asked.
void BlitScaled(Picture& dst, const Picture& src, float cx, float cy, int w, int h, bool flip) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int sx = x * src.w / w, sy0 = y * src.h / h;
      const int sy = flip ? src.h - 1 - sy0 : sy0;
      const uint8_t c = src.Get(sx, sy);
      if (c != pixelart::kClear) dst.Set(int(cx - float(w) / 2.0f) + x, int(cy - float(h) / 2.0f) + y, c);
    }
  }
}

Picture CraftPicture(int bank, bool firing, float fold) {
  Picture c(32, 16);
  Craft(c, 0, 0, bank, firing, fold);
  return c;
}

// The craft over `cells_w` x `cells_h` cells from `code`, drawn w x h and
// flipped when it is on its back.
void CraftPose(Picture& p, int code, int cells_w, int cells_h, int w, int h, bool flip, int bank = 2, float fold = 0.0f) {
  const auto [x, y] = CodePixel(code);
  pixelart::FillRect(p, x, y, 16 * cells_w, 16 * cells_h, pixelart::kClear);
  BlitScaled(p, CraftPicture(bank, false, fold), float(x) + 8.0f * float(cells_w), float(y) + 8.0f * float(cells_h), w, h,
             flip);
}

// A fireball over 2 x 2 cells: burning (frames 0-3), at its largest (4-7),
// breaking up into smoke and debris (8-11), fading (12-15).
void CraftBlast(Picture& p, int code, int frame, bool second_half = false) {
  const auto [x, y] = CodePixel(code, second_half);
  pixelart::FillRect(p, x, y, 32, 32, pixelart::kClear);
  const float c = 15.5f;
  const float r = frame < 8 ? 5.0f + 1.5f * float(frame) : 15.0f - 0.6f * float(frame - 8);
  const uint8_t outer = frame < 8 ? kBlastRed : kSmoke;
  pixelart::FillEllipse(p, x + c, y + c, r, r * 0.9f, outer);
  if (frame < 12) pixelart::FillEllipse(p, x + c, y + c - 1.0f, r * 0.7f, r * 0.6f, frame < 8 ? kBlastOrange : kBodyDark);
  if (frame < 6) pixelart::FillEllipse(p, x + c, y + c - 1.0f, r * 0.35f, r * 0.3f, kBlastYellow);
  for (int i = 0; i < 6 && frame >= 4; ++i) {
    const uint32_t h = pixelart::Hash(uint32_t(code), uint32_t(i));
    const float a = float(h % 628) / 100.0f, d = r + 1.0f;
    // The sparks lie on the centre line and below it.
    const int row = int(h / 7 % 9) - 4;
    if (row < 0) continue;
    const int dx = int(d * (a < 3.14f ? 1.0f : -1.0f) * float(h % 7) / 7.0f), dy = int(d * float(row) / 4.0f);
    pixelart::FillRect(p, x + 15 + dx, y + 15 + dy, 2, 2, kEdge);
  }
}

// A wing craft: a small escort plane 16 x 16, banked -2..2, firing.
void WingCraft(Picture& p, int code, int bank, bool firing) {
  const auto [x, y] = CodePixel(code);
  pixelart::FillRect(p, x, y, 16, 16, pixelart::kClear);
  ScaledPlane(p, x + 1, y + 1, 14, true, bank < 0 ? -1 : bank > 0 ? 1 : 0);
  if (bank == -2 || bank == 2) pixelart::FillRect(p, x + (bank < 0 ? 2 : 12), y + 8, 2, 3, kBodyDark);
  if (firing) pixelart::FillEllipse(p, x + 7.5f, y + 1.5f, 1.5f, 1.5f, kFlameHot);
}

// A player shot of a shape: a round shot, needles, a heavy ball, a beam's
// head or tail, the spread's shots, sparks.
enum class ShotShape { kRound, kNeedle, kSlant, kHeavy, kBeamHead, kBeamTail, kSpread, kSpreadCentre, kSpark };
void PlayerShot(Picture& p, int code, ShotShape shape, int n = 0) {
  const auto [x, y] = CodePixel(code);
  pixelart::FillRect(p, x, y, 16, 16, pixelart::kClear);
  const float cx = x + 7.5f, cy = y + 7.5f;
  switch (shape) {
    case ShotShape::kRound:
      pixelart::FillEllipse(p, cx, cy, 2.5f, 3.5f, kFlameHot);
      pixelart::FillEllipse(p, cx, cy - 1.0f, 1.2f, 1.8f, kWhite);
      break;
    case ShotShape::kNeedle:
      pixelart::FillRect(p, x + 6, y + 2, 4, 12, kFlameHot);
      pixelart::FillRect(p, x + 7, y + 1, 2, 10, kWhite);
      break;
    case ShotShape::kSlant:
      pixelart::Stroke(p, cx - 3.0f * float(n), cy + 5.0f, cx + 3.0f * float(n), cy - 5.0f, 3.0f, kFlameHot);
      pixelart::Stroke(p, cx - 2.0f * float(n), cy + 3.0f, cx + 2.0f * float(n), cy - 4.0f, 1.0f, kWhite);
      break;
    case ShotShape::kHeavy:
      pixelart::FillEllipse(p, cx, cy, 6.0f, 5.0f, kBlastOrange);
      pixelart::FillEllipse(p, cx, cy - 1.0f, 4.0f, 3.0f, kBlastYellow);
      pixelart::FillEllipse(p, cx, cy - 1.5f, 2.0f, 1.5f, kWhite);
      break;
    case ShotShape::kBeamHead:
      pixelart::FillPolygon(p, {{cx, float(y)}, {cx + 6.0f, y + 8.0f}, {cx + 5.0f, y + 16.0f}, {cx - 5.0f, y + 16.0f},
                                {cx - 6.0f, y + 8.0f}},
                            kCanopy);
      pixelart::FillRect(p, x + 5, y + 4, 6, 12, kWhite);
      break;
    case ShotShape::kBeamTail:
      pixelart::FillRect(p, x + 2, y, 12, 16, kCanopy);
      pixelart::FillRect(p, x + 5, y, 6, 16, kWhite);
      break;
    case ShotShape::kSpread:
      pixelart::FillEllipse(p, cx, cy, 5.0f, 6.0f, kBox);
      pixelart::FillEllipse(p, cx, cy, 3.0f, 4.0f, kCanopy);
      break;
    case ShotShape::kSpreadCentre:
      pixelart::FillEllipse(p, cx, cy, 6.0f, 7.0f, kBox);
      pixelart::FillEllipse(p, cx, cy, 4.0f, 5.0f, kCanopy);
      pixelart::FillEllipse(p, cx, cy, 2.0f, 2.5f, kWhite);
      break;
    case ShotShape::kSpark:
      for (int k = 0; k < 4; ++k) {
        const float d = 2.0f + 2.0f * float(n);
        const float dx = (k & 1 ? d : -d), dy = (k & 2 ? d : -d);
        pixelart::Stroke(p, cx, cy, cx + dx, cy + dy, 1.5f, n < 2 ? kBlastYellow : kBlastOrange);
      }
      pixelart::FillEllipse(p, cx, cy, 2.0f - 0.5f * float(n), 2.0f - 0.5f * float(n), kWhite);
      break;
  }
}

// The stage change's 3 x 2 block: the craft big and near, rising from the
// carrier's deck, its shadow of a wake below.
void CraftBlock3x2(Picture& p, int code, float scale, int bank) {
  const auto [x, y] = CodePixel(code);
  pixelart::FillRect(p, x, y, 48, 32, pixelart::kClear);
  BlitScaled(p, CraftPicture(bank, false, 0.0f), x + 24.0f, y + 14.0f, int(44.0f * scale), int(24.0f * scale), false);
  pixelart::FillEllipse(p, x + 24.0f, y + 29.0f, 6.0f * scale, 2.0f, kFlame);
}

// Debris: a twisted plate turning.
void Debris(Picture& p, int code, int frame) {
  const auto [x, y] = CodePixel(code);
  pixelart::FillRect(p, x, y, 16, 16, pixelart::kClear);
  const float a = float(frame) * 0.5f;
  const float dx = 5.0f * (1.0f - a / 3.0f), dy = 2.0f + a;
  pixelart::FillPolygon(p, {{x + 8.0f - dx, y + 8.0f - dy}, {x + 8.0f + dy, y + 8.0f - dx}, {x + 8.0f + dx, y + 8.0f + dy},
                            {x + 8.0f - dy, y + 8.0f + dx}},
                        frame % 2 ? kBodyDark : kSmoke);
  pixelart::FillRect(p, x + 7, y + 7, 2, 2, kBlastOrange);
}

// The bonus object: a medal turning.
void Medal(Picture& p, int code, int frame) {
  const auto [x, y] = CodePixel(code);
  pixelart::FillRect(p, x, y, 16, 16, pixelart::kClear);
  const float w = frame == 0 ? 7.0f : frame == 1 ? 4.5f : frame == 2 ? 1.5f : 4.5f;
  pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, w, 7.0f, frame == 2 ? kBlastOrange : kBlastYellow);
  if (w > 3.0f) Text(p, x + 5, y + 4, "S", kBlastRed, 1);
}

// The bonus target's marker on the ground (code 134), and its stack's
// three pieces, each in three frames (131-133 top, 139-141 middle,
// 147-149 bottom): a beacon whose light runs up the column. On the sheet's
// second half.
void MarkerArt(Picture& p) {
  {
    const auto [x, y] = CodePixel(134, true);
    pixelart::FillRect(p, x, y, 16, 16, pixelart::kClear);
    pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, 6.5f, 6.5f, kEdge);
    pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, 5.0f, 5.0f, kBlastYellow);
    pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, 2.0f, 2.0f, kBlastRed);
  }
  for (int piece = 0; piece < 3; ++piece) {
    for (int f = 0; f < 3; ++f) {
      const auto [x, y] = CodePixel(131 + 8 * piece + f, true);
      pixelart::FillRect(p, x, y, 16, 16, pixelart::kClear);
      pixelart::FillRect(p, x + 4, y, 8, 16, kEdge);
      pixelart::FillRect(p, x + 5, y, 6, 16, kBodyLight);
      // The light: lower on the lower pieces, rising with the frames.
      const int band = (2 - f) * 5;
      pixelart::FillRect(p, x + 5, y + band, 6, 5, (piece + f) % 2 == 0 ? kBlastYellow : kBlastOrange);
    }
  }
}

// The craft's sheet: the somersault's and the take-off's poses, the wing
// craft, the shots, the shot-down blast, the stage change's climb and
// blocks, the debris and the bonus object; on its second half the large
// ships' blasts and the bonus target's markers.
void CraftPhases(Picture& p) {
  for (const int code : {0x00, 0x01, 0x08, 0x09}) {
    const auto [x, y] = CodePixel(code);
    pixelart::FillRect(p, x, y, 16, 16, pixelart::kClear);
  }
  // The loop over the top: nose up and foreshortened, edge on, on its back,
  // coming down.
  CraftPose(p, 0x02, 2, 1, 30, 12, false);
  CraftPose(p, 0x04, 2, 1, 28, 8, false);
  CraftPose(p, 0x06, 2, 1, 26, 4, false);
  CraftPose(p, 0x0A, 2, 1, 28, 9, true);
  CraftPose(p, 0x0C, 2, 1, 30, 13, true);
  CraftPose(p, 0x0E, 2, 1, 32, 16, true);
  CraftPose(p, 0x10, 2, 1, 30, 12, true, 1);
  CraftPose(p, 0x12, 2, 1, 30, 12, false, 3);
  CraftPose(p, 0x44, 2, 2, 32, 28, false);
  CraftPose(p, 0x46, 2, 1, 32, 14, false, 1);
  CraftPose(p, 0x4E, 2, 1, 32, 15, false, 3);
  // The wings unfolding for the take-off (and folding on the deck).
  CraftPose(p, 0x40, 2, 1, 32, 16, false, 2, 0.25f);
  CraftPose(p, 0x42, 2, 1, 32, 16, false, 2, 0.5f);
  CraftPose(p, 0x48, 2, 1, 32, 16, false, 2, 0.75f);
  // The wing craft by bank, and firing.
  for (int b = 0; b < 5; ++b) {
    WingCraft(p, 0x2A + b, b - 2, false);
    WingCraft(p, 0x3A + b, b - 2, true);
  }
  for (int f = 0; f < 8; ++f) {
    const auto [x, y] = CodePixel(0xA8 + f);
    pixelart::FillRect(p, x, y, 16, 16, pixelart::kClear);
    Blast(p, x, y, f);
  }
  PlayerShot(p, 0x3F, ShotShape::kRound);
  PlayerShot(p, 0x90, ShotShape::kNeedle);
  PlayerShot(p, 0x91, ShotShape::kSlant, -1);
  PlayerShot(p, 0x92, ShotShape::kNeedle);
  PlayerShot(p, 0x93, ShotShape::kSlant, 1);
  PlayerShot(p, 0x94, ShotShape::kNeedle);
  PlayerShot(p, 0x95, ShotShape::kHeavy);
  PlayerShot(p, 0x96, ShotShape::kBeamHead);
  for (int k = 0; k < 3; ++k) PlayerShot(p, 0x97 + k, ShotShape::kSpark, k);
  PlayerShot(p, 0x9A, ShotShape::kSpreadCentre);
  PlayerShot(p, 0x9B, ShotShape::kSpread);
  for (int k = 0; k < 3; ++k) PlayerShot(p, 0x9C + k, ShotShape::kSpark, 3 - k);
  PlayerShot(p, 0x9F, ShotShape::kBeamTail);
  // The shot-down blast: 16 blocks of 2 x 2.
  constexpr int kBlasts[16] = {0x50, 0x52, 0x54, 0x56, 0x60, 0x62, 0x64, 0x66,
                               0x70, 0x72, 0x74, 0x76, 0x80, 0x82, 0x84, 0x86};
  for (int f = 0; f < 16; ++f) CraftBlast(p, kBlasts[f], f);
  // The stage change: the climb away, smaller and smaller, and the blocks
  // of the craft rising near.
  constexpr int kClimb[4] = {0xE0, 0xE2, 0xE4, 0xE6};
  for (int k = 0; k < 4; ++k) CraftPose(p, kClimb[k], 2, 1, 26 - 6 * k, 13 - 3 * k, false);
  CraftBlock3x2(p, 0xC0, 1.0f, 2);
  CraftBlock3x2(p, 0xC3, 0.9f, 2);
  CraftBlock3x2(p, 0xD0, 0.8f, 1);
  CraftBlock3x2(p, 0xD3, 0.7f, 3);
  constexpr int kMedal[4] = {0xC6, 0xC7, 0xCE, 0xCF};
  for (int f = 0; f < 4; ++f) Medal(p, kMedal[f], f);
  for (int f = 0; f < 6; ++f) Debris(p, 0xF0 + f, f);
  // The large ships' blasts on the second half (attribute 0x20).
  constexpr int kShipBlasts[8] = {0x40, 0x42, 0x44, 0x46, 0x50, 0x52, 0x54, 0x56};
  for (int f = 0; f < 8; ++f) CraftBlast(p, kShipBlasts[f], 2 * f, true);
  MarkerArt(p);
}

// ---- The large ships' cores (OBJ67's second half, attribute 0xE0) ----------------------------

// A core of 32 x 32: the ship's superstructure seen from above, its shape
// by kind.
void ShipCore(Picture& p, int code, int kind) {
  const auto [x, y] = CodePixel(code, true);
  pixelart::FillRect(p, x, y, 32, 32, pixelart::kClear);
  pixelart::FillRect(p, x + 4, y + 2, 24, 28, kBodyDark);
  pixelart::FillRect(p, x + 6, y + 4, 20, 24, kBody);
  switch (kind % 4) {
    case 0:  // a bridge and a mast
      pixelart::FillRect(p, x + 10, y + 8, 12, 10, kBodyLight);
      pixelart::FillRect(p, x + 15, y + 4, 2, 20, kEdge);
      break;
    case 1:  // a radar dish
      pixelart::FillEllipse(p, x + 16.0f, y + 14.0f, 8.0f, 6.0f, kBodyLight);
      pixelart::FillEllipse(p, x + 16.0f, y + 14.0f, 3.0f, 2.0f, kEdge);
      break;
    case 2:  // two turrets
      for (int k = 0; k < 2; ++k) {
        pixelart::FillEllipse(p, x + 16.0f, y + 9.0f + 12.0f * float(k), 4.5f, 4.5f, kBodyLight);
        pixelart::Stroke(p, x + 16.0f, y + 9.0f + 12.0f * float(k), x + 16.0f, y + 2.0f + 12.0f * float(k), 2.0f, kEdge);
      }
      break;
    default:  // funnels
      pixelart::FillEllipse(p, x + 12.0f, y + 12.0f, 3.5f, 5.0f, kSmoke);
      pixelart::FillEllipse(p, x + 20.0f, y + 18.0f, 3.5f, 5.0f, kSmoke);
      break;
  }
  // The hit light: red on the first four kinds, yellow on the others.
  pixelart::FillEllipse(p, x + 16.0f, y + 26.0f, 2.0f, 2.0f, kind < 4 ? kBlastRed : kBlastYellow);
}

void ShipCores(Picture& p) {
  constexpr int kCores[8] = {0x60, 0x72, 0x62, 0x64, 0x66, 0x70, 0x74, 0x76};
  for (int k = 0; k < 8; ++k) ShipCore(p, kCores[k], k);
}

// ---- The terrain guns (OBJ45's first half, attribute 0x80) ------------------------------------

// The barrel's end `len` pixels out from (cx, cy) in direction 2d of 32
// (0 up the field, 8 right).
std::pair<float, float> Barrel(float cx, float cy, int d, float len) {
  const float a = float(d) * 3.14159265f / 8.0f;
  return {cx + len * std::sin(a), cy - len * std::cos(a)};
}

// Turrets (codes 0x00-0x0F), tanks (0x10-0x1F), each its barrel in 16
// directions; the 32-pixel emplacements in 2 x 2 blocks from 0x40.
void GunArt(Picture& p) {
  for (int d = 0; d < 16; ++d) {
    {
      const auto [x, y] = CodePixel(d);
      pixelart::FillRect(p, x, y, 16, 16, pixelart::kClear);
      pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, 6.5f, 6.5f, kBodyDark);
      pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, 4.5f, 4.5f, kBody);
      const auto [bx, by] = Barrel(x + 7.5f, y + 7.5f, d, 7.0f);
      pixelart::Stroke(p, x + 7.5f, y + 7.5f, bx, by, 2.0f, kEdge);
      pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, 1.5f, 1.5f, kBodyLight);
    }
    {
      const auto [x, y] = CodePixel(0x10 + d);
      pixelart::FillRect(p, x, y, 16, 16, pixelart::kClear);
      pixelart::FillRect(p, x + 1, y + 1, 3, 14, kEdge);
      pixelart::FillRect(p, x + 12, y + 1, 3, 14, kEdge);
      for (int t = 2; t < 15; t += 3) {
        pixelart::FillRect(p, x + 1, y + t, 3, 1, kBodyDark);
        pixelart::FillRect(p, x + 12, y + t, 3, 1, kBodyDark);
      }
      pixelart::FillRect(p, x + 4, y + 2, 8, 12, kBody);
      pixelart::FillEllipse(p, x + 7.5f, y + 8.0f, 3.0f, 3.0f, kBodyLight);
      const auto [bx, by] = Barrel(x + 7.5f, y + 8.0f, d, 7.5f);
      pixelart::Stroke(p, x + 7.5f, y + 8.0f, bx, by, 2.0f, kEdge);
    }
    {
      const int code = 0x40 + 2 * (d % 4) + 16 * (d / 4);
      const auto [x, y] = CodePixel(code);
      pixelart::FillRect(p, x, y, 32, 32, pixelart::kClear);
      pixelart::FillRect(p, x + 2, y + 2, 28, 28, kBodyDark);
      pixelart::FillRect(p, x + 4, y + 4, 24, 24, kBody);
      for (int k = 5; k < 28; k += 5) {
        pixelart::FillRect(p, x + k, y + 3, 2, 1, kBodyLight);
        pixelart::FillRect(p, x + k, y + 28, 2, 1, kBodyLight);
      }
      pixelart::FillEllipse(p, x + 15.5f, y + 15.5f, 7.0f, 7.0f, kBodyDark);
      pixelart::FillEllipse(p, x + 15.5f, y + 15.5f, 5.0f, 5.0f, kBodyLight);
      const auto [bx, by] = Barrel(x + 15.5f, y + 15.5f, d, 14.0f);
      pixelart::Stroke(p, x + 15.5f, y + 15.5f, bx, by, 3.0f, kEdge);
    }
  }
}

// ---- The drifting scenery (OBJ45's second half, attribute 0xA0) -------------------------------

// Three columns of cloud: 16 x 48 at codes 0x80, 0x88, 0x90 and at 0x81,
// 0x89, 0x91 (top to bottom), 16 x 32 at 0x8A, 0x92.
void SceneryArt(Picture& p) {
  struct Column {
    int top, cells;
    float puffs[4][3];  // {x, y, r} from the column's corner
  };
  static constexpr Column kColumns[3] = {
      {0x80, 3, {{8.0f, 9.0f, 6.5f}, {6.0f, 22.0f, 7.5f}, {9.5f, 33.0f, 6.5f}, {7.0f, 42.0f, 5.0f}}},
      {0x81, 3, {{7.0f, 7.0f, 5.0f}, {9.0f, 18.0f, 7.0f}, {6.5f, 30.0f, 7.0f}, {8.5f, 41.0f, 6.0f}}},
      {0x8A, 2, {{8.0f, 7.0f, 5.5f}, {6.5f, 16.0f, 6.5f}, {9.0f, 24.0f, 6.0f}, {7.5f, 27.0f, 4.0f}}},
  };
  for (const Column& c : kColumns) {
    const auto [x, y] = CodePixel(c.top, true);
    pixelart::FillRect(p, x, y, 16, 16 * c.cells, pixelart::kClear);
    for (const auto& f : c.puffs) pixelart::FillEllipse(p, x + f[0], y + f[1] + 1.5f, f[2], f[2], kSmoke);
    for (const auto& f : c.puffs) pixelart::FillEllipse(p, x + f[0] - 0.5f, y + f[1], f[2] - 1.0f, f[2] - 1.0f, kWhite);
  }
}

// ---- The carriers and their craft (OBJ67's second half, attribute 0xE0) ---------------------

// A plane of `size` pixels centred in the cells from `code` (`cells` a side),
// nose down the field.
void CentredPlane(Picture& p, int code, int cells, int size, int bank = 0, int engines = 0) {
  const auto [x, y] = CodePixel(code, true);
  pixelart::FillRect(p, x, y, 16 * cells, 16 * cells, pixelart::kClear);
  const int off = (16 * cells - size) / 2;
  ScaledPlane(p, x + off, y + off, size, false, bank, engines);
}

void CarrierArt(Picture& p) {
  // The carrier's deck with its hatch opening wider, frame by frame.
  for (int f = 0; f < 4; ++f) {
    const auto [x, y] = CodePixel(0x40 + 2 * f, true);
    pixelart::FillRect(p, x, y, 32, 32, kBodyDark);
    pixelart::FillRect(p, x + 1, y + 1, 30, 30, kBody);
    for (int k = 4; k < 32; k += 8) pixelart::FillRect(p, x + 1, y + k, 30, 1, kBodyDark);
    const int w = 6 + 6 * f;
    pixelart::FillRect(p, x + 16 - w / 2, y + 16 - w / 2, w, w, kEdge);
    pixelart::FillRect(p, x + 16 - w / 2, y + 16 - w / 2, w, 1, kBodyLight);
  }
  // The small jets coming up out of the hatch, then flying; hovering.
  CentredPlane(p, 0xE2, 1, 8);
  CentredPlane(p, 0xE3, 1, 12);
  CentredPlane(p, 0xE4, 1, 16);
  CentredPlane(p, 0xC8, 1, 14, 0, 2);
  // The top fliers, banked wings.
  CentredPlane(p, 0xE5, 1, 8, 1);
  CentredPlane(p, 0xE6, 1, 12, 1);
  CentredPlane(p, 0xE7, 1, 16, 1);
  // The deck fighters, with two engines; parked on the deck, smaller.
  CentredPlane(p, 0xEA, 1, 8, 0, 2);
  CentredPlane(p, 0xEB, 1, 12, 0, 2);
  CentredPlane(p, 0xEC, 1, 16, 0, 2);
  CentredPlane(p, 0xED, 1, 12, 0, 2);
  // The 2 x 2 bomber growing out of the hatch, four engines.
  CentredPlane(p, 0xF0, 2, 16, 0, 4);
  CentredPlane(p, 0xF2, 2, 24, 0, 4);
  CentredPlane(p, 0xF4, 2, 32, 0, 4);
}

// ---- The second object sheet: the program's items, targets and enemies -------------------

// The pixel of sprite code `code` on a sheet (attribute bit 5 clear).
std::pair<int, int> SheetCell(int code) {
  const auto [cx, cy] = CodeCell(code);
  return {16 * cx, 16 * cy};
}

void Clear(Picture& p, int code, int cells_w, int cells_h) {
  const auto [x, y] = SheetCell(code);
  pixelart::FillRect(p, x, y, 16 * cells_w, 16 * cells_h, pixelart::kClear);
}

// An item: a box with its letter, the second frame lit.
void ItemBox(Picture& p, int code, char letter, bool lit) {
  Clear(p, code, 1, 1);
  const auto [x, y] = SheetCell(code);
  pixelart::FillRect(p, x + 1, y + 1, 14, 14, lit ? kWhite : kEdge);
  pixelart::FillRect(p, x + 2, y + 2, 12, 12, kBox);
  pixelart::FillRect(p, x + 2, y + 2, 12, 2, lit ? kWhite : kBodyLight);
  const char text[2] = {letter, '\0'};
  Text(p, x + 5, y + 5, text, kBoxLetter, 1);
}

// A buoy target turning: red and white rings, a marker going round.
void Buoy(Picture& p, int code, int frame) {
  Clear(p, code, 1, 1);
  const auto [x, y] = SheetCell(code);
  pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, 7.0f, 7.0f, kBlastRed);
  pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, 5.0f, 5.0f, kWhite);
  pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, 3.0f, 3.0f, kBlastRed);
  constexpr int kMx[4] = {7, 12, 7, 2}, kMy[4] = {2, 7, 12, 7};
  pixelart::FillRect(p, x + kMx[frame], y + kMy[frame], 2, 2, kBlastYellow);
}

// A target boat: its hull and a flag that flutters.
void Boat(Picture& p, int code, int frame) {
  Clear(p, code, 1, 1);
  const auto [x, y] = SheetCell(code);
  pixelart::FillPolygon(p, {{x + 3.0f, y + 4.0f}, {x + 12.0f, y + 4.0f}, {x + 11.0f, y + 15.0f}, {x + 4.0f, y + 15.0f}},
                        kBodyDark);
  pixelart::FillRect(p, x + 5, y + 6, 5, 6, kBodyLight);
  pixelart::FillRect(p, x + 7, y + 1, 1, 6, kEdge);
  pixelart::FillRect(p, x + 8, y + 1 + (frame & 1), 4, 2, kBlastYellow);
}

// A floating mine: dark with spikes, its light blinking.
void Mine(Picture& p, int code, int frame) {
  Clear(p, code, 1, 1);
  const auto [x, y] = SheetCell(code);
  for (int k = 0; k < 8; ++k) {
    constexpr float kDx[8] = {0, 5, 7, 5, 0, -5, -7, -5}, kDy[8] = {7, 5, 0, -5, -7, -5, 0, 5};
    pixelart::Stroke(p, x + 7.5f, y + 7.5f, x + 7.5f + kDx[k], y + 7.5f + kDy[k], 1.5f, kEdge);
  }
  pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, 4.5f, 4.5f, kSmoke);
  pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, 1.5f, 1.5f, frame % 2 ? kBlastRed : kBlastYellow);
}

// The special item: a star turning, "?" in it.
void Star(Picture& p, int code, int frame) {
  Clear(p, code, 1, 1);
  const auto [x, y] = SheetCell(code);
  const float a = 0.4f * float(frame);
  const float w = 7.0f - 2.0f * (frame & 1);
  pixelart::FillPolygon(p, {{x + 7.5f, y + 0.5f}, {x + 7.5f + w * 0.4f + a, y + 6.0f}, {x + 15.0f, y + 6.5f},
                            {x + 10.0f, y + 10.0f}, {x + 12.0f, y + 15.0f}, {x + 7.5f, y + 12.0f}, {x + 3.0f, y + 15.0f},
                            {x + 5.0f, y + 10.0f}, {x + 0.5f, y + 6.5f}, {x + 7.5f - w * 0.4f - a, y + 6.0f}},
                        kBlastYellow);
  Text(p, x + 5, y + 5, "?", kBlastRed, 1);
}

// A round token with a letter: the credits' bonus and the points item.
void Token(Picture& p, int code, char letter, bool lit) {
  Clear(p, code, 1, 1);
  const auto [x, y] = SheetCell(code);
  pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, 7.0f, 7.0f, lit ? kBlastYellow : kBlastOrange);
  pixelart::FillEllipse(p, x + 7.5f, y + 7.5f, 5.0f, 5.0f, kBlastOrange);
  const char text[2] = {letter, '\0'};
  Text(p, x + 5, y + 4, text, kWhite, 1);
}

// A plane over a group's 2 x 2 cells or a big object's 4 x 4.
void BigPlane(Picture& p, int code, int bank, bool up) {
  Clear(p, code, 2, 2);
  const auto [x, y] = SheetCell(code);
  ScaledPlane(p, x, y, 32, up, bank);
}

void HeavyPlane(Picture& p, int code, int engines, bool up) {
  Clear(p, code, 4, 4);
  const auto [x, y] = SheetCell(code);
  ScaledPlane(p, x, y, 64, up, 0, engines);
}

// A sea fortress of 64 x 64: its deck, turrets and a light.
void Fortress(Picture& p, int code) {
  Clear(p, code, 4, 4);
  const auto [x, y] = SheetCell(code);
  pixelart::FillRect(p, x + 6, y + 4, 52, 56, kBodyDark);
  pixelart::FillRect(p, x + 10, y + 8, 44, 48, kBody);
  for (int k = 0; k < 4; ++k) {
    const int tx = x + 18 + 28 * (k & 1), ty = y + 18 + 28 * (k >> 1);
    pixelart::FillEllipse(p, float(tx), float(ty), 6.0f, 6.0f, kBodyLight);
    pixelart::Stroke(p, float(tx), float(ty), float(tx), float(ty + 9), 2.0f, kEdge);
  }
  pixelart::FillEllipse(p, x + 32.0f, y + 32.0f, 4.0f, 4.0f, kBlastRed);
}

// A blast over n x n cells, its size by frame.
void WideBlast(Picture& p, int code, int cells, int frame) {
  Clear(p, code, cells, cells);
  const auto [x, y] = SheetCell(code);
  const float c = 8.0f * float(cells) - 0.5f, r = float(cells) * (3.0f + 1.2f * float(frame));
  pixelart::FillEllipse(p, x + c, y + c, r, r, frame > 2 ? kSmoke : kBlastRed);
  pixelart::FillEllipse(p, x + c, y + c, r * 0.7f, r * 0.7f, kBlastOrange);
  if (frame < 3) pixelart::FillEllipse(p, x + c, y + c, r * 0.35f, r * 0.35f, kBlastYellow);
}

// OBJ23's program objects at the codes the templates and scripts use.
void ProgramObjects(Picture& p) {
  const char kItems[10] = {'E', 'X', 'F', 'W', 'M', 'V', 'L', 'P', 'H', 'S'};
  for (int k = 0; k < 10; ++k) {
    ItemBox(p, 2 * k, kItems[k], false);
    ItemBox(p, 2 * k + 1, kItems[k], true);
  }
  for (int f = 0; f < 8; ++f) {
    Clear(p, 0x18 + f, 1, 1);
    const auto [x, y] = SheetCell(0x18 + f);
    Blast(p, x, y, f);
  }
  for (int f = 0; f < 4; ++f) {
    Buoy(p, 0x20 + f, f);
    Boat(p, 0x24 + f, f);
    Mine(p, 0x28 + f, f);
    Star(p, 0x2C + f, f);
  }
  for (int f = 0; f < 4; ++f) {
    Clear(p, 0x30 + f, 1, 1);
    const auto [x, y] = SheetCell(0x30 + f);
    Plane(p, x, y, false);
  }
  Token(p, 0x34, 'C', false);
  Token(p, 0x35, 'C', true);
  Token(p, 0x36, 'B', false);
  Token(p, 0x37, 'B', true);
  for (int k = 0; k < 8; ++k) {
    Clear(p, 0x38 + k, 1, 1);
    const auto [x, y] = SheetCell(0x38 + k);
    Shot(p, x, y, k / 2);
  }
  // The ending's two objects: a pennant flying and a gold medal.
  for (int k = 0; k < 2; ++k) {
    Clear(p, 0x14 + k, 1, 1);
    const auto [x, y] = SheetCell(0x14 + k);
    pixelart::FillRect(p, x + 2, y + 1, 1, 14, kEdge);
    pixelart::FillPolygon(p, {{x + 3.0f, y + 1.0f}, {x + 15.0f, y + 4.0f + k}, {x + 3.0f, y + 8.0f}}, kBlastRed);
    Token(p, 0x16 + k, '1', k == 1);
  }
  for (int f = 0; f < 4; ++f) BigPlane(p, 0x40 + 2 * f, f == 1 ? -1 : f == 3 ? 1 : 0, false);
  BigPlane(p, 0x50, 0, true);
  BigPlane(p, 0x52, -1, true);
  BigPlane(p, 0x54, 1, true);
  for (int f = 0; f < 4; ++f) WideBlast(p, 0x60 + 2 * f, 2, f);
  Clear(p, 0x70, 2, 1);
  for (int k = 0; k < 2; ++k) {
    const auto [x, y] = SheetCell(0x70 + k);
    Plane(p, x, y, true);
  }
  for (int k = 0; k < 4; ++k) {
    Clear(p, 0x78 + k, 1, 1);
    const auto [x, y] = SheetCell(0x78 + k);
    Plane(p, x, y, true);
  }
  HeavyPlane(p, 0x80, 2, false);
  HeavyPlane(p, 0x84, 4, false);
  HeavyPlane(p, 0xA0, 3, false);
  HeavyPlane(p, 0xA4, 2, true);
  HeavyPlane(p, 0xC0, 4, true);
  Fortress(p, 0xC4);
  WideBlast(p, 0xE0, 4, 1);
  WideBlast(p, 0xE4, 4, 3);
}

// OBJ01-OBJ67: 64 x 8 cells of 16 x 16 each, in runs of eight: planes up
// (the players' first), planes down, shots, blasts, items, ground guns; on
// OBJ01 the players' craft at their codes, on OBJ23 the program's items,
// targets and enemies at theirs.
Picture ObjectImage(int sheet) {
  Picture p(1024, 128);
  for (int cy = 0; cy < 8; ++cy) {
    for (int cx = 0; cx < 64; ++cx) {
      const int x = cx * 16, y = cy * 16, n = cx % 8;
      switch ((cx / 8 + cy + sheet) % 6) {
        case 0: Plane(p, x, y, true); break;
        case 1: Plane(p, x, y, false); break;
        case 2: Shot(p, x, y, n); break;
        case 3: Blast(p, x, y, n); break;
        case 4: Item(p, x, y, n + cy); break;
        default: Turret(p, x, y, n); break;
      }
    }
  }
  if (sheet == 0) {
    PlayerCraft(p);
    CraftPhases(p);
  }
  if (sheet == 1) ProgramObjects(p);
  if (sheet == 2) {
    GunArt(p);
    SceneryArt(p);
  }
  if (sheet == 3) {
    ShipCores(p);
    CarrierArt(p);
  }
  pixelart::Outline(p, kEdge);
  return p;
}

// ---- Terrain -------------------------------------------------------------------------------------

// A palm seen from above: its crown of five fronds round a dark middle.
void Palm(Picture& p, float x, float y) {
  for (int f = 0; f < 5; ++f) {
    const float a = float(f) * 1.2566f;
    pixelart::Stroke(p, x, y, x + 5.0f * std::cos(a), y + 5.0f * std::sin(a), 1.5f, kTree);
  }
  pixelart::FillEllipse(p, x, y, 1.2f, 1.2f, kGrassDark);
}

// GINKGO's land of kinds 2-6 on its grass or sand: palm groves, terraces,
// huts among palms, an airstrip, a beach with a boat.
void IslandTile(Picture& p, int x, int y, int kind, uint32_t seed) {
  if (kind == 2) {  // a palm grove
    for (int i = 0; i < 5; ++i) {
      const uint32_t h = pixelart::Hash(seed, uint32_t(i), 11);
      Palm(p, x + 6.0f + float(h % 20), y + 6.0f + float(h / 20 % 20));
    }
  } else if (kind == 3) {  // terraces along the slope
    for (int r = 0; r < 32; r += 8) pixelart::Stroke(p, float(x), y + r + 6.0f, x + 31.0f, float(y + r), 2.0f, kSandDark);
  } else if (kind == 4) {  // huts among palms
    for (int i = 0; i < 2; ++i) {
      const int bx = x + 3 + i * 16, by = y + 4 + i * 12;
      pixelart::FillPolygon(p, {{bx + 6.0f, float(by)}, {bx + 12.0f, by + 6.0f}, {bx + 6.0f, by + 12.0f}, {float(bx), by + 6.0f}},
                            kRoof);
      pixelart::FillRect(p, bx + 5, by + 5, 2, 2, kWall);
    }
    Palm(p, x + 24.0f, y + 7.0f);
  } else if (kind == 5) {  // an airstrip across the tile
    pixelart::FillRect(p, x, y + 11, 32, 10, kRoad);
    for (int d = 2; d < 32; d += 8) pixelart::FillRect(p, x + d, y + 15, 4, 2, kWall);
  } else {  // a beach with a boat drawn up
    pixelart::FillEllipse(p, x + 16.0f, y + 16.0f, 7.0f, 2.5f, kRock);
    pixelart::FillRect(p, x + 15, y + 11, 1, 5, kWall);
  }
}

// One 32 x 32 tile of land (layer B, over the sea of layer A).
void LandTile(Picture& p, int x, int y, uint32_t seed) {
  const int kind = int(pixelart::Hash(seed) % kLandKinds);
  if (kind == 0) return;  // open sea
  if (kind == 1) {        // coast: land above a diagonal, sand along it
    pixelart::FillPolygon(p, {{float(x), float(y)}, {x + 32.0f, float(y)}, {float(x), y + 32.0f}}, kGrass);
    pixelart::Stroke(p, x + 31.0f, float(y), float(x), y + 31.0f, 5.0f, kSand);
    pixelart::Stroke(p, x + 32.0f, y + 3.0f, x + 3.0f, y + 32.0f, 1.0f, kFoam);
    return;
  }
  pixelart::FillRect(p, x, y, 32, 32, kind == 6 ? kSand : kGrass);
  for (int i = 0; i < 24; ++i) {
    const uint32_t h = pixelart::Hash(seed, uint32_t(i));
    p.Set(x + int(h % 32), y + int(h / 32 % 32), h & 0x10000 ? kGrassDark : kGrassLight);
  }
  if (Ginkgo()) {
    IslandTile(p, x, y, kind, seed);
    return;
  }
  if (kind == 2) {  // forest
    for (int i = 0; i < 7; ++i) {
      const uint32_t h = pixelart::Hash(seed, uint32_t(i), 7);
      pixelart::FillEllipse(p, x + 4.0f + float(h % 24), y + 4.0f + float(h / 24 % 24), 4.0f, 4.0f, kTree);
    }
  } else if (kind == 3) {  // fields
    for (int r = 2; r < 32; r += 6) pixelart::FillRect(p, x + 2, y + r, 28, 2, kSandDark);
  } else if (kind == 4) {  // a town
    for (int i = 0; i < 4; ++i) {
      const int bx = x + 2 + (i % 2) * 15, by = y + 2 + (i / 2) * 15;
      pixelart::FillRect(p, bx, by, 12, 12, kWall);
      pixelart::FillRect(p, bx, by, 12, 4, kRoof);
    }
  } else if (kind == 5) {  // a road and rocks
    pixelart::FillRect(p, x + 13, y, 6, 32, kRoad);
    pixelart::FillEllipse(p, x + 6.0f, y + 8.0f, 3.0f, 2.5f, kRock);
  } else {  // dunes
    pixelart::Stroke(p, float(x), y + 10.0f, x + 31.0f, y + 14.0f, 2.0f, kSandDark);
  }
}

// One 32 x 32 tile of sea or sky (layer A).
void SeaTile(Picture& p, int x, int y, uint32_t seed, bool sky) {
  pixelart::FillRect(p, x, y, 32, 32, sky ? kSky : kSea);
  for (int i = 0; i < 10; ++i) {
    const uint32_t h = pixelart::Hash(seed, uint32_t(i));
    const int wx = x + int(h % 28), wy = y + int(h / 28 % 30);
    if (sky) {
      pixelart::FillEllipse(p, wx + 2.0f, wy + 1.0f, 5.0f, 2.5f, i % 3 == 0 ? kCloudShade : kCloud);
    } else if (Ginkgo()) {  // the lagoon: light shallows and coral heads
      if (i % 4 == 0) pixelart::FillEllipse(p, wx + 2.0f, wy + 2.0f, 3.0f, 2.0f, kSeaLight);
      else p.Set(wx, wy, h & 0x100 ? kDeep : kCrest);
    } else {
      pixelart::FillRect(p, wx, wy, 4, 1, h & 0x100 ? kCrest : kSeaLight);
      p.Set(wx + 1, wy + 1, kDeep);
    }
  }
}

// The carrier's tiles on SCRLL3's first eight columns: the deck four tiles
// wide (its port side, two middles with the runway's line between them, its
// starboard side) in rows of plain and marked deck, the bow and the stern;
// then deck with a lift, deck with a number, the island and the stern's
// wake.
void CarrierTile(Picture& p, int x, int y, int tx, int ty) {
  const int col = tx & 3;
  if (tx >= 4) {
    if (tx == 7) {  // the wake behind the stern
      for (int i = 0; i < 9; ++i) pixelart::FillRect(p, x + 6 + i * 2, y + 2 + i * 3, 8 - (i & 1) * 4, 2, kFoam);
      return;
    }
    pixelart::FillRect(p, x, y, 32, 32, kRock);
    if (tx == 4) pixelart::FillRect(p, x + 6, y + 6, 20, 20, kRoad);
    if (tx == 5) Text(p, x + 6, y + 9, ty == 0 ? "0" : ty == 1 ? "1" : ty == 2 ? "2" : "3", kWall, 2);
    if (tx == 6) {  // the island, on the starboard edge
      pixelart::FillRect(p, x + 10, y + 2, 16, 28, kRoad);
      pixelart::FillRect(p, x + 13, y + 6, 10, 8, kWall);
      pixelart::FillRect(p, x + 26, y, 6, 32, kRoad);
    }
    return;
  }
  const bool bow = ty == 2, stern = ty == 3;
  if (bow) {
    // The deck narrows to the bow at the top of the tile.
    const float l = col == 0 ? 16.0f : 0.0f, r = col == 3 ? 16.0f : 32.0f;
    pixelart::FillPolygon(p, {{x + l, y + 32.0f}, {x + r, y + 32.0f}, {x + (col == 3 ? 0.0f : r), float(y)},
                              {x + (col == 0 ? 32.0f : l), float(y)}},
                          kRock);
  } else {
    pixelart::FillRect(p, x, y, 32, 32, kRock);
  }
  if (col == 0) pixelart::FillRect(p, x, y, 3, 32, kRoad);
  if (col == 3) pixelart::FillRect(p, x + 29, y, 3, 32, kRoad);
  if (!bow && (col == 1 || col == 2)) {
    // The runway's line between the middles, dashed on the marked rows.
    const int lx = col == 1 ? x + 30 : x;
    for (int d = 0; d < 32; d += ty == 0 ? 8 : 32) pixelart::FillRect(p, lx, y + d, 2, ty == 0 ? 5 : 32, kWall);
  }
  if (stern) pixelart::FillRect(p, x, y + 28, 32, 4, kRoad);
}

// SCRLL0-3 and SCRLL4: groups of 128 x 128 texels, 4 x 4 tiles each.
Picture TerrainImage(int w, int h, int image, bool sea) {
  Picture p(w, h);
  for (int ty = 0; ty < h / 32; ++ty) {
    for (int tx = 0; tx < w / 32; ++tx) {
      const uint32_t seed = pixelart::Hash(uint32_t(image), uint32_t(tx), uint32_t(ty));
      if (sea) SeaTile(p, tx * 32, ty * 32, seed, ty >= 4 && tx >= 8);
      else if (image == kCarrierImage && tx < 8) CarrierTile(p, tx * 32, ty * 32, tx, ty);
      else LandTile(p, tx * 32, ty * 32, seed);
    }
  }
  return p;
}

// ---- Images ------------------------------------------------------------------------------------------

Picture StartPicture(int row) {
  const DeePlace& place = sequoia_start_images[row].place;
  switch (row) {
    case 0: return CharImage();
    case 1: case 2: case 3: case 4: return ObjectImage(row - 1);
    case 5: return TerrainImage(place.w * 4, place.h, row, true);
    case 10: return Font16Image();
    case 11: return CardImage();
    case 12: {
      Picture p(128, 128);
      TextBank(p, 0, 0, true);
      return p;
    }
    default: return TerrainImage(place.w * 4, place.h, row, false);
  }
}

// The palette a row with a palette row carries.
std::array<uint16_t, 256> ImagePalette(int row) {
  std::array<uint16_t, 256> p{};
  if (row == 10) {
    for (int n = 0; n < 16; ++n) PutSet(p, n, Set({0xFFF, 0x113, 0xBBC}));
  } else {
    for (int n = 0; n < 16; ++n) PutSet(p, n, Set({0xCCD, 0x223, 0x556, 0x445, 0xDB3}));
  }
  // The file keeps its colours' semi-transparency bits; the loader clears them.
  for (size_t i = 1; i < p.size(); i += 2) p[i] = uint16_t(p[i] | (p[i] != 0 ? 0x8000 : 0));
  return p;
}

std::vector<uint8_t> StartTim(int row, bool coordinates) {
  const SequoiaStartImage& start = sequoia_start_images[row];
  timwrite::Image t;
  t.mode = 0;
  t.rect = {320, 0, start.place.w, start.place.h};
  if (coordinates) {
    for (int y = 0; y < start.place.h; ++y) {
      for (int x = 0; x < start.place.w; ++x) t.pixels.push_back(CoordinateWord(row, y, x));
    }
  } else {
    t.pixels = pixelart::Texels4(StartPicture(row));
  }
  t.has_clut = start.clut_row != -1;
  if (t.has_clut) {
    t.clut_rect = {0, int16_t(start.clut_row), 256, 1};
    const std::array<uint16_t, 256> colours = ImagePalette(row);
    for (int k = 0; k < 256; ++k) t.colours.push_back(coordinates ? CoordinateColour(row, k) : colours[size_t(k)]);
  }
  return timwrite::Encode(t);
}

}  // namespace

int LandKind(int image_row, int tx, int ty) {
  const uint32_t seed = pixelart::Hash(uint32_t(image_row), uint32_t(tx), uint32_t(ty));
  return int(pixelart::Hash(seed) % kLandKinds);
}

uint16_t CoordinateWord(int image_row, int y, int x) {
  return uint16_t(image_row << 12 | (y & 0xFF) << 4 | ((x + x / 16) & 15));
}

uint16_t CoordinateColour(int image_row, int entry) {
  return uint16_t((entry & 1) << 15 | (image_row & 0x7F) << 8 | (entry & 0xFF));
}

std::vector<DataFile> StartImages(bool coordinates, Module module) {
  std::vector<DataFile> files;
  constexpr const char* kDisc = "disc0:/";
  const bool ginkgo = module == Module::kGinkgo;
  const char* const* names = ginkgo ? ginkgo_data_files : sequoia_data_files;
  const int32_t* list = ginkgo ? ginkgo_start_image_files : sequoia_start_image_files;
  g_look = module;
  for (int row = 0; row < kSequoiaStartImages; ++row) {
    const std::string path = names[list[row]];
    // The large images go packed (they would not fit the reader's buffer
    // plain); the three small ones plain.
    files.push_back({path.substr(std::string(kDisc).size()), DeeFile(StartTim(row, coordinates), row < 10)});
  }
  g_look = Module::kSequoia;
  return files;
}

Palettes BuiltInPalettes() {
  return {TextPalette(false), TextPalette(true), ObjectPalette(), LandPalette(), SeaPalette()};
}

std::string PalettesSource() {
  std::string out = "// Made by sequoia_data: the built-in palettes of rows 480-484.\n";
  for (const std::array<uint16_t, 256>& palette : BuiltInPalettes()) {
    out += "{\n";
    for (size_t i = 0; i < palette.size(); ++i) {
      char word[12];
      std::snprintf(word, sizeof word, "0x%04X,%s", palette[i], i % 8 == 7 ? "\n" : " ");
      out += word;
    }
    out += "},\n";
  }
  return out;
}

}  // namespace sequoia_data
