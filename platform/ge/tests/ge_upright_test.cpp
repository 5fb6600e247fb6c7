// Upright rectangles (raster.cpp's DrawUprightRect): a batch of sprites
// from a colour-indexed texture (swizzled or not), texel for pixel, draws
// bit for bit what the general rectangle draws: cells, tiles and odd
// widths, odd texel starts, rows flipped and mirrored, corners given either way, cut by the
// scissor on every side, reaching the texture's last column and past it,
// the colour and depth changing inside the batch; every output format,
// blend, alpha test and depth write, at every vector width.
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

// The batch over a background of every colour, the scissor cutting its
// right and foot; then the colour buffer and the depth buffer.
std::vector<uint32_t> DrawBatch(const Case& c, bool upright) {
  MakeTexels(c.part_clear);
  pf::ge::SetUprightRects(upright);
  Begin(c.psm);
  g_rand = 32;
  for (int i = 0; i < 16; ++i) {
    FlatRect(i * 12, 0, i * 12 + 12, 140, (Rand() & 0xFFFFFF) | uint32_t(i * 17) << 24);
  }
  Bind(c);
  sceGuScissor(0, 0, 160, 120);
  constexpr int kRects = int(std::size(kBatch));
  TV* v = static_cast<TV*>(sceGuGetMemory(2 * kRects * sizeof(TV)));
  for (int i = 0; i < kRects; ++i) {
    const Rect& r = kBatch[i];
    v[2 * i] = TV{uint16_t(r.u0), uint16_t(r.v0), r.color, int16_t(r.x0), int16_t(r.y0), int16_t(r.z), 0};
    v[2 * i + 1] = TV{uint16_t(r.u1), uint16_t(r.v1), r.color, int16_t(r.x1), int16_t(r.y1), int16_t(r.z), 0};
  }
  sceGuDrawArray(GU_SPRITES, kTV, 2 * kRects, nullptr, v);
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
    }
  }
  pf::ge::SetFastPaths(true);
}

}  // namespace
