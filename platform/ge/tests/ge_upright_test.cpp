// Upright rectangles (raster.cpp's DrawUprightRect): a batch of sprites
// from a colour-indexed texture (swizzled or not), texel for pixel, one
// primitive (its vertices with colours or without) or each a strip of four, draws
// bit for bit what the general rectangle draws: cells, tiles and odd
// widths, odd texel starts, rows flipped and mirrored, corners given either way, cut by the
// scissor on every side, reaching the texture's last column and past it,
// the colour and depth changing inside the batch; every output format,
// blend, alpha test and depth write, at every vector width. And sprites
// drawn a call each (a layer's tiles) take the decisions made for the call
// before only while nothing they were made from has changed (or a texture
// of the same shape took the texture's place alone: a port's pages).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "ge/engine.h"
#include "ge/tests/ge_scene.h"

using namespace getest;

namespace {

constexpr int kTexW = 64, kTexH = 32;

struct Tex {
  alignas(16) uint8_t t4[kTexW * kTexH / 2];
  alignas(16) uint8_t t4_swizzled[kTexW * kTexH / 2];
  alignas(16) uint8_t t8[kTexW * kTexH];
  alignas(16) uint32_t pal[256];
};
Tex g_tex;

// Part-clear entries or not (a 5551 table's are clear or opaque).
void MakeTexels(bool part_clear) {
  g_rand = 31;
  for (uint8_t& b : g_tex.t4) b = uint8_t(Rand());
  for (uint8_t& b : g_tex.t8) b = uint8_t(Rand());
  Swizzle(g_tex.t4, g_tex.t4_swizzled, kTexW / 2, kTexH);
  for (int i = 0; i < 256; ++i) {
    const uint32_t a = i % 4 == 0 ? 0 : i % 4 == 1 || !part_clear ? 0xFF : Rand() & 0xFF;
    g_tex.pal[i] = (Rand() & 0xFFFFFF) | a << 24;
  }
}

enum Texels { kT4, kT4Swizzled, kT8 };

struct Case {
  const char* what;
  int psm;
  Texels tex;
  int blend;  // as SetBlendAndTests takes it
  bool atest, zwrite, clamp, part_clear;
};

// One sprite: corners (x0, y0) and (x1, y1) with texels (u0, v0), (u1, v1).
struct Rect {
  int x0, y0, x1, y1, u0, v0, u1, v1;
  uint32_t color;
  int z;
};

constexpr uint32_t kWhite = 0xFFFFFFFFu, kTint = 0xC080A0FFu;

// A batch as a layer's sprites come, with every case the upright way takes
// or leaves to the general one beside each other.
const Rect kBatch[] = {
    {16, 16, 24, 24, 0, 0, 8, 8, kWhite, 100},           // a text cell
    {16, 24, 24, 32, 8, 8, 16, 16, kWhite, 100},         // the next one down
    {24, 16, 32, 24, 3, 5, 11, 13, kWhite, 100},         // an odd first texel
    {40, 16, 56, 32, 16, 0, 32, 16, kWhite, 100},        // a 16-pixel tile
    {60, 10, 92, 42, 32, 0, 64, 32, kWhite, 100},        // a 32-pixel tile to the texture's last column
    {96, 16, 108, 22, 20, 4, 32, 10, kWhite, 100},       // 12 x 6
    {96, 30, 104, 31, 2, 7, 10, 8, kWhite, 100},         // one row
    {110, 16, 118, 24, 4, 12, 12, 4, kWhite, 100},       // rows flipped
    {120, 16, 128, 24, 12, 0, 4, 8, kWhite, 100},        // mirrored
    {138, 24, 130, 16, 12, 8, 4, 0, kWhite, 100},        // corners given right to left
    {130, 40, 138, 32, 4, 8, 12, 0, kWhite, 100},        // bottom corner first
    {140, 16, 156, 32, 56, 0, 72, 16, kWhite, 100},      // past the texture's last column
    {-4, 50, 12, 66, 0, 8, 16, 24, kWhite, 100},         // cut on the left
    {150, 50, 166, 66, 8, 4, 24, 20, kWhite, 100},       // cut on the right by the scissor
    {30, -6, 46, 10, 10, 2, 26, 18, kWhite, 100},        // cut at the top
    {50, 110, 66, 126, 6, 10, 22, 26, kWhite, 100},      // cut at the foot by the scissor
    {70, 60, 78, 68, 0, 0, 8, 8, kTint, 100},            // another colour inside the batch
    {78, 60, 86, 68, 8, 0, 16, 8, kTint, 100},
    {86, 60, 94, 68, 16, 0, 24, 8, kWhite, 100},         // and back
    {94, 60, 102, 68, 24, 0, 32, 8, kWhite, 4000},       // another depth
    {102, 60, 110, 68, 24, 8, 32, 16, kWhite, 100},      // and back
    {20, 80, 28, 88, 40, 24, 48, 32, kWhite, 100},       // to the texture's last row
    {30, 80, 38, 88, 40, 28, 48, 36, kWhite, 100},       // past it
    {40, 80, 48, 88, 0, 0, 8, 8, kWhite, 100},           // overdrawn by the next
    {44, 84, 52, 92, 8, 16, 16, 24, kWhite, 100},
    {60, 80, 60, 88, 0, 0, 0, 8, kWhite, 100},           // no width
    {70, 80, 78, 86, 0, 0, 8, 8, kWhite, 100},           // texels not for pixels
};

void Bind(const Case& c) {
  sceGuEnable(GU_TEXTURE_2D);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
  sceGuTexFilter(GU_NEAREST, GU_NEAREST);
  sceGuTexWrap(c.clamp ? GU_CLAMP : GU_REPEAT, c.clamp ? GU_CLAMP : GU_REPEAT);
  sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
  sceGuClutLoad(c.tex == kT8 ? 32 : 2, g_tex.pal);
  switch (c.tex) {
    case kT4:
    case kT4Swizzled:
      sceGuTexMode(GU_PSM_T4, 0, 0, c.tex == kT4Swizzled ? 1 : 0);
      sceGuTexImage(0, kTexW, kTexH, kTexW, c.tex == kT4Swizzled ? g_tex.t4_swizzled : g_tex.t4);
      break;
    case kT8:
      sceGuTexMode(GU_PSM_T8, 0, 0, 0);
      sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.t8);
      break;
  }
  SetBlendAndTests(c.blend, c.atest, c.zwrite);
}

// How the batch is drawn: one primitive of sprites, each sprite a strip of
// four (as the sprite manager draws), or one primitive of sprites whose
// vertices have no colour of their own (the material's, white); or either
// primitive of sprites after its first sprite drawn as a call of its own
// (an upright rectangle before them: the rest are decoded as integers
// alone, and those the upright way leaves make their floats from them).
enum Form { kSprites, kStrips, kPlainSprites, kSpritesAfterOne, kPlainSpritesAfterOne };

// The primitives of sprites `form` draws from `count` pairs of vertices at `v`.
template <typename V>
void DrawSprites(Form form, int vtype, const V* v, int count) {
  const int first = form == kSpritesAfterOne || form == kPlainSpritesAfterOne ? 1 : 0;
  if (first) sceGuDrawArray(GU_SPRITES, vtype, 2, nullptr, v);
  sceGuDrawArray(GU_SPRITES, vtype, 2 * (count - first), nullptr, v + 2 * first);
}

// The batch over a background of every colour, the scissor cutting its
// right and foot, in the given form; then the colour buffer and the depth
// buffer.
std::vector<uint32_t> DrawBatch(const Case& c, bool upright, Form form = kSprites,
                                const std::vector<Rect>& rects = {std::begin(kBatch), std::end(kBatch)}) {
  MakeTexels(c.part_clear);
  pf::ge::SetUprightRects(upright);
  Begin(c.psm);
  g_rand = 32;
  for (int i = 0; i < 16; ++i) {
    FlatRect(i * 12, 0, i * 12 + 12, 140, (Rand() & 0xFFFFFF) | uint32_t(i * 17) << 24);
  }
  Bind(c);
  sceGuScissor(0, 0, 160, 120);
  const int count = int(rects.size());
  if (form == kPlainSprites || form == kPlainSpritesAfterOne) {
    struct PV {
      uint16_t u, v;
      int16_t x, y, z;
    };
    static_assert(sizeof(PV) == 10);
    sceGuColor(kWhite);
    PV* v = static_cast<PV*>(sceGuGetMemory(2 * count * int(sizeof(PV))));
    for (int i = 0; i < count; ++i) {
      const Rect& r = rects[i];
      v[2 * i] = PV{uint16_t(r.u0), uint16_t(r.v0), int16_t(r.x0), int16_t(r.y0), int16_t(r.z)};
      v[2 * i + 1] = PV{uint16_t(r.u1), uint16_t(r.v1), int16_t(r.x1), int16_t(r.y1), int16_t(r.z)};
    }
    DrawSprites(form, GU_TEXTURE_16BIT | GU_VERTEX_16BIT | GU_TRANSFORM_2D, v, count);
  } else if (form == kStrips) {
    for (const Rect& r : rects) {
      TV* q = static_cast<TV*>(sceGuGetMemory(4 * sizeof(TV)));
      for (int k = 0; k < 4; ++k) {
        const bool right = k & 1, foot = k & 2;
        q[k] = TV{uint16_t(right ? r.u1 : r.u0), uint16_t(foot ? r.v1 : r.v0), r.color, int16_t(right ? r.x1 : r.x0),
                  int16_t(foot ? r.y1 : r.y0), int16_t(r.z), 0};
      }
      sceGuDrawArray(GU_TRIANGLE_STRIP, kTV, 4, nullptr, q);
    }
  } else {
    TV* v = static_cast<TV*>(sceGuGetMemory(2 * count * sizeof(TV)));
    for (int i = 0; i < count; ++i) {
      const Rect& r = rects[i];
      v[2 * i] = TV{uint16_t(r.u0), uint16_t(r.v0), r.color, int16_t(r.x0), int16_t(r.y0), int16_t(r.z), 0};
      v[2 * i + 1] = TV{uint16_t(r.u1), uint16_t(r.v1), r.color, int16_t(r.x1), int16_t(r.y1), int16_t(r.z), 0};
    }
    DrawSprites(form, kTV, v, count);
  }
  End();
  pf::ge::SetUprightRects(true);
  return ColourAndDepth(c.psm, 170, 130);
}

TEST(GeUpright, ABatchOfSpritesDrawsWhatTheGeneralRectangleDraws) {
  const Case cases[] = {
      {"4-bit, 5551, blended, alpha test (the text layers)", GU_PSM_5551, kT4, 1, true, false, false, false},
      {"4-bit, 5650, no blend", GU_PSM_5650, kT4, 0, false, false, false, false},
      {"4-bit, 4444, blended, clamped", GU_PSM_4444, kT4, 1, false, false, true, false},
      {"4-bit, 5551, alpha test alone", GU_PSM_5551, kT4, 0, true, false, false, false},
      {"4-bit, 5551, part-clear entries blended", GU_PSM_5551, kT4, 1, true, false, false, true},
      {"4-bit, 5551, depth written", GU_PSM_5551, kT4, 1, true, true, false, false},
      {"4-bit, 5650, depth written, no blend", GU_PSM_5650, kT4, 0, false, true, false, false},
      {"4-bit swizzled, 4444, blended, depth written", GU_PSM_4444, kT4Swizzled, 1, false, true, false, false},
      {"4-bit, 8888, blended", GU_PSM_8888, kT4, 1, true, false, false, false},
      {"4-bit swizzled, 5551, blended, alpha test", GU_PSM_5551, kT4Swizzled, 1, true, false, false, false},
      {"4-bit swizzled, 5650, no blend, clamped", GU_PSM_5650, kT4Swizzled, 0, false, false, true, false},
      {"8-bit, 5551, blended", GU_PSM_5551, kT8, 1, true, false, false, false},
      {"4-bit, 5650, additive", GU_PSM_5650, kT4, 2, false, false, false, true},
  };
  for (Vectors width : kEveryWidth) {
    pf::ge::SetFastPaths(true, width);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(WidthName(width)) + ", " + c.what);
      EXPECT_EQ(DrawBatch(c, false), DrawBatch(c, true));
      EXPECT_EQ(DrawBatch(c, false, kStrips), DrawBatch(c, true, kStrips)) << "as strips of four";
      EXPECT_EQ(DrawBatch(c, false, kPlainSprites), DrawBatch(c, true, kPlainSprites)) << "without vertex colours";
      EXPECT_EQ(DrawBatch(c, false, kSpritesAfterOne), DrawBatch(c, true, kSpritesAfterOne)) << "after one";
      EXPECT_EQ(DrawBatch(c, false, kPlainSpritesAfterOne), DrawBatch(c, true, kPlainSpritesAfterOne))
          << "without vertex colours, after one";
    }
  }
  pf::ge::SetFastPaths(true);
}

// Cells seven and eight pixels wide of every height from one row to nine,
// their rows forward and flipped, from the texture's first row, inside it,
// to its last row and past it, and above its first (wrapped or clamped),
// drawn as one pixel at a time draws them (a seven-pixel cell's next pixel
// kept).
TEST(GeUpright, CellsOfEveryHeightDrawWhatOnePixelAtATimeDraws) {
  std::vector<Rect> cells;
  for (int w : {7, 8}) {
    for (int h = 1; h <= 9; ++h) {
      const int x = 2 + 17 * (h - 1), y = w == 7 ? 0 : 60;
      auto cell = [&](int dx, int dy, int u, int v0, int v1, uint32_t color = kWhite) {
        cells.push_back({x + dx, y + dy, x + dx + w, y + dy + h, u, v0, u + w, v1, color, 100});
      };
      cell(0, 0, 2 * h, 0, h);                      // from the first row
      cell(8, 10, 8, 5, 5 + h);                     // inside
      cell(0, 20, 16, kTexH - h, kTexH);            // to the last row
      cell(8, 30, 24, kTexH - 2, kTexH - 2 + h);    // past it
      cell(0, 40, 32, 9 + h, 9);                    // flipped
      cell(8, 50, 40, h, 0);                        // flipped to the first row
      cell(0, 10, 48, 2, 2 - h);                    // flipped above it
      cell(8, 0, 56, 7, 7 + h, kTint);              // another colour
    }
  }
  const Case cases[] = {
      {"4-bit, 5551, blended, alpha test", GU_PSM_5551, kT4, 1, true, false, false, false},
      {"4-bit, 5650, no blend, clamped", GU_PSM_5650, kT4, 0, false, false, true, false},
      {"4-bit, 4444, part-clear entries blended", GU_PSM_4444, kT4, 1, true, false, false, true},
      {"4-bit, 5551, depth written", GU_PSM_5551, kT4, 1, true, true, false, false},
      {"4-bit, 5650, depth written, no blend", GU_PSM_5650, kT4, 0, false, true, false, false},
      {"4-bit swizzled, 5551, blended, alpha test", GU_PSM_5551, kT4Swizzled, 1, true, false, false, false},
  };
  for (const Case& c : cases) {
    pf::ge::SetFastPaths(false);
    const std::vector<uint32_t> one_at_a_time = DrawBatch(c, false, kSprites, cells);
    for (Vectors width : kEveryWidth) {
      pf::ge::SetFastPaths(true, width);
      SCOPED_TRACE(std::string(WidthName(width)) + ", " + c.what);
      EXPECT_EQ(DrawBatch(c, true, kSprites, cells), one_at_a_time);
      EXPECT_EQ(DrawBatch(c, false, kSprites, cells), one_at_a_time);
    }
  }
  pf::ge::SetFastPaths(true);
}

// A second table, and the texels of a second texture.
alignas(16) uint32_t g_pal2[16];
alignas(16) uint8_t g_t4_other[kTexW * kTexH / 2];
// Tables of clear and opaque entries (as 5551 tables are).
alignas(16) uint32_t g_pals[4][16];

// Sprites and filtered tiles a call each, with what their decisions are
// made from changing between the calls (a layer's tiles each with a table
// of its own among them), the decisions kept from one call to the next or
// made anew for each; then the colour buffer and the depth buffer.
std::vector<uint32_t> DrawOneACall(int psm, int blend, bool kept) {
  pf::ge::SetDecisionsKept(kept);
  MakeTexels(true);
  for (uint32_t& c : g_pal2) c = Rand() | 0x80000000u;
  for (uint8_t& b : g_t4_other) b = uint8_t(Rand());
  Begin(psm);
  g_rand = 33;
  for (int i = 0; i < 16; ++i) FlatRect(i * 12, 0, i * 12 + 12, 140, (Rand() & 0xFFFFFF) | uint32_t(i * 17) << 24);
  const Case c = {"", psm, kT4, blend, true, false, false, true};
  Bind(c);
  sceGuClutLoad(32, g_tex.pal);  // the 8-bit texture's entries too
  auto sprite = [](int x, int y, int u, int v, uint32_t color = kWhite, int z = 100) {
    Sprite(x, y, x + 8, y + 8, u, v, u + 8, v + 8, color, z);
  };
  // A tile of 16 texels drawn over 14 pixels (filtered, where the filter is).
  auto tile = [](int x, int y, int u, int v) { Sprite(x, y, x + 14, y + 14, u, v, u + 16, v + 16); };
  sprite(8, 8, 0, 0);
  sprite(16, 8, 8, 0);  // the same state
  sceGuClutLoad(2, g_pal2);
  sprite(24, 8, 16, 0);  // another table
  sceGuClutLoad(2, g_tex.pal);
  sprite(32, 8, 16, 0);  // the first again
  g_tex.pal[5] ^= 0x00FFFFFFu;
  g_tex.pal[6] ^= 0xFF000000u;
  sceGuClutLoad(2, g_tex.pal);
  sprite(40, 8, 16, 0);  // its contents changed, from the same address
  sceGuClutLoad(2, g_tex.pal);
  sprite(48, 8, 24, 0);  // loaded again unchanged
  sceGuClutMode(GU_PSM_8888, 1, 0xFF, 0);
  sprite(56, 8, 24, 0);  // the indices shifted
  sceGuClutMode(GU_PSM_8888, 0, 0x07, 0);
  sprite(64, 8, 24, 0);  // and masked
  sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_t4_other);
  sprite(72, 8, 0, 8);  // another texture
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.t4);
  sprite(80, 8, 0, 8);  // and back
  // Textures of one shape bound one after another, as a port binds its
  // pages (the decisions follow a texture that moved alone).
  sceGuClutLoad(2, g_pal2);
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_t4_other);
  sprite(8, 24, 8, 8);  // another texture and another table at once
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.t4);
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_t4_other);
  sprite(16, 24, 16, 8);  // moved twice before a draw
  sceGuTexImage(0, kTexW, kTexH, kTexW / 2, g_tex.t4);
  sprite(24, 24, 40, 8);  // another buffer width: texels of the rows below
  sceGuTexImage(0, kTexW, kTexH, kTexW / 2, g_t4_other);
  sprite(32, 24, 40, 8);  // moved at that width
  sceGuTexImage(0, kTexW / 2, kTexH, kTexW, g_tex.t4);
  sprite(40, 24, 4, 20);  // another size: the texture repeats sooner
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_t4_other);
  sceGuTexFilter(GU_LINEAR, GU_LINEAR);
  tile(48, 24, 8, 8);  // moved under another filter
  sceGuClutLoad(2, g_tex.pal);
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.t4);
  tile(100, 24, 24, 8);  // moved with another table: the filter's colours are the new table's
  sceGuTexFilter(GU_NEAREST, GU_NEAREST);
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.t4);
  sceGuClutLoad(2, g_tex.pal);
  sprite(64, 24, 0, 8);  // back to the first texture and table
  sceGuTexMode(GU_PSM_T8, 0, 0, 0);
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.t8);
  sprite(72, 24, 8, 8);  // an 8-bit texture
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.t4);  // its bytes and the swizzled copy's after them
  sprite(80, 24, 8, 8);  // moved
  sceGuClutLoad(2, g_pal2);
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.t8);
  sprite(88, 24, 8, 8);  // moved back under a shorter table
  sceGuClutLoad(32, g_tex.pal);
  sceGuTexMode(GU_PSM_T4, 0, 0, 0);
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.t4);
  sceGuTexMode(GU_PSM_T8, 0, 0, 0);
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.t8);
  sprite(80, 16, 0, 8);  // an 8-bit texture, its table already loaded
  sceGuTexMode(GU_PSM_T4, 0, 0, 0);
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.t4);
  sprite(88, 16, 0, 8);  // and back
  SetBlendAndTests(0, false, true);
  sprite(96, 16, 8, 8);  // depth written
  sceGuDisable(GU_DEPTH_TEST);
  sprite(104, 16, 8, 8);  // and not
  sprite(88, 8, 0, 8, kTint);  // another colour
  sprite(96, 8, 0, 8, kTint, 4000);  // another depth
  // A sheared quad (two triangles of the same state, another colour)
  // between two sprites.
  {
    TV* v = static_cast<TV*>(sceGuGetMemory(4 * sizeof(TV)));
    v[0] = TV{0, 0, kWhite, 104, 8, 100, 0};
    v[1] = TV{16, 0, kWhite, 124, 10, 100, 0};
    v[2] = TV{0, 16, kWhite, 106, 26, 100, 0};
    v[3] = TV{16, 16, kWhite, 126, 28, 100, 0};
    sceGuDrawArray(GU_TRIANGLE_STRIP, kTV, 4, nullptr, v);
  }
  sprite(128, 8, 32, 16, kTint, 4000);  // as the sprite before the quad
  // A layer's tiles, its tables changing between some of them.
  sceGuTexFilter(GU_LINEAR, GU_LINEAR);
  for (int i = 0; i < 8; ++i) {
    if (i == 3) sceGuClutLoad(2, g_pal2);
    if (i == 5) sceGuClutLoad(2, g_tex.pal);
    tile(8 + 14 * i, 40, 16 * (i % 4), 16 * (i / 4));
  }
  sceGuTexFilter(GU_NEAREST, GU_NEAREST);
  sprite(8, 60, 40, 0);  // a sprite after the tiles
  sceGuAlphaFunc(GU_GREATER, 0xC0, 0xFF);
  sprite(16, 60, 40, 0);  // another alpha reference
  // A layer's tiles, each with a table of its own of clear and opaque
  // entries, one of part-clear entries among them: drawn as sprites, then
  // as strips of four with their depths written (as the sprite manager
  // draws them), then from the 8-bit texture.
  for (auto& pal : g_pals) {
    for (int e = 0; e < 16; ++e) pal[e] = (Rand() & 0xFFFFFF) | (e % 5 == 0 ? 0u : 0xFF000000u);
  }
  auto strip = [](int x, int y, int u, int v) {
    TV* q = static_cast<TV*>(sceGuGetMemory(4 * sizeof(TV)));
    for (int k = 0; k < 4; ++k) {
      const int dx = k & 1 ? 8 : 0, dy = k & 2 ? 8 : 0;
      q[k] = TV{uint16_t(u + dx), uint16_t(v + dy), kWhite, int16_t(x + dx), int16_t(y + dy), 100, 0};
    }
    sceGuDrawArray(GU_TRIANGLE_STRIP, kTV, 4, nullptr, q);
  };
  for (int form = 0; form < 3; ++form) {
    if (form == 1) SetBlendAndTests(0, false, true);
    if (form == 2) {
      sceGuTexMode(GU_PSM_T8, 0, 0, 0);
      sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.t8);
    }
    for (int i = 0; i < 12; ++i) {
      sceGuClutLoad(2, i == 5 ? g_pal2 : g_pals[i % 4]);
      const int x = 8 + 12 * i, y = 76 + 16 * form, u = 8 * (i % 8), v = 8 * (form + i / 8);
      if (form == 0) sprite(x, y, u, v);
      else strip(x, y, u, v);
    }
  }
  sceGuTexMode(GU_PSM_T4, 0, 0, 0);
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.t4);
  sceGuDisable(GU_DEPTH_TEST);
  sceGuClutLoad(2, g_tex.pal);
  sceGuDisable(GU_BLEND);
  sprite(24, 60, 40, 8);  // no blend
  sceGuScissor(0, 0, 30, 120);
  sprite(26, 70, 40, 8);  // cut by a new scissor
  End();
  pf::ge::SetDecisionsKept(true);
  return ColourAndDepth(psm, 170, 130);
}

TEST(GeUpright, SpritesACallEachDrawWhatTheyDrawWithTheirOwnDecisions) {
  struct Format {
    const char* what;
    int psm, blend;
  } formats[] = {{"5551, blended", GU_PSM_5551, 1}, {"5650, additive", GU_PSM_5650, 2}, {"8888, blended", GU_PSM_8888, 1}};
  for (Vectors width : kEveryWidth) {
    pf::ge::SetFastPaths(true, width);
    for (const Format& f : formats) {
      SCOPED_TRACE(std::string(WidthName(width)) + ", " + f.what);
      EXPECT_EQ(DrawOneACall(f.psm, f.blend, true), DrawOneACall(f.psm, f.blend, false));
    }
  }
  pf::ge::SetFastPaths(true);
}

}  // namespace
