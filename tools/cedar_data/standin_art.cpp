// The stand-in program's pictures: the landscape's tiles (layer 2) and the
// sky's (layer 3) in the looks the stage streams in, the sprite bank (the
// hero, the creatures, the goal flag and the lantern), and two fonts; and
// the palettes they are drawn in.
#include <cmath>

#include "titles/cedar/data/title_art.h"
#include "titles/cedar/data/walk_data.h"
#include "tools/cedar_data/cedar_data.h"
#include "tools/pixelart/font.h"

namespace cedardata {

pixelart::Picture Cut(const pixelart::Picture& big, int x, int y, int w, int h) {
  pixelart::Picture t(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) t.Set(i, j, big.Get(x + i, y + j));
  return t;
}

void PutSpriteCell(pixelart::Picture& bank, int col, int row, const pixelart::Picture& cell) {
  pixelart::Blit(bank, cell, 16 * col, 16 * row);
  pixelart::Blit(bank, pixelart::Mirror(cell), 16 * (col + 8), 16 * row);
}

namespace {

using pixelart::Blit;
using pixelart::FillEllipse;
using pixelart::FillPolygon;
using pixelart::FillRect;
using pixelart::Hash;
using pixelart::Line;
using pixelart::Picture;
using pixelart::Rgb;
namespace sd = cedar_walk;

constexpr int kPageWidth = 256;
constexpr int kHeight = 240;

// ---- Colour indices of the palettes -----------------------------------------------------

// The landscape (group 2, palette 0).
enum : uint8_t {
  kLandOutline = 1, kGreenDark, kGreen, kGreenLight, kGreenPale, kTrunkDark, kTrunk,
  kDirtDark, kDirt, kDirtLight, kStone, kRed, kYellow, kWhite,
};
// The sky (group 3, palette 0).
enum : uint8_t {
  kSky0 = 1, kSky1, kSky2, kSky3, kSky4, kCloud, kCloudShade, kSun, kSunRim,
  kMountainDark, kMountain, kMountainLight, kSnow,
};
// The hero (group 0, palette 0).
enum : uint8_t { kHeroOutline = 1, kSkin, kHair, kTunic, kTunicLight, kBoots, kEye, kBelt, kSkinShade };
// The creatures and the puff share these: outline, three body shades,
// eye white, pupil, feet.
enum : uint8_t { kCOutline = 1, kCDark, kCBody, kCLight, kCEye, kCPupil, kCFeet };
// The fonts: face and shadow; the title's six shades and outline.
enum : uint8_t { kFontFace = 1, kFontShadow = 2, kTitleOutline = 6 };

// ---- Layer 2: the landscape, page 12 -------------------------------------------------

Picture Tile16() { return Picture(16, 16); }

// A tile of grass fill with scattered specks.
Picture Fill(uint32_t seed) {
  Picture t = Tile16();
  FillRect(t, 0, 0, 16, 16, kGreen);
  for (int i = 0; i < 10; ++i) {
    const uint32_t h = Hash(seed, uint32_t(i));
    t.Set(int(h % 16), int(h / 16 % 16), (h >> 9) % 3 == 0 ? kGreenLight : kGreenDark);
  }
  return t;
}

// The top of a hill: the grass edge along `top(x)` (clear above it).
template <class F>
Picture HillTop(uint32_t seed, F top) {
  Picture t = Fill(seed);
  for (int x = 0; x < 16; ++x) {
    const int y0 = top(x);
    for (int y = 0; y < y0 && y < 16; ++y) t.Set(x, y, pixelart::kClear);
    if (y0 < 16) t.Set(x, y0, kLandOutline);
    if (y0 + 1 < 16) t.Set(x, y0 + 1, kGreenPale);
    if (y0 + 2 < 16) t.Set(x, y0 + 2, kGreenLight);
  }
  return t;
}

Picture Bush(uint32_t seed) {
  Picture t = Fill(seed);
  FillEllipse(t, 8, 9, 7, 5, kGreenDark);
  FillEllipse(t, 7, 8, 5, 3.5f, kGreenLight);
  t.Set(5, 7, kGreenPale), t.Set(9, 6, kGreenPale);
  return t;
}

Picture Flowers(uint32_t seed, uint8_t colour) {
  Picture t = Fill(seed);
  for (int i = 0; i < 4; ++i) {
    const uint32_t h = Hash(seed, 99, uint32_t(i));
    const int x = 2 + int(h % 12), y = 3 + int(h / 16 % 10);
    t.Set(x, y + 1, kGreenDark);
    t.Set(x, y, kYellow);
    t.Set(x - 1, y, colour), t.Set(x + 1, y, colour), t.Set(x, y - 1, colour);
  }
  return t;
}

// A quarter of the tree's crown (dx, dy: which quarter).
Picture Crown(int dx, int dy) {
  Picture big(32, 32);
  FillEllipse(big, 16, 17, 15, 14, kLandOutline);
  FillEllipse(big, 16, 17, 14, 13, kGreenDark);
  FillEllipse(big, 14, 14, 11, 10, kGreen);
  FillEllipse(big, 11, 10, 6, 5, kGreenLight);
  FillEllipse(big, 9, 8, 2.5f, 2, kGreenPale);
  for (int i = 0; i < 14; ++i) {
    const uint32_t h = Hash(7, uint32_t(i));
    const int x = 6 + int(h % 20), y = 8 + int(h / 32 % 18);
    if (big.Get(x, y) == kGreen) big.Set(x, y, kGreenDark);
  }
  return Cut(big, 16 * dx, 16 * dy, 16, 16);
}

// Half the trunk: its left half sits at the right edge of the left tile.
Picture Trunk(bool right_half, Picture under) {
  Picture t = under;
  for (int y = 0; y < 16; ++y) {
    for (int i = 0; i < 4; ++i) {
      const int x = right_half ? i : 12 + i;
      const bool edge = right_half ? i == 3 : i == 0;
      t.Set(x, y, edge ? kTrunkDark : (i % 2 ? kTrunk : kTrunkDark));
    }
  }
  return t;
}

Picture Dirt(uint32_t seed, bool stones) {
  Picture t = Tile16();
  FillRect(t, 0, 0, 16, 16, kDirt);
  for (int i = 0; i < 14; ++i) {
    const uint32_t h = Hash(seed, uint32_t(i));
    t.Set(int(h % 16), int(h / 16 % 16), (h >> 10) % 2 ? kDirtLight : kDirtDark);
  }
  if (stones) {
    FillEllipse(t, 5, 10, 3, 2, kLandOutline);
    FillEllipse(t, 5, 9.6f, 2.4f, 1.5f, kStone);
    FillEllipse(t, 12, 4, 2, 1.5f, kLandOutline);
    FillEllipse(t, 12, 3.7f, 1.5f, 1, kStone);
  }
  return t;
}

Picture PathTop(uint32_t seed) {
  Picture t = Dirt(seed, false);
  for (int x = 0; x < 16; ++x) {
    const int grass = 3 + int(Hash(seed, uint32_t(x)) % 3);
    for (int y = 0; y < grass; ++y) t.Set(x, y, y == grass - 1 ? kGreenDark : kGreen);
  }
  return t;
}

// ---- Layer 3: the sky, page 13 ----------------------------------------------------

Picture Tile32(uint8_t sky) {
  Picture t(32, 32);
  FillRect(t, 0, 0, 32, 32, sky);
  return t;
}

// A cloud over `sky`: the left or right half of a 64 x 32 cloud.
Picture Cloud(uint8_t sky, bool right) {
  Picture big(64, 32);
  FillRect(big, 0, 0, 64, 32, sky);
  FillEllipse(big, 20, 20, 14, 8, kCloudShade);
  FillEllipse(big, 42, 19, 16, 9, kCloudShade);
  FillEllipse(big, 30, 13, 12, 9, kCloudShade);
  FillEllipse(big, 20, 18, 13, 7, kCloud);
  FillEllipse(big, 42, 17, 15, 8, kCloud);
  FillEllipse(big, 30, 12, 11, 8, kCloud);
  return Cut(big, right ? 32 : 0, 0, 32, 32);
}

Picture SmallCloud(uint8_t sky) {
  Picture t = Tile32(sky);
  FillEllipse(t, 13, 18, 9, 5, kCloudShade);
  FillEllipse(t, 19, 15, 8, 6, kCloudShade);
  FillEllipse(t, 13, 17, 8, 4, kCloud);
  FillEllipse(t, 19, 14, 7, 5, kCloud);
  return t;
}

Picture Sun(uint8_t sky) {
  Picture t = Tile32(sky);
  FillEllipse(t, 16, 16, 12, 12, kSunRim);
  FillEllipse(t, 16, 16, 10, 10, kSun);
  return t;
}

// The left or right half of a 64 x 32 snow-capped peak over the palest sky.
Picture Peak(bool right) {
  Picture big(64, 32);
  FillRect(big, 0, 0, 64, 32, kSky4);
  FillPolygon(big, {{0, 32}, {32, 1}, {64, 32}}, kMountain);
  FillPolygon(big, {{32, 1}, {64, 32}, {44, 32}, {34, 14}}, kMountainDark);
  FillPolygon(big, {{23, 10}, {32, 1}, {41, 10}, {36, 8}, {32, 11}, {27, 8}}, kSnow);
  return Cut(big, right ? 32 : 0, 0, 32, 32);
}

Picture Ridge() {
  Picture t = Tile32(kSky4);
  FillEllipse(t, 16, 32, 20, 14, kMountainLight);
  FillEllipse(t, 20, 34, 14, 10, kMountain);
  return t;
}

Picture MountainFill(bool lower) {
  Picture t = Tile32(lower ? kMountainDark : kMountain);
  for (int i = 0; i < 12; ++i) {
    const uint32_t h = Hash(lower ? 41u : 40u, uint32_t(i));
    t.Set(int(h % 32), int(h / 32 % 32), lower ? kMountain : kMountainDark);
  }
  return t;
}

// ---- Page 14: the hero, the flag, the creatures and the puff ------------------------

// The hero, 16 x 32, facing right: standing, three walking steps, jumping.
Picture Hero(int frame) {
  Picture p(16, 32);
  // Legs: the two feet's x offsets and lifts by frame.
  static constexpr int kFrontX[5] = {0, 3, 0, -2, 3};
  static constexpr int kBackX[5] = {0, -2, 0, 3, -2};
  static constexpr int kLift[5] = {0, 0, 1, 0, 3};
  const int fx = kFrontX[frame], bx = kBackX[frame];
  FillRect(p, 5 + bx, 22, 3, 7 - kLift[frame] / 2, kTunic);
  FillRect(p, 4 + bx, 28 - kLift[frame] / 2, 4, 3, kBoots);
  FillRect(p, 8 + fx, 22, 3, 7 - kLift[frame], kTunicLight);
  FillRect(p, 8 + fx, 28 - kLift[frame], 5, 3, kBoots);
  // Body and belt.
  FillRect(p, 4, 13, 8, 10, kTunic);
  FillRect(p, 5, 13, 5, 9, kTunicLight);
  FillRect(p, 4, 19, 8, 2, kBelt);
  // Arm swinging with the step.
  const int arm = frame == 4 ? -4 : (frame == 1 ? 2 : frame == 3 ? -2 : 0);
  FillRect(p, 7 + arm / 2, 14, 3, 6 + (frame == 4 ? -3 : 0), kSkinShade);
  FillRect(p, 7 + arm / 2, 14, 2, 5 + (frame == 4 ? -3 : 0), kSkin);
  // Head with hair, eye and nose.
  FillEllipse(p, 8, 7.5f, 5, 5.5f, kSkin);
  FillRect(p, 3, 1, 10, 4, kHair);
  FillRect(p, 3, 4, 3, 4, kHair);
  p.Set(11, 7, kEye), p.Set(11, 8, kHeroOutline), p.Set(13, 9, kSkinShade);
  pixelart::Outline(p, kHeroOutline);
  return p;
}

// The goal flag, 16 x 32: a pole and a pennant in two waving frames.
Picture Flag(int frame) {
  Picture p(16, 32);
  FillRect(p, 2, 2, 2, 29, kCLight);
  FillEllipse(p, 3, 2, 2, 2, kCEye);
  if (frame == 0) FillPolygon(p, {{4, 3}, {15, 7}, {4, 12}}, kCBody);
  else FillPolygon(p, {{4, 4}, {14, 6}, {15, 10}, {4, 13}}, kCBody);
  FillPolygon(p, {{4, 5}, {10, 7.5f}, {4, 10}}, kCDark);
  pixelart::Outline(p, kCOutline);
  return p;
}

Picture Slime(int frame) {
  Picture p(16, 16);
  const float squash = frame == 1 ? 1.5f : 0;
  FillEllipse(p, 8, 10 + squash / 2, 7 - squash / 2, 6 - squash / 2, kCDark);
  FillEllipse(p, 7.5f, 9.5f + squash / 2, 6 - squash / 2, 5 - squash / 2, kCBody);
  FillEllipse(p, 5.5f, 7.5f + squash, 2, 1.5f, kCLight);
  p.Set(5, 10, kCEye), p.Set(6, 10, kCPupil), p.Set(10, 10, kCEye), p.Set(11, 10, kCPupil);
  pixelart::Outline(p, kCOutline);
  return p;
}

Picture Bird(int frame) {
  Picture p(16, 16);
  FillEllipse(p, 8, 9, 6, 4, kCBody);
  FillEllipse(p, 8, 10, 4, 2, kCLight);
  FillEllipse(p, 12, 6, 3, 3, kCBody);
  p.Set(13, 5, kCEye), p.Set(14, 5, kCPupil);
  FillPolygon(p, {{15, 6}, {16, 7}, {14.5f, 8}}, kCFeet);
  if (frame == 0) FillPolygon(p, {{4, 8}, {9, 8}, {5, 1}}, kCDark);
  else FillPolygon(p, {{4, 9}, {9, 9}, {6, 15}}, kCDark);
  FillPolygon(p, {{2, 8}, {0, 5}, {0, 11}}, kCDark);
  pixelart::Outline(p, kCOutline);
  return p;
}

Picture Beetle(int frame) {
  Picture p(16, 16);
  for (int leg = 0; leg < 3; ++leg) {
    const int x = 4 + 4 * leg + ((leg + frame) % 2 ? 1 : -1);
    Line(p, 4 + 4 * leg, 11, x, 14, kCFeet);
  }
  FillEllipse(p, 8, 9, 6, 4.5f, kCDark);
  FillEllipse(p, 8, 8.5f, 5, 3.5f, kCBody);
  Line(p, 8, 5, 8, 12, kCDark);
  FillEllipse(p, 6, 7, 1.5f, 1, kCLight);
  FillEllipse(p, 13.5f, 10, 2, 2, kCDark);
  p.Set(14, 9, kCEye);
  Line(p, 14, 8, 15, 5, kCDark);
  pixelart::Outline(p, kCOutline);
  return p;
}

Picture Poof(int frame) {
  Picture p(16, 16);
  const float r = 3.0f + 2.0f * float(frame);
  for (int i = 0; i < 5; ++i) {
    const float a = float(i) * 1.2566f + float(frame) * 0.4f;
    FillEllipse(p, 8 + r * std::cos(a), 8 + r * std::sin(a), 3.5f - 0.6f * float(frame), 3.5f - 0.6f * float(frame),
                frame == 2 ? kCDark : kCBody);
  }
  FillEllipse(p, 8, 8, 2.5f - 0.8f * float(frame), 2.5f - 0.8f * float(frame), kCEye);
  return p;
}

// ---- Page 15: the fonts ------------------------------------------------------------

// The 8 x 8 font: every character 0x20-0x7F at u = (c & 15) x 8, v = (c / 16)
// x 8, with a shadow below and right.
void SmallFont(Picture& page) {
  for (int c = 0x20; c < 0x80; ++c) {
    const int ox = (c & 15) * 8 + 1, oy = (c >> 4) * 8;
    for (int pass = 0; pass < 2; ++pass)
      for (int r = 0; r < 7; ++r)
        for (int x = 0; x < 5; ++x) {
          if (!(pixelart::GlyphRow5x7(c, r) & (16 >> x))) continue;
          if (pass == 0) page.Set(ox + x + 1, oy + r + 1, kFontShadow);
          else page.Set(ox + x, oy + r, kFontFace);
        }
  }
}

// The 16 x 16 font of the title: characters 0x20-0x5F, eight a row from u
// 128, each glyph doubled, shaded from top to bottom and outlined.
void BigFont(Picture& page) {
  for (int k = 0; k < 64; ++k) {
    Picture g(16, 16);
    for (int r = 0; r < 7; ++r)
      for (int x = 0; x < 5; ++x) {
        if (!(pixelart::GlyphRow5x7(0x20 + k, r) & (16 >> x))) continue;
        FillRect(g, 3 + 2 * x, 1 + 2 * r, 2, 2, uint8_t(1 + (2 * r) * 5 / 14));
      }
    pixelart::Outline(g, kTitleOutline);
    Blit(page, g, 128 + 16 * (k & 7), 16 * (k >> 3));
  }
}

// ---- The coordinate-coded form ------------------------------------------------------

}  // namespace

Picture CodedCell(int w, int h, int page, int number) {
  Picture t(w, h);
  FillRect(t, 0, 0, w, h, uint8_t(1 + number % 13));
  FillRect(t, 0, 0, w, 1, 14);
  FillRect(t, 0, 0, 1, h, 14);
  const int digits[3] = {page, (number >> 4) & 15, number & 15};
  for (int d = 0; d < 3; ++d)
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 3; ++c)
        if (pixelart::HexRow3x5(digits[d], r) & (4 >> c)) t.Set(2 + 4 * d + c, 2 + r, 0);
  return t;
}

void SetPalette(std::vector<uint8_t>& palettes, int group, int palette, std::initializer_list<uint16_t> colours) {
  int i = 0;
  for (uint16_t c : colours) {
    const size_t at = size_t(((group * 32 + palette) * 16 + i++) * 2);
    const uint16_t w = uint16_t(0xF000 | c);
    palettes[at] = uint8_t(w);
    palettes[at + 1] = uint8_t(w >> 8);
  }
}

std::vector<uint8_t> Packed4(const Picture& p) {
  std::vector<uint8_t> out(size_t(p.w / 2) * size_t(p.h));
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; x += 2) {
      out[size_t(y) * size_t(p.w / 2) + size_t(x / 2)] = uint8_t((p.Get(x, y) & 15) | (p.Get(x + 1, y) & 15) << 4);
    }
  return out;
}

namespace {

Picture Coded(int w, int h, int page, int number) { return CodedCell(w, h, page, number); }

void PutCell(Picture& pages, int page, int w, int h, int col, int row, const Picture& cell) {
  Blit(pages, cell, (page - 12) * kPageWidth + w * col, h * row);
}

void PutSprite(Picture& bank, int col, int row, const Picture& cell) { PutSpriteCell(bank, col, row, cell); }

// A 16 x 32 sprite in column `col`, rows `row` and `row` + 1.
void PutTall(Picture& bank, int col, const Picture& p, int row = 0) {
  for (int half = 0; half < 2; ++half) {
    PutSprite(bank, col, row + half, Cut(p, 0, 16 * half, 16, 16));
  }
}

// The green landscape's tiles, as page 12 holds them.
Picture GreenLand() {
  Picture page(kPageWidth, 256);
  const auto flat = [](int) { return 0; };
  const auto rising = [](int x) { return int(15.0 - std::sqrt(std::max(0.0, 225.0 - double((15 - x) * (15 - x))))); };
  const auto falling = [](int x) { return int(15.0 - std::sqrt(std::max(0.0, 225.0 - double(x * x)))); };
  const auto tufts = [](int x) { return x % 5 == 2 ? 0 : 1; };
  auto land = [&page](int col, int row, const Picture& t) { Blit(page, t, 16 * col, 16 * row); };
  land(1, 0, HillTop(1, flat));
  land(2, 0, HillTop(2, tufts));
  land(3, 0, HillTop(3, rising));
  land(4, 0, HillTop(4, falling));
  land(5, 0, Fill(5));
  land(6, 0, Fill(6));
  land(7, 0, Bush(7));
  land(8, 0, Flowers(8, kRed));
  land(9, 0, Flowers(9, kWhite));
  for (int q = 0; q < 4; ++q) land(q, 1, Crown(q % 2, q / 2));
  land(4, 1, Trunk(false, Picture(16, 16)));
  land(5, 1, Trunk(true, Picture(16, 16)));
  land(0, 2, PathTop(20));
  land(1, 2, PathTop(21));
  land(2, 2, Dirt(22, false));
  land(3, 2, Dirt(23, false));
  land(4, 2, Dirt(24, true));
  return page;
}

// Far hills with trees in place of the peaks (the left or right half of
// 64 x 32), over the palest sky.
Picture ForestHill(bool right) {
  Picture big(64, 32);
  FillRect(big, 0, 0, 64, 32, kSky4);
  FillEllipse(big, 32, 36, 34, 22, kMountainLight);
  FillEllipse(big, 30, 38, 30, 18, kMountain);
  for (int i = 0; i < 9; ++i) {
    const int x = 5 + 7 * i, top = 16 + int(Hash(uint32_t(i), 61) % 6);
    FillPolygon(big, {{float(x - 3), 32}, {float(x), float(top)}, {float(x + 3), 32}}, kMountainDark);
  }
  return Cut(big, right ? 32 : 0, 0, 32, 32);
}

Picture DaySky(bool hills) {
  Picture page(kPageWidth, 256);
  auto sky = [&page](int col, int row, const Picture& t) { Blit(page, t, 32 * col, 32 * row); };
  const uint8_t shades[5] = {kSky0, kSky1, kSky2, kSky3, kSky4};
  for (int i = 0; i < 5; ++i) sky(i, 0, Tile32(shades[i]));
  sky(0, 1, Cloud(kSky1, false));
  sky(1, 1, Cloud(kSky1, true));
  sky(2, 1, Cloud(kSky2, false));
  sky(3, 1, Cloud(kSky2, true));
  sky(4, 1, SmallCloud(kSky1));
  sky(5, 1, Sun(kSky1));
  sky(0, 2, hills ? ForestHill(false) : Peak(false));
  sky(1, 2, hills ? ForestHill(true) : Peak(true));
  sky(2, 2, Ridge());
  sky(3, 2, MountainFill(false));
  sky(4, 2, MountainFill(true));
  return page;
}

// Dots of `c` scattered over the pixels of colour `over`.
void Scatter(Picture& p, uint8_t over, uint8_t c, int n, uint32_t seed) {
  for (int i = 0; i < n; ++i) {
    const uint32_t h = Hash(seed, uint32_t(i));
    const int x = int(h % uint32_t(p.w)), y = int(h / 256 % uint32_t(p.h));
    if (p.Get(x, y) == over) p.Set(x, y, c);
  }
}

void CodedPages(Picture& pages) {
  for (int row = 0; row < 15; ++row)
    for (int col = 0; col < 16; ++col) {
      PutCell(pages, sd::kPageLayer2, 16, 16, col, row, Coded(16, 16, sd::kPageLayer2, row * 16 + col));
    }
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 8; ++col) {
      PutCell(pages, sd::kPageLayer3, 32, 32, col, row, Coded(32, 32, sd::kPageLayer3, row * 8 + col));
    }
}

// ---- Palettes -----------------------------------------------------------------------

void Put(std::vector<uint8_t>& out, int group, int palette, int index, uint16_t rgb) {
  const size_t at = size_t(((group * 32 + palette) * 16 + index) * 2);
  const uint16_t w = uint16_t(0xF000 | rgb);
  out[at] = uint8_t(w);
  out[at + 1] = uint8_t(w >> 8);
}

void PutPalette(std::vector<uint8_t>& out, int group, int palette, std::initializer_list<uint16_t> colours) {
  SetPalette(out, group, palette, colours);
}

}  // namespace

void TextPalettes(std::vector<uint8_t>& out) {
  // The ranking's and the name entry's rows (palette 1; 2 and 3 are their blink colours).
  PutPalette(out, 1, 1, {0, Rgb(11, 14, 15), Rgb(2, 2, 4)});
  PutPalette(out, 1, sd::kPalText, {0, Rgb(15, 15, 15), Rgb(2, 2, 4)});
  // The HUD's glyphs: outline, gem red and its light, gold, white.
  PutPalette(out, 1, sd::kPalHud, {0, Rgb(1, 1, 2), Rgb(13, 2, 3), Rgb(15, 9, 10), Rgb(15, 13, 3), Rgb(15, 15, 15)});
  PutPalette(out, 1, sd::kPalTextYellow, {0, Rgb(15, 14, 4), Rgb(5, 2, 0)});
  PutPalette(out, 1, sd::kPalTitle,
             {0, Rgb(15, 15, 10), Rgb(15, 14, 5), Rgb(15, 11, 2), Rgb(14, 8, 1), Rgb(12, 5, 0), Rgb(4, 1, 0)});
  // The fonts as sprites (group 0): the big one as the title's, the small
  // one as the text's.
  PutPalette(out, 0, 24,
             {0, Rgb(15, 15, 10), Rgb(15, 14, 5), Rgb(15, 11, 2), Rgb(14, 8, 1), Rgb(12, 5, 0), Rgb(4, 1, 0)});
  PutPalette(out, 0, 25, {0, Rgb(15, 15, 15), Rgb(2, 2, 4)});
}

Picture LandPage(LandLook look) {
  Picture page = GreenLand();
  if (look == LandLook::kGreen) return page;
  // Autumn: gold grass under red and yellow crowns; snow: white and grey,
  // the path too.
  static constexpr uint8_t kGold[16] = {0, 1, kDirt, kDirtLight, kYellow, kYellow, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  static constexpr uint8_t kLeaves[16] = {0, 1, kTrunk, kRed, kYellow, kYellow, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  static constexpr uint8_t kSnow[16] = {0, 1, kStone, kWhite, kWhite, kWhite, 6, 7, kStone, kWhite, kWhite, 11, 12, 13, 14, 15};
  if (look == LandLook::kSnow) return pixelart::Recolour(page, kSnow);
  Picture autumn = pixelart::Recolour(page, kGold);
  // The crowns: row 1, columns 0-3.
  pixelart::Blit(autumn, pixelart::Recolour(Cut(page, 0, 16, 64, 16), kLeaves), 0, 16);
  return autumn;
}

Picture SkyPage(SkyLook look) {
  Picture page = DaySky(look == SkyLook::kHills);
  // Dusk: the sky in the sun's colours; night: the darkest blue with stars
  // and a pale moon; snow: a grey sky with flakes.
  static constexpr uint8_t kDusk[16] = {0, kSunRim, kSunRim, kSunRim, kSun, kSun, kCloud, kSunRim, kCloud, kSun, 10, 11, 12, 13, 14, 15};
  static constexpr uint8_t kNight[16] = {0, kMountainDark, kMountainDark, kMountainDark, kMountainDark, kMountainDark,
                                         kMountain, kMountainDark, kCloud, kCloudShade, 10, 11, 12, 13, 14, 15};
  static constexpr uint8_t kGrey[16] = {0, kCloudShade, kCloudShade, kSky4, kSky4, kSky4, kCloud, kCloudShade, kCloudShade,
                                        kCloudShade, 10, 11, 12, 13, 14, 15};
  if (look == SkyLook::kDusk) return pixelart::Recolour(page, kDusk);
  if (look == SkyLook::kNight) {
    page = pixelart::Recolour(page, kNight);
    Scatter(page, kMountainDark, kSnow, 900, 71);
    return page;
  }
  if (look == SkyLook::kSnow) {
    page = pixelart::Recolour(page, kGrey);
    Scatter(page, kCloudShade, kSnow, 700, 72);
    Scatter(page, kSky4, kSnow, 700, 73);
    return page;
  }
  return page;
}

Picture SpriteBank(Look look) {
  Picture bank(kPageWidth, 256);
  if (look == Look::kCoordinates) {
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < 16; ++col) Blit(bank, Coded(16, 16, sd::kPageBanks, row * 16 + col), 16 * col, 16 * row);
    return bank;
  }
  for (int f = 0; f < 5; ++f) PutTall(bank, sd::kHeroStand + f, Hero(f));
  for (int f = 0; f < 2; ++f) PutTall(bank, sd::kGoalFlag + f, Flag(f));
  for (int f = 0; f < 2; ++f) {
    PutSprite(bank, sd::kSlime + f, sd::kCreatureRow, Slime(f));
    PutSprite(bank, sd::kBird + f, sd::kCreatureRow, Bird(f));
    PutSprite(bank, sd::kBeetle + f, sd::kCreatureRow, Beetle(f));
  }
  for (int f = 0; f < 3; ++f) PutSprite(bank, f, sd::kPoofRow, Poof(f));
  for (int f = 0; f < 2; ++f) PutTall(bank, f, Lantern(f != 0), sd::kLanternRow);
  FamilySprites(bank);
  return bank;
}

Picture StandinPages(Look look) {
  Picture pages(4 * kPageWidth, kHeight);
  if (look == Look::kGame) {
    Blit(pages, Cut(LandPage(LandLook::kGreen), 0, 0, kPageWidth, kHeight), 0, 0);
    Blit(pages, Cut(SkyPage(SkyLook::kDay), 0, 0, kPageWidth, kHeight), kPageWidth, 0);
  } else {
    CodedPages(pages);
  }
  Picture font(kPageWidth, kHeight);
  SmallFont(font);
  BigFont(font);
  Blit(font, MessengerPictures(), 128, 128);
  Blit(pages, font, 3 * kPageWidth, 0);
  return pages;
}

std::vector<uint8_t> StandinPalettes(Look look) {
  std::vector<uint8_t> out(sd::kPaletteBytes, 0);
  if (look == Look::kCoordinates) {
    // Red the index, green the palette, blue the group (and the palette's
    // upper half).
    for (int g = 0; g < 4; ++g)
      for (int p = 0; p < 32; ++p)
        for (int i = 0; i < 16; ++i) Put(out, g, p, i, Rgb(i, p & 15, 2 * g + (p >> 4)));
    TextPalettes(out);
    return out;
  }
  // The hero's, with his armour's steel and gold (hero_art.cpp).
  PutPalette(out, 0, sd::kPalHero,
             {0, Rgb(1, 1, 2), Rgb(15, 12, 9), Rgb(7, 4, 1), Rgb(2, 5, 12), Rgb(5, 9, 15), Rgb(6, 3, 1), Rgb(15, 15, 15),
              Rgb(15, 13, 3), Rgb(12, 8, 6), Rgb(4, 5, 7), Rgb(8, 9, 11), Rgb(13, 14, 15), Rgb(10, 6, 0), Rgb(15, 12, 2)});
  PutPalette(out, 0, sd::kPalSlime,
             {0, Rgb(1, 3, 1), Rgb(2, 8, 2), Rgb(4, 12, 3), Rgb(10, 15, 8), Rgb(15, 15, 15), Rgb(0, 0, 0), Rgb(2, 6, 2)});
  PutPalette(out, 0, sd::kPalBird,
             {0, Rgb(3, 0, 0), Rgb(10, 1, 1), Rgb(14, 3, 2), Rgb(15, 10, 8), Rgb(15, 15, 15), Rgb(0, 0, 0), Rgb(15, 11, 0)});
  PutPalette(out, 0, sd::kPalBeetle,
             {0, Rgb(2, 0, 3), Rgb(6, 2, 9), Rgb(10, 5, 14), Rgb(14, 11, 15), Rgb(15, 15, 15), Rgb(0, 0, 0), Rgb(3, 1, 4)});
  PutPalette(out, 0, sd::kPalPoof,
             {0, Rgb(4, 4, 5), Rgb(11, 2, 2), Rgb(15, 14, 13), Rgb(12, 12, 12), Rgb(15, 15, 15), Rgb(0, 0, 0), Rgb(8, 8, 8)});
  BankPalettes(out);
  FamilyPalettes(out);
  TextPalettes(out);
  // The ending's picture over the walk (title_art.h's): the great cedar at
  // dawn, and its bird.
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i < cedar_title_art::kEndingColours[k]; ++i) {
      const size_t at = size_t(((cedar_title_art::kEndingPalette + k) * 16 + i) * 2);
      const uint16_t w = uint16_t(0xF000 | cedar_title_art::kEndingPalettes[k][i]);
      out[at] = uint8_t(w);
      out[at + 1] = uint8_t(w >> 8);
    }
  }
  PutPalette(out, 2, sd::kPalLand,
             {0, Rgb(1, 3, 1), Rgb(2, 7, 2), Rgb(4, 10, 3), Rgb(7, 13, 4), Rgb(11, 15, 6), Rgb(4, 2, 1), Rgb(7, 4, 2),
              Rgb(6, 4, 2), Rgb(9, 6, 3), Rgb(12, 9, 5), Rgb(10, 10, 11), Rgb(15, 3, 3), Rgb(15, 14, 3), Rgb(15, 15, 15)});
  PutPalette(out, 3, sd::kPalSky,
             {0, Rgb(3, 6, 13), Rgb(4, 8, 14), Rgb(6, 10, 15), Rgb(8, 12, 15), Rgb(11, 14, 15), Rgb(15, 15, 15),
              Rgb(11, 12, 14), Rgb(15, 15, 8), Rgb(15, 11, 3), Rgb(4, 5, 9), Rgb(6, 7, 11), Rgb(9, 10, 13),
              Rgb(15, 15, 15)});
  return out;
}

}  // namespace cedardata
