// The fast paths' sources: a span's colours, its texels through the texture
// function, with nearest filtering or without a texture, and the colour-table
// indices of folded tables. Bilinear sources are in raster_bilinear.cpp.
#include <emmintrin.h>
#include <immintrin.h>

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

// Eight texels of a 32-bit linear texture a step, for any walk (rotated,
// scaled, mirrored): each pixel's column and row in 16.16 through Sub16 and
// the wrap or clamp in 32-bit lanes, the texels gathered (AVX2). Returns
// where it stopped.
GE_AVX2 int Gather8888(const Span& s, int n, uint32_t* col) {
  const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i du8 = _mm256_set1_epi32(s.du * 8), dv8 = _mm256_set1_epi32(s.dv * 8);
  __m256i u = _mm256_add_epi32(_mm256_set1_epi32(s.u), _mm256_mullo_epi32(steps, _mm256_set1_epi32(s.du)));
  __m256i v = _mm256_add_epi32(_mm256_set1_epi32(s.v), _mm256_mullo_epi32(steps, _mm256_set1_epi32(s.dv)));
  const __m256i umax = _mm256_set1_epi32(R.max_u), vmax = _mm256_set1_epi32(R.max_v);
  const __m256i umask = _mm256_set1_epi32(R.wmask_u), vmask = _mm256_set1_epi32(R.wmask_v);
  const __m256i zero = _mm256_setzero_si256(), rowbytes = _mm256_set1_epi32(int32_t(R.rowbytes));
  const bool cu = R.clamp_u, cv = R.clamp_v;
  const int* tex = reinterpret_cast<const int*>(R.tptr);
  // Sub16's cut toward zero, then the texel (a floor).
  auto texel = [&](const __m256i& f) __attribute__((always_inline, target("avx2"))) {
    const __m256i sign = _mm256_srai_epi32(f, 31);
    const __m256i cut = _mm256_srli_epi32(_mm256_abs_epi32(f), 12);
    return _mm256_srai_epi32(_mm256_sub_epi32(_mm256_xor_si256(cut, sign), sign), 4);
  };
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i x = texel(u), y = texel(v);
    x = cu ? _mm256_min_epi32(_mm256_max_epi32(x, zero), umax) : _mm256_and_si256(x, umask);
    y = cv ? _mm256_min_epi32(_mm256_max_epi32(y, zero), vmax) : _mm256_and_si256(y, vmask);
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(y, rowbytes), _mm256_slli_epi32(x, 2));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(col + i), _mm256_i32gather_epi32(tex, at, 1));
    u = _mm256_add_epi32(u, du8);
    v = _mm256_add_epi32(v, dv8);
  }
  return i;
}

// The n texels of a linear texture's row ty from its column t0, all inside
// the row, as colours: 16-bit texels eight at a time, 32-bit ones as they lie.
template <int TF>
void RowTexels(int t0, int ty, int n, uint32_t* col) {
  const uint8_t* row = R.tptr + uint32_t(ty) * R.rowbytes + uint32_t(t0) * (Bits<TF>() / 8);
  if constexpr (TF == k8888) {
    std::memcpy(col, row, size_t(n) * 4);
  } else {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
      const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i * 2));
      __m128i r, g, b;
      Split8<TF>(raw, r, g, b);
      const __m128i rg = _mm_or_si128(r, _mm_slli_epi16(g, 8));
      const __m128i ba = _mm_or_si128(b, _mm_slli_epi16(Alpha8<TF>(raw), 8));
      __m128i* o = reinterpret_cast<__m128i*>(col + i);
      _mm_storeu_si128(o, _mm_unpacklo_epi16(rg, ba));
      _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(rg, ba));
    }
    for (; i < n; ++i) col[i] = Texel<TF, false>(t0 + i, ty);
  }
}

// The texels under a span's n pixels as colours (Texel's), before the
// texture function: a linear row texel for pixel (images, tiles) 16-bit
// texels eight at a time and 32-bit ones as they lie, and so a row that
// repeats the texture (a tile's image over a wide piece) in runs from the
// texture's first column to its last, its first width's (the rest copies of
// the colours made); 32-bit texels of any other walk eight at a time with
// AVX2.
template <int TF, bool SWZ>
void Texels(const Span& s, int n, uint32_t* col) {
  int i = 0;
  if constexpr (!SWZ && (TF == k5650 || TF == k5551 || TF == k4444 || TF == k8888)) {
    const int t0 = s.u >> 16;
    if (g_sse2 && s.dv == 0 && s.du == 0x10000 && s.u >= 0) {
      const int ty = WrapV(Sub16(s.v) >> 4);
      if (t0 + n <= R.tw) {
        RowTexels<TF>(t0, ty, n, col);
        return;
      }
      // Pixel i's column (t0 + i) & wmask_u, u never past int32_t's range.
      if (!R.clamp_u && int64_t(s.u) + int64_t(n - 1) * 0x10000 <= INT32_MAX) {
        for (int t = t0 & R.wmask_u; i < n && i < R.tw; t = 0) {
          const int run = std::min(n - i, R.tw - t);
          RowTexels<TF>(t, ty, run, col + i);
          i += run;
        }
        // Past the texture's width the colours are those a whole number of
        // widths before: copied from what is made, twice as many a copy.
        while (i < n) {
          const int period = i / R.tw * R.tw;
          const int run = std::min(n - i, period);
          std::memcpy(col + i, col + i - period, size_t(run) * 4);
          i += run;
        }
        return;
      }
    }
  }
  if constexpr (!SWZ && TF == k8888) {
    if (g_avx2) i = Gather8888(s, n, col);
  }
  if (i == 0) {
    WalkNearest<TF, SWZ>(s, n, [&](int k, int x, int y) __attribute__((always_inline)) { col[k] = Texel<TF, SWZ>(x, y); });
    return;
  }
  int32_t u = s.u + s.du * i, v = s.v + s.dv * i;
  for (; i < n; ++i, u += s.du, v += s.dv) col[i] = Texel<TF, SWZ>(WrapU(Sub16(u) >> 4), WrapV(Sub16(v) >> 4));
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
    Texels<TF, SWZ>(s, n, col);
    if (keep == ~0u && add == 0) return;
    int i = 0;
    const __m128i k = _mm_set1_epi32(int32_t(keep)), a = _mm_set1_epi32(int32_t(add));
    for (; g_sse2 && i + 4 <= n; i += 4) {
      __m128i* q = reinterpret_cast<__m128i*>(col + i);
      _mm_storeu_si128(q, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(q), k), a));
    }
    for (; i < n; ++i) col[i] = (col[i] & keep) | add;
  } else if (R.tfunc == 0 && !R.dbl && R.trgba) {
    // Modulate: the texels first, then the products four pixels a vector.
    Texels<TF, SWZ>(s, n, col);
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

// The indices of a planned span from its row's bytes (from its first one:
// only the plan's bytes are read).
GE_SSSE3 void ScaledIndices4(const ScaledPlan& p, const uint8_t* row, uint8_t* idx) {
  const __m128i low4 = _mm_set1_epi8(15);
  const __m128i both = p.halves ? _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row)),
                                                     _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + p.bytes - 8)))
                                : _mm_setzero_si128();
  for (int g = 0; g < p.groups; ++g) {
    const __m128i b = p.halves ? both : _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + p.base[g]));
    const __m128i at = _mm_shuffle_epi8(b, _mm_load_si128(reinterpret_cast<const __m128i*>(p.pick[g])));
    const __m128i high = _mm_load_si128(reinterpret_cast<const __m128i*>(p.high[g]));
    const __m128i half = _mm_or_si128(_mm_and_si128(high, _mm_srli_epi16(at, 4)), _mm_andnot_si128(high, at));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(idx + p.start[g]), _mm_and_si128(half, low4));
  }
}

// A quarter-turned tile's rows walk the texture's columns one after
// another, texel for pixel: each row one column of the same texture rows.
// Their bytes are gathered once, eight columns of bytes at a time, turned
// into columns and kept for the primitive's next rows.
constexpr int kBlockRows = 64;
struct ColumnBlock {
  uint64_t serial = 0;
  const uint8_t* first = nullptr;  // the eight bytes' first, in the walk's first row
  int64_t step = 0;                // from row to row
  int n = 0;
  alignas(16) uint8_t col[8][kBlockRows];
};
ColumnBlock g_block;

// Whether bytes lo to hi (end exclusive) lie apart from every buffer row the
// scissor lets a primitive write (what it writes could be what it reads).
bool ApartFromTarget(const uint8_t* lo, const uint8_t* hi) {
  const size_t bpp = R.fbfmt == k8888 ? 4 : 2;
  const uint8_t* fb0 = R.fb + size_t(R.sy0) * R.fbw * bpp;
  const uint8_t* fb1 = R.fb + size_t(R.sy1) * R.fbw * bpp;
  const uint8_t* zb0 = reinterpret_cast<const uint8_t*>(R.zb + size_t(R.sy0) * R.zbw);
  const uint8_t* zb1 = reinterpret_cast<const uint8_t*>(R.zb + size_t(R.sy1) * R.zbw);
  return (hi <= fb0 || fb1 <= lo) && (hi <= zb0 || zb1 <= lo);
}

// The block's rows, sixteen at a time: eight bytes of each, turned by
// interleaving bytes, then pairs, fours and eights of them.
void TurnBlock(ColumnBlock& b) {
  for (int g = 0; g < b.n; g += 16) {
    __m128i t[16];
    for (int i = 0; i < 16; ++i) {
      t[i] = g + i < b.n ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b.first + (g + i) * b.step))
                         : _mm_setzero_si128();
    }
    __m128i u[8], lo[4], hi[4];
    for (int i = 0; i < 8; ++i) u[i] = _mm_unpacklo_epi8(t[2 * i], t[2 * i + 1]);
    // Bytes 0-3 (lo) and 4-7 (hi) of rows 4i to 4i + 3, a byte's four rows a lane.
    for (int i = 0; i < 4; ++i) {
      lo[i] = _mm_unpacklo_epi16(u[2 * i], u[2 * i + 1]);
      hi[i] = _mm_unpackhi_epi16(u[2 * i], u[2 * i + 1]);
    }
    const __m128i four[2][4] = {{_mm_unpacklo_epi32(lo[0], lo[1]), _mm_unpackhi_epi32(lo[0], lo[1]),
                                 _mm_unpacklo_epi32(hi[0], hi[1]), _mm_unpackhi_epi32(hi[0], hi[1])},
                                {_mm_unpacklo_epi32(lo[2], lo[3]), _mm_unpackhi_epi32(lo[2], lo[3]),
                                 _mm_unpacklo_epi32(hi[2], hi[3]), _mm_unpackhi_epi32(hi[2], hi[3])}};
    // four[h][k]: bytes 2k and 2k + 1 of rows 8h to 8h + 7.
    for (int k = 0; k < 4; ++k) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(b.col[2 * k] + g), _mm_unpacklo_epi64(four[0][k], four[1][k]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(b.col[2 * k + 1] + g), _mm_unpackhi_epi64(four[0][k], four[1][k]));
    }
  }
}

// The column of bytes at p (n rows, `step` apart) from the primitive's kept
// block, gathered first where it is not there: null where it cannot be kept
// (its eight bytes past the row, or rows the primitive may write).
const uint8_t* KeptColumn(const uint8_t* p, uint32_t byte, int64_t step, int n) {
  const uint32_t b8 = byte & ~7u;
  if (n > kBlockRows || b8 + 8 > R.rowbytes) return nullptr;
  const uint8_t* first = p - (byte - b8);
  ColumnBlock& b = g_block;
  if (!(b.serial == g_prim_serial && b.first == first && b.step == step && b.n >= n)) {
    const uint8_t* last = first + (n - 1) * step;
    if (!ApartFromTarget(std::min(first, last), std::max(first, last) + 8)) return nullptr;
    b.serial = g_prim_serial, b.first = first, b.step = step, b.n = n;
    TurnBlock(b);
  }
  return b.col[byte - b8];
}

// A column's indices from its kept bytes (4-bit: the half at `sh`).
template <int TF>
GE_INLINE void ColumnIndices(const uint8_t* col, int sh, int n, uint8_t* idx) {
  int i = 0;
  if constexpr (TF == kT4) {
    // A 16-bit shift moves the high halves down; the mask drops the byte above's.
    const __m128i low4 = _mm_set1_epi8(15);
    for (; i + 16 <= n; i += 16) {
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(idx + i), _mm_and_si128(_mm_srl_epi16(c, _mm_cvtsi32_si128(sh)), low4));
    }
    for (; i < n; ++i) idx[i] = uint8_t((col[i] >> sh) & 15);
  } else {
    std::memcpy(idx, col, size_t(n));
  }
}

// Colour-table indices of a span (folded tables, one colour, nearest).
template <int TF, bool SWZ>
void SrcIndex(const Span& s, uint8_t* idx) {
  const int n = s.x1 - s.x0;
  const int64_t u_last = int64_t(s.u) + int64_t(s.du) * (n - 1);
  constexpr uint32_t kShift = TF == kT4 ? 1 : 0;  // texels to bytes
  if constexpr (!SWZ) {
    // A column walked texel for pixel inside the texture (the quads of a
    // quarter-turned picture): one texel of each row, a row apart.
    const int64_t v_last = int64_t(s.v) + int64_t(s.dv) * (n - 1);
    if (s.du == 0 && (s.dv == 0x10000 || s.dv == -0x10000) && s.u >= 0 && (s.u >> 16) < R.tw && s.v >= 0 &&
        v_last >= 0 && (s.v >> 16) < R.th && (v_last >> 16) < R.th) {
      const uint32_t x = uint32_t(s.u) >> 16;
      const int64_t step = s.dv > 0 ? int64_t(R.rowbytes) : -int64_t(R.rowbytes);
      const uint8_t* p = R.tptr + (uint32_t(s.v) >> 16) * R.rowbytes + (x >> kShift);
      const int sh = int(x & 1) * 4;
      if (const uint8_t* col = g_sse2 ? KeptColumn(p, x >> kShift, step, n) : nullptr) {
        ColumnIndices<TF>(col, sh, n, idx);
        return;
      }
      for (int i = 0; i < n; ++i, p += step) {
        if constexpr (TF == kT4) idx[i] = uint8_t((*p >> sh) & 15);
        else idx[i] = *p;
      }
      return;
    }
  }
  if (s.dv != 0 || s.u < 0 || s.du < 0 || (u_last >> 16) >= R.tw) {
    WalkNearest<TF, SWZ>(s, n, [&](int i, int x, int y)
                                   __attribute__((always_inline)) { idx[i] = uint8_t(TexIndex<TF, SWZ>(x, y)); });
    return;
  }
  // A row walked forward inside the texture, at any scale: its bytes (a
  // swizzled row's gathered first), read from a local pointer, since the
  // index stores may alias the state as far as the compiler knows.
  const uint32_t t0 = uint32_t(s.u) >> 16, t1 = uint32_t(u_last) >> 16;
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
    if (g_ssse3 && n >= 16 && s.du < 0x20000) {
      const ScaledPlan& plan = PlanScaled(uint32_t(s.u) & 0x1FFFF, s.du, n);
      if (plan.ok) {
        ScaledIndices4(plan, row + (t0 >> 1), idx);
        return;
      }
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

namespace {
ScaledPlan g_scaled;
}  // namespace

const ScaledPlan& PlanScaled(uint32_t u, int32_t du, int n) {
  ScaledPlan& p = g_scaled;
  if (p.valid && p.u == u && p.du == du && p.n == n) return p;
  p.valid = true, p.ok = false, p.u = u, p.du = du, p.n = n;
  const auto texel = [&](int k) { return int((uint64_t(u) + uint64_t(uint32_t(du)) * uint32_t(k)) >> 16); };
  p.bytes = texel(n - 1) / 2 + 1;
  p.halves = p.bytes < 16;
  if (p.bytes < 8) return p;
  p.groups = (n + 15) / 16;
  for (int g = 0; g < p.groups; ++g) {
    const int i = std::min(16 * g, n - 16);
    p.start[g] = i;
    p.base[g] = p.halves ? 0 : std::min(texel(i) / 2, p.bytes - 16);
    for (int j = 0; j < 16; ++j) {
      const int x = texel(i + j), b = x / 2;
      const int at = p.halves ? (b < 8 ? b : b + 16 - p.bytes) : b - p.base[g];
      if (at < 0 || at > 15) return p;
      p.pick[g][j] = uint8_t(at);
      p.high[g][j] = (x & 1) != 0 ? 0xFF : 0;
    }
  }
  p.ok = true;
  return p;
}

SrcFn ChooseSrc(bool lin) {
  if (!R.tex) return &SrcNoTex;
  if (lin) return ChooseLinearSrc();
  return ByTexFormat([]<int TF>() { return NearestFor<TF>(R.swz); });
}

namespace {

// A row's n indices (whole sixteens) through the folded 4-bit table held in
// registers into the 16-bit buffer at p, as the fold's output puts them:
// what each pixel keeps of the buffer, and its bits.
struct TurnedTable {
  __m128i el, eh, kl, kh;
};
GE_SSSE3 GE_INLINE void FoldRow16(const TurnedTable& t, uint8_t* p, const uint8_t* idx, int n) {
  for (int i = 0; i < n; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(idx + i));
    const __m128i e0 = _mm_shuffle_epi8(t.el, x), e1 = _mm_shuffle_epi8(t.eh, x);
    const __m128i k0 = _mm_shuffle_epi8(t.kl, x), k1 = _mm_shuffle_epi8(t.kh, x);
    __m128i* o = reinterpret_cast<__m128i*>(p + 2 * i);
    _mm_storeu_si128(o, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(o), _mm_unpacklo_epi8(k0, k1)), _mm_unpacklo_epi8(e0, e1)));
    _mm_storeu_si128(o + 1,
                     _mm_or_si128(_mm_and_si128(_mm_loadu_si128(o + 1), _mm_unpackhi_epi8(k0, k1)), _mm_unpackhi_epi8(e0, e1)));
  }
}

}  // namespace

GE_SSSE3 bool FoldTurnedRows4(Span s, int rows, int32_t u_step) {
  if (g_st.idx != &SrcIndex<kT4, false> || !g_sse2) return false;
  const int n = s.x1 - s.x0;
  const int64_t v_last = int64_t(s.v) + int64_t(s.dv) * (n - 1);
  const int64_t u_last = int64_t(s.u) + int64_t(u_step) * (rows - 1);
  if (s.du != 0 || (s.dv != 0x10000 && s.dv != -0x10000) || std::min<int64_t>(s.u, u_last) < 0 ||
      (std::max<int64_t>(s.u, u_last) >> 16) >= R.tw || s.v < 0 || v_last < 0 || (s.v >> 16) >= R.th ||
      (v_last >> 16) >= R.th) {
    return false;
  }
  const int64_t step = s.dv > 0 ? int64_t(R.rowbytes) : -int64_t(R.rowbytes);
  const uint8_t* first_row = R.tptr + (uint32_t(s.v) >> 16) * R.rowbytes;
  // Rows of whole sixteens into a 16-bit buffer without depth writes take
  // the folded table once, here (a turned tile's sixteen rows of one
  // column lie in a few cache sets, where the fold's state may not stay).
  const bool in_registers = g_ssse3 && g_fold.bytes && R.fbfmt != k8888 && !(R.ztest && R.zwrite) && n % 16 == 0;
  TurnedTable tab{};
  if (in_registers) {
    const __m128i* tp = reinterpret_cast<const __m128i*>(g_fold.bytes);
    tab = {_mm_load_si128(tp), _mm_load_si128(tp + 1), _mm_load_si128(tp + 2), _mm_load_si128(tp + 3)};
  }
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * 2;
  const size_t stride = size_t(R.fbw) * 2;
  alignas(16) uint8_t idx[kMaxSpan];
  for (int i = 0; i < rows; ++i, ++s.y, s.u += u_step, p += stride) {
    const uint32_t x = uint32_t(s.u) >> 16;
    if (const uint8_t* col = KeptColumn(first_row + (x >> 1), x >> 1, step, n)) {
      ColumnIndices<kT4>(col, int(x & 1) * 4, n, idx);
    } else {
      SrcIndex<kT4, false>(s, idx);
    }
    if (in_registers) FoldRow16(tab, p, idx, n);
    else g_st.fold(s, idx);
  }
  return true;
}

IdxFn ChooseIdx() {
  if (R.tfmt == kT4) return R.swz ? &SrcIndex<kT4, true> : &SrcIndex<kT4, false>;
  return R.swz ? &SrcIndex<kT8, true> : &SrcIndex<kT8, false>;
}

GE_AVX512 int SpreadNibbles512(const uint8_t* row, int from, int count, bool swizzled, const uint64_t* spread,
                               uint64_t* out) {
  const __m512i lo = _mm512_loadu_si512(spread), hi = _mm512_loadu_si512(spread + 8);
  const __m128i low4 = _mm_set1_epi8(15);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const uint32_t xb = uint32_t(from + i);
    const uint8_t* p = swizzled ? row + ((xb >> 4) << 7) + (xb & 15) : row + xb;
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    // Each byte's two indices side by side; a lane's low four bits pick the entry.
    const __m128i nib = _mm_unpacklo_epi8(_mm_and_si128(b, low4), _mm_and_si128(_mm_srli_epi16(b, 4), low4));
    _mm512_storeu_si512(out + 2 * i, _mm512_permutex2var_epi64(lo, _mm512_maskz_cvtepu8_epi64(0xFF, nib), hi));
    _mm512_storeu_si512(out + 2 * i + 8, _mm512_permutex2var_epi64(lo, _mm512_maskz_cvtepu8_epi64(0xFF, _mm_srli_si128(nib, 8)), hi));
  }
  return i;
}

}  // namespace pf::ge::raster::fast
