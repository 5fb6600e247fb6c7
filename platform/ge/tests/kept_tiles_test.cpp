// Filtered tiles drawn again keep their rows' lerps by what the rows are
// made of: a second drawing of a layer of tiles, after a change to their
// texels, colour table or placing, draws with the fast paths what it draws
// one pixel at a time, bit for bit (the first drawing made the kept rows the
// second finds or must not find).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ge/engine.h"
#include "ge/tests/ge_scene.h"

using namespace getest;

namespace {

constexpr int kTexW = 64, kTexH = 64;  // four tiles of 32 x 32 texels
constexpr uint32_t kTileFb = 0, kTileDepth = 0x88000;
constexpr int kW = 512, kH = 272;

alignas(16) uint8_t g_texels[kTexW * kTexH / 2];
alignas(16) uint32_t g_clut[16];

// Where and how a layer's tiles are drawn.
struct Layout {
  int x = 10, y = 10;          // the first tile's corner
  float du = 0, dv = 0;        // texture coordinates moved on by a part of a texel
  int width = 28, height = 28;           // pixels of a tile
  int texel_cols = 32, texel_rows = 32;  // of its texels
  bool upside_down = false;    // v runs back
  int scissor_top = 0, scissor_bottom = 272;
  // The buffer's format, the blend (as SetBlendAndTests takes it), the
  // alpha test (GU_ALWAYS: none) and depth writes.
  int psm = GU_PSM_5551, blend = 1, afunc = GU_GREATER, aref = 0x40;
  bool zwrite = true;
  // The texels: random, or wide opaque and clear parts (whole rows of a
  // tile all passing opaque, all failing, or both, between blended ones).
  bool parts = false;
  // Layers of the first drawing, each v a sixteenth of a texel further on
  // (sixteen keep more tiles than the kept tiles hold).
  int layers = 1;
};

struct TFV {
  float u, v;
  uint32_t color;
  float x, y, z;
};

void MakeTexture(bool parts) {
  g_rand = 17;
  for (uint8_t& b : g_texels) b = uint8_t(Rand());
  for (int i = 0; i < 16; ++i) {
    const uint32_t a = i % 4 == 0 ? 0 : i % 4 == 1 ? 0x40 : i % 4 == 2 ? 0xA0 : 0xFF;
    g_clut[i] = (Rand() & 0xFFFFFF) | a << 24;
  }
  if (!parts) return;
  // Rows 0-47 of opaque texels (entries 3, 7, 11, 15) but for a clear
  // last column (entry 0) in rows 16-31, rows 48-63 clear to column 40 and
  // random from there: the four tiles' rows opaque, clear, and mixed where
  // their filters meet (in rows 16-31 only in a row's last pixels).
  for (int y = 0; y < kTexH; ++y) {
    for (int x = 0; x < kTexW; ++x) {
      uint8_t& b = g_texels[(y * kTexW + x) / 2];
      const bool clear = y < 48 ? y >= 16 && y < 32 && x % 32 == 31 : x <= 40;
      const int i = clear ? 0 : y < 48 ? int(Rand() % 4) * 4 + 3 : int(b >> (x % 2 * 4) & 15);
      b = uint8_t(x % 2 ? (b & 0x0F) | i << 4 : (b & 0xF0) | i);
    }
  }
}

// A layer of 7 x 5 tiles (of 32 x 32 texels onto 28 x 28 pixels unless the
// layout says otherwise; the texture's four in turn, 28 pixels apart),
// filtered, blended, tested and written as the layout says.
void DrawLayer(const Layout& l) {
  sceGuStart(GU_DIRECT, g_list);
  sceGuDrawBuffer(l.psm, VramOff(kTileFb), kW);
  sceGuDepthBuffer(VramOff(kTileDepth), kW);
  sceGuScissor(0, l.scissor_top, kW, l.scissor_bottom);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
  sceGuTexFilter(GU_LINEAR, GU_LINEAR);
  sceGuTexWrap(GU_REPEAT, GU_REPEAT);
  sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
  sceGuClutLoad(2, g_clut);
  sceGuTexMode(GU_PSM_T4, 0, 0, 0);
  sceGuTexImage(0, kTexW, kTexH, kTexW, g_texels);
  sceGuTexFlush();
  sceGuDisable(GU_BLEND);
  sceGuDisable(GU_ALPHA_TEST);
  sceGuDisable(GU_DEPTH_TEST);
  SetBlendAndTests(l.blend, false, l.zwrite);
  if (l.afunc != GU_ALWAYS) {
    sceGuAlphaFunc(l.afunc, l.aref, 0xFF);
    sceGuEnable(GU_ALPHA_TEST);
  }
  for (int j = 0; j < 5; ++j) {
    for (int i = 0; i < 7; ++i) {
      const int t = (i + j) % 4;
      const float u0 = float(t % 2 * 32) + l.du, v0 = float(t / 2 * 32) + l.dv, u1 = u0 + float(l.texel_cols);
      const float rows = float(l.texel_rows);
      const float top = l.upside_down ? v0 + rows : v0, bottom = l.upside_down ? v0 : v0 + rows;
      const float x = float(l.x + 28 * i), y = float(l.y + 28 * j), z = float(1000 * j + i);
      TFV* v = static_cast<TFV*>(sceGuGetMemory(2 * sizeof(TFV)));
      v[0] = TFV{u0, top, 0xFFFFFFFFu, x, y, z};
      v[1] = TFV{u1, bottom, 0xFFFFFFFFu, x + float(l.width), y + float(l.height), z};
      sceGuDrawArray(GU_SPRITES, GU_TEXTURE_32BITF | GU_COLOR_8888 | GU_VERTEX_32BITF | GU_TRANSFORM_2D, 2, nullptr, v);
    }
  }
  sceGuFinish();
  sceGuSync(0, 0);
}

// What the first drawing's layout takes, and what changes after it: the
// texture, the table or the second drawing's layout (null: nothing).
struct Change {
  const char* what;
  void (*first)(Layout&);
  void (*apply)(Layout&);
};

// The first layer, the change, the second layer over it at `widest`; the
// buffer's colour bytes, then its depths.
std::vector<uint8_t> DrawTwice(const Change& c, bool fast, Vectors widest) {
  Layout l;
  if (c.first) c.first(l);
  MakeTexture(l.parts);
  g_rand = 99;
  for (int i = 0; i < kW * kH * 2; i += 2) {
    const uint16_t r = uint16_t(Rand());
    std::memcpy(pf::Vram() + kTileFb + i, &r, 2);
    std::memcpy(pf::Vram() + kTileDepth + i, &r, 2);
  }
  pf::ge::SetFastPaths(fast, widest);
  sceGuInit();
  for (int k = 0; k < l.layers; ++k) {
    Layout m = l;
    m.dv += float(k) / 16;
    DrawLayer(m);
  }
  // Elsewhere at whole pixels, over what the first drew.
  l.x += 3, l.y += 17, l.scissor_bottom = kH;
  if (c.apply) c.apply(l);
  DrawLayer(l);
  pf::ge::SetFastPaths(true);
  std::vector<uint8_t> out(pf::Vram() + kTileFb, pf::Vram() + kTileFb + kW * kH * 2);
  out.insert(out.end(), pf::Vram() + kTileDepth, pf::Vram() + kTileDepth + kW * kH * 2);
  return out;
}

// Texels x to x + 5 of row y one more in the table (an opaque one in
// four).
void NextTexels(int x, int y) {
  for (int c = x; c < x + 6; ++c) {
    uint8_t& b = g_texels[(y * kTexW + c) / 2];
    const int i = ((c % 2 ? b >> 4 : b) + 1) & 15;
    b = uint8_t(c % 2 ? (b & 0x0F) | i << 4 : (b & 0xF0) | i);
  }
}

// Each change drawn twice by the fast paths of each width, against one
// pixel at a time.
template <size_t N>
void ExpectSameEveryWidth(const Change (&changes)[N]) {
  for (const Change& c : changes) {
    const std::vector<uint8_t> one = DrawTwice(c, false, Vectors::kNone);
    for (Vectors widest : {Vectors::kAvx2, Vectors::kAvx512}) {
      const std::vector<uint8_t> wide = DrawTwice(c, true, widest);
      size_t at = 0;
      while (at < one.size() && one[at] == wide[at]) ++at;
      EXPECT_EQ(at, one.size()) << c.what << ", " << WidthName(widest) << ": apart at byte " << at;
    }
  }
}

TEST(GeKeptTiles, TilesDrawnAgainDrawWhatOnePixelAtATimeDraws) {
  const Change changes[] = {
      {"nothing", nullptr, nullptr},
      {"texels in a tile's middle row", nullptr, [](Layout&) { NextTexels(37, 13); }},
      {"texels in the last texel row a tile reads", nullptr, [](Layout&) { NextTexels(40, 31); }},
      {"texels from a tile's first column", nullptr, [](Layout&) { NextTexels(32, 20); }},
      {"a colour of the table", nullptr, [](Layout&) { g_clut[7] ^= 0x00804020u; }},
      {"an alpha of the table", nullptr, [](Layout&) { g_clut[6] = (g_clut[6] & 0xFFFFFF) | 0x30000000u; }},
      {"v a sixteenth of a texel on", nullptr, [](Layout& l) { l.dv = 0.0625f; }},
      {"v a quarter of a texel on", nullptr, [](Layout& l) { l.dv = 0.25f; }},
      {"v a texel on", nullptr, [](Layout& l) { l.dv = 1.0f; }},
      {"u a quarter of a texel on", nullptr, [](Layout& l) { l.du = 0.25f; }},
      {"u a texel on (the other half of a byte first)", nullptr, [](Layout& l) { l.du = 1.0f; }},
      {"upside down", nullptr, [](Layout& l) { l.upside_down = true; }},
      {"a pixel shorter", nullptr, [](Layout& l) { l.height = 27; }},
      {"cut at the top by the scissor", nullptr, [](Layout& l) { l.scissor_top = 40; }},
      // Groups of eight pixels after sixteen, or alone.
      {"20 pixels wide", [](Layout& l) { l.width = 20; }, [](Layout&) { NextTexels(36, 7); }},
      {"12 pixels wide from 16 texels", [](Layout& l) { l.width = 12, l.texel_cols = 16; }, nullptr},
      // Narrower than a group: a small glyph scaled up or down.
      {"7 pixels wide from 5 texels", [](Layout& l) { l.width = 7, l.height = 7, l.texel_cols = 5, l.texel_rows = 5; },
       [](Layout&) { NextTexels(33, 2); }},
      {"5 pixels wide from 8 texels, a quarter texel on", [](Layout& l) { l.width = 5, l.texel_cols = 8; },
       [](Layout& l) { l.du = 0.25f; }},
      {"a pixel wide", [](Layout& l) { l.width = 1, l.texel_cols = 3; }, nullptr},
      // The last tiles' 26 and 27 rows read the same texel rows.
      {"magnified, cut at the bottom a row further down",
       [](Layout& l) { l.texel_rows = 16, l.scissor_bottom = l.y + 4 * 28 + 26; },
       [](Layout& l) { l.scissor_bottom = l.y + 4 * 28 + 27; }},
  };
  ExpectSameEveryWidth(changes);
}

// Without depth writes a kept tile's rows whose pixels each pass opaque or
// fail go out as the buffer's bits, made for one buffer format, blend and
// alpha test: each such state, and the next drawing under another state
// than the one its rows were made for.
TEST(GeKeptTiles, RowsOutUnderEachStateDrawWhatOnePixelAtATimeDraws) {
  auto parts = [](Layout& l) { l.parts = true, l.zwrite = false; };
  const Change changes[] = {
      {"5551, the standard blend, alpha over 0x40", parts, nullptr},
      {"5650", [](Layout& l) { l.parts = true, l.zwrite = false, l.psm = GU_PSM_5650; }, nullptr},
      {"4444", [](Layout& l) { l.parts = true, l.zwrite = false, l.psm = GU_PSM_4444; }, nullptr},
      {"no blend", [](Layout& l) { l.parts = true, l.zwrite = false, l.blend = 0; }, nullptr},
      {"the additive blend", [](Layout& l) { l.parts = true, l.zwrite = false, l.blend = 2; }, nullptr},
      {"no alpha test", [](Layout& l) { l.parts = true, l.zwrite = false, l.afunc = GU_ALWAYS; }, nullptr},
      {"no blend or alpha test", [](Layout& l) { l.parts = true, l.zwrite = false, l.blend = 0, l.afunc = GU_ALWAYS; },
       nullptr},
      {"alpha under 0xA0", [](Layout& l) { l.parts = true, l.zwrite = false, l.afunc = GU_LESS, l.aref = 0xA0; },
       nullptr},
      {"random texels", [](Layout& l) { l.zwrite = false; }, nullptr},
      {"20 pixels wide", [](Layout& l) { l.parts = true, l.zwrite = false, l.width = 20; }, nullptr},
      {"12 pixels wide from 16 texels",
       [](Layout& l) { l.parts = true, l.zwrite = false, l.width = 12, l.texel_cols = 16; }, nullptr},
      // Made for one state, drawn under another.
      {"then alpha over 0xFE", parts, [](Layout& l) { l.aref = 0xFE; }},
      {"then alpha at or over 0", parts, [](Layout& l) { l.afunc = GU_GEQUAL, l.aref = 0; }},
      {"then no blend", parts, [](Layout& l) { l.blend = 0; }},
      {"then the additive blend", parts, [](Layout& l) { l.blend = 2; }},
      {"then 4444", parts, [](Layout& l) { l.psm = GU_PSM_4444; }},
      {"then depths written", parts, [](Layout& l) { l.zwrite = true; }},
      {"then a tile's texels", parts, [](Layout&) { NextTexels(8, 20); }},
      // Tiles made again over ones made for the same state.
      {"then every tile's texels, after sixteen layers", [](Layout& l) { l.parts = true, l.zwrite = false, l.layers = 16; },
       [](Layout&) {
         for (int y = 0; y < kTexH; y += 2) NextTexels(y % 58, y);
       }},
      {"then a colour of the table", parts, [](Layout&) { g_clut[7] ^= 0x00804020u; }},
      {"then 20 pixels wide", parts, [](Layout& l) { l.width = 20; }},
  };
  ExpectSameEveryWidth(changes);
}

}  // namespace
