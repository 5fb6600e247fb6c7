// The fast paths' spans at every width of vectors draw what they draw one
// pixel at a time, bit for bit, and what the general path draws: every
// output format, blend and texel fetch the modules use, with and without
// the alpha test and depth writes, on spans of every length from 1 to 600
// pixels starting at every alignment, over pixels, stencil bits and depths
// of every kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "ge/engine.h"
#include "ge/tests/ge_scene.h"

using namespace getest;

namespace {

// A buffer wide enough for two spans a row: 1 to 300 pixels from x 0-12, 300
// to 600 from x 320-335.
constexpr int kW = 1024, kRows = 300;
constexpr uint32_t kSpanFb = 0, kSpanDepth = 0x130000;
constexpr int kTexW = 512, kTexH = 8;

enum Fetch {
  kFlat,        // one colour a span, no texture
  kGouraud,     // colours across the span, no texture
  kTex5650,     // replaced
  kTex5551,     // modulated by a colour
  kTex4444,     // as it is
  kTex8888,     // as it is
  kClut4,       // 4-bit indices, binary alphas
  kClut4Mixed,  // 4-bit indices, every kind of alpha, swizzled
  kClut4Scaled, // 4-bit indices, a texel and a half a pixel
  kClut4Halved, // 4-bit indices, two texels a pixel, swizzled
  kClut8,       // 8-bit indices, every kind of alpha
  kClut8Swz,    // 8-bit indices, binary alphas, swizzled
  kLinear5551,  // bilinear, magnified, every other row mirrored
  kLinearTexel, // bilinear, 4-bit indices texel for pixel (each pixel a texel's centre)
  kLinearMirror,// bilinear, 8888 texel for pixel, mirrored
  kLinearClut4, // bilinear, 4-bit indices, every kind of alpha, shrunk (8 texels onto 7 pixels), wrapped
  kLinear4444,  // bilinear, shrunk the same
  kLinear8888,  // bilinear, shrunk the same
  kTurned8888,  // a turned and scaled walk, from left of the texture, wrapped
  kTurnedClamp, // the same, clamped
  kLinearTurned,// bilinear, 4-bit indices, u fixed along each span and v walking it (a turned picture, squeezed)
  kLinearTiles, // bilinear, 4-bit indices, rectangles of five rows shrunk as kLinearClut4, some squeezed tenfold down, some mirrored
  kClut4Cells,  // 4-bit indices, binary alphas, rectangles of eight, six or five rows, eight (or sixteen) pixels wide on the left
  kClut4CellsSwz, // the same, swizzled
  kLinearClamp, // bilinear 5551 magnified as kLinear5551, clamped, from the texture's left edge on or past its right one
  kClut4Short,  // 4-bit indices, every kind of alpha, rectangles of two rows a texel or two short of their width
  kFlatRects,   // one colour a rectangle of five rows, no texture
  kLinearClut4Swz, // bilinear, 4-bit indices shrunk as kLinearClut4, swizzled
  kLinearClut8Swz, // bilinear, 8-bit indices shrunk the same, swizzled
  kLinearSheared,  // bilinear, 4-bit indices swizzled, a texel a shade under a pixel, v fixed along each span, its rows sheared (a floor)
  kClut4Magnified, // 4-bit indices, binary alphas, rectangles of five rows magnified (an eighth of a texel a pixel, two texel rows down)
  kClut4Mirror,    // 4-bit indices, binary alphas, texel for pixel, mirrored (rows of 16 and 8 from odd and even texels)
  kClut4MirrorSwz, // the same, swizzled, every kind of alpha
  kTexOwnRects,    // the buffer's own format as it is, rectangles of five rows texel for pixel (a picture shown at its size)
  kTexRepeat,      // 5551 as it is, texel for pixel, a texture 16 texels wide repeated along the span (a tile's image over a wide piece)
  kTexRepeat8888,  // the same of 8888 texels 16 apart, rectangles of 40 rows (a wallpaper's image over the screen)
  kFlatOne,        // one colour for every span, part clear, no texture (a screen's fade: thousands of pixels of one colour)
  kClut4Translucent,    // 4-bit indices, every kind of alpha, modulated by a translucent colour or by white, rectangles of
                        // five rows texel for pixel, 16 to 64 pixels wide on the left, mostly from an even texel (sprites)
  kClut4TranslucentSwz, // the same, swizzled
  kFetches
};
const char* const kFetchNames[] = {"flat",         "gouraud",  "5650",      "5551 modulated", "4444",
                                   "8888",         "clut4",    "clut4 mixed swizzled", "clut4 scaled", "clut4 halved swizzled",
                                   "clut8 mixed",  "clut8 swizzled", "bilinear 5551", "bilinear clut4 texel for pixel",
                                   "bilinear 8888 mirrored", "bilinear clut4 shrunk",
                                   "bilinear 4444 shrunk", "bilinear 8888 shrunk",
                                   "8888 turned",  "8888 turned, clamped", "bilinear clut4 turned",
                                   "bilinear clut4 tiles", "clut4 cells", "clut4 cells swizzled",
                                   "bilinear 5551 clamped", "clut4 a texel short", "flat rectangles",
                                   "bilinear clut4 shrunk, swizzled", "bilinear clut8 shrunk, swizzled",
                                   "bilinear clut4 sheared, swizzled", "clut4 magnified",
                                   "clut4 mirrored", "clut4 mirrored, swizzled", "own format rectangles",
                                   "5551 repeated every 16 texels", "8888 repeated every 16 texels",
                                   "one colour for every span", "clut4 translucent rectangles",
                                   "clut4 translucent rectangles, swizzled"};
static_assert(std::size(kFetchNames) == kFetches);

struct Textures {
  alignas(16) uint8_t t4[kTexW * kTexH / 2], t4s[kTexW * kTexH / 2];
  alignas(16) uint8_t t8[kTexW * kTexH], t8s[kTexW * kTexH];
  alignas(16) uint16_t c16[3][kTexW * kTexH];
  alignas(16) uint32_t c32[kTexW * kTexH];
  alignas(16) uint32_t pal_binary[16], pal_mixed[256];
};
Textures g_t;

// Alphas that take each way through a blend and the alpha test (0x40), in
// runs of sixteen texels sometimes, so that whole vectors are opaque or clear.
uint32_t AlphaAt(int i) {
  const int run = (i / 16 + i / 80) % 4;
  if (run == 0) return 0xFF;
  if (run == 1) return 0;
  switch (Rand() % 5) {
    case 0: return 0;
    case 1: return 0xFF;
    case 2: return 0x40;
    default: return Rand() & 0xFF;
  }
}

void MakeTextures() {
  g_rand = 3;
  for (uint8_t& b : g_t.t4) b = uint8_t(Rand());
  for (uint8_t& b : g_t.t8) b = uint8_t(Rand());
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < kTexW * kTexH; ++i) {
      uint16_t h = uint16_t(Rand());
      if (k == 1) h = uint16_t((h & 0x7FFF) | (AlphaAt(i) >= 0x80 ? 0x8000 : 0));
      if (k == 2) h = uint16_t((h & 0x0FFF) | ((AlphaAt(i) >> 4) << 12));
      g_t.c16[k][i] = h;
    }
  }
  for (int i = 0; i < kTexW * kTexH; ++i) g_t.c32[i] = (Rand() & 0xFFFFFF) | AlphaAt(i) << 24;
  for (int i = 0; i < 16; ++i) g_t.pal_binary[i] = (Rand() & 0xFFFFFF) | (i % 5 == 0 ? 0u : 0xFF000000u);
  for (int i = 0; i < 256; ++i) g_t.pal_mixed[i] = (Rand() & 0xFFFFFF) | AlphaAt(i * 7) << 24;
  Swizzle(g_t.t4, g_t.t4s, kTexW / 2, kTexH);
  Swizzle(g_t.t8, g_t.t8s, kTexW, kTexH);
}

struct Case {
  int psm;
  // 0 none, 1 source alpha / one minus, 2 additive, 3 reverse subtract, 4
  // the destination times one minus the source colour (a darkening box), 5
  // the destination's colour and alpha subtracted
  int blend;
  Fetch fetch;
  bool atest, zwrite;
};

void BindFetch(Fetch f, int buffer_psm) {
  if (f == kFlat || f == kGouraud || f == kFlatRects || f == kFlatOne) {
    sceGuDisable(GU_TEXTURE_2D);
    sceGuShadeModel(GU_SMOOTH);
    return;
  }
  sceGuEnable(GU_TEXTURE_2D);
  sceGuTexFunc(f == kTex5650 ? GU_TFX_REPLACE : GU_TFX_MODULATE, GU_TCC_RGBA);
  const bool linear = f == kLinear5551 || f == kLinearClamp || f == kLinearTexel || f == kLinearMirror || f == kLinearClut4 ||
                      f == kLinear4444 || f == kLinear8888 || f == kLinearTurned || f == kLinearTiles ||
                      f == kLinearClut4Swz || f == kLinearClut8Swz || f == kLinearSheared;
  sceGuTexFilter(linear ? GU_LINEAR : GU_NEAREST, linear ? GU_LINEAR : GU_NEAREST);
  const bool clamp = f == kTurnedClamp || f == kLinearClamp;
  sceGuTexWrap(clamp ? GU_CLAMP : GU_REPEAT, clamp ? GU_CLAMP : GU_REPEAT);
  const void* img = nullptr;
  int psm = GU_PSM_8888;
  bool swizzled = false;
  switch (f) {
    case kTex5650: psm = GU_PSM_5650, img = g_t.c16[0]; break;
    case kTex5551:
    case kTexRepeat:
    case kLinearClamp:
    case kLinear5551: psm = GU_PSM_5551, img = g_t.c16[1]; break;
    case kTex4444:
    case kLinear4444: psm = GU_PSM_4444, img = g_t.c16[2]; break;
    case kTex8888:
    case kTexRepeat8888:
    case kLinearMirror:
    case kLinear8888:
    case kTurned8888:
    case kTurnedClamp: psm = GU_PSM_8888, img = g_t.c32; break;
    case kTexOwnRects:
      psm = buffer_psm;
      img = buffer_psm == GU_PSM_8888 ? static_cast<const void*>(g_t.c32) : g_t.c16[buffer_psm];
      break;
    case kClut4:
    case kClut4Scaled:
    case kClut4Magnified:
    case kClut4Mirror:
      sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
      sceGuClutLoad(2, g_t.pal_binary);
      psm = GU_PSM_T4, img = g_t.t4;
      break;
    case kClut4Cells:
    case kClut4CellsSwz:
      sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
      sceGuClutLoad(2, g_t.pal_binary);
      psm = GU_PSM_T4, img = f == kClut4Cells ? g_t.t4 : g_t.t4s, swizzled = f == kClut4CellsSwz;
      break;
    case kClut4Halved:
      sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
      sceGuClutLoad(2, g_t.pal_binary);
      psm = GU_PSM_T4, img = g_t.t4s, swizzled = true;
      break;
    case kClut4Mixed:
    case kClut4MirrorSwz:
    case kClut4Translucent:
    case kClut4TranslucentSwz:
    case kClut4Short:
    case kLinearTexel:
    case kLinearClut4:
    case kLinearTurned:
    case kLinearTiles:
    case kLinearClut4Swz:
    case kLinearSheared:
      sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
      sceGuClutLoad(2, g_t.pal_mixed);
      psm = GU_PSM_T4, img = g_t.t4s;
      swizzled = f == kClut4Mixed || f == kLinearClut4Swz || f == kLinearSheared || f == kClut4MirrorSwz ||
                 f == kClut4TranslucentSwz;
      if (f == kLinearTexel || f == kLinearClut4 || f == kLinearTurned || f == kLinearTiles || f == kClut4Translucent) {
        img = g_t.t4;
      }
      break;
    case kClut8:
      sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
      sceGuClutLoad(32, g_t.pal_mixed);
      psm = GU_PSM_T8, img = g_t.t8;
      break;
    default:  // kClut8Swz, kLinearClut8Swz
      sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
      sceGuClutLoad(32, g_t.pal_mixed);
      psm = GU_PSM_T8, img = g_t.t8s, swizzled = true;
      break;
  }
  sceGuTexMode(psm, 0, 0, swizzled ? 1 : 0);
  sceGuTexImage(0, f == kTexRepeat || f == kTexRepeat8888 ? 16 : kTexW, kTexH, f == kTexRepeat8888 ? 16 : kTexW, img);
}

// The span of row y: its first pixel and length (two a row).
void SpanOf(int y, int which, int& x0, int& n) {
  x0 = which == 0 ? y % 13 : 320 + (y * 5) % 16;
  n = which == 0 ? y + 1 : 600 - y;
}

// Draws the case's 600 spans with the fast paths at `widest` (general: the
// general path); the buffer's colour bytes, then its depths.
std::vector<uint8_t> DrawSpans(const Case& c, bool general, Vectors widest) {
  const int bpp = c.psm == GU_PSM_8888 ? 4 : 2;
  g_rand = 99;
  for (int i = 0; i < kW * kRows * bpp; i += 2) {
    const uint16_t r = uint16_t(Rand());
    std::memcpy(pf::Vram() + kSpanFb + i, &r, 2);
  }
  for (int i = 0; i < kW * kRows; ++i) {
    const uint16_t z = i % 7 == 0 ? 0 : i % 11 == 0 ? 0xFFFF : uint16_t(Rand());
    std::memcpy(pf::Vram() + kSpanDepth + i * 2, &z, 2);
  }
  pf::ge::SetFastPaths(!general, widest);
  sceGuInit();
  sceGuStart(GU_DIRECT, g_list);
  sceGuDrawBuffer(c.psm, VramOff(kSpanFb), kW);
  sceGuDepthBuffer(VramOff(kSpanDepth), kW);
  sceGuScissor(0, 0, kW, kRows);
  BindFetch(c.fetch, c.psm);
  SetBlendAndTests(c.blend, c.atest, c.zwrite);
  g_rand = 5;
  if (c.fetch == kTurned8888 || c.fetch == kTurnedClamp || c.fetch == kLinearTurned || c.fetch == kLinearSheared) {
    // Each span a strip whose texture coordinates turn across it (v moves
    // with x), from left of the texture and above it; turned bilinear, u
    // the same along the span, v stepping 8 texels over 7 pixels forward or
    // back. Sheared: a strip one row tall whose bottom edge lies a few
    // pixels left or right of its top (the triangles' spans start at other
    // u's), 248 texels over 249 pixels from a u with a fraction, left of the
    // texture or inside it (wrapped), every fourth mirrored, every fifth two
    // and a half texels a pixel.
    struct TFV {
      float u, v;
      uint32_t color;
      float x, y, z;
    };
    const bool column = c.fetch == kLinearTurned, sheared = c.fetch == kLinearSheared;
    for (int y = 0; y < kRows; ++y) {
      for (int which = 0; which < 2; ++which) {
        int x0, n;
        SpanOf(y, which, x0, n);
        float u0 = float((y * 7) % 90) - 40.5f, v0 = float(y % 13) - 6.25f;
        float u1 = column ? u0 : u0 + float(n) * 1.25f;
        float v1 = column ? v0 + float(y % 2 ? n : -n) * 8.0f / 7.0f : v0 + float(n) / 3.0f;
        float du = 0.5f, shift = 0.0f;  // the bottom edge's u and x from the top's
        if (sheared) {
          u0 += 0.3f * float(y % 5);
          u1 = u0 + float(n) * (y % 5 == 2 ? 2.5f : 248.0f / 249.0f);
          if (y % 4 == 3) std::swap(u0, u1);
          v0 = v1 = float(y % 13) + 0.25f;
          du = 0.0f, shift = float(y % 9 - 4);
        }
        const float z = float(y * 200);
        TFV* v = static_cast<TFV*>(sceGuGetMemory(4 * sizeof(TFV)));
        v[0] = TFV{u0, v0, 0xFFFFFFFFu, float(x0), float(y), z};
        v[1] = TFV{u1, v1, 0xFFFFFFFFu, float(x0 + n), float(y), z};
        v[2] = TFV{u0 + du, v0 + 1.0f, 0xFFFFFFFFu, float(x0) + shift, float(y + 1), z};
        v[3] = TFV{u1 + du, v1 + 1.0f, 0xFFFFFFFFu, float(x0 + n) + shift, float(y + 1), z};
        sceGuDrawArray(GU_TRIANGLE_STRIP, GU_TEXTURE_32BITF | GU_COLOR_8888 | GU_VERTEX_32BITF | GU_TRANSFORM_2D, 4,
                       nullptr, v);
      }
    }
  } else if (c.fetch == kGouraud) {
    for (int y = 0; y < kRows; ++y) {
      for (int which = 0; which < 2; ++which) {
        int x0, n;
        SpanOf(y, which, x0, n);
        const uint32_t a = (Rand() & 0xFFFFFF) | AlphaAt(y) << 24, b = (Rand() & 0xFFFFFF) | AlphaAt(y + 1) << 24;
        CV* v = static_cast<CV*>(sceGuGetMemory(4 * sizeof(CV)));
        const int16_t z = int16_t(y * 200);
        v[0] = CV{a, int16_t(x0), int16_t(y), z, 0};
        v[1] = CV{b, int16_t(x0 + n), int16_t(y), z, 0};
        v[2] = CV{a, int16_t(x0), int16_t(y + 1), z, 0};
        v[3] = CV{b, int16_t(x0 + n), int16_t(y + 1), z, 0};
        sceGuDrawArray(GU_TRIANGLE_STRIP, kCV, 4, nullptr, v);
      }
    }
  } else {
    TV* v = static_cast<TV*>(sceGuGetMemory(4 * kRows * sizeof(TV)));
    for (int y = 0; y < kRows; ++y) {
      for (int which = 0; which < 2; ++which) {
        int x0, n;
        SpanOf(y, which, x0, n);
        // Tiles: a rectangle every fifth row, five rows tall; none between.
        const bool tiles = c.fetch == kLinearTiles, flat_rects = c.fetch == kFlatRects;
        const bool magnified = c.fetch == kClut4Magnified, own = c.fetch == kTexOwnRects;
        const bool translucent = c.fetch == kClut4Translucent || c.fetch == kClut4TranslucentSwz;
        if ((tiles || flat_rects || magnified || own || translucent) && y % 5 != 0) n = 0;
        // Sprites: 16 to 64 pixels wide on the left, now and then three short.
        if (translucent && which == 0 && n != 0) n = 16 * (1 + (y / 5) % 4) - (y % 35 == 30 ? 3 : 0);
        const bool tall = c.fetch == kTexRepeat8888;
        if (tall && y % 40 != 0) n = 0;
        // Cells: a rectangle every eighth row, eight rows tall, six (a pair
        // after four) or five (an odd last row), eight pixels wide on the
        // left, now and then sixteen (a tile).
        const bool cells = c.fetch == kClut4Cells || c.fetch == kClut4CellsSwz;
        if (cells && y % 8 != 0) n = 0;
        if (cells && which == 0 && n != 0) n = y % 32 == 8 || y % 32 == 16 ? 16 : 8;
        // A texel or two short: every other row a rectangle two rows tall.
        const bool short_rows = c.fetch == kClut4Short;
        if (short_rows && y % 2 != 0) n = 0;
        const int cell_rows = y % 16 == 0 ? 8 : y % 48 == 8 ? 6 : 5;
        // Every other tile and magnified row mirrored: u runs back along it.
        const bool mirrored = (tiles && y % 10 == 5) || (c.fetch == kLinear5551 && y % 2 == 1);
        int u0 = c.fetch == kLinearClamp ? y % 3 + (which == 0 ? 0 : 100) : (y * 3) % 64;
        if (translucent && y % 15 != 0) u0 &= ~1;  // mostly from an even texel
        const bool back = c.fetch == kLinearMirror || c.fetch == kClut4Mirror || c.fetch == kClut4MirrorSwz;
        if (back) u0 += n;
        const int u1 = back                      ? u0 - n
                       : c.fetch == kLinearClut4 || c.fetch == kLinear4444 || c.fetch == kLinear8888 || tiles ||
                                 c.fetch == kLinearClut4Swz || c.fetch == kLinearClut8Swz
                           ? u0 + n * 8 / 7
                       : c.fetch == kClut4Scaled ? u0 + n * 3 / 2
                       : c.fetch == kClut4Halved ? u0 + n * 2
                       : magnified               ? u0 + n / 8 + 1
                       : c.fetch == kLinear5551 || c.fetch == kLinearClamp ? u0 + n * 3 / 4
                       : short_rows && n > 2     ? u0 + n - 1 - (y % 4 == 2 ? 1 : 0)
                                                 : u0 + n;
        uint32_t color = 0xFFFFFFFFu;
        // Now and then black: the darkening box then leaves every pixel as it is.
        if (c.fetch == kFlat || flat_rects) color = (y % 9 == 4 ? 0u : Rand() & 0xFFFFFF) | AlphaAt(y) << 24;
        if (c.fetch == kTex5551) color = 0xC080FF40u;
        if (c.fetch == kFlatOne) color = 0x9060C0A0u;
        if (translucent && y % 3 != 0) color = (Rand() & 0xFFFFFF) | 0x80000000u;
        // One colour at one depth: a run of rectangles on one set-up.
        const int16_t z = int16_t(c.fetch == kFlatOne ? 30000 : y * 200 + which);
        // Cells from every texture row in turn: most run past its last row
        // and wrap.
        const int v0 = cells ? (y / 8) % kTexH : y % kTexH;
        *v++ = TV{uint16_t(mirrored ? u1 : u0), uint16_t(v0), color, int16_t(x0), int16_t(y), z, 0};
        // Two texel rows a pixel row when shrunk: the rows are weighed half and half.
        const bool shrunk = c.fetch == kLinearClut4 || c.fetch == kLinear4444 || c.fetch == kLinear8888 ||
                            c.fetch == kLinearClut4Swz || c.fetch == kLinearClut8Swz;
        const int v1 = v0 + (tiles ? (y % 10 == 0 ? 50 : 6)
                             : cells                                 ? cell_rows
                             : own || translucent                    ? 5
                             : tall                                  ? 40
                             : shrunk || short_rows || magnified     ? 2
                                                                     : 1);
        const int y1 = y + (tall                                                ? 40
                            : tiles || flat_rects || magnified || own || translucent ? 5
                            : cells                                                  ? cell_rows
                            : short_rows                                             ? 2
                                                                                     : 1);
        *v++ = TV{uint16_t(mirrored ? u0 : u1), uint16_t(v1), color, int16_t(x0 + n), int16_t(y1), z, 0};
      }
    }
    sceGuDrawArray(GU_SPRITES, kTV, 4 * kRows, nullptr, v - 4 * kRows);
  }
  sceGuFinish();
  sceGuSync(0, 0);
  pf::ge::SetFastPaths(true);
  std::vector<uint8_t> out(pf::Vram() + kSpanFb, pf::Vram() + kSpanFb + kW * kRows * bpp);
  out.insert(out.end(), pf::Vram() + kSpanDepth, pf::Vram() + kSpanDepth + kW * kRows * 2);
  return out;
}

// Where two drawings part: the first byte apart as "x,y" of its buffer.
std::string FirstApart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int bpp) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const size_t colour = size_t(kW) * kRows * bpp;
    const bool depth = i >= colour;
    const size_t px = depth ? (i - colour) / 2 : i / size_t(bpp);
    return std::string(depth ? "depth" : "colour") + " at " + std::to_string(px % kW) + "," +
           std::to_string(px / kW);
  }
  return "nowhere";
}

// One test a buffer format, so that the four run side by side.
class GeSpans : public ::testing::TestWithParam<int> {};

TEST_P(GeSpans, EveryWidthDrawsWhatOnePixelAtATimeDraws) {
  MakeTextures();
  const int psm = GetParam();
  for (int blend = 0; blend < 6; ++blend) {
    for (int f = 0; f < kFetches; ++f) {
      // The alpha test and depth writes each on in half the cases: each
      // fetch takes every pairing of them across a format's blends (flat
      // rectangles without either with no blend, as the draw areas' masks,
      // and pictures of the buffer's format, as a port's shown picture).
      const int k = f + blend + (f == kFlatRects ? 2 : f == kTexOwnRects ? 1 : 0);
      const Case c{psm, blend, Fetch(f), (k & 1) != 0, (k & 2) != 0};
      const std::vector<uint8_t> one = DrawSpans(c, false, Vectors::kNone);
      const std::vector<uint8_t> general = DrawSpans(c, true, Vectors::kNone);
      const int bpp = psm == GU_PSM_8888 ? 4 : 2;
      std::string what = std::string(kFetchNames[f]) + ", format " + std::to_string(psm) + ", blend " +
                         std::to_string(blend) + (c.atest ? ", alpha test" : "") + (c.zwrite ? ", depth written" : "");
      EXPECT_TRUE(one == general) << what << ": one pixel at a time and the general path part at "
                                  << FirstApart(one, general, bpp);
      for (Vectors widest : {Vectors::kSse2, Vectors::kSsse3, Vectors::kAvx2, Vectors::kAvx512}) {
        const std::vector<uint8_t> wide = DrawSpans(c, false, widest);
        EXPECT_TRUE(wide == one) << what << ": " << WidthName(widest) << " part from one pixel at a time at "
                                 << FirstApart(wide, one, bpp);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, GeSpans, ::testing::Values(GU_PSM_5650, GU_PSM_5551, GU_PSM_4444, GU_PSM_8888));

// A wallpaper's rows (8888 texels repeated along rectangles of 40 rows),
// whose texture rows' colours become the buffer's bits once a rectangle
// where they do not depend on the buffer: every 16-bit format, without a
// blend and under the standard one (texture rows all opaque, and rows part
// clear, which are drawn as colours), with depth writes and without, drawn
// as one pixel at a time and the general path draw them.
TEST(GeSpanRows, RepeatedRowsAsBitsDrawWhatOnePixelAtATimeDraws) {
  MakeTextures();
  for (const int psm : {GU_PSM_5650, GU_PSM_5551, GU_PSM_4444}) {
    for (const int blend : {0, 1}) {
      for (const bool zwrite : {false, true}) {
        const Case c{psm, blend, kTexRepeat8888, false, zwrite};
        SCOPED_TRACE("format " + std::to_string(psm) + ", blend " + std::to_string(blend) +
                     (zwrite ? ", depth written" : ""));
        const std::vector<uint8_t> one = DrawSpans(c, false, Vectors::kNone);
        EXPECT_TRUE(DrawSpans(c, true, Vectors::kNone) == one) << "the general path";
        EXPECT_TRUE(DrawSpans(c, false, Vectors::kAvx512) == one) << "512-bit vectors";
      }
    }
  }
}

// A translucent sprite of 4-bit texels that lie in the rows it draws (a
// picture drawn over itself) reads each row's texels before it writes the
// row, at every width of vectors as one pixel at a time: its first row's
// first sixteen pixels are the bytes of the texels of the next 48.
TEST(GeSpanRows, ASpriteOverItsOwnTexelsReadsEachRowBeforeWritingIt) {
  alignas(16) static uint32_t pal[16];
  g_rand = 17;
  for (int i = 0; i < 16; ++i) pal[i] = (Rand() & 0xFFFFFF) | uint32_t(0x30 + 12 * i) << 24;
  std::vector<std::vector<uint32_t>> drawn;  // at each width, widest first
  std::vector<uint32_t> before;
  for (const Vectors widest : kEveryWidth) {
    pf::ge::SetFastPaths(true, widest);
    Begin(GU_PSM_5650);
    g_rand = 7;
    for (int i = 0; i < kStride * 24; ++i) {
      const uint16_t r = uint16_t(Rand());
      std::memcpy(pf::Vram() + kFb + 2 * i, &r, 2);
    }
    before = Region(GU_PSM_5650, 64, 24);
    sceGuEnable(GU_TEXTURE_2D);
    sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
    sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
    sceGuClutLoad(2, pal);
    sceGuTexMode(GU_PSM_T4, 0, 0, 0);
    // Texture rows of 512 bytes from the buffer's: texture row 2y is the
    // first 256 pixels of the buffer's row y.
    sceGuTexImage(0, 512, 512, 1024, pf::Vram() + kFb);
    SetBlendAndTests(1, false, false);
    Sprite(0, 8, 64, 24, 0, 16, 64, 32);
    End();
    pf::ge::SetFastPaths(true);
    drawn.push_back(Region(GU_PSM_5650, 64, 24));
  }
  EXPECT_NE(drawn.back(), before);
  for (size_t k = 0; k + 1 < drawn.size(); ++k) {
    EXPECT_EQ(drawn[k], drawn.back()) << WidthName(kEveryWidth[k]) << " part from one pixel at a time";
  }
}

}  // namespace
