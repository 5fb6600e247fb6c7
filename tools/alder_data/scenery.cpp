// The demo disc's scenery (placeholder art of ours): two scroll graphics
// pages of tiles, stage map pages that lay them out as sky, clouds,
// mountains, fields, ground and buildings, and palette sets whose blocks
// give each stage its own colours (the same shapes read as a green day, a
// sea at sunset, a storm, a desert, a fortress at dusk, a night and a
// burning base). The ground row scrolls with stage 2's wave, so there it
// reads as water.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/alder_data/game_look.h"
#include "tools/pixelart/pixelart.h"

namespace alder_data {
namespace {

using pixelart::Hash;
using pixelart::Mix;
using pixelart::Picture;

// A stage's colours, 12-bit.
struct Theme {
  uint16_t zenith, sky, horizon, cloud, cloud_shade;
  uint16_t far_mountain, near_mountain, snow;
  uint16_t hill, tree, field;
  uint16_t ground_top, ground, ground_deep;
  uint16_t roof, wall, window;
};

// Blocks 0-7 by stage (block n serves scene n; scene 1 uses block 0),
// then the title, attract and ending blocks.
constexpr Theme kThemes[] = {
    // 0: green day.
    {0x26b, 0x6ae, 0xcef, 0xfff, 0xabd, 0x79b, 0x586, 0xeef, 0x6a5, 0x263, 0x9c5, 0x7d4, 0x864, 0x432, 0xc32, 0xcb9,
     0xfe8},
    // 1: dawn.
    {0x239, 0xa8c, 0xfca, 0xfee, 0xcab, 0x869, 0x657, 0xfde, 0x685, 0x353, 0xab6, 0x9c5, 0x865, 0x433, 0xa43, 0xdcb,
     0xfe9},
    // 2: sea at sunset (the ground is water).
    {0x215, 0xb56, 0xfb6, 0xfdb, 0xc87, 0x735, 0x524, 0xfca, 0x534, 0x323, 0x645, 0xbef, 0x39c, 0x136, 0x655, 0x877,
     0xfd6},
    // 3: storm.
    {0x112, 0x335, 0x668, 0x99a, 0x556, 0x445, 0x334, 0x99a, 0x354, 0x232, 0x465, 0x686, 0x443, 0x221, 0x544, 0x667,
     0xff6},
    // 4: desert.
    {0x48c, 0x9ce, 0xfed, 0xfff, 0xdcc, 0xc86, 0xa64, 0xfdb, 0xdb7, 0x874, 0xec8, 0xfd9, 0xcb6, 0x853, 0xa54, 0xdc9,
     0x432},
    // 5: fortress at dusk.
    {0x213, 0x746, 0xe96, 0xdbb, 0x857, 0x534, 0x423, 0xb99, 0x443, 0x232, 0x554, 0x99a, 0x667, 0x334, 0x745, 0x778,
     0xf94},
    // 6: night.
    {0x001, 0x113, 0x236, 0x99b, 0x446, 0x125, 0x114, 0x78a, 0x124, 0x012, 0x234, 0x357, 0x235, 0x113, 0x335, 0x446,
     0xff8},
    // 7: burning base.
    {0x100, 0x510, 0xc40, 0xf94, 0x743, 0x311, 0x200, 0xf62, 0x411, 0x200, 0x520, 0xf80, 0x720, 0x300, 0x422, 0x533,
     0xfc2},
};

const Theme& ThemeOf(int block) {
  // The attract and ending scenes' blocks (16-20): title day, dawn, night,
  // sunset, day.
  static constexpr int kSpecial[5] = {0, 1, 6, 2, 0};
  if (block >= 16 && block <= 20) return kThemes[kSpecial[block - 16]];
  return kThemes[block & 7];
}

uint16_t Dark(uint16_t c, int t, int n) { return Mix(c, 0x000, t, n); }
uint16_t Light(uint16_t c, int t, int n) { return Mix(c, 0xfff, t, n); }

// The scenery's palettes: none that the scene events' palette animations
// run on, so the scenery keeps its colours; the sky is in 11 and 12,
// where the stage-3 lightning flashes.
constexpr int kNearGround = 3, kNearBuildings = 4, kNearTrees = 5;
constexpr int kFarMountains = 8, kFarFields = 9;

// Colour c of layer-3 palette role p (1 mountains, 2 fields, 11 and 12
// the sky).
uint16_t FarColour(const Theme& th, int p, int c) {
  const uint16_t clouds[5] = {th.cloud_shade, Mix(th.cloud_shade, th.cloud, 1, 3), Mix(th.cloud_shade, th.cloud, 2, 3),
                              th.cloud, Light(th.cloud, 1, 2)};
  if (p == 1) {
    if (c < 3) return Mix(Mix(th.sky, th.horizon, 6, 9), th.horizon, c, 2);
    if (c < 6)
      return c == 3 ? th.far_mountain : c == 4 ? Mix(th.far_mountain, th.snow, 1, 3) : Dark(th.far_mountain, 1, 4);
    if (c < 9)
      return c == 6 ? th.near_mountain : c == 7 ? Mix(th.near_mountain, th.snow, 1, 4) : Dark(th.near_mountain, 1, 3);
    if (c == 9) return th.snow;
    return Mix(Light(th.hill, 1, 4), Dark(th.hill, 1, 3), c - 10, 4);
  }
  if (p == 2) {
    if (c < 5) return Mix(Light(th.hill, 1, 4), Dark(th.hill, 1, 3), c, 4);
    if (c < 10) return Mix(Light(th.tree, 1, 4), Dark(th.tree, 1, 2), c - 5, 4);
    return Mix(Light(th.field, 1, 5), Dark(th.field, 1, 3), c - 10, 4);
  }
  if (c >= 10) return clouds[c - 10];
  return p == 12 ? Mix(th.sky, th.horizon, c, 9) : Mix(th.zenith, th.sky, c, 9);
}

// Colour c of layer-2 palette role p (1 ground, 2 buildings, 3 trees).
uint16_t NearColour(const Theme& th, int p, int c) {
  if (p == 2) {
    const uint16_t v[15] = {Dark(th.wall, 2, 3),
                            Light(th.roof, 1, 4),
                            th.roof,
                            Dark(th.roof, 1, 3),
                            Light(th.wall, 1, 4),
                            th.wall,
                            Dark(th.wall, 1, 3),
                            Light(th.wall, 1, 2),
                            Dark(th.wall, 2, 3),
                            th.window,
                            Light(th.window, 1, 2),
                            0xf22,
                            Dark(th.wall, 1, 2),
                            th.roof,
                            th.wall};
    return v[c];
  }
  if (p == 3) {
    const uint16_t v[15] = {Dark(th.tree, 2, 3),
                            Light(th.tree, 1, 3),
                            th.tree,
                            Dark(th.tree, 1, 3),
                            0x643,
                            0x421,
                            0xf86,
                            th.tree,
                            th.tree,
                            th.tree,
                            th.tree,
                            th.tree,
                            th.tree,
                            th.tree,
                            th.tree};
    return v[c];
  }
  const uint16_t v[15] = {Dark(th.ground_deep, 1, 2),
                          Light(th.ground_top, 1, 3),
                          th.ground_top,
                          Dark(th.ground_top, 1, 3),
                          Light(th.ground, 1, 5),
                          th.ground,
                          Mix(th.ground, th.ground_deep, 1, 2),
                          th.ground_deep,
                          Dark(th.ground_deep, 1, 3),
                          Light(th.ground, 1, 3),
                          Dark(th.ground, 1, 3),
                          Light(th.ground_top, 2, 3),
                          th.ground_top,
                          th.ground,
                          th.ground_deep};
  return v[c];
}

// Text palettes: ink, shadow and a window fill (the message window's
// block uses colours 4 and 6).
uint16_t TextColour(int p, int c) {
  static constexpr uint16_t kInk[16] = {0xfff, 0xfff, 0xfe6, 0x8ef, 0xfd4, 0x6fe, 0xfa6, 0x9f9,
                                        0xf9f, 0xaaf, 0xfb3, 0x6f6, 0x6ff, 0xf6f, 0xff6, 0xfd3};
  const uint16_t ink = kInk[p & 15];
  switch (c) {
    case 0:
      return 0x000;
    case 1:
      return ink;
    case 2:
      return 0x113;
    case 4:
      return 0x236;
    case 6:
      return 0x358;
    default:
      return Mix(ink, 0x224, c % 4 + 1, 5);
  }
}

class Game final : public ScreenArt {
 public:
  TileEntry PageEntry(int layer, int page, int column, int row) const override {
    return layer == 2 ? Near(page, column, row) : Far(page, column, row);
  }
  uint16_t SetColour(int set, int block, int index) const override {
    const int p = index >> 4 & 31, c = index & 15;
    if (c == 15) return 0;
    uint16_t rgb = 0;
    switch (set) {
      case 0:
        rgb = TextColour(p, c);
        break;
      case 1:
        rgb = NearColour(ThemeOf(block), p == kNearBuildings ? 2 : p == kNearTrees ? 3 : 1, c);
        break;
      case 2:
        rgb = FarColour(ThemeOf(block), p == kFarMountains ? 1 : p == kFarFields ? 2 : p == 12 ? 12 : 11, c);
        break;
      default:
        return SpriteColour(p, c);
    }
    return uint16_t(0xf000 | rgb);
  }

 private:
  // The code layers 2 and 3 skip (0x1000 once the map streaming has added
  // its 0x1000 to every code).
  static constexpr uint16_t kBlank = 0x0000;

  static TileEntry Near(int page, int c, int r) {
    auto tile = [](int t, int palette) { return TileEntry{uint16_t(1 << 8 | t), uint16_t(palette)}; };
    if (r >= 14) return tile(9 + int(Hash(page, c, r) % 2), kNearGround);
    if (r >= 12) return tile(5 + int(Hash(page, c, r) % 4), kNearGround);
    if (r == 11) return tile(1 + c % 4, kNearGround);
    const uint32_t q = uint32_t(c / 2), s = Hash(page, q, 77) % 10;
    const bool left = c % 2 == 0;
    if (s >= 4 && s <= 6) {
      const int h = 2 + int(Hash(page, q, 5) % 3);
      if (r < 11 - h) return {kBlank, 0};
      if (r == 11 - h) return tile(left ? 16 : 17, kNearBuildings);
      if (r == 10) return tile(left ? 20 : 21, kNearBuildings);
      return tile(left ? 18 : 19, kNearBuildings);
    }
    if (s == 7 && left) {
      const int h = 3 + int(Hash(page, q, 6) % 3);
      if (r < 11 - h) return {kBlank, 0};
      return tile(r == 11 - h ? 22 : 23, kNearBuildings);
    }
    if (s >= 8 && Hash(page, uint32_t(c), 9) % 2 == 0 && r >= 9) return tile(r == 9 ? 24 : 25, kNearTrees);
    return {kBlank, 0};
  }

  static TileEntry Far(int page, int c, int r) {
    auto tile = [](int t, int palette) { return TileEntry{uint16_t(1 << 6 | t), uint16_t(palette)}; };
    if (r >= 3) return tile(8 * r + c % 4, r >= 5 ? kFarFields : kFarMountains);
    int v = 0;
    if (Hash(page, uint32_t(c / 2), uint32_t(r)) % 4 == 0) {
      v = 1 + c % 2;
    } else if (Hash(page, uint32_t(c), uint32_t(r) + 10) % 6 == 0) {
      v = 3;
    }
    return tile(8 * r + v, r == 2 ? 12 : 11);
  }
};

// ---- The tiles -------------------------------------------------------------

constexpr int kBayer[4] = {0, 2, 3, 1};

// Level 0..levels-1 of a gradient at position `at` of `span`, dithered.
int Gradient(int at, int span, int levels, int x, int y) {
  const int f = at * (levels - 1) * 4 / span;
  int level = f / 4;
  if (f % 4 > kBayer[(y & 1) * 2 + (x & 1)]) ++level;
  return std::min(level, levels - 1);
}

// A cloud over a picture `w` wide, shaded from its top.
void Cloud(Picture& p, float cx, float cy, float scale) {
  Picture c(p.w, p.h);
  pixelart::FillEllipse(c, cx - 12 * scale, cy + 2 * scale, 12 * scale, 7 * scale, 12);
  pixelart::FillEllipse(c, cx, cy - 3 * scale, 15 * scale, 10 * scale, 12);
  pixelart::FillEllipse(c, cx + 14 * scale, cy + 2 * scale, 11 * scale, 6 * scale, 12);
  pixelart::FillRect(c, int(cx - 22 * scale), int(cy + 2 * scale), int(44 * scale), int(6 * scale), 12);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      if (c.Get(x, y) == pixelart::kClear) continue;
      const bool top = c.Get(x, y - 2) == pixelart::kClear;
      const bool bottom = c.Get(x, y + 2) == pixelart::kClear;
      const float dy = float(y) - cy;
      uint8_t v = dy < -4 * scale ? 13 : dy < 2 * scale ? 12 : 11;
      if (top) v = 14;
      if (bottom) v = 10;
      p.Set(x, y, v);
    }
}

// Far mountains and hills as heights over a period of 128 pixels.
int Peaks(int x, std::initializer_list<std::pair<int, int>> peaks, int slope_num, int slope_den) {
  int h = 0;
  for (auto [px, height] : peaks)
    for (int shift : {-128, 0, 128}) h = std::max(h, height - std::abs(x - px - shift) * slope_num / slope_den);
  return h;
}
int FarHeight(int x) { return Peaks(x, {{14, 44}, {58, 30}, {96, 40}}, 5, 6); }
int NearHeight(int x) {
  return 12 + int(std::lround(5 * std::sin(x * 6.283185307 / 128) + 3 * std::sin(x * 6.283185307 / 32)));
}

// Page 65: 32 x 32 tiles, row r of a stage map page uses tiles 8r..8r+3.
Picture FarTiles() {
  Picture p(256, 256);
  for (int r = 0; r < 3; ++r)
    for (int v = 0; v < 4; ++v) {
      Picture t(32, 32);
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
          t.Set(x, y, uint8_t(r < 2 ? Gradient(r * 32 + y, 64, 10, x, y) : Gradient(y, 32, 10, x, y)));
      if (v == 1 || v == 2) {
        Picture wide(64, 32);
        Cloud(wide, 32, 16, 1.0f);
        pixelart::Blit(t, wide, v == 1 ? 0 : -32, 0);
      } else if (v == 3) {
        Picture small(32, 32);
        Cloud(small, 16, 18, 0.55f);
        pixelart::Blit(t, small, 0, 0);
      }
      pixelart::Blit(p, t, v * 32, r * 32);
    }
  // Mountains (rows 3 and 4 of a page: 64 pixels, the top at height 64).
  for (int k = 0; k < 4; ++k)
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 32; ++x) {
        const int gx = k * 32 + x, e = 64 - y;
        const int far = FarHeight(gx), near = NearHeight(gx);
        uint8_t v;
        if (e <= near) {
          v = uint8_t(10 + std::min(4, (near - e) / 3));
        } else if (e <= far) {
          const bool lit = FarHeight(gx + 1) < far || (FarHeight(gx + 1) == far && FarHeight(gx - 1) > far);
          v = far - e < 4 && far > 34 ? 9 : lit ? 4 : (gx + y) % 7 == 0 ? 5 : 3;
          if (e <= far - 12 && e > near + 6 && (gx * 3 + y) % 11 == 0) v = 6;
        } else {
          v = uint8_t(Gradient(y, 64, 3, x, y));
        }
        p.Set(gx % 32 + k * 32, 3 * 32 + y, v);
      }
  // Forest and fields (rows 5-7).
  for (int k = 0; k < 4; ++k) {
    Picture t(32, 96);
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 32; ++x) {
        const int band = y / 12;
        uint8_t v = uint8_t(10 + (band + ((k * 32 + x) / 16 + band) % 2) % 5);
        if (y < 10) v = uint8_t(Gradient(y, 10, 5, x, y));
        if ((y % 12) == 0) v = 14;
        t.Set(x, y, v);
      }
    // A tree line along the top and clumps in the fields.
    for (int i = 0; i < 4; ++i) {
      const float cx = float(i * 8 + 4 + int(Hash(uint32_t(k), uint32_t(i)) % 4));
      pixelart::FillEllipse(t, cx, 14, 5.5f, 7.0f, 8);
      pixelart::FillEllipse(t, cx - 1, 12, 4.0f, 5.0f, 6);
      pixelart::FillEllipse(t, cx - 2, 10, 2.0f, 2.5f, 5);
    }
    const float fx = float(6 + Hash(uint32_t(k), 9) % 20), fy = float(50 + Hash(uint32_t(k), 10) % 30);
    pixelart::FillEllipse(t, fx, fy, 6, 5, 9);
    pixelart::FillEllipse(t, fx - 1, fy - 1, 4, 3.5f, 7);
    pixelart::Blit(p, t, k * 32, 5 * 32);
  }
  return p;
}

// The ground's top edge over a period of 64 pixels.
int GroundEdge(int x) {
  return 3 + int(std::lround(2 * std::sin(x * 6.283185307 / 64) + std::sin(x * 6.283185307 / 16)));
}

// Page 17: 16 x 16 tiles; tile t at column t % 16, row t / 16.
Picture NearTiles() {
  Picture p(256, 256);
  auto at = [&](int t) { return std::pair<int, int>{(t % 16) * 16, (t / 16) * 16}; };
  // Ground edge (1-4), ground (5-8), deep ground (9-10).
  for (int k = 0; k < 4; ++k) {
    const auto [x0, y0] = at(1 + k);
    for (int x = 0; x < 16; ++x) {
      const int top = GroundEdge(k * 16 + x);
      for (int y = top; y < 16; ++y) {
        const int d = y - top;
        uint8_t v = d == 0 ? 11 : d < 2 ? 1 : d < 4 ? 2 : d < 5 ? 3 : d < 9 ? 4 : 5;
        if (d >= 5 && Hash(uint32_t(k * 16 + x), uint32_t(y)) % 13 == 0) v = 9;
        p.Set(x0 + x, y0 + y, v);
      }
    }
  }
  for (int k = 0; k < 6; ++k) {
    const auto [x0, y0] = at(5 + k);
    const bool deep = k >= 4;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        uint8_t v = deep ? uint8_t(6 + (y / 8 + (x + y) % 5 / 4)) : uint8_t(5 + (y + (x / 5 + k) % 3) / 11);
        const uint32_t h = Hash(uint32_t(k), uint32_t(x), uint32_t(y));
        if (h % 17 == 0) v = 9;
        if (h % 17 == 1) v = 10;
        if (!deep && (y + k * 3) % 16 == 7 && h % 3 != 0) v = 6;
        p.Set(x0 + x, y0 + y, std::min<uint8_t>(v, 10));
      }
  }
  // Buildings two tiles wide: roof (16, 17), walls (18, 19), base (20, 21).
  {
    Picture b(32, 48);
    pixelart::FillRect(b, 1, 6, 30, 42, 5);
    pixelart::FillRect(b, 1, 6, 3, 42, 4);
    pixelart::FillRect(b, 27, 6, 4, 42, 6);
    pixelart::FillPolygon(b, {{0, 7}, {6, 1}, {26, 1}, {32, 7}}, 2);
    pixelart::FillRect(b, 0, 6, 32, 2, 3);
    pixelart::FillRect(b, 6, 1, 20, 1, 1);
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col) {
        const int wx = 5 + col * 6, wy = 11 + row * 9;
        if (row == 2 && (col == 1 || col == 2)) continue;
        const uint8_t lit = Hash(uint32_t(col), uint32_t(row), 3) % 3 == 0 ? 8
                            : Hash(uint32_t(col), uint32_t(row)) % 2       ? 9
                                                                           : 10;
        pixelart::FillRect(b, wx, wy, 4, 5, lit);
        pixelart::FillRect(b, wx, wy + 5, 4, 1, 7);
      }
    pixelart::FillRect(b, 12, 36, 8, 12, 12);
    pixelart::FillRect(b, 12, 36, 8, 1, 7);
    pixelart::Outline(b, 0);
    for (int i = 0; i < 6; ++i) {
      const auto [x0, y0] = at(16 + i);
      const int sx = (i % 2) * 16, sy = i < 2 ? 0 : i < 4 ? 16 : 32;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) p.Set(x0 + x, y0 + y, b.Get(sx + x, sy + y));
    }
  }
  // A tower: top (22) with a beacon, body (23).
  {
    const auto [x0, y0] = at(22);
    Picture t(16, 32);
    pixelart::FillRect(t, 5, 6, 6, 26, 5);
    pixelart::FillRect(t, 5, 6, 2, 26, 4);
    pixelart::FillRect(t, 7, 0, 2, 6, 6);
    pixelart::FillEllipse(t, 8, 2, 2, 2, 11);
    for (int y = 8; y < 32; y += 6) pixelart::FillRect(t, 5, y, 6, 1, 3);
    pixelart::FillRect(t, 7, 16, 2, 3, 9);
    pixelart::Outline(t, 0);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        p.Set(x0 + x, y0 + y, t.Get(x, y));
        p.Set(x0 + 16 + x, y0 + y, t.Get(x, y + 16));
      }
  }
  // A tree: crown (24), crown and trunk (25).
  {
    const auto [x0, y0] = at(24);
    Picture t(16, 32);
    pixelart::FillRect(t, 7, 18, 3, 14, 4);
    pixelart::FillRect(t, 9, 18, 1, 14, 5);
    pixelart::FillEllipse(t, 8, 13, 7, 9, 3);
    pixelart::FillEllipse(t, 7, 11, 5.5f, 7, 2);
    pixelart::FillEllipse(t, 6, 8, 3, 3.5f, 1);
    pixelart::Outline(t, 0);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        p.Set(x0 + x, y0 + y, t.Get(x, y));
        p.Set(x0 + 16 + x, y0 + y, t.Get(x, y + 16));
      }
  }
  return p;
}

Page ToPage(const Picture& p) { return Page(p.px.begin(), p.px.end()); }

}  // namespace

std::string GamePalettesText() {
  std::string text = "# The demo disc's entry palettes (tools/alder_data/scenery.cpp).\n";
  char line[16];
  for (int block = 0; block < 6; ++block)
    for (int p = 0; p < 16; ++p) {
      text += std::to_string(block) + " " + std::to_string(p);
      for (int c = 0; c < 15; ++c) {
        // Objects, text, then the first stage's near and far scenery.
        const int set = block == 0 ? 3 : block == 1 ? 0 : block == 3 ? 2 : 1;
        std::snprintf(line, sizeof line, " %03x", GameArt().SetColour(set, 0, p * 16 + c) & 0xfff);
        text += line;
      }
      text += "\n";
    }
  return text;
}

const ScreenArt& GameArt() {
  static const Game art;
  return art;
}

Page GameScrollPage(int p) {
  if (p < 8) {
    Page text = ScrollPage(p);
    DrawTitleLogo(text, p);
    return text;
  }
  static const Page near = ToPage(NearTiles()), far = ToPage(FarTiles());
  if (p == kNearSceneryPage) return near;
  if (p == kFarSceneryPage) return far;
  return Page(size_t(kPageSide) * kPageSide, pixelart::kClear);
}

}  // namespace alder_data
