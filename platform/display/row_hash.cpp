// XXH3's long-input hash (inputs past 240 bytes) taken 64-byte stripe by
// stripe over rows that lie apart, each word masked as it is loaded. The
// steps are the library's own (its secret from the seed, the accumulators'
// start, the stripes' accumulation, the scramble after each block of 16
// stripes, the last stripe, the merge and the avalanche), in AVX2 or
// AVX-512; the display's tests compare the values with the library's on
// rows of every pixel format.
#include "display/row_hash.h"

#define XXH_STATIC_LINKING_ONLY
#include <immintrin.h>
#include <xxhash.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pf::display {
namespace {

#define GE_ROWS_INLINE inline __attribute__((always_inline))

constexpr size_t kSecretSize = 192;  // the library's default secret
constexpr size_t kStripe = 64;
constexpr size_t kStripesPerBlock = (kSecretSize - kStripe) / 8;
constexpr size_t kLastStripeSecret = kSecretSize - kStripe - 7;
constexpr size_t kMergeSecret = 11;
constexpr size_t kAheadRows = 2;  // the rows a stripe's prefetch lies ahead

constexpr uint64_t kPrime32_1 = 0x9E3779B1u, kPrime32_2 = 0x85EBCA77u, kPrime32_3 = 0xC2B2AE3Du;
constexpr uint64_t kPrime64_1 = 0x9E3779B185EBCA87ull, kPrime64_2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime64_3 = 0x165667B19E3779F9ull, kPrime64_4 = 0x85EBCA77C2B2AE63ull;
constexpr uint64_t kPrime64_5 = 0x27D4EB2F165667C5ull;

// The secret the seeded hash derives; the few seeds the display uses kept.
const uint8_t* SecretFor(uint64_t seed, uint8_t (&scratch)[kSecretSize]) {
  constexpr uint64_t kKept = 8;
  alignas(32) static uint8_t kept[kKept][kSecretSize];
  static bool made[kKept];
  uint8_t* out = seed < kKept ? kept[seed] : scratch;
  if (seed >= kKept || !made[seed]) {
    XXH3_generateSecret_fromSeed(out, seed);
    if (seed < kKept) made[seed] = true;
  }
  return out;
}

inline uint64_t Read64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

uint64_t Mix2Accs(const uint64_t* acc, const uint8_t* secret) {
  const __uint128_t m = __uint128_t(acc[0] ^ Read64(secret)) * (acc[1] ^ Read64(secret + 8));
  return uint64_t(m) ^ uint64_t(m >> 64);
}

// A stripe's accumulation adds its masked words to the neighbouring lanes
// (lanes 0 and 1 swapped, 2 and 3...) and the products of their halves
// (xored with the secret) to their own. Sums commute with the swap, so the
// walk sums the words where they lie, apart, and swaps them in once, before
// a block's scramble and at the end (Settle), not a stripe at a time. The
// secret's windows a block's stripes read are taken into vectors once for
// all the blocks (with AVX-512 they stay in registers: loaded a stripe at a
// time, from places 8 bytes apart that mostly cross two lines, they were
// what the walk waited for).

// AVX2: a stripe in two vectors.
struct V256 {
  __m256i h[2];
};
struct Acc256 {
  V256 prod, data;
};

__attribute__((target("avx2"))) inline void LoadV(V256& v, const uint8_t* p) {
  for (int i = 0; i < 2; ++i) v.h[i] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p) + i);
}

__attribute__((target("avx2"))) inline void Accumulate(Acc256& a, const uint8_t* p, const V256& secret,
                                                       const V256& keep) {
  for (int i = 0; i < 2; ++i) {
    const __m256i data = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p) + i), keep.h[i]);
    const __m256i key = _mm256_xor_si256(data, secret.h[i]);
    const __m256i product = _mm256_mul_epu32(key, _mm256_shuffle_epi32(key, _MM_SHUFFLE(0, 3, 0, 1)));
    a.prod.h[i] = _mm256_add_epi64(a.prod.h[i], product);
    a.data.h[i] = _mm256_add_epi64(a.data.h[i], data);
  }
}

__attribute__((target("avx2"))) inline void Settle(Acc256& a) {
  for (int i = 0; i < 2; ++i) {
    a.prod.h[i] = _mm256_add_epi64(a.prod.h[i], _mm256_shuffle_epi32(a.data.h[i], _MM_SHUFFLE(1, 0, 3, 2)));
    a.data.h[i] = _mm256_setzero_si256();
  }
}

__attribute__((target("avx2"))) inline void Scramble(Acc256& a, const V256& secret) {
  const __m256i prime = _mm256_set1_epi32(int32_t(kPrime32_1));
  for (int i = 0; i < 2; ++i) {
    const __m256i x = _mm256_xor_si256(a.prod.h[i], _mm256_srli_epi64(a.prod.h[i], 47));
    const __m256i key = _mm256_xor_si256(x, secret.h[i]);
    const __m256i lo = _mm256_mul_epu32(key, prime);
    const __m256i hi = _mm256_mul_epu32(_mm256_shuffle_epi32(key, _MM_SHUFFLE(0, 3, 0, 1)), prime);
    a.prod.h[i] = _mm256_add_epi64(lo, _mm256_slli_epi64(hi, 32));
  }
}

// The same steps a stripe a vector (AVX-512). GCC 12 takes the undefined
// vectors inside its AVX-512 intrinsics for uninitialised values.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
struct Acc512 {
  __m512i prod, data;
};

__attribute__((target("avx512f"))) inline void LoadV(__m512i& v, const uint8_t* p) { v = _mm512_loadu_si512(p); }

__attribute__((target("avx512f"))) inline void Accumulate(Acc512& a, const uint8_t* p, const __m512i& secret,
                                                          const __m512i& keep) {
  const __m512i data = _mm512_and_si512(_mm512_loadu_si512(p), keep);
  const __m512i key = _mm512_xor_si512(data, secret);
  const __m512i product = _mm512_mul_epu32(key, _mm512_shuffle_epi32(key, _MM_PERM_ENUM(_MM_SHUFFLE(0, 3, 0, 1))));
  a.prod = _mm512_add_epi64(a.prod, product);
  a.data = _mm512_add_epi64(a.data, data);
}

__attribute__((target("avx512f"))) inline void Settle(Acc512& a) {
  a.prod = _mm512_add_epi64(a.prod, _mm512_shuffle_epi32(a.data, _MM_PERM_ENUM(_MM_SHUFFLE(1, 0, 3, 2))));
  a.data = _mm512_setzero_si512();
}

__attribute__((target("avx512f"))) inline void Scramble(Acc512& a, const __m512i& secret) {
  const __m512i prime = _mm512_set1_epi32(int32_t(kPrime32_1));
  const __m512i x = _mm512_xor_si512(a.prod, _mm512_srli_epi64(a.prod, 47));
  const __m512i key = _mm512_xor_si512(x, secret);
  const __m512i lo = _mm512_mul_epu32(key, prime);
  const __m512i hi = _mm512_mul_epu32(_mm512_shuffle_epi32(key, _MM_PERM_ENUM(_MM_SHUFFLE(0, 3, 0, 1))), prime);
  a.prod = _mm512_add_epi64(lo, _mm512_slli_epi64(hi, 32));
}

// Where the next stripe lies: stripe s of its row.
struct StripeCursor {
  const uint8_t* row;
  size_t stride, per_row;
  const uint8_t* p = row;
  size_t s = 0;
  GE_ROWS_INLINE void Next() {
    p += kStripe;
    if (++s == per_row) s = 0, row += stride, p = row;
  }
};

// Every stripe of the rows through Accumulate and Scramble. Stripe n of a
// block takes the secret from byte 8n; each whole block but the input's
// last stripe is followed by the scramble; the last stripe takes the secret
// from its own place. The vectors go by reference: the walk itself has no
// target of its own.
template <class Acc, class V>
GE_ROWS_INLINE void Stripes(Acc& acc, const V& keep, const uint8_t* base, size_t stride, size_t per_row, int rows,
                            const uint8_t* secret) {
  V key[kStripesPerBlock];
#pragma GCC unroll 16
  for (size_t n = 0; n < kStripesPerBlock; ++n) LoadV(key[n], secret + 8 * n);
  V scramble, last;
  LoadV(scramble, secret + kSecretSize - kStripe);
  LoadV(last, secret + kLastStripeSecret);
  StripeCursor c{base, stride, per_row};
  const size_t stripes = per_row * size_t(rows) - 1;  // before the last
  const size_t blocks = stripes / kStripesPerBlock, rest = stripes % kStripesPerBlock;
  // The stripes two rows on asked for while the walk takes these (a
  // prefetch, which reads nothing past the picture's end): a picture's
  // stripes come from the second-level cache and, what was not drawn since
  // the buffer was shown last, from further away, and the walk takes them
  // faster than the processor's own prefetch brings them.
  const size_t ahead = kAheadRows * stride;
  for (size_t b = 0; b < blocks; ++b) {
#pragma GCC unroll 16
    for (size_t n = 0; n < kStripesPerBlock; ++n) {
      _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(c.p) + ahead), _MM_HINT_T0);
      Accumulate(acc, c.p, key[n], keep);
      c.Next();
    }
    Settle(acc);
    Scramble(acc, scramble);
  }
#pragma GCC unroll 16
  for (size_t n = 0; n < kStripesPerBlock; ++n) {
    if (n == rest) break;
    Accumulate(acc, c.p, key[n], keep);
    c.Next();
  }
  Accumulate(acc, c.p, last, keep);
  Settle(acc);
}

__attribute__((target("avx2"))) void StripesAvx2(uint64_t* acc64, uint64_t keep, const uint8_t* base, size_t stride,
                                                 size_t per_row, int rows, const uint8_t* secret) {
  Acc256 acc;
  for (int i = 0; i < 2; ++i) {
    acc.prod.h[i] = _mm256_load_si256(reinterpret_cast<const __m256i*>(acc64) + i);
    acc.data.h[i] = _mm256_setzero_si256();
  }
  const __m256i k = _mm256_set1_epi64x(int64_t(keep));
  Stripes<Acc256, V256>(acc, V256{{k, k}}, base, stride, per_row, rows, secret);
  for (int i = 0; i < 2; ++i) _mm256_store_si256(reinterpret_cast<__m256i*>(acc64) + i, acc.prod.h[i]);
}

__attribute__((target("avx512f"))) void StripesAvx512(uint64_t* acc64, uint64_t keep, const uint8_t* base,
                                                      size_t stride, size_t per_row, int rows, const uint8_t* secret) {
  Acc512 acc{_mm512_load_si512(acc64), _mm512_setzero_si512()};
  Stripes<Acc512, __m512i>(acc, _mm512_set1_epi64(int64_t(keep)), base, stride, per_row, rows, secret);
  _mm512_store_si512(acc64, acc.prod);
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

const bool g_avx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
const bool g_has_avx512 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f") != 0;
}();
bool g_avx512 = g_has_avx512;

}  // namespace

bool MaskedRowsHashReady() { return g_avx2; }

void MaskedRowsHashWidest(bool avx512) { g_avx512 = avx512 && g_has_avx512; }

uint64_t MaskedRowsHash(const uint8_t* base, size_t stride, size_t row_bytes, int rows, uint64_t keep,
                        uint64_t seed) {
  uint8_t scratch[kSecretSize];
  const uint8_t* secret = SecretFor(seed, scratch);
  alignas(64) uint64_t acc64[8] = {kPrime32_3, kPrime64_1, kPrime64_2, kPrime64_3,
                                   kPrime64_4, kPrime32_2, kPrime64_5, kPrime32_1};
  const size_t per_row = row_bytes / kStripe;
  (g_avx512 ? StripesAvx512 : StripesAvx2)(acc64, keep, base, stride, per_row, rows, secret);
  uint64_t h = uint64_t(per_row * size_t(rows) * kStripe) * kPrime64_1;
  for (int i = 0; i < 4; ++i) h += Mix2Accs(acc64 + 2 * i, secret + kMergeSecret + 16 * i);
  h ^= h >> 37;
  h *= 0x165667919E3779F9ull;
  return h ^ (h >> 32);
}

}  // namespace pf::display
