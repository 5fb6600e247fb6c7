// Bilinear filtering's source of a span's colours (the general fast form):
// texture rows decoded and lerped once for the rows of pixels that read them
// (kept per primitive).
#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "ge/raster_fast.h"
#include "ge/raster_pixel.h"
#include "ge/raster_sampler.h"

namespace pf::ge::raster::fast {
namespace {

// Texture rows decoded (16-bit lanes) for the primitive being drawn: a
// scaled rectangle reads each row for about two rows of pixels. A row is
// kept as the columns a span reads, c0 to c1, each the texel that column
// wraps or clamps to, so a span reads neighbours without wrapping.
struct RowCache {
  uint64_t serial = 0;
  int y = -1;
  int c0 = 0, c1 = -1;  // the columns decoded
  // The columns from store + 16: room before them and past them for
  // DecodeRow's whole steps and LerpBoth512's reads.
  alignas(64) uint64_t store[16 + kRowCols + 16];
  uint64_t* texel() { return store + 16; }
};
RowCache g_rows[4];
int g_row_next = 0;

// Of a primitive's four kept rows (RowCache's, RowCache4's): the one that
// holds columns c0 to c1 of row y, else the next in turn (not `held`, the
// other row a span reads) taken for them, `found` false.
template <class Cache>
Cache& KeptRow(Cache (&rows)[4], int& next, int y, int c0, int c1, bool& found, const Cache* held = nullptr) {
  for (Cache& rc : rows) {
    if (rc.serial == g_prim_serial && rc.y == y && rc.c0 <= c0 && c1 <= rc.c1) return found = true, rc;
  }
  if (&rows[next] == held) next = (next + 1) & 3;
  Cache& rc = rows[next];
  next = (next + 1) & 3;
  rc.serial = g_prim_serial;
  rc.y = y;
  rc.c0 = c0;
  rc.c1 = c1;
  found = false;
  return rc;
}

// The colour table's entries spread (R.lut_spread), made when first wanted.
GE_INLINE const uint64_t* SpreadLut() {
  if (!R.lut_spread_valid) {
    const int n = R.tfmt == kT4 ? 16 : 256;
    for (int i = 0; i < n; ++i) R.lut_spread[i] = Spread(R.lut[i]);
    R.lut_spread_valid = true;
  }
  return R.lut_spread;
}

// Texel x of row y spread, as SpreadTexel gives it; 4- and 8-bit indices
// through the spread table.
template <int TF, bool SWZ>
GE_INLINE uint64_t SpreadAt(int x, int y, const uint64_t* spread) {
  if constexpr (TF == kT4 || TF == kT8) return spread[TexIndex<TF, SWZ>(x, y)];
  else return SpreadTexel<TF, SWZ>(x, y);
}

// Texels lo to hi of row y into out[x - base]: linear 16-bit rows eight at
// a time, 32-bit ones four, 4- and 8-bit indices through the spread table.
// With `room`, out has sixteen elements to spare before lo's and past hi's,
// and 4-bit rows are decoded in whole steps of sixteen texels from the one
// at or before lo, up to sixteen past hi inside the texture (AVX-512).
template <int TF, bool SWZ>
void DecodeRow(uint64_t* out, int base, int y, int lo, int hi, const uint64_t* spread, bool room = false) {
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
  } else if constexpr (!SWZ && TF == k8888) {
    // A texel's bytes are its components: each to a 16-bit lane.
    const uint8_t* row = R.tptr + uint32_t(y) * R.rowbytes;
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= hi + 1; x += 4) {
      const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x * 4));
      __m128i* o = reinterpret_cast<__m128i*>(out + (x - base));
      _mm_storeu_si128(o, _mm_unpacklo_epi8(t, zero));
      _mm_storeu_si128(o + 1, _mm_unpackhi_epi8(t, zero));
    }
  } else if constexpr (TF == kT4 || TF == kT8) {
    // Two 4-bit texels a byte, the low one first; swizzled, the row's bytes
    // lie 16 to a block, a block every 128 bytes.
    const uint8_t* row = SWZ ? R.tptr + (uint32_t(y) >> 3) * R.blockrow + (uint32_t(y) & 7) * 16
                             : R.tptr + uint32_t(y) * R.rowbytes;
    auto at = [row](uint32_t xb) __attribute__((always_inline)) {
      return SWZ ? row[((xb >> 4) << 7) + (xb & 15)] : row[xb];
    };
    if constexpr (TF == kT8) for (; x <= hi; ++x) out[x - base] = spread[at(uint32_t(x))];
    if (TF == kT4 && room && g_avx512) {
      const int x0 = lo & ~15, end = std::min(R.tw, (hi + 16) & ~15);
      if (end - x0 >= 16) x = x0 + 2 * SpreadNibbles512(row, x0 >> 1, (end - x0) >> 1, SWZ, spread, out + (x0 - base));
    }
    if (TF == kT4 && (x & 1)) out[x - base] = spread[at(uint32_t(x) >> 1) >> 4], ++x;
    for (; TF == kT4 && x + 1 <= hi; x += 2) {
      if (g_avx512 && (x & 15) == 0) x += 2 * SpreadNibbles512(row, x >> 1, (hi + 1 - x) >> 1, SWZ, spread, out + (x - base));
      if (x + 1 > hi) break;
      const uint32_t b = at(uint32_t(x) >> 1);
      out[x - base] = spread[b & 15], out[x + 1 - base] = spread[b >> 4];
    }
  }
  for (; x <= hi; ++x) out[x - base] = SpreadAt<TF, SWZ>(x, y, spread);
}

// Columns c0 to c1 (at most kRowCols) of row y: element j is the texel at
// column c0 + j after wrapping or clamping.
template <int TF, bool SWZ>
const uint64_t* DecodedCols(int y, int c0, int c1) {
  bool found;
  RowCache& rc = KeptRow(g_rows, g_row_next, y, c0, c1, found);
  if (found) return rc.texel() + (c0 - rc.c0);
  const uint64_t* spread = TF == kT4 || TF == kT8 ? SpreadLut() : nullptr;
  // Inside the texture a column is its texel; outside, one by one.
  const int a = std::max(c0, 0), b = std::min(c1, R.tw - 1);
  if (a <= b) {
    DecodeRow<TF, SWZ>(rc.texel(), c0, y, a, b, spread, true);
    for (int c = c0; c < a; ++c) rc.texel()[c - c0] = SpreadAt<TF, SWZ>(WrapU(c), y, spread);
    for (int c = b + 1; c <= c1; ++c) rc.texel()[c - c0] = SpreadAt<TF, SWZ>(WrapU(c), y, spread);
  } else {
    for (int c = c0; c <= c1; ++c) rc.texel()[c - c0] = SpreadAt<TF, SWZ>(WrapU(c), y, spread);
  }
  return rc.texel();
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
  int i = 0;
  const int64_t u_last = int64_t(u) + int64_t(du) * (n - 1);
  if (std::min<int64_t>(u, u_last) > INT32_MIN && std::max<int64_t>(u, u_last) <= INT32_MAX) {
    // Four pixels a step as the loop below takes each: the coordinate cut toward
    // zero (its size shifted, its sign put back), its column, its weight.
    const __m128i step = _mm_set1_epi32(int32_t(uint32_t(du) * 4u)), eight = _mm_set1_epi32(8),
                  first = _mm_set1_epi32(c0), fifteen = _mm_set1_epi32(15);
    __m128i uv = _mm_set_epi32(int32_t(uint32_t(u) + 3u * uint32_t(du)), int32_t(uint32_t(u) + 2u * uint32_t(du)),
                       int32_t(uint32_t(u) + uint32_t(du)), u);
    for (; i + 4 <= n; i += 4, uv = _mm_add_epi32(uv, step)) {
      const __m128i sign = _mm_srai_epi32(uv, 31);
      const __m128i mag = _mm_srli_epi32(_mm_sub_epi32(_mm_xor_si128(uv, sign), sign), 12);
      const __m128i bu = _mm_sub_epi32(_mm_sub_epi32(_mm_xor_si128(mag, sign), sign), eight);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p.col + i), _mm_sub_epi32(_mm_srai_epi32(bu, 4), first));
      const __m128i f16 = _mm_packs_epi32(_mm_and_si128(bu, fifteen), _mm_and_si128(bu, fifteen));
      const __m128i pairs = _mm_unpacklo_epi16(f16, f16);
      _mm_store_si128(reinterpret_cast<__m128i*>(p.weight[i]), _mm_unpacklo_epi32(pairs, pairs));
      _mm_store_si128(reinterpret_cast<__m128i*>(p.weight[i + 2]), _mm_unpackhi_epi32(pairs, pairs));
    }
    uu += int64_t(du) * i;
  }
  for (; i < n; ++i, uu += du) {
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


// The texture rows a span of constant v reads (after wrapping), its
// vertical weight, and the columns it reads: from the first pixel's to the
// last's and its neighbour (u moves one way along a span).
struct RowSpan {
  int y0, y1, wv, c0, c1;
};

// False: the span's columns lie too far apart for kept rows (a strong
// minification).
GE_INLINE bool RowSpanOf(const Span& s, int n, RowSpan& rs) {
  const int bv = Sub16(s.v) - 8;
  rs.y0 = WrapV(bv >> 4), rs.y1 = WrapV((bv >> 4) + 1);
  rs.wv = bv & 15;
  const int64_t u_last = int64_t(s.u) + int64_t(s.du) * (n - 1);
  if (u_last < INT32_MIN || u_last > INT32_MAX) return false;
  const int ca = (Sub16(s.u) - 8) >> 4, cb = (Sub16(int32_t(u_last)) - 8) >> 4;
  rs.c0 = std::min(ca, cb), rs.c1 = std::max(ca, cb) + 1;
  return rs.c1 - rs.c0 < kRowCols;
}

template <int TF, bool SWZ>
GE_INLINE bool LerpRows(const Span& s, int n, RowPair& rp) {
  RowSpan rs;
  if (!RowSpanOf(s, n, rs)) return false;
  rp.h0 = LerpedRow<TF, SWZ>(rs.y0, s.u, s.du, n, rs.c0, rs.c1);
  rp.h1 = LerpedRow<TF, SWZ>(rs.y1, s.u, s.du, n, rs.c0, rs.c1);
  rp.wv = _mm_set1_epi16(int16_t(rs.wv));
  return true;
}

// (16 a + (b - a) f) >> 4 in 16-bit lanes.
GE_INLINE __m128i Lerp16(__m128i a, __m128i b, __m128i f) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(a, 4), _mm_mullo_epi16(_mm_sub_epi16(b, a), f)), 4);
}
GE_AVX512 GE_INLINE __m512i Lerp16(__m512i a, __m512i b, __m512i f) {
  return _mm512_srli_epi16(_mm512_add_epi16(_mm512_slli_epi16(a, 4), _mm512_mullo_epi16(_mm512_sub_epi16(b, a), f)), 4);
}

// Eight 32-bit lanes sign-extended to 64 bits; the zeroing form, as the
// plain one's undefined pass-through makes GCC warn of uninitialised values.
GE_AVX512 GE_INLINE __m512i Widen64(__m256i x) { return _mm512_maskz_cvtepi32_epi64(0xFF, x); }

// Pixel i of a span's two rows (decoded columns from c0) lerped across and
// down, as the kept rows' lerps make it.
GE_INLINE uint32_t LerpBothOne(const uint64_t* cols0, const uint64_t* cols1, int c0, int32_t u, __m128i wv) {
  const int bu = Sub16(u) - 8;
  const int c = (bu >> 4) - c0;
  const __m128i f = _mm_set1_epi16(int16_t(bu & 15));
  const __m128i p0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cols0 + c));
  const __m128i p1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cols1 + c));
  const __m128i h0 = Lerp16(p0, _mm_unpackhi_epi64(p0, p0), f), h1 = Lerp16(p1, _mm_unpackhi_epi64(p1, p1), f);
  const __m128i v = Lerp16(h0, h1, wv);
  return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
}

// Both rows' texels lerped across and down in one pass, eight pixels a step
// (AVX-512), into t: for spans whose rows' lerps no other span reads again
// (each row of a sheared floor starts at another u), and the rows of a
// scaled rectangle, where the second row's lerps cost less than keeping
// them. A step's pixels read within sixteen neighbouring columns (a step
// under two texels), picked from two vectors by a permute; a step whose
// columns lie further apart takes the same sums one pixel at a time. The
// columns' arrays are read up to fifteen past a step's first column
// (RowCache's room past its columns).
GE_AVX512 void LerpBoth512(const uint64_t* cols0, const uint64_t* cols1, const RowSpan& rs, int32_t u, int32_t du,
                           int n, uint32_t* t) {
  const __m128i wv = _mm_set1_epi16(int16_t(rs.wv));
  const __m512i wv512 = _mm512_set1_epi16(int16_t(rs.wv));
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i uv = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(du)));
  const __m256i step = _mm256_set1_epi32(int32_t(uint32_t(du) * 8u)), eight = _mm256_set1_epi32(8),
                first = _mm256_set1_epi32(rs.c0), fifteen = _mm256_set1_epi32(15);
  const __m512i one = _mm512_set1_epi64(1);
  int i = 0;
  for (; i < n; i += 8, uv = _mm256_add_epi32(uv, step)) {
    // The last step's pixels past the span are made and not stored (their
    // picks stay inside the two vectors).
    const int left = std::min(8, n - i);
    // The coordinate cut toward zero (its size shifted, its sign put back),
    // its column and its weight, as PlanColumns takes them.
    const __m256i sign = _mm256_srai_epi32(uv, 31);
    const __m256i mag = _mm256_srli_epi32(_mm256_sub_epi32(_mm256_xor_si256(uv, sign), sign), 12);
    const __m256i bu = _mm256_sub_epi32(_mm256_sub_epi32(_mm256_xor_si256(mag, sign), sign), eight);
    const __m256i c = _mm256_sub_epi32(_mm256_srai_epi32(bu, 4), first);
    const int ca = _mm_cvtsi128_si32(_mm256_castsi256_si128(c));
    const int cb = _mm_cvtsi128_si32(_mm256_castsi256_si128(_mm256_permutevar8x32_epi32(c, _mm256_set1_epi32(left - 1))));
    const int lo = std::min(ca, cb);
    if (std::max(ca, cb) - lo > 14) {
      for (int j = 0; j < left; ++j) {
        t[i + j] = LerpBothOne(cols0, cols1, rs.c0, int32_t(uint32_t(u) + uint32_t(du) * uint32_t(i + j)), wv);
      }
      continue;
    }
    const __m512i idx = Widen64(_mm256_sub_epi32(c, _mm256_set1_epi32(lo)));
    const __m512i idx1 = _mm512_add_epi64(idx, one);
    const __m512i f64 = Widen64(_mm256_and_si256(bu, fifteen));
    const __m512i f = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(f64, 0), 0);
    const __m512i lo0 = _mm512_loadu_si512(cols0 + lo), hi0 = _mm512_loadu_si512(cols0 + lo + 8);
    const __m512i lo1 = _mm512_loadu_si512(cols1 + lo), hi1 = _mm512_loadu_si512(cols1 + lo + 8);
    const __m512i h0 = Lerp16(_mm512_permutex2var_epi64(lo0, idx, hi0), _mm512_permutex2var_epi64(lo0, idx1, hi0), f);
    const __m512i h1 = Lerp16(_mm512_permutex2var_epi64(lo1, idx, hi1), _mm512_permutex2var_epi64(lo1, idx1, hi1), f);
    _mm256_mask_storeu_epi32(t + i, __mmask8((1u << left) - 1), _mm512_maskz_cvtepi16_epi8(~0u, Lerp16(h0, h1, wv512)));
  }
}

// 4-bit rows as their table's colours, bytes as they are (the kept rows of
// LerpBoth4's, per primitive as RowCache's): columns c0 to c1 of row y,
// each the texel its column wraps or clamps to, with room before them for
// DecodeRow4's whole steps and past them for those and the reads of 32
// columns from any column of them.
struct RowCache4 {
  uint64_t serial = 0;
  int y = -1;
  int c0 = 0, c1 = -1;
  alignas(64) uint32_t store[16 + kRowCols + 32];
  uint32_t* texel() { return store + 16; }
};
RowCache4 g_rows4[4];
int g_row4_next = 0;

// Texels lo to hi (inside the texture) of 4-bit row y into out[x - base],
// sixteen a step from the sixteenth column at or before lo up to sixteen
// past hi inside the texture (out has sixteen to spare before lo's and
// past hi's), their indices picking from the table's sixteen colours in
// one vector (AVX-512).
template <bool SWZ>
GE_AVX512 void DecodeRow4(uint32_t* out, int base, int y, int lo, int hi) {
  const uint8_t* row = SWZ ? R.tptr + (uint32_t(y) >> 3) * R.blockrow + (uint32_t(y) & 7) * 16
                           : R.tptr + uint32_t(y) * R.rowbytes;
  const __m512i lut = _mm512_loadu_si512(R.lut);
  const __m128i low4 = _mm_set1_epi8(15);
  int x = lo & ~15;
  const int end = std::min(R.tw, (hi + 16) & ~15);
  for (; x + 16 <= end; x += 16) {
    // Eight bytes of one swizzled block (a block holds sixteen).
    const uint32_t xb = uint32_t(x) >> 1;
    const uint8_t* b8 = SWZ ? row + ((xb >> 4) << 7) + (xb & 15) : row + xb;
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b8));
    const __m128i nib = _mm_unpacklo_epi8(_mm_and_si128(b, low4), _mm_and_si128(_mm_srli_epi16(b, 4), low4));
    _mm512_storeu_si512(out + (x - base), _mm512_maskz_permutexvar_epi32(0xFFFF, _mm512_maskz_cvtepu8_epi32(0xFFFF, nib), lut));
  }
  for (x = std::max(x, lo); x <= hi; ++x) out[x - base] = R.lut[TexIndex<kT4, SWZ>(x, y)];
}

// The kept row holding columns c0 to c1 of row y, decoded into the next
// in turn unless that one is `held` (the other row a span reads).
template <bool SWZ>
RowCache4& DecodedCols4(int y, int c0, int c1, const RowCache4* held = nullptr) {
  bool found;
  RowCache4& rc = KeptRow(g_rows4, g_row4_next, y, c0, c1, found, held);
  if (found) return rc;
  const int a = std::max(c0, 0), b = std::min(c1, R.tw - 1);
  if (a <= b) DecodeRow4<SWZ>(rc.texel(), c0, y, a, b);
  // Outside the texture, one column at a time.
  const auto outside = [&](int c) { rc.texel()[c - c0] = R.lut[TexIndex<kT4, SWZ>(WrapU(c), y)]; };
  for (int c = c0; c <= std::min(c1, a - 1); ++c) outside(c);
  for (int c = std::max(c0, b + 1); c <= c1; ++c) outside(c);
  return rc;
}

// Pixel i of LerpBoth4's, one channel at a time: a(16 - f) + b f is the
// 16 a + (b - a) f of the spread rows' lerps.
GE_INLINE uint32_t LerpBoth4One(const uint32_t* cols0, const uint32_t* cols1, int c0, int32_t u, int wv) {
  const int bu = Sub16(u) - 8;
  const int c = (bu >> 4) - c0, f = bu & 15;
  uint32_t out = 0;
  for (int k = 0; k < 32; k += 8) {
    const uint32_t h0 = (((cols0[c] >> k) & 0xFF) * uint32_t(16 - f) + ((cols0[c + 1] >> k) & 0xFF) * uint32_t(f)) >> 4;
    const uint32_t h1 = (((cols1[c] >> k) & 0xFF) * uint32_t(16 - f) + ((cols1[c + 1] >> k) & 0xFF) * uint32_t(f)) >> 4;
    out |= ((h0 * uint32_t(16 - wv) + h1 * uint32_t(wv)) >> 4) << k;
  }
  return out;
}

// LerpBoth512's lerps of a 4-bit texture's rows, sixteen pixels a step from
// rows of the table's colours as bytes: a pixel's two texels' channels side
// by side, weighed (16 - f, f) and summed in one multiply-add (exactly the
// 16 a + (b - a) f of 16-bit lanes, at most 4080), across and then down. A
// step's pixels read within 32 neighbouring columns (under two texels a
// pixel), picked from two vectors; a step whose columns lie further apart
// takes the same sums one pixel at a time. The rows are read up to 31
// columns past a step's first one (RowCache4's room).
GE_AVX512 void LerpBoth4(const uint32_t* cols0, const uint32_t* cols1, const RowSpan& rs, int32_t u, int32_t du, int n,
                         uint32_t* t) {
  const __m512i lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  __m512i uv = _mm512_add_epi32(_mm512_set1_epi32(u), _mm512_mullo_epi32(lanes, _mm512_set1_epi32(du)));
  const __m512i step = _mm512_set1_epi32(int32_t(uint32_t(du) * 16u)), eight = _mm512_set1_epi32(8),
                first = _mm512_set1_epi32(rs.c0), fifteen = _mm512_set1_epi32(15), sixteen = _mm512_set1_epi32(16),
                one = _mm512_set1_epi32(1);
  const __m512i down = _mm512_set1_epi16(int16_t((rs.wv << 8) | (16 - rs.wv)));
  for (int i = 0; i < n; i += 16, uv = _mm512_add_epi32(uv, step)) {
    // The last step's pixels past the span are made and not stored (their
    // picks stay inside the two vectors).
    const int left = std::min(16, n - i);
    const __m512i sign = _mm512_maskz_srai_epi32(0xFFFF, uv, 31);
    const __m512i mag = _mm512_maskz_srli_epi32(0xFFFF, _mm512_sub_epi32(_mm512_xor_si512(uv, sign), sign), 12);
    const __m512i bu = _mm512_sub_epi32(_mm512_sub_epi32(_mm512_xor_si512(mag, sign), sign), eight);
    const __m512i c = _mm512_sub_epi32(_mm512_maskz_srai_epi32(0xFFFF, bu, 4), first);
    alignas(64) int32_t cs[16];
    _mm512_store_si512(cs, c);
    const int ca = cs[0], cb = cs[left - 1];
    const int lo = std::min(ca, cb);
    if (std::max(ca, cb) - lo > 30) {
      for (int j = 0; j < left; ++j) {
        t[i + j] = LerpBoth4One(cols0, cols1, rs.c0, int32_t(uint32_t(u) + uint32_t(du) * uint32_t(i + j)), rs.wv);
      }
      continue;
    }
    const __m512i idx = _mm512_sub_epi32(c, _mm512_set1_epi32(lo)), idx1 = _mm512_add_epi32(idx, one);
    // Each pixel's weights (16 - f, f) as a word, twice in its lane.
    const __m512i f = _mm512_and_si512(bu, fifteen);
    const __m512i w = _mm512_or_si512(_mm512_sub_epi32(sixteen, f), _mm512_maskz_slli_epi32(0xFFFF, f, 8));
    const __m512i w2 = _mm512_or_si512(w, _mm512_maskz_slli_epi32(0xFFFF, w, 16));
    const __m512i wlo = _mm512_maskz_unpacklo_epi32(0xFFFF, w2, w2), whi = _mm512_maskz_unpackhi_epi32(0xFFFF, w2, w2);
    auto across = [&](const uint32_t* cols) __attribute__((always_inline, target("avx2,avx512f,avx512bw,avx512vl"))) {
      const __m512i v0 = _mm512_loadu_si512(cols + lo), v1 = _mm512_loadu_si512(cols + lo + 16);
      const __m512i a = _mm512_permutex2var_epi32(v0, idx, v1), b = _mm512_permutex2var_epi32(v0, idx1, v1);
      const __m512i l = _mm512_srli_epi16(_mm512_maddubs_epi16(_mm512_unpacklo_epi8(a, b), wlo), 4);
      const __m512i h = _mm512_srli_epi16(_mm512_maddubs_epi16(_mm512_unpackhi_epi8(a, b), whi), 4);
      return _mm512_packus_epi16(l, h);
    };
    const __m512i h0 = across(cols0), h1 = across(cols1);
    const __m512i l = _mm512_srli_epi16(_mm512_maddubs_epi16(_mm512_unpacklo_epi8(h0, h1), down), 4);
    const __m512i h = _mm512_srli_epi16(_mm512_maddubs_epi16(_mm512_unpackhi_epi8(h0, h1), down), 4);
    _mm512_mask_storeu_epi32(t + i, __mmask16((1u << left) - 1), _mm512_packus_epi16(l, h));
  }
}

// Bilinear along a row of constant v (rectangles): the two rows' texels of
// the current pair of columns are kept, so each column is read once.
template <int TF, bool SWZ>
void LinearRow(const Span& s, uint32_t* col) {
  const int n = s.x1 - s.x0;
  const uint32_t prim = s.color;
  uint32_t keep = 0, add = 0;
  const bool as_is = AsIs(prim, keep, add);
  RowSpan rs;
  if (g_avx512 && RowSpanOf(s, n, rs)) {
    if constexpr (TF == kT4) {
      RowCache4& row0 = DecodedCols4<SWZ>(rs.y0, rs.c0, rs.c1);
      RowCache4& row1 = DecodedCols4<SWZ>(rs.y1, rs.c0, rs.c1, &row0);
      LerpBoth4(row0.texel() + (rs.c0 - row0.c0), row1.texel() + (rs.c0 - row1.c0), rs, s.u, s.du, n, col);
    } else {
      const uint64_t* cols0 = DecodedCols<TF, SWZ>(rs.y0, rs.c0, rs.c1);
      const uint64_t* cols1 = DecodedCols<TF, SWZ>(rs.y1, rs.c0, rs.c1);
      LerpBoth512(cols0, cols1, rs, s.u, s.du, n, col);
    }
    if (as_is) {
      // Modulate by white with the texture's alpha leaves the texels as they are.
      if (keep != ~0u || add != 0) {
        for (int i = 0; i < n; ++i) col[i] = (col[i] & keep) | add;
      }
    } else {
      for (int i = 0; i < n; ++i) col[i] = TexFunc(prim, col[i]);
    }
    return;
  }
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

// Bilinear along a span of constant u (a picture turned a quarter to its
// rectangle and scaled, drawn as triangles): its two columns and their
// weight are the span's, and each texture row's lerp of them is made once
// for the pixels that read it, as Sample makes it.
template <int TF, bool SWZ>
void LinearColumn(const Span& s, uint32_t* col) {
  const int n = s.x1 - s.x0;
  const uint32_t prim = s.color;
  uint32_t keep = 0, add = 0;
  const bool as_is = AsIs(prim, keep, add);
  const int bu = Sub16(s.u) - 8;
  const int fu = bu & 15, u0 = WrapU(bu >> 4), u1 = WrapU((bu >> 4) + 1);
  auto across = [&](int y) __attribute__((always_inline)) {
    return Lerp(Spread(Texel<TF, SWZ>(u0, y)), Spread(Texel<TF, SWZ>(u1, y)), fu);
  };
  int cached = INT32_MIN;
  uint64_t top = 0, bot = 0;  // rows `cached` and the one below, lerped across
  int32_t v = s.v;
  for (int i = 0; i < n; ++i, v += s.dv) {
    const int bv = Sub16(v) - 8;
    const int r = bv >> 4;
    if (r != cached) {
      top = r == cached + 1 ? bot : across(WrapV(r));
      bot = across(WrapV(r + 1));
      cached = r;
    }
    const uint32_t t = Unspread(Lerp(top, bot, bv & 15));
    col[i] = as_is ? (t & keep) | add : TexFunc(prim, t);
  }
}

template <int TF, bool SWZ>
void SrcLinear(const Span& s, uint32_t* col) {
  if (g_sse2 && s.dv == 0 && !s.gouraud) return LinearRow<TF, SWZ>(s, col);
  if (g_sse2 && s.du == 0 && !s.gouraud) return LinearColumn<TF, SWZ>(s, col);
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

template <int TF>
SrcFn LinearFor(bool swz) {
  return swz ? &SrcLinear<TF, true> : &SrcLinear<TF, false>;
}

}  // namespace

template <int TF>
bool LinearRowPair(const Span& s, int n, RowPair& rp) {
  return LerpRows<TF, false>(s, n, rp);
}
template bool LinearRowPair<k5650>(const Span&, int, RowPair&);
template bool LinearRowPair<k5551>(const Span&, int, RowPair&);
template bool LinearRowPair<k4444>(const Span&, int, RowPair&);
template bool LinearRowPair<k8888>(const Span&, int, RowPair&);

SrcFn ChooseLinearSrc() {
  return ByTexFormat([]<int TF>() { return LinearFor<TF>(R.swz); });
}

void ResetLinearRows() {
  for (RowCache& rc : g_rows) rc = RowCache{};
  for (RowCache4& rc : g_rows4) rc.serial = 0;
  for (LerpCache& lc : g_lerps) lc = LerpCache{};
  g_plan.serial = 0;
}

}  // namespace pf::ge::raster::fast
