// The software rasteriser: through-mode points, lines, triangles, strips,
// fans and sprites into a frame buffer in video memory, with the engine's
// texture formats, colour tables, texture functions, tests and blending.
//
// The engine's rules that decide pixels, as we follow them:
// - Positions are taken at 1/16 pixel. A pixel is covered when its centre
//   lies inside the primitive; edges through a centre belong to the
//   primitive on their right or below (top-left rule), so whole-pixel
//   rectangles cover [x0, x1) x [y0, y1).
// - Attributes are taken at pixel centres. Texture coordinates are cut to
//   1/16 texel toward zero; nearest takes the texel under that point,
//   bilinear blends the four around it (half a texel back) with 4-bit
//   weights, the two horizontal blends truncated before the vertical one.
// - Modulate is (prim + 1) * texel / 256 per component.
// - Blending takes each term as ((2c + 1) * (2f + 1)) >> 10 and clamps the
//   sum to 0-255; doubled inverse factors below 0 subtract their term.
// - The frame buffer's alpha bits hold the stencil: a fragment's alpha is
//   never written, only the stencil operations (and clears) change them.
// - 16-bit colours are written by truncating each component.
// - A sprite takes its colour and depth from its second vertex; a flat
//   triangle its colour from its last vertex.
//
//
// The general path here draws one pixel at a time through every rule; the
// fast paths (raster_fast.cpp) draw exactly what it draws, each chosen once
// per primitive for what its state asks (SetFastPaths(false) takes the
// general path, for tests).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstddef>
#include <type_traits>

#include "ge/engine.h"
#include "ge/guest_mem.h"
#include "ge/raster_kept.h"
#include "ge/raster_kept_picture.h"
#include "ge/raster_pixel.h"
#include "ge/raster_sampler.h"
#include "platform/display_host.h"
#include "platform/memory_map.h"

namespace pf::ge {
namespace raster {

Raster R;
uint64_t g_prim_serial = 1;

uint32_t ClutXform::Decode(uint32_t raw) const { return fmt == 3 ? raw : DecAny(fmt, raw); }

namespace {

// Off: every pixel through the general path (tests compare the two).
bool g_fast_paths = true;
// Off: every rectangle through DrawRect's whole way (tests compare the two).
bool g_upright_rects = true;
// Off: a rectangle takes the decisions made for its own primitive only,
// and a texture that moved alone has the whole state decoded again (tests
// compare the two).
bool g_decisions_kept = true;
// Moves on whenever what a primitive's set-up decides from could have
// changed: the state decoded again, the colour table decoded again, any
// primitive set up (which leaves the fast paths' choices its own).
uint64_t g_setup_epoch = 1;
// The epochs before and after the state was taken in anew for a texture
// that moved alone (MoveTexture): what a 4-bit texture's folded walk decided
// before holds after, as it reads the texture's address only as it draws.
uint64_t g_moved_from = 0, g_moved_to = 0;
// The bytes the texture's texels can come from (Rebuild's reckoning), for
// a texture of the same shape moved.
uint64_t g_texture_bytes = 0;

// Bytes of p set to the 32-bit pattern v, 32 a store (AVX2); returns how
// many (a multiple of 32, the rest the caller's).
GE_AVX2 size_t FillVectors(uint8_t* p, size_t bytes, uint32_t v) {
  if (!g_avx2) return 0;
  const __m256i x = _mm256_set1_epi32(int32_t(v));
  size_t i = 0;
  for (; i + 32 <= bytes; i += 32) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), x);
  return i;
}

// Bytes of p kept where `keep` (a 32-bit pattern) and set to `v` elsewhere,
// 32 a step (AVX2); returns how many.
GE_AVX2 size_t KeepAndSetVectors(uint8_t* p, size_t bytes, uint32_t keep, uint32_t v) {
  const __m256i k = _mm256_set1_epi32(int32_t(keep)), x = _mm256_set1_epi32(int32_t(v));
  size_t i = 0;
  for (; i + 32 <= bytes; i += 32) {
    __m256i* q = reinterpret_cast<__m256i*>(p + i);
    _mm256_storeu_si256(q, _mm256_or_si256(_mm256_and_si256(_mm256_loadu_si256(q), k), x));
  }
  return i;
}

// ---- The general path ------------------------------------------------------------------

// One pixel at a time through every rule: what all the other paths must
// draw. Taken only when the fast paths are switched off (tests).
template <int TF, bool SWZ, bool LIN, int F>
void SpanGeneric(const Span& s) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * bpp;
  uint16_t* zp = R.zb ? R.zb + size_t(s.y) * R.zbw + s.x0 : nullptr;
  int32_t u = s.u, v = s.v;
  int64_t z = s.z;
  int32_t c[4] = {s.c[0], s.c[1], s.c[2], s.c[3]};
  for (int x = s.x0; x < s.x1; ++x) {
    const uint32_t prim = s.gouraud ? PackColor(c) : s.color;
    uint32_t col;
    if constexpr (TF == kNoTex) col = prim;
    else col = TexFunc(prim, Sample<TF, SWZ, LIN>(u, v));
    Fragment<F>(p, zp, x, s.y, col, DepthAt(z));
    p += bpp;
    if (zp) ++zp;
    if constexpr (TF != kNoTex) {
      u += s.du;
      v += s.dv;
    }
    z += s.dz;
    if (s.gouraud) {
      for (int i = 0; i < 4; ++i) c[i] += s.dc[i];
    }
  }
}

// n 16-bit (or 32-bit) values v from p: bytes all alike through memset,
// others 32 bytes a store (AVX2), or sixteen; one at a time without vectors
// (tests).
template <typename T>
void FillValues(T* p, size_t n, T v) {
  uint8_t b[sizeof(T)];
  std::memcpy(b, &v, sizeof v);
  if (g_sse2 && std::all_of(b, b + sizeof b, [&](uint8_t x) { return x == b[0]; })) {
    std::memset(p, b[0], n * sizeof(T));
    return;
  }
  size_t i = 0;
  if (g_sse2) i = FillVectors(reinterpret_cast<uint8_t*>(p), n * sizeof(T), uint32_t(v) * (sizeof(T) == 2 ? 0x10001u : 1u)) / sizeof(T);
  for (; i < n; ++i) p[i] = v;
}

// Depth rows a clear left at one value, and the display's count of the
// writes reported inside them then (the engine's draws, clears and copies,
// cache write-backs): a later clear of rows among them to the same value,
// with nothing written there since, finds them as it would leave them and
// writes nothing. Most frames clear a depth buffer none of their draws
// writes, and its fill cost more than its bytes (the buffer pushed the
// frame's others out of the cache).
struct KnownDepth {
  bool valid = false;
  const uint16_t* zb = nullptr;
  int zbw = 0, x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  uint16_t z = 0;
  uint64_t writes = 0;
};
KnownDepth g_known_depth;
// The depth clear being drawn found the rows of g_known_depth untouched.
bool g_depth_as_known = false;

// After a depth clear's fill of the span's rows: they are known, unless the
// colour buffer's rows reach them (the clear's own colour could change them).
void KnowDepth(const Span& s, uint16_t z) {
  g_depth_as_known = false;  // the primitive's other spans fill as they come
  KnownDepth& k = g_known_depth;
  const size_t bpp = R.fbfmt == k8888 ? 4 : 2;
  const uint8_t* lo = reinterpret_cast<const uint8_t*>(R.zb + size_t(s.y) * R.zbw);
  const size_t bytes = size_t(s.rows) * size_t(R.zbw) * 2;
  const uint8_t* flo = R.fb + size_t(s.y) * R.fbw * bpp;
  const size_t fbytes = size_t(s.rows) * size_t(R.fbw) * bpp;
  k.valid = !(flo < lo + bytes && lo < flo + fbytes);
  if (!k.valid) return;
  k.zb = R.zb, k.zbw = R.zbw, k.x0 = s.x0, k.x1 = s.x1, k.y0 = s.y, k.y1 = s.y + s.rows, k.z = z;
  pf::display::WatchWrites(lo, bytes);
  k.writes = pf::display::WatchedWrites();
}

// The span's depth rows hold z already (see KnownDepth).
bool DepthAsKnown(const Span& s, uint16_t z) {
  const KnownDepth& k = g_known_depth;
  return g_depth_as_known && k.zb == R.zb && k.zbw == R.zbw && k.z == z && s.x0 >= k.x0 && s.x1 <= k.x1 &&
         s.y >= k.y0 && s.y + s.rows <= k.y1;
}

// Clear mode: the colour, stencil and depth the clear flags name, over
// s.rows rows; the pixels' kept bits eight 16-bit (or four 32-bit) pixels a
// vector (sixteen or eight with AVX2). Rows that are whole rows of their
// buffer are one run of it.
template <int F>
void SpanClear(const Span& s) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  constexpr int per = 16 / bpp;  // pixels a vector
  using Px = std::conditional_t<F == k8888, uint32_t, uint16_t>;
  // What the clear leaves alone: the colour, the stencil, the masked bits.
  uint32_t keep = R.wmask;
  if (!R.clear_color) keep |= 0x00FFFFFFu;
  if (!R.clear_stencil) keep |= 0xFF000000u;
  const uint32_t keepf = Enc<F>(keep);
  const uint32_t val = Enc<F>(s.color) & ~keepf;
  const int n = s.x1 - s.x0;
  const bool colour = keep != 0xFFFFFFFFu;
  const __m128i k = bpp == 2 ? _mm_set1_epi16(int16_t(keepf)) : _mm_set1_epi32(int32_t(keepf));
  const __m128i v = bpp == 2 ? _mm_set1_epi16(int16_t(val)) : _mm_set1_epi32(int32_t(val));
  const bool depth = R.clear_depth && R.zb;
  const uint16_t z = uint16_t(DepthAt(s.z));
  if (colour) {
    // Whole rows lie one after another.
    const bool run = s.x0 == 0 && n == R.fbw;
    for (int row = 0; row < (run ? 1 : s.rows); ++row) {
      uint8_t* p = R.fb + (size_t(s.y + row) * R.fbw + s.x0) * bpp;
      const size_t count = run ? size_t(n) * size_t(s.rows) : size_t(n);
      if (keepf == 0) {
        FillValues(reinterpret_cast<Px*>(p), count, Px(val));
        continue;
      }
      size_t i = 0;
      if (g_avx2) i = KeepAndSetVectors(p, count * bpp, keepf * (bpp == 2 ? 0x10001u : 1u), val * (bpp == 2 ? 0x10001u : 1u)) / bpp;
      if (g_sse2) {
        for (; i + per <= count; i += per) {
          __m128i* q = reinterpret_cast<__m128i*>(p + i * bpp);
          _mm_storeu_si128(q, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(q), k), v));
        }
      }
      for (; i < count; ++i) WriteFb<F>(p + i * bpp, (ReadFb<F>(p + i * bpp) & keepf) | val);
    }
  }
  if (depth && !DepthAsKnown(s, z)) {
    const bool run = s.x0 == 0 && n == R.zbw;
    for (int row = 0; row < (run ? 1 : s.rows); ++row) {
      FillValues(R.zb + size_t(s.y + row) * R.zbw + s.x0, run ? size_t(n) * size_t(s.rows) : size_t(n), z);
    }
    KnowDepth(s, z);
  }
}

template <int TF, bool SWZ, bool LIN, int F>
constexpr SpanFn GenericFn() {
  return &SpanGeneric<TF, SWZ, LIN, F>;
}

template <int TF>
SpanFn GenericTex(bool swz, bool lin, int f) {
  auto pick = [f](auto fn5650, auto fn5551, auto fn4444, auto fn8888) {
    return f == k5650 ? fn5650 : f == k5551 ? fn5551 : f == k4444 ? fn4444 : fn8888;
  };
  if (swz) {
    return lin ? pick(GenericFn<TF, true, true, k5650>(), GenericFn<TF, true, true, k5551>(),
                      GenericFn<TF, true, true, k4444>(), GenericFn<TF, true, true, k8888>())
               : pick(GenericFn<TF, true, false, k5650>(), GenericFn<TF, true, false, k5551>(),
                      GenericFn<TF, true, false, k4444>(), GenericFn<TF, true, false, k8888>());
  }
  return lin ? pick(GenericFn<TF, false, true, k5650>(), GenericFn<TF, false, true, k5551>(),
                    GenericFn<TF, false, true, k4444>(), GenericFn<TF, false, true, k8888>())
             : pick(GenericFn<TF, false, false, k5650>(), GenericFn<TF, false, false, k5551>(),
                    GenericFn<TF, false, false, k4444>(), GenericFn<TF, false, false, k8888>());
}

SpanFn ChooseGeneric(bool tex, bool lin) {
  const int f = R.fbfmt;
  if (!tex) {
    return f == k5650   ? GenericFn<kNoTex, false, false, k5650>()
           : f == k5551 ? GenericFn<kNoTex, false, false, k5551>()
           : f == k4444 ? GenericFn<kNoTex, false, false, k4444>()
                        : GenericFn<kNoTex, false, false, k8888>();
  }
  switch (R.tfmt) {
    case k5650: return GenericTex<k5650>(R.swz, lin, f);
    case k5551: return GenericTex<k5551>(R.swz, lin, f);
    case k4444: return GenericTex<k4444>(R.swz, lin, f);
    case k8888: return GenericTex<k8888>(R.swz, lin, f);
    case kT4: return GenericTex<kT4>(R.swz, lin, f);
    case kT8: return GenericTex<kT8>(R.swz, lin, f);
    case kT16: return GenericTex<kT16>(R.swz, lin, f);
    default: return GenericTex<kT32>(R.swz, lin, f);
  }
}

SpanFn ChooseClear() {
  switch (R.fbfmt) {
    case k5650: return &SpanClear<k5650>;
    case k5551: return &SpanClear<k5551>;
    case k4444: return &SpanClear<k4444>;
    default: return &SpanClear<k8888>;
  }
}

}  // namespace

// ---- State ---------------------------------------------------------------------------

// The colour table through the index transform, for the texture's format
// (kept while neither changes).
void BuildLut() {
  if (!(R.tex && !R.tex_bad && R.tfmt >= kT4)) return;
  const uint32_t cf = g_regs.cmd[kClutFormat];
  if (R.lut_valid && R.lut_version == g_regs.clut_version && R.lut_cf == cf && R.lut_tfmt == R.tfmt) return;
  ++g_setup_epoch;
  R.lut_valid = true;
  R.lut_version = g_regs.clut_version;
  R.lut_cf = cf;
  R.lut_tfmt = R.tfmt;
  const ClutXform x(cf);
  R.clutx = x;
  if (R.tfmt == kT4 || R.tfmt == kT8) {
    const uint32_t n = R.tfmt == kT4 ? 16 : 256;
    for (uint32_t i = 0; i < n; ++i) R.lut[i] = x.Decode(x.Raw(i));
  } else {
    // 16- and 32-bit values go through the transform as they are drawn.
    for (uint32_t i = 0; i < 512; ++i) R.clut_dec[i] = x.Decode(x.RawAt(i));
  }
  R.fold.valid = false;
  R.lut_spread_valid = false;
}

namespace {

void Rebuild() {
  const uint32_t* c = g_regs.cmd;
  R.fbfmt = int(c[kFrameBufPixFormat] & 3);
  const uint32_t fb_off = c[kFrameBufPtr] & (kVramSize - 1);
  R.fbw = int(c[kFrameBufWidth] & 0x7FF);
  const int bpp = R.fbfmt == k8888 ? 4 : 2;
  R.fb = Vram() + fb_off;
  R.fb_rows = R.fbw ? int((kVramSize - fb_off) / uint32_t(R.fbw * bpp)) : 0;
  const uint32_t zb_off = c[kZBufPtr] & (kVramSize - 1) & ~1u;
  R.zbw = int(c[kZBufWidth] & 0x7FF);
  R.zb = reinterpret_cast<uint16_t*>(Vram() + zb_off);
  R.zb_rows = R.zbw ? int((kVramSize - zb_off) / uint32_t(R.zbw * 2)) : 0;
  R.sx0 = int(c[kScissor1] & 0x3FF);
  R.sy0 = int((c[kScissor1] >> 10) & 0x3FF);
  R.sx1 = int(c[kScissor2] & 0x3FF) + 1;
  R.sy1 = int((c[kScissor2] >> 10) & 0x3FF) + 1;

  R.clear = c[kClearMode] & 1;
  R.clear_color = (c[kClearMode] >> 8) & 1;
  R.clear_stencil = (c[kClearMode] >> 9) & 1;
  R.clear_depth = (c[kClearMode] >> 10) & 1;

  R.atest = (c[kAlphaTestEnable] & 1) && !R.clear;
  R.afunc = uint8_t(c[kAlphaTest] & 7);
  R.aref = uint8_t(c[kAlphaTest] >> 8);
  R.amask = uint8_t(c[kAlphaTest] >> 16);
  if (R.atest && R.afunc == 1) R.atest = false;
  R.ztest = (c[kZTestEnable] & 1) && !R.clear;
  R.zfunc = uint8_t(c[kZTest] & 7);
  R.zwrite = R.ztest && !(c[kZWriteDisable] & 1);
  if (R.ztest && R.zfunc == 1 && !R.zwrite) R.ztest = false;
  R.stest = (c[kStencilTestEnable] & 1) && !R.clear;
  R.sfunc = uint8_t(c[kStencilTest] & 7);
  R.sref = uint8_t(c[kStencilTest] >> 8);
  R.smask = uint8_t(c[kStencilTest] >> 16);
  R.sop_fail = uint8_t(c[kStencilOp] & 7);
  R.sop_zfail = uint8_t((c[kStencilOp] >> 8) & 7);
  R.sop_zpass = uint8_t((c[kStencilOp] >> 16) & 7);
  R.cfunc = uint8_t(c[kColorTest] & 3);
  R.ctest = (c[kColorTestEnable] & 1) && !R.clear && R.cfunc != 1;  // 1 passes everything
  R.cref = c[kColorRef];
  R.cmask = c[kColorTestMask];
  R.blend = (c[kAlphaBlendEnable] & 1) && !R.clear;
  R.bsrc = uint8_t(c[kBlendMode] & 0xF);
  R.bdst = uint8_t((c[kBlendMode] >> 4) & 0xF);
  R.beq = uint8_t((c[kBlendMode] >> 8) & 7);
  R.fixa = c[kBlendFixedA];
  R.fixb = c[kBlendFixedB];
  R.blend_std = R.beq == 0 && R.bsrc == 2 && R.bdst == 3;
  R.logic = (c[kLogicOpEnable] & 1) && !R.clear && (c[kLogicOp] & 0xF) != 3;
  R.lop = uint8_t(c[kLogicOp] & 0xF);
  R.dither = (c[kDitherEnable] & 1) && !R.clear;
  // The matrix is read only while dithering.
  for (int row = 0; R.dither && row < 4; ++row) {
    const uint32_t d = c[kDith1 + row];
    for (int i = 0; i < 4; ++i) {
      int v = int((d >> (4 * i)) & 15);
      R.dith[row * 4 + i] = int8_t(v >= 8 ? v - 16 : v);
    }
  }
  R.wmask = (c[kMaskRgb] & 0xFFFFFF) | ((c[kMaskAlpha] & 0xFF) << 24);
  R.gouraud = c[kShadeMode] & 1;
  R.fast = !(R.stest || R.ctest || R.logic || R.dither || R.wmask);
  R.bkind = !R.blend ? kBlendNone
            : R.blend_std ? kBlendStd
            : (R.beq == 0 && R.bsrc == 2 && R.bdst >= 10 && (R.fixb & 0xFFFFFF) == 0xFFFFFF) ? kBlendAdd
                          : kBlendAny;

  R.tex = (c[kTextureMapEnable] & 1) && !R.clear;
  R.tex_bad = false;
  if (R.tex) {
    R.tfmt = int(c[kTexFormat] & 0xF);
    R.swz = c[kTexMode] & 1;
    R.taddr = JoinAddr(c[kTexBufWidth0], c[kTexAddr0]);
    R.tbw = int(c[kTexBufWidth0] & 0x7FF);
    const int wl = std::min(int(c[kTexSize0] & 0xF), 9), hl = std::min(int((c[kTexSize0] >> 8) & 0xF), 9);
    R.tw = 1 << wl;
    R.th = 1 << hl;
    R.clamp_u = c[kTexWrap] & 1;
    R.clamp_v = (c[kTexWrap] >> 8) & 1;
    R.wmask_u = R.tw - 1;
    R.wmask_v = R.th - 1;
    R.max_u = R.tw - 1;
    R.max_v = R.th - 1;
    R.min_linear = c[kTexFilter] & 1;
    R.mag_linear = (c[kTexFilter] >> 8) & 1;
    R.tfunc = uint8_t(c[kTexFunc] & 7);
    R.trgba = (c[kTexFunc] >> 8) & 1;
    R.dbl = (c[kTexFunc] >> 16) & 1;
    R.env = c[kTexEnvColor];
    if (R.tfmt > kT32) {
      ReportBad(Bad::kTextureRange, "ge: compressed texture formats are not drawn; primitives skipped");
      R.tex_bad = true;
    } else {
      int bits = R.tfmt == kT4 ? 4 : R.tfmt == kT8 ? 8 : (R.tfmt == k8888 || R.tfmt == kT32) ? 32 : 16;
      R.rowbytes = uint32_t(R.tbw) * bits / 8;
      R.blockrow = ((R.rowbytes + 15) & ~15u) * 8;
      // The farthest byte any texel of the texture can come from.
      const uint32_t xb = uint32_t(R.tw - 1) * bits / 8;
      const uint32_t y = uint32_t(R.th - 1);
      const uint64_t last = R.swz ? uint64_t(y >> 3) * R.blockrow + (y & 7) * 16 + ((xb >> 4) << 7) + (xb & 15)
                                  : uint64_t(y) * R.rowbytes + xb;
      const uint64_t span = last + (bits >= 8 ? bits / 8 : 1);
      g_texture_bytes = span;
      R.tptr = GuestSpan(R.taddr, span, false);
      if (!R.tptr) {
        ReportBad(Bad::kTextureRange,
                  "ge: texture at 0x%08x (%d x %d, buffer width %d) lies outside memory; primitives skipped",
                  R.taddr, R.tw, R.th, R.tbw);
        R.tex_bad = true;
      } else if (R.tfmt >= kT4) {
        BuildLut();
      }
    }
  }
  g_state_dirty = false;
  g_texture_moved_only = false;
  ++g_setup_epoch;
}

// The state with only the texture's address changed since Rebuild (a page
// bound in place of another of the same shape): the address taken in as
// Rebuild takes it. False, nothing changed: not such a change here (no
// texture, one refused, another buffer width, memory not there), Rebuild's.
bool MoveTexture() {
  const uint32_t* c = g_regs.cmd;
  if (!R.tex || R.tex_bad || int(c[kTexBufWidth0] & 0x7FF) != R.tbw) return false;
  const uint32_t taddr = JoinAddr(c[kTexBufWidth0], c[kTexAddr0]);
  const uint8_t* tptr = GuestSpan(taddr, g_texture_bytes, false);
  if (!tptr) return false;
  R.taddr = taddr;
  R.tptr = tptr;
  // The colour table is left to the choices that read its decoded form
  // (each calls BuildLut): a folded walk reads the folded table alone, and
  // a port's sprites bind a page and load a table for each sprite.
  g_state_dirty = false;
  g_texture_moved_only = false;
  ++g_setup_epoch;
  return true;
}

// The drawing area after the scissor and the buffers' bounds.
struct Clip {
  int x0, y0, x1, y1;
};

bool TargetClip(Clip& k, bool need_depth) {
  k.x0 = R.sx0;
  k.y0 = R.sy0;
  k.x1 = std::min(R.sx1, R.fbw);
  k.y1 = std::min(R.sy1, R.fb_rows);
  if (R.fbw == 0) {
    ReportBad(Bad::kFrameBuffer, "ge: drawing with no frame buffer width; skipped");
    return false;
  }
  if (need_depth) {
    if (R.zbw == 0) {
      ReportBad(Bad::kDepthBuffer, "ge: depth used with no depth buffer width; skipped");
      return false;
    }
    k.x1 = std::min(k.x1, R.zbw);
    k.y1 = std::min(k.y1, R.zb_rows);
  }
  return k.x0 < k.x1 && k.y0 < k.y1;
}

bool NeedDepth() { return R.ztest || (R.clear && R.clear_depth); }

// ---- Primitives -----------------------------------------------------------------------

// floor() without a library call (SSE2 has no rounding instruction).
inline int64_t Floor64(double v) {
  if (!(v > -9.0e18 && v < 9.0e18)) return v > 0 ? INT64_MAX / 2 : INT64_MIN / 2;
  int64_t i = int64_t(v);
  return double(i) > v ? i - 1 : i;
}
// A 16.16 value, held at +-INT32_MAX where it would pass 32 bits (so that
// its negation fits too).
inline int32_t Sat32(int64_t f) { return f > INT32_MAX ? INT32_MAX : f < -INT32_MAX ? -INT32_MAX : int32_t(f); }
inline int32_t Fix16(double v) { return Sat32(Floor64(v * 65536.0 + 0.5)); }
inline int64_t Fix16z(double v) { return Floor64(v * 65536.0 + 0.5); }
inline int FloorPx(double v) {
  const int64_t f = Floor64(v);
  return f > (1 << 24) ? (1 << 24) : f < -(1 << 24) ? -(1 << 24) : int(f);
}
GE_INLINE int Sub(float v) {
  const int64_t f = Floor64(double(v) * 16.0 + 0.5);
  return f > (1 << 28) ? (1 << 28) : f < -(1 << 28) ? -(1 << 28) : int(f);
}

// Smallest px with 16 * px + 8 >= a (a in 1/16 pixel).
inline int FirstCentre(int64_t a) {
  int64_t n = a - 8;
  return int(n >= 0 ? (n + 15) / 16 : -((-n) / 16));
}

struct Draw {
  SpanFn fn;
  Clip k;
  bool tex;
  bool rows;  // the span function draws s.rows rows
  bool noted = false;  // the set-up told the display of the target's rows
};

// The span functions step their values in fixed widths: texture
// coordinates in 32 bits, across a span and down the rows of a rectangle,
// Gouraud colours in 32 bits and depth in 64, across a span. Whether every
// step of this span stays within those (checked at the ends: the steps are
// linear; the step past the last pixel counts too).
bool StepsFit(const Span& s) {
  const int64_t n = s.x1 - s.x0, rows = s.rows;
  auto fits = [](int64_t f) { return f >= -INT32_MAX && f <= INT32_MAX; };
  const int64_t last_row = int64_t(s.v) + int64_t(s.vstep) * (rows - 1);
  if (!fits(int64_t(s.u) + int64_t(s.du) * n) || !fits(int64_t(s.v) + int64_t(s.vstep) * rows) ||
      !fits(last_row + int64_t(s.dv) * n)) {
    return false;
  }
  if (s.gouraud) {
    for (int k = 0; k < 4; ++k) {
      if (!fits(int64_t(s.c[k]) + int64_t(s.dc[k]) * n)) return false;
    }
  }
  int64_t z;
  return s.dz == 0 || (!__builtin_mul_overflow(s.dz, n, &z) && !__builtin_add_overflow(s.z, z, &z));
}

// Depth i steps on, held at the range's end where it would pass 64 bits.
int64_t DepthStep(int64_t z, int64_t dz, int64_t i) {
  int64_t step;
  if (__builtin_mul_overflow(dz, i, &step) || __builtin_add_overflow(z, step, &step)) {
    return dz > 0 ? INT64_MAX : INT64_MIN;
  }
  return step;
}

// A span whose values would leave their widths (texture coordinates far
// outside the texture or a steep slope across a long span, a colour that
// changes steeply across a thin triangle, a depth far out) is drawn pixel by
// pixel, each pixel's values held at the range's end as a start value is.
void DrawHeldSpan(SpanFn fn, const Span& s) {
  const int n = s.x1 - s.x0;
  for (int r = 0; r < s.rows; ++r) {
    const int64_t v = int64_t(s.v) + int64_t(s.vstep) * r;
    for (int i = 0; i < n; ++i) {
      Span p = s;
      p.y = s.y + r;
      p.x0 = s.x0 + i;
      p.x1 = p.x0 + 1;
      p.rows = 1;
      p.vstep = 0;
      p.u = Sat32(int64_t(s.u) + int64_t(s.du) * i);
      p.v = Sat32(v + int64_t(s.dv) * i);
      p.du = p.dv = 0;
      p.z = DepthStep(s.z, s.dz, i);
      p.dz = 0;
      for (int k = 0; k < 4; ++k) {
        p.c[k] = Sat32(int64_t(s.c[k]) + int64_t(s.dc[k]) * i);
        p.dc[k] = 0;
      }
      fn(p);
    }
  }
}

GE_INLINE void Emit(const Draw& d, const Span& s) {
  if (StepsFit(s)) d.fn(s);
  else DrawHeldSpan(d.fn, s);
}

// Decides how this primitive's pixels are drawn. `flat_color` is the colour
// when the primitive has one colour; `scale` the texels per pixel; `zconst`
// says that every pixel has depth `z`. False: nothing to draw.
// The display hears of the rows a primitive may write (its picture's hash
// is taken again only when they are the shown buffer's). `zconst`: every
// depth it writes is z.
void NoteTarget(const Clip& k, bool zconst, uint32_t z) {
  const size_t bpp = R.fbfmt == k8888 ? 4 : 2;
  const size_t rows = size_t(k.y1 - k.y0);
  pf::display::NoteWrite(R.fb + size_t(k.y0) * R.fbw * bpp, rows * R.fbw * bpp);
  // Whether the known depth rows are untouched, before the primitive's own
  // depth note: a depth clear's spans then stand for that note, and so do
  // depth writes of the rows' own value (the sprites of a layer drawn at the
  // depth a clear left), which leave them as they are.
  KnownDepth& known = g_known_depth;
  const bool zclear = R.clear && R.clear_depth;
  const bool untouched = known.valid && pf::display::WatchedWrites() == known.writes;
  g_depth_as_known = zclear && untouched;
  if (R.zwrite || zclear) pf::display::NoteWrite(R.zb + size_t(k.y0) * R.zbw, rows * R.zbw * 2);
  if (untouched && (zclear || (zconst && z == known.z && R.zb == known.zb))) {
    known.writes = pf::display::WatchedWrites();
  }
}

// `centres`: every pixel samples a texel's centre, where bilinear filtering
// takes that texel alone (weights of 0 for its neighbours), as nearest does.
bool Setup(Draw& d, bool one_color, uint32_t flat_color, double scale, bool zconst = false, uint32_t z = 0,
           bool centres = false) {
  ++g_setup_epoch;
  fast::g_st.via_src = false;
  d.noted = false;
  if (R.tex && R.tex_bad) return false;
  if (!TargetClip(d.k, NeedDepth())) return false;
  NoteTarget(d.k, zconst, z);
  d.noted = true;
  d.tex = R.tex;
  d.rows = false;
  if (R.clear) {
    d.fn = ChooseClear();
    d.rows = true;
    return true;
  }
  const bool lin = R.tex && (scale > 1.0 ? R.min_linear : R.mag_linear);
  if (!g_fast_paths) {
    BuildLut();
    d.fn = ChooseGeneric(R.tex, lin);
    return true;
  }
  d.rows = true;
  return ChooseFastPath(d.fn, lin && !centres, one_color, flat_color, zconst, z);
}

// An axis-aligned rectangle: sprites, and quads that are rectangles.
// Which of a vertex's x, y, u and v are whole numbers within +-2^20
// (positions and texture coordinates of the 16-bit vertex formats), as bits
// 0-3; their values into xyuv.
// The four values are read one at a time: the vertices were just written
// (x, y, z and u as one vector, v and the colour apart, or each on its
// own), and a load across two stores waits for both to reach the cache
// instead of taking their bytes as they go.
GE_INLINE int Whole4(const Vertex& p, int (&xyuv)[4]) {
  const __m128 f = _mm_movelh_ps(_mm_unpacklo_ps(_mm_set_ss(p.x), _mm_set_ss(p.y)),
                                 _mm_unpacklo_ps(_mm_set_ss(p.u), _mm_set_ss(p.v)));
  const __m128i i = _mm_cvttps_epi32(f);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(xyuv), i);
  // Within +-2^20 (and no NaN): then the conversion is exact where the value is whole.
  const __m128 lim = _mm_set1_ps(1048576.0f);
  const __m128 inside = _mm_and_ps(_mm_cmplt_ps(f, lim), _mm_cmpgt_ps(f, _mm_sub_ps(_mm_setzero_ps(), lim)));
  return _mm_movemask_ps(_mm_and_ps(inside, _mm_cmpeq_ps(_mm_cvtepi32_ps(i), f)));
}

uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

// The rectangles of one primitive (a batch of sprites) mostly share their
// colour, depth and filter: then they share the decisions. So do the next
// primitives' while nothing the decisions read has changed (a layer's tiles
// drawn a call each, the state the same from one to the next).
struct RectMemo {
  uint64_t serial = 0;  // the primitive last drawn by the decisions
  uint64_t epoch = 0;   // g_setup_epoch after they were made
  uint64_t clut_version = 0;  // the colour table they were made under
  uint32_t clut_format = 0;
  uint32_t color, depth, zbits;  // zbits: the depth's float as it came
  bool lin, centres, ok;
  // The decisions are a 4-bit texture's folded walk (UprightFoldSpans),
  // of a swizzled texture or not, writing the depth or not.
  bool upright, upright_swz, upright_zw;
  Draw d;
  Span span;  // what every rectangle's span shares: colour and depth
  // DrawUprightRect's span: the shared one, with the fields it sets (a
  // copy a rectangle is a slow string move where it is inlined).
  Span upright_span;
};
RectMemo g_rect_memo;

// Whether the memo's decisions were made under the state and colour table
// of now, with no other set-up since (a colour table loaded again with the
// same contents keeps its version).
GE_INLINE bool MemoCurrent(const RectMemo& m) {
  if (!g_decisions_kept) return m.serial == g_prim_serial;
  return m.epoch == g_setup_epoch && m.clut_version == g_regs.clut_version &&
         m.clut_format == g_regs.cmd[kClutFormat];
}

// A 4-bit texture's folded walk decided just before its texture moved alone
// (sprites of one shape from page to page) is the moved texture's: the
// memo is taken into the epoch after.
GE_INLINE void MemoFollowsTexture(RectMemo& m) {
  if (g_decisions_kept && m.upright && m.epoch == g_moved_from && g_setup_epoch == g_moved_to) m.epoch = g_setup_epoch;
}

// Whether the memo's decisions hold now: MemoCurrent, or made under another
// 4-bit colour table alone, the new one folding as directly (a layer's
// tiles, each with its own table): then they are the new table's.
GE_INLINE bool MemoHolds(RectMemo& m) {
  MemoFollowsTexture(m);
  if (MemoCurrent(m)) return true;
  if (!g_decisions_kept || m.epoch != g_setup_epoch || m.clut_format != g_regs.cmd[kClutFormat] || !m.ok ||
      !fast::RefoldDirect(m.d.fn, m.color)) {
    return false;
  }
  m.clut_version = g_regs.clut_version;
  return true;
}

// A rectangle is drawn by the memo's decisions: a primitive after the one
// they were made for tells the display of its target's rows, as its own
// set-up would have (one that found no target never gets here: see
// DrawRect).
GE_INLINE void MemoServes(RectMemo& m) {
  if (m.serial == g_prim_serial) return;
  m.serial = g_prim_serial;
  NoteTarget(m.d.k, true, m.depth);
}

// Whether the memo's decisions are an upright rectangle's of this colour
// and depth now (then a primitive after theirs tells the display of its
// rows, as MemoServes does).
GE_INLINE bool UprightMemoServes(uint32_t color, float zf) {
  RectMemo& m = g_rect_memo;
  if (!(m.upright && m.color == color && m.zbits == Bits(zf) && m.lin == (R.tex && R.mag_linear) && MemoHolds(m))) {
    return false;
  }
  // Depth writes under a table whose entries do not all write the depth
  // take the general rectangle (FoldUpright4 would refuse them): left here.
  if (m.upright_zw && !fast::g_fold.zall) return false;
  MemoServes(m);
  return true;
}

// DrawUprightRect's rectangle from its corners' whole x, y, u and v, once
// the memo serves (UprightMemoServes).
GE_INLINE bool DrawUprightWhole(const WholeVertex& a, const WholeVertex& b) {
  RectMemo& m = g_rect_memo;
  const int ax = a.x, ay = a.y, au = a.u, av = a.v, bx = b.x, by = b.y, bu = b.u, bv = b.v;
  const int across = bx - ax, down = by - ay;
  const int sv = bv - av == down ? 1 : bv - av == -down ? -1 : 0;
  constexpr int kNear = 1 << 14;  // DrawRect's texel centres
  if (across <= 0 || bu - au != across || down == 0 || sv == 0 || au < 0 || au >= kNear || bu >= kNear ||
      std::abs(av) >= kNear || std::abs(bv) >= kNear) {
    return false;
  }
  const Draw& d = m.d;
  const int px0 = std::max(ax, d.k.x0), px1 = std::min(bx, d.k.x1);
  const int py0 = std::max(std::min(ay, by), d.k.y0), py1 = std::min(std::max(ay, by), d.k.y1);
  const int t = au + (px0 - ax);
  if (px0 >= px1 || py0 >= py1 || t + (px1 - px0) > R.tw) return false;
  Span& s = m.upright_span;
  s.x0 = px0;
  s.x1 = px1;
  s.u = Sat32((int64_t(au) << 16) + ((int64_t(px0 - ax) << 16) + 32768));
  s.du = 65536;
  s.dv = 0;
  s.y = py0;
  s.v = Sat32((int64_t(av) << 16) + sv * ((int64_t(py0 - ay) << 16) + 32768));
  s.rows = py1 - py0;
  s.vstep = sv * 65536;
  // StepsFit holds: u and v stay between the corners' texels (under 2^14,
  // a texel on at most), so every step lies far inside 16.16's range; v
  // is the same along a row, and the depth does not step. A text cell
  // seven pixels wide goes straight to its rows' kernel, as FoldUpright4
  // would send it (its calls between are a tenth of a cell's time).
  const bool cell = px1 - px0 == 7 && t % 2 == 0 && !m.upright_swz && !m.upright_zw && g_ssse3;
  return (cell && fast::FoldSevenCell(s, t)) || fast::FoldUpright4(s, t, m.upright_swz, m.upright_zw);
}

// A rectangle of the primitive, colour and depth DrawRect decided for last,
// texel for pixel from whole texels, upright and forward along its rows
// (the sprites and tiles of a layer), whose rows are that folded walk's:
// drawn as DrawRect draws it, by the walk's own rows (the decisions' calls
// and the general checks, which come to the same, left out). False: not
// such a rectangle; DrawRect's then, nothing having been drawn.
GE_INLINE bool DrawUprightRect(const Vertex& a, const Vertex& b, uint32_t color, float zf) {
  if (!UprightMemoServes(color, zf)) return false;
  int wa[4], wb[4];
  if ((Whole4(a, wa) & Whole4(b, wb)) != 15) return false;
  return DrawUprightWhole(WholeVertex{wa[0], wa[1], wa[2], wa[3]}, WholeVertex{wb[0], wb[1], wb[2], wb[3]});
}

// The same from corners known whole (a list's 16-bit vertices).
GE_INLINE bool DrawUprightRect(const WholeVertex& a, const WholeVertex& b, uint32_t color, float zf) {
  return UprightMemoServes(color, zf) && DrawUprightWhole(a, b);
}

// `turned`: the texture runs a quarter turn to the rectangle (u down the
// rectangle from a to b, v across): the rows' spans walk a texture column.
// Only texel for pixel: false for any other turned rectangle, which the
// caller draws as its triangles.
bool DrawRect(const Vertex& a, const Vertex& b, uint32_t color, float zf, bool turned = false) {
  // Whole pixels from whole texels, texel for pixel (mirrored or not): the
  // common sprite and tile, whose span's values come out of integers alone,
  // exactly as the computation in doubles gives them for others (u below:
  // a.u + (px0 - ax + 1/2) texels).
  int wa[4], wb[4];
  const int whole_a = Whole4(a, wa), whole_b = Whole4(b, wb);
  const int ax = wa[0], ay = wa[1], au = wa[2], av = wa[3], bx = wb[0], by = wb[1], bu = wb[2], bv = wb[3];
  int su = 0, sv = 0;  // texels a pixel along x and y, +-1; 0: not such a rectangle
  if ((whole_a & whole_b & 3) == 3) {
    if (!R.tex) {
      su = sv = 1;
    } else if ((whole_a & whole_b) == 15) {
      // Turned, su is u's step down the rows and sv v's along them.
      const int across = bx - ax, down = by - ay;
      su = bu - au == (turned ? down : across) ? 1 : bu - au == -(turned ? down : across) ? -1 : 0;
      sv = bv - av == (turned ? across : down) ? 1 : bv - av == -(turned ? across : down) ? -1 : 0;
      if (su == 0 || sv == 0) su = sv = 0;
    }
  }
  const bool whole = su != 0;
  if (turned && !whole) return false;
  const int X0 = whole ? 16 * ax : Sub(a.x), Y0 = whole ? 16 * ay : Sub(a.y);
  const int X1 = whole ? 16 * bx : Sub(b.x), Y1 = whole ? 16 * by : Sub(b.y);
  if (X0 == X1 || Y0 == Y1) return true;
  // Texel for pixel (mirrored or not) is the common case: the quotient
  // without a division.
  auto ratio = [](double num, double den) { return num == den ? 1.0 : num == -den ? -1.0 : num / den; };
  const double dudx = whole ? double(su) : ratio(double(b.u - a.u) * 16.0, double(X1 - X0));
  const double dvdy = whole ? double(sv) : ratio(double(b.v - a.v) * 16.0, double(Y1 - Y0));
  const uint32_t depth = DepthAt(Fix16z(zf));
  const double scale = std::max(std::fabs(dudx), std::fabs(dvdy));
  RectMemo& memo = g_rect_memo;
  const bool lin = R.tex && (scale > 1.0 ? R.min_linear : R.mag_linear);
  // Texel for pixel from whole texels, each pixel at a texel's centre (the
  // coordinates far inside 16.16's range, where none is held at its end).
  constexpr int kNear = 1 << 14;
  const bool centres = whole && R.tex && std::abs(au) < kNear && std::abs(bu) < kNear && std::abs(av) < kNear &&
                       std::abs(bv) < kNear;
  // Decisions that found no target are made again (their set-up reports
  // that once a primitive).
  if (!(memo.d.noted && memo.color == color && memo.depth == depth && memo.lin == lin && memo.centres == centres &&
        MemoHolds(memo))) {
    memo.ok = Setup(memo.d, true, color, scale, true, depth, centres);
    memo.serial = g_prim_serial, memo.color = color, memo.depth = depth, memo.lin = lin, memo.centres = centres;
    memo.epoch = g_setup_epoch;
    memo.clut_version = g_regs.clut_version;
    memo.clut_format = g_regs.cmd[kClutFormat];
    memo.zbits = Bits(zf);
    memo.upright = memo.ok && g_upright_rects && centres &&
                   fast::UprightFoldSpans(memo.d.fn, memo.upright_swz, memo.upright_zw);
    memo.span.color = color;  // its other fields never change
    memo.span.z = int64_t(depth) << 16;
    memo.upright_span = memo.span;
  } else {
    MemoServes(memo);
  }
  if (!memo.ok) return true;
  const Draw& d = memo.d;
  // The first pixel centre at or past 16 m is m.
  const int px0 = std::max(whole ? std::min(ax, bx) : FirstCentre(std::min(X0, X1)), d.k.x0);
  const int px1 = std::min(whole ? std::max(ax, bx) : FirstCentre(std::max(X0, X1)), d.k.x1);
  const int py0 = std::max(whole ? std::min(ay, by) : FirstCentre(std::min(Y0, Y1)), d.k.y0);
  const int py1 = std::min(whole ? std::max(ay, by) : FirstCentre(std::max(Y0, Y1)), d.k.y1);
  if (px0 >= px1 || py0 >= py1) return true;
  // A copy of the kept span, not a span zeroed field by field (rectangles
  // come by the thousand a frame).
  Span s = memo.span;
  s.x0 = px0;
  s.x1 = px1;
  if (turned) {
    // A span a row, texel for pixel: u is the row's, v walks along it.
    s.v = Sat32((int64_t(av) << 16) + sv * ((int64_t(px0 - ax) << 16) + 32768));
    s.dv = sv * 65536;
    s.du = 0;
    auto u_at = [&](int y) { return Sat32((int64_t(au) << 16) + su * ((int64_t(y - ay) << 16) + 32768)); };
    // The rows' spans differ in u alone, which moves linearly from the
    // first row to the last: when both fit their widths, every row does.
    Span last = s;
    last.y = py1 - 1;
    last.u = u_at(py1 - 1);
    s.u = u_at(py0);
    const bool fit = StepsFit(s) && StepsFit(last);
    s.y = py0;
    if (fit && fast::FoldTurnedSpans(d.fn, s, py1 - py0, su * 65536)) return true;
    for (int y = py0; y < py1; ++y) {
      s.y = y;
      s.u = u_at(y);
      if (fit) d.fn(s);
      else Emit(d, s);
    }
    return true;
  }
  int32_t v0 = 0, dv = 0;
  if (d.tex) {
    if (whole) {
      s.u = Sat32((int64_t(au) << 16) + su * ((int64_t(px0 - ax) << 16) + 32768));
      s.du = su * 65536;
      v0 = Sat32((int64_t(av) << 16) + sv * ((int64_t(py0 - ay) << 16) + 32768));
      dv = sv * 65536;
    } else {
      s.u = Fix16(a.u + ((px0 * 16 + 8) - X0) / 16.0 * dudx);
      s.du = Fix16(dudx);
      v0 = Fix16(a.v + ((py0 * 16 + 8) - Y0) / 16.0 * dvdy);
      dv = Fix16(dvdy);
    }
    s.dv = 0;
  }
  if (d.rows) {
    s.y = py0;
    s.v = v0;
    s.rows = py1 - py0;
    s.vstep = dv;
    Emit(d, s);
    return true;
  }
  for (int y = py0; y < py1; ++y) {
    s.y = y;
    s.v = Sat32(int64_t(v0) + int64_t(dv) * (y - py0));
    Emit(d, s);
  }
  return true;
}

// A triangle's corners in 1/16 pixel, b and c swapped where its area was
// negative (the edge walk takes them with a positive area).
struct Wound {
  const Vertex* a;
  const Vertex* b;
  const Vertex* c;
  int64_t Xa, Ya, Xb, Yb, Xc, Yc;
};

// A corner's position in 1/16 pixel.
struct Sub2 {
  int64_t x, y;
  explicit Sub2(const Vertex& v) : x(Sub(v.x)), y(Sub(v.y)) {}
};

// False: no area, nothing to draw.
GE_INLINE bool Wind(const Vertex& a, const Vertex& b0, const Vertex& c0, const Sub2& sa, const Sub2& sb,
                    const Sub2& sc, Wound& w) {
  w.a = &a, w.b = &b0, w.c = &c0;
  w.Xa = sa.x, w.Ya = sa.y, w.Xb = sb.x, w.Yb = sb.y, w.Xc = sc.x, w.Yc = sc.y;
  const int64_t area = (w.Xb - w.Xa) * (w.Yc - w.Ya) - (w.Xc - w.Xa) * (w.Yb - w.Ya);
  if (area == 0) return false;
  if (area < 0) {
    std::swap(w.b, w.c);
    std::swap(w.Xb, w.Xc);
    std::swap(w.Yb, w.Yc);
  }
  return true;
}

// The attribute planes, in pixels, from corner a.
struct Planes {
  double xa, ya;
  double dudx = 0, dudy = 0, dvdx = 0, dvdy = 0, dzdx = 0, dzdy = 0;
  double dcdx[4] = {}, dcdy[4] = {};
  // Texels a pixel, the larger way, as far as the filter asks (which side
  // of one it lies).
  double scale = 0;
};

GE_INLINE void PlanesOf(const Wound& w, bool colours, Planes& p) {
  const Vertex& a = *w.a;
  const Vertex& b = *w.b;
  const Vertex& c = *w.c;
  p.xa = w.Xa / 16.0, p.ya = w.Ya / 16.0;
  const double e1x = (w.Xb - w.Xa) / 16.0, e1y = (w.Yb - w.Ya) / 16.0, e2x = (w.Xc - w.Xa) / 16.0,
               e2y = (w.Yc - w.Ya) / 16.0;
  const double den = e1x * e2y - e2x * e1y;
  auto plane = [&](double fa, double fb, double fc, double& ddx, double& ddy) {
    ddx = ((fb - fa) * e2y - (fc - fa) * e1y) / den;
    ddy = ((fc - fa) * e1x - (fb - fa) * e2x) / den;
  };
  if (R.tex) {
    plane(a.u, b.u, c.u, p.dudx, p.dudy);
    plane(a.v, b.v, c.v, p.dvdx, p.dvdy);
  }
  plane(a.z, b.z, c.z, p.dzdx, p.dzdy);
  // A root is at least the larger of its two sides: one finite side clearly
  // past one (beyond the root's rounding) says the scale is, without them.
  const double most =
      std::max(std::max(std::fabs(p.dudx), std::fabs(p.dvdx)), std::max(std::fabs(p.dudy), std::fabs(p.dvdy)));
  const bool finite = std::isfinite(p.dudx) && std::isfinite(p.dvdx) && std::isfinite(p.dudy) && std::isfinite(p.dvdy);
  p.scale = finite && most > 1.0 + 1e-9 ? most : std::max(std::hypot(p.dudx, p.dvdx), std::hypot(p.dudy, p.dvdy));
  if (colours) {
    for (int i = 0; i < 4; ++i) plane(Ch(a.color, i), Ch(b.color, i), Ch(c.color, i), p.dcdx[i], p.dcdy[i]);
  }
}

// The rows of pixel centres the triangle may cover, within the clip.
GE_INLINE void RowsOf(const Wound& w, const Clip& k, int& py0, int& py1) {
  const int64_t ymin = std::min(w.Ya, std::min(w.Yb, w.Yc)), ymax = std::max(w.Ya, std::max(w.Yb, w.Yc));
  py0 = std::max(FirstCentre(ymin), k.y0);
  py1 = std::min(FirstCentre(ymax + 1), k.y1);
}

// The triangle as the kept triangles take it (raster_kept.h): its pixel box
// after the clip stands for the clip, the rows' ends only meet the clip
// there. False: the box is empty.
GE_INLINE bool KeptOf(const Wound& w, const Clip& k, int py0, int py1, uint32_t flat, fast::KeptTriangle& t) {
  const int64_t xmin = std::min(w.Xa, std::min(w.Xb, w.Xc)), xmax = std::max(w.Xa, std::max(w.Xb, w.Xc));
  const int bx0 = std::max(FirstCentre(xmin), k.x0), bx1 = std::min(FirstCentre(xmax + 1), k.x1);
  if (bx0 >= bx1 || py0 >= py1) return false;
  t.ox = int(w.Xa >> 4), t.oy = int(w.Ya >> 4);
  const int64_t P6[6] = {w.Xa, w.Ya, w.Xb, w.Yb, w.Xc, w.Yc};
  for (int i = 0; i < 6; ++i) t.corner[i] = P6[i] - 16 * (i & 1 ? t.oy : t.ox);
  t.box[0] = bx0 - t.ox, t.box[1] = py0 - t.oy, t.box[2] = bx1 - t.ox, t.box[3] = py1 - t.oy;
  const Vertex* corners[3] = {w.a, w.b, w.c};
  for (int i = 0; i < 3; ++i) {
    t.uvz[3 * i] = corners[i]->u, t.uvz[3 * i + 1] = corners[i]->v, t.uvz[3 * i + 2] = corners[i]->z;
  }
  t.color = flat;
  return true;
}

// The triangle's spans, row by row, in `color` (or Gouraud's); with
// `keeping`, whether every span's steps fit their widths.
bool Walk(const Wound& w, const Planes& p, const Draw& d, int py0, int py1, bool gouraud, uint32_t color,
          bool keeping) {
  const Vertex& a = *w.a;
  // Edge functions E = A x + B y + C, positive inside.
  struct Edge {
    int64_t A, B, C;
    int bias;
  } e[3];
  const int64_t P[3][2] = {{w.Xa, w.Ya}, {w.Xb, w.Yb}, {w.Xc, w.Yc}};
  for (int i = 0; i < 3; ++i) {
    const int64_t* pp = P[i];
    const int64_t* q = P[(i + 1) % 3];
    e[i].A = -(q[1] - pp[1]);
    e[i].B = q[0] - pp[0];
    e[i].C = -(e[i].A * pp[0] + e[i].B * pp[1]);
    const bool top_left = e[i].A > 0 || (e[i].A == 0 && e[i].B > 0);
    e[i].bias = top_left ? 0 : -1;
  }
  // Where an edge with A != 0 crosses a row: with X = K + 8A (K the edge
  // function at the row's centre line and x 0, biased), the first pixel
  // inside is ceil(-X / 16A) for A > 0, the last floor(X / -16A) for A < 0:
  // both -+floor(X / 16|A|). X moves by 16B a row, so the quotient and its
  // remainder are carried from row to row instead of divided again.
  struct Cross {
    int64_t q, r, d;  // floor(X / d), X - q d (0 <= r < d), d = 16 |A|
    int64_t qs, rs;   // the same of the step 16B
  } cross[3];
  auto floor_div = [](int64_t num, int64_t by, int64_t& q, int64_t& r) {
    q = num / by, r = num % by;
    if (r < 0) r += by, --q;
  };
  for (int i = 0; i < 3; ++i) {
    const Edge& E = e[i];
    if (E.A == 0) continue;
    Cross& x = cross[i];
    x.d = 16 * (E.A > 0 ? E.A : -E.A);
    floor_div(E.B * (int64_t(py0) * 16 + 8) + E.C + E.bias + 8 * E.A, x.d, x.q, x.r);
    floor_div(16 * E.B, x.d, x.qs, x.rs);
  }
  Span s;
  s.gouraud = gouraud;
  s.color = color;
  // The steps along a row are the triangle's.
  if (d.tex) {
    s.du = Fix16(p.dudx);
    s.dv = Fix16(p.dvdx);
  }
  s.dz = Fix16z(p.dzdx);
  if (s.gouraud) {
    for (int i = 0; i < 4; ++i) s.dc[i] = Fix16(p.dcdx[i]);
  }
  bool fit = true;
  for (int py = py0; py < py1; ++py) {
    int lo = d.k.x0, hi = d.k.x1 - 1;
    bool empty = false;
    for (int i = 0; i < 3; ++i) {
      const Edge& E = e[i];
      Cross& x = cross[i];
      if (E.A > 0) {
        const int64_t m = -x.q;
        if (m > lo) lo = int(std::min<int64_t>(m, 1 << 20));
      } else if (E.A < 0) {
        const int64_t m = x.q;
        if (m < hi) hi = int(std::max<int64_t>(m, -(1 << 20)));
      } else if (E.B * (int64_t(py) * 16 + 8) + E.C + E.bias < 0) {
        empty = true;
      }
      if (E.A != 0) {
        x.q += x.qs, x.r += x.rs;
        if (x.r >= x.d) x.r -= x.d, ++x.q;
      }
    }
    if (empty || lo > hi) continue;
    const double cx = lo + 0.5 - p.xa, cy = py + 0.5 - p.ya;
    s.y = py;
    s.x0 = lo;
    s.x1 = hi + 1;
    if (d.tex) {
      s.u = Fix16(a.u + p.dudx * cx + p.dudy * cy);
      s.v = Fix16(a.v + p.dvdx * cx + p.dvdy * cy);
    }
    s.z = Fix16z(a.z + p.dzdx * cx + p.dzdy * cy);
    if (s.gouraud) {
      for (int i = 0; i < 4; ++i) s.c[i] = Fix16(Ch(a.color, i) + p.dcdx[i] * cx + p.dcdy[i] * cy);
    }
    if (keeping) fit = fit && StepsFit(s);
    Emit(d, s);
  }
  return fit;
}

// A triangle's colour and depth as its set-up takes them.
struct Look {
  bool one_color, zconst;
  uint32_t flat, z;
};

GE_INLINE Look LookOf(const Vertex& a, const Vertex& b, const Vertex& c, uint32_t provoking) {
  Look l;
  l.one_color = !R.gouraud || (a.color == b.color && b.color == c.color);
  l.flat = R.gouraud ? a.color : provoking;
  // Equal depths make a plane of slope zero: every pixel has that depth.
  l.zconst = a.z == b.z && b.z == c.z && std::fabs(a.z) < 1e30f;
  l.z = l.zconst ? DepthAt(Fix16z(a.z)) : 0;
  return l;
}

// The second triangle of a strip of four (b, c, next), kept with the first
// as one pair when it takes the same set-up: its spans then come from the
// same span function, and the rows' two spans are kept as one.
struct Second {
  Wound w;
  int py0, py1;
  fast::KeptTriangle t;
};

// A strip of four as the kept pairs' index finds it (raster_kept.h).
GE_INLINE void QuadOf(const Vertex* const (&v)[4], const Sub2* const (&s)[4], fast::KeptQuad& q) {
  q.ox = int(s[0]->x >> 4), q.oy = int(s[0]->y >> 4);
  uint32_t* w = q.w;
  for (int i = 0; i < 4; ++i) {
    *w++ = uint32_t(s[i]->x - 16 * int64_t(q.ox));
    *w++ = uint32_t(s[i]->y - 16 * int64_t(q.oy));
    *w++ = Bits(v[i]->u), *w++ = Bits(v[i]->v), *w++ = Bits(v[i]->z);
    *w++ = v[i]->color;
  }
  *w = R.gouraud;
}

// The pixel boxes after the clip of a strip's two triangles (corners 0-2
// and 1-3), as RowsOf and KeptOf find them, from (q.ox, q.oy).
GE_INLINE void QuadBoxes(const Sub2* const (&s)[4], const Clip& k, const fast::KeptQuad& q, int (&box)[8]) {
  for (int t = 0; t < 2; ++t) {
    const Sub2 &a = *s[t], &b = *s[t + 1], &c = *s[t + 2];
    const int64_t xmin = std::min(a.x, std::min(b.x, c.x)), xmax = std::max(a.x, std::max(b.x, c.x));
    const int64_t ymin = std::min(a.y, std::min(b.y, c.y)), ymax = std::max(a.y, std::max(b.y, c.y));
    box[4 * t] = std::max(FirstCentre(xmin), k.x0) - q.ox;
    box[4 * t + 1] = std::max(FirstCentre(ymin), k.y0) - q.oy;
    box[4 * t + 2] = std::min(FirstCentre(xmax + 1), k.x1) - q.ox;
    box[4 * t + 3] = std::min(FirstCentre(ymax + 1), k.y1) - q.oy;
  }
}

// The decisions the last strip of four found in the kept pairs' index was
// set up with: the next such strip takes them while nothing they were made
// from has changed (as RectMemo's: no state decoded again, the colour
// table of the same version and format, no other primitive set up since)
// and its colour, depth and filter are the same; its target is noted as
// its set-up would. Not under a depth test, whose outcome can follow the
// depth buffer.
struct QuadMemo {
  bool ok = false;
  uint64_t epoch = 0, clut_version = 0;
  uint32_t clut_format = 0, flat = 0, z = 0;
  bool one_color = false, zconst = false, lin = false;
  Draw d;
};
QuadMemo g_quad_memo;

// Setup's for a kept strip of four, or the memo's when it serves.
GE_INLINE bool QuadSetup(Draw& d, const Look& look, double scale) {
  QuadMemo& m = g_quad_memo;
  const bool lin = R.tex && (scale > 1.0 ? R.min_linear : R.mag_linear);
  if (m.ok && g_decisions_kept && !R.ztest && m.epoch == g_setup_epoch && m.clut_version == g_regs.clut_version &&
      m.clut_format == g_regs.cmd[kClutFormat] && m.one_color == look.one_color && m.flat == look.flat &&
      m.zconst == look.zconst && m.z == look.z && m.lin == lin) {
    d = m.d;
    NoteTarget(d.k, look.zconst, look.z);
    return true;
  }
  m.ok = Setup(d, look.one_color, look.flat, scale, look.zconst, look.z);
  if (!m.ok) return false;
  m.epoch = g_setup_epoch;
  m.clut_version = g_regs.clut_version;
  m.clut_format = g_regs.cmd[kClutFormat];
  m.one_color = look.one_color, m.flat = look.flat, m.zconst = look.zconst, m.z = look.z, m.lin = lin;
  m.d = d;
  return true;
}

// `fourth`: the fourth vertex of a strip of four whose first triangle this
// is; true when the strip's second triangle was drawn with it.
bool DrawTriangle(const Vertex& a0, const Vertex& b0, const Vertex& c0, uint32_t provoking,
                  const Vertex* fourth = nullptr) {
  Wound w;
  const Sub2 sa(a0), sb(b0), sc(c0);
  if (!Wind(a0, b0, c0, sa, sb, sc, w)) return false;
  const Look look = LookOf(a0, b0, c0, provoking);
  Draw d;
  // A strip of four whose pair was kept: found by its corners as they
  // came, set up with the filter's scale it was kept under (its planes
  // give the same), and drawn from what was kept when the boxes, the
  // texture state and the texels are the same; else drawn on as any
  // other, its set-up made.
  const bool quads = fourth && g_fast_paths;
  fast::KeptQuad q;
  const Sub2 sd = quads ? Sub2(*fourth) : sc;
  const Sub2* const corners[4] = {&sa, &sb, &sc, &sd};
  int box[8];
  bool set_up = false;
  if (quads) {
    QuadOf({&a0, &b0, &c0, fourth}, corners, q);
    if (const fast::KeptQuadFound* found = fast::KeptQuadFind(q)) {
      if (!QuadSetup(d, look, found->scale)) return false;
      set_up = true;
      if (d.tex && look.one_color && !R.clear && fast::KeptServes()) {
        QuadBoxes(corners, d.k, q, box);
        if (fast::KeptQuadDraw(q, box, g_setup_epoch)) {
          NoteTarget(d.k, look.zconst, look.z);  // the second triangle's own set-up's note
          return true;
        }
      }
    }
  }
  Planes p;
  PlanesOf(w, !look.one_color, p);
  if (!set_up && !Setup(d, look.one_color, look.flat, p.scale, look.zconst, look.z)) return false;
  int py0, py1;
  RowsOf(w, d.k, py0, py1);
  // No pixel centre of its box inside the clip (a layer's pieces past the
  // screen's sides): no row has a pixel to draw.
  const int64_t xmin = std::min(w.Xa, std::min(w.Xb, w.Xc)), xmax = std::max(w.Xa, std::max(w.Xb, w.Xc));
  if (py0 >= py1 || std::max(FirstCentre(xmin), d.k.x0) >= std::min(FirstCentre(xmax + 1), d.k.x1)) return false;
  // Drawn again a whole number of pixels from where it was: its spans and
  // their colours as kept (raster_kept.h).
  bool keeping = false;
  if (d.tex && look.one_color && !R.clear && g_fast_paths && fast::KeptServes()) {
    fast::KeptTriangle t;
    if (KeptOf(w, d.k, py0, py1, look.flat, t)) {
      Second sec;
      const Look next = fourth ? LookOf(b0, c0, *fourth, fourth->color) : look;
      // The pair's set-up is the first triangle's: the same colour, depth
      // and filter (what its key holds says so once it was kept).
      if (fourth && next.one_color && next.flat == look.flat && next.zconst == look.zconst && next.z == look.z &&
          Wind(b0, c0, *fourth, sb, sc, Sub2(*fourth), sec.w)) {
        RowsOf(sec.w, d.k, sec.py0, sec.py1);
        if (KeptOf(sec.w, d.k, sec.py0, sec.py1, look.flat, sec.t)) {
          if (fast::KeptDrawPair(t, sec.t)) {
            NoteTarget(d.k, look.zconst, look.z);  // the second triangle's own set-up's note
            if (quads) {
              QuadBoxes(corners, d.k, q, box);
              fast::KeptQuadNote(q, p.scale, box);
            }
            return true;
          }
          Planes p2;
          PlanesOf(sec.w, false, p2);
          const bool lin = p.scale > 1.0, lin2 = p2.scale > 1.0;
          if (lin == lin2 && fast::KeptRecordPair(d.fn)) {
            bool fit = Walk(w, p, d, py0, py1, false, look.flat, true);
            NoteTarget(d.k, look.zconst, look.z);
            fit = Walk(sec.w, p2, d, sec.py0, sec.py1, false, look.flat, true) && fit;
            fast::KeptEnd(fit);
            if (quads) {
              QuadBoxes(corners, d.k, q, box);
              fast::KeptQuadNote(q, p.scale, box);
            }
            return true;
          }
        }
      }
      if (fast::KeptDraw(t, d.fn)) return false;
      keeping = fast::KeptRecording();
    }
  }
  const bool fit = Walk(w, p, d, py0, py1, !look.one_color && !R.clear, R.clear ? provoking : look.flat, keeping);
  if (keeping) fast::KeptEnd(fit);
  return false;
}

// A strip of four vertices (top-left, top-right, bottom-left, bottom-right)
// that is an axis-aligned rectangle with an axis-aligned texture draws as
// a rectangle: the same pixels, faster.
bool QuadAsRect(const Vertex* v, const WholeVertex* whole) {
  if (!(v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x && v[1].x == v[3].x)) return false;
  // The texture upright, or a quarter turn to the rectangle (u constant
  // along the rows, v down the columns).
  const bool upright = !R.tex || (v[0].v == v[1].v && v[2].v == v[3].v && v[0].u == v[2].u && v[1].u == v[3].u);
  const bool turned = R.tex && !upright && v[0].u == v[1].u && v[2].u == v[3].u && v[0].v == v[2].v &&
                      v[1].v == v[3].v;
  if (!upright && !turned) return false;
  if (!(v[0].z == v[1].z && v[0].z == v[2].z && v[0].z == v[3].z)) return false;
  uint32_t color;
  if (R.gouraud || R.clear) {
    if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
    color = v[0].color;
  } else {
    if (v[2].color != v[3].color) return false;
    color = v[3].color;
  }
  // (The corners as they lie: a copy of them read back a moment after it
  // was made would wait on its stores.)
  const Vertex &a = v[0], &b = v[3];
  // A sprite as a strip of four (the sprite manager's): the upright way first.
  if (!turned && (whole != nullptr ? DrawUprightRect(whole[0], whole[3], color, v[0].z)
                                    : DrawUprightRect(a, b, color, v[0].z))) {
    return true;
  }
  return DrawRect(a, b, color, v[0].z, turned);
}

void DrawPoint(const Vertex& v) {
  Draw d;
  if (!Setup(d, true, v.color, 1.0)) return;
  const int px = FloorPx(v.x), py = FloorPx(v.y);
  if (px < d.k.x0 || px >= d.k.x1 || py < d.k.y0 || py >= d.k.y1) return;
  Span s;
  s.y = py;
  s.x0 = px;
  s.x1 = px + 1;
  s.color = v.color;
  s.u = Fix16(v.u);
  s.v = Fix16(v.v);
  s.z = Fix16z(v.z);
  d.fn(s);
}

void DrawLine(const Vertex& a, const Vertex& b) {
  Draw d;
  if (!Setup(d, !R.gouraud || a.color == b.color, R.gouraud ? a.color : b.color, 1.0)) return;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::max(std::fabs(dx), std::fabs(dy));
  // Past the drawing area's size a line only gets sparser.
  const int steps = len >= 4096.0 ? 4096 : len >= 1.0 ? int(len) : 0;
  if (steps == 0) return;
  auto at = [&](double from, double delta, int i) { return FloorPx(from + delta * ((i + 0.5) / steps)); };
  // Each coordinate moves one way along the line, so the points inside the
  // drawing area are one run of steps: its ends, found by halving, spare a
  // long line the steps outside (the last point is not drawn).
  auto first = [&](auto holds) {
    int lo = 0, hi = steps;
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (holds(mid)) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  };
  auto run = [&](double from, double delta, int k0, int k1, int& begin, int& end) {
    if (delta >= 0) {
      begin = first([&](int i) { return at(from, delta, i) >= k0; });
      end = first([&](int i) { return at(from, delta, i) >= k1; });
    } else {
      begin = first([&](int i) { return at(from, delta, i) < k1; });
      end = first([&](int i) { return at(from, delta, i) < k0; });
    }
  };
  int bx, ex, by, ey;
  run(a.x, dx, d.k.x0, d.k.x1, bx, ex);
  run(a.y, dy, d.k.y0, d.k.y1, by, ey);
  for (int i = std::max(bx, by), end = std::min(ex, ey); i < end; ++i) {
    const double t = (i + 0.5) / steps;
    const int px = FloorPx(a.x + dx * t), py = FloorPx(a.y + dy * t);
    if (px < d.k.x0 || px >= d.k.x1 || py < d.k.y0 || py >= d.k.y1) continue;
    Span s;
    s.y = py;
    s.x0 = px;
    s.x1 = px + 1;
    s.color = R.gouraud ? 0 : b.color;
    if (R.gouraud) {
      for (int k = 0; k < 4; ++k) s.c[k] = Fix16(Ch(a.color, k) + (double(Ch(b.color, k)) - Ch(a.color, k)) * t);
      s.gouraud = a.color != b.color;
      if (!s.gouraud) s.color = a.color;
    }
    s.u = Fix16(a.u + (b.u - a.u) * t);
    s.v = Fix16(a.v + (b.v - a.v) * t);
    s.z = Fix16z(a.z + (b.z - a.z) * t);
    d.fn(s);
  }
}

}  // namespace
}  // namespace raster

using namespace raster;

void ResetRaster() {
  ++g_setup_epoch;
  g_known_depth.valid = false;
  g_texture_moved_only = false;
  R.lut_valid = false;
  R.lut_spread_valid = false;
  R.fold.valid = false;
  ResetFastPaths();
  g_state_dirty = true;
}

void SetFastPaths(bool on, Vectors widest) {
  g_fast_paths = on;
  g_sse2 = widest >= Vectors::kSse2;
  g_ssse3 = widest >= Vectors::kSsse3 && g_has_ssse3;
  g_avx2 = widest >= Vectors::kAvx2 && g_has_avx2 && g_has_ssse3;
  g_avx512 = widest >= Vectors::kAvx512 && g_has_avx512;
  ++g_setup_epoch;
}

void SetKeptTriangles(bool on) {
  fast::SetKeptTriangles(on);
  ++g_setup_epoch;
}

void SetKeptPictures(bool on) { fast::SetKeptPictures(on); }

void SetUprightRects(bool on) {
  g_upright_rects = on;
  ++g_setup_epoch;
}

void SetDecisionsKept(bool on) {
  g_decisions_kept = on;
  ++g_setup_epoch;
}

bool UprightRectsLikely() { return g_upright_rects && g_rect_memo.upright; }

void DrawPrimitive(int prim, const Vertex* v, int count, const WholeVertex* whole, bool floats) {
  ++g_prim_serial;
  if (g_state_dirty) {
    const uint64_t from = g_setup_epoch;
    if (g_texture_moved_only && g_decisions_kept && MoveTexture()) {
      g_moved_from = from, g_moved_to = g_setup_epoch;
    } else {
      Rebuild();
    }
  }
  switch (prim) {
    case 0:
      for (int i = 0; i < count; ++i) DrawPoint(v[i]);
      break;
    case 1:
      for (int i = 0; i + 1 < count; i += 2) DrawLine(v[i], v[i + 1]);
      break;
    case 2:
      for (int i = 0; i + 1 < count; ++i) DrawLine(v[i], v[i + 1]);
      break;
    case 3:
      for (int i = 0; i + 2 < count; i += 3) DrawTriangle(v[i], v[i + 1], v[i + 2], v[i + 2].color);
      break;
    case 4:
      if (count == 4 && QuadAsRect(v, whole)) break;
      if (count == 4) {
        if (!DrawTriangle(v[0], v[1], v[2], v[2].color, &v[3])) DrawTriangle(v[1], v[2], v[3], v[3].color);
        break;
      }
      for (int i = 0; i + 2 < count; ++i) DrawTriangle(v[i], v[i + 1], v[i + 2], v[i + 2].color);
      break;
    case 5:
      for (int i = 1; i + 1 < count; ++i) DrawTriangle(v[0], v[i], v[i + 1], v[i + 1].color);
      break;
    case 6:
      for (int i = 0; i + 1 < count; i += 2) {
        const Vertex &a = v[i], &b = v[i + 1];
        if (whole == nullptr ? DrawUprightRect(a, b, b.color, b.z)
                             : DrawUprightRect(whole[i], whole[i + 1], b.color, b.z)) continue;
        if (floats) DrawRect(a, b, b.color, b.z);
        else DrawRect(WithCorner(a, whole[i]), WithCorner(b, whole[i + 1]), b.color, b.z);
      }
      break;
    default:
      break;
  }
}

}  // namespace pf::ge
