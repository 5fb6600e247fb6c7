// The rasteriser's fast paths. The state is decoded once per change, not
// per pixel. Each primitive picks its path once: a source that fills a
// span's colours (texels through the texture function) and an output that
// applies only what the state asks for (an alpha test, depth writes under a
// depth test whose outcome is known for the whole primitive, the common
// blends, eight 16-bit pixels at a time where it pays, sixteen with AVX2
// when there is no alpha test; groups of pixels all opaque or all clear
// skip the blend's arithmetic; 32-bit texels drawn as they are, texel for
// pixel, are read by the output where they lie). Colour-indexed
// textures drawn with one colour fold the colour table, texture function,
// alpha test and blend into a per-index table. Anything else (stencil,
// colour test, logic operations, dither, masks, depth tests that read the
// buffer) takes every rule per pixel. With byte shuffles (SSSE3) 4-bit
// textures on 16-bit buffers look sixteen pixels up at once (two rows of
// them with AVX2), and bilinear pictures scaled onto 16-bit buffers (at
// most halved along their rows) lerp one channel of sixteen pixels a vector
// (32 with AVX2). All of it
// draws exactly what the general path (raster.cpp) draws, one pixel at a
// time through every rule (SetFastPaths(false), for tests).
#include <emmintrin.h>
#include <immintrin.h>
#include <tmmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ge/raster_pixel.h"
#include "ge/raster_sampler.h"

namespace pf::ge::raster {
namespace {


bool CpuHasSsse3() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3") != 0;
}

bool CpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}

}  // namespace

// Every machine of ours has byte shuffles; the paths without them stay for
// the others.
const bool g_has_ssse3 = CpuHasSsse3();
bool g_ssse3 = g_has_ssse3;
const bool g_has_avx2 = CpuHasAvx2();
bool g_avx2 = g_has_avx2;

namespace {

// Texture rows decoded (16-bit lanes) for the primitive being drawn: a
// scaled rectangle reads each row for about two rows of pixels. A row is
// kept as the columns a span reads, c0 to c1, each the texel that column
// wraps or clamps to, so a span reads neighbours without wrapping.
constexpr int kRowCols = 1040;  // a span (1024 pixels) magnified, and its last neighbour
struct RowCache {
  uint64_t serial = 0;
  int y = -1;
  int c0 = 0, c1 = -1;  // the columns decoded
  alignas(16) uint64_t texel[kRowCols];
};
RowCache g_rows[4];
int g_row_next = 0;

// Texels lo to hi of row y into out[x - base]: linear 16-bit rows eight at
// a time.
template <int TF, bool SWZ>
void DecodeRow(uint64_t* out, int base, int y, int lo, int hi) {
  int x = lo;
  if constexpr (!SWZ && (TF == k5650 || TF == k5551 || TF == k4444)) {
    const uint8_t* row = R.tptr + uint32_t(y) * R.rowbytes;
    for (; x + 8 <= hi + 1; x += 8) {
      const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x * 2));
      __m128i r, g, b;
      Split8<TF>(raw, r, g, b);
      const __m128i a = Alpha8<TF>(raw);
      const __m128i rg0 = _mm_unpacklo_epi16(r, g), rg1 = _mm_unpackhi_epi16(r, g);
      const __m128i ba0 = _mm_unpacklo_epi16(b, a), ba1 = _mm_unpackhi_epi16(b, a);
      __m128i* o = reinterpret_cast<__m128i*>(out + (x - base));
      _mm_storeu_si128(o, _mm_unpacklo_epi32(rg0, ba0));
      _mm_storeu_si128(o + 1, _mm_unpackhi_epi32(rg0, ba0));
      _mm_storeu_si128(o + 2, _mm_unpacklo_epi32(rg1, ba1));
      _mm_storeu_si128(o + 3, _mm_unpackhi_epi32(rg1, ba1));
    }
  }
  for (; x <= hi; ++x) out[x - base] = SpreadTexel<TF, SWZ>(x, y);
}

// Columns c0 to c1 (at most kRowCols) of row y: element j is the texel at
// column c0 + j after wrapping or clamping.
template <int TF, bool SWZ>
const uint64_t* DecodedCols(int y, int c0, int c1) {
  for (RowCache& rc : g_rows) {
    if (rc.serial == g_prim_serial && rc.y == y && rc.c0 <= c0 && c1 <= rc.c1) return rc.texel + (c0 - rc.c0);
  }
  RowCache& rc = g_rows[g_row_next];
  g_row_next = (g_row_next + 1) & 3;
  rc.serial = g_prim_serial;
  rc.y = y;
  rc.c0 = c0;
  rc.c1 = c1;
  // Inside the texture a column is its texel; outside, one by one.
  const int a = std::max(c0, 0), b = std::min(c1, R.tw - 1);
  if (a <= b) {
    DecodeRow<TF, SWZ>(rc.texel, c0, y, a, b);
    for (int c = c0; c < a; ++c) rc.texel[c - c0] = SpreadTexel<TF, SWZ>(WrapU(c), y);
    for (int c = b + 1; c <= c1; ++c) rc.texel[c - c0] = SpreadTexel<TF, SWZ>(WrapU(c), y);
  } else {
    for (int c = c0; c <= c1; ++c) rc.texel[c - c0] = SpreadTexel<TF, SWZ>(WrapU(c), y);
  }
  return rc.texel;
}

// A texture row's horizontal lerps for the pixels of a span (u, du, n),
// whose columns are c0 to c1: the same for every row of a rectangle that
// reads that texture row.
struct LerpCache {
  uint64_t serial = 0;
  int y = -1, n = 0;
  int32_t u = 0, du = 0;
  alignas(16) uint64_t h[1024 + 2];
};
LerpCache g_lerps[4];
int g_lerp_next = 0;

// Where a span's pixels fall among the columns c0 on: each pixel's first
// column (from c0) and its weight in four lanes. The same for every texture
// row a rectangle reads.
struct ColumnPlan {
  uint64_t serial = 0;
  int32_t u = 0, du = 0;
  int n = 0, c0 = 0;
  int32_t col[1024];
  alignas(16) uint16_t weight[1024][4];
};
ColumnPlan g_plan;

const ColumnPlan& PlanColumns(int32_t u, int32_t du, int n, int c0) {
  ColumnPlan& p = g_plan;
  if (p.serial == g_prim_serial && p.u == u && p.du == du && p.n == n && p.c0 == c0) return p;
  p.serial = g_prim_serial, p.u = u, p.du = du, p.n = n, p.c0 = c0;
  int64_t uu = u;  // stays within the span's ends, which fit 32 bits
  for (int i = 0; i < n; ++i, uu += du) {
    const int bu = Sub16(int32_t(uu)) - 8;
    p.col[i] = (bu >> 4) - c0;
    const uint16_t f = uint16_t(bu & 15);
    p.weight[i][0] = p.weight[i][1] = p.weight[i][2] = p.weight[i][3] = f;
  }
  return p;
}

template <int TF, bool SWZ>
const uint64_t* LerpedRow(int y, int32_t u, int32_t du, int n, int c0, int c1) {
  for (LerpCache& lc : g_lerps) {
    if (lc.serial == g_prim_serial && lc.y == y && lc.u == u && lc.du == du && lc.n == n) return lc.h;
  }
  LerpCache& lc = g_lerps[g_lerp_next];
  g_lerp_next = (g_lerp_next + 1) & 3;
  lc.serial = g_prim_serial;
  lc.y = y, lc.u = u, lc.du = du, lc.n = n;
  const uint64_t* cols = DecodedCols<TF, SWZ>(y, c0, c1);
  const ColumnPlan& plan = PlanColumns(u, du, n, c0);
  // Two pixels a step: (16 a + (b - a) f) >> 4 in 16-bit lanes (the sum
  // never leaves 0 to 4080); a pixel's two columns are neighbours.
  auto lerp = [](__m128i a, __m128i b, __m128i f) __attribute__((always_inline)) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(a, 4), _mm_mullo_epi16(_mm_sub_epi16(b, a), f)), 4);
  };
  int i = 0;
  for (; i + 2 <= n; i += 2) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cols + plan.col[i]));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cols + plan.col[i + 1]));
    const __m128i f = _mm_load_si128(reinterpret_cast<const __m128i*>(plan.weight[i]));
    _mm_store_si128(reinterpret_cast<__m128i*>(lc.h + i),
                    lerp(_mm_unpacklo_epi64(pa, pb), _mm_unpackhi_epi64(pa, pb), f));
  }
  if (i < n) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cols + plan.col[i]));
    const __m128i f = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(plan.weight[i]));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(lc.h + i), lerp(pa, _mm_unpackhi_epi64(pa, pa), f));
  }
  return lc.h;
}


// ---- Fast paths: a span's colours first, then what they do to the buffer ----------------
//
// A source fills the colours of a span's pixels after the texture function
// (or the colour-table indices, for folded tables); an output applies the
// tests, depth and blending the state asks for. Each is chosen once per
// primitive, so the loops carry no decisions the primitive does not need.

// A span is at most as wide as the scissor (1024 pixels).
alignas(16) uint32_t g_col[1024];
alignas(16) uint8_t g_idx[1024];

// Modulate by white and replace leave the texel's colour as it is: col =
// (texel & keep) | add. Doubling takes the general function.
GE_INLINE bool AsIs(uint32_t prim, uint32_t& keep, uint32_t& add) {
  if (R.dbl) return false;
  if (R.tfunc == 0 && prim == 0xFFFFFFFFu) {
    keep = R.trgba ? ~0u : 0x00FFFFFFu;
    add = R.trgba ? 0u : 0xFF000000u;
    return true;
  }
  if (R.tfunc == 3) {
    keep = R.trgba ? ~0u : 0x00FFFFFFu;
    add = R.trgba ? 0u : (prim & 0xFF000000u);
    return true;
  }
  return false;
}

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
  for (; i + 4 <= n; i += 4) {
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
      if (s.dv == 0 && s.du == 0x10000 && s.u >= 0 && t0 + n <= R.tw) {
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

// A bilinear row of constant v (rectangles): each of the two texture rows'
// horizontal lerps for the span's pixels (kept for the rows of pixels that
// read them again), and the vertical weight. A column is its texels in
// 16-bit lanes; the lerps are (a (16 - f) + b f) >> 4, taken as
// (16 a + (b - a) f) >> 4 (the same in 16-bit lanes: the sum never leaves
// 0 to 4080).
struct RowPair {
  const uint64_t* h0;
  const uint64_t* h1;
  __m128i wv;
  // Pixels i and i + 1 (or i alone, with `one`) after the vertical lerp.
  GE_INLINE __m128i Vert(int i, bool one = false) const {
    const __m128i a = one ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(h0 + i))
                          : _mm_loadu_si128(reinterpret_cast<const __m128i*>(h0 + i));
    const __m128i b = one ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(h1 + i))
                          : _mm_loadu_si128(reinterpret_cast<const __m128i*>(h1 + i));
    return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(a, 4), _mm_mullo_epi16(_mm_sub_epi16(b, a), wv)), 4);
  }
};

// False: the span's columns lie too far apart for kept rows (a strong
// minification).
template <int TF, bool SWZ>
GE_INLINE bool LerpRows(const Span& s, int n, RowPair& rp) {
  const int bv = Sub16(s.v) - 8;
  const int y0 = WrapV(bv >> 4), y1 = WrapV((bv >> 4) + 1);
  // The columns the span reads: from the first pixel's to the last's and
  // its neighbour (u moves one way along a span).
  const int64_t u_last = int64_t(s.u) + int64_t(s.du) * (n - 1);
  if (u_last < INT32_MIN || u_last > INT32_MAX) return false;
  const int ca = (Sub16(s.u) - 8) >> 4, cb = (Sub16(int32_t(u_last)) - 8) >> 4;
  const int c0 = std::min(ca, cb), c1 = std::max(ca, cb) + 1;
  if (c1 - c0 >= kRowCols) return false;
  rp.h0 = LerpedRow<TF, SWZ>(y0, s.u, s.du, n, c0, c1);
  rp.h1 = LerpedRow<TF, SWZ>(y1, s.u, s.du, n, c0, c1);
  rp.wv = _mm_set1_epi16(int16_t(bv & 15));
  return true;
}

// Bilinear along a row of constant v (rectangles): the two rows' texels of
// the current pair of columns are kept, so each column is read once.
template <int TF, bool SWZ>
void LinearRow(const Span& s, uint32_t* col) {
  const int n = s.x1 - s.x0;
  const uint32_t prim = s.color;
  uint32_t keep = 0, add = 0;
  const bool as_is = AsIs(prim, keep, add);
  RowPair rp;
  if (LerpRows<TF, SWZ>(s, n, rp)) {
    // The vertical lerps, four pixels at once.
    const __m128i k = _mm_set1_epi32(int32_t(keep)), ad = _mm_set1_epi32(int32_t(add));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
      const __m128i t = _mm_packus_epi16(rp.Vert(i), rp.Vert(i + 2));
      if (as_is) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(col + i), _mm_or_si128(_mm_and_si128(t, k), ad));
      } else {
        alignas(16) uint32_t tt[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(tt), t);
        for (int j = 0; j < 4; ++j) col[i + j] = TexFunc(prim, tt[j]);
      }
    }
    for (; i < n; ++i) {
      const __m128i v = rp.Vert(i, true);
      const uint32_t t = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
      col[i] = as_is ? (t & keep) | add : TexFunc(prim, t);
    }
    return;
  }
  // Columns far apart (a strong minification): whole rows, wrapped per column.
  const int bv = Sub16(s.v) - 8;
  const int y0 = WrapV(bv >> 4), y1 = WrapV((bv >> 4) + 1);
  const __m128i wv = _mm_set1_epi16(int16_t(bv & 15));
  const uint64_t* row0 = DecodedCols<TF, SWZ>(y0, 0, R.tw - 1);
  const uint64_t* row1 = DecodedCols<TF, SWZ>(y1, 0, R.tw - 1);
  auto column = [&](int c) __attribute__((always_inline)) {
    const int uc = WrapU(c);
    return _mm_set_epi64x(int64_t(row1[uc]), int64_t(row0[uc]));
  };
  int cached = INT32_MIN;
  __m128i cb = _mm_setzero_si128(), a16 = cb, ba = cb;  // column c + 1, 16 x column c, their difference
  int32_t u = s.u;
  for (int i = 0; i < n; ++i, u += s.du) {
    const int bu = Sub16(u) - 8;
    const int c = bu >> 4;
    if (c != cached) {
      const __m128i ca = c == cached + 1 ? cb : column(c);
      cb = column(c + 1);
      a16 = _mm_slli_epi16(ca, 4);
      ba = _mm_sub_epi16(cb, ca);
      cached = c;
    }
    const __m128i h = _mm_srli_epi16(_mm_add_epi16(a16, _mm_mullo_epi16(ba, _mm_set1_epi16(int16_t(bu & 15)))), 4);
    const __m128i hb = _mm_unpackhi_epi64(h, h);
    const __m128i v = _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(h, 4), _mm_mullo_epi16(_mm_sub_epi16(hb, h), wv)), 4);
    const uint32_t t = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
    col[i] = as_is ? (t & keep) | add : TexFunc(prim, t);
  }
}

template <int TF, bool SWZ>
void SrcLinear(const Span& s, uint32_t* col) {
  if (s.dv == 0 && !s.gouraud) return LinearRow<TF, SWZ>(s, col);
  int32_t u = s.u, v = s.v;
  int32_t c[4] = {s.c[0], s.c[1], s.c[2], s.c[3]};
  const int n = s.x1 - s.x0;
  for (int i = 0; i < n; ++i, u += s.du, v += s.dv) {
    const uint32_t prim = s.gouraud ? PackColor(c) : s.color;
    col[i] = TexFunc(prim, Sample<TF, SWZ, true>(u, v));
    if (s.gouraud) {
      for (int k = 0; k < 4; ++k) c[k] += s.dc[k];
    }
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
  if constexpr (TF == kT4 && !SWZ) {
    // Forward from an even texel inside the texture: two texels a byte.
    const int32_t u = s.u;
    if (s.dv == 0 && s.du == 0x10000 && u >= 0 && ((u >> 16) & 1) == 0 && (u >> 16) + n <= R.tw) {
      const uint8_t* row = R.tptr + uint32_t(WrapV(Sub16(s.v) >> 4)) * R.rowbytes + (u >> 17);
      int i = 0;
      for (; i + 1 < n; i += 2) {
        const uint32_t b = row[i >> 1];
        idx[i] = uint8_t(b & 15);
        idx[i + 1] = uint8_t(b >> 4);
      }
      if (i < n) idx[i] = uint8_t(row[i >> 1] & 15);
      return;
    }
  }
  if constexpr (TF == kT8 && !SWZ) {
    // A row walked forward inside the texture (at any scale; texel for
    // pixel, the row's bytes as they are), read from a local pointer: the
    // index stores may alias the state as far as the compiler knows.
    if (s.dv == 0 && s.u >= 0 && s.du >= 0 && ((int64_t(s.u) + int64_t(s.du) * (n - 1)) >> 16) < R.tw) {
      const uint8_t* row = R.tptr + uint32_t(WrapV(Sub16(s.v) >> 4)) * R.rowbytes;
      if (s.du == 0x10000) {
        std::memcpy(idx, row + (s.u >> 16), size_t(n));
        return;
      }
      uint32_t u = uint32_t(s.u);
      const uint32_t du = uint32_t(s.du);
      for (int i = 0; i < n; ++i, u += du) idx[i] = row[u >> 16];
      return;
    }
  }
  if constexpr (SWZ) {
    // A row of a swizzled texture walked forward inside it (at any scale):
    // the row's bytes lie 16 at a time in its blocks, 128 bytes apart.
    if (s.dv == 0 && s.u >= 0 && s.du >= 0 && ((int64_t(s.u) + int64_t(s.du) * (n - 1)) >> 16) < R.tw) {
      const uint32_t ty = uint32_t(WrapV(Sub16(s.v) >> 4));
      const uint8_t* row = R.tptr + (ty >> 3) * R.blockrow + (ty & 7) * 16;
      uint32_t u = uint32_t(s.u);
      const uint32_t du = uint32_t(s.du);
      for (int i = 0; i < n; ++i, u += du) {
        const uint32_t x = u >> 16;
        if constexpr (TF == kT4) {
          const uint32_t xb = x >> 1;
          const uint8_t b = row[((xb >> 4) << 7) + (xb & 15)];
          idx[i] = uint8_t((x & 1) ? b >> 4 : b & 15);
        } else {
          idx[i] = row[((x >> 4) << 7) + (x & 15)];
        }
      }
      return;
    }
  }
  WalkNearest<TF, SWZ>(s, n, [&](int i, int x, int y)
                                 __attribute__((always_inline)) { idx[i] = uint8_t(TexIndex<TF, SWZ>(x, y)); });
}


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

// Depth writes of a span that passes (or of its passing pixels).
GE_INLINE void FillDepth(uint16_t* zp, int n, int64_t z, int64_t dz) {
  if (dz == 0) {
    std::fill(zp, zp + n, uint16_t(DepthAt(z)));
    return;
  }
  for (int i = 0; i < n; ++i, z += dz) zp[i] = uint16_t(DepthAt(z));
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

// A channel's 16-bit values of 32 pixels to the buffer's bits (Join8 a lane;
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
    if constexpr (!AT) {
      if (g_avx2 && n >= 16) i = Out16Wide<F, B>(p, col, n);
    }
    i += Out8<F, B, ZW, AT>(p + i * bpp, zp + i, col + i, n - i, z0 + int64_t(i) * dz, dz);
    p += i * bpp;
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
      for (; i + 8 <= n; i += 8, p += 8 * bpp) {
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

// The folded table of the primitive being drawn.
struct FoldView {
  const uint32_t* src;
  const uint32_t* enc;
  const uint32_t* keep;
  const uint8_t* zpass;
  const uint64_t* pairs;  // 4-bit textures on 16-bit buffers, when ready
  const uint8_t (*bytes)[16];  // the same, as byte tables for shuffles
  bool direct, zall;
  template <int N>
  void Show(const FoldTables<N>& t) {
    src = t.src, enc = t.enc, keep = t.keep, zpass = t.zpass, direct = t.direct, zall = t.zall;
  }
} g_fold;

// A folded table drawn by bits, without a branch: a texel that fails the
// alpha test (or blends to nothing) writes back what was there.
template <int F, bool ZW>
void OutFold(const Span& s, const uint8_t* idx) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * bpp;
  uint16_t* zp = R.zb + size_t(s.y) * R.zbw + s.x0;
  const FoldView& fd = g_fold;
  const int n = s.x1 - s.x0;
  int64_t z = s.z;
  for (int i = 0; i < n; ++i, p += bpp) {
    const uint32_t k = idx[i];
    WriteFb<F>(p, (ReadFb<F>(p) & fd.keep[k]) | fd.enc[k]);
    if constexpr (ZW) {
      zp[i] = fd.zpass[k] ? uint16_t(DepthAt(z)) : zp[i];
      z += s.dz;
    }
  }
}

// Calls put(i, index) along n texels of a linear row from texel t, forward
// or back (dir), inside the row.
template <int TF, class Put>
GE_INLINE void WalkIndices(const uint8_t* row, int t, int dir, int n, Put&& put) {
  int i = 0;
  if constexpr (TF == kT8) {
    for (; i < n; ++i, t += dir) put(i, row[t]);
  } else if (dir > 0) {
    // Two texels a byte, the low one first.
    if (t & 1) put(i++, row[(t++) >> 1] >> 4);
    for (; i + 1 < n; i += 2, t += 2) {
      const uint32_t b = row[t >> 1];
      put(i, b & 15);
      put(i + 1, b >> 4);
    }
    if (i < n) put(i, row[t >> 1] & 15);
  } else {
    if (!(t & 1)) put(i++, row[(t--) >> 1] & 15);
    for (; i + 1 < n; i += 2, t -= 2) {
      const uint32_t b = row[t >> 1];
      put(i, b >> 4);
      put(i + 1, b & 15);
    }
    if (i < n) put(i, row[t >> 1] >> 4);
  }
}

// A folded 16-entry table's bits and kept bits, low and high bytes apart, or
// what they give the pixels of sixteen indices.
struct Shuffled {
  __m128i enc_lo, enc_hi, keep_lo, keep_hi;
};

// The pixels of texel bytes b (sixteen, or eight from the low four bytes).
GE_SSSE3 GE_INLINE Shuffled LookUp(const Shuffled& tab, __m128i b) {
  const __m128i low4 = _mm_set1_epi8(15);
  const __m128i idx = _mm_unpacklo_epi8(_mm_and_si128(b, low4), _mm_and_si128(_mm_srli_epi16(b, 4), low4));
  return {_mm_shuffle_epi8(tab.enc_lo, idx), _mm_shuffle_epi8(tab.enc_hi, idx), _mm_shuffle_epi8(tab.keep_lo, idx),
          _mm_shuffle_epi8(tab.keep_hi, idx)};
}

// Eight pixels: what they keep of the buffer, and their bits.
GE_INLINE void Put8(uint8_t* q, __m128i keep, __m128i bits) {
  __m128i* o = reinterpret_cast<__m128i*>(q);
  _mm_storeu_si128(o, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(o), keep), bits));
}

// Forward rows of 4-bit texels (linear, inside the texture, from texel t)
// into a 16-bit buffer through a folded table, sixteen pixels a step: each
// pixel's index picks the low and high bytes of its bits and of the bits it
// keeps by byte shuffles. With zfill every pixel writes the depth. kWhole:
// t is even and n a multiple of eight (most tiles), so a row is whole
// vectors and needs no pixel apart.
template <bool kWhole>
GE_SSSE3 void FoldRowsShuffled(const Span& s, int t, int n, bool zfill) {
  const __m128i* tp = reinterpret_cast<const __m128i*>(g_fold.bytes);
  const Shuffled tab{_mm_load_si128(tp), _mm_load_si128(tp + 1), _mm_load_si128(tp + 2), _mm_load_si128(tp + 3)};
  const uint32_t* keep = g_fold.keep;
  const uint32_t* enc = g_fold.enc;
  const uint16_t zc = uint16_t(DepthAt(s.z));
  // The pixel stores may alias the state as far as the compiler knows: what
  // the rows need is read once.
  const size_t stride = size_t(R.fbw) * 2, zstride = size_t(R.zbw);
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * 2;
  uint16_t* zp = zfill ? R.zb + size_t(s.y) * R.zbw + s.x0 : nullptr;
  const uint8_t* tex = R.tptr;
  const uint32_t rowbytes = R.rowbytes;
  const bool clamp = R.clamp_v;
  const int vmask = R.wmask_v, vmax = R.max_v;
  int32_t v = s.v;
  for (int r = 0; r < s.rows; ++r, v += s.vstep, p += stride) {
    if (zfill) {
      std::fill(zp, zp + n, zc);
      zp += zstride;
    }
    const int ty = Sub16(v) >> 4;
    const uint8_t* row = tex + uint32_t(clamp ? std::clamp(ty, 0, vmax) : ty & vmask) * rowbytes;
    int i = 0, k = t;
    if (!kWhole && (k & 1)) {
      const uint32_t idx = row[k >> 1] >> 4;
      WriteFb<k5650>(p, (ReadFb<k5650>(p) & keep[idx]) | enc[idx]);
      ++i, ++k;
    }
    for (; i + 16 <= n; i += 16, k += 16) {
      const Shuffled px = LookUp(tab, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + (k >> 1))));
      Put8(p + 2 * i, _mm_unpacklo_epi8(px.keep_lo, px.keep_hi), _mm_unpacklo_epi8(px.enc_lo, px.enc_hi));
      Put8(p + 2 * i + 16, _mm_unpackhi_epi8(px.keep_lo, px.keep_hi), _mm_unpackhi_epi8(px.enc_lo, px.enc_hi));
    }
    if (i + 8 <= n) {
      const Shuffled px = LookUp(tab, _mm_cvtsi32_si128(int32_t(Ld<uint32_t>(row + (k >> 1)))));
      Put8(p + 2 * i, _mm_unpacklo_epi8(px.keep_lo, px.keep_hi), _mm_unpacklo_epi8(px.enc_lo, px.enc_hi));
      i += 8, k += 8;
    }
    if constexpr (!kWhole) {
      for (; i < n; ++i, ++k) {
        const uint32_t idx = (row[k >> 1] >> ((k & 1) * 4)) & 15;
        uint8_t* q = p + 2 * i;
        WriteFb<k5650>(q, (ReadFb<k5650>(q) & keep[idx]) | enc[idx]);
      }
    }
  }
}

// Sixteen pixels of a row: what they keep of the buffer, and their bits.
GE_AVX2 GE_INLINE void Put16(uint8_t* q, const __m256i& keep, const __m256i& bits) {
  __m256i* o = reinterpret_cast<__m256i*>(q);
  _mm256_storeu_si256(o, _mm256_or_si256(_mm256_and_si256(_mm256_loadu_si256(o), keep), bits));
}

// FoldRowsShuffled's whole rows (t even, n a multiple of sixteen) two at a
// time (AVX2: a row a lane), an odd last row as there.
GE_AVX2 void FoldRowPairsWide(const Span& s, int t, int n, bool zfill) {
  const __m128i* tp = reinterpret_cast<const __m128i*>(g_fold.bytes);
  const __m256i enc_lo = _mm256_broadcastsi128_si256(_mm_load_si128(tp));
  const __m256i enc_hi = _mm256_broadcastsi128_si256(_mm_load_si128(tp + 1));
  const __m256i keep_lo = _mm256_broadcastsi128_si256(_mm_load_si128(tp + 2));
  const __m256i keep_hi = _mm256_broadcastsi128_si256(_mm_load_si128(tp + 3));
  const __m256i low4 = _mm256_set1_epi8(15);
  const uint16_t zc = uint16_t(DepthAt(s.z));
  const size_t stride = size_t(R.fbw) * 2, zstride = size_t(R.zbw);
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * 2;
  uint16_t* zp = zfill ? R.zb + size_t(s.y) * R.zbw + s.x0 : nullptr;
  const uint8_t* tex = R.tptr + t / 2;
  const uint32_t rowbytes = R.rowbytes;
  const bool clamp = R.clamp_v;
  const int vmask = R.wmask_v, vmax = R.max_v;
  int32_t v = s.v;
  int r = 0;
  for (; r + 2 <= s.rows; r += 2, v += 2 * s.vstep, p += 2 * stride) {
    if (zfill) {
      std::fill(zp, zp + n, zc);
      std::fill(zp + zstride, zp + zstride + n, zc);
      zp += 2 * zstride;
    }
    const int ty0 = Sub16(v) >> 4, ty1 = Sub16(v + s.vstep) >> 4;
    const uint8_t* row0 = tex + uint32_t(clamp ? std::clamp(ty0, 0, vmax) : ty0 & vmask) * rowbytes;
    const uint8_t* row1 = tex + uint32_t(clamp ? std::clamp(ty1, 0, vmax) : ty1 & vmask) * rowbytes;
    for (int i = 0; i < n; i += 16) {
      const __m256i b = _mm256_inserti128_si256(
          _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + i / 2))),
          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1 + i / 2)), 1);
      const __m256i idx = _mm256_unpacklo_epi8(_mm256_and_si256(b, low4), _mm256_and_si256(_mm256_srli_epi16(b, 4), low4));
      const __m256i el = _mm256_shuffle_epi8(enc_lo, idx), eh = _mm256_shuffle_epi8(enc_hi, idx);
      const __m256i kl = _mm256_shuffle_epi8(keep_lo, idx), kh = _mm256_shuffle_epi8(keep_hi, idx);
      // Lane by lane: a holds pixels 0-7 of each row, b pixels 8-15.
      const __m256i keep_a = _mm256_unpacklo_epi8(kl, kh), keep_b = _mm256_unpackhi_epi8(kl, kh);
      const __m256i bits_a = _mm256_unpacklo_epi8(el, eh), bits_b = _mm256_unpackhi_epi8(el, eh);
      Put16(p + 2 * i, _mm256_permute2x128_si256(keep_a, keep_b, 0x20), _mm256_permute2x128_si256(bits_a, bits_b, 0x20));
      Put16(p + stride + 2 * i, _mm256_permute2x128_si256(keep_a, keep_b, 0x31),
            _mm256_permute2x128_si256(bits_a, bits_b, 0x31));
    }
  }
  if (r < s.rows) {
    Span last = s;
    last.y = s.y + r;
    last.v = v;
    last.rows = 1;
    FoldRowsShuffled<true>(last, t, n, zfill);
  }
}

// The same for the rows of a linear texture walked texel for pixel, inside
// it, at one depth (sprites and tiles, mirrored or not), without the
// indices' stop in between. False: not such rows.
template <int TF, int F, bool ZW>
bool FoldWalk(const Span& s) {
  const int n = s.x1 - s.x0;
  const int32_t u = s.u, du = s.du;
  if (s.dv != 0 || s.dz != 0 || (du != 0x10000 && du != -0x10000) || u < 0 ||
      int64_t(u) + int64_t(du) * (n - 1) < 0) {
    return false;
  }
  const int dir = du > 0 ? 1 : -1;
  const int t = u >> 16;
  if (t >= R.tw || t + dir * (n - 1) >= R.tw) return false;
  constexpr int bpp = F == k8888 ? 4 : 2;
  const uint32_t* keep = g_fold.keep;
  const uint32_t* enc = g_fold.enc;
  const uint8_t* zpass = g_fold.zpass;
  const uint64_t* pairs = TF == kT4 && F != k8888 ? g_fold.pairs : nullptr;
  const bool zall = g_fold.zall;
  if constexpr (TF == kT4 && F != k8888) {
    if (dir > 0 && g_fold.bytes && (!ZW || zall)) {
      if (g_avx2 && t % 2 == 0 && n % 16 == 0 && s.rows >= 2) FoldRowPairsWide(s, t, n, ZW);
      else (t % 2 == 0 && n % 8 == 0 ? FoldRowsShuffled<true> : FoldRowsShuffled<false>)(s, t, n, ZW);
      return true;
    }
  }
  const uint16_t zc = uint16_t(DepthAt(s.z));
  int32_t v = s.v;
  for (int r = 0; r < s.rows; ++r, v += s.vstep) {
    uint8_t* p = R.fb + (size_t(s.y + r) * R.fbw + s.x0) * bpp;
    uint16_t* zp = R.zb + size_t(s.y + r) * R.zbw + s.x0;
    const uint8_t* row = R.tptr + uint32_t(WrapV(Sub16(v) >> 4)) * R.rowbytes;
    auto color = [&](int i, uint32_t k) __attribute__((always_inline)) {
      uint8_t* q = p + i * bpp;
      WriteFb<F>(q, (ReadFb<F>(q) & keep[k]) | enc[k]);
    };
    if (ZW && !zall) {
      WalkIndices<TF>(row, t, dir, n, [&](int i, uint32_t k) __attribute__((always_inline)) {
        color(i, k);
        zp[i] = zpass[k] ? zc : zp[i];
      });
      continue;
    }
    // Every texel writes the depth (or none does): the row's depths at once.
    if (ZW) std::fill(zp, zp + n, zc);
    if (!pairs) {
      WalkIndices<TF>(row, t, dir, n, color);
      continue;
    }
    // Whole bytes of texels two pixels at a time.
    auto two = [&](int i, uint64_t e) __attribute__((always_inline)) {
      uint32_t w;
      std::memcpy(&w, p + 2 * i, 4);
      w = (w & uint32_t(e >> 32)) | uint32_t(e);
      std::memcpy(p + 2 * i, &w, 4);
    };
    int i = 0, k = t;
    if (dir > 0) {
      if (k & 1) color(i++, row[(k++) >> 1] >> 4);
      for (; i + 1 < n; i += 2, k += 2) two(i, pairs[row[k >> 1]]);
      if (i < n) color(i, row[k >> 1] & 15);
    } else {
      // Mirrored: the byte's high texel comes first.
      if (!(k & 1)) color(i++, row[(k--) >> 1] & 15);
      for (; i + 1 < n; i += 2, k -= 2) {
        const uint64_t e = pairs[row[k >> 1]];
        two(i, ((e >> 16) & 0x0000FFFF0000FFFFull) | ((e << 16) & 0xFFFF0000FFFF0000ull));
      }
      if (i < n) color(i, row[k >> 1] >> 4);
    }
  }
  return true;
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

// ---- Scaled pictures, one channel a vector (byte shuffles) ----------------------------
//
// Where a span's pixels step forward by at most two texels (0 <= du <= 2),
// eight neighbouring pixels read within sixteen neighbouring columns. A
// texture row is kept as one array of bytes a channel: one shuffle of a
// channel's sixteen columns puts each pixel's texel beside its right
// neighbour, and one multiply-add of those bytes by the pixel's weights
// (16 - f, f) is the horizontal lerp a (16 - f) + b f, eight pixels a
// vector. The vertical lerp takes sixteen pixels a step the same way, the
// two rows' bytes side by side. Alpha is left out: a picture drawn as it is
// into a 16-bit buffer keeps the buffer's stencil bits.

constexpr int kGroups = 1024 / 8;

// Where a span's groups of eight pixels read: the group's first column (from
// c0), each pixel's two columns within the sixteen from there, its weights.
// Groups come in pairs; pixels past the span's end repeat its last one.
struct ShufflePlan {
  uint64_t serial = 0;
  uint64_t id = 0;  // one for every plan made
  int32_t u = 0, du = 0;
  int n = 0;
  bool ok = false;
  int c0 = 0, c1 = 0;
  int groups = 0;
  int base[kGroups];
  alignas(32) uint8_t pick[kGroups][16];
  alignas(32) uint8_t weight[kGroups][16];
};
ShufflePlan g_shuffle_plan;

// A texture row's horizontal lerps for the planned span, one array a channel
// (past the span for the last step's reads; rows of 32-byte vectors).
struct ChannelRow {
  uint64_t plan = 0;  // the plan's id
  int y = -1;
  alignas(32) uint8_t ch[3][1024 + 32];
};
ChannelRow g_channel_rows[4];
int g_channel_next = 0;
// A texture row's columns c0 to c1 (and sixteen past them, read but unused),
// one array of bytes a channel.
alignas(16) uint8_t g_columns[3][kRowCols + 32];

// Null: the span's pixels step more than two texels, or back.
const ShufflePlan* PlanShuffles(const Span& s, int n) {
  ShufflePlan& p = g_shuffle_plan;
  if (p.serial == g_prim_serial && p.u == s.u && p.du == s.du && p.n == n) return p.ok ? &p : nullptr;
  p.serial = g_prim_serial, p.u = s.u, p.du = s.du, p.n = n, p.ok = false;
  ++p.id;
  const int64_t u_last = int64_t(s.u) + int64_t(s.du) * (n - 1);
  if (s.du < 0 || s.du > 0x20000 || u_last > INT32_MAX) return nullptr;
  p.c0 = (Sub16(s.u) - 8) >> 4;
  p.c1 = ((Sub16(int32_t(u_last)) - 8) >> 4) + 1;
  if (p.c1 - p.c0 >= kRowCols) return nullptr;
  p.groups = (n + 15) / 16 * 2;
  for (int g = 0; g < p.groups; ++g) {
    for (int j = 0; j < 8; ++j) {
      const int i = std::min(g * 8 + j, n - 1);
      const int bu = Sub16(int32_t(int64_t(s.u) + int64_t(s.du) * i)) - 8;
      const int col = (bu >> 4) - p.c0;
      if (j == 0) p.base[g] = col;
      const int d = col - p.base[g];
      if (d < 0 || d > 14) return nullptr;
      p.pick[g][2 * j] = uint8_t(d), p.pick[g][2 * j + 1] = uint8_t(d + 1);
      p.weight[g][2 * j] = uint8_t(16 - (bu & 15)), p.weight[g][2 * j + 1] = uint8_t(bu & 15);
    }
  }
  p.ok = true;
  return &p;
}

// Texels c to c + 15 of a linear row, one channel a vector of bytes.
template <int TF>
GE_INLINE void Channels16(const uint8_t* row, int c, __m128i (&ch)[3]) {
  if constexpr (TF == k8888) {
    const __m128i* q = reinterpret_cast<const __m128i*>(row + c * 4);
    const __m128i ff = _mm_set1_epi32(0xFF);
    __m128i t[4];
    for (int k = 0; k < 4; ++k) t[k] = _mm_loadu_si128(q + k);
    for (int k = 0; k < 3; ++k) {
      auto channel = [&](__m128i x) __attribute__((always_inline)) {
        return _mm_and_si128(_mm_srli_epi32(x, 8 * k), ff);
      };
      ch[k] = _mm_packus_epi16(_mm_packs_epi32(channel(t[0]), channel(t[1])),
                               _mm_packs_epi32(channel(t[2]), channel(t[3])));
    }
  } else {
    const __m128i* q = reinterpret_cast<const __m128i*>(row + c * 2);
    __m128i a[3], b[3];
    Split8<TF>(_mm_loadu_si128(q), a[0], a[1], a[2]);
    Split8<TF>(_mm_loadu_si128(q + 1), b[0], b[1], b[2]);
    for (int k = 0; k < 3; ++k) ch[k] = _mm_packus_epi16(a[k], b[k]);
  }
}

// The kept row of texture row y for the plan; `fresh` says it is to be made.
ChannelRow& KeptChannelRow(int y, const ShufflePlan& plan, bool& fresh) {
  for (ChannelRow& cr : g_channel_rows) {
    if (cr.plan == plan.id && cr.y == y) {
      fresh = false;
      return cr;
    }
  }
  ChannelRow& cr = g_channel_rows[g_channel_next];
  g_channel_next = (g_channel_next + 1) & 3;
  cr.plan = plan.id;
  cr.y = y;
  fresh = true;
  return cr;
}

// The planned columns of texture row y into g_columns, one array a channel:
// inside the texture sixteen at a time, outside one by one.
template <int TF>
GE_SSSE3 void ChannelColumns(int y, const ShufflePlan& plan) {
  const int c0 = plan.c0, c1 = plan.c1;
  const uint8_t* row = R.tptr + uint32_t(y) * R.rowbytes;
  auto one = [&](int c) __attribute__((always_inline)) {
    const uint64_t t = SpreadTexel<TF, false>(WrapU(c), y);
    for (int k = 0; k < 3; ++k) g_columns[k][c - c0] = uint8_t(t >> (16 * k));
  };
  const int a = std::max(c0, 0), b = std::min(c1, R.tw - 1);
  int c = c0;
  for (; c < std::min(a, c1 + 1); ++c) one(c);
  for (; c + 16 <= b + 1; c += 16) {
    __m128i ch[3];
    Channels16<TF>(row, c, ch);
    for (int k = 0; k < 3; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(&g_columns[k][c - c0]), ch[k]);
  }
  for (; c <= c1; ++c) one(c);
}

// The horizontal lerps of groups g and g + 1 of channel k, sixteen bytes.
GE_SSSE3 GE_INLINE __m128i LerpGroupPair(const ShufflePlan& plan, int g, int k) {
  const __m128i pick0 = _mm_load_si128(reinterpret_cast<const __m128i*>(plan.pick[g]));
  const __m128i pick1 = _mm_load_si128(reinterpret_cast<const __m128i*>(plan.pick[g + 1]));
  const __m128i w0 = _mm_load_si128(reinterpret_cast<const __m128i*>(plan.weight[g]));
  const __m128i w1 = _mm_load_si128(reinterpret_cast<const __m128i*>(plan.weight[g + 1]));
  const __m128i cols0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&g_columns[k][plan.base[g]]));
  const __m128i cols1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&g_columns[k][plan.base[g + 1]]));
  const __m128i h0 = _mm_srli_epi16(_mm_maddubs_epi16(_mm_shuffle_epi8(cols0, pick0), w0), 4);
  const __m128i h1 = _mm_srli_epi16(_mm_maddubs_epi16(_mm_shuffle_epi8(cols1, pick1), w1), 4);
  return _mm_packus_epi16(h0, h1);
}

template <int TF>
GE_SSSE3 const ChannelRow& ChannelLerps(int y, const ShufflePlan& plan) {
  bool fresh;
  ChannelRow& cr = KeptChannelRow(y, plan, fresh);
  if (!fresh) return cr;
  ChannelColumns<TF>(y, plan);
  for (int g = 0; g < plan.groups; g += 2) {
    for (int k = 0; k < 3; ++k) _mm_store_si128(reinterpret_cast<__m128i*>(&cr.ch[k][g * 8]), LerpGroupPair(plan, g, k));
  }
  return cr;
}

// The same, four groups of a channel a step (AVX2: a group a lane).
template <int TF>
GE_AVX2 const ChannelRow& ChannelLerpsWide(int y, const ShufflePlan& plan) {
  bool fresh;
  ChannelRow& cr = KeptChannelRow(y, plan, fresh);
  if (!fresh) return cr;
  ChannelColumns<TF>(y, plan);
  int g = 0;
  for (; g + 4 <= plan.groups; g += 4) {
    const __m256i pick01 = _mm256_load_si256(reinterpret_cast<const __m256i*>(plan.pick[g]));
    const __m256i pick23 = _mm256_load_si256(reinterpret_cast<const __m256i*>(plan.pick[g + 2]));
    const __m256i w01 = _mm256_load_si256(reinterpret_cast<const __m256i*>(plan.weight[g]));
    const __m256i w23 = _mm256_load_si256(reinterpret_cast<const __m256i*>(plan.weight[g + 2]));
    for (int k = 0; k < 3; ++k) {
      const uint8_t* cols = g_columns[k];
      // A group's sixteen columns a lane.
      const __m256i c01 = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(cols + plan.base[g + 1]),
                                              reinterpret_cast<const __m128i*>(cols + plan.base[g]));
      const __m256i c23 = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(cols + plan.base[g + 3]),
                                              reinterpret_cast<const __m128i*>(cols + plan.base[g + 2]));
      const __m256i h01 = _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_shuffle_epi8(c01, pick01), w01), 4);
      const __m256i h23 = _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_shuffle_epi8(c23, pick23), w23), 4);
      // The pack goes lane by lane: groups 0, 2 | 1, 3, put in order.
      _mm256_store_si256(reinterpret_cast<__m256i*>(&cr.ch[k][g * 8]),
                         _mm256_permute4x64_epi64(_mm256_packus_epi16(h01, h23), 0xD8));
    }
  }
  for (; g < plan.groups; g += 2) {
    for (int k = 0; k < 3; ++k) _mm_store_si128(reinterpret_cast<__m128i*>(&cr.ch[k][g * 8]), LerpGroupPair(plan, g, k));
  }
  return cr;
}

// Pixels i to i + 15 of a row (those before n) from the two texture rows'
// lerps, weighed wv, into the buffer at p keeping its stencil bits.
template <int F>
GE_SSSE3 GE_INLINE void VerticalStep16(const ChannelRow& h0, const ChannelRow& h1, __m128i wv, __m128i sbits,
                                       uint8_t* p, int i, int n) {
  __m128i lo[3], hi[3];
  for (int k = 0; k < 3; ++k) {
    const __m128i a = _mm_load_si128(reinterpret_cast<const __m128i*>(&h0.ch[k][i]));
    const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(&h1.ch[k][i]));
    lo[k] = _mm_srli_epi16(_mm_maddubs_epi16(_mm_unpacklo_epi8(a, b), wv), 4);
    hi[k] = _mm_srli_epi16(_mm_maddubs_epi16(_mm_unpackhi_epi8(a, b), wv), 4);
  }
  const __m128i bits[2] = {Join8<F>(lo[0], lo[1], lo[2]), Join8<F>(hi[0], hi[1], hi[2])};
  uint8_t* q = p + 2 * i;
  if (i + 16 <= n) {
    for (int h = 0; h < 2; ++h) {
      __m128i* o = reinterpret_cast<__m128i*>(q + 16 * h);
      _mm_storeu_si128(o, _mm_or_si128(bits[h], _mm_and_si128(_mm_loadu_si128(o), sbits)));
    }
  } else {
    alignas(16) uint16_t last[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(last), bits[0]);
    _mm_store_si128(reinterpret_cast<__m128i*>(last + 8), bits[1]);
    for (int j = 0; i + j < n; ++j) WriteFb<F>(q + 2 * j, (ReadFb<F>(q + 2 * j) & StencilBits<F>()) | last[j]);
  }
}

// The two rows' bytes side by side, weighed (16 - f, f), for row v.
GE_INLINE int16_t VerticalWeights(int bv) { return int16_t((16 - (bv & 15)) | (bv & 15) << 8); }

// Every row of such a rectangle; false when its span is not planned so.
template <int TF, int F>
GE_SSSE3 bool ChannelRowsTo16(const Span& s) {
  const int n = s.x1 - s.x0;
  const ShufflePlan* plan = PlanShuffles(s, n);
  if (!plan) return false;
  const __m128i sbits = _mm_set1_epi16(int16_t(StencilBits<F>()));
  int32_t v = s.v;
  for (int row = 0; row < s.rows; ++row, v += s.vstep) {
    const int bv = Sub16(v) - 8;
    const ChannelRow& h0 = ChannelLerps<TF>(WrapV(bv >> 4), *plan);
    const ChannelRow& h1 = ChannelLerps<TF>(WrapV((bv >> 4) + 1), *plan);
    const __m128i wv = _mm_set1_epi16(VerticalWeights(bv));
    uint8_t* p = R.fb + (size_t(s.y + row) * R.fbw + s.x0) * 2;
    for (int i = 0; i < n; i += 16) VerticalStep16<F>(h0, h1, wv, sbits, p, i, n);
  }
  return true;
}

// The same, 32 pixels a step (AVX2), the row's last ones sixteen at a time.
template <int TF, int F>
GE_AVX2 bool ChannelRowsTo16Wide(const Span& s) {
  const int n = s.x1 - s.x0;
  const ShufflePlan* plan = PlanShuffles(s, n);
  if (!plan) return false;
  const __m128i sbits = _mm_set1_epi16(int16_t(StencilBits<F>()));
  const __m256i sbits2 = _mm256_set1_epi16(int16_t(StencilBits<F>()));
  int32_t v = s.v;
  for (int row = 0; row < s.rows; ++row, v += s.vstep) {
    const int bv = Sub16(v) - 8;
    const ChannelRow& h0 = ChannelLerpsWide<TF>(WrapV(bv >> 4), *plan);
    const ChannelRow& h1 = ChannelLerpsWide<TF>(WrapV((bv >> 4) + 1), *plan);
    const int16_t w = VerticalWeights(bv);
    const __m256i wv2 = _mm256_set1_epi16(w);
    uint8_t* p = R.fb + (size_t(s.y + row) * R.fbw + s.x0) * 2;
    int i = 0;
    for (; i + 32 <= n; i += 32) {
      __m256i lo[3], hi[3];
      for (int k = 0; k < 3; ++k) {
        const __m256i a = _mm256_load_si256(reinterpret_cast<const __m256i*>(&h0.ch[k][i]));
        const __m256i b = _mm256_load_si256(reinterpret_cast<const __m256i*>(&h1.ch[k][i]));
        // Lane by lane: lo holds pixels 0-7 and 16-23, hi 8-15 and 24-31.
        lo[k] = _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), wv2), 4);
        hi[k] = _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), wv2), 4);
      }
      __m256i blo, bhi;
      Join16<F>(lo[0], lo[1], lo[2], blo);
      Join16<F>(hi[0], hi[1], hi[2], bhi);
      const __m256i bits[2] = {_mm256_permute2x128_si256(blo, bhi, 0x20), _mm256_permute2x128_si256(blo, bhi, 0x31)};
      for (int h = 0; h < 2; ++h) {
        __m256i* o = reinterpret_cast<__m256i*>(p + 2 * i + 32 * h);
        _mm256_storeu_si256(o, _mm256_or_si256(bits[h], _mm256_and_si256(_mm256_loadu_si256(o), sbits2)));
      }
    }
    const __m128i wv = _mm_set1_epi16(w);
    for (; i < n; i += 16) VerticalStep16<F>(h0, h1, wv, sbits, p, i, n);
  }
  return true;
}

// ---- Choosing a primitive's path --------------------------------------------------------

using SrcFn = void (*)(const Span&, uint32_t*);
using IdxFn = void (*)(const Span&, uint8_t*);
using OutFn = void (*)(const Span&, const uint32_t*);
using FoldFn = void (*)(const Span&, const uint8_t*);

// The stages of the primitive being drawn.
struct Stages {
  SrcFn src;
  IdxFn idx;
  OutFn out;
  FoldFn fold;
  bool (*walk)(const Span&);
  SpanFn cons;
} g_st;

// Drivers: every row of a rectangle (or one row of anything else).
void SpanSrcOut(const Span& s) {
  Span r = s;
  for (int i = 0; i < s.rows; ++i, ++r.y, r.v += s.vstep) {
    g_st.src(r, g_col);
    g_st.out(r, g_col);
  }
}

// 32-bit texels that are the colours as they are (modulate by white or
// replace, RGBA), texel for pixel forward inside the texture: the output
// reads each row in the texture itself, unless that row shares memory
// with what the row writes. Other spans go through src and out.
void SpanRowsAsIs(const Span& s) {
  const int n = s.x1 - s.x0;
  const int t0 = s.u >> 16;
  if (s.gouraud || s.dv != 0 || s.du != 0x10000 || s.u < 0 || t0 + n > R.tw) return SpanSrcOut(s);
  const int bpp = R.fbfmt == k8888 ? 4 : 2;
  Span r = s;
  for (int i = 0; i < s.rows; ++i, ++r.y, r.v += s.vstep) {
    const uint8_t* row = R.tptr + uint32_t(WrapV(Sub16(r.v) >> 4)) * R.rowbytes + uint32_t(t0) * 4;
    const uint8_t* p = R.fb + (size_t(r.y) * R.fbw + r.x0) * bpp;
    const uint8_t* zp = reinterpret_cast<const uint8_t*>(R.zb + size_t(r.y) * R.zbw + r.x0);
    auto apart = [&](const uint8_t* q, int bytes) { return row + 4 * n <= q || q + bytes <= row; };
    if ((reinterpret_cast<uintptr_t>(row) & 3) != 0 || !apart(p, n * bpp) || !apart(zp, n * 2)) {
      g_st.src(r, g_col);
      g_st.out(r, g_col);
      continue;
    }
    g_st.out(r, reinterpret_cast<const uint32_t*>(row));
  }
}

void SpanFoldDirect(const Span& s) {
  if (g_st.walk && g_st.walk(s)) return;
  Span r = s;
  for (int i = 0; i < s.rows; ++i, ++r.y, r.v += s.vstep) {
    g_st.idx(r, g_idx);
    g_st.fold(r, g_idx);
  }
}

void SpanFoldBlend(const Span& s) {
  Span r = s;
  const uint32_t* src = g_fold.src;
  const int n = s.x1 - s.x0;
  for (int i = 0; i < s.rows; ++i, ++r.y, r.v += s.vstep) {
    g_st.idx(r, g_idx);
    for (int k = 0; k < n; ++k) g_col[k] = src[g_idx[k]];
    g_st.out(r, g_col);
  }
}

void SpanConst(const Span& s) {
  Span r = s;
  for (int i = 0; i < s.rows; ++i, ++r.y) g_st.cons(r);
}

// A bilinear rectangle whose texels' colours are drawn as they are into a
// 16-bit buffer with no test or blend (a scaled picture): the vertical lerps
// go straight to the buffer's bits, eight pixels at a time, without the
// span's colours in between. Rows it does not take go through src and out.
template <int TF, bool SWZ, int F>
void LinearRowsTo16(const Span& s) {
  if (s.dv != 0 || s.gouraud) return SpanSrcOut(s);
  if constexpr (!SWZ) {
    if (g_avx2 && ChannelRowsTo16Wide<TF, F>(s)) return;
    if (g_ssse3 && !g_avx2 && ChannelRowsTo16<TF, F>(s)) return;
  }
  const int n = s.x1 - s.x0;
  const __m128i sbits = _mm_set1_epi16(int16_t(StencilBits<F>()));
  Span r = s;
  for (int row = 0; row < s.rows; ++row, ++r.y, r.v += s.vstep) {
    RowPair rp;
    if (!LerpRows<TF, SWZ>(r, n, rp)) {
      g_st.src(r, g_col);
      g_st.out(r, g_col);
      continue;
    }
    uint8_t* p = R.fb + (size_t(r.y) * R.fbw + r.x0) * 2;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
      // Two pixels a vector, RGBA in 16-bit lanes, to one channel a vector.
      const __m128i v0 = rp.Vert(i), v1 = rp.Vert(i + 2), v2 = rp.Vert(i + 4), v3 = rp.Vert(i + 6);
      const __m128i t0 = _mm_unpacklo_epi16(v0, v1), t1 = _mm_unpackhi_epi16(v0, v1);
      const __m128i t2 = _mm_unpacklo_epi16(v2, v3), t3 = _mm_unpackhi_epi16(v2, v3);
      const __m128i rg0 = _mm_unpacklo_epi16(t0, t1), ba0 = _mm_unpackhi_epi16(t0, t1);  // pixels 0-3
      const __m128i rg1 = _mm_unpacklo_epi16(t2, t3), ba1 = _mm_unpackhi_epi16(t2, t3);  // pixels 4-7
      const __m128i bits = Join8<F>(_mm_unpacklo_epi64(rg0, rg1), _mm_unpackhi_epi64(rg0, rg1),
                                    _mm_unpacklo_epi64(ba0, ba1));
      __m128i* q = reinterpret_cast<__m128i*>(p + 2 * i);
      _mm_storeu_si128(q, _mm_or_si128(bits, _mm_and_si128(_mm_loadu_si128(q), sbits)));
    }
    for (; i < n; ++i) {
      const __m128i v = rp.Vert(i, true);
      const uint32_t c = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
      uint8_t* q = p + 2 * i;
      WriteFb<F>(q, (ReadFb<F>(q) & StencilBits<F>()) | Enc<F>(c & 0x00FFFFFFu));
    }
  }
}


template <int TF>
SrcFn SrcForTex(bool swz, bool lin) {
  if (swz) return lin ? &SrcLinear<TF, true> : &SrcNearest<TF, true>;
  return lin ? &SrcLinear<TF, false> : &SrcNearest<TF, false>;
}

SrcFn ChooseSrc(bool lin) {
  if (!R.tex) return &SrcNoTex;
  switch (R.tfmt) {
    case k5650: return SrcForTex<k5650>(R.swz, lin);
    case k5551: return SrcForTex<k5551>(R.swz, lin);
    case k4444: return SrcForTex<k4444>(R.swz, lin);
    case k8888: return SrcForTex<k8888>(R.swz, lin);
    case kT4: return SrcForTex<kT4>(R.swz, lin);
    case kT8: return SrcForTex<kT8>(R.swz, lin);
    case kT16: return SrcForTex<kT16>(R.swz, lin);
    default: return SrcForTex<kT32>(R.swz, lin);
  }
}

IdxFn ChooseIdx() {
  if (R.tfmt == kT4) return R.swz ? &SrcIndex<kT4, true> : &SrcIndex<kT4, false>;
  return R.swz ? &SrcIndex<kT8, true> : &SrcIndex<kT8, false>;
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
  static FoldFn Fold(bool zw) { return zw ? &OutFold<F, true> : &OutFold<F, false>; }
  static bool (*Walk(bool t4, bool zw))(const Span&) {
    if (t4) return zw ? &FoldWalk<kT4, F, true> : &FoldWalk<kT4, F, false>;
    return zw ? &FoldWalk<kT8, F, true> : &FoldWalk<kT8, F, false>;
  }
  static OutFn General() { return &OutGeneral<F>; }
};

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

bool (*ChooseWalk(bool zw))(const Span&) {
  if (R.swz) return nullptr;
  const bool t4 = R.tfmt == kT4;
  switch (R.fbfmt) {
    case k5650: return OutFor<k5650>::Walk(t4, zw);
    case k5551: return OutFor<k5551>::Walk(t4, zw);
    case k4444: return OutFor<k4444>::Walk(t4, zw);
    default: return OutFor<k8888>::Walk(t4, zw);
  }
}

template <int TF>
SpanFn LinearTo16For() {
  switch (R.fbfmt) {
    case k5650: return &LinearRowsTo16<TF, false, k5650>;
    case k5551: return &LinearRowsTo16<TF, false, k5551>;
    default: return &LinearRowsTo16<TF, false, k4444>;
  }
}

// Linear textures of direct colours into a 16-bit buffer; null otherwise.
SpanFn ChooseLinearTo16() {
  if (R.swz || R.fbfmt == k8888) return nullptr;
  switch (R.tfmt) {
    case k5650: return LinearTo16For<k5650>();
    case k5551: return LinearTo16For<k5551>();
    case k4444: return LinearTo16For<k4444>();
    case k8888: return LinearTo16For<k8888>();
    default: return nullptr;
  }
}

FoldFn ChooseFold(bool zw) {
  switch (R.fbfmt) {
    case k5650: return OutFor<k5650>::Fold(zw);
    case k5551: return OutFor<k5551>::Fold(zw);
    case k4444: return OutFor<k4444>::Fold(zw);
    default: return OutFor<k8888>::Fold(zw);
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

// What `color` makes of each of n decoded colour-table entries.
template <int N>
void FillFold(FoldTables<N>& t, const uint32_t* lut, uint32_t color) {
  const uint32_t stencil = R.fbfmt == k5650 ? 0u : R.fbfmt == k5551 ? 0x8000u : R.fbfmt == k4444 ? 0xF000u : 0xFF000000u;
  const uint32_t ref = R.aref & R.amask;
  t.direct = true;
  for (int i = 0; i < N; ++i) {
    const uint32_t src = TexFunc(color, lut[i]);
    t.src[i] = src;
    const uint32_t sa = src >> 24;
    uint32_t rgb = src & 0x00FFFFFFu;
    switch (R.fbfmt) {
      case k5650: rgb = Enc<k5650>(rgb); break;
      case k5551: rgb = Enc<k5551>(rgb); break;
      case k4444: rgb = Enc<k4444>(rgb); break;
      default: break;
    }
    if (R.atest && !Cmp(R.afunc, sa & R.amask, ref)) {
      t.keep[i] = ~0u, t.enc[i] = 0, t.zpass[i] = 0;  // nothing written
    } else if (R.bkind == kBlendNone || (R.bkind == kBlendStd && sa == 255)) {
      t.keep[i] = stencil, t.enc[i] = rgb, t.zpass[i] = 1;
    } else if ((R.bkind == kBlendStd || R.bkind == kBlendAdd) && sa == 0) {
      t.keep[i] = ~0u, t.enc[i] = 0, t.zpass[i] = 1;  // the colour stays; depth is written
    } else {
      t.direct = false;
    }
  }
  t.zall = t.direct && std::all_of(t.zpass, t.zpass + N, [](uint8_t z) { return z != 0; });
}

void FoldStateKey(uint32_t color, uint32_t* key) {
  key[0] = color;
  key[1] = g_regs.cmd[kClutFormat];
  key[2] = uint32_t(R.bkind);
  key[3] = uint32_t(R.tfunc) | (R.trgba << 4) | (R.dbl << 5) | (uint32_t(R.fbfmt) << 8) | (uint32_t(R.atest) << 12) |
           (uint32_t(R.afunc) << 16) | (uint32_t(R.tfmt) << 20);
  key[4] = uint32_t(R.aref) | (uint32_t(R.amask) << 8);
  key[5] = R.env;
}

// Folded tables of 4-bit textures, found by what they are made of: the state
// and the sixteen colour-table entries as stored. Programs switch among a
// few palettes from one sprite to the next; keyed by contents, an entry is
// never stale.
constexpr int kFold4Words = kFoldStateWords + 16;
struct Fold4 {
  bool valid = false;
  uint32_t key[kFold4Words];
  FoldTables<16> t;
  // For 16-bit buffers, once the table is used again: each byte of texels
  // as two pixels, their bits (low half) and the bits they keep (high half).
  bool pairs_ready = false;
  uint64_t pairs[256];
  // The sixteen entries' bits and kept bits, low and high bytes apart.
  alignas(16) uint8_t bytes[4][16];
};
Fold4 g_fold4[256];

// Is the colour table of a 4- or 8-bit texture folded with one colour, the
// texture function and the alpha test into a per-index table, and is it ready?
bool PrepareFold(uint32_t color) {
  if (R.tfmt == kT4) {
    uint32_t key[kFold4Words];
    FoldStateKey(color, key);
    const ClutXform x(key[1]);
    for (uint32_t i = 0; i < 16; ++i) key[kFoldStateWords + i] = x.Raw(i);
    uint64_t h = 0;
    for (int i = 0; i < kFold4Words; i += 2) {
      h += (uint64_t(key[i]) | uint64_t(key[i + 1]) << 32) * (0x9E3779B97F4A7C15ull + 2 * uint64_t(i));
    }
    h ^= h >> 29;
    Fold4& f = g_fold4[(h * 0xBF58476D1CE4E5B9ull) >> 56];
    if (!f.valid || std::memcmp(f.key, key, sizeof key) != 0) {
      uint32_t lut[16];
      for (int i = 0; i < 16; ++i) lut[i] = x.Decode(key[kFoldStateWords + i]);
      FillFold(f.t, lut, color);
      for (int i = 0; i < 16; ++i) {
        f.bytes[0][i] = uint8_t(f.t.enc[i]), f.bytes[1][i] = uint8_t(f.t.enc[i] >> 8);
        f.bytes[2][i] = uint8_t(f.t.keep[i]), f.bytes[3][i] = uint8_t(f.t.keep[i] >> 8);
      }
      std::memcpy(f.key, key, sizeof key);
      f.valid = true;
      f.pairs_ready = false;
    } else if (!f.pairs_ready && R.fbfmt != k8888) {
      for (uint32_t b = 0; b < 256; ++b) {
        const uint32_t lo = b & 15, hi = b >> 4;
        const uint32_t enc = f.t.enc[lo] | (f.t.enc[hi] << 16);
        const uint32_t keep = (f.t.keep[lo] & 0xFFFF) | (f.t.keep[hi] << 16);
        f.pairs[b] = enc | (uint64_t(keep) << 32);
      }
      f.pairs_ready = true;
    }
    g_fold.Show(f.t);
    g_fold.pairs = f.pairs_ready ? f.pairs : nullptr;
    g_fold.bytes = g_ssse3 && R.fbfmt != k8888 ? f.bytes : nullptr;
    return true;
  }
  if (R.tfmt != kT8) return false;
  BuildLut();
  Fold& fd = R.fold;
  uint32_t key[kFoldStateWords];
  FoldStateKey(color, key);
  if (!fd.valid || fd.clut_version != R.lut_version || std::memcmp(fd.key, key, sizeof key) != 0) {
    FillFold(fd.t, R.lut, color);
    std::memcpy(fd.key, key, sizeof key);
    fd.clut_version = R.lut_version;
    fd.valid = true;
  }
  g_fold.Show(fd.t);
  g_fold.pairs = nullptr;
  g_fold.bytes = nullptr;
  return true;
}

// The depth test's outcome for every pixel of a primitive: 1 passes, 0
// fails, -1 depends on the buffer. `z` is the primitive's depth when
// `zconst`.
int DepthOutcome(bool zconst, uint32_t z) {
  switch (R.zfunc) {
    case 0: return 0;
    case 1: return 1;
    case 4: return zconst && z == 0xFFFF ? 0 : -1;  // z < d
    case 5: return zconst && z == 0 ? 1 : -1;       // z <= d
    case 6: return zconst && z == 0 ? 0 : -1;       // z > d
    case 7: return zconst && z == 0xFFFF ? 1 : -1;  // z >= d
    default: return -1;
  }
}

}  // namespace

bool ChooseFastPath(SpanFn& fn, bool lin, bool one_color, uint32_t flat_color, bool zconst, uint32_t z) {
  const int zout = R.ztest ? DepthOutcome(zconst, z) : 1;
  if (!R.fast || zout < 0) {
    BuildLut();
    g_st.src = ChooseSrc(lin);
    g_st.out = ChooseGeneralOut();
    fn = &SpanSrcOut;
    return true;
  }
  if (zout == 0) return false;  // no pixel passes, and nothing else is written
  const bool zw = R.ztest && R.zwrite;
  int bkind = R.bkind;
  bool atest = R.atest;
  // One colour, and texels that are all opaque or whose alpha is not taken:
  // every fragment has the same alpha, so its alpha test is decided here,
  // and the standard blend of an opaque fragment is the fragment.
  if (one_color && (!R.tex || !R.trgba || R.tfmt == k5650)) {
    const uint32_t a = (R.tex ? TexFunc(flat_color, 0xFF000000u) : flat_color) >> 24;
    if (atest && !Cmp(R.afunc, a & R.amask, R.aref & R.amask)) return false;
    atest = false;
    if (bkind == kBlendStd && a == 255) bkind = kBlendNone;
  }
  if (!R.tex && one_color) {
    g_st.cons = ChooseConst(bkind, zw);
    fn = &SpanConst;
    return true;
  }
  if (R.tex && !lin && one_color && PrepareFold(flat_color)) {
    g_st.idx = ChooseIdx();
    if (g_fold.direct) {
      g_st.fold = ChooseFold(zw);
      g_st.walk = ChooseWalk(zw);
      fn = &SpanFoldDirect;
    } else {
      g_st.out = ChooseOut(R.bkind, zw, R.atest);
      fn = &SpanFoldBlend;
    }
    return true;
  }
  BuildLut();
  g_st.src = ChooseSrc(lin);
  g_st.out = ChooseOut(bkind, zw, atest);
  fn = &SpanSrcOut;
  // A scaled picture drawn as it is: its texels' colours straight to the buffer.
  uint32_t keep, add;
  if (lin && one_color && bkind == kBlendNone && !zw && !atest && AsIs(flat_color, keep, add)) {
    if (SpanFn to16 = ChooseLinearTo16()) fn = to16;
  }
  if (!lin && one_color && R.tfmt == k8888 && !R.swz && AsIs(flat_color, keep, add) && keep == ~0u && add == 0) {
    fn = &SpanRowsAsIs;
  }
  return true;
}

void ResetFastPaths() {
  for (Fold4& f : g_fold4) f.valid = f.pairs_ready = false;
  for (RowCache& rc : g_rows) rc = RowCache{};
  for (LerpCache& lc : g_lerps) lc = LerpCache{};
  g_plan.serial = 0;
  g_shuffle_plan.serial = 0;
  for (ChannelRow& cr : g_channel_rows) cr.plan = 0;
}

}  // namespace pf::ge::raster
