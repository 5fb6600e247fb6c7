#include "sas/sas_kernels.h"

#include <immintrin.h>

#include <algorithm>

namespace pf::sas {
namespace {

using pf::adpcm::kBlockSamples;

bool CpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}

bool g_avx2 = CpuHasAvx2();

// ---- Portable ----------------------------------------------------------------

void DecodeBlocksPortable(const BlockJob* jobs, int n) {
  for (int l = 0; l < n; ++l) pf::adpcm::DecodeBlock(jobs[l].block, jobs[l].out, *jobs[l].hist);
}

template <bool kSend>
void MixSpanPortable(const int16_t* __restrict s, const int32_t* __restrict gains, int m, uint32_t frac,
                     uint32_t pitch, const int32_t* __restrict vol, int32_t* __restrict dry,
                     int32_t* __restrict send) {
  const int32_t vl = vol[0], vr = vol[1], sl = vol[2], sr = vol[3];
  for (int i = 0; i < m; ++i) {
    const uint32_t p = frac + uint32_t(i) * pitch;
    const int32_t a = s[p >> 12], b = s[(p >> 12) + 1];
    const int32_t x = ((a + (((b - a) * int32_t(p & 0xFFF)) >> 12)) * gains[i]) >> 15;
    dry[2 * i] += (x * vl) >> 12;
    dry[2 * i + 1] += (x * vr) >> 12;
    if constexpr (kSend) {
      send[2 * i] += (x * sl) >> 12;
      send[2 * i + 1] += (x * sr) >> 12;
    }
  }
}

// ---- AVX2 ----------------------------------------------------------------------
//
// Decoding: lane l is job l. The blocks' bytes are transposed so that byte j
// of every block sits in one vector; the prediction keeps each lane's last
// two samples as a pair of 16-bit halves (newest low), so that one
// multiply-add gives s1 * k0 + s2 * k1.

#define AVX2 __attribute__((target("avx2")))

// The 8 x 8 transpose of 16-bit elements: rows in r, columns out.
AVX2 inline void Transpose8x16(__m128i* r) {
  const __m128i a0 = _mm_unpacklo_epi16(r[0], r[1]), a1 = _mm_unpackhi_epi16(r[0], r[1]);
  const __m128i a2 = _mm_unpacklo_epi16(r[2], r[3]), a3 = _mm_unpackhi_epi16(r[2], r[3]);
  const __m128i a4 = _mm_unpacklo_epi16(r[4], r[5]), a5 = _mm_unpackhi_epi16(r[4], r[5]);
  const __m128i a6 = _mm_unpacklo_epi16(r[6], r[7]), a7 = _mm_unpackhi_epi16(r[6], r[7]);
  const __m128i b0 = _mm_unpacklo_epi32(a0, a2), b1 = _mm_unpackhi_epi32(a0, a2);
  const __m128i b2 = _mm_unpacklo_epi32(a1, a3), b3 = _mm_unpackhi_epi32(a1, a3);
  const __m128i b4 = _mm_unpacklo_epi32(a4, a6), b5 = _mm_unpackhi_epi32(a4, a6);
  const __m128i b6 = _mm_unpacklo_epi32(a5, a7), b7 = _mm_unpackhi_epi32(a5, a7);
  r[0] = _mm_unpacklo_epi64(b0, b4);
  r[1] = _mm_unpackhi_epi64(b0, b4);
  r[2] = _mm_unpacklo_epi64(b1, b5);
  r[3] = _mm_unpackhi_epi64(b1, b5);
  r[4] = _mm_unpacklo_epi64(b2, b6);
  r[5] = _mm_unpackhi_epi64(b2, b6);
  r[6] = _mm_unpacklo_epi64(b3, b7);
  r[7] = _mm_unpackhi_epi64(b3, b7);
}

// One sample of every lane from its residual r; returns them as 16 bits.
AVX2 inline __m128i PredictStep(__m256i r, __m256i k, __m256i lo_limit, __m256i hi_limit, __m256i& p) {
  const __m256i x = _mm256_min_epi32(
      _mm256_max_epi32(_mm256_add_epi32(r, _mm256_srai_epi32(_mm256_madd_epi16(p, k), 6)), lo_limit), hi_limit);
  p = _mm256_blend_epi16(_mm256_slli_epi32(p, 16), x, 0x55);
  return _mm_packs_epi32(_mm256_castsi256_si128(x), _mm256_extracti128_si256(x, 1));
}

AVX2 void DecodeBlocksAvx2(const BlockJob* jobs, int n) {
  using namespace pf::adpcm;
  // The blocks, spare lanes repeating the last, as 16-bit pairs of bytes.
  __m128i rows[8];
  alignas(32) int32_t shift16[8], coef[8], pair[8];
  for (int l = 0; l < 8; ++l) {
    const BlockJob& job = jobs[std::min(l, n - 1)];
    const uint8_t* b = job.block;
    rows[l] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    int filter = b[0] >> 4;
    if (filter >= kFilterCount) filter = 0;
    shift16[l] = 16 + std::min(b[0] & 0xF, kMaxShift);
    coef[l] = int32_t(uint32_t(uint16_t(kFilters[filter][0])) | uint32_t(uint16_t(kFilters[filter][1])) << 16);
    pair[l] = int32_t(uint32_t(uint16_t(job.hist->s1)) | uint32_t(uint16_t(job.hist->s2)) << 16);
  }
  // Byte pairs (2k, 2k + 1) of all lanes: column k of the 16-bit transpose.
  Transpose8x16(rows);
  alignas(16) uint8_t cols[16][8];  // cols[j][l]: byte j of lane l
  for (int k = 0; k < 8; ++k) {
    const __m128i lo = _mm_and_si128(rows[k], _mm_set1_epi16(0xFF));
    const __m128i hi = _mm_srli_epi16(rows[k], 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(cols[2 * k]), _mm_packus_epi16(lo, lo));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(cols[2 * k + 1]), _mm_packus_epi16(hi, hi));
  }
  const __m256i sh = _mm256_load_si256(reinterpret_cast<const __m256i*>(shift16));
  const __m256i k = _mm256_load_si256(reinterpret_cast<const __m256i*>(coef));
  const __m256i lo_limit = _mm256_set1_epi32(-32768), hi_limit = _mm256_set1_epi32(32767);
  __m256i p = _mm256_load_si256(reinterpret_cast<const __m256i*>(pair));
  __m128i out[32];  // out[i]: sample i of every lane
  for (int j = 0; j < kBlockSamples / 2; ++j) {
    const __m256i d = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cols[2 + j])));
    // A nibble n stands for int16(n << 12) >> shift.
    out[2 * j] = PredictStep(_mm256_srav_epi32(_mm256_slli_epi32(d, 28), sh), k, lo_limit, hi_limit, p);
    out[2 * j + 1] =
        PredictStep(_mm256_srav_epi32(_mm256_slli_epi32(_mm256_srli_epi32(d, 4), 28), sh), k, lo_limit, hi_limit, p);
  }
  for (int i = kBlockSamples; i < 32; ++i) out[i] = _mm_setzero_si128();
  _mm256_store_si256(reinterpret_cast<__m256i*>(pair), p);
  for (int g = 0; g < 4; ++g) Transpose8x16(out + 8 * g);
  for (int l = 0; l < n; ++l) {
    int16_t* o = jobs[l].out;
    for (int g = 0; g < 3; ++g) _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8 * g), out[8 * g + l]);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o + 24), out[24 + l]);
    jobs[l].hist->s1 = int16_t(uint32_t(pair[l]) & 0xFFFF);
    jobs[l].hist->s2 = int16_t(uint32_t(pair[l]) >> 16);
  }
}

// Mixing: each sample's two neighbours come in one 32-bit gather; one
// multiply-add with the weights (4096 - f, f) gives a * 4096 + (b - a) * f,
// whose shift by 12 is the interpolation.
// Adds 8 left and 8 right samples to 8 stereo pairs.
AVX2 inline void AddPairs(int32_t* to, __m256i l, __m256i r) {
  const __m256i lo = _mm256_unpacklo_epi32(l, r), hi = _mm256_unpackhi_epi32(l, r);
  __m256i* t = reinterpret_cast<__m256i*>(to);
  _mm256_storeu_si256(t, _mm256_add_epi32(_mm256_loadu_si256(t), _mm256_permute2x128_si256(lo, hi, 0x20)));
  _mm256_storeu_si256(t + 1, _mm256_add_epi32(_mm256_loadu_si256(t + 1), _mm256_permute2x128_si256(lo, hi, 0x31)));
}

// Mixes eight samples from their neighbour pairs ab at positions pos.
template <bool kSend>
AVX2 inline void MixEight(__m256i ab, __m256i pos, const int32_t* gains, __m256i vl, __m256i vr, __m256i sl,
                          __m256i sr, int32_t* dry, int32_t* send) {
  const __m256i f = _mm256_and_si256(pos, _mm256_set1_epi32(0xFFF));
  const __m256i w = _mm256_or_si256(_mm256_sub_epi32(_mm256_set1_epi32(0x1000), f), _mm256_slli_epi32(f, 16));
  const __m256i y = _mm256_srai_epi32(_mm256_madd_epi16(ab, w), 12);
  const __m256i g = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(gains));
  const __m256i x = _mm256_srai_epi32(_mm256_mullo_epi32(y, g), 15);
  AddPairs(dry, _mm256_srai_epi32(_mm256_mullo_epi32(x, vl), 12), _mm256_srai_epi32(_mm256_mullo_epi32(x, vr), 12));
  if constexpr (kSend) {
    AddPairs(send, _mm256_srai_epi32(_mm256_mullo_epi32(x, sl), 12),
             _mm256_srai_epi32(_mm256_mullo_epi32(x, sr), 12));
  }
}

template <bool kSend>
AVX2 void MixSpanAvx2(const int16_t* __restrict s, const int32_t* __restrict gains, int m, uint32_t frac,
                      uint32_t pitch, const int32_t* __restrict vol, int32_t* __restrict dry,
                      int32_t* __restrict send) {
  const __m256i vl = _mm256_set1_epi32(vol[0]), vr = _mm256_set1_epi32(vol[1]);
  const __m256i sl = _mm256_set1_epi32(vol[2]), sr = _mm256_set1_epi32(vol[3]);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  __m256i pos = _mm256_add_epi32(_mm256_set1_epi32(int32_t(frac)), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(int32_t(pitch))));
  const __m256i advance = _mm256_set1_epi32(int32_t(pitch * 8));
  const int* base = reinterpret_cast<const int*>(s);
  int i = 0;
  if (pitch <= 0x2000) {
    // Eight samples lie within 16 of s: their pairs come from two loads
    // (pairs from an even and from an odd start) and a permute of each.
    uint32_t first = frac;
    for (; i + 8 <= m; i += 8) {
      const uint32_t at = first >> 12;
      const __m256i rel = _mm256_sub_epi32(_mm256_srli_epi32(pos, 12), _mm256_set1_epi32(int32_t(at)));
      const __m256i half = _mm256_srli_epi32(rel, 1);
      const __m256i even = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + at)), half);
      const __m256i odd = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + at + 1)), half);
      const __m256i ab = _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(even), _mm256_castsi256_ps(odd),
                                                               _mm256_castsi256_ps(_mm256_slli_epi32(rel, 31))));
      MixEight<kSend>(ab, pos, gains + i, vl, vr, sl, sr, dry + 2 * i, kSend ? send + 2 * i : nullptr);
      pos = _mm256_add_epi32(pos, advance);
      first += pitch * 8;
    }
  }
  for (; i + 8 <= m; i += 8) {
    const __m256i ab = _mm256_i32gather_epi32(base, _mm256_srli_epi32(pos, 12), 2);
    MixEight<kSend>(ab, pos, gains + i, vl, vr, sl, sr, dry + 2 * i, kSend ? send + 2 * i : nullptr);
    pos = _mm256_add_epi32(pos, advance);
  }
  MixSpanPortable<kSend>(s, gains + i, m - i, frac + uint32_t(i) * pitch, pitch, vol, dry + 2 * i,
                         kSend ? send + 2 * i : nullptr);
}

#undef AVX2

}  // namespace

void DecodeBlocks(const BlockJob* jobs, int n) {
  // A lone block is quicker alone.
  if (g_avx2 && n > 1) {
    DecodeBlocksAvx2(jobs, n);
  } else {
    DecodeBlocksPortable(jobs, n);
  }
}

void MixSpan(const int16_t* s, const int32_t* gains, int m, uint32_t frac, uint32_t pitch, const int32_t* vol,
             int32_t* dry, int32_t* send) {
  if (g_avx2) {
    send ? MixSpanAvx2<true>(s, gains, m, frac, pitch, vol, dry, send)
         : MixSpanAvx2<false>(s, gains, m, frac, pitch, vol, dry, nullptr);
  } else {
    send ? MixSpanPortable<true>(s, gains, m, frac, pitch, vol, dry, send)
         : MixSpanPortable<false>(s, gains, m, frac, pitch, vol, dry, nullptr);
  }
}

void UsePortableKernels(bool portable) { g_avx2 = !portable && CpuHasAvx2(); }

}  // namespace pf::sas
