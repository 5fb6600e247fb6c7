// The fast paths' sources: a span's colours, its texels through the texture
// function, with nearest filtering or without a texture, and the colour-table
// indices of folded tables. Bilinear sources are in raster_bilinear.cpp.
#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ge/raster_fast.h"
#include "ge/raster_pixel.h"
#include "ge/raster_sampler.h"

namespace pf::ge::raster::fast {
namespace {

// Calls get(i, x, y) with the texel under each of a span's n pixels, in order.
// A row walked texel for pixel inside the texture needs no wrapping.
template <int TF, bool SWZ, class Get>
GE_INLINE void WalkNearest(const Span& s, int n, Get&& get) {
  int32_t u = s.u;
  const int32_t du = s.du;
  if (s.dv == 0) {
    const int ty = WrapV(Sub16(s.v) >> 4);
    if ((du == 0x10000 || du == -0x10000) && u >= 0 && int64_t(u) + int64_t(du) * (n - 1) >= 0) {
      const int dir = du > 0 ? 1 : -1;
      const int t0 = u >> 16, t1 = t0 + dir * (n - 1);
      if (t0 < R.tw && t1 < R.tw) {
        for (int i = 0, t = t0; i < n; ++i, t += dir) get(i, t, ty);
        return;
      }
    }
    for (int i = 0; i < n; ++i, u += du) get(i, WrapU(Sub16(u) >> 4), ty);
    return;
  }
  int32_t v = s.v;
  for (int i = 0; i < n; ++i, u += du, v += s.dv) get(i, WrapU(Sub16(u) >> 4), WrapV(Sub16(v) >> 4));
}

// Texels modulated by one colour in place, as TexFunc does for modulate
// with RGBA and no doubling: each channel ((prim + 1) * texel) >> 8.
void ModulateRow(uint32_t* col, int n, uint32_t prim) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i p1 = _mm_add_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(int32_t(prim)), zero), _mm_set1_epi16(1));
  int i = 0;
  for (; g_sse2 && i + 4 <= n; i += 4) {
    __m128i* q = reinterpret_cast<__m128i*>(col + i);
    const __m128i t = _mm_loadu_si128(q);
    const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), p1), 8);
    const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), p1), 8);
    _mm_storeu_si128(q, _mm_packus_epi16(lo, hi));
  }
  for (; i < n; ++i) col[i] = TexFunc(prim, col[i]);
}

template <int TF, bool SWZ>
void SrcNearest(const Span& s, uint32_t* col) {
  const int n = s.x1 - s.x0;
  if (s.gouraud) {
    int32_t c[4] = {s.c[0], s.c[1], s.c[2], s.c[3]};
    WalkNearest<TF, SWZ>(s, n, [&](int i, int x, int y) __attribute__((always_inline)) {
      col[i] = TexFunc(PackColor(c), Texel<TF, SWZ>(x, y));
      for (int k = 0; k < 4; ++k) c[k] += s.dc[k];
    });
    return;
  }
  uint32_t keep, add;
  if (AsIs(s.color, keep, add)) {
    if constexpr (!SWZ && (TF == k5650 || TF == k5551 || TF == k4444 || TF == k8888)) {
      // A linear row texel for pixel (images, tiles): 16-bit texels eight
      // at a time, 32-bit ones four.
      const int t0 = s.u >> 16;
      if (g_sse2 && s.dv == 0 && s.du == 0x10000 && s.u >= 0 && t0 + n <= R.tw) {
        const int ty = WrapV(Sub16(s.v) >> 4);
        const uint8_t* row = R.tptr + uint32_t(ty) * R.rowbytes + uint32_t(t0) * (Bits<TF>() / 8);
        const __m128i k = _mm_set1_epi32(int32_t(keep)), a = _mm_set1_epi32(int32_t(add));
        int i = 0;
        if constexpr (TF == k8888) {
          for (; i + 4 <= n; i += 4) {
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i * 4));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(col + i), _mm_or_si128(_mm_and_si128(t, k), a));
          }
        } else {
          for (; i + 8 <= n; i += 8) {
            const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i * 2));
            __m128i r, g, b;
            Split8<TF>(raw, r, g, b);
            const __m128i rg = _mm_or_si128(r, _mm_slli_epi16(g, 8));
            const __m128i ba = _mm_or_si128(b, _mm_slli_epi16(Alpha8<TF>(raw), 8));
            __m128i* o = reinterpret_cast<__m128i*>(col + i);
            _mm_storeu_si128(o, _mm_or_si128(_mm_and_si128(_mm_unpacklo_epi16(rg, ba), k), a));
            _mm_storeu_si128(o + 1, _mm_or_si128(_mm_and_si128(_mm_unpackhi_epi16(rg, ba), k), a));
          }
        }
        for (; i < n; ++i) col[i] = (Texel<TF, SWZ>(t0 + i, ty) & keep) | add;
        return;
      }
    }
    WalkNearest<TF, SWZ>(s, n, [&](int i, int x, int y)
                                   __attribute__((always_inline)) { col[i] = (Texel<TF, SWZ>(x, y) & keep) | add; });
  } else if (R.tfunc == 0 && !R.dbl && R.trgba) {
    // Modulate: the texels first, then the products four pixels a vector.
    WalkNearest<TF, SWZ>(s, n, [&](int i, int x, int y) __attribute__((always_inline)) { col[i] = Texel<TF, SWZ>(x, y); });
    ModulateRow(col, n, s.color);
  } else {
    const uint32_t prim = s.color;
    WalkNearest<TF, SWZ>(s, n, [&](int i, int x, int y)
                                   __attribute__((always_inline)) { col[i] = TexFunc(prim, Texel<TF, SWZ>(x, y)); });
  }
}

void SrcNoTex(const Span& s, uint32_t* col) {
  const int n = s.x1 - s.x0;
  if (!s.gouraud) {
    std::fill(col, col + n, s.color);
    return;
  }
  int32_t c[4] = {s.c[0], s.c[1], s.c[2], s.c[3]};
  for (int i = 0; i < n; ++i) {
    col[i] = PackColor(c);
    for (int k = 0; k < 4; ++k) c[k] += s.dc[k];
  }
}

// Colour-table indices of a span (folded tables, one colour, nearest).
template <int TF, bool SWZ>
void SrcIndex(const Span& s, uint8_t* idx) {
  const int n = s.x1 - s.x0;
  const int64_t u_last = int64_t(s.u) + int64_t(s.du) * (n - 1);
  if (s.dv != 0 || s.u < 0 || s.du < 0 || (u_last >> 16) >= R.tw) {
    WalkNearest<TF, SWZ>(s, n, [&](int i, int x, int y)
                                   __attribute__((always_inline)) { idx[i] = uint8_t(TexIndex<TF, SWZ>(x, y)); });
    return;
  }
  // A row walked forward inside the texture, at any scale: its bytes (a
  // swizzled row's gathered first), read from a local pointer, since the
  // index stores may alias the state as far as the compiler knows.
  const uint32_t t0 = uint32_t(s.u) >> 16, t1 = uint32_t(u_last) >> 16;
  constexpr uint32_t kShift = TF == kT4 ? 1 : 0;  // texels to bytes
  const uint8_t* row = TexRow<SWZ>(WrapV(Sub16(s.v) >> 4), t0 >> kShift, t1 >> kShift, g_rowbuf[0]);
  int i = 0;
  if constexpr (TF == kT8) {
    if (s.du == 0x10000) {
      std::memcpy(idx, row + t0, size_t(n));
      return;
    }
  } else {
    const __m128i low4 = _mm_set1_epi8(15);
    if (s.du == 0x10000) {
      // Two texels a byte, the low one first; 32 a step.
      uint32_t t = t0;
      if (t & 1) idx[i++] = uint8_t(row[(t++) >> 1] >> 4);
      for (; g_sse2 && i + 32 <= n; i += 32, t += 32) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + (t >> 1)));
        const __m128i lo = _mm_and_si128(b, low4), hi = _mm_and_si128(_mm_srli_epi16(b, 4), low4);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(idx + i), _mm_unpacklo_epi8(lo, hi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(idx + i + 16), _mm_unpackhi_epi8(lo, hi));
      }
      for (; i + 1 < n; i += 2, t += 2) {
        const uint32_t b = row[t >> 1];
        idx[i] = uint8_t(b & 15);
        idx[i + 1] = uint8_t(b >> 4);
      }
      if (i < n) idx[i] = uint8_t(row[t >> 1] & 15);
      return;
    }
    if (s.du == 0x20000) {
      // Every other texel (pictures at half size): one texel of each byte,
      // sixteen a step.
      const uint8_t* b = row + (t0 >> 1);
      const int sh = int(t0 & 1) * 4;
      const __m128i shift = _mm_cvtsi32_si128(sh);
      for (; g_sse2 && i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(idx + i), _mm_and_si128(_mm_srl_epi16(v, shift), low4));
      }
      for (; i < n; ++i) idx[i] = uint8_t((b[i] >> sh) & 15);
      return;
    }
  }
  uint32_t u = uint32_t(s.u);
  const uint32_t du = uint32_t(s.du);
  for (; i < n; ++i, u += du) {
    const uint32_t x = u >> 16;
    if constexpr (TF == kT4) idx[i] = uint8_t((row[x >> 1] >> ((x & 1) * 4)) & 15);
    else idx[i] = row[x];
  }
}


template <int TF>
SrcFn NearestFor(bool swz) {
  return swz ? &SrcNearest<TF, true> : &SrcNearest<TF, false>;
}

}  // namespace

SrcFn ChooseSrc(bool lin) {
  if (!R.tex) return &SrcNoTex;
  if (lin) return ChooseLinearSrc();
  switch (R.tfmt) {
    case k5650: return NearestFor<k5650>(R.swz);
    case k5551: return NearestFor<k5551>(R.swz);
    case k4444: return NearestFor<k4444>(R.swz);
    case k8888: return NearestFor<k8888>(R.swz);
    case kT4: return NearestFor<kT4>(R.swz);
    case kT8: return NearestFor<kT8>(R.swz);
    case kT16: return NearestFor<kT16>(R.swz);
    default: return NearestFor<kT32>(R.swz);
  }
}

IdxFn ChooseIdx() {
  if (R.tfmt == kT4) return R.swz ? &SrcIndex<kT4, true> : &SrcIndex<kT4, false>;
  return R.swz ? &SrcIndex<kT8, true> : &SrcIndex<kT8, false>;
}

}  // namespace pf::ge::raster::fast
