// Kept triangles (raster_kept.h): a layer of textured quads drawn as
// triangles, the same tiles repeated a whole number of pixels apart and the
// layer drawn twice, draws bit for bit what it draws with nothing kept:
// every output format, blend, alpha test and depth write, 4-bit and direct
// texels, filtered and not, turned and squeezed as the port titles' layers
// are, at sub-pixel phases, cut by the scissor, sloped in depth, their
// strips crossing themselves; and texels, colour tables
// and texture colours changed between draws (by stores nothing reports)
// are drawn as they are now.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "ge/engine.h"
#include "ge/raster_kept.h"
#include "ge/tests/ge_scene.h"

using namespace getest;

namespace {

constexpr int kTexW = 64, kTexH = 32;

struct Tex {
  alignas(16) uint8_t t4[kTexW * kTexH / 2];
  alignas(16) uint16_t c16[kTexW * kTexH];
  alignas(16) uint32_t c32[kTexW * kTexH];
  alignas(16) uint32_t pal[16];
};
Tex g_tex;

// `two_alphas`: the colour table's colours opaque but the first, clear,
// which the texels take in whole columns and rows (a layer's tiles: their
// rows' colours opaque or clear, part-clear where the filter meets a clear
// texel).
void MakeTexels(bool two_alphas = false) {
  g_rand = 21;
  for (uint8_t& b : g_tex.t4) b = uint8_t(Rand());
  for (uint16_t& h : g_tex.c16) h = uint16_t(Rand());
  for (uint32_t& w : g_tex.c32) w = Rand() ^ (Rand() << 16);
  for (int i = 0; i < 16; ++i) {
    uint32_t a = i % 4 == 0 ? 0 : i % 4 == 1 ? 0xFF : Rand() & 0xFF;
    if (two_alphas) a = i == 0 ? 0 : 0xFF;
    g_tex.pal[i] = (Rand() & 0xFFFFFF) | a << 24;
  }
  if (two_alphas) {
    // Columns 4-7 of every 16 and rows 10 and 11 clear, the rest opaque.
    for (int k = 0; k < kTexW * kTexH / 2; ++k) {
      const int col = 2 * k % kTexW, row = 2 * k / kTexW;
      uint8_t& b = g_tex.t4[k];
      if ((b & 15) == 0) b |= 1;
      if ((b >> 4) == 0) b |= 16;
      if ((col % 16 >= 4 && col % 16 < 8) || row == 10 || row == 11) b = 0;
    }
  }
}

enum TexKind { kT4Filtered, k5551Filtered, k8888Filtered, k8888Nearest, kFromTheBuffer };

struct Case {
  const char* what;
  int psm;
  TexKind tex;
  bool turned;     // u down the quad, v across it (the squeezed layout's tiles)
  float phase;     // the layer's offset within a pixel
  int blend;       // as SetBlendAndTests takes it
  bool atest, zwrite, clamp;
  uint32_t color;  // modulates the texels
  // Every tile's strip crosses itself (its last two corners swapped): its
  // triangles overlap, and the second is drawn over the first.
  bool crossed;
  float width = 14.0f;  // a tile's, in pixels
  bool two_alphas = false;  // MakeTexels'
};

struct FV {
  float u, v;
  uint32_t color;
  float x, y, z;
};
constexpr int kFV = GU_TEXTURE_32BITF | GU_COLOR_8888 | GU_VERTEX_32BITF | GU_TRANSFORM_2D;

// A tile c.width pixels wide and 16 tall from the 16 x 16 texels at (u, v),
// flat in depth, sloped down it or sloped across it.
enum Slope { kFlat, kDown, kAcross };
// The tile's strip of four in list memory.
FV* TileStrip(const Case& c, float x, float y, float u, float v, Slope zslope) {
  FV* q = static_cast<FV*>(sceGuGetMemory(4 * sizeof(FV)));
  const float x1 = x + c.width, y1 = y + 16.0f;
  const float z0 = 1000.0f, z1 = zslope == kDown ? 9000.0f : 1000.0f, zr = zslope == kAcross ? 7000.0f : 0.0f;
  if (c.turned) {
    q[0] = FV{u + 16.0f, v, c.color, x, y, z0};
    q[1] = FV{u + 16.0f, v + 16.0f, c.color, x1, y, z0 + zr};
    q[2] = FV{u, v, c.color, x, y1, z1};
    q[3] = FV{u, v + 16.0f, c.color, x1, y1, z1 + zr};
  } else {
    q[0] = FV{u, v, c.color, x, y, z0};
    q[1] = FV{u + 16.0f, v, c.color, x1, y, z0 + zr};
    q[2] = FV{u, v + 16.0f, c.color, x, y1, z1};
    q[3] = FV{u + 16.0f, v + 16.0f, c.color, x1, y1, z1 + zr};
  }
  if (c.crossed) std::swap(q[2], q[3]);
  return q;
}

void Tile(const Case& c, float x, float y, float u, float v, Slope zslope) {
  sceGuDrawArray(GU_TRIANGLE_STRIP, kFV, 4, nullptr, TileStrip(c, x, y, u, v, zslope));
}

void Bind(const Case& c) {
  sceGuEnable(GU_TEXTURE_2D);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
  const bool linear = c.tex != k8888Nearest;
  sceGuTexFilter(linear ? GU_LINEAR : GU_NEAREST, linear ? GU_LINEAR : GU_NEAREST);
  sceGuTexWrap(c.clamp ? GU_CLAMP : GU_REPEAT, c.clamp ? GU_CLAMP : GU_REPEAT);
  switch (c.tex) {
    case kT4Filtered:
      sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
      sceGuClutLoad(2, g_tex.pal);
      sceGuTexMode(GU_PSM_T4, 0, 0, 0);
      sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.t4);
      break;
    case k5551Filtered:
      sceGuTexMode(GU_PSM_5551, 0, 0, 0);
      sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.c16);
      break;
    case k8888Filtered:
    case k8888Nearest:
      sceGuTexMode(GU_PSM_8888, 0, 0, 0);
      sceGuTexImage(0, kTexW, kTexH, kTexW, g_tex.c32);
      break;
    case kFromTheBuffer:
      // The draw buffer's own rows, which the layer's tiles write.
      sceGuTexMode(c.psm, 0, 0, 0);
      sceGuTexImage(0, 512, 256, kStride, pf::Vram() + kFb);
      break;
  }
  SetBlendAndTests(c.blend, c.atest, c.zwrite);
}

// A frame of the case's tiles begun, kept triangles on or off.
void Start(const Case& c, bool keep) {
  MakeTexels();
  pf::ge::SetKeptTriangles(keep);
  Begin(c.psm);
  Bind(c);
}

// The layer: a grid of tiles from three texel blocks (one at the
// texture's left edge), whole pixels apart, drawn twice over a background of
// every colour, the scissor cutting its last column and row; then the
// colour buffer and the depth buffer.
std::vector<uint32_t> DrawLayer(const Case& c, bool keep, uint64_t* hits = nullptr) {
  MakeTexels(c.two_alphas);
  pf::ge::SetKeptTriangles(keep);
  const uint64_t before = pf::ge::raster::fast::KeptHits();
  // The stencil bits set where the tiles are kept as the buffer's bits
  // (which keep the buffer's).
  Begin(c.psm, 0xFF000000u, c.two_alphas ? 0xFF : 0);
  g_rand = 22;
  for (int i = 0; i < 16; ++i) {
    FlatRect(i * 24, 0, i * 24 + 24, 200, (Rand() & 0xFFFFFF) | uint32_t(i * 17) << 24);
  }
  Bind(c);
  sceGuScissor(0, 0, 8 + 14 * 9 + 5, 4 + 16 * 6 + 9);
  const float blocks[3][2] = {{0, 0}, {16, 8}, {32, 16}};
  for (int pass = 0; pass < 2; ++pass) {
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 10; ++col) {
        const float* b = blocks[(row * 3 + col * (row % 2 + 1)) % 3];
        const float x = 8.0f + c.width * float(col) + c.phase, y = 4.0f + 16.0f * float(row) + c.phase * 0.5f;
        Tile(c, x, y, b[0], b[1], col % 3 == 2 ? kDown : row % 2 == 1 && col % 3 == 1 ? kAcross : kFlat);
      }
    }
  }
  End();
  pf::ge::SetKeptTriangles(true);
  if (hits) *hits = pf::ge::raster::fast::KeptHits() - before;
  return ColourAndDepth(c.psm, 160, 120);
}

TEST(GeKept, ALayerOfRepeatedTilesDrawsWhatItDrawsWithNothingKept) {
  const uint32_t white = 0xFFFFFFFFu, tint = 0xC080A0FFu;
  const Case cases[] = {
      {"turned 4-bit squeezed, blended, alpha test (the port layers)", GU_PSM_5551, kT4Filtered, true, 0.0f, 1, true,
       false, false, white, false},
      {"the same at a quarter pixel", GU_PSM_5551, kT4Filtered, true, 0.25f, 1, true, false, false, white, false},
      {"the same tinted, clamped, at 0.8", GU_PSM_5551, kT4Filtered, true, 0.8f, 1, true, false, true, tint, false},
      {"upright 4-bit, no blend, depth written", GU_PSM_5650, kT4Filtered, false, 0.5f, 0, false, true, true, white,
       false},
      {"upright 8888 unfiltered, additive", GU_PSM_4444, k8888Nearest, false, 0.3f, 2, false, false, false, tint,
       false},
      {"turned 5551, blended, alpha test, depth written", GU_PSM_8888, k5551Filtered, true, 0.6f, 1, true, true,
       true, white, false},
      {"turned 8888, blended", GU_PSM_5650, k8888Filtered, true, 0.0f, 1, false, false, false, tint, false},
      {"the draw buffer as its texture", GU_PSM_8888, kFromTheBuffer, true, 0.5f, 1, false, false, false, white,
       false},
      {"crossed strips, tinted, blended", GU_PSM_5551, kT4Filtered, true, 0.25f, 1, false, false, false, tint, true},
      {"crossed strips, additive, depth written", GU_PSM_5650, k5551Filtered, false, 0.5f, 2, false, true, false,
       tint, true},
      // Rows longer than the short outputs' sixteen pixels.
      {"turned 4-bit magnified, blended", GU_PSM_5551, kT4Filtered, true, 0.25f, 1, true, false, false, tint, false,
       23.0f},
      {"upright 8888 magnified, depth written", GU_PSM_4444, k8888Filtered, false, 0.5f, 0, false, true, false,
       white, false, 19.0f},
      // Rows whose every colour that passes is opaque or clear, and others,
      // as a layer's tiles have them (kept as the buffer's bits).
      {"turned 4-bit squeezed, opaque and clear, blended, alpha test", GU_PSM_5551, kT4Filtered, true, 0.25f, 1, true,
       false, false, white, false, 14.0f, true},
      {"the same unblended into 4444", GU_PSM_4444, kT4Filtered, true, 0.0f, 0, true, false, true, white, false, 14.0f,
       true},
      {"the same blended without the alpha test into 5650", GU_PSM_5650, kT4Filtered, true, 0.5f, 1, false, false,
       false, white, false, 14.0f, true},
      {"the same into 5551, tinted", GU_PSM_5551, kT4Filtered, true, 0.0f, 1, false, false, false, tint, false, 14.0f,
       true},
  };
  for (Vectors width : kEveryWidth) {
    pf::ge::SetFastPaths(true, width);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(WidthName(width)) + ", " + c.what);
      uint64_t hits = 0;
      const std::vector<uint32_t> none = DrawLayer(c, false);
      const std::vector<uint32_t> kept = DrawLayer(c, true, &hits);
      EXPECT_EQ(none, kept);
      // The repeated tiles came from what was kept (the buffer read as its
      // own texture changes under the tiles as they are drawn).
      if (c.tex != kFromTheBuffer) {
        EXPECT_GT(hits, 20u);
      }
    }
  }
  pf::ge::SetFastPaths(true);
}

// A tile drawn, then texels, the colour table or the texture colour changed
// by stores nothing reports, or the scissor or the filter changed, then the
// tile again elsewhere: as it is now.
TEST(GeKept, ChangedTexelsTablesAndColoursAreDrawnAsTheyAreNow) {
  const Case c = {"", GU_PSM_5551, kT4Filtered, true, 0.25f, 1, false, false, false, 0xFFFFFFFFu, false};
  enum Change { kNothing, kInside, kFilterReach, kFilterBefore, kMargin, kFar, kTable, kColour, kScissor, kNearest };
  const Change changes[] = {kNothing, kInside, kFilterReach, kFilterBefore, kMargin,
                            kFar,     kTable,  kColour,      kScissor,      kNearest};
  for (Change ch : changes) {
    SCOPED_TRACE(int(ch));
    auto draw = [&](bool keep) {
      Start(c, keep);
      Tile(c, 10.25f, 10.25f, 16, 8, kFlat);
      uint32_t color = c.color;
      switch (ch) {
        case kNothing: break;
        // The tile reads columns 16-31 and rows 8-23, and filtering the
        // texel past its last coordinate (column 32).
        case kInside: g_tex.t4[12 * kTexW / 2 + 10] ^= 0x11; break;
        case kFilterReach: g_tex.t4[20 * kTexW / 2 + 16] ^= 0x0F; break;
        // Filtering half a texel back (column 15, row 7), and the first
        // texel of the kept reach's margin for rounding (column 14, row 6).
        case kFilterBefore: g_tex.t4[7 * kTexW / 2 + 7] ^= 0xF0; break;
        case kMargin: g_tex.t4[6 * kTexW / 2 + 7] ^= 0x0F; break;
        case kFar: g_tex.t4[30 * kTexW / 2 + 30] ^= 0xFF; break;
        case kTable:
          g_tex.pal[g_tex.t4[12 * kTexW / 2 + 10] & 15] ^= 0x00FFFF00u;
          sceGuClutLoad(2, g_tex.pal);
          break;
        case kColour: color = 0x80FFFFFFu; break;
        case kScissor: sceGuScissor(0, 0, 66, 272); break;  // through the second tile
        case kNearest: sceGuTexFilter(GU_NEAREST, GU_NEAREST); break;
      }
      const Case again = {"", c.psm, c.tex, c.turned, c.phase, c.blend, c.atest, c.zwrite, c.clamp, color, false};
      Tile(again, 60.25f, 40.25f, 16, 8, kFlat);
      End();
      pf::ge::SetKeptTriangles(true);
      return Region(c.psm, 100, 70);
    };
    const uint64_t before = pf::ge::raster::fast::KeptHits();
    const std::vector<uint32_t> none = draw(false);
    EXPECT_EQ(none, draw(true));
    const uint64_t hits = pf::ge::raster::fast::KeptHits() - before;
    // Its two triangles from what was kept only when nothing they read changed.
    EXPECT_EQ(hits, ch == kNothing || ch == kFar ? 2u : 0u);
  }
}

}  // namespace

namespace {

// A screen of 300 tiles, each from texels of its own (no two share a key),
// drawn, then drawn again: the second time every tile's pair comes from
// what was kept (keys that share a place in the kept table are kept side
// by side), and the pixels are what nothing kept draws.
TEST(GeKept, AScreenOfDistinctTilesIsKeptWhole) {
  const Case c = {"", GU_PSM_5551, kT4Filtered, true, 0.0f, 1, true, false, true, 0xFFFFFFFFu, false};
  constexpr int kCols = 20, kRows = 15;
  auto draw = [&](bool keep, uint64_t& second_hits) {
    Start(c, keep);
    uint64_t before = 0;
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) before = pf::ge::raster::fast::KeptHits();
      for (int k = 0; k < kCols * kRows; ++k) {
        const float x = 4.0f + 14.0f * float(k % kCols), y = 4.0f + 16.0f * float(k / kCols);
        Tile(c, x, y, float(k % 48), float(k / 48), kFlat);
      }
    }
    End();
    second_hits = pf::ge::raster::fast::KeptHits() - before;
    pf::ge::SetKeptTriangles(true);
    return Region(c.psm, 8 + 14 * kCols, 8 + 16 * kRows);
  };
  uint64_t hits = 0;
  const std::vector<uint32_t> none = draw(false, hits);
  const std::vector<uint32_t> kept = draw(true, hits);
  EXPECT_EQ(none, kept);
  EXPECT_EQ(hits, uint64_t(2 * kCols * kRows));
}

}  // namespace

namespace {

// More distinct tiles than the kept table holds, then the first of them
// again: what the table made room for (another tile's pair now in a place
// a strip of four still names) is never drawn for them.
TEST(GeKept, TilesDrawnAgainAfterTheTableFilledAreDrawnAsTheyAre) {
  const Case c = {"", GU_PSM_5551, kT4Filtered, true, 0.0f, 1, true, false, true, 0xFFFFFFFFu, false};
  constexpr int kTiles = 6000, kAgain = 2000;
  auto draw = [&](bool keep) {
    Start(c, keep);
    // Each tile its own key: its phase in 1/16 pixel and its texels' place.
    auto tile = [&](int k) {
      const float x = 4.0f + 14.0f * float(k % 30) + float(k % 16) / 16.0f, y = 4.0f + 16.0f * float(k / 30 % 15);
      Tile(c, x, y, float(k / 16 % 48), float(k / 768 % 16), kFlat);
    };
    for (int k = 0; k < kTiles; ++k) tile(k);
    for (int k = 0; k < kAgain; ++k) tile(k);
    End();
    pf::ge::SetKeptTriangles(true);
    return Region(c.psm, 8 + 14 * 30, 8 + 16 * 15);
  };
  const std::vector<uint32_t> none = draw(false);
  EXPECT_EQ(none, draw(true));
}

}  // namespace

namespace {

// A tile found again as a strip of four takes the decisions the one before
// it was set up with only while nothing they were made from has changed:
// the colour table loaded again (the same colours or others), the blend,
// the scissor or the filter changed between two such tiles (the same
// vertices drawn again, so that nothing else changes).
TEST(GeKept, AStripFoundAgainTakesTheDecisionsBeforeOnlyWhileNothingChanged) {
  const Case c = {"", GU_PSM_5551, kT4Filtered, true, 0.25f, 1, false, false, false, 0xFFFFFFFFu, false};
  enum Change { kNothing, kSameTable, kOtherTable, kBlend, kScissor, kNearest };
  for (Change ch : {kNothing, kSameTable, kOtherTable, kBlend, kScissor, kNearest}) {
    SCOPED_TRACE(int(ch));
    auto draw = [&](bool keep) {
      Start(c, keep);
      // Kept, and found by its strip, then drawn twice more with the change
      // between.
      Tile(c, 10.25f, 10.25f, 16, 8, kFlat);
      Tile(c, 40.25f, 10.25f, 16, 8, kFlat);
      const FV* again = TileStrip(c, 70.25f, 10.25f, 16, 8, kFlat);
      sceGuDrawArray(GU_TRIANGLE_STRIP, kFV, 4, nullptr, again);
      switch (ch) {
        case kNothing: break;
        case kSameTable: sceGuClutLoad(2, g_tex.pal); break;
        case kOtherTable:
          for (uint32_t& p : g_tex.pal) p ^= 0x00FF00FFu;
          sceGuClutLoad(2, g_tex.pal);
          break;
        case kBlend: sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_FIX, 0, 0xFFFFFF); break;
        case kScissor: sceGuScissor(0, 0, 76, 272); break;  // through the tile
        case kNearest: sceGuTexFilter(GU_NEAREST, GU_NEAREST); break;
      }
      sceGuDrawArray(GU_TRIANGLE_STRIP, kFV, 4, nullptr, again);
      End();
      pf::ge::SetKeptTriangles(true);
      return Region(c.psm, 130, 40);
    };
    const std::vector<uint32_t> none = draw(false);
    EXPECT_EQ(none, draw(true));
  }
}

}  // namespace
