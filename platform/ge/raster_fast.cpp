// The rasteriser's fast paths. The state is decoded once per change, not
// per pixel. Each primitive picks its path once: a source that fills a
// span's colours (texels through the texture function) and an output that
// applies only what the state asks for (an alpha test, depth writes under a
// depth test whose outcome is known for the whole primitive, the common
// blends; groups of pixels all opaque or all clear skip the blend's
// arithmetic; 32-bit texels drawn as they are, texel for pixel, are read by
// the output where they lie). Colour-indexed textures drawn with one colour
// fold the colour table, texture function, alpha test and blend into a
// per-index table. Anything else (stencil, colour test, logic operations,
// dither, masks, depth tests that read the buffer) takes every rule per
// pixel.
//
// Spans work on many pixels at once: SSE2's vectors (every x86-64 has them)
// take eight pixels of any output format, indices and texels a row at a
// time; byte shuffles (SSSE3) look 4-bit indices up in folded tables
// sixteen at a time and lerp scaled pictures one channel of sixteen pixels
// a vector; AVX2, where the processor has it, doubles each and gathers
// texels and table colours. The widest the processor has is taken at run
// time; held to none (SetFastPaths), every span goes one pixel at a time,
// the form the vector ones agree with bit for bit, and all of it draws
// exactly what the general path (raster.cpp) draws, one pixel at a time
// through every rule (SetFastPaths(false), for tests).
//
// This file holds the choice and the drivers that take a primitive's spans
// through its stages; the stages are in the files raster_fast.h names.
#include <emmintrin.h>
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "ge/raster_fast.h"
#include "ge/raster_kept.h"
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

bool CpuHasAvx512() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
         __builtin_cpu_supports("avx512vl");
}

bool CpuHasVbmi() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512vbmi") != 0;
}

}  // namespace

// Every machine of ours has byte shuffles; the paths without them stay for
// the others.
bool g_sse2 = true;
const bool g_has_ssse3 = CpuHasSsse3();
bool g_ssse3 = g_has_ssse3;
const bool g_has_avx2 = CpuHasAvx2();
bool g_avx2 = g_has_avx2;
const bool g_has_avx512 = CpuHasAvx512() && g_has_avx2 && g_has_ssse3;
bool g_avx512 = g_has_avx512;
const bool g_has_vbmi = g_has_avx512 && CpuHasVbmi();

namespace fast {

Stages g_st;
alignas(16) uint32_t g_col[kMaxSpan];
alignas(16) uint8_t g_idx[kMaxSpan];
alignas(16) uint8_t g_rowbuf[2][512];

// Drivers: every row of a rectangle (or one row of anything else).
void SpanSrcOut(const Span& s) {
  Span r = s;
  for (int i = 0; i < s.rows; ++i, ++r.y, r.v += s.vstep) {
    g_st.src(r, g_col);
    g_st.out(r, g_col);
  }
}

namespace {

// 32-bit texels that are the colours as they are (modulate by white or
// replace, RGBA), texel for pixel forward inside the texture: the output
// reads each row in the texture itself, unless that row shares memory
// with what the row writes. Other spans go through src and out.
// A row that repeats the texture along it (a wallpaper's image over the
// screen) takes the colours SpanSrcOut's source gives for it, which come
// from its texture row alone (Texels' runs): made once for each texture
// row of the rectangle and kept in a slot by the row, where no row the
// rectangle writes lies in the texture.
constexpr int kRepeatSlots = 16;
// Where the output has a form of bits made once (ChooseRowBits), a slot's
// colours are made its bits too, unless they depend on the buffer.
alignas(64) uint32_t g_repeat_rows[kRepeatSlots][kMaxSpan];
alignas(64) uint16_t g_repeat_bits[kRepeatSlots][kMaxSpan];

void SpanRowsRepeated(const Span& s) {
  int held[kRepeatSlots];
  bool as_bits[kRepeatSlots];
  for (int& h : held) h = -1;
  Span r = s;
  for (int i = 0; i < s.rows; ++i, ++r.y, r.v += s.vstep) {
    const int ty = WrapV(Sub16(r.v) >> 4), slot = ty % kRepeatSlots;
    uint32_t* col = g_repeat_rows[slot];
    if (held[slot] != ty) {
      g_st.src(r, col);
      held[slot] = ty;
      as_bits[slot] = g_st.row_bits != nullptr && g_st.row_bits(col, s.x1 - s.x0, g_repeat_bits[slot]);
    }
    if (as_bits[slot]) g_st.bits_out(r, g_repeat_bits[slot]);
    else g_st.out(r, col);
  }
}

void SpanRowsAsIs(const Span& s) {
  const int n = s.x1 - s.x0;
  const int t0 = s.u >> 16;
  if (t0 + n > R.tw && g_sse2 && !s.gouraud && s.dv == 0 && s.du == 0x10000 && s.u >= 0 && !R.clamp_u &&
      int64_t(s.u) + int64_t(n - 1) * 0x10000 <= INT32_MAX && s.rows > 1 && RowsApartFromTexture(s)) {
    return SpanRowsRepeated(s);
  }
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

// A 16-bit row of texels into a row of the same format: each pixel the
// texel's colour bits, the buffer's stencil bits kept (Out's (old &
// stencil) | Enc(colour) of a texel decoded, where no bit changes).
template <int F>
GE_AVX2 int CopyRow16Avx2(uint8_t* p, const uint8_t* t, int n) {
  const __m256i keep = _mm256_set1_epi16(int16_t(StencilBits<F>()));
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    __m256i* q = reinterpret_cast<__m256i*>(p + 2 * i);
    const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + 2 * i));
    _mm256_storeu_si256(q, _mm256_or_si256(_mm256_and_si256(_mm256_loadu_si256(q), keep),
                                           _mm256_andnot_si256(keep, texels)));
  }
  return i;
}

template <int F>
void CopyRow16(uint8_t* p, const uint8_t* t, int n) {
  constexpr uint16_t keep = uint16_t(StencilBits<F>());
  int i = 0;
  if (g_avx2) i = CopyRow16Avx2<F>(p, t, n);
  if (g_sse2) {
    const __m128i k = _mm_set1_epi16(int16_t(keep));
    for (; i + 8 <= n; i += 8) {
      __m128i* q = reinterpret_cast<__m128i*>(p + 2 * i);
      const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 2 * i));
      _mm_storeu_si128(q, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(q), k), _mm_andnot_si128(k, texels)));
    }
  }
  for (; i < n; ++i) {
    const uint16_t old = Ld<uint16_t>(p + 2 * i), texel = Ld<uint16_t>(t + 2 * i);
    const uint16_t out = uint16_t((old & keep) | (texel & ~keep));
    std::memcpy(p + 2 * i, &out, 2);
  }
}

// 16-bit texels of the buffer's own format drawn as they are (modulate by
// white or replace) with no blend, alpha test or depth write, texel for
// pixel forward inside the texture (a port's picture shown at its size):
// each row of texels goes to the buffer as it is, unless it shares memory
// with the row it is written to. Other spans go through src and out.
template <int F>
void SpanRows16AsIs(const Span& s) {
  const int n = s.x1 - s.x0;
  const int t0 = s.u >> 16;
  if (s.gouraud || s.dv != 0 || s.du != 0x10000 || s.u < 0 || t0 + n > R.tw) return SpanSrcOut(s);
  Span r = s;
  for (int i = 0; i < s.rows; ++i, ++r.y, r.v += s.vstep) {
    const uint8_t* row = R.tptr + uint32_t(WrapV(Sub16(r.v) >> 4)) * R.rowbytes + uint32_t(t0) * 2;
    uint8_t* p = R.fb + (size_t(r.y) * R.fbw + r.x0) * 2;
    if (!(row + 2 * n <= p || p + 2 * n <= row)) {
      g_st.src(r, g_col);
      g_st.out(r, g_col);
      continue;
    }
    CopyRow16<F>(p, row, n);
  }
}

SpanFn ChooseRows16AsIs() {
  switch (R.fbfmt) {
    case k5650: return &SpanRows16AsIs<k5650>;
    case k5551: return &SpanRows16AsIs<k5551>;
    case k4444: return &SpanRows16AsIs<k4444>;
    default: return nullptr;
  }
}

void SpanFoldDirect(const Span& s) {
  if (g_st.walk && g_st.walk(s)) return;
  Span r = s;
  // A magnified picture's rows read each texture row several times: with v
  // fixed along the rows, a row's indices are those of its texture row
  // alone, and the row before's serve again.
  if (s.dv == 0 && s.rows > 1 && RowsApartFromTexture(s)) {
    int last = -1;
    for (int i = 0; i < s.rows; ++i, ++r.y, r.v += s.vstep) {
      const int ty = WrapV(Sub16(r.v) >> 4);
      if (ty != last) g_st.idx(r, g_idx), last = ty;
      g_st.fold(r, g_idx);
    }
    return;
  }
  for (int i = 0; i < s.rows; ++i, ++r.y, r.v += s.vstep) {
    g_st.idx(r, g_idx);
    g_st.fold(r, g_idx);
  }
}

void SpanFoldBlend(const Span& s) {
  if (g_st.fold_blend && g_st.fold_blend(s)) return;
  Span r = s;
  const int n = s.x1 - s.x0;
  for (int i = 0; i < s.rows; ++i, ++r.y, r.v += s.vstep) {
    g_st.idx(r, g_idx);
    FoldColours(g_idx, g_col, n);
    g_st.out(r, g_col);
  }
}

void SpanConst(const Span& s) {
  Span r = s;
  for (int i = 0; i < s.rows; ++i, ++r.y) g_st.cons(r);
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

bool RowsApartFromTexture(const Span& s) {
  const size_t bpp = R.fbfmt == k8888 ? 4 : 2;
  const uint8_t* fb0 = R.fb + size_t(s.y) * R.fbw * bpp;
  const uint8_t* fb1 = fb0 + size_t(s.rows) * R.fbw * bpp;
  const uint8_t* zb0 = reinterpret_cast<const uint8_t*>(R.zb + size_t(s.y) * R.zbw);
  const uint8_t* zb1 = zb0 + size_t(s.rows) * R.zbw * 2;
  // Past the farthest byte any texel can come from.
  const size_t rows = R.swz ? size_t(R.th + 7) / 8 * R.blockrow : size_t(R.th) * R.rowbytes;
  const uint8_t* t0 = R.tptr;
  const uint8_t* t1 = t0 + rows + size_t(R.tw) * 4;
  return (t1 <= fb0 || fb1 <= t0) && (t1 <= zb0 || zb1 <= t0);
}

bool UprightFoldSpans(SpanFn fn, bool& swz, bool& zw) {
  return fn == &SpanFoldDirect && g_st.walk && UprightFoldWalk(g_st.walk, swz, zw);
}

bool RefoldDirect(SpanFn fn, uint32_t color) {
  return fn == &SpanFoldDirect && R.tfmt == kT4 && PrepareFold(color) && g_fold.direct;
}

bool FoldTurnedSpans(SpanFn fn, const Span& first, int rows, int32_t u_step) {
  return fn == &SpanFoldDirect && first.rows == 1 && FoldTurnedRows4(first, rows, u_step);
}

}  // namespace fast

using namespace fast;

bool ChooseFastPath(SpanFn& fn, bool lin, bool one_color, uint32_t flat_color, bool zconst, uint32_t z) {
  g_st.via_src = false;
  const int zout = R.ztest ? DepthOutcome(zconst, z) : 1;
  if (!R.fast || zout < 0) {
    BuildLut();
    g_st.src = ChooseSrc(lin);
    g_st.out = ChooseGeneralOut();
    g_st.out_short = nullptr;
    g_st.bits_of = nullptr;
    g_st.out_bits = nullptr;
    fn = &SpanSrcOut;
    g_st.via_src = true;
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
    if (SpanFn rect = ChooseConstRect(bkind, zw)) {
      fn = rect;
      return true;
    }
    g_st.cons = ChooseConst(bkind, zw, flat_color);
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
      g_st.fold_blend = ChooseFoldBlend(R.bkind, zw, R.atest);
      fn = &SpanFoldBlend;
    }
    return true;
  }
  BuildLut();
  g_st.src = ChooseSrc(lin);
  g_st.out = ChooseOut(bkind, zw, atest);
  g_st.out_short = ChooseKeptOut(bkind, zw, atest);
  ChooseKeptBits(bkind, zw, atest, g_st.bits_of, g_st.out_bits);
  fn = &SpanSrcOut;
  g_st.via_src = true;
  // A scaled picture drawn as it is: its texels' colours straight to the buffer.
  // With depth writes, a picture of colour-table indices takes the tiles'.
  uint32_t keep, add;
  const bool plain = bkind == kBlendNone && !atest;
  SpanFn to16 = nullptr;
  if (lin && one_color && plain && AsIs(flat_color, keep, add) && (to16 = ChooseLinearTo16(zw)) != nullptr) {
    fn = to16;
  } else if (lin && one_color && (!plain || zw) && AsIs(flat_color, keep, add)) {
    if (SpanFn tiles = ChooseLinearTiles(bkind, atest)) fn = tiles;
  }
  if (!lin && one_color && R.tfmt == k8888 && !R.swz && AsIs(flat_color, keep, add) && keep == ~0u && add == 0) {
    fn = &SpanRowsAsIs;
    ChooseRowBits(bkind, zw, atest, g_st.row_bits, g_st.bits_out);
  }
  // Only the colour bits of a 16-bit texel reach a buffer of its format
  // without a blend or an alpha test.
  if (!lin && one_color && R.tfmt == R.fbfmt && R.tfmt != k8888 && !R.swz && bkind == kBlendNone && !atest && !zw &&
      AsIs(flat_color, keep, add)) {
    if (SpanFn rows = ChooseRows16AsIs()) fn = rows;
  }
  return true;
}

void ResetFastPaths() {
  ResetFolds();
  ResetBilinear();
  ResetKept();
}

}  // namespace pf::ge::raster
