// Sixteen pixels of a buffer at a time (AVX2), the wide form of
// raster_px8.h's eight, as the outputs (raster_output.cpp) and the filtered
// tiles (raster_bilinear.cpp) blend them. 256-bit values go through
// references: passed by value they change the calls' ABI.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "ge/raster_pixel.h"
#include "ge/raster_px8.h"

namespace pf::ge::raster::fast {

GE_AVX2 GE_INLINE void Channel16(const __m256i& a, const __m256i& b, int sh, __m256i& out) {
  const __m256i ff = _mm256_set1_epi32(0xFF);
  out = _mm256_packs_epi32(_mm256_and_si256(_mm256_srli_epi32(a, sh), ff), _mm256_and_si256(_mm256_srli_epi32(b, sh), ff));
}

// Sixteen 32-bit values (x: 0-7, y: 8-15) as packs want them: a lane of a
// holds 0-3 and 8-11, of b 4-7 and 12-15, so that packs give each lane
// eight values in order.
GE_AVX2 GE_INLINE void Interleave16(const __m256i& x, const __m256i& y, __m256i& a, __m256i& b) {
  a = _mm256_permute2x128_si256(x, y, 0x20);
  b = _mm256_permute2x128_si256(x, y, 0x31);
}

template <int F>
struct Px16 {
  __m256i a, b;  // b: pixels 8-15 of 32-bit pixels
  GE_AVX2 static GE_INLINE void Load(const uint8_t* q, Px16& x) {
    x.a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
    x.b = F == k8888 ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 32)) : x.a;
  }
  GE_AVX2 GE_INLINE void Store(uint8_t* q) const {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(q), a);
    if constexpr (F == k8888) _mm256_storeu_si256(reinterpret_cast<__m256i*>(q + 32), b);
  }
  GE_AVX2 GE_INLINE void Split(__m256i& r, __m256i& g, __m256i& bl) const {
    if constexpr (F == k8888) {
      __m256i x, y;
      Interleave16(a, b, x, y);
      Channel16(x, y, 0, r), Channel16(x, y, 8, g), Channel16(x, y, 16, bl);
    } else {
      Split16<F>(a, r, g, bl);
    }
  }
  GE_AVX2 GE_INLINE void Join(const __m256i& r, const __m256i& g, const __m256i& bl, Px16& out) const {
    if constexpr (F == k8888) {
      // Lane by lane: lo holds pixels 0-3 and 8-11, hi 4-7 and 12-15.
      const __m256i rg = _mm256_or_si256(r, _mm256_slli_epi16(g, 8)), st = _mm256_set1_epi32(int32_t(0xFF000000u));
      const __m256i lo = _mm256_unpacklo_epi16(rg, bl), hi = _mm256_unpackhi_epi16(rg, bl);
      out.a = _mm256_or_si256(_mm256_permute2x128_si256(lo, hi, 0x20), _mm256_and_si256(a, st));
      out.b = _mm256_or_si256(_mm256_permute2x128_si256(lo, hi, 0x31), _mm256_and_si256(b, st));
    } else {
      __m256i bits;
      Join16<F>(r, g, bl, bits);
      out.a = out.b = _mm256_or_si256(bits, _mm256_and_si256(a, _mm256_set1_epi16(int16_t(StencilBits<F>()))));
    }
  }
  GE_AVX2 GE_INLINE void Where(const __m256i& pass, const Px16& old) {
    if constexpr (F == k8888) {
      const __m256i lo = _mm256_unpacklo_epi16(pass, pass), hi = _mm256_unpackhi_epi16(pass, pass);
      a = _mm256_blendv_epi8(old.a, a, _mm256_permute2x128_si256(lo, hi, 0x20));
      b = _mm256_blendv_epi8(old.b, b, _mm256_permute2x128_si256(lo, hi, 0x31));
    } else {
      a = b = _mm256_blendv_epi8(old.a, a, pass);
    }
  }
};

GE_AVX2 GE_INLINE void AlphaPass16(int func, const __m256i& a, const __m256i& ref, __m256i& pass) {
  const __m256i ones = _mm256_set1_epi16(-1);
  switch (func) {
    case 0: pass = _mm256_setzero_si256(); break;
    case 1: pass = ones; break;
    case 2: pass = _mm256_cmpeq_epi16(a, ref); break;
    case 3: pass = _mm256_xor_si256(_mm256_cmpeq_epi16(a, ref), ones); break;
    case 4: pass = _mm256_cmpgt_epi16(ref, a); break;
    case 5: pass = _mm256_xor_si256(_mm256_cmpgt_epi16(a, ref), ones); break;
    case 6: pass = _mm256_cmpgt_epi16(a, ref); break;
    default: pass = _mm256_xor_si256(_mm256_cmpgt_epi16(ref, a), ones); break;
  }
}

GE_AVX2 GE_INLINE void Term16(const __m256i& c, const __m256i& f2, __m256i& out) {
  out = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_slli_epi16(c, 7), _mm256_set1_epi16(64)), f2);
}

// The depths of pixels i to i + 15 where `pass` (a 16-bit lane a pixel).
GE_AVX2 GE_INLINE void PassDepth16(uint16_t* zp, int i, const __m256i& pass, int64_t z0, int64_t dz) {
  PassDepth8(zp, i, _mm256_castsi256_si128(pass), z0, dz);
  PassDepth8(zp, i + 8, _mm256_extracti128_si256(pass, 1), z0, dz);
}

// BlendChannels8 of sixteen pixels at q.
template <int F, int B, bool AT>
GE_AVX2 GE_INLINE bool BlendChannels16(__m256i& r, __m256i& g, __m256i& bl, const __m256i& sa, const uint8_t* q,
                                       Px16<F>& out, __m256i& pass, int afunc, const __m256i& amask,
                                       const __m256i& aref) {
  const __m256i cap = _mm256_set1_epi16(255), one = _mm256_set1_epi16(1), d511 = _mm256_set1_epi16(511);
  if (B != kBlendNone && !AT && _mm256_movemask_epi8(_mm256_cmpeq_epi16(sa, _mm256_setzero_si256())) == -1) return false;
  if constexpr (AT) {
    AlphaPass16(afunc, _mm256_and_si256(sa, amask), aref, pass);
    if (_mm256_movemask_epi8(pass) == 0) return false;  // all fail: nothing is written
  }
  Px16<F> raw;
  Px16<F>::Load(q, raw);
  if (B != kBlendNone && !(B == kBlendStd && _mm256_movemask_epi8(_mm256_cmpeq_epi16(sa, cap)) == -1)) {
    __m256i dr, dg, db;
    raw.Split(dr, dg, db);
    const __m256i s2 = _mm256_add_epi16(_mm256_slli_epi16(sa, 1), one);
    if constexpr (B == kBlendStd) {
      const __m256i d2 = _mm256_sub_epi16(d511, _mm256_slli_epi16(sa, 1));
      Term16(dr, d2, dr), Term16(dg, d2, dg), Term16(db, d2, db);
    }
    Term16(r, s2, r), Term16(g, s2, g), Term16(bl, s2, bl);
    r = _mm256_min_epi16(_mm256_add_epi16(r, dr), cap);
    g = _mm256_min_epi16(_mm256_add_epi16(g, dg), cap);
    bl = _mm256_min_epi16(_mm256_add_epi16(bl, db), cap);
  }
  raw.Join(r, g, bl, out);
  if constexpr (AT) out.Where(pass, raw);
  return true;
}

}  // namespace pf::ge::raster::fast
