// Golden images: small scenes drawn with the library's calls, each compared
// with its checked-in hash (goldens.txt: name, hash, what the scene shows).
//
// GE_GOLDEN_UPDATE=1 rewrites goldens.txt from the current pictures;
// GE_GOLDEN_PNG=<dir> writes every scene as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ge/tests/ge_scene.h"
#include "golden.h"

using namespace getest;

namespace {

struct Picture {
  int w, h;
  std::vector<uint32_t> rgba;
};

struct Scene {
  const char* name;
  const char* what;
  Picture (*draw)();
};

// ---- Textures, made here -----------------------------------------------------------

alignas(16) uint8_t g_t4[16 * 16 / 2];
alignas(16) uint16_t g_clut4444[16];
alignas(16) uint8_t g_t8[32 * 32];
alignas(16) uint32_t g_clut8888[256];
alignas(16) uint8_t g_page_lin[64 * 32 / 2];
alignas(16) uint8_t g_page_swz[64 * 32 / 2];
alignas(16) uint32_t g_clut_page[16];

void SetNibble(uint8_t* t, int bw, int x, int y, int v) {
  uint8_t& b = t[(y * bw + x) / 2];
  b = (x & 1) ? uint8_t((b & 0x0F) | (v << 4)) : uint8_t((b & 0xF0) | v);
}

// An arrow pointing right on a ramp, so that a flip shows.
void MakeT4() {
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      int v = 0;
      if (y >= 6 && y < 10 && x >= 2 && x < 10) v = 3 + x / 2;
      const int tip = x - 10;
      if (tip >= 0 && tip < 5 && std::abs(y - 8) <= 4 - tip) v = 12 + (tip & 3);
      if (x == 0 || y == 0) v = 1;
      SetNibble(g_t4, 16, x, y, v);
    }
  }
  g_clut4444[0] = 0x0000;  // transparent
  for (int i = 1; i < 16; ++i) {
    const int r = (i * 5) & 15, g = (15 - i) & 15, b = (i * 3) & 15;
    g_clut4444[i] = uint16_t(r | (g << 4) | (b << 8) | (0xF << 12));
  }
}

void MakeT8() {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) g_t8[y * 32 + x] = uint8_t((x * 8 + y * 3) & 255);
  for (int i = 0; i < 256; ++i) {
    g_clut8888[i] = uint32_t(i) | (uint32_t(255 - i) << 8) | (uint32_t((i * 7) & 255) << 16) | (uint32_t(i) << 24);
  }
}

void MakePage() {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      int v = ((x / 4) ^ (y / 4)) & 15;
      if (x == y) v = 15;
      SetNibble(g_page_lin, 64, x, y, v);
    }
  Swizzle(g_page_lin, g_page_swz, 32, 32);
  for (int i = 0; i < 16; ++i) g_clut_page[i] = 0xFF000000u | uint32_t(i * 16) | uint32_t(255 - i * 16) << 16;
}

// ---- Scenes --------------------------------------------------------------------------

Picture Grab(int psm, int w, int h) { return Picture{w, h, Region(psm, w, h)}; }

Picture T4Flip() {
  MakeT4();
  Begin(GU_PSM_5551, 0xFF404040u);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuEnable(GU_ALPHA_TEST);
  sceGuAlphaFunc(GU_GREATER, 0, 0xFF);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
  sceGuClutMode(GU_PSM_4444, 0, 0xFF, 0);
  sceGuClutLoad(1, g_clut4444);
  sceGuTexMode(GU_PSM_T4, 0, 0, 0);
  sceGuTexImage(0, 16, 16, 16, g_t4);
  Sprite(4, 4, 20, 20, 0, 0, 16, 16);       // as stored
  Sprite(24, 4, 40, 20, 16, 0, 0, 16);      // flipped left-right
  Sprite(44, 4, 76, 36, 16, 0, 0, 16);      // flipped and doubled
  Sprite(4, 24, 20, 40, 0, 0, 16, 16, 0xFF8080FFu);  // tinted
  End();
  return Grab(GU_PSM_5551, 80, 44);
}

Picture T8AlphaTest() {
  MakeT8();
  Begin(GU_PSM_8888, 0xFF203040u);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuEnable(GU_ALPHA_TEST);
  sceGuAlphaFunc(GU_GEQUAL, 0x80, 0xFF);
  sceGuTexFunc(GU_TFX_REPLACE, GU_TCC_RGBA);
  sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
  sceGuClutLoad(32, g_clut8888);
  sceGuTexMode(GU_PSM_T8, 0, 0, 0);
  sceGuTexImage(0, 32, 32, 32, g_t8);
  sceGuTexFilter(GU_NEAREST, GU_NEAREST);
  Sprite(0, 0, 64, 64, 0, 0, 32, 32);
  End();
  return Grab(GU_PSM_8888, 64, 64);
}

Picture SwizzledT4() {
  MakePage();
  Begin(GU_PSM_5551);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuTexFunc(GU_TFX_REPLACE, GU_TCC_RGBA);
  sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
  sceGuClutLoad(2, g_clut_page);
  sceGuTexMode(GU_PSM_T4, 0, 0, 0);
  sceGuTexImage(0, 64, 32, 64, g_page_lin);
  Sprite(0, 0, 64, 32, 0, 0, 64, 32);
  sceGuTexMode(GU_PSM_T4, 0, 0, 1);
  sceGuTexImage(0, 64, 32, 64, g_page_swz);
  Sprite(64, 0, 128, 32, 0, 0, 64, 32);
  End();
  return Grab(GU_PSM_5551, 128, 32);
}

// A backdrop of four colour bands, then a row of boxes for each blend form.
void Backdrop() {
  const uint32_t cols[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFF808080u};
  for (int i = 0; i < 4; ++i) FlatRect(i * 24, 0, i * 24 + 24, 60, cols[i]);
}

Picture BlendForms() {
  Begin(GU_PSM_8888);
  Backdrop();
  sceGuEnable(GU_BLEND);
  // Source alpha over the picture.
  sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_ONE_MINUS_SRC_ALPHA, 0, 0);
  FlatRect(4, 4, 92, 16, 0x80FFFFFFu);
  FlatRect(4, 16, 92, 20, 0x40C02010u);
  // Additive: source times its alpha, plus the picture.
  sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_FIX, 0, 0xFFFFFF);
  FlatRect(4, 24, 92, 36, 0xA0406080u);
  // Subtractive: the picture less the source times its alpha.
  sceGuBlendFunc(GU_REVERSE_SUBTRACT, GU_SRC_ALPHA, GU_FIX, 0, 0xFFFFFF);
  FlatRect(4, 44, 92, 56, 0xC0808080u);
  End();
  return Grab(GU_PSM_8888, 96, 60);
}

Picture RenderToTexture() {
  Begin(GU_PSM_5551, 0xFF000000u);
  // Pass 1: a 16 x 16 picture into an off-screen buffer (64 wide).
  constexpr uint32_t kOff = 0x100000;
  sceGuDrawBufferList(GU_PSM_5551, VramOff(kOff), 64);
  FlatRect(0, 0, 16, 16, 0xFF000000u);
  FlatRect(0, 0, 8, 8, 0xFFFFFFFFu);
  FlatRect(8, 8, 16, 16, 0xFF00FFFFu);
  FlatRect(2, 10, 6, 14, 0xFFFF4000u);
  // Pass 2: back to the frame, the picture as a texture, bilinear, scaled 5x.
  sceGuDrawBufferList(GU_PSM_5551, VramOff(kFb), kStride);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
  sceGuTexMode(GU_PSM_5551, 0, 0, 0);
  sceGuTexImage(0, 16, 16, 64, reinterpret_cast<uint8_t*>(pf::Vram()) + kOff);
  sceGuTexFilter(GU_LINEAR, GU_LINEAR);
  sceGuTexWrap(GU_CLAMP, GU_CLAMP);
  Quad(0, 0, 80, 80, 0, 0, 16, 16);
  End();
  return Grab(GU_PSM_5551, 80, 80);
}

Picture Scissor() {
  Begin(GU_PSM_5650, 0xFF302010u);
  sceGuScissor(10, 8, 54, 30);
  CV* v = static_cast<CV*>(sceGuGetMemory(4 * sizeof(CV)));
  v[0] = CV{0xFF0000FFu, 0, 0, 0, 0};
  v[1] = CV{0xFF00FF00u, 64, 0, 0, 0};
  v[2] = CV{0xFFFF0000u, 0, 40, 0, 0};
  v[3] = CV{0xFFFFFFFFu, 64, 40, 0, 0};
  sceGuDrawArray(GU_TRIANGLE_STRIP, kCV, 4, nullptr, v);
  sceGuScissor(0, 0, 480, 272);
  FlatRect(0, 32, 64, 36, 0xFF00FFFFu);
  End();
  return Grab(GU_PSM_5650, 64, 40);
}

Picture DepthMasked() {
  Begin(GU_PSM_5551, 0xFF000000u);
  sceGuEnable(GU_DEPTH_TEST);
  // Layer 1 writes its depth.
  sceGuDepthFunc(GU_ALWAYS);
  sceGuDepthMask(0);
  FlatRect(16, 8, 48, 40, 0xFF00C000u, 0x8000);
  // Layer 2 passes only where it is nearer (>=) than what is there, and
  // leaves the depth as it was.
  sceGuDepthFunc(GU_GEQUAL);
  sceGuDepthMask(1);
  FlatRect(4, 4, 60, 28, 0xFF0000E0u, 0x4000);
  // Layer 3 shows that layer 2 wrote no depth: it covers layer 2, not 1.
  sceGuDepthFunc(GU_GEQUAL);
  sceGuDepthMask(0);
  FlatRect(0, 20, 64, 48, 0xFFE0E000u, 0x2000);
  End();
  return Grab(GU_PSM_5551, 64, 48);
}

Picture StencilMasked() {
  Begin(GU_PSM_8888, 0xFF101010u);
  // The mask: a fan writes stencil 1 where it draws.
  sceGuEnable(GU_STENCIL_TEST);
  sceGuStencilFunc(GU_ALWAYS, 1, 0xFF);
  sceGuStencilOp(GU_KEEP, GU_KEEP, GU_REPLACE);
  CV* f = static_cast<CV*>(sceGuGetMemory(8 * sizeof(CV)));
  const int16_t pts[8][2] = {{32, 24}, {32, 4}, {52, 14}, {52, 34}, {32, 44}, {12, 34}, {12, 14}, {32, 4}};
  for (int i = 0; i < 8; ++i) f[i] = CV{0xFF404040u, pts[i][0], pts[i][1], 0, 0};
  sceGuDrawArray(GU_TRIANGLE_FAN, kCV, 8, nullptr, f);
  // The masked layer: drawn only where the stencil is 1, leaving it.
  sceGuStencilFunc(GU_EQUAL, 1, 0xFF);
  sceGuStencilOp(GU_KEEP, GU_KEEP, GU_KEEP);
  for (int i = 0; i < 8; ++i) FlatRect(0, i * 6, 64, i * 6 + 3, 0xFF0080FFu);
  // And one only where it is not.
  sceGuStencilFunc(GU_NOTEQUAL, 1, 0xFF);
  FlatRect(0, 40, 64, 48, 0xFFFF8000u);
  End();
  return Grab(GU_PSM_8888, 64, 48);
}

const Scene kScenes[] = {
    {"t4_clut4444_hflip", "T4 arrow sprite, 4444 CLUT, alpha test: as stored, flipped, flipped 2x, tinted", T4Flip},
    {"t8_clut8888_alphatest", "T8 ramp through an 8888 CLUT scaled 2x, alpha test >= 0x80", T8AlphaTest},
    {"t4_swizzled_page", "64x32 T4 page, linear (left) and swizzled (right), the same picture", SwizzledT4},
    {"blend_forms", "colour bands under source-alpha, additive and subtractive boxes", BlendForms},
    {"rtt_bilinear", "16x16 picture drawn off-screen, sampled bilinear into an 80x80 quad", RenderToTexture},
    {"scissor", "gouraud quad clipped to (10,8)-(54,30), then an unclipped bar", Scissor},
    {"depth_masked", "green writes depth, red masked by it (no depth write), cyan covers red only",
     DepthMasked},
    {"stencil_masked", "grey hexagon marks stencil 1; orange stripes only inside it, blue bar only outside", StencilMasked},
};

TEST(GeGolden, ScenesMatchTheirGoldens) {
  testsupport::GoldenBook book(std::string(GE_GOLDEN_DIR) + "/goldens.txt", "GE",
                               "# Golden pictures of the engine's scenes (platform/ge/tests/golden_test.cpp):\n"
                               "# name, hash of the RGBA pixels (pf::FrameHash), what the scene shows.\n");
  for (const Scene& s : kScenes) {
    const Picture p = s.draw();
    book.Check(s.name, s.what, p.w, p.h, p.rgba, 4);
  }
}

TEST(GeGolden, SwizzledPageDrawsLikeItsLinearTwin) {
  const Picture p = SwizzledT4();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(p.rgba[y * 128 + x], p.rgba[y * 128 + 64 + x]) << x << "," << y;
}

}  // namespace
