// The rasteriser's state and its pixel pipeline, as all its paths share
// them: the decoded state, the colour arithmetic (formats, texture
// function, tests, blending, logic operations), spans and what a fragment
// does to the buffers. raster.cpp holds the state's decoding, the general
// path and the primitives; raster_fast.cpp and the files raster_fast.h
// names the fast paths; the texel reads are in raster_sampler.h.
#pragma once

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ge/engine.h"

namespace pf::ge::raster {

// Formats (frame buffers 0-3, textures 0-7).
enum : int { k5650 = 0, k5551 = 1, k4444 = 2, k8888 = 3, kT4 = 4, kT8 = 5, kT16 = 6, kT32 = 7, kNoTex = 8 };

// The colour table as the texture's values index it: the format of its
// entries and the index transform (shift, mask, start).
struct ClutXform {
  int fmt = 0;
  uint32_t shift = 0, mask = 0xFF, start = 0;
  ClutXform() = default;
  explicit ClutXform(uint32_t cf)
      : fmt(int(cf & 3)),
        shift((cf >> 2) & 0x1F),
        mask((cf >> 8) & 0xFF),
        // The start can reach past a table of 32-bit entries: it wraps.
        start((((cf >> 16) & 0x1F) << 4) & (fmt == 3 ? 0xFFu : 0x1FFu)) {}
  uint32_t Index(uint32_t v) const { return ((v >> shift) & mask) | start; }
  // The entry as stored.
  uint32_t RawAt(uint32_t idx) const {
    uint32_t v = 0;
    if (fmt == 3) std::memcpy(&v, g_regs.clut + (idx & 0xFF) * 4, 4);
    else std::memcpy(&v, g_regs.clut + (idx & 0x1FF) * 2, 2);
    return v;
  }
  uint32_t Raw(uint32_t v) const { return RawAt(Index(v)); }
  uint32_t Decode(uint32_t raw) const;
};

// A colour-indexed texture drawn with one colour: what each index does.
template <int N>
struct FoldTables {
  uint32_t src[N];  // the fragment's colour (for blending)
  // Drawn by bits: the pixel becomes (pixel & keep) | enc, and the depth is
  // written where zpass. Only when `direct`: no index needs real blending.
  bool direct = false;
  bool zall = false;  // every index writes the depth
  uint32_t enc[N];
  uint32_t keep[N];
  uint8_t zpass[N];
};

// The state a folded table depends on, besides the colour table.
constexpr int kFoldStateWords = 6;

// The folded table of an 8-bit texture: one, for the loaded colour table.
struct Fold {
  bool valid = false;
  uint64_t clut_version = 0;
  uint32_t key[kFoldStateWords] = {};
  FoldTables<256> t;
};

struct Raster {
  // Target.
  uint8_t* fb = nullptr;
  int fbw = 0;
  int fbfmt = 0;
  int fb_rows = 0;
  uint16_t* zb = nullptr;
  int zbw = 0;
  int zb_rows = 0;
  int sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;  // scissor, end exclusive
  // Clear mode.
  bool clear = false;
  bool clear_color = false, clear_stencil = false, clear_depth = false;
  // Tests.
  bool atest = false;
  uint8_t afunc = 1, aref = 0, amask = 0xFF;
  bool ztest = false;
  uint8_t zfunc = 1;
  bool zwrite = false;
  bool stest = false;
  uint8_t sfunc = 1, sref = 0, smask = 0xFF;
  uint8_t sop_fail = 0, sop_zfail = 0, sop_zpass = 0;
  bool ctest = false;
  uint8_t cfunc = 1;
  uint32_t cref = 0, cmask = 0;
  // Blending and output.
  bool blend = false;
  bool blend_std = false;  // add, source alpha, one minus source alpha
  uint8_t beq = 0, bsrc = 2, bdst = 3;
  uint32_t fixa = 0, fixb = 0;
  bool logic = false;
  uint8_t lop = 3;
  bool dither = false;
  int8_t dith[16] = {};
  uint32_t wmask = 0;  // bits kept in the frame buffer
  bool gouraud = true;
  int bkind = 0;      // kBlendNone, kBlendStd, kBlendAdd or kBlendAny
  bool fast = false;  // no stencil, colour test, logic, dither or mask
  // Texture.
  bool tex = false;
  bool tex_bad = false;
  int tfmt = 0;
  bool swz = false;
  const uint8_t* tptr = nullptr;
  uint32_t taddr = 0;
  int tw = 1, th = 1, tbw = 0;
  uint32_t rowbytes = 0;   // linear layout
  uint32_t blockrow = 0;   // swizzled layout: bytes per 8 rows
  int wmask_u = 0, wmask_v = 0, max_u = 0, max_v = 0;
  bool clamp_u = false, clamp_v = false;
  bool min_linear = false, mag_linear = false;
  uint8_t tfunc = 0;
  bool trgba = false, dbl = false;
  uint32_t env = 0;
  // Colour table through the index transform: lut for 4- and 8-bit indices,
  // clut_dec for 16- and 32-bit ones.
  uint32_t lut[256];
  uint32_t clut_dec[512];
  // lut's entries with their components in 16-bit lanes (bilinear rows),
  // made when first wanted after lut changes.
  bool lut_spread_valid = false;
  alignas(16) uint64_t lut_spread[256];
  ClutXform clutx;
  // What lut or clut_dec was decoded from.
  bool lut_valid = false;
  uint64_t lut_version = 0;
  uint32_t lut_cf = 0;
  int lut_tfmt = 0;
  Fold fold;
};

// The one state of the rasteriser (raster.cpp).
extern Raster R;

// The serial of the primitive being drawn: caches of one primitive's
// decisions and decoded rows are keyed by it (64 bits: never comes round
// again).
extern uint64_t g_prim_serial;

// The vectors the fast paths take (raster_fast.cpp; tests take narrower
// ones): SSE2's, which every x86-64 has (without them every span goes one
// pixel at a time, the form the others must agree with bit for bit); byte
// shuffles (SSSE3) and 256-bit vectors (AVX2) where the processor has them.
extern bool g_sse2;
extern const bool g_has_ssse3;
extern bool g_ssse3;
extern const bool g_has_avx2;
extern bool g_avx2;
extern const bool g_has_avx512;  // AVX-512 with its byte and word forms (BW) on 256-bit vectors too (VL)
extern bool g_avx512;
extern const bool g_has_vbmi;  // AVX-512's byte permutes (VBMI), taken where g_avx512 is

// The per-pixel helpers must melt into the span loops.
#define GE_INLINE inline __attribute__((always_inline))

// Byte shuffles (SSSE3) look up sixteen table entries at once; every
// machine of ours has them, the paths without them stay for the others.
#define GE_SSSE3 __attribute__((target("ssse3")))
#define GE_AVX2 __attribute__((target("avx2")))
#define GE_AVX512 __attribute__((target("avx2,avx512f,avx512bw,avx512vl")))
#define GE_VBMI __attribute__((target("avx2,avx512f,avx512bw,avx512vl,avx512vbmi")))

// A value as stored, at any alignment.
template <typename T>
inline T Ld(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// ---- Colour helpers ---------------------------------------------------------------

GE_INLINE uint32_t E5(uint32_t v) { return (v << 3) | (v >> 2); }
GE_INLINE uint32_t E6(uint32_t v) { return (v << 2) | (v >> 4); }

template <int F>
GE_INLINE uint32_t Dec(uint32_t p) {
  if constexpr (F == k5650) {
    return E5(p & 31) | (E6((p >> 5) & 63) << 8) | (E5((p >> 11) & 31) << 16);
  } else if constexpr (F == k5551) {
    return E5(p & 31) | (E5((p >> 5) & 31) << 8) | (E5((p >> 10) & 31) << 16) | ((p & 0x8000) ? 0xFF000000u : 0u);
  } else if constexpr (F == k4444) {
    return ((p & 15) * 17) | (((p >> 4) & 15) * 17 << 8) | (((p >> 8) & 15) * 17 << 16) | ((p >> 12) * 17u << 24);
  } else {
    return p;
  }
}

inline uint32_t DecAny(int f, uint32_t p) {
  switch (f) {
    case k5650: return Dec<k5650>(p) | 0xFF000000u;  // as a texel: opaque
    case k5551: return Dec<k5551>(p);
    case k4444: return Dec<k4444>(p);
    default: return p;
  }
}

template <int F>
GE_INLINE uint32_t Enc(uint32_t c) {
  const uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF, a = c >> 24;
  if constexpr (F == k5650) return (r >> 3) | ((g >> 2) << 5) | ((b >> 3) << 11);
  else if constexpr (F == k5551) return (r >> 3) | ((g >> 3) << 5) | ((b >> 3) << 10) | ((a >> 7) << 15);
  else if constexpr (F == k4444) return (r >> 4) | ((g >> 4) << 4) | ((b >> 4) << 8) | ((a >> 4) << 12);
  else return c;
}

// The frame-buffer bits that hold the stencil.
template <int F>
constexpr uint32_t StencilBits() {
  return F == k5650 ? 0u : F == k5551 ? 0x8000u : F == k4444 ? 0xF000u : 0xFF000000u;
}

template <int F>
GE_INLINE uint32_t ReadStencil(uint32_t p) {
  if constexpr (F == k5650) return 0;
  else if constexpr (F == k5551) return (p & 0x8000) ? 0xFF : 0;
  else if constexpr (F == k4444) return (p >> 12) * 17;
  else return p >> 24;
}

GE_INLINE uint32_t Clamp255(int v) { return v < 0 ? 0u : v > 255 ? 255u : uint32_t(v); }

GE_INLINE bool Cmp(int f, uint32_t a, uint32_t b) {
  switch (f) {
    case 0: return false;
    case 1: return true;
    case 2: return a == b;
    case 3: return a != b;
    case 4: return a < b;
    case 5: return a <= b;
    case 6: return a > b;
    default: return a >= b;
  }
}

template <int F>
GE_INLINE uint32_t StencilOp(int op, uint32_t st) {
  switch (op) {
    case 0: return st;
    case 1: return 0;
    case 2: return R.sref;
    case 3: return ~st & 0xFF;
    case 4:  // increment, saturating at the format's top step
      if constexpr (F == k5551) return 0xFF;
      else if constexpr (F == k4444) return st < 0xF0 ? st + 0x11 : st;
      else return st < 0xFF ? st + 1 : st;
    case 5:
      if constexpr (F == k5551) return 0;
      else if constexpr (F == k4444) return st >= 0x11 ? st - 0x11 : 0;
      else return st > 0 ? st - 1 : 0;
    default: return st;
  }
}

GE_INLINE uint32_t Ch(uint32_t c, int i) { return (c >> (8 * i)) & 0xFF; }

// One blend term: ((2c + 1) * (2f + 1)) >> 10, negative factors subtracting.
GE_INLINE int Term(int c, int f) {
  if (f >= 0) return ((2 * c + 1) * (2 * f + 1)) >> 10;
  return -(((2 * c + 1) * (2 * -f + 1)) >> 10);
}

GE_INLINE int Factor(int sel, bool src_side, uint32_t s, uint32_t d, int i) {
  const int sa = int(s >> 24), da = int(d >> 24);
  switch (sel) {
    case 0: return int(Ch(src_side ? d : s, i));
    case 1: return 255 - int(Ch(src_side ? d : s, i));
    case 2: return sa;
    case 3: return 255 - sa;
    case 4: return da;
    case 5: return 255 - da;
    case 6: return 2 * sa;
    case 7: return 255 - 2 * sa;
    case 8: return 2 * da;
    case 9: return 255 - 2 * da;
    default: return int(Ch(src_side ? R.fixa : R.fixb, i));
  }
}

// The blended colour (no alpha: the caller adds the stencil).
GE_INLINE uint32_t Blend(uint32_t s, uint32_t d) {
  if (R.blend_std) {
    const int sa = int(s >> 24);
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
      out |= Clamp255(Term(int(Ch(s, i)), sa) + Term(int(Ch(d, i)), 255 - sa)) << (8 * i);
    }
    return out;
  }
  uint32_t out = 0;
  for (int i = 0; i < 3; ++i) {
    const int sc = int(Ch(s, i)), dc = int(Ch(d, i));
    int v;
    switch (R.beq) {
      case 3: v = std::min(sc, dc); break;
      case 4: v = std::max(sc, dc); break;
      case 5: v = std::abs(sc - dc); break;
      default: {
        const int st = Term(sc, Factor(R.bsrc, true, s, d, i));
        const int dt = Term(dc, Factor(R.bdst, false, s, d, i));
        v = R.beq == 1 ? st - dt : R.beq == 2 ? dt - st : st + dt;
        break;
      }
    }
    out |= Clamp255(v) << (8 * i);
  }
  return out;
}

inline uint32_t Logic(int op, uint32_t o, uint32_t n) {
  const uint32_t a = n & 0xFF000000u;  // the stencil is not touched
  uint32_t c;
  switch (op) {
    case 0: c = 0; break;
    case 1: c = n & o; break;
    case 2: c = n & ~o; break;
    case 3: c = n; break;
    case 4: c = ~n & o; break;
    case 5: c = o; break;
    case 6: c = n ^ o; break;
    case 7: c = n | o; break;
    case 8: c = ~(n | o); break;
    case 9: c = ~(n ^ o); break;
    case 10: c = ~o; break;
    case 11: c = n | ~o; break;
    case 12: c = ~n; break;
    case 13: c = ~n | o; break;
    case 14: c = ~(n & o); break;
    default: c = 0xFFFFFFFFu; break;
  }
  return (c & 0x00FFFFFFu) | a;
}

GE_INLINE uint32_t TexFunc(uint32_t p, uint32_t t) {
  if (R.tfunc == 0 && !R.dbl && p == 0xFFFFFFFFu) return R.trgba ? t : (t | 0xFF000000u);
  const int pa = int(p >> 24), ta = int(t >> 24);
  const int ma = R.trgba ? ((pa + 1) * ta) >> 8 : pa;
  int o[3];
  int oa;
  const int dshift = R.dbl ? 1 : 0;
  switch (R.tfunc) {
    case 0:
      for (int i = 0; i < 3; ++i) o[i] = ((int(Ch(p, i)) + 1) * (int(Ch(t, i)) << dshift)) >> 8;
      oa = ma;
      break;
    case 1:
      for (int i = 0; i < 3; ++i) {
        if (R.trgba) o[i] = ((int(Ch(p, i)) + 1) * (255 - ta) + (int(Ch(t, i)) + 1) * ta) >> (8 - dshift);
        else o[i] = int(Ch(t, i)) << dshift;
      }
      oa = pa;
      break;
    case 2:
      for (int i = 0; i < 3; ++i) {
        const int tc = int(Ch(t, i));
        o[i] = ((255 - tc) * int(Ch(p, i)) + tc * int(Ch(R.env, i)) + 255) >> (8 - dshift);
      }
      oa = ma;
      break;
    case 3:
      for (int i = 0; i < 3; ++i) o[i] = int(Ch(t, i)) << dshift;
      oa = R.trgba ? ta : pa;
      break;
    default:
      for (int i = 0; i < 3; ++i) o[i] = (int(Ch(p, i)) + int(Ch(t, i))) << dshift;
      oa = ma;
      break;
  }
  return Clamp255(o[0]) | (Clamp255(o[1]) << 8) | (Clamp255(o[2]) << 16) | (Clamp255(oa) << 24);
}

// The blend kinds the fast paths tell apart (R.bkind): none, the standard
// equation (add, source alpha, one minus source alpha), additive, any other.
enum : int { kBlendNone = 0, kBlendStd = 1, kBlendAdd = 2, kBlendAny = 3 };

// ---- Spans -------------------------------------------------------------------------

// Every field starts at zero (rows at one), so a span set up for one kind
// of primitive never carries another's leftovers.
struct Span {
  int y = 0, x0 = 0, x1 = 0;
  int32_t u = 0, v = 0, du = 0, dv = 0;  // 16.16 texels
  int64_t z = 0, dz = 0;                 // 16.16
  int32_t c[4] = {}, dc[4] = {};         // 16.16 colour components (gouraud)
  uint32_t color = 0;                    // the colour when not gouraud
  bool gouraud = false;
  int rows = 1;       // rectangles: rows drawn by one call (folded spans)
  int32_t vstep = 0;  // v from one row to the next
};

template <int F>
GE_INLINE uint32_t ReadFb(const uint8_t* p) {
  if constexpr (F == k8888) return Ld<uint32_t>(p);
  else return Ld<uint16_t>(p);
}
template <int F>
GE_INLINE void WriteFb(uint8_t* p, uint32_t v) {
  if constexpr (F == k8888) std::memcpy(p, &v, 4);
  else {
    const uint16_t h = uint16_t(v);
    std::memcpy(p, &h, 2);
  }
}

// Everything after the texture: tests, stencil, depth, blending, masks.
template <int F>
GE_INLINE void Fragment(uint8_t* p, uint16_t* zp, int x, int y, uint32_t c, uint32_t z) {
  if (R.atest && !Cmp(R.afunc, (c >> 24) & R.amask, R.aref & R.amask)) return;
  if (R.ctest && R.cfunc != 1) {
    const bool eq = (c & R.cmask) == (R.cref & R.cmask);
    if (R.cfunc == 0 || (R.cfunc == 2 && !eq) || (R.cfunc == 3 && eq)) return;
  }
  const uint32_t raw = ReadFb<F>(p);
  uint32_t st = ReadStencil<F>(raw);
  if (R.stest) {
    int op = -1;
    if (!Cmp(R.sfunc, R.sref & R.smask, st & R.smask)) op = R.sop_fail;
    else if (R.ztest && !Cmp(R.zfunc, z, *zp)) op = R.sop_zfail;
    if (op >= 0) {
      if constexpr (F != k5650) {
        const uint32_t old = Dec<F>(raw);
        uint32_t n = (old & 0x00FFFFFFu) | (StencilOp<F>(op, st) << 24);
        n = (n & ~R.wmask) | (old & R.wmask);
        WriteFb<F>(p, Enc<F>(n));
      }
      return;
    }
    st = StencilOp<F>(R.sop_zpass, st);
  } else if (R.ztest && !Cmp(R.zfunc, z, *zp)) {
    return;
  }
  if (R.zwrite) *zp = uint16_t(z);
  uint32_t rgb;
  if (R.blend || R.logic || R.wmask) {
    const uint32_t old = Dec<F>(raw);
    rgb = R.blend ? Blend(c, old) : (c & 0x00FFFFFFu);
    if (R.dither) {
      const int d = R.dith[(y & 3) * 4 + (x & 3)];
      rgb = Clamp255(int(Ch(rgb, 0)) + d) | (Clamp255(int(Ch(rgb, 1)) + d) << 8) |
            (Clamp255(int(Ch(rgb, 2)) + d) << 16);
    }
    uint32_t n = rgb | (st << 24);
    if (R.logic) n = Logic(R.lop, old, n);
    n = (n & ~R.wmask) | (old & R.wmask);
    WriteFb<F>(p, Enc<F>(n));
    return;
  }
  rgb = c & 0x00FFFFFFu;
  if (R.dither) {
    const int d = R.dith[(y & 3) * 4 + (x & 3)];
    rgb = Clamp255(int(Ch(rgb, 0)) + d) | (Clamp255(int(Ch(rgb, 1)) + d) << 8) |
          (Clamp255(int(Ch(rgb, 2)) + d) << 16);
  }
  WriteFb<F>(p, Enc<F>(rgb | (st << 24)));
}

GE_INLINE uint32_t PackColor(const int32_t c[4]) {
  uint32_t out = 0;
  for (int i = 0; i < 4; ++i) out |= Clamp255(c[i] >> 16) << (8 * i);
  return out;
}

GE_INLINE uint32_t DepthAt(int64_t z) { return z <= 0 ? 0u : z >= (int64_t{0xFFFF} << 16) ? 0xFFFFu : uint32_t(z >> 16); }

// A pixel's channels as Dec gives them, and back as Enc takes them.
template <int F>
GE_INLINE void Split8(__m128i raw, __m128i& r, __m128i& g, __m128i& b) {
  if constexpr (F == k4444) {
    const __m128i m4 = _mm_set1_epi16(15);
    const __m128i r4 = _mm_and_si128(raw, m4), g4 = _mm_and_si128(_mm_srli_epi16(raw, 4), m4);
    const __m128i b4 = _mm_and_si128(_mm_srli_epi16(raw, 8), m4);
    r = _mm_or_si128(_mm_slli_epi16(r4, 4), r4);
    g = _mm_or_si128(_mm_slli_epi16(g4, 4), g4);
    b = _mm_or_si128(_mm_slli_epi16(b4, 4), b4);
  } else {
    const __m128i m5 = _mm_set1_epi16(31);
    const __m128i r5 = _mm_and_si128(raw, m5);
    r = _mm_or_si128(_mm_slli_epi16(r5, 3), _mm_srli_epi16(r5, 2));
    if constexpr (F == k5650) {
      const __m128i g6 = _mm_and_si128(_mm_srli_epi16(raw, 5), _mm_set1_epi16(63));
      const __m128i b5 = _mm_srli_epi16(raw, 11);
      g = _mm_or_si128(_mm_slli_epi16(g6, 2), _mm_srli_epi16(g6, 4));
      b = _mm_or_si128(_mm_slli_epi16(b5, 3), _mm_srli_epi16(b5, 2));
    } else {
      const __m128i g5 = _mm_and_si128(_mm_srli_epi16(raw, 5), m5);
      const __m128i b5 = _mm_and_si128(_mm_srli_epi16(raw, 10), m5);
      g = _mm_or_si128(_mm_slli_epi16(g5, 3), _mm_srli_epi16(g5, 2));
      b = _mm_or_si128(_mm_slli_epi16(b5, 3), _mm_srli_epi16(b5, 2));
    }
  }
}

template <int F>
GE_INLINE __m128i Join8(__m128i r, __m128i g, __m128i b) {
  if constexpr (F == k5650) {
    return _mm_or_si128(_mm_or_si128(_mm_srli_epi16(r, 3), _mm_slli_epi16(_mm_srli_epi16(g, 2), 5)),
                        _mm_slli_epi16(_mm_srli_epi16(b, 3), 11));
  } else if constexpr (F == k5551) {
    return _mm_or_si128(_mm_or_si128(_mm_srli_epi16(r, 3), _mm_slli_epi16(_mm_srli_epi16(g, 3), 5)),
                        _mm_slli_epi16(_mm_srli_epi16(b, 3), 10));
  } else {
    return _mm_or_si128(_mm_or_si128(_mm_srli_epi16(r, 4), _mm_slli_epi16(_mm_srli_epi16(g, 4), 4)),
                        _mm_slli_epi16(_mm_srli_epi16(b, 4), 8));
  }
}

// Split8 of sixteen 16-bit pixels (AVX2; through references, as Join16).
template <int F>
GE_AVX2 GE_INLINE void Split16(const __m256i& raw, __m256i& r, __m256i& g, __m256i& b) {
  if constexpr (F == k4444) {
    const __m256i m4 = _mm256_set1_epi16(15);
    const __m256i r4 = _mm256_and_si256(raw, m4), g4 = _mm256_and_si256(_mm256_srli_epi16(raw, 4), m4);
    const __m256i b4 = _mm256_and_si256(_mm256_srli_epi16(raw, 8), m4);
    r = _mm256_or_si256(_mm256_slli_epi16(r4, 4), r4);
    g = _mm256_or_si256(_mm256_slli_epi16(g4, 4), g4);
    b = _mm256_or_si256(_mm256_slli_epi16(b4, 4), b4);
  } else {
    const __m256i m5 = _mm256_set1_epi16(31);
    const __m256i r5 = _mm256_and_si256(raw, m5);
    r = _mm256_or_si256(_mm256_slli_epi16(r5, 3), _mm256_srli_epi16(r5, 2));
    const __m256i g6 = _mm256_and_si256(_mm256_srli_epi16(raw, 5), _mm256_set1_epi16(F == k5650 ? 63 : 31));
    const __m256i b5 = _mm256_and_si256(_mm256_srli_epi16(raw, F == k5650 ? 11 : 10), m5);
    g = F == k5650 ? _mm256_or_si256(_mm256_slli_epi16(g6, 2), _mm256_srli_epi16(g6, 4))
                   : _mm256_or_si256(_mm256_slli_epi16(g6, 3), _mm256_srli_epi16(g6, 2));
    b = _mm256_or_si256(_mm256_slli_epi16(b5, 3), _mm256_srli_epi16(b5, 2));
  }
}

// Join8 for sixteen pixels, eight a lane (AVX2;
// through references: 256-bit values passed by value change the calls' ABI).
template <int F>
GE_AVX2 GE_INLINE void Join16(const __m256i& r, const __m256i& g, const __m256i& b, __m256i& out) {
  if constexpr (F == k5650) {
    out = _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi16(r, 3), _mm256_slli_epi16(_mm256_srli_epi16(g, 2), 5)),
                          _mm256_slli_epi16(_mm256_srli_epi16(b, 3), 11));
  } else if constexpr (F == k5551) {
    out = _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi16(r, 3), _mm256_slli_epi16(_mm256_srli_epi16(g, 3), 5)),
                          _mm256_slli_epi16(_mm256_srli_epi16(b, 3), 10));
  } else {
    out = _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi16(r, 4), _mm256_slli_epi16(_mm256_srli_epi16(g, 4), 4)),
                          _mm256_slli_epi16(_mm256_srli_epi16(b, 4), 8));
  }
}

// Split16 and Join16 of 32 pixels, eight a lane (AVX-512 BW): a channel of
// `bits` at `shift` widened to eight bits by repeating its top bits.
template <int F>
GE_AVX512 GE_INLINE void Split32(const __m512i& raw, __m512i& r, __m512i& g, __m512i& b) {
  constexpr int rb = F == k4444 ? 4 : 5, gb = F == k4444 ? 4 : F == k5650 ? 6 : 5, bb = rb;
  constexpr int gs = F == k4444 ? 4 : 5, bs = F == k4444 ? 8 : F == k5650 ? 11 : 10;
  auto channel = [&](int shift, int bits) __attribute__((always_inline, target("avx2,avx512f,avx512bw,avx512vl"))) {
    const __m512i x = _mm512_and_si512(_mm512_srli_epi16(raw, unsigned(shift)), _mm512_set1_epi16(int16_t((1 << bits) - 1)));
    return _mm512_or_si512(_mm512_slli_epi16(x, unsigned(8 - bits)), _mm512_srli_epi16(x, unsigned(2 * bits - 8)));
  };
  r = channel(0, rb), g = channel(gs, gb), b = channel(bs, bb);
}

template <int F>
GE_AVX512 GE_INLINE void Join32(const __m512i& r, const __m512i& g, const __m512i& b, __m512i& out) {
  constexpr int gs = F == k5650 ? 2 : F == k5551 ? 3 : 4, rs = F == k4444 ? 4 : 3, bs = F == k4444 ? 4 : 3;
  constexpr int gp = F == k4444 ? 4 : 5, bp = F == k5650 ? 11 : F == k5551 ? 10 : 8;
  out = _mm512_or_si512(_mm512_or_si512(_mm512_srli_epi16(r, rs), _mm512_slli_epi16(_mm512_srli_epi16(g, gs), gp)),
                        _mm512_slli_epi16(_mm512_srli_epi16(b, bs), bp));
}

// The alpha a 16-bit texel has as Dec gives it (5650 texels are opaque).
template <int F>
GE_INLINE __m128i Alpha8(__m128i raw) {
  if constexpr (F == k5650) {
    return _mm_set1_epi16(255);
  } else if constexpr (F == k5551) {
    return _mm_and_si128(_mm_srai_epi16(raw, 15), _mm_set1_epi16(255));
  } else {
    const __m128i a4 = _mm_srli_epi16(raw, 12);
    return _mm_or_si128(_mm_slli_epi16(a4, 4), a4);
  }
}

// A span's drawing, chosen once per primitive.
using SpanFn = void (*)(const Span&);

// The colour table through the index transform into R.lut or R.clut_dec,
// for the texture's format (kept while neither changes; raster.cpp).
void BuildLut();

// The fast path of a primitive whose state the fast paths serve (after the
// clear mode and the switch for tests): into `fn`, a span function that
// draws s.rows rows. `flat_color` is the colour when `one_color`, `lin`
// says bilinear filtering, `zconst` that every pixel has depth `z`. False:
// nothing is drawn (raster_fast.cpp).
bool ChooseFastPath(SpanFn& fn, bool lin, bool one_color, uint32_t flat_color, bool zconst, uint32_t z);
// Drops what the fast paths keep between primitives (folded tables,
// decoded rows, plans).
void ResetFastPaths();

}  // namespace pf::ge::raster
