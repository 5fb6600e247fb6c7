// The fast paths' outputs: a span's colours through the alpha test, the
// depth writes of a depth test whose outcome is known for the whole
// primitive, and the common blends, into the buffer's format (eight 16-bit
// pixels a vector, sixteen with AVX2 where there is no alpha test); one
// colour without a texture; and every rule pixel by pixel, for the states
// that need them.
#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <cstdint>

#include "ge/raster_fast.h"
#include "ge/raster_pixel.h"

namespace pf::ge::raster::fast {
namespace {

// Against source alpha 255 the standard equation gives the source, against
// 0 the destination (and additive the destination): the terms then come to
// c * 255 -> c and c * 0 -> 0 exactly.
template <int B>
GE_INLINE uint32_t BlendAs(uint32_t s, uint32_t d) {
  if constexpr (B == kBlendStd || B == kBlendAdd) {
    const int sa = int(s >> 24);
    if (B == kBlendStd && sa == 255) return s & 0x00FFFFFFu;
    if (sa == 0) return d & 0x00FFFFFFu;
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
      const int st = ((2 * int(Ch(s, i)) + 1) * (2 * sa + 1)) >> 10;
      // Against a fixed factor of 255 a term is the colour itself.
      const int dt = B == kBlendStd ? ((2 * int(Ch(d, i)) + 1) * (2 * (255 - sa) + 1)) >> 10 : int(Ch(d, i));
      out |= Clamp255(st + dt) << (8 * i);
    }
    return out;
  } else {
    return Blend(s, d);
  }
}

// ---- Eight pixels of a 16-bit buffer at once (SSE2, 16-bit lanes) ----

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

// Split8 for sixteen pixels, eight a lane (AVX2; only pixels that blend
// take it).
template <int F>
GE_AVX2 GE_INLINE void Split16(const __m256i& raw, __m256i& r, __m256i& g, __m256i& b) {
  __m128i r0, g0, b0, r1, g1, b1;
  Split8<F>(_mm256_castsi256_si128(raw), r0, g0, b0);
  Split8<F>(_mm256_extracti128_si256(raw, 1), r1, g1, b1);
  r = _mm256_set_m128i(r1, r0);
  g = _mm256_set_m128i(g1, g0);
  b = _mm256_set_m128i(b1, b0);
}

// Out's pixels in eights; returns how many it drew (the rest are the caller's).
template <int F, int B, bool ZW, bool AT>
GE_INLINE int Out8(uint8_t* p, uint16_t* zp, const uint32_t* col, int n, int64_t z0, int64_t dz) {
  const __m128i ff = _mm_set1_epi32(0xFF), cap = _mm_set1_epi16(255), one = _mm_set1_epi16(1);
  const __m128i sbits = _mm_set1_epi16(int16_t(StencilBits<F>()));
  const __m128i amask = _mm_set1_epi16(int16_t(R.amask)), aref = _mm_set1_epi16(int16_t(R.aref & R.amask));
  const int afunc = R.afunc;
  const __m128i zc = _mm_set1_epi16(int16_t(DepthAt(z0)));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + i));
    const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + i + 4));
    auto channel = [&](int sh) __attribute__((always_inline)) {
      return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(c0, sh), ff), _mm_and_si128(_mm_srli_epi32(c1, sh), ff));
    };
    __m128i r = channel(0), g = channel(8), b = channel(16);
    const __m128i sa = channel(24);
    uint8_t* q = p + i * 2;
    const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    // Eight opaque texels blend to themselves; eight clear ones leave the
    // buffer as it is (the depths are written already).
    const bool blend = B != kBlendNone && !(B == kBlendStd && _mm_movemask_epi8(_mm_cmpeq_epi16(sa, cap)) == 0xFFFF);
    if (B != kBlendNone && !AT && _mm_movemask_epi8(_mm_cmpeq_epi16(sa, _mm_setzero_si128())) == 0xFFFF) continue;
    if (blend) {
      __m128i dr, dg, db;
      Split8<F>(raw, dr, dg, db);
      const __m128i s2 = _mm_add_epi16(_mm_slli_epi16(sa, 1), one);
      if constexpr (B == kBlendStd) {
        const __m128i d2 = _mm_sub_epi16(_mm_set1_epi16(511), _mm_slli_epi16(sa, 1));
        r = _mm_add_epi16(Term8(r, s2), Term8(dr, d2));
        g = _mm_add_epi16(Term8(g, s2), Term8(dg, d2));
        b = _mm_add_epi16(Term8(b, s2), Term8(db, d2));
      } else {
        r = _mm_add_epi16(Term8(r, s2), dr);
        g = _mm_add_epi16(Term8(g, s2), dg);
        b = _mm_add_epi16(Term8(b, s2), db);
      }
      r = _mm_min_epi16(r, cap);
      g = _mm_min_epi16(g, cap);
      b = _mm_min_epi16(b, cap);
    }
    __m128i out = _mm_or_si128(Join8<F>(r, g, b), _mm_and_si128(raw, sbits));
    if constexpr (AT) {
      const __m128i pass = AlphaPass8(afunc, _mm_and_si128(sa, amask), aref);
      out = _mm_or_si128(_mm_and_si128(pass, out), _mm_andnot_si128(pass, raw));
      if constexpr (ZW) {
        if (dz == 0) {
          const __m128i zold = _mm_loadu_si128(reinterpret_cast<const __m128i*>(zp + i));
          _mm_storeu_si128(reinterpret_cast<__m128i*>(zp + i),
                           _mm_or_si128(_mm_and_si128(pass, zc), _mm_andnot_si128(pass, zold)));
        } else {
          const int m = _mm_movemask_epi8(pass);
          for (int k = 0; k < 8; ++k) {
            if ((m >> (2 * k)) & 1) zp[i + k] = uint16_t(DepthAt(z0 + int64_t(i + k) * dz));
          }
        }
      }
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(q), out);
  }
  return i;
}

// Term8 for sixteen pixels (AVX2; through references, as Join16).
GE_AVX2 GE_INLINE void Term16(const __m256i& c, const __m256i& f2, __m256i& out) {
  out = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_slli_epi16(c, 7), _mm256_set1_epi16(64)), f2);
}

// The channel at bit `sh` of 32-bit colours, packed to 16-bit lanes.
GE_AVX2 GE_INLINE void Channel16(const __m256i& a, const __m256i& b, int sh, const __m256i& ff, __m256i& out) {
  out = _mm256_packs_epi32(_mm256_and_si256(_mm256_srli_epi32(a, sh), ff), _mm256_and_si256(_mm256_srli_epi32(b, sh), ff));
}

// Out8's pixels without an alpha test sixteen at a time (AVX2); returns how
// many it drew (the depths are written already).
template <int F, int B>
GE_AVX2 int Out16Wide(uint8_t* p, const uint32_t* col, int n) {
  const __m256i ff = _mm256_set1_epi32(0xFF), cap = _mm256_set1_epi16(255), one = _mm256_set1_epi16(1);
  const __m256i sbits = _mm256_set1_epi16(int16_t(StencilBits<F>()));
  const __m256i d511 = _mm256_set1_epi16(511);
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256i c0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(col + i));
    const __m256i c1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(col + i + 8));
    // Pixels 0-3 and 8-11 | 4-7 and 12-15: the packs then give each lane
    // eight pixels in order.
    const __m256i a = _mm256_permute2x128_si256(c0, c1, 0x20), b = _mm256_permute2x128_si256(c0, c1, 0x31);
    __m256i r, g, bl, sa;
    Channel16(a, b, 0, ff, r);
    Channel16(a, b, 8, ff, g);
    Channel16(a, b, 16, ff, bl);
    Channel16(a, b, 24, ff, sa);
    // Sixteen clear texels leave the buffer as it is; sixteen opaque ones
    // blend to themselves.
    if (B != kBlendNone && _mm256_movemask_epi8(_mm256_cmpeq_epi16(sa, _mm256_setzero_si256())) == -1) continue;
    uint8_t* q = p + i * 2;
    const __m256i raw = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
    if (B != kBlendNone && !(B == kBlendStd && _mm256_movemask_epi8(_mm256_cmpeq_epi16(sa, cap)) == -1)) {
      __m256i dr, dg, db;
      Split16<F>(raw, dr, dg, db);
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
    __m256i bits;
    Join16<F>(r, g, bl, bits);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(q), _mm256_or_si256(bits, _mm256_and_si256(raw, sbits)));
  }
  return i;
}

// Colours through the alpha test, a depth test whose outcome is known (only
// its writes remain), blending; the stencil bits stay as they are.
template <int F, int B, bool ZW, bool AT>
void Out(const Span& s, const uint32_t* col) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * bpp;
  uint16_t* zp = R.zb + size_t(s.y) * R.zbw + s.x0;
  const int n = s.x1 - s.x0;
  const int afunc = R.afunc;
  const uint32_t amask = R.amask, aref = R.aref & R.amask;
  const int64_t z0 = s.z, dz = s.dz;
  if constexpr (ZW && !AT) FillDepth(zp, n, z0, dz);
  int i = 0;
  if constexpr (F != k8888 && B != kBlendAny) {
    if (g_sse2) {
      if constexpr (!AT) {
        if (g_avx2 && n >= 16) i = Out16Wide<F, B>(p, col, n);
      }
      i += Out8<F, B, ZW, AT>(p + i * bpp, zp + i, col + i, n - i, z0 + int64_t(i) * dz, dz);
      p += i * bpp;
    }
  }
  for (; i < n; ++i, p += bpp) {
    const uint32_t c = col[i];
    if constexpr (AT) {
      if (!Cmp(afunc, (c >> 24) & amask, aref)) continue;
      if constexpr (ZW) zp[i] = uint16_t(DepthAt(z0 + int64_t(i) * dz));
    }
    if constexpr (B == kBlendNone) {
      WriteFb<F>(p, (ReadFb<F>(p) & StencilBits<F>()) | Enc<F>(c & 0x00FFFFFFu));
    } else {
      const uint32_t sa = c >> 24;
      if constexpr (B == kBlendStd || B == kBlendAdd) {
        if (sa == 0) continue;  // the colour stays
        if (B == kBlendStd && sa == 255) {
          WriteFb<F>(p, (ReadFb<F>(p) & StencilBits<F>()) | Enc<F>(c & 0x00FFFFFFu));
          continue;
        }
      }
      const uint32_t raw = ReadFb<F>(p);
      WriteFb<F>(p, (raw & StencilBits<F>()) | Enc<F>(BlendAs<B>(c, Dec<F>(raw))));
    }
  }
}

// One colour, no texture: its alpha test was decided for the whole primitive.
template <int F, int B, bool ZW>
void OutConst(const Span& s) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * bpp;
  const int n = s.x1 - s.x0;
  const uint32_t c = s.color;
  if constexpr (ZW) FillDepth(R.zb + size_t(s.y) * R.zbw + s.x0, n, s.z, s.dz);
  if constexpr (B == kBlendNone) {
    const uint32_t val = Enc<F>(c & 0x00FFFFFFu);
    for (int i = 0; i < n; ++i, p += bpp) WriteFb<F>(p, (ReadFb<F>(p) & StencilBits<F>()) | val);
  } else if constexpr (B == kBlendStd || B == kBlendAdd) {
    // The source's terms and the destination's factor are the primitive's.
    int i = 0;
    if constexpr (F != k8888) {
      // Eight 16-bit pixels at a time: the source's terms and the
      // destination's factor are the primitive's.
      const int sa = int(c >> 24);
      auto term = [sa](uint32_t v) { return _mm_set1_epi16(int16_t(((2 * int(v) + 1) * (2 * sa + 1)) >> 10)); };
      const __m128i sr = term(Ch(c, 0)), sg = term(Ch(c, 1)), sb = term(Ch(c, 2));
      const __m128i d2 = _mm_set1_epi16(int16_t(2 * (255 - sa) + 1)), cap = _mm_set1_epi16(255);
      const __m128i sbits = _mm_set1_epi16(int16_t(StencilBits<F>()));
      for (; g_sse2 && i + 8 <= n; i += 8, p += 8 * bpp) {
        const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i r, g, b;
        Split8<F>(raw, r, g, b);
        if constexpr (B == kBlendStd) {
          r = Term8(r, d2), g = Term8(g, d2), b = Term8(b, d2);
        }
        r = _mm_min_epi16(_mm_add_epi16(sr, r), cap);
        g = _mm_min_epi16(_mm_add_epi16(sg, g), cap);
        b = _mm_min_epi16(_mm_add_epi16(sb, b), cap);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(Join8<F>(r, g, b), _mm_and_si128(raw, sbits)));
      }
    }
    for (; i < n; ++i, p += bpp) {
      const uint32_t raw = ReadFb<F>(p);
      WriteFb<F>(p, (raw & StencilBits<F>()) | Enc<F>(BlendAs<B>(c, Dec<F>(raw))));
    }
  } else {
    for (int i = 0; i < n; ++i, p += bpp) {
      const uint32_t raw = ReadFb<F>(p);
      WriteFb<F>(p, (raw & StencilBits<F>()) | Enc<F>(Blend(c, Dec<F>(raw))));
    }
  }
}

// Every rule, pixel by pixel, after a fast source (stencil, colour test,
// depth tests that depend on the buffer, logic operations, dither, masks).
template <int F>
void OutGeneral(const Span& s, const uint32_t* col) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * bpp;
  uint16_t* zp = R.zb + size_t(s.y) * R.zbw + s.x0;
  int64_t z = s.z;
  for (int x = s.x0; x < s.x1; ++x, p += bpp, ++zp, z += s.dz) Fragment<F>(p, zp, x, s.y, col[x - s.x0], DepthAt(z));
}

template <int F, int B>
OutFn OutForZA(bool zw, bool at) {
  return zw ? (at ? &Out<F, B, true, true> : &Out<F, B, true, false>)
            : (at ? &Out<F, B, false, true> : &Out<F, B, false, false>);
}

template <int F>
struct OutFor {
  static OutFn Get(int b, bool zw, bool at) {
    switch (b) {
      case kBlendNone: return OutForZA<F, kBlendNone>(zw, at);
      case kBlendStd: return OutForZA<F, kBlendStd>(zw, at);
      case kBlendAdd: return OutForZA<F, kBlendAdd>(zw, at);
      default: return OutForZA<F, kBlendAny>(zw, at);
    }
  }
  static SpanFn Const(int b, bool zw) {
    switch (b) {
      case kBlendNone: return zw ? &OutConst<F, kBlendNone, true> : &OutConst<F, kBlendNone, false>;
      case kBlendStd: return zw ? &OutConst<F, kBlendStd, true> : &OutConst<F, kBlendStd, false>;
      case kBlendAdd: return zw ? &OutConst<F, kBlendAdd, true> : &OutConst<F, kBlendAdd, false>;
      default: return zw ? &OutConst<F, kBlendAny, true> : &OutConst<F, kBlendAny, false>;
    }
  }
  static OutFn General() { return &OutGeneral<F>; }
};

}  // namespace

OutFn ChooseOut(int b, bool zw, bool at) {
  switch (R.fbfmt) {
    case k5650: return OutFor<k5650>::Get(b, zw, at);
    case k5551: return OutFor<k5551>::Get(b, zw, at);
    case k4444: return OutFor<k4444>::Get(b, zw, at);
    default: return OutFor<k8888>::Get(b, zw, at);
  }
}

SpanFn ChooseConst(int b, bool zw) {
  switch (R.fbfmt) {
    case k5650: return OutFor<k5650>::Const(b, zw);
    case k5551: return OutFor<k5551>::Const(b, zw);
    case k4444: return OutFor<k4444>::Const(b, zw);
    default: return OutFor<k8888>::Const(b, zw);
  }
}

OutFn ChooseGeneralOut() {
  switch (R.fbfmt) {
    case k5650: return OutFor<k5650>::General();
    case k5551: return OutFor<k5551>::General();
    case k4444: return OutFor<k4444>::General();
    default: return OutFor<k8888>::General();
  }
}

}  // namespace pf::ge::raster::fast
