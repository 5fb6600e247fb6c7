// XXH3's long-input hash (inputs past 240 bytes) taken 64-byte stripe by
// stripe over rows that lie apart, each word masked as it is loaded. The
// steps are the library's own (its secret from the seed, the accumulators'
// start, the stripes' accumulation, the scramble after each block of 16
// stripes, the last stripe, the merge and the avalanche), in AVX2 or
// AVX-512 as the library's own forms take them; the display's tests compare
// the values with the library's on rows of every pixel format.
#include "display/row_hash.h"

#define XXH_STATIC_LINKING_ONLY
#include <immintrin.h>
#include <xxhash.h>

#include <cstring>

namespace pf::display {
namespace {

#define GE_ROWS_INLINE inline __attribute__((always_inline))

constexpr size_t kSecretSize = 192;  // the library's default secret
constexpr size_t kStripe = 64;
constexpr int kStripesPerBlock = int(kSecretSize - kStripe) / 8;
constexpr size_t kLastStripeSecret = kSecretSize - kStripe - 7;
constexpr size_t kMergeSecret = 11;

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

__attribute__((target("avx2"))) inline void Accumulate(__m256i (&acc)[2], const uint8_t* p, const uint8_t* secret,
                                                       const __m256i& keep) {
  for (int i = 0; i < 2; ++i) {
    const __m256i data = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p) + i), keep);
    const __m256i key = _mm256_xor_si256(data, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(secret) + i));
    const __m256i product = _mm256_mul_epu32(key, _mm256_shuffle_epi32(key, _MM_SHUFFLE(0, 3, 0, 1)));
    const __m256i swapped = _mm256_shuffle_epi32(data, _MM_SHUFFLE(1, 0, 3, 2));
    acc[i] = _mm256_add_epi64(product, _mm256_add_epi64(acc[i], swapped));
  }
}

__attribute__((target("avx2"))) inline void Scramble(__m256i (&acc)[2], const uint8_t* secret) {
  const __m256i prime = _mm256_set1_epi32(int32_t(kPrime32_1));
  for (int i = 0; i < 2; ++i) {
    const __m256i a = _mm256_xor_si256(acc[i], _mm256_srli_epi64(acc[i], 47));
    const __m256i key = _mm256_xor_si256(a, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(secret) + i));
    const __m256i lo = _mm256_mul_epu32(key, prime);
    const __m256i hi = _mm256_mul_epu32(_mm256_shuffle_epi32(key, _MM_SHUFFLE(0, 3, 0, 1)), prime);
    acc[i] = _mm256_add_epi64(lo, _mm256_slli_epi64(hi, 32));
  }
}

// The same steps a stripe a vector (AVX-512). GCC 12 takes the undefined
// vectors inside its AVX-512 intrinsics for uninitialised values.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
__attribute__((target("avx512f"))) inline void Accumulate(__m512i& acc, const uint8_t* p, const uint8_t* secret,
                                                          const __m512i& keep) {
  const __m512i data = _mm512_and_si512(_mm512_loadu_si512(p), keep);
  const __m512i key = _mm512_xor_si512(data, _mm512_loadu_si512(secret));
  const __m512i product = _mm512_mul_epu32(key, _mm512_shuffle_epi32(key, _MM_PERM_ENUM(_MM_SHUFFLE(0, 3, 0, 1))));
  const __m512i swapped = _mm512_shuffle_epi32(data, _MM_PERM_ENUM(_MM_SHUFFLE(1, 0, 3, 2)));
  acc = _mm512_add_epi64(product, _mm512_add_epi64(acc, swapped));
}

__attribute__((target("avx512f"))) inline void Scramble(__m512i& acc, const uint8_t* secret) {
  const __m512i prime = _mm512_set1_epi32(int32_t(kPrime32_1));
  const __m512i a = _mm512_xor_si512(acc, _mm512_srli_epi64(acc, 47));
  const __m512i key = _mm512_xor_si512(a, _mm512_loadu_si512(secret));
  const __m512i lo = _mm512_mul_epu32(key, prime);
  const __m512i hi = _mm512_mul_epu32(_mm512_shuffle_epi32(key, _MM_PERM_ENUM(_MM_SHUFFLE(0, 3, 0, 1))), prime);
  acc = _mm512_add_epi64(lo, _mm512_slli_epi64(hi, 32));
}

// Every stripe of the rows through Accumulate and Scramble on Acc, kept in
// acc64 before and after. Stripe n of a block takes the secret from byte
// 8n; a block's last stripe is followed by the scramble, unless it is the
// input's last stripe, which takes the secret from its own place.
// The vectors go by reference: the walk itself has no target of its own.
template <class Acc, class Vec>
GE_ROWS_INLINE void Stripes(Acc& acc, const Vec& keep, const uint8_t* base, size_t stride, size_t per_row, int rows,
                            const uint8_t* secret) {
  size_t left = per_row * size_t(rows);
  int n = 0;
  for (int y = 0; y < rows; ++y) {
    const uint8_t* row = base + size_t(y) * stride;
    for (size_t s = 0; s < per_row; ++s) {
      const uint8_t* p = row + s * kStripe;
      if (--left == 0) {
        Accumulate(acc, p, secret + kLastStripeSecret, keep);
        break;
      }
      Accumulate(acc, p, secret + 8 * n, keep);
      if (++n == kStripesPerBlock) {
        Scramble(acc, secret + kSecretSize - kStripe);
        n = 0;
      }
    }
  }
}

__attribute__((target("avx2"))) void StripesAvx2(uint64_t* acc64, uint64_t keep, const uint8_t* base, size_t stride,
                                                 size_t per_row, int rows, const uint8_t* secret) {
  __m256i acc[2] = {_mm256_load_si256(reinterpret_cast<const __m256i*>(acc64)),
                    _mm256_load_si256(reinterpret_cast<const __m256i*>(acc64 + 4))};
  Stripes(acc, _mm256_set1_epi64x(int64_t(keep)), base, stride, per_row, rows, secret);
  _mm256_store_si256(reinterpret_cast<__m256i*>(acc64), acc[0]);
  _mm256_store_si256(reinterpret_cast<__m256i*>(acc64 + 4), acc[1]);
}

__attribute__((target("avx512f"))) void StripesAvx512(uint64_t* acc64, uint64_t keep, const uint8_t* base,
                                                      size_t stride, size_t per_row, int rows, const uint8_t* secret) {
  __m512i acc = _mm512_load_si512(acc64);
  Stripes(acc, _mm512_set1_epi64(int64_t(keep)), base, stride, per_row, rows, secret);
  _mm512_store_si512(acc64, acc);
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
