// Eight pixels of a buffer at a time (SSE2), as the fast paths' outputs
// (raster_output.cpp) and the filtered tiles (raster_bilinear.cpp) blend
// them: pixels taken apart into their channels and put together again, the
// alpha test, blend terms, depth writes where the test passes.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "ge/raster_pixel.h"

namespace pf::ge::raster::fast {

// ---- Pixels a vector at a time --------------------------------------------
//
// Eight pixels (SSE2) or sixteen (AVX2) of a buffer of any format as loaded,
// taken apart into their channels in 16-bit lanes as Dec gives them and put
// together again as Enc takes them, their stencil bits kept: 16-bit pixels
// one vector, 32-bit ones two. A span's colours come apart the same way.

// The channel at bit `sh` of eight 32-bit colours (four in each of a and b)
// in 16-bit lanes.
GE_INLINE __m128i Channel8(__m128i a, __m128i b, int sh) {
  const __m128i ff = _mm_set1_epi32(0xFF);
  return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(a, sh), ff), _mm_and_si128(_mm_srli_epi32(b, sh), ff));
}

template <int F>
struct Px8 {
  __m128i a, b;  // b: pixels 4-7 of 32-bit pixels
  static GE_INLINE Px8 Load(const uint8_t* q) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    if constexpr (F == k8888) return {a, _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 16))};
    else return {a, a};
  }
  GE_INLINE void Store(uint8_t* q) const {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(q), a);
    if constexpr (F == k8888) _mm_storeu_si128(reinterpret_cast<__m128i*>(q + 16), b);
  }
  GE_INLINE void Split(__m128i& r, __m128i& g, __m128i& bl) const {
    if constexpr (F == k8888) {
      r = Channel8(a, b, 0), g = Channel8(a, b, 8), bl = Channel8(a, b, 16);
    } else {
      Split8<F>(a, r, g, bl);
    }
  }
  // The channels' bits with these pixels' stencil bits.
  GE_INLINE Px8 Join(__m128i r, __m128i g, __m128i bl) const {
    if constexpr (F == k8888) {
      const __m128i rg = _mm_or_si128(r, _mm_slli_epi16(g, 8)), st = _mm_set1_epi32(int32_t(0xFF000000u));
      return {_mm_or_si128(_mm_unpacklo_epi16(rg, bl), _mm_and_si128(a, st)),
              _mm_or_si128(_mm_unpackhi_epi16(rg, bl), _mm_and_si128(b, st))};
    } else {
      const __m128i out = _mm_or_si128(Join8<F>(r, g, bl), _mm_and_si128(a, _mm_set1_epi16(int16_t(StencilBits<F>()))));
      return {out, out};
    }
  }
  // These pixels where `pass` (a 16-bit lane a pixel) is all ones, `old`'s
  // elsewhere.
  GE_INLINE Px8 Where(__m128i pass, const Px8& old) const {
    auto pick = [](__m128i m, __m128i x, __m128i y) { return _mm_or_si128(_mm_and_si128(m, x), _mm_andnot_si128(m, y)); };
    if constexpr (F == k8888) {
      return {pick(_mm_unpacklo_epi16(pass, pass), a, old.a), pick(_mm_unpackhi_epi16(pass, pass), b, old.b)};
    } else {
      const __m128i out = pick(pass, a, old.a);
      return {out, out};
    }
  }
};

// Where the alpha test passes: all ones.
GE_INLINE __m128i AlphaPass8(int func, __m128i a, __m128i ref) {
  const __m128i ones = _mm_set1_epi16(-1);
  switch (func) {
    case 0: return _mm_setzero_si128();
    case 1: return ones;
    case 2: return _mm_cmpeq_epi16(a, ref);
    case 3: return _mm_xor_si128(_mm_cmpeq_epi16(a, ref), ones);
    case 4: return _mm_cmpgt_epi16(ref, a);
    case 5: return _mm_xor_si128(_mm_cmpgt_epi16(a, ref), ones);
    case 6: return _mm_cmpgt_epi16(a, ref);
    default: return _mm_xor_si128(_mm_cmpgt_epi16(ref, a), ones);
  }
}

// A blend term ((2c + 1) * f2) >> 10 with f2 = 2f + 1: the product taken
// 64 times, its top half is exactly that.
GE_INLINE __m128i Term8(__m128i c, __m128i f2) {
  return _mm_mulhi_epu16(_mm_add_epi16(_mm_slli_epi16(c, 7), _mm_set1_epi16(64)), f2);
}

// The depths of pixels i to i + 7 where `pass` (a 16-bit lane a pixel).
GE_INLINE void PassDepth8(uint16_t* zp, int i, __m128i pass, int64_t z0, int64_t dz) {
  if (dz == 0) {
    __m128i* q = reinterpret_cast<__m128i*>(zp + i);
    const __m128i zc = _mm_set1_epi16(int16_t(DepthAt(z0)));
    _mm_storeu_si128(q, _mm_or_si128(_mm_and_si128(pass, zc), _mm_andnot_si128(pass, _mm_loadu_si128(q))));
    return;
  }
  const int m = _mm_movemask_epi8(pass);
  for (int k = 0; k < 8; ++k) {
    if ((m >> (2 * k)) & 1) zp[i + k] = uint16_t(DepthAt(z0 + int64_t(i + k) * dz));
  }
}

// Eight pixels at q from their channels (16-bit lanes): into `out` what
// they become (with `pass`, where the alpha test passes); false when they
// leave the buffer as it is (eight clear texels without an alpha test: the
// depths are written already; eight that fail the test). Eight opaque ones
// blend to themselves.
template <int F, int B, bool AT>
GE_INLINE bool BlendChannels8(__m128i r, __m128i g, __m128i b, __m128i sa, const uint8_t* q, Px8<F>& out,
                              __m128i& pass, int afunc, __m128i amask, __m128i aref) {
  const __m128i cap = _mm_set1_epi16(255), one = _mm_set1_epi16(1);
  if (B != kBlendNone && !AT && _mm_movemask_epi8(_mm_cmpeq_epi16(sa, _mm_setzero_si128())) == 0xFFFF) return false;
  // Eight that all fail the alpha test leave the buffer and the depths.
  if constexpr (AT) {
    pass = AlphaPass8(afunc, _mm_and_si128(sa, amask), aref);
    if (_mm_movemask_epi8(pass) == 0) return false;
  }
  const Px8<F> raw = Px8<F>::Load(q);
  if (B != kBlendNone && !(B == kBlendStd && _mm_movemask_epi8(_mm_cmpeq_epi16(sa, cap)) == 0xFFFF)) {
    __m128i dr, dg, db;
    raw.Split(dr, dg, db);
    const __m128i s2 = _mm_add_epi16(_mm_slli_epi16(sa, 1), one);
    if constexpr (B == kBlendStd) {
      const __m128i d2 = _mm_sub_epi16(_mm_set1_epi16(511), _mm_slli_epi16(sa, 1));
      dr = Term8(dr, d2), dg = Term8(dg, d2), db = Term8(db, d2);
    }
    r = _mm_min_epi16(_mm_add_epi16(Term8(r, s2), dr), cap);
    g = _mm_min_epi16(_mm_add_epi16(Term8(g, s2), dg), cap);
    b = _mm_min_epi16(_mm_add_epi16(Term8(b, s2), db), cap);
  }
  out = raw.Join(r, g, b);
  if constexpr (AT) out = out.Where(pass, raw);
  return true;
}

// The same from eight 32-bit colours at c.
template <int F, int B, bool AT>
GE_INLINE bool Group8(const uint32_t* c, const uint8_t* q, Px8<F>& out, __m128i& pass, int afunc, __m128i amask,
                      __m128i aref) {
  const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
  const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 4));
  return BlendChannels8<F, B, AT>(Channel8(c0, c1, 0), Channel8(c0, c1, 8), Channel8(c0, c1, 16),
                                  Channel8(c0, c1, 24), q, out, pass, afunc, amask, aref);
}

}  // namespace pf::ge::raster::fast
