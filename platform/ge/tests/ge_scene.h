// Small helpers shared by the engine's tests: a list in module memory, a
// draw buffer in video memory, and reading pixels back.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "console/gu.h"
#include "ge/engine.h"
#include "platform/memory_map.h"

namespace getest {

// The display list lives in the test's image, below 4 GB like module data.
alignas(16) inline uint32_t g_list[512 * 1024];

inline constexpr uint32_t kFb = 0;          // draw buffer offset in video memory
inline constexpr uint32_t kDepth = 0x88000;  // depth buffer offset
inline constexpr int kStride = 512;

// The widths of vectors the fast paths can be held to, widest first: what
// each processor of ours takes and, last, one pixel at a time.
using pf::ge::Vectors;
inline constexpr Vectors kEveryWidth[] = {Vectors::kAvx512, Vectors::kAvx2, Vectors::kSsse3, Vectors::kSse2,
                                          Vectors::kNone};
inline const char* WidthName(Vectors v) {
  switch (v) {
    case Vectors::kAvx512: return "512-bit vectors";
    case Vectors::kAvx2: return "256-bit vectors";
    case Vectors::kSsse3: return "byte shuffles";
    case Vectors::kSse2: return "128-bit vectors";
    default: return "one pixel at a time";
  }
}

// The tests' pseudo-random numbers: the same ones on every run from a seed.
inline uint32_t g_rand = 1;
inline uint32_t Rand() {
  g_rand = g_rand * 1103515245u + 12345u;
  return g_rand >> 7;
}

inline void* VramOff(uint32_t off) { return reinterpret_cast<void*>(uintptr_t{off}); }

// Starts a frame: the draw buffer at kFb in `psm`, depth at kDepth, the
// whole buffer cleared to `clear` (colour, stencil `stencil`, depth 0).
inline void Begin(int psm, uint32_t clear = 0xFF000000u, int stencil = 0) {
  std::memset(pf::Vram(), 0, pf::kVramSize);
  sceGuInit();
  sceGuStart(GU_DIRECT, g_list);
  sceGuDrawBuffer(psm, VramOff(kFb), kStride);
  sceGuDispBuffer(480, 272, VramOff(0x44000), kStride);
  sceGuDepthBuffer(VramOff(kDepth), kStride);
  sceGuScissor(0, 0, 480, 272);
  sceGuClearColor(clear);
  sceGuClearDepth(0);
  sceGuClearStencil(stencil);
  sceGuClear(GU_COLOR_BUFFER_BIT | GU_DEPTH_BUFFER_BIT | GU_STENCIL_BUFFER_BIT);
}

inline void End() {
  sceGuFinish();
  sceGuSync(0, 0);
}

// The pixel at (x, y) of a buffer at `off` in video memory as R, G, B, A
// bytes (A is the buffer's alpha/stencil, expanded).
inline uint32_t Pixel(int psm, uint32_t off, int x, int y, int stride = kStride) {
  const uint8_t* base = pf::Vram() + off;
  if (psm == GU_PSM_8888) {
    uint32_t p;
    std::memcpy(&p, base + (size_t(y) * stride + x) * 4, 4);
    return p;
  }
  uint16_t p;
  std::memcpy(&p, base + (size_t(y) * stride + x) * 2, 2);
  auto e5 = [](uint32_t v) { return (v << 3) | (v >> 2); };
  switch (psm) {
    case GU_PSM_5650:
      return e5(p & 31) | (((p >> 5 & 63) << 2 | (p >> 9 & 3)) << 8) | (e5(p >> 11 & 31) << 16) | 0xFF000000u;
    case GU_PSM_5551:
      return e5(p & 31) | (e5(p >> 5 & 31) << 8) | (e5(p >> 10 & 31) << 16) | ((p >> 15) ? 0xFF000000u : 0);
    default:
      return (p & 15) * 17 | ((p >> 4 & 15) * 17) << 8 | ((p >> 8 & 15) * 17) << 16 | ((p >> 12) * 17u) << 24;
  }
}

inline std::vector<uint32_t> Region(int psm, int w, int h, uint32_t off = kFb, int stride = kStride) {
  std::vector<uint32_t> out(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out[size_t(y) * w + x] = Pixel(psm, off, x, y, stride);
  return out;
}

// The colour region, then the depth buffer's values over the same pixels.
inline std::vector<uint32_t> ColourAndDepth(int psm, int w, int h) {
  std::vector<uint32_t> out = Region(psm, w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint16_t z;
      std::memcpy(&z, pf::Vram() + kDepth + (size_t(y) * kStride + x) * 2, 2);
      out.push_back(z);
    }
  }
  return out;
}

// 16-bit through-mode vertices as the modules lay them out.
struct TV {  // texture coordinates, colour, position
  uint16_t u, v;
  uint32_t color;
  int16_t x, y, z, pad;
};
static_assert(sizeof(TV) == 16);
inline constexpr int kTV = GU_TEXTURE_16BIT | GU_COLOR_8888 | GU_VERTEX_16BIT | GU_TRANSFORM_2D;

struct CV {  // colour, position
  uint32_t color;
  int16_t x, y, z, pad;
};
static_assert(sizeof(CV) == 12);
inline constexpr int kCV = GU_COLOR_8888 | GU_VERTEX_16BIT | GU_TRANSFORM_2D;

inline void Sprite(int x0, int y0, int x1, int y1, int u0, int v0, int u1, int v1, uint32_t color = 0xFFFFFFFFu,
                   int z = 0) {
  TV* v = static_cast<TV*>(sceGuGetMemory(2 * sizeof(TV)));
  v[0] = TV{uint16_t(u0), uint16_t(v0), color, int16_t(x0), int16_t(y0), int16_t(z), 0};
  v[1] = TV{uint16_t(u1), uint16_t(v1), color, int16_t(x1), int16_t(y1), int16_t(z), 0};
  sceGuDrawArray(GU_SPRITES, kTV, 2, nullptr, v);
}

// A quad as a four-vertex strip (top-left, top-right, bottom-left, bottom-right).
inline void Quad(int x0, int y0, int x1, int y1, int u0, int v0, int u1, int v1, uint32_t color = 0xFFFFFFFFu,
                 int z = 0) {
  TV* v = static_cast<TV*>(sceGuGetMemory(4 * sizeof(TV)));
  v[0] = TV{uint16_t(u0), uint16_t(v0), color, int16_t(x0), int16_t(y0), int16_t(z), 0};
  v[1] = TV{uint16_t(u1), uint16_t(v0), color, int16_t(x1), int16_t(y0), int16_t(z), 0};
  v[2] = TV{uint16_t(u0), uint16_t(v1), color, int16_t(x0), int16_t(y1), int16_t(z), 0};
  v[3] = TV{uint16_t(u1), uint16_t(v1), color, int16_t(x1), int16_t(y1), int16_t(z), 0};
  sceGuDrawArray(GU_TRIANGLE_STRIP, kTV, 4, nullptr, v);
}

inline void FlatRect(int x0, int y0, int x1, int y1, uint32_t color, int z = 0) {
  CV* v = static_cast<CV*>(sceGuGetMemory(2 * sizeof(CV)));
  v[0] = CV{color, int16_t(x0), int16_t(y0), int16_t(z), 0};
  v[1] = CV{color, int16_t(x1), int16_t(y1), int16_t(z), 0};
  sceGuDrawArray(GU_SPRITES, kCV, 2, nullptr, v);
}

// The blend (0 none, 1 source alpha / one minus, 2 additive, 3 reverse
// subtract, 4 the destination times one minus the source colour (a
// darkening box), 5 the destination's colour and alpha subtracted), the
// alpha test (greater than 0x40) and depth writes (under a test that always
// passes) of a frame's draws.
inline void SetBlendAndTests(int blend, bool atest, bool zwrite) {
  if (blend == 1) sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_ONE_MINUS_SRC_ALPHA, 0, 0);
  if (blend == 2) sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_FIX, 0, 0xFFFFFF);
  if (blend == 3) sceGuBlendFunc(GU_REVERSE_SUBTRACT, GU_SRC_ALPHA, GU_FIX, 0, 0xFFFFFF);
  if (blend == 4) sceGuBlendFunc(GU_ADD, GU_FIX, GU_ONE_MINUS_SRC_COLOR, 0, 0);
  if (blend == 5) sceGuBlendFunc(GU_SUBTRACT, GU_DST_COLOR, GU_ONE_MINUS_DST_ALPHA, 0, 0);
  if (blend) sceGuEnable(GU_BLEND);
  if (atest) {
    sceGuAlphaFunc(GU_GREATER, 0x40, 0xFF);
    sceGuEnable(GU_ALPHA_TEST);
  }
  if (zwrite) {
    sceGuEnable(GU_DEPTH_TEST);
    sceGuDepthFunc(GU_ALWAYS);
    sceGuDepthMask(0);
  }
}

// Our own swizzle: blocks of 16 bytes by 8 rows, laid along the row.
inline void Swizzle(const uint8_t* in, uint8_t* out, int row_bytes, int rows) {
  for (int y = 0; y < rows; ++y) {
    for (int xb = 0; xb < row_bytes; ++xb) {
      const int block = (y / 8) * (row_bytes / 16) + xb / 16;
      out[block * 128 + (y % 8) * 16 + xb % 16] = in[y * row_bytes + xb];
    }
  }
}

}  // namespace getest
