// Colour-indexed textures drawn with one colour: the colour table, texture
// function, alpha test and blend folded into a per-index table (the bits a
// pixel becomes and the bits it keeps), drawn by bits without a branch; 4-bit
// rows on 16-bit buffers looked up sixteen pixels at once with byte shuffles
// (two rows with AVX2).
#include <emmintrin.h>
#include <immintrin.h>
#include <tmmintrin.h>

#include <algorithm>
#include <iterator>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ge/raster_fast.h"
#include "ge/raster_pixel.h"
#include "ge/raster_px16.h"
#include "ge/raster_sampler.h"

namespace pf::ge::raster::fast {

FoldView g_fold;

namespace {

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

// The pixels of sixteen indices.
GE_SSSE3 GE_INLINE Shuffled LookUpIndices(const Shuffled& tab, __m128i idx) {
  return {_mm_shuffle_epi8(tab.enc_lo, idx), _mm_shuffle_epi8(tab.enc_hi, idx), _mm_shuffle_epi8(tab.keep_lo, idx),
          _mm_shuffle_epi8(tab.keep_hi, idx)};
}

// The pixels of texel bytes b (sixteen, or eight from the low four bytes).
GE_SSSE3 GE_INLINE Shuffled LookUp(const Shuffled& tab, __m128i b) {
  const __m128i low4 = _mm_set1_epi8(15);
  return LookUpIndices(tab, _mm_unpacklo_epi8(_mm_and_si128(b, low4), _mm_and_si128(_mm_srli_epi16(b, 4), low4)));
}

// The same for bytes read last first (a mirrored row): each byte's high
// texel before its low one.
GE_SSSE3 GE_INLINE Shuffled LookUpBack(const Shuffled& tab, __m128i b) {
  const __m128i low4 = _mm_set1_epi8(15);
  return LookUpIndices(tab, _mm_unpacklo_epi8(_mm_and_si128(_mm_srli_epi16(b, 4), low4), _mm_and_si128(b, low4)));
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
// A folded span's rows one after another: each Next fills the row's depths
// when asked and gives its texel bytes (by byte from the texture row's
// first). The pixel stores may alias the state as far as the compiler
// knows: what the rows need is read once.
template <bool SWZ>
struct RowWalk {
  const uint16_t zc;
  const size_t zstride;
  uint16_t* zp;
  const uint8_t* tex;
  const uint32_t rowbytes;
  const bool clamp;
  const int vmask, vmax, n;
  const uint32_t lo, hi;
  const int32_t vstep;
  int32_t v;
  RowWalk(const Span& s, int t, int n_, bool zfill)
      : zc(uint16_t(DepthAt(s.z))), zstride(size_t(R.zbw)), zp(zfill ? R.zb + size_t(s.y) * R.zbw + s.x0 : nullptr),
        tex(R.tptr), rowbytes(R.rowbytes), clamp(R.clamp_v), vmask(R.wmask_v), vmax(R.max_v), n(n_),
        lo(uint32_t(t) >> 1), hi(uint32_t(t + n_ - 1) >> 1), vstep(s.vstep), v(s.v) {}
  GE_INLINE const uint8_t* Next() {
    if (zp) {
      FillDepthRow(zp, n, zc);
      zp += zstride;
    }
    const int ty = Sub16(v) >> 4;
    v += vstep;
    const int wy = clamp ? std::clamp(ty, 0, vmax) : ty & vmask;
    return SWZ ? TexRow<SWZ>(wy, lo, hi, g_rowbuf[0]) : tex + uint32_t(wy) * rowbytes;
  }
};

template <bool kWhole, bool SWZ>
GE_SSSE3 void FoldRowsShuffled(const Span& s, int t, int n, bool zfill) {
  const __m128i* tp = reinterpret_cast<const __m128i*>(g_fold.bytes);
  const Shuffled tab{_mm_load_si128(tp), _mm_load_si128(tp + 1), _mm_load_si128(tp + 2), _mm_load_si128(tp + 3)};
  const uint32_t* keep = g_fold.keep;
  const uint32_t* enc = g_fold.enc;
  const size_t stride = size_t(R.fbw) * 2;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * 2;
  RowWalk<SWZ> rows(s, t, n, zfill);
  for (int r = 0; r < s.rows; ++r, p += stride) {
    const uint8_t* row = rows.Next();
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

// A mirrored row of 4-bit texels from texel t back, n pixels, inside the
// texture, into a 16-bit buffer at p through the folded table: sixteen (then
// eight) pixels a step from the row's bytes turned end for end.
GE_SSSE3 void FoldMirroredRow(uint8_t* p, const uint8_t* row, int t, int n) {
  const __m128i* tp = reinterpret_cast<const __m128i*>(g_fold.bytes);
  const Shuffled tab{_mm_load_si128(tp), _mm_load_si128(tp + 1), _mm_load_si128(tp + 2), _mm_load_si128(tp + 3)};
  const uint32_t* keep = g_fold.keep;
  const uint32_t* enc = g_fold.enc;
  auto one = [&](int i, uint32_t idx) __attribute__((always_inline)) {
    uint8_t* q = p + 2 * i;
    WriteFb<k5650>(q, (ReadFb<k5650>(q) & keep[idx]) | enc[idx]);
  };
  int i = 0, k = t;
  if (!(k & 1)) one(i++, row[(k--) >> 1] & 15);
  // From here k is odd: texels k - 15 to k are bytes (k >> 1) - 7 to k >> 1.
  const __m128i back8 = _mm_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, -1, -1, -1, -1, -1, -1, -1, -1);
  for (; i + 16 <= n; i += 16, k -= 16) {
    const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + (k >> 1) - 7));
    const Shuffled px = LookUpBack(tab, _mm_shuffle_epi8(b, back8));
    Put8(p + 2 * i, _mm_unpacklo_epi8(px.keep_lo, px.keep_hi), _mm_unpacklo_epi8(px.enc_lo, px.enc_hi));
    Put8(p + 2 * i + 16, _mm_unpackhi_epi8(px.keep_lo, px.keep_hi), _mm_unpackhi_epi8(px.enc_lo, px.enc_hi));
  }
  if (i + 8 <= n) {
    const __m128i back4 = _mm_setr_epi8(3, 2, 1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i b = _mm_cvtsi32_si128(int32_t(Ld<uint32_t>(row + (k >> 1) - 3)));
    const Shuffled px = LookUpBack(tab, _mm_shuffle_epi8(b, back4));
    Put8(p + 2 * i, _mm_unpacklo_epi8(px.keep_lo, px.keep_hi), _mm_unpacklo_epi8(px.enc_lo, px.enc_hi));
    i += 8, k -= 8;
  }
  for (; i + 1 < n; i += 2, k -= 2) {
    const uint32_t b = row[k >> 1];
    one(i, b >> 4);
    one(i + 1, b & 15);
  }
  if (i < n) one(i, row[k >> 1] >> 4);
}

// Two rows at a time of whole rows (t even) from texel t, n pixels long:
// each Next fills the rows' depths when asked and gives the two rows' texel
// bytes from t (row0, row1) and where the first one's pixels go (at); Last
// draws an odd last row as FoldRowsShuffled does.
template <bool SWZ>
struct RowPairs {
  const Span& s;
  const size_t stride, zstride;
  uint8_t* p;
  uint16_t* zp;
  const uint8_t* tex;
  const uint32_t rowbytes;
  const bool clamp;
  const int vmask, vmax, t, n;
  const uint32_t lo, hi;
  const uint16_t zc;
  const bool zfill;
  int r = 0;
  int32_t v;
  uint8_t* at = nullptr;
  const uint8_t* row0 = nullptr;
  const uint8_t* row1 = nullptr;
  // Linear rows a texel a row, every one inside the texture (no wrap or
  // clamp reaches them): the next row is a row's bytes on (`step`).
  const uint8_t* next = nullptr;
  ptrdiff_t step = 0;
  RowPairs(const Span& s_, int t_, int n_, bool zfill_)
      : s(s_), stride(size_t(R.fbw) * 2), zstride(size_t(R.zbw)), p(R.fb + (size_t(s_.y) * R.fbw + s_.x0) * 2),
        zp(zfill_ ? R.zb + size_t(s_.y) * R.zbw + s_.x0 : nullptr), tex(R.tptr + t_ / 2), rowbytes(R.rowbytes),
        clamp(R.clamp_v), vmask(R.wmask_v), vmax(R.max_v), t(t_), n(n_), lo(uint32_t(t_) >> 1),
        hi(uint32_t(t_ + n_ - 1) >> 1), zc(uint16_t(DepthAt(s_.z))), zfill(zfill_), v(s_.v) {
    const int64_t last = int64_t(s.v) + int64_t(s.vstep) * (s.rows - 1);
    if (!SWZ && (s.vstep == 0x10000 || s.vstep == -0x10000) && s.v >= 0 && last >= 0 && (s.v >> 16) <= vmax &&
        (last >> 16) <= vmax) {
      // From v >= 0 a row's texel row is v's whole part, one on a row.
      next = tex + uint32_t(s.v >> 16) * rowbytes;
      step = s.vstep > 0 ? ptrdiff_t(rowbytes) : -ptrdiff_t(rowbytes);
    }
  }
  GE_INLINE bool Next() {
    if (r + 2 > s.rows) return false;
    if (zfill) {
      FillDepthRow(zp, n, zc);
      FillDepthRow(zp + zstride, n, zc);
      zp += 2 * zstride;
    }
    if (!SWZ && next) {
      row0 = next, row1 = next + step;
      next += 2 * step;
    } else {
      const int ty0 = Sub16(v) >> 4, ty1 = Sub16(v + s.vstep) >> 4;
      const int wy0 = clamp ? std::clamp(ty0, 0, vmax) : ty0 & vmask;
      const int wy1 = clamp ? std::clamp(ty1, 0, vmax) : ty1 & vmask;
      row0 = SWZ ? TexRowFrom<SWZ>(wy0, lo, hi, g_rowbuf[0]) : tex + uint32_t(wy0) * rowbytes;
      row1 = SWZ ? TexRowFrom<SWZ>(wy1, lo, hi, g_rowbuf[1]) : tex + uint32_t(wy1) * rowbytes;
    }
    at = p;
    p += 2 * stride;
    r += 2, v += 2 * s.vstep;
    return true;
  }
  void Last() const {
    if (r >= s.rows) return;
    Span last = s;
    last.y = s.y + r;
    last.v = v;
    last.rows = 1;
    FoldRowsShuffled<true, SWZ>(last, t, n, zfill);
  }
};

// FoldRowsShuffled's rows of eight pixels (t even: the text layers' cells),
// two rows a lookup (their texel bytes side by side), an odd last row as
// there.
// A cell of a linear texture whose rows are a texel row each, every one
// inside it, without depth writes (the text layers' cells): the rows' bytes
// a row's bytes apart, walked without RowPairs' row set-up. kSeven: a cell
// seven pixels wide, its rows put as eight whose last pixel keeps all its
// bits (the pixel after the cell, inside the buffer's row, written as it
// was).
template <bool kSeven>
GE_SSSE3 GE_INLINE bool FoldCellRowsInside(const Shuffled& tab, const Span& s, int t) {
  const int vmax = R.max_v;
  const int64_t last = int64_t(s.v) + int64_t(s.vstep) * (s.rows - 1);
  if (!((s.vstep == 0x10000 || s.vstep == -0x10000) && s.v >= 0 && last >= 0 && (s.v >> 16) <= vmax &&
        (last >> 16) <= vmax)) {
    return false;
  }
  if (kSeven && s.x0 + 8 > R.fbw) return false;
  const ptrdiff_t step = s.vstep > 0 ? ptrdiff_t(R.rowbytes) : -ptrdiff_t(R.rowbytes);
  const size_t stride = size_t(R.fbw) * 2;
  const uint8_t* row = R.tptr + t / 2 + size_t(uint32_t(s.v >> 16)) * R.rowbytes;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * 2;
  const __m128i eighth = kSeven ? _mm_setr_epi16(0, 0, 0, 0, 0, 0, 0, -1) : _mm_setzero_si128();
  auto put = [&](uint8_t* q, __m128i keep, __m128i bits) __attribute__((always_inline)) {
    if constexpr (kSeven) Put8(q, _mm_or_si128(keep, eighth), _mm_andnot_si128(eighth, bits));
    else Put8(q, keep, bits);
  };
  int r = 0;
  for (; r + 2 <= s.rows; r += 2, row += 2 * step, p += 2 * stride) {
    const __m128i b = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int32_t(Ld<uint32_t>(row))),
                                         _mm_cvtsi32_si128(int32_t(Ld<uint32_t>(row + step))));
    const Shuffled px = LookUp(tab, b);
    put(p, _mm_unpacklo_epi8(px.keep_lo, px.keep_hi), _mm_unpacklo_epi8(px.enc_lo, px.enc_hi));
    put(p + stride, _mm_unpackhi_epi8(px.keep_lo, px.keep_hi), _mm_unpackhi_epi8(px.enc_lo, px.enc_hi));
  }
  if (r < s.rows) {
    const Shuffled px = LookUp(tab, _mm_cvtsi32_si128(int32_t(Ld<uint32_t>(row))));
    put(p, _mm_unpacklo_epi8(px.keep_lo, px.keep_hi), _mm_unpacklo_epi8(px.enc_lo, px.enc_hi));
  }
  return true;
}

GE_SSSE3 GE_INLINE Shuffled FoldTable() {
  const __m128i* tp = reinterpret_cast<const __m128i*>(g_fold.bytes);
  return {_mm_load_si128(tp), _mm_load_si128(tp + 1), _mm_load_si128(tp + 2), _mm_load_si128(tp + 3)};
}

}  // namespace

GE_SSSE3 bool FoldSevenCell(const Span& s, int t) { return FoldCellRowsInside<true>(FoldTable(), s, t); }

namespace {

template <bool SWZ>
GE_SSSE3 void FoldCellRows(const Span& s, int t, bool zfill) {
  const Shuffled tab = FoldTable();
  if (!SWZ && !zfill && FoldCellRowsInside<false>(tab, s, t)) return;
  RowPairs<SWZ> rp(s, t, 8, zfill);
  while (rp.Next()) {
    const __m128i b = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int32_t(Ld<uint32_t>(rp.row0))),
                                         _mm_cvtsi32_si128(int32_t(Ld<uint32_t>(rp.row1))));
    const Shuffled px = LookUp(tab, b);
    Put8(rp.at, _mm_unpacklo_epi8(px.keep_lo, px.keep_hi), _mm_unpacklo_epi8(px.enc_lo, px.enc_hi));
    Put8(rp.at + rp.stride, _mm_unpackhi_epi8(px.keep_lo, px.keep_hi), _mm_unpackhi_epi8(px.enc_lo, px.enc_hi));
  }
  rp.Last();
}

// Sixteen pixels of a row: what they keep of the buffer, and their bits.
GE_AVX2 GE_INLINE void Put16(uint8_t* q, const __m256i& keep, const __m256i& bits) {
  __m256i* o = reinterpret_cast<__m256i*>(q);
  _mm256_storeu_si256(o, _mm256_or_si256(_mm256_and_si256(_mm256_loadu_si256(o), keep), bits));
}

// Indices i on (those below n) through a 16-entry folded table into a
// 16-bit buffer, sixteen a step by byte shuffles; returns where it stopped.
GE_SSSE3 int FoldIndices16(uint8_t* p, const uint8_t* idx, int i, int n) {
  const __m128i* tp = reinterpret_cast<const __m128i*>(g_fold.bytes);
  const __m128i el = _mm_load_si128(tp), eh = _mm_load_si128(tp + 1);
  const __m128i kl = _mm_load_si128(tp + 2), kh = _mm_load_si128(tp + 3);
  for (; i + 16 <= n; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(idx + i));
    const __m128i e0 = _mm_shuffle_epi8(el, x), e1 = _mm_shuffle_epi8(eh, x);
    const __m128i k0 = _mm_shuffle_epi8(kl, x), k1 = _mm_shuffle_epi8(kh, x);
    Put8(p + 2 * i, _mm_unpacklo_epi8(k0, k1), _mm_unpacklo_epi8(e0, e1));
    Put8(p + 2 * i + 16, _mm_unpackhi_epi8(k0, k1), _mm_unpackhi_epi8(e0, e1));
  }
  return i;
}

// The same, 32 a step (AVX2: sixteen a lane).
GE_AVX2 int FoldIndices32(uint8_t* p, const uint8_t* idx, int i, int n) {
  const __m128i* tp = reinterpret_cast<const __m128i*>(g_fold.bytes);
  const __m256i el = _mm256_broadcastsi128_si256(_mm_load_si128(tp));
  const __m256i eh = _mm256_broadcastsi128_si256(_mm_load_si128(tp + 1));
  const __m256i kl = _mm256_broadcastsi128_si256(_mm_load_si128(tp + 2));
  const __m256i kh = _mm256_broadcastsi128_si256(_mm_load_si128(tp + 3));
  for (; i + 32 <= n; i += 32) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(idx + i));
    const __m256i e0 = _mm256_shuffle_epi8(el, x), e1 = _mm256_shuffle_epi8(eh, x);
    const __m256i k0 = _mm256_shuffle_epi8(kl, x), k1 = _mm256_shuffle_epi8(kh, x);
    // Lane by lane: a holds pixels 0-7 and 16-23, b 8-15 and 24-31.
    const __m256i keep_a = _mm256_unpacklo_epi8(k0, k1), keep_b = _mm256_unpackhi_epi8(k0, k1);
    const __m256i bits_a = _mm256_unpacklo_epi8(e0, e1), bits_b = _mm256_unpackhi_epi8(e0, e1);
    Put16(p + 2 * i, _mm256_permute2x128_si256(keep_a, keep_b, 0x20), _mm256_permute2x128_si256(bits_a, bits_b, 0x20));
    Put16(p + 2 * i + 32, _mm256_permute2x128_si256(keep_a, keep_b, 0x31),
          _mm256_permute2x128_si256(bits_a, bits_b, 0x31));
  }
  return i;
}

// A folded table drawn by bits, without a branch: a texel that fails the
// alpha test (or blends to nothing) writes back what was there. A 16-entry
// table on a 16-bit buffer whose every index writes the depth (or none
// does) takes sixteen indices a step.
template <int F, bool ZW>
void OutFold(const Span& s, const uint8_t* idx) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * bpp;
  uint16_t* zp = R.zb + size_t(s.y) * R.zbw + s.x0;
  const FoldView& fd = g_fold;
  const int n = s.x1 - s.x0;
  int i = 0;
  bool depth_done = false;
  if constexpr (F != k8888) {
    if (fd.bytes && (!ZW || fd.zall)) {
      if constexpr (ZW) FillDepth(zp, n, s.z, s.dz);
      depth_done = true;
      if (g_avx2) i = FoldIndices32(p, idx, i, n);
      i = FoldIndices16(p, idx, i, n);
    }
  }
  int64_t z = s.z + int64_t(i) * s.dz;
  for (p += i * bpp; i < n; ++i, p += bpp) {
    const uint32_t k = idx[i];
    WriteFb<F>(p, (ReadFb<F>(p) & fd.keep[k]) | fd.enc[k]);
    if constexpr (ZW) {
      if (!depth_done) zp[i] = fd.zpass[k] ? uint16_t(DepthAt(z)) : zp[i];
      z += s.dz;
    }
  }
}

// A folded 16-entry table's bits and kept bits, low and high bytes apart, in
// both lanes (AVX2).
struct WideTable {
  __m256i enc_lo, enc_hi, keep_lo, keep_hi;
};
GE_AVX2 GE_INLINE WideTable LoadWideTable() {
  const __m128i* tp = reinterpret_cast<const __m128i*>(g_fold.bytes);
  return {_mm256_broadcastsi128_si256(_mm_load_si128(tp)), _mm256_broadcastsi128_si256(_mm_load_si128(tp + 1)),
          _mm256_broadcastsi128_si256(_mm_load_si128(tp + 2)), _mm256_broadcastsi128_si256(_mm_load_si128(tp + 3))};
}

// Two rows' sixteen pixels (a row's indices a lane) through the table into
// the buffer at q and, with `two`, q + stride.
GE_AVX2 GE_INLINE void PutRowPair(const WideTable& w, const __m256i& idx, uint8_t* q, size_t stride, bool two) {
  const __m256i el = _mm256_shuffle_epi8(w.enc_lo, idx), eh = _mm256_shuffle_epi8(w.enc_hi, idx);
  const __m256i kl = _mm256_shuffle_epi8(w.keep_lo, idx), kh = _mm256_shuffle_epi8(w.keep_hi, idx);
  // Lane by lane: a holds pixels 0-7 of each row, b pixels 8-15.
  const __m256i keep_a = _mm256_unpacklo_epi8(kl, kh), keep_b = _mm256_unpackhi_epi8(kl, kh);
  const __m256i bits_a = _mm256_unpacklo_epi8(el, eh), bits_b = _mm256_unpackhi_epi8(el, eh);
  Put16(q, _mm256_permute2x128_si256(keep_a, keep_b, 0x20), _mm256_permute2x128_si256(bits_a, bits_b, 0x20));
  if (two) {
    Put16(q + stride, _mm256_permute2x128_si256(keep_a, keep_b, 0x31), _mm256_permute2x128_si256(bits_a, bits_b, 0x31));
  }
}

// FoldRowsShuffled's whole rows (t even, n a multiple of sixteen) two at a
// time (AVX2: a row a lane), an odd last row as there.
template <bool SWZ>
GE_AVX2 void FoldRowPairsWide(const Span& s, int t, int n, bool zfill) {
  const WideTable w = LoadWideTable();
  const __m256i low4 = _mm256_set1_epi8(15);
  RowPairs<SWZ> rp(s, t, n, zfill);
  while (rp.Next()) {
    uint8_t* p = rp.at;
    const uint8_t* row0 = rp.row0;
    const uint8_t* row1 = rp.row1;
    const size_t stride = rp.stride;
    for (int i = 0; i < n; i += 16) {
      const __m256i b = _mm256_inserti128_si256(
          _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row0 + i / 2))),
          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row1 + i / 2)), 1);
      const __m256i idx = _mm256_unpacklo_epi8(_mm256_and_si256(b, low4), _mm256_and_si256(_mm256_srli_epi16(b, 4), low4));
      PutRowPair(w, idx, p + 2 * i, stride, true);
    }
  }
  rp.Last();
}

// The same with AVX-512's word forms (on 256-bit vectors): a row's sixteen
// indices as 16-bit words pick its pixels' bits and kept bits straight from
// the table's sixteen words, and one three-way logic step keeps what the
// table keeps of the pixels.
// The folded 16-entry table's bits and kept bits, entry i as word i.
struct WordTables {
  __m256i enc, keep;
};
GE_AVX512 GE_INLINE WordTables LoadWordTables() {
  const __m128i* tp = reinterpret_cast<const __m128i*>(g_fold.bytes);
  const __m128i el = _mm_load_si128(tp), eh = _mm_load_si128(tp + 1);
  const __m128i kl = _mm_load_si128(tp + 2), kh = _mm_load_si128(tp + 3);
  return {_mm256_set_m128i(_mm_unpackhi_epi8(el, eh), _mm_unpacklo_epi8(el, eh)),
          _mm256_set_m128i(_mm_unpackhi_epi8(kl, kh), _mm_unpacklo_epi8(kl, kh))};
}

// A word table in both halves of a 512-bit vector (indices below 16 pick
// from the low one).
GE_AVX512 GE_INLINE __m512i WordTables32(__m256i t) {
  return _mm512_maskz_inserti64x4(0xFF, _mm512_castsi256_si512(t), t, 1);
}

template <bool SWZ>
GE_AVX512 void FoldRowPairs512(const Span& s, int t, int n, bool zfill) {
  const WordTables words = LoadWordTables();
  const __m256i enc = words.enc, keep = words.keep;
  const __m128i low4 = _mm_set1_epi8(15);
  auto put = [&](uint8_t* q, __m128i idx8) __attribute__((always_inline, target("avx2,avx512f,avx512bw,avx512vl"))) {
    const __m256i idx = _mm256_cvtepu8_epi16(idx8);
    __m256i* o = reinterpret_cast<__m256i*>(q);
    // (old & kept) | bits.
    _mm256_storeu_si256(o, _mm256_ternarylogic_epi64(_mm256_loadu_si256(o), _mm256_permutexvar_epi16(idx, keep),
                                                      _mm256_permutexvar_epi16(idx, enc), 0xEA));
  };
  // A row's 32 pixels a step (512-bit vectors; the tables in both halves,
  // indices below 16 pick from the low one).
  const __m512i enc32 = WordTables32(enc), keep32 = WordTables32(keep);
  auto put32 = [&](uint8_t* q, __m256i idx8) __attribute__((always_inline, target("avx2,avx512f,avx512bw,avx512vl"))) {
    const __m512i idx = _mm512_cvtepu8_epi16(idx8);
    _mm512_storeu_si512(q, _mm512_ternarylogic_epi64(_mm512_loadu_si512(q), _mm512_permutexvar_epi16(idx, keep32),
                                                     _mm512_permutexvar_epi16(idx, enc32), 0xEA));
  };
  // A row's 32 indices in order from its sixteen bytes.
  auto indices32 = [&](const uint8_t* row) __attribute__((always_inline, target("avx2,avx512f,avx512bw,avx512vl"))) {
    const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row)));
    return _mm256_and_si256(_mm256_or_si256(b, _mm256_slli_epi16(b, 4)), _mm256_set1_epi16(0x0F0F));
  };
  RowPairs<SWZ> rp(s, t, n, zfill);
  while (rp.Next()) {
    int i = 0;
    for (; i + 32 <= n; i += 32) {
      put32(rp.at + 2 * i, indices32(rp.row0 + i / 2));
      put32(rp.at + 2 * i + rp.stride, indices32(rp.row1 + i / 2));
    }
    for (; i < n; i += 16) {
      const __m128i b = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(rp.row0 + i / 2)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rp.row1 + i / 2)));
      const __m128i lo = _mm_and_si128(b, low4), hi = _mm_and_si128(_mm_srli_epi16(b, 4), low4);
      // Each row's sixteen indices in order.
      put(rp.at + 2 * i, _mm_unpacklo_epi8(lo, hi));
      put(rp.at + 2 * i + rp.stride, _mm_unpackhi_epi8(lo, hi));
    }
  }
  rp.Last();
}

// FoldRowsShuffled's rows of any first texel and length (sprites and tiles
// cut at the screen's edge: an odd first texel, a length not of whole
// vectors), sixteen pixels a step under masks (AVX-512), or a row of up to
// 32 at once: a step's lanes are texels from an even one; lanes before the
// span's first texel or past its last are neither drawn nor read past the
// row's bytes.
template <bool SWZ>
GE_AVX512 void FoldRowsMasked512(const Span& s, int t, int n, bool zfill) {
  const WordTables words = LoadWordTables();
  const size_t stride = size_t(R.fbw) * 2;
  const int odd = t & 1, lanes = odd + n;
  // Lane 0's pixel: one before the span's first when t is odd (never touched).
  uintptr_t p = reinterpret_cast<uintptr_t>(R.fb + (size_t(s.y) * R.fbw + s.x0) * 2) - uintptr_t(2 * odd);
  RowWalk<SWZ> rows(s, t, n, zfill);
  if (lanes <= 32) {
    // Up to 32 lanes (a sprite's row, a tile's): one step of 32 words a
    // row, under masks that are the same on every row.
    const __mmask32 draw = __mmask32((lanes == 32 ? ~0u : (1u << lanes) - 1) & (~0u << odd));
    const __mmask16 bytes = __mmask16((1u << ((lanes + 1) / 2)) - 1);
    const __m512i keep = WordTables32(words.keep), enc = WordTables32(words.enc);
    for (int r = 0; r < s.rows; ++r, p += stride) {
      const __m128i b = _mm_maskz_loadu_epi8(bytes, rows.Next() + rows.lo);
      const __m256i w = _mm256_cvtepu8_epi16(b);
      const __m512i idx =
          _mm512_cvtepu8_epi16(_mm256_and_si256(_mm256_or_si256(w, _mm256_slli_epi16(w, 4)), _mm256_set1_epi16(0x0F0F)));
      uint8_t* q = reinterpret_cast<uint8_t*>(p);
      const __m512i old = _mm512_maskz_loadu_epi16(draw, q);
      _mm512_mask_storeu_epi16(q, draw, _mm512_ternarylogic_epi64(old, _mm512_permutexvar_epi16(idx, keep),
                                                                 _mm512_permutexvar_epi16(idx, enc), 0xEA));
    }
    return;
  }
  for (int r = 0; r < s.rows; ++r, p += stride) {
    const uint8_t* row = rows.Next() + rows.lo;
    for (int g = 0; g < lanes; g += 16) {
      const int m = std::min(16, lanes - g);
      const __mmask16 draw = __mmask16(((1u << m) - 1) & (g == 0 ? ~0u << odd : ~0u));
      const __m128i b = _mm_maskz_loadu_epi8(__mmask16((1u << ((m + 1) / 2)) - 1), row + g / 2);
      // Each byte's two indices, the low one first, as words.
      const __m128i w = _mm_cvtepu8_epi16(b);
      const __m256i idx =
          _mm256_cvtepu8_epi16(_mm_and_si128(_mm_or_si128(w, _mm_slli_epi16(w, 4)), _mm_set1_epi16(0x0F0F)));
      uint8_t* q = reinterpret_cast<uint8_t*>(p + uintptr_t(2 * g));
      // (old & kept) | bits.
      const __m256i old = _mm256_maskz_loadu_epi16(draw, q);
      _mm256_mask_storeu_epi16(q, draw, _mm256_ternarylogic_epi64(old, _mm256_permutexvar_epi16(idx, words.keep),
                                                                 _mm256_permutexvar_epi16(idx, words.enc), 0xEA));
    }
  }
}

// Rows of 4-bit texels at a scale below two texels a pixel (planned, inside
// the texture, forward, linear) into a 16-bit buffer through a folded table,
// without depth writes: two rows a step (AVX2: a row a lane), each group of
// sixteen pixels its bytes picked and halved by the plan, then looked up as
// FoldRowPairsWide looks them up. A span's last group lies over the one
// before it: a folded pixel written again is the same pixel.
GE_AVX2 void FoldScaledRows(const Span& s, const ScaledPlan& plan, int t) {
  const WideTable w = LoadWideTable();
  const __m256i low4 = _mm256_set1_epi8(15);
  const size_t stride = size_t(R.fbw) * 2;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * 2;
  const uint8_t* tex = R.tptr + (t >> 1);
  const uint32_t rowbytes = R.rowbytes;
  const bool clamp = R.clamp_v;
  const int vmask = R.wmask_v, vmax = R.max_v;
  auto row_at = [&](int32_t v) __attribute__((always_inline)) {
    const int ty = Sub16(v) >> 4;
    return tex + uint32_t(clamp ? std::clamp(ty, 0, vmax) : ty & vmask) * rowbytes;
  };
  auto half = [&](const uint8_t* row) __attribute__((always_inline, target("avx2"))) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + plan.bytes - 8)));
  };
  int32_t v = s.v;
  for (int r = 0; r < s.rows; r += 2, v += 2 * s.vstep, p += 2 * stride) {
    const bool two = r + 1 < s.rows;
    const uint8_t* row0 = row_at(v);
    const uint8_t* row1 = two ? row_at(v + s.vstep) : row0;
    const __m256i both = plan.halves ? _mm256_inserti128_si256(_mm256_castsi128_si256(half(row0)), half(row1), 1)
                                     : _mm256_setzero_si256();
    for (int g = 0; g < plan.groups; ++g) {
      const __m256i b =
          plan.halves ? both
                      : _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(row1 + plan.base[g]),
                                            reinterpret_cast<const __m128i*>(row0 + plan.base[g]));
      const __m256i pick = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(plan.pick[g])));
      const __m256i high = _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(plan.high[g])));
      const __m256i at = _mm256_shuffle_epi8(b, pick);
      const __m256i idx = _mm256_and_si256(_mm256_blendv_epi8(at, _mm256_srli_epi16(at, 4), high), low4);
      PutRowPair(w, idx, p + 2 * plan.start[g], stride, two);
    }
  }
}

// Forward rows of 4-bit texels from texel t, n pixels, inside the texture,
// into a 16-bit buffer through the folded table's bytes (FoldWalk's rows
// of every texel writing the depth, or none).
template <bool SWZ>
void FoldForward4(const Span& s, int t, int n, bool zw) {
  if (g_avx512 && t % 2 == 0 && n % 16 == 0 && s.rows >= 2) FoldRowPairs512<SWZ>(s, t, n, zw);
  else if (g_avx2 && t % 2 == 0 && n % 16 == 0 && s.rows >= 2) FoldRowPairsWide<SWZ>(s, t, n, zw);
  else if (t % 2 == 0 && n == 8 && s.rows >= 2) FoldCellRows<SWZ>(s, t, zw);
  else if (!SWZ && !zw && t % 2 == 0 && n == 7 && g_ssse3 && FoldSevenCell(s, t)) return;
  else if (t % 2 == 0 && n % 8 == 0) FoldRowsShuffled<true, SWZ>(s, t, n, zw);
  else if (g_avx512) FoldRowsMasked512<SWZ>(s, t, n, zw);
  else FoldRowsShuffled<false, SWZ>(s, t, n, zw);
}

// The same for the rows of a texture walked texel for pixel, inside it, at
// one depth (sprites and tiles, mirrored or not), without the indices' stop
// in between. False: not such rows.
template <int TF, int F, bool ZW, bool SWZ>
bool FoldWalk(const Span& s) {
  const int n = s.x1 - s.x0;
  const int32_t u = s.u, du = s.du;
  if constexpr (TF == kT4 && F != k8888 && !ZW && !SWZ) {
    // At a scale below two texels a pixel, forward inside the texture.
    if (g_avx2 && g_fold.bytes && s.dv == 0 && du > 0 && du < 0x20000 && du != 0x10000 && n >= 16 && u >= 0 &&
        (int64_t(u) + int64_t(du) * (n - 1)) >> 16 < R.tw) {
      const ScaledPlan& plan = PlanScaled(uint32_t(u) & 0x1FFFF, du, n);
      if (plan.ok) {
        FoldScaledRows(s, plan, u >> 16);
        return true;
      }
    }
  }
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
      FoldForward4<SWZ>(s, t, n, ZW);
      return true;
    }
  }
  // The bytes the rows' texels lie in.
  const uint32_t tlo = uint32_t(std::min(t, t + dir * (n - 1))), thi = uint32_t(std::max(t, t + dir * (n - 1)));
  const uint32_t lo = TF == kT4 ? tlo >> 1 : tlo, hi = TF == kT4 ? thi >> 1 : thi;
  const uint16_t zc = uint16_t(DepthAt(s.z));
  int32_t v = s.v;
  for (int r = 0; r < s.rows; ++r, v += s.vstep) {
    uint8_t* p = R.fb + (size_t(s.y + r) * R.fbw + s.x0) * bpp;
    uint16_t* zp = R.zb + size_t(s.y + r) * R.zbw + s.x0;
    const uint8_t* row = TexRow<SWZ>(WrapV(Sub16(v) >> 4), lo, hi, g_rowbuf[0]);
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
    if (ZW) FillDepthRow(zp, n, zc);
    if constexpr (TF == kT4 && F != k8888) {
      if (dir < 0 && g_fold.bytes) {
        FoldMirroredRow(p, row, t, n);
        continue;
      }
    }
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

template <int F>
struct FoldFor {
  static FoldFn Fold(bool zw) { return zw ? &OutFold<F, true> : &OutFold<F, false>; }
  template <bool SWZ>
  static WalkFn Walk(bool t4, bool zw) {
    if (t4) return zw ? &FoldWalk<kT4, F, true, SWZ> : &FoldWalk<kT4, F, false, SWZ>;
    return zw ? &FoldWalk<kT8, F, true, SWZ> : &FoldWalk<kT8, F, false, SWZ>;
  }
  static WalkFn Walk(bool t4, bool zw, bool swz) { return swz ? Walk<true>(t4, zw) : Walk<false>(t4, zw); }
};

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

// Folded tables of 4-bit textures, found by what they are made of: the
// sixteen colour-table entries as stored and the state. Programs switch
// among a few palettes from one sprite to the next; keyed by contents, an
// entry is never stale. Two entries a set: a frame's palettes and states (a
// hundred or two) then rarely drive one another out. The key is made in
// vectors and stored only with a new table (stores just made read back a
// vector at a time would wait for them).
constexpr int kFold4KeyVectors = 6;  // the entries (4), the state and two zero words (2)
struct Fold4Key {
  __m128i v[kFold4KeyVectors];
};
struct Fold4 {
  bool valid = false;
  alignas(16) uint32_t key[4 * kFold4KeyVectors];
  FoldTables<16> t;
  // The sixteen entries' bits and kept bits, low and high bytes apart.
  alignas(16) uint8_t bytes[4][16];
  // For 16-bit buffers, once the table is used again: each byte of texels
  // as two pixels (Fold4Pairs).
  bool pairs_ready = false;
  uint32_t serial = 0;  // moves whenever the entry takes another table
};
// Each byte of texels as two pixels, their bits (low half) and the bits they
// keep (high half): apart from the entries, which they would spread.
struct Fold4Pairs {
  uint64_t pairs[256];
};
constexpr int kFold4Sets = 256;
Fold4 g_fold4[kFold4Sets][2];
Fold4Pairs g_fold4_pairs[kFold4Sets][2];
uint8_t g_fold4_last[kFold4Sets];  // the way of each set used last
// The table found last, with the colour table's contents (their version)
// and the state it was found for: the next draw with both unchanged (the
// next sprite of a palette) takes it again without making its key. Only a
// look-up makes a table, and it then names the new one here.
struct LastFold4 {
  int set = -1, way = 0;
  uint64_t clut_version = 0;
  uint32_t state[kFoldStateWords] = {};
};
LastFold4 g_last_fold4;
// The table found for a colour table's contents (their version) and the
// state, a slot a version: a layer's tiles and a frame's sprites come back
// to a few palettes, each loaded again before its sprite, and the version
// stands for the contents (see Regs), so the key need not be made again.
struct FoldOfVersion {
  uint64_t version = 0;  // 0: none
  uint32_t state[kFoldStateWords] = {};
  int set = 0, way = 0;
  uint32_t serial = 0;  // the entry's when it was found
};
constexpr int kFoldOfVersionSlots = 256;
FoldOfVersion g_fold_of_version[kFoldOfVersionSlots];
uint32_t g_fold4_serial = 0;

// Table (set, way) for this draw; one used `again` first takes its pairs
// (for 16-bit buffers).
bool UseFold4(int set, int way, bool again) {
  Fold4& f = g_fold4[set][way];
  if (again && !f.pairs_ready && R.fbfmt != k8888) {
    Fold4Pairs& fp = g_fold4_pairs[set][way];
    for (uint32_t b = 0; b < 256; ++b) {
      const uint32_t lo = b & 15, hi = b >> 4;
      const uint32_t enc = f.t.enc[lo] | (f.t.enc[hi] << 16);
      const uint32_t keep = (f.t.keep[lo] & 0xFFFF) | (f.t.keep[hi] << 16);
      fp.pairs[b] = enc | (uint64_t(keep) << 32);
    }
    f.pairs_ready = true;
  }
  g_fold4_last[set] = uint8_t(way);
  g_fold.Show(f.t);
  g_fold.pairs = f.pairs_ready && g_sse2 ? g_fold4_pairs[set][way].pairs : nullptr;
  g_fold.bytes = g_ssse3 && R.fbfmt != k8888 ? f.bytes : nullptr;
  return true;
}

GE_INLINE bool SameKey(const uint32_t* stored, const Fold4Key& k) {
  __m128i diff = _mm_setzero_si128();
  for (int i = 0; i < kFold4KeyVectors; ++i) {
    diff = _mm_or_si128(diff, _mm_xor_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(stored) + i), k.v[i]));
  }
  return _mm_movemask_epi8(_mm_cmpeq_epi8(diff, _mm_setzero_si128())) == 0xFFFF;
}

// The key's set: its words two by two, each pair a product of the two
// (salted, each vector with salts of its own), summed (SSE2's 32 x 32 ->
// 64-bit multiplies, two a step, none waiting for another).
GE_INLINE int KeySet(const Fold4Key& k) {
  __m128i sum = _mm_setzero_si128();
  for (int i = 0; i < kFold4KeyVectors; ++i) {
    const __m128i salt = _mm_add_epi32(_mm_setr_epi32(int32_t(0x9E3779B9u), int32_t(0x85EBCA77u), int32_t(0xC2B2AE3Du),
                                                      int32_t(0x27D4EB2Fu)),
                                       _mm_set1_epi32(int32_t(0x6A09E667u * uint32_t(i))));
    const __m128i x = _mm_add_epi32(k.v[i], salt);
    sum = _mm_add_epi64(sum, _mm_mul_epu32(x, _mm_srli_epi64(x, 32)));
  }
  const uint64_t lo = uint64_t(_mm_cvtsi128_si64(sum)), hi = uint64_t(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sum, sum)));
  const uint64_t h = (lo ^ (hi >> 29) ^ (hi << 35)) * 0xBF58476D1CE4E5B9ull;
  return int(h >> 56);
}

}  // namespace

// Is the colour table of a 4- or 8-bit texture folded with one colour, the
// texture function and the alpha test into a per-index table, and is it ready?
bool PrepareFold(uint32_t color) {
  if (R.tfmt == kT4) {
    uint32_t state[kFoldStateWords];
    FoldStateKey(color, state);
    LastFold4& last = g_last_fold4;
    if (last.set >= 0 && last.clut_version == g_regs.clut_version &&
        std::memcmp(last.state, state, sizeof state) == 0) {
      return UseFold4(last.set, last.way, true);
    }
    FoldOfVersion& seen = g_fold_of_version[g_regs.clut_version & (kFoldOfVersionSlots - 1)];
    if (seen.version == g_regs.clut_version && std::memcmp(seen.state, state, sizeof state) == 0 &&
        g_fold4[seen.set][seen.way].serial == seen.serial) {
      last.set = seen.set, last.way = seen.way, last.clut_version = g_regs.clut_version;
      std::memcpy(last.state, state, sizeof state);
      return UseFold4(seen.set, seen.way, true);
    }
    const ClutXform x(state[1]);
    Fold4Key key;
    if (x.shift == 0 && (x.mask & 15) == 15) {
      // Indices 0-15 are entries start to start + 15, one after another.
      const uint8_t* e = g_regs.clut + x.start * (x.fmt == 3 ? 4 : 2);
      if (x.fmt == 3) {
        for (int h = 0; h < 4; ++h) key.v[h] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e) + h);
      } else {
        const __m128i zero = _mm_setzero_si128();
        for (int h = 0; h < 2; ++h) {
          const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e + 16 * h));
          key.v[2 * h] = _mm_unpacklo_epi16(v, zero);
          key.v[2 * h + 1] = _mm_unpackhi_epi16(v, zero);
        }
      }
    } else {
      alignas(16) uint32_t raw[16];
      for (uint32_t i = 0; i < 16; ++i) raw[i] = x.Raw(i);
      for (int h = 0; h < 4; ++h) key.v[h] = _mm_load_si128(reinterpret_cast<const __m128i*>(raw) + h);
    }
    key.v[4] = _mm_setr_epi32(int32_t(state[0]), int32_t(state[1]), int32_t(state[2]), int32_t(state[3]));
    key.v[5] = _mm_setr_epi32(int32_t(state[4]), int32_t(state[5]), 0, 0);
    const int set = KeySet(key);
    int way = g_fold4_last[set];
    if (!(g_fold4[set][way].valid && SameKey(g_fold4[set][way].key, key))) way ^= 1;
    Fold4& f = g_fold4[set][way];
    bool again = true;
    if (!f.valid || !SameKey(f.key, key)) {
      // A new table takes the way used longer ago.
      for (int i = 0; i < kFold4KeyVectors; ++i) _mm_store_si128(reinterpret_cast<__m128i*>(f.key) + i, key.v[i]);
      uint32_t lut[16];
      for (int i = 0; i < 16; ++i) lut[i] = x.Decode(f.key[i]);
      FillFold(f.t, lut, color);
      for (int i = 0; i < 16; ++i) {
        f.bytes[0][i] = uint8_t(f.t.enc[i]), f.bytes[1][i] = uint8_t(f.t.enc[i] >> 8);
        f.bytes[2][i] = uint8_t(f.t.keep[i]), f.bytes[3][i] = uint8_t(f.t.keep[i] >> 8);
      }
      f.valid = true;
      f.pairs_ready = false;
      f.serial = ++g_fold4_serial;
      again = false;
    }
    last.set = set, last.way = way, last.clut_version = g_regs.clut_version;
    std::memcpy(last.state, state, sizeof state);
    seen.version = g_regs.clut_version, seen.set = set, seen.way = way, seen.serial = f.serial;
    std::memcpy(seen.state, state, sizeof state);
    return UseFold4(set, way, again);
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

FoldFn ChooseFold(bool zw) {
  switch (R.fbfmt) {
    case k5650: return FoldFor<k5650>::Fold(zw);
    case k5551: return FoldFor<k5551>::Fold(zw);
    case k4444: return FoldFor<k4444>::Fold(zw);
    default: return FoldFor<k8888>::Fold(zw);
  }
}

WalkFn ChooseWalk(bool zw) {
  const bool t4 = R.tfmt == kT4;
  switch (R.fbfmt) {
    case k5650: return FoldFor<k5650>::Walk(t4, zw, R.swz);
    case k5551: return FoldFor<k5551>::Walk(t4, zw, R.swz);
    case k4444: return FoldFor<k4444>::Walk(t4, zw, R.swz);
    default: return FoldFor<k8888>::Walk(t4, zw, R.swz);
  }
}

bool UprightFoldWalk(WalkFn w, bool& swz, bool& zw) {
  if (g_fold.bytes == nullptr) return false;
  for (bool z : {false, true}) {
    for (bool sw : {false, true}) {
      const WalkFn walks[] = {FoldFor<k5650>::Walk(true, z, sw), FoldFor<k5551>::Walk(true, z, sw),
                              FoldFor<k4444>::Walk(true, z, sw)};
      if (std::find(std::begin(walks), std::end(walks), w) != std::end(walks)) {
        swz = sw, zw = z;
        return true;
      }
    }
  }
  return false;
}

bool FoldUpright4(const Span& s, int t, bool swz, bool zw) {
  // With depth writes, the walk's rows go through the bytes only where
  // every entry writes the depth (FoldWalk).
  if (zw && !g_fold.zall) return false;
  if (swz) FoldForward4<true>(s, t, s.x1 - s.x0, zw);
  else FoldForward4<false>(s, t, s.x1 - s.x0, zw);
  return true;
}

namespace {

// Eight indices' colours a step (AVX2 gathers); returns where it stopped.
GE_AVX2 int GatherColours(const uint32_t* src, const uint8_t* idx, uint32_t* col, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i x = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(idx + i)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(col + i),
                        _mm256_i32gather_epi32(reinterpret_cast<const int*>(src), x, 4));
  }
  return i;
}

// Sixteen indices' colours a step from the table held in registers (AVX-512
// permutes; gathers are slow on some processors): a 4-bit texture's sixteen
// entries in one vector, an 8-bit one's 256 in sixteen, picked by the
// index's upper bits. Returns where it stopped.
GE_AVX512 int PermuteColours16(const uint32_t* src, const uint8_t* idx, uint32_t* col, int n) {
  int i = 0;
  const __m512i t0 = _mm512_loadu_si512(src);
  for (; i + 16 <= n; i += 16) {
    const __m512i x = _mm512_maskz_cvtepu8_epi32(0xFFFF, _mm_loadu_si128(reinterpret_cast<const __m128i*>(idx + i)));
    _mm512_storeu_si512(col + i, _mm512_maskz_permutexvar_epi32(0xFFFF, x, t0));
  }
  return i;
}

GE_AVX512 int PermuteColours256(const uint32_t* src, const uint8_t* idx, uint32_t* col, int n) {
  if (n < 16) return 0;
  __m512i t[16];
  for (int k = 0; k < 16; ++k) t[k] = _mm512_loadu_si512(src + 16 * k);
  const __m512i b5 = _mm512_set1_epi32(32), b6 = _mm512_set1_epi32(64), b7 = _mm512_set1_epi32(128);
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m512i x = _mm512_maskz_cvtepu8_epi32(0xFFFF, _mm_loadu_si128(reinterpret_cast<const __m128i*>(idx + i)));
    // Entries (index & 31) of each run of 32, then the run by bits 5, 6, 7.
    __m512i r[8];
    for (int k = 0; k < 8; ++k) r[k] = _mm512_permutex2var_epi32(t[2 * k], x, t[2 * k + 1]);
    const __mmask16 m5 = _mm512_test_epi32_mask(x, b5), m6 = _mm512_test_epi32_mask(x, b6);
    const __mmask16 m7 = _mm512_test_epi32_mask(x, b7);
    for (int k = 0; k < 4; ++k) r[k] = _mm512_mask_blend_epi32(m5, r[2 * k], r[2 * k + 1]);
    for (int k = 0; k < 2; ++k) r[k] = _mm512_mask_blend_epi32(m6, r[2 * k], r[2 * k + 1]);
    _mm512_storeu_si512(col + i, _mm512_mask_blend_epi32(m7, r[0], r[1]));
  }
  return i;
}

// Rows of a 4-bit texture that blend (a table not folded directly: a
// translucent sprite), walked texel for pixel forward inside the texture
// from an even texel, in whole groups of sixteen, into a 16-bit buffer
// (AVX-512): each group's indices pick its colours' channels straight from
// the table's entries, split into words once a span, and go through the
// blend as Out's groups of sixteen blend them, without the indices' and the
// colours' stops in between. False: not such rows, nothing drawn.
template <int F, int B, bool ZW, bool AT>
GE_AVX512 bool FoldBlendRows(const Span& s) {
  const int n = s.x1 - s.x0;
  const int t = s.u >> 16;
  if (s.dv != 0 || s.du != 0x10000 || s.u < 0 || (t & 1) || n < 16 || n % 16 != 0 || t + n > R.tw ||
      g_fold.entries != 16 || !RowsApartFromTexture(s)) {
    return false;
  }
  // Each entry's channels as words, entry i as word i.
  const __m512i c = _mm512_loadu_si512(g_fold.src);
  const __m512i ff = _mm512_set1_epi32(0xFF);
  const __m256i rt = _mm512_maskz_cvtepi32_epi16(0xFFFF, _mm512_and_si512(c, ff));
  const __m256i gt = _mm512_maskz_cvtepi32_epi16(0xFFFF, _mm512_and_si512(_mm512_maskz_srli_epi32(0xFFFF, c, 8), ff));
  const __m256i bt = _mm512_maskz_cvtepi32_epi16(0xFFFF, _mm512_and_si512(_mm512_maskz_srli_epi32(0xFFFF, c, 16), ff));
  const __m256i at = _mm512_maskz_cvtepi32_epi16(0xFFFF, _mm512_maskz_srli_epi32(0xFFFF, c, 24));
  const __m256i amask = _mm256_set1_epi16(int16_t(R.amask)), aref = _mm256_set1_epi16(int16_t(R.aref & R.amask));
  const int afunc = R.afunc;
  const uint32_t lo = uint32_t(t) >> 1, hi = uint32_t(t + n - 1) >> 1;
  const bool swz = R.swz;
  const int64_t z0 = s.z, dz = s.dz;
  int32_t v = s.v;
  for (int r = 0; r < s.rows; ++r, v += s.vstep) {
    const int y = s.y + r;
    const int ty = WrapV(Sub16(v) >> 4);
    const uint8_t* row = (swz ? TexRow<true>(ty, lo, hi, g_rowbuf[0]) : TexRow<false>(ty, lo, hi, g_rowbuf[0])) + lo;
    uint8_t* p = R.fb + (size_t(y) * R.fbw + s.x0) * 2;
    uint16_t* zp = R.zb + size_t(y) * R.zbw + s.x0;
    if constexpr (ZW && !AT) FillDepth(zp, n, z0, dz);
    for (int i = 0; i < n; i += 16) {
      // The group's sixteen indices in order, as words.
      const __m128i w = _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + i / 2)));
      const __m256i idx =
          _mm256_cvtepu8_epi16(_mm_and_si128(_mm_or_si128(w, _mm_slli_epi16(w, 4)), _mm_set1_epi16(0x0F0F)));
      __m256i cr = _mm256_permutexvar_epi16(idx, rt), cg = _mm256_permutexvar_epi16(idx, gt);
      __m256i cb = _mm256_permutexvar_epi16(idx, bt);
      const __m256i sa = _mm256_permutexvar_epi16(idx, at);
      uint8_t* q = p + 2 * i;
      Px16<F> out;
      __m256i pass;
      if (!BlendChannels16<F, B, AT>(cr, cg, cb, sa, q, out, pass, afunc, amask, aref)) continue;
      if constexpr (AT && ZW) PassDepth16(zp, i, pass, z0, dz);
      out.Store(q);
    }
  }
  return true;
}

template <int F, int B>
WalkFn FoldBlendFor(bool zw, bool at) {
  return zw ? (at ? &FoldBlendRows<F, B, true, true> : &FoldBlendRows<F, B, true, false>)
            : (at ? &FoldBlendRows<F, B, false, true> : &FoldBlendRows<F, B, false, false>);
}

template <int F>
WalkFn FoldBlendFor(int b, bool zw, bool at) {
  return b == kBlendStd ? FoldBlendFor<F, kBlendStd>(zw, at) : FoldBlendFor<F, kBlendAdd>(zw, at);
}

}  // namespace

WalkFn ChooseFoldBlend(int b, bool zw, bool at) {
  if (!g_avx512 || R.tfmt != kT4 || (b != kBlendStd && b != kBlendAdd)) return nullptr;
  switch (R.fbfmt) {
    case k5650: return FoldBlendFor<k5650>(b, zw, at);
    case k5551: return FoldBlendFor<k5551>(b, zw, at);
    case k4444: return FoldBlendFor<k4444>(b, zw, at);
    default: return nullptr;
  }
}

void FoldColours(const uint8_t* idx, uint32_t* col, int n) {
  const uint32_t* src = g_fold.src;
  int i = 0;
  if (g_avx512) i = g_fold.entries == 16 ? PermuteColours16(src, idx, col, n) : PermuteColours256(src, idx, col, n);
  else if (g_avx2) i = GatherColours(src, idx, col, n);
  for (; i < n; ++i) col[i] = src[idx[i]];
}

void ResetFolds() {
  for (auto& set : g_fold4) {
    for (Fold4& f : set) f.valid = f.pairs_ready = false;
  }
  g_last_fold4.set = -1;
  for (FoldOfVersion& seen : g_fold_of_version) seen.version = 0;
}

}  // namespace pf::ge::raster::fast
