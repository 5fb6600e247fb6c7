// The fast paths' outputs: a span's colours through the alpha test, the
// depth writes of a depth test whose outcome is known for the whole
// primitive, and the common blends, into the buffer's format (eight 16-bit
// pixels a vector, sixteen with AVX2 where there is no alpha test); one
// colour without a texture; and every rule pixel by pixel, for the states
// that need them.
#include <emmintrin.h>
#include <immintrin.h>
#include <tmmintrin.h>

#include <algorithm>
#include <cstdint>

#include "ge/raster_fast.h"
#include "ge/raster_kept.h"
#include "ge/raster_kept_picture.h"
#include "ge/raster_pixel.h"
#include "ge/raster_px8.h"
#include "ge/raster_px16.h"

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

// Out's pixels i on in eights; returns where it stopped (the rest are the
// caller's).
template <int F, int B, bool ZW, bool AT>
GE_INLINE int Out8(uint8_t* p, uint16_t* zp, const uint32_t* col, int i, int n, int64_t z0, int64_t dz) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  const __m128i amask = _mm_set1_epi16(int16_t(R.amask)), aref = _mm_set1_epi16(int16_t(R.aref & R.amask));
  const int afunc = R.afunc;
  for (; i + 8 <= n; i += 8) {
    Px8<F> out;
    __m128i pass;
    if (!Group8<F, B, AT>(col + i, p + i * bpp, out, pass, afunc, amask, aref)) continue;
    if constexpr (AT && ZW) PassDepth8(zp, i, pass, z0, dz);
    out.Store(p + i * bpp);
  }
  return i;
}

// Pixels i to i + 15 of Out's (AVX2).
template <int F, int B, bool ZW, bool AT>
GE_AVX2 GE_INLINE void Group16(uint8_t* p, uint16_t* zp, const uint32_t* col, int i, int64_t z0, int64_t dz,
                               int afunc, const __m256i& amask, const __m256i& aref) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  __m256i c0, c1;
  Interleave16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(col + i)),
               _mm256_loadu_si256(reinterpret_cast<const __m256i*>(col + i + 8)), c0, c1);
  __m256i r, g, bl, sa;
  Channel16(c0, c1, 0, r), Channel16(c0, c1, 8, g), Channel16(c0, c1, 16, bl), Channel16(c0, c1, 24, sa);
  uint8_t* q = p + i * bpp;
  Px16<F> out;
  __m256i pass;
  if (!BlendChannels16<F, B, AT>(r, g, bl, sa, q, out, pass, afunc, amask, aref)) return;
  if constexpr (AT && ZW) PassDepth16(zp, i, pass, z0, dz);
  out.Store(q);
}

// The same sixteen pixels a step (AVX2).
template <int F, int B, bool ZW, bool AT>
GE_AVX2 int Out16(uint8_t* p, uint16_t* zp, const uint32_t* col, int i, int n, int64_t z0, int64_t dz) {
  const __m256i amask = _mm256_set1_epi16(int16_t(R.amask)), aref = _mm256_set1_epi16(int16_t(R.aref & R.amask));
  const int afunc = R.afunc;
  for (; i + 16 <= n; i += 16) Group16<F, B, ZW, AT>(p, zp, col, i, z0, dz, afunc, amask, aref);
  return i;
}

// Sixteen colours' bits in a 16-bit buffer, r, g and b as Join16 puts them
// (no stencil bits), from their 32-bit form (AVX-512).
template <int F>
GE_AVX512 GE_INLINE __m256i Bits16(__m512i c) {
  // Each channel's top bits to its place.
  constexpr int gs = F == k5650 ? 5 : F == k5551 ? 6 : 8, bs = F == k5650 ? 8 : F == k5551 ? 9 : 12;
  const __m512i rm = _mm512_set1_epi32(F == k4444 ? 0xF : 0x1F);
  const __m512i gm = _mm512_set1_epi32(F == k5650 ? 0x7E0 : F == k5551 ? 0x3E0 : 0xF0);
  const __m512i bm = _mm512_set1_epi32(F == k5650 ? 0xF800 : F == k5551 ? 0x7C00 : 0xF00);
  constexpr int rs = F == k4444 ? 4 : 3;
  const __m512i bits = _mm512_or_si512(
      _mm512_or_si512(_mm512_and_si512(_mm512_maskz_srli_epi32(0xFFFF, c, rs), rm), _mm512_and_si512(_mm512_maskz_srli_epi32(0xFFFF, c, gs), gm)),
      _mm512_and_si512(_mm512_maskz_srli_epi32(0xFFFF, c, bs), bm));
  return _mm512_maskz_cvtepi32_epi16(0xFFFF, bits);
}

// Which of sixteen colours are opaque (AVX-512).
GE_AVX512 GE_INLINE __mmask16 Opaque16(__m512i c) {
  return _mm512_cmpeq_epi32_mask(_mm512_maskz_srli_epi32(0xFFFF, c, 24), _mm512_set1_epi32(0xFF));
}

// Out16 into a 16-bit buffer without an alpha test, no blend or the
// standard one (AVX-512): sixteen opaque colours (or any, unblended) become
// the buffer's bits straight from their 32-bit form, the stencil bits kept
// (what the blend of alpha 255 gives); other groups go as Out16's.
template <int F, int B>
GE_AVX512 int Out16Opaque(uint8_t* p, uint16_t* zp, const uint32_t* col, int i, int n, int64_t z0, int64_t dz) {
  static_assert(F != k8888 && (B == kBlendNone || B == kBlendStd));
  const __m256i amask = _mm256_set1_epi16(int16_t(R.amask)), aref = _mm256_set1_epi16(int16_t(R.aref & R.amask));
  const int afunc = R.afunc;
  const __m256i keep = _mm256_set1_epi16(int16_t(StencilBits<F>()));
  for (; i + 16 <= n; i += 16) {
    const __m512i c = _mm512_loadu_si512(col + i);
    if constexpr (B == kBlendStd) {
      if (Opaque16(c) != 0xFFFF) {
        Group16<F, B, false, false>(p, zp, col, i, z0, dz, afunc, amask, aref);
        continue;
      }
    }
    __m256i* q = reinterpret_cast<__m256i*>(p + 2 * i);
    const __m256i old = _mm256_loadu_si256(q);
    _mm256_storeu_si256(q, _mm256_or_si256(Bits16<F>(c), _mm256_and_si256(old, keep)));
  }
  return i;
}

// A span of at most sixteen pixels into a 16-bit buffer, as Out draws it
// (the same sixteen-pixel blend, its lanes past the span masked off): a
// tile's rows and the kept triangles' are mostly shorter than Out's groups.
// The alpha test's mask and reference as the blend takes them.
struct ShortTest {
  int afunc;
  __m256i amask, aref;
  GE_AVX512 ShortTest()
      : afunc(R.afunc),
        amask(_mm256_set1_epi16(int16_t(R.amask))),
        aref(_mm256_set1_epi16(int16_t(R.aref & R.amask))) {}
};

// n pixels (1 to 16) at p (depth at zp) from col, at depth z stepping dz.
template <int F, int B, bool ZW, bool AT>
GE_AVX512 GE_INLINE void ShortGroup(uint8_t* p, uint16_t* zp, int n, int64_t z, int64_t dz, const uint32_t* col,
                                    const ShortTest& t) {
  const __mmask16 m = __mmask16((1u << n) - 1);
  if constexpr (ZW && !AT) FillDepth(zp, n, z, dz);
  alignas(32) uint16_t old[16];
  _mm256_store_si256(reinterpret_cast<__m256i*>(old), _mm256_maskz_loadu_epi16(m, p));
  // Two 256-bit halves (512-bit ones make GCC warn falsely of the halves'
  // moves). The lanes past the span (never stored) take the first colour:
  // the blend's all-opaque and all-clear groups then stay so.
  __m256i c0, c1, r, g, bl, sa;
  const __m256i first = _mm256_set1_epi32(int32_t(col[0]));
  Interleave16(_mm256_mask_loadu_epi32(first, __mmask8(m), col), _mm256_mask_loadu_epi32(first, __mmask8(m >> 8), col + 8),
               c0, c1);
  Channel16(c0, c1, 0, r), Channel16(c0, c1, 8, g), Channel16(c0, c1, 16, bl), Channel16(c0, c1, 24, sa);
  Px16<F> out;
  __m256i pass;
  if (!BlendChannels16<F, B, AT>(r, g, bl, sa, reinterpret_cast<const uint8_t*>(old), out, pass, t.afunc, t.amask,
                                 t.aref)) {
    return;
  }
  if constexpr (AT && ZW) {
    const uint32_t passing = _mm256_movepi16_mask(pass) & m;
    if (dz == 0) {
      _mm256_mask_storeu_epi16(zp, __mmask16(passing), _mm256_set1_epi16(int16_t(DepthAt(z))));
    } else {
      for (int k = 0; k < n; ++k) {
        if ((passing >> k) & 1) zp[k] = uint16_t(DepthAt(z + int64_t(k) * dz));
      }
    }
  }
  _mm256_mask_storeu_epi16(p, m, out.a);
}

template <int F, int B, bool ZW, bool AT>
GE_AVX512 void OutShort(const Span& s, const uint32_t* col) {
  const int n = s.x1 - s.x0;
  if (n <= 0) return;
  ShortGroup<F, B, ZW, AT>(R.fb + (size_t(s.y) * R.fbw + s.x0) * 2, R.zb + size_t(s.y) * R.zbw + s.x0, n, s.z, s.dz,
                           col, ShortTest());
}

// The buffers kept spans are drawn into, read once for them.
struct KeptTarget {
  uint8_t* fb;
  uint16_t* zb;
  size_t fbw, zbw;
  KeptTarget() : fb(R.fb), zb(R.zb), fbw(size_t(R.fbw)), zbw(size_t(R.zbw)) {}
};

// A kept span from (ox, oy): one masked group of at most sixteen pixels,
// else through `out`.
template <int F, int B, bool ZW, bool AT>
GE_AVX512 GE_INLINE void KeptSpan(const Span& s, int ox, int oy, const uint32_t* col, OutFn out, const ShortTest& t,
                                  const KeptTarget& to) {
  const int n = s.x1 - s.x0;
  if (n <= 16) {
    const size_t x = size_t(s.x0 + ox), y = size_t(s.y + oy);
    if (n > 0) ShortGroup<F, B, ZW, AT>(to.fb + (y * to.fbw + x) * 2, to.zb + y * to.zbw + x, n, s.z, s.dz, col, t);
  } else {
    Span r = s;
    r.x0 += ox, r.x1 += ox, r.y += oy;
    out(r, col);
  }
}

// Kept spans in turn (a kept tile's rows), the test's values read once.
template <int F, int B, bool ZW, bool AT>
GE_AVX512 void KeptShort(const Span* spans, size_t count, int ox, int oy, const uint32_t* col, OutFn out) {
  const ShortTest t;
  const KeptTarget to;
  for (size_t k = 0; k < count; ++k) {
    KeptSpan<F, B, ZW, AT>(spans[k], ox, oy, col, out, t, to);
    col += spans[k].x1 - spans[k].x0;
  }
}

// The bits of kept spans of at most sixteen pixels as ShortGroup writes
// them without depth writes: the colours through the alpha test, and
// under the standard blend, where every passing colour is opaque (written
// as it is: the blend of alpha 255 is the colour) or clear (the buffer's
// own bits, left as they are), the opaque ones written.
template <int F, int B, bool AT>
GE_AVX512 void BitsOf(const Span* spans, size_t count, const uint32_t* col, KeptBits* out) {
  static_assert(B == kBlendNone || B == kBlendStd);
  const ShortTest t;
  for (size_t k = 0; k < count; ++k) {
    const int n = spans[k].x1 - spans[k].x0;
    KeptBits& o = out[k];
    o.store = 0;
    o.simple = n <= 0;
    if (n <= 0 || n > 16) {
      col += std::max(n, 0);
      continue;
    }
    const __mmask16 m = __mmask16((1u << n) - 1);
    __m256i c0, c1, r, g, bl, sa, bits;
    Interleave16(_mm256_maskz_loadu_epi32(__mmask8(m), col), _mm256_maskz_loadu_epi32(__mmask8(m >> 8), col + 8), c0,
                 c1);
    Channel16(c0, c1, 0, r), Channel16(c0, c1, 8, g), Channel16(c0, c1, 16, bl), Channel16(c0, c1, 24, sa);
    Join16<F>(r, g, bl, bits);
    _mm256_store_si256(reinterpret_cast<__m256i*>(o.bits), bits);
    __mmask16 pass = m;
    if constexpr (AT) {
      __m256i p;
      AlphaPass16(t.afunc, _mm256_and_si256(sa, t.amask), t.aref, p);
      pass &= __mmask16(_mm256_movepi16_mask(p));
    }
    if constexpr (B == kBlendStd) {
      const __mmask16 opaque = _mm256_cmpeq_epi16_mask(sa, _mm256_set1_epi16(255));
      const __mmask16 clear = _mm256_cmpeq_epi16_mask(sa, _mm256_setzero_si256());
      o.simple = (pass & ~(opaque | clear) & 0xFFFF) == 0;
      o.store = pass & opaque;
    } else {
      o.simple = true;
      o.store = pass;
    }
    col += n;
  }
}

// Kept spans in turn from their bits: a simple span's written pixels
// stored with the buffer's stencil bits, the others as KeptShort's.
template <int F, int B, bool AT>
GE_AVX512 void KeptBitsOut(const Span* spans, const KeptBits* bits, size_t count, int ox, int oy, const uint32_t* col,
                           OutFn out) {
  const ShortTest t;
  const KeptTarget to;
  const __m256i keep = _mm256_set1_epi16(int16_t(StencilBits<F>()));
  for (size_t k = 0; k < count; ++k) {
    const Span& s = spans[k];
    if (bits[k].simple) {
      if (const __mmask16 m = bits[k].store) {
        uint16_t* p = reinterpret_cast<uint16_t*>(to.fb) + size_t(s.y + oy) * to.fbw + size_t(s.x0 + ox);
        const __m256i v = _mm256_load_si256(reinterpret_cast<const __m256i*>(bits[k].bits));
        if constexpr (F == k5650) {
          _mm256_mask_storeu_epi16(p, m, v);
        } else {
          const __m256i old = _mm256_maskz_loadu_epi16(m, p);
          _mm256_mask_storeu_epi16(p, m, _mm256_or_si256(v, _mm256_and_si256(old, keep)));
        }
      }
    } else {
      KeptSpan<F, B, false, AT>(s, ox, oy, col, out, t, to);
    }
    col += s.x1 - s.x0;
  }
}

template <int F, int B>
KeptOutFn ShortFor(bool zw, bool at) {
  return zw ? (at ? &KeptShort<F, B, true, true> : &KeptShort<F, B, true, false>)
            : (at ? &KeptShort<F, B, false, true> : &KeptShort<F, B, false, false>);
}

template <int F>
KeptOutFn ShortFor(int b, bool zw, bool at) {
  switch (b) {
    case kBlendNone: return ShortFor<F, kBlendNone>(zw, at);
    case kBlendStd: return ShortFor<F, kBlendStd>(zw, at);
    default: return ShortFor<F, kBlendAdd>(zw, at);
  }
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
  if constexpr (F != k8888 && B != kBlendAny) {
    if (g_avx512 && n < 16) return OutShort<F, B, ZW, AT>(s, col);
  }
  if constexpr (ZW && !AT) FillDepth(zp, n, z0, dz);
  int i = 0;
  if constexpr (B != kBlendAny) {
    if (g_sse2) {
      // Pixels past the last whole eight: the span's last eight, made from
      // the buffer before the eights before them are written, so that where
      // they overlap they are those pixels as the eights write them.
      Px8<F> last{_mm_setzero_si128(), _mm_setzero_si128()};
      __m128i last_pass = _mm_setzero_si128();
      bool last_stored = false;
      const int m = n >= 8 && n % 8 != 0 ? n - 8 : -1;
      if (m >= 0) {
        last_stored = Group8<F, B, AT>(col + m, p + m * bpp, last, last_pass, afunc,
                                       _mm_set1_epi16(int16_t(amask)), _mm_set1_epi16(int16_t(aref)));
      }
      if constexpr (F != k8888 && !AT && (B == kBlendNone || B == kBlendStd)) {
        if (g_avx512) i = Out16Opaque<F, B>(p, zp, col, i, n, z0, dz);
      }
      if (g_avx2) i = Out16<F, B, ZW, AT>(p, zp, col, i, n, z0, dz);
      i = Out8<F, B, ZW, AT>(p, zp, col, i, n, z0, dz);
      if (m >= 0) {
        if (last_stored) {
          if constexpr (AT && ZW) PassDepth8(zp, m, last_pass, z0, dz);
          last.Store(p + m * bpp);
        }
        return;
      }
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

// One colour, no texture, eight pixels a step: the source's terms and the
// destination's factor are the primitive's. Returns where it stopped.
template <int F, int B>
GE_INLINE int Const8(uint8_t* p, uint32_t c, int n) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  const int sa = int(c >> 24);
  auto term = [sa](uint32_t v) { return _mm_set1_epi16(int16_t(((2 * int(v) + 1) * (2 * sa + 1)) >> 10)); };
  const __m128i sr = B == kBlendNone ? _mm_set1_epi16(int16_t(Ch(c, 0))) : term(Ch(c, 0));
  const __m128i sg = B == kBlendNone ? _mm_set1_epi16(int16_t(Ch(c, 1))) : term(Ch(c, 1));
  const __m128i sb = B == kBlendNone ? _mm_set1_epi16(int16_t(Ch(c, 2))) : term(Ch(c, 2));
  const __m128i d2 = _mm_set1_epi16(int16_t(2 * (255 - sa) + 1)), cap = _mm_set1_epi16(255);
  int i = 0;
  for (; i + 8 <= n; i += 8, p += 8 * bpp) {
    const Px8<F> raw = Px8<F>::Load(p);
    if constexpr (B == kBlendNone) {
      raw.Join(sr, sg, sb).Store(p);
    } else {
      __m128i r, g, b;
      raw.Split(r, g, b);
      if constexpr (B == kBlendStd) r = Term8(r, d2), g = Term8(g, d2), b = Term8(b, d2);
      raw.Join(_mm_min_epi16(_mm_add_epi16(sr, r), cap), _mm_min_epi16(_mm_add_epi16(sg, g), cap),
               _mm_min_epi16(_mm_add_epi16(sb, b), cap))
          .Store(p);
    }
  }
  return i;
}

// One colour without a blend into a 16-bit buffer, sixteen pixels a step
// (AVX2), the last sixteen over the ones before them (a pixel's result does
// not depend on what the step before wrote); returns where it stopped.
template <int F>
GE_AVX2 int ConstNone16(uint8_t* p, uint32_t c, int n) {
  if (n < 16) return 0;
  const __m256i keep = _mm256_set1_epi16(int16_t(StencilBits<F>()));
  const __m256i e = _mm256_set1_epi16(int16_t(Enc<F>(c & 0x00FFFFFFu)));
  auto put = [&](int i) __attribute__((always_inline, target("avx2"))) {
    __m256i* q = reinterpret_cast<__m256i*>(p + 2 * i);
    _mm256_storeu_si256(q, _mm256_or_si256(_mm256_and_si256(_mm256_loadu_si256(q), keep), e));
  };
  int i = 0;
  for (; i + 16 <= n; i += 16) put(i);
  if (i < n) put(n - 16);
  return n;
}

// One colour, no texture: its alpha test was decided for the whole primitive.
template <int F, int B, bool ZW>
void OutConst(const Span& s) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * bpp;
  const int n = s.x1 - s.x0;
  const uint32_t c = s.color;
  if constexpr (ZW) FillDepth(R.zb + size_t(s.y) * R.zbw + s.x0, n, s.z, s.dz);
  int i = 0;
  if constexpr (B == kBlendNone && F != k8888) {
    if (g_avx2) {
      i = ConstNone16<F>(p, c, n);
      p += i * bpp;
    }
  }
  if constexpr (B != kBlendAny) {
    if (g_sse2) {
      const int done = i;
      i += Const8<F, B>(p, c, n - done);
      p += (i - done) * bpp;
    }
  }
  for (; i < n; ++i, p += bpp) {
    const uint32_t raw = ReadFb<F>(p);
    if constexpr (B == kBlendNone) {
      WriteFb<F>(p, (raw & StencilBits<F>()) | Enc<F>(c & 0x00FFFFFFu));
    } else if constexpr (B == kBlendStd || B == kBlendAdd) {
      WriteFb<F>(p, (raw & StencilBits<F>()) | Enc<F>(BlendAs<B>(c, Dec<F>(raw))));
    } else {
      WriteFb<F>(p, (raw & StencilBits<F>()) | Enc<F>(Blend(c, Dec<F>(raw))));
    }
  }
}

// The same without a blend into a 16-bit buffer, every row of a rectangle
// in one call (AVX2): the draw areas' masks are hundreds of rows a frame,
// each a few vectors wide, where a call a row cost as much as the stores.
// The same 32 pixels a step (AVX-512: (old & kept) | bits in one logic
// step), the last 32 over the ones before them; a row of fewer as above.
template <int F>
GE_AVX512 void ConstRectNone32(const Span& s) {
  const int n = s.x1 - s.x0;
  const __m512i keep = _mm512_set1_epi16(int16_t(StencilBits<F>()));
  const __m512i e = _mm512_set1_epi16(int16_t(Enc<F>(s.color & 0x00FFFFFFu)));
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * 2;
  const size_t stride = size_t(R.fbw) * 2;
  for (int r = 0; r < s.rows; ++r, p += stride) {
    if (n < 32) {
      ConstNone16<F>(p, s.color, n);
      continue;
    }
    auto put = [&](int i) __attribute__((always_inline, target("avx2,avx512f,avx512bw,avx512vl"))) {
      uint8_t* q = p + 2 * i;
      _mm512_storeu_si512(q, _mm512_ternarylogic_epi64(_mm512_loadu_si512(q), keep, e, 0xEA));
    };
    int i = 0;
    for (; i + 32 <= n; i += 32) put(i);
    if (i < n) put(n - 32);
  }
}

template <int F>
GE_AVX2 void ConstRectNone16(const Span& s) {
  const int n = s.x1 - s.x0;
  Span r = s;
  if (n < 16) {
    for (int i = 0; i < s.rows; ++i, ++r.y) OutConst<F, kBlendNone, false>(r);
    return;
  }
  if (g_avx512) return ConstRectNone32<F>(s);
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * 2;
  const size_t stride = size_t(R.fbw) * 2;
  for (int i = 0; i < s.rows; ++i, p += stride) ConstNone16<F>(p, s.color, n);
}

// ---- One colour, any blend, into a 16-bit buffer ---------------------------
//
// With one source colour, what a blend makes of a channel of a pixel
// depends on that channel of the pixel alone and, where a factor reads the
// destination's alpha, on the pixel's stencil bits (its alpha as Dec gives
// it). So a table of what each channel's bits become, made once for the
// colour and the blend, draws the pixels by look-ups: sixteen a step with
// byte shuffles, each table 64 bytes (a 5-bit channel and the stencil bit
// of 5551, a 6-bit one, or a 4-bit one that reads no alpha), and with
// AVX-512 32 a step by word permutes, which the standard blend's wide spans
// take too (a screen's fade, over every pixel of the picture).

struct ChannelTables {
  bool valid = false;
  uint32_t key[5] = {};
  bool identity = false;  // every pixel stays as it is
  bool by_alpha = false;  // a factor reads the destination's alpha
  bool shuffled = false;  // every index below 64: the byte-shuffle form
  int shift[3] = {}, bits[3] = {};
  // [channel][index]: the index is the channel's bits, with the stencil
  // bits above them where a factor reads the destination's alpha.
  alignas(16) uint8_t field[3][256] = {};
};
ChannelTables g_chan;

GE_INLINE bool ReadsDestAlpha(int sel) { return sel == 4 || sel == 5 || sel == 8 || sel == 9; }

template <int F>
void MakeChannelTables(uint32_t c) {
  ChannelTables& t = g_chan;
  const uint32_t key[5] = {c, g_regs.cmd[kBlendMode], R.fixa, R.fixb, uint32_t(F)};
  if (t.valid && std::equal(key, key + 5, t.key)) return;
  std::copy(key, key + 5, t.key);
  t.valid = true;
  constexpr int kShift[3][3] = {{0, 5, 11}, {0, 5, 10}, {0, 4, 8}};
  constexpr int kBits[3][3] = {{5, 6, 5}, {5, 5, 5}, {4, 4, 4}};
  constexpr int kStencilShift = F == k5551 ? 15 : 12, kStencilBits = F == k5551 ? 1 : F == k4444 ? 4 : 0;
  const bool blend_std = R.blend_std;
  t.by_alpha = kStencilBits > 0 && !blend_std && R.beq <= 2 && (ReadsDestAlpha(R.bsrc) || ReadsDestAlpha(R.bdst));
  t.identity = true;
  t.shuffled = true;
  for (int k = 0; k < 3; ++k) {
    t.shift[k] = kShift[F][k];
    t.bits[k] = kBits[F][k];
    const int values = 1 << t.bits[k];
    const int classes = t.by_alpha ? 1 << kStencilBits : 1;
    if (values * classes > 64) t.shuffled = false;
    for (int a = 0; a < classes; ++a) {
      for (int v = 0; v < values; ++v) {
        const uint32_t raw = (uint32_t(v) << t.shift[k]) | (uint32_t(a) << kStencilShift);
        const uint32_t out = (Enc<F>(Blend(c, Dec<F>(raw))) >> t.shift[k]) & uint32_t(values - 1);
        t.field[k][a * values + v] = uint8_t(out);
        if (int(out) != v) t.identity = false;
      }
    }
  }
}

// Sixteen indices (bytes below 64) through a 64-byte table.
GE_SSSE3 GE_INLINE __m128i LookUp64(const uint8_t* table, __m128i idx) {
  const __m128i* t = reinterpret_cast<const __m128i*>(table);
  const __m128i b4 = _mm_cmpeq_epi8(_mm_and_si128(idx, _mm_set1_epi8(16)), _mm_set1_epi8(16));
  const __m128i b5 = _mm_cmpeq_epi8(_mm_and_si128(idx, _mm_set1_epi8(32)), _mm_set1_epi8(32));
  auto pick = [](__m128i m, __m128i x, __m128i y) { return _mm_or_si128(_mm_and_si128(m, x), _mm_andnot_si128(m, y)); };
  const __m128i lo = pick(b4, _mm_shuffle_epi8(_mm_load_si128(t + 1), idx), _mm_shuffle_epi8(_mm_load_si128(t), idx));
  const __m128i hi = pick(b4, _mm_shuffle_epi8(_mm_load_si128(t + 3), idx), _mm_shuffle_epi8(_mm_load_si128(t + 2), idx));
  return pick(b5, hi, lo);
}

// Pixels i on of a row through the tables, sixteen a step; returns where it
// stopped.
template <int F>
GE_SSSE3 int ChannelTables16(uint8_t* p, int i, int n) {
  const ChannelTables& t = g_chan;
  const __m128i zero = _mm_setzero_si128(), stencil = _mm_set1_epi16(int16_t(StencilBits<F>()));
  for (; i + 16 <= n; i += 16) {
    __m128i* q = reinterpret_cast<__m128i*>(p + 2 * i);
    const __m128i raw0 = _mm_loadu_si128(q), raw1 = _mm_loadu_si128(q + 1);
    __m128i out0 = _mm_and_si128(raw0, stencil), out1 = _mm_and_si128(raw1, stencil);
    for (int k = 0; k < 3; ++k) {
      const __m128i mask = _mm_set1_epi16(int16_t((1 << t.bits[k]) - 1));
      const __m128i sh = _mm_cvtsi32_si128(t.shift[k]);
      __m128i f0 = _mm_and_si128(_mm_srl_epi16(raw0, sh), mask), f1 = _mm_and_si128(_mm_srl_epi16(raw1, sh), mask);
      if (t.by_alpha) {
        // 5551: the stencil bit above the channel's five.
        f0 = _mm_or_si128(f0, _mm_slli_epi16(_mm_srli_epi16(raw0, 15), 5));
        f1 = _mm_or_si128(f1, _mm_slli_epi16(_mm_srli_epi16(raw1, 15), 5));
      }
      const __m128i r = LookUp64(t.field[k], _mm_packus_epi16(f0, f1));
      out0 = _mm_or_si128(out0, _mm_sll_epi16(_mm_unpacklo_epi8(r, zero), sh));
      out1 = _mm_or_si128(out1, _mm_sll_epi16(_mm_unpackhi_epi8(r, zero), sh));
    }
    _mm_storeu_si128(q, out0);
    _mm_storeu_si128(q + 1, out1);
  }
  return i;
}

// The same 32 pixels a step (AVX-512), the last ones under a mask: a
// table's 64 entries as words in two vectors, looked up in both at once.
template <int F>
GE_AVX512 int ChannelTables32(uint8_t* p, int i, int n) {
  const ChannelTables& t = g_chan;
  __m512i lo[3], hi[3];
  for (int k = 0; k < 3; ++k) {
    lo[k] = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(t.field[k])));
    hi[k] = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(t.field[k] + 32)));
  }
  const __m512i stencil = _mm512_set1_epi16(int16_t(StencilBits<F>()));
  // Pixels i to i + 31, those under `m`.
  auto step = [&](__mmask32 m) __attribute__((always_inline, target("avx2,avx512f,avx512bw,avx512vl"))) {
    uint8_t* q = p + 2 * i;
    const __m512i raw = _mm512_maskz_loadu_epi16(m, q);
    __m512i out = _mm512_and_si512(raw, stencil);
    for (int k = 0; k < 3; ++k) {
      const __m128i sh = _mm_cvtsi32_si128(t.shift[k]);
      __m512i f = _mm512_and_si512(_mm512_srl_epi16(raw, sh), _mm512_set1_epi16(int16_t((1 << t.bits[k]) - 1)));
      // 5551: the stencil bit above the channel's five.
      if (t.by_alpha) f = _mm512_or_si512(f, _mm512_slli_epi16(_mm512_srli_epi16(raw, 15), 5));
      out = _mm512_or_si512(out, _mm512_sll_epi16(_mm512_permutex2var_epi16(lo[k], f, hi[k]), sh));
    }
    _mm512_mask_storeu_epi16(q, m, out);
  };
  for (; i + 32 <= n; i += 32) step(~__mmask32(0));
  // The last ones under a mask.
  if (i < n) {
    step(__mmask32((1u << (n - i)) - 1));
    i = n;
  }
  return i;
}

template <int F, bool ZW>
void OutConstTables(const Span& s) {
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * 2;
  const int n = s.x1 - s.x0;
  if constexpr (ZW) FillDepth(R.zb + size_t(s.y) * R.zbw + s.x0, n, s.z, s.dz);
  const ChannelTables& t = g_chan;
  if (t.identity) return;
  int i = t.shuffled && g_avx512 ? ChannelTables32<F>(p, 0, n) : 0;
  if (t.shuffled && g_ssse3) i = ChannelTables16<F>(p, i, n);
  constexpr int kStencilShift = F == k5551 ? 15 : 12;
  for (; i < n; ++i) {
    uint8_t* q = p + 2 * i;
    const uint32_t raw = ReadFb<F>(q);
    const uint32_t cls = t.by_alpha ? raw >> kStencilShift : 0;
    uint32_t out = raw & StencilBits<F>();
    for (int k = 0; k < 3; ++k) {
      const uint32_t v = (raw >> t.shift[k]) & ((1u << t.bits[k]) - 1);
      out |= uint32_t(t.field[k][(cls << t.bits[k]) | v]) << t.shift[k];
    }
    WriteFb<F>(q, out);
  }
}

// The standard blend of one colour: eight pixels a step until the colour
// has drawn some thousands of pixels since its set-up (a screen's fade),
// then through the tables, made for it then (making them costs what some
// hundreds of pixels do: a small rectangle of its own colour would pay for
// them each time).
int64_t g_std_pixels = 0;

template <int F, bool ZW>
void OutConstStd(const Span& s) {
  const int n = s.x1 - s.x0;
  g_std_pixels += n;
  if (g_std_pixels < 4096) return OutConst<F, kBlendStd, ZW>(s);
  MakeChannelTables<F>(s.color);
  OutConstTables<F, ZW>(s);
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
  static SpanFn Const(int b, bool zw, uint32_t color) {
    if constexpr (F != k8888) {
      if (b == kBlendAny && g_sse2) {
        MakeChannelTables<F>(color);
        return zw ? &OutConstTables<F, true> : &OutConstTables<F, false>;
      }
      // The standard blend's wide spans where the tables go 32 pixels a step.
      if (b == kBlendStd && g_avx512) {
        g_std_pixels = 0;
        return zw ? &OutConstStd<F, true> : &OutConstStd<F, false>;
      }
    }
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

KeptOutFn ChooseKeptOut(int b, bool zw, bool at) {
  if (!g_avx512 || b == kBlendAny) return nullptr;
  switch (R.fbfmt) {
    case k5650: return ShortFor<k5650>(b, zw, at);
    case k5551: return ShortFor<k5551>(b, zw, at);
    case k4444: return ShortFor<k4444>(b, zw, at);
    default: return nullptr;
  }
}

template <int F, int B>
void BitsFor(bool at, KeptBitsFn& bits_of, KeptBitsOutFn& out_bits) {
  bits_of = at ? &BitsOf<F, B, true> : &BitsOf<F, B, false>;
  out_bits = at ? &KeptBitsOut<F, B, true> : &KeptBitsOut<F, B, false>;
}

template <int F>
void BitsFor(int b, bool at, KeptBitsFn& bits_of, KeptBitsOutFn& out_bits) {
  if (b == kBlendNone) BitsFor<F, kBlendNone>(at, bits_of, out_bits);
  else BitsFor<F, kBlendStd>(at, bits_of, out_bits);
}

void ChooseKeptBits(int b, bool zw, bool at, KeptBitsFn& bits_of, KeptBitsOutFn& out_bits) {
  bits_of = nullptr;
  out_bits = nullptr;
  if (!g_avx512 || zw || !(b == kBlendNone || b == kBlendStd)) return;
  switch (R.fbfmt) {
    case k5650: return BitsFor<k5650>(b, at, bits_of, out_bits);
    case k5551: return BitsFor<k5551>(b, at, bits_of, out_bits);
    case k4444: return BitsFor<k4444>(b, at, bits_of, out_bits);
    default: return;
  }
}

OutFn ChooseOut(int b, bool zw, bool at) {
  switch (R.fbfmt) {
    case k5650: return OutFor<k5650>::Get(b, zw, at);
    case k5551: return OutFor<k5551>::Get(b, zw, at);
    case k4444: return OutFor<k4444>::Get(b, zw, at);
    default: return OutFor<k8888>::Get(b, zw, at);
  }
}

SpanFn ChooseConst(int b, bool zw, uint32_t color) {
  switch (R.fbfmt) {
    case k5650: return OutFor<k5650>::Const(b, zw, color);
    case k5551: return OutFor<k5551>::Const(b, zw, color);
    case k4444: return OutFor<k4444>::Const(b, zw, color);
    default: return OutFor<k8888>::Const(b, zw, color);
  }
}

SpanFn ChooseConstRect(int b, bool zw) {
  if (!g_avx2 || b != kBlendNone || zw) return nullptr;
  switch (R.fbfmt) {
    case k5650: return &ConstRectNone16<k5650>;
    case k5551: return &ConstRectNone16<k5551>;
    case k4444: return &ConstRectNone16<k4444>;
    default: return nullptr;
  }
}

namespace {

// Out's bits of a row of colours where they do not depend on the buffer (no
// blend, or the standard one of opaque colours), sixteen a step as
// Out16Opaque makes them (the last under a mask).
template <int F, int B>
GE_AVX512 bool RowBits(const uint32_t* col, int n, uint16_t* bits) {
  for (int i = 0; i < n; i += 16) {
    const __mmask16 m = n - i >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << (n - i)) - 1);
    const __m512i c = _mm512_maskz_loadu_epi32(m, col + i);
    if constexpr (B == kBlendStd) {
      if ((Opaque16(c) & m) != m) return false;
    }
    _mm256_mask_storeu_epi16(bits + i, m, Bits16<F>(c));
  }
  return true;
}

// Out<F, B, ZW, false>'s row from those bits: its depths, then each pixel
// the bits over the buffer's stencil bits.
template <int F, bool ZW>
void BitsOut(const Span& s, const uint16_t* bits) {
  const int n = s.x1 - s.x0;
  if constexpr (ZW) FillDepth(R.zb + size_t(s.y) * R.zbw + s.x0, n, s.z, s.dz);
  KeptPictureOut(bits, R.fb + (size_t(s.y) * R.fbw + s.x0) * 2, n, uint16_t(StencilBits<F>()));
}

template <int F>
bool RowBitsFor(int b, bool zw, RowBitsFn& make, BitsOutFn& put) {
  make = b == kBlendNone ? &RowBits<F, kBlendNone> : &RowBits<F, kBlendStd>;
  put = zw ? &BitsOut<F, true> : &BitsOut<F, false>;
  return true;
}

}  // namespace

bool ChooseRowBits(int b, bool zw, bool at, RowBitsFn& make, BitsOutFn& put) {
  make = nullptr, put = nullptr;
  if (!g_avx512 || at || (b != kBlendNone && b != kBlendStd)) return false;
  switch (R.fbfmt) {
    case k5650: return RowBitsFor<k5650>(b, zw, make, put);
    case k5551: return RowBitsFor<k5551>(b, zw, make, put);
    case k4444: return RowBitsFor<k4444>(b, zw, make, put);
    default: return false;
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
