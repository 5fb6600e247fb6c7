// Kept pictures (raster_kept_picture.h): a scaled picture drawn as it is,
// frame after frame, as a port shows its frame, into two buffers in turn
// whose stencil bits differ; after each kind of change between drawings
// (texels in the rows and columns a row lerps and beside them, the placing,
// the texture's place, format and wrapping, the buffer's format, other
// pictures between) the last drawings draw what one pixel at a time draws,
// bit for bit, and the rows that stayed the same were drawn from kept bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ge/engine.h"
#include "ge/raster_kept_picture.h"
#include "ge/raster_pixel.h"
#include "ge/tests/ge_scene.h"

using namespace getest;

namespace {

constexpr uint32_t kTargets[2] = {0, 0x44000};
constexpr uint32_t kPictureDepth = 0x88000;
constexpr uint32_t kPictures[2] = {0x100000, 0x180000};  // 512 x 256 texels of 16 bits each
constexpr int kTexW = 512, kTexH = 256;
constexpr size_t kTargetBytes = size_t(kStride) * 272 * 2;

// One picture's drawing.
struct Scene {
  int x0 = 80, y0 = 0, x1 = 400, y1 = 272;  // the screen's rectangle
  int u0 = 8, v0 = 12, u1 = 312, v1 = 232;  // the texels it shows
  int picture = 0;                          // which of kPictures
  int tpsm = GU_PSM_5551, psm = GU_PSM_5551;
  bool clamp = true;
  int others = 0;  // smaller pictures drawn after it, each placed its own way (into the other buffer)
  bool depth = false;  // its depth written, under a test that always passes
  uint32_t depth_at = kPictureDepth;
};

uint8_t* Texel(int picture, int x, int y) { return pf::Vram() + kPictures[picture] + (size_t(y) * kTexW + x) * 2; }

// A texel's colour turned over (seen even where it weighs a sixteenth).
void NextTexel(int picture, int x, int y) {
  uint16_t t;
  std::memcpy(&t, Texel(picture, x, y), 2);
  t ^= 0x7FFF;
  std::memcpy(Texel(picture, x, y), &t, 2);
}

// A buffer's pixels as random bits (their stencil bits too).
void Scatter(uint32_t off) {
  for (size_t i = 0; i < kTargetBytes; i += 2) {
    const uint16_t r = uint16_t(Rand());
    std::memcpy(pf::Vram() + off + i, &r, 2);
  }
}

void DrawPicture(const Scene& sc, uint32_t target) {
  sceGuStart(GU_DIRECT, g_list);
  sceGuDrawBuffer(sc.psm, VramOff(target), kStride);
  sceGuDepthBuffer(VramOff(sc.depth_at), kStride);
  sceGuScissor(0, 0, 480, 272);
  sceGuDisable(GU_BLEND);
  sceGuDisable(GU_ALPHA_TEST);
  if (sc.depth) {
    sceGuEnable(GU_DEPTH_TEST);
    sceGuDepthFunc(GU_ALWAYS);
    sceGuDepthMask(0);
  } else {
    sceGuDisable(GU_DEPTH_TEST);
  }
  sceGuEnable(GU_TEXTURE_2D);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
  sceGuTexFilter(GU_LINEAR, GU_LINEAR);
  sceGuTexWrap(sc.clamp ? GU_CLAMP : GU_REPEAT, sc.clamp ? GU_CLAMP : GU_REPEAT);
  sceGuTexMode(sc.tpsm, 0, 0, 0);
  sceGuTexImage(0, kTexW, kTexH, kTexW, pf::Vram() + kPictures[sc.picture]);
  sceGuTexFlush();
  Quad(sc.x0, sc.y0, sc.x1, sc.y1, sc.u0, sc.v0, sc.u1, sc.v1, 0xFFFFFFFFu, 0x1234);
  if (sc.others) sceGuDrawBuffer(sc.psm, VramOff(kTargets[0] + kTargets[1] - target), kStride);
  for (int i = 1; i <= sc.others; ++i) {
    Quad(sc.x0 + 40 * i, sc.y0 + 30, sc.x1 - 40, sc.y1 - 30 * i, sc.u0 + 4, sc.v0 + i, sc.u1 - 20, sc.v1 - 10);
  }
  sceGuFinish();
  sceGuSync(0, 0);
}

// What the first drawings take, and what changes before the last ones.
struct Change {
  const char* what;
  void (*first)(Scene&);
  void (*apply)(Scene&);
  bool kept;  // some rows of the last drawings come from kept bits
  void (*then)(Scene&) = nullptr;  // two drawings after `apply`
  int drawings = 8;
  int changing = 0;  // the first drawings each of a picture made anew
};

// Every texel of both pictures anew.
void NewPictures() {
  for (int p = 0; p < 2; ++p) {
    for (int y = 0; y < kTexH; ++y) {
      for (int x = 0; x < kTexW; ++x) {
        const uint16_t t = uint16_t(Rand());
        std::memcpy(Texel(p, x, y), &t, 2);
      }
    }
  }
}

// The picture drawn (eight times unless the change says otherwise) into
// the two buffers in turn, the change made after the second drawing (and
// the one after it after the fourth). With the same placing, the second
// drawing copies the texture rows, the third puts the rows' bits by, the
// fourth draws rows from them; a texture row found changed waits a drawing
// before it is copied again. Both buffers' bytes, and the rows drawn from
// kept bits.
std::vector<uint8_t> Draw(const Change& c, bool fast, uint64_t& kept) {
  g_rand = 5;
  NewPictures();
  pf::ge::SetFastPaths(fast);
  sceGuInit();
  Scene sc;
  if (c.first) c.first(sc);
  const uint64_t before = pf::ge::raster::fast::KeptPictureRows();
  for (int i = 0; i < c.drawings; ++i) {
    if (i > 0 && i < c.changing) NewPictures();
    if (i == 2 && c.apply) c.apply(sc);
    if (i == 4 && c.then) c.then(sc);
    // Each drawing over a cleared buffer's bits: other stencil bits each time.
    Scatter(kTargets[i % 2]);
    if (sc.depth && sc.depth_at == kPictureDepth) Scatter(kPictureDepth);
    DrawPicture(sc, kTargets[i % 2]);
  }
  kept = pf::ge::raster::fast::KeptPictureRows() - before;
  pf::ge::SetFastPaths(true);
  std::vector<uint8_t> out(pf::Vram() + kTargets[0], pf::Vram() + kTargets[0] + kTargetBytes);
  out.insert(out.end(), pf::Vram() + kTargets[1], pf::Vram() + kTargets[1] + kTargetBytes);
  out.insert(out.end(), pf::Vram() + sc.depth_at, pf::Vram() + sc.depth_at + kTargetBytes);
  out.insert(out.end(), pf::Vram() + kPictures[0], pf::Vram() + kPictures[0] + size_t(kTexW) * kTexH * 2);
  return out;
}

TEST(GeKeptPicture, PicturesDrawnAgainDrawWhatOnePixelAtATimeDraws) {
  // The first rows lerp texture rows 12 and 13, the last 231 and 232; the
  // rows read columns 7 to 312 (the last pixel's weight of 312 is 0).
  const Change changes[] = {
      {"nothing", nullptr, nullptr, true},
      {"a texel in a middle row", nullptr, [](Scene&) { NextTexel(0, 150, 100); }, true},
      {"a texel in the first row read", nullptr, [](Scene&) { NextTexel(0, 40, 12); }, true},
      {"a texel in the last row read", nullptr, [](Scene&) { NextTexel(0, 40, 232); }, true},
      {"a texel in the first column read", nullptr, [](Scene&) { NextTexel(0, 7, 60); }, true},
      {"a texel in the last column lerped", nullptr, [](Scene&) { NextTexel(0, 311, 61); }, true},
      {"a texel changed, then back", nullptr, [](Scene&) { NextTexel(0, 150, 100); }, true,
       [](Scene&) { NextTexel(0, 150, 100); }},
      {"texels beside the columns read", nullptr,
       [](Scene&) { NextTexel(0, 6, 70), NextTexel(0, 313, 70), NextTexel(0, 100, 240); }, true},
      {"every row a row up (a scroll)", nullptr,
       [](Scene&) { std::memmove(Texel(0, 0, 0), Texel(0, 0, 1), size_t(kTexW) * 2 * (kTexH - 1)); }, true,
       nullptr, 48},
      {"the placing a pixel on", nullptr, [](Scene& s) { s.x0 += 1, s.x1 += 1; }, true},
      {"a pixel narrower", nullptr, [](Scene& s) { s.x1 -= 1; }, true},
      {"a row lower", nullptr, [](Scene& s) { s.y0 += 1; }, true},
      {"a texel further in", nullptr, [](Scene& s) { s.u0 += 1, s.v0 += 1; }, true},
      {"the other picture, the same bytes", nullptr,
       [](Scene& s) {
         std::memcpy(Texel(1, 0, 0), Texel(0, 0, 0), size_t(kTexW) * kTexH * 2);
         s.picture = 1;
       },
       true},
      {"the texels read as 5650", nullptr, [](Scene& s) { s.tpsm = GU_PSM_5650; }, true},
      {"into 4444 buffers", nullptr, [](Scene& s) { s.psm = GU_PSM_4444; }, true},
      {"the texels read as 8888", nullptr, [](Scene& s) { s.tpsm = GU_PSM_8888, s.u1 = 200; }, true},
      // Columns past the texture's right edge wrap to its first ones (the
      // whole row compared).
      {"repeated past the right edge, a texel of the first column",
       [](Scene& s) { s.clamp = false, s.u0 = 300, s.u1 = 560; }, [](Scene&) { NextTexel(0, 3, 90); }, true},
      {"clamped past the right edge, a texel of the last column",
       [](Scene& s) { s.u0 = 300, s.u1 = 560; }, [](Scene&) { NextTexel(0, 511, 91); }, true},
      {"a second picture between, a texel changed", [](Scene& s) { s.others = 1; },
       [](Scene&) { NextTexel(0, 200, 150); }, true},
      {"magnified, a texel changed", [](Scene& s) { s.u1 = 108, s.v1 = 112; }, [](Scene&) { NextTexel(0, 50, 50); },
       true},
      // More pictures than are kept, drawn in turn: none is.
      {"two more pictures between, a texel changed", [](Scene& s) { s.others = 2; },
       [](Scene&) { NextTexel(0, 200, 150); }, false},
      // Drawn a while without keeping (twice, the second time longer),
      // then kept again.
      {"made anew for 80 drawings, then still", nullptr, nullptr, true, nullptr, 120, 80},
      {"too small to keep", [](Scene& s) { s.x1 = 140, s.y1 = 100; }, [](Scene&) { NextTexel(0, 10, 20); }, false},
      // Under the depth test a layer's sprites left on: each row's depth
      // written too; a depth buffer in the picture's texels (made anew for
      // each drawing) changes them as it is drawn, row by row, and nothing
      // is kept; one in the rows of a buffer drawn changes its pixels.
      {"the depth written, a texel changed", [](Scene& s) { s.depth = true; },
       [](Scene&) { NextTexel(0, 150, 100); }, true},
      {"the depth written into the picture's texels",
       [](Scene& s) { s.depth = true, s.depth_at = kPictures[0] + 40 * kTexW * 2; }, nullptr, false, nullptr, 8, 8},
      {"the depth written into the rows of the first buffer",
       [](Scene& s) { s.depth = true, s.depth_at = kTargets[0] + 100 * kStride * 2; }, nullptr, false},
  };
  for (const Change& c : changes) {
    uint64_t kept = 0;
    const std::vector<uint8_t> one = Draw(c, false, kept);
    EXPECT_EQ(kept, 0u) << c.what;
    const std::vector<uint8_t> fast = Draw(c, true, kept);
    size_t at = 0;
    while (at < one.size() && one[at] == fast[at]) ++at;
    EXPECT_EQ(at, one.size()) << c.what << ": apart at byte " << at;
    if (pf::ge::raster::g_has_avx512) {
      EXPECT_EQ(kept > 0, c.kept) << c.what << ": " << kept << " rows kept";
    }
  }
}

}  // namespace
