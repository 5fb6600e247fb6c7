// Bilinear filtering on the fast paths: scaled pictures drawn as they are
// into 16-bit buffers, straight to the buffer's bits (one channel of sixteen
// pixels a vector with byte shuffles, 32 with AVX2), and filtered tiles.
// The general bilinear source of a span's colours is raster_bilinear_rows.cpp.
#include <emmintrin.h>
#include <immintrin.h>
#include <tmmintrin.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <cstdint>
#include <type_traits>

#include "ge/raster_fast.h"
#include "ge/raster_kept_picture.h"
#include "ge/raster_pixel.h"
#include "ge/raster_px8.h"
#include "ge/raster_px16.h"
#include "ge/raster_sampler.h"

namespace pf::ge::raster::fast {
namespace {

// ---- Scaled pictures, one channel a vector (byte shuffles) ----------------------------
//
// Where a span's pixels step by at most two texels (-2 <= du <= 2, forward
// or mirrored), eight neighbouring pixels read within sixteen neighbouring
// columns. A
// texture row is kept as one array of bytes a channel: one shuffle of a
// channel's sixteen columns puts each pixel's texel beside its right
// neighbour, and one multiply-add of those bytes by the pixel's weights
// (16 - f, f) is the horizontal lerp a (16 - f) + b f, eight pixels a
// vector. The vertical lerp takes sixteen pixels a step the same way, the
// two rows' bytes side by side. Alpha is left out: a picture drawn as it is
// into a 16-bit buffer keeps the buffer's stencil bits.

constexpr int kGroups = 1024 / 8;

// Where a span's groups of eight pixels read: the group's leftmost column
// (from c0), each pixel's two columns within the sixteen from there, its
// weights.
// Groups come in pairs; pixels past the span's end repeat its last one.
struct ShufflePlan {
  uint64_t serial = 0;
  uint64_t id = 0;  // one for every plan made
  int32_t u = 0, du = 0;
  int64_t u_lo = 0;  // the least of the span's u
  uint64_t shape = 0;  // names its picks, weights and groups
  int n = 0;
  bool ok = false;
  int c0 = 0, c1 = 0;
  int groups = 0;
  int base[kGroups];
  alignas(32) uint8_t pick[kGroups][16];
  alignas(32) uint8_t weight[kGroups][16];
  // Blocks of four groups (32 pixels) read from one column each, their
  // picks 0-63 from there (AVX-512 byte permutes): 1 made, -1 they do not
  // fit, 0 not yet looked at (made for the plan when first wanted).
  mutable int blocks = 0;
  mutable int block_base[kGroups / 4];
  alignas(64) mutable uint8_t block_pick[kGroups / 4][64];
};
// The plans made last (a layer's tiles come forward and mirrored, mixed,
// and cut at the view's edges), the one made longest ago taken for the
// next, and the ids given out.
constexpr int kPlans = 4;
ShufflePlan g_shuffle_plans[kPlans];
int g_plan_next = 0;
uint64_t g_plan_ids = 0;
uint64_t g_plan_shapes = 0;

// A texture row's horizontal lerps for the planned span, one array a channel
// (past the span for the last step's reads; rows of 32-byte vectors): K
// channels, the last four made kept.
template <int K>
struct KeptRows {
  struct Row {
    uint64_t plan = 0;  // the plan's id
    int y = -1;
    alignas(32) uint8_t ch[K][1024 + 32];
  };
  Row rows[4];
  int next = 0;
  // The kept row of texture row y for the plan; `fresh` says it is to be made.
  Row& Find(int y, const ShufflePlan& plan, bool& fresh) {
    for (Row& r : rows) {
      if (r.plan == plan.id && r.y == y) {
        fresh = false;
        return r;
      }
    }
    Row& r = rows[next];
    next = (next + 1) & 3;
    r.plan = plan.id;
    r.y = y;
    fresh = true;
    return r;
  }
  void Forget() {
    for (Row& r : rows) r.plan = 0;
  }
};
using ChannelRow = KeptRows<3>::Row;  // colour pictures, alpha left out
KeptRows<3> g_channel_rows;
// A texture row's columns c0 to c1 (and 64 past them, read but unused),
// one array of bytes a channel.
alignas(16) uint8_t g_columns[3][kRowCols + 64];

// Null: the span's pixels step more than two texels (either way).
const ShufflePlan* PlanShuffles(const Span& s, int n) {
  for (ShufflePlan& p : g_shuffle_plans) {
    if (p.serial == g_prim_serial && p.u == s.u && p.du == s.du && p.n == n) return p.ok ? &p : nullptr;
  }
  const int64_t u_last = int64_t(s.u) + int64_t(s.du) * (n - 1);
  const int64_t u_lo = std::min<int64_t>(s.u, u_last), u_hi = std::max<int64_t>(s.u, u_last);
  // Whole texels on from a plan (the next tile of a layer): the same picks
  // and weights from columns as far on, where every pixel's u is at or past
  // 0 in both (there a texel's column moves with u).
  for (ShufflePlan& p : g_shuffle_plans) {
    if (p.ok && p.du == s.du && p.n == n && p.u_lo >= 0 && u_lo >= 0 && ((s.u - p.u) & 0xFFFF) == 0 &&
        u_hi <= INT32_MAX) {
      const int k = (s.u - p.u) / 65536;
      p.c0 += k, p.c1 += k;
      p.serial = g_prim_serial, p.u = s.u, p.u_lo = u_lo;
      p.id = ++g_plan_ids;
      return &p;
    }
  }
  ShufflePlan& p = g_shuffle_plans[g_plan_next];
  g_plan_next = (g_plan_next + 1) % kPlans;
  p.serial = g_prim_serial, p.u = s.u, p.u_lo = u_lo, p.du = s.du, p.n = n, p.ok = false, p.blocks = 0;
  p.id = ++g_plan_ids;
  if (s.du < -0x20000 || s.du > 0x20000 || u_hi > INT32_MAX || u_lo < INT32_MIN) return nullptr;
  // From u >= 0 on the picks and weights move with u's whole texels: its
  // fraction, du and n name them; otherwise the plan is a shape of its own.
  p.shape = u_lo >= 0 ? 1ull << 63 | uint64_t(s.u & 0xFFFF) << 44 | uint64_t(s.du + 0x20000) << 12 | uint64_t(n)
                      : ++g_plan_shapes;
  p.c0 = (Sub16(int32_t(u_lo)) - 8) >> 4;
  p.c1 = ((Sub16(int32_t(u_hi)) - 8) >> 4) + 1;
  if (p.c1 - p.c0 >= kRowCols) return nullptr;
  p.groups = (n + 15) / 16 * 2;
  for (int g = 0; g < p.groups; ++g) {
    // A group reads from its leftmost column (its last pixel's, mirrored).
    int col[8], bu[8];
    for (int j = 0; j < 8; ++j) {
      const int i = std::min(g * 8 + j, n - 1);
      bu[j] = Sub16(int32_t(int64_t(s.u) + int64_t(s.du) * i)) - 8;
      col[j] = (bu[j] >> 4) - p.c0;
    }
    p.base[g] = *std::min_element(col, col + 8);
    for (int j = 0; j < 8; ++j) {
      const int d = col[j] - p.base[g];
      if (d > 14) return nullptr;
      p.pick[g][2 * j] = uint8_t(d), p.pick[g][2 * j + 1] = uint8_t(d + 1);
      p.weight[g][2 * j] = uint8_t(16 - (bu[j] & 15)), p.weight[g][2 * j + 1] = uint8_t(bu[j] & 15);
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

// Texels c to c + 31 of a linear row, one channel a vector of bytes (AVX2).
template <int TF>
GE_AVX2 GE_INLINE void Channels32(const uint8_t* row, int c, __m256i (&ch)[3]) {
  if constexpr (TF == k8888) {
    const __m256i* q = reinterpret_cast<const __m256i*>(row + c * 4);
    const __m256i ff = _mm256_set1_epi32(0xFF);
    __m256i t[4];
    for (int k = 0; k < 4; ++k) t[k] = _mm256_loadu_si256(q + k);
    // The packs go lane by lane: four texels a 32-bit lane of the result,
    // lane 0 holding 0-3, 8-11, 16-19 and 24-27, lane 1 the others.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    for (int k = 0; k < 3; ++k) {
      __m256i x[4];
      for (int j = 0; j < 4; ++j) x[j] = _mm256_and_si256(_mm256_srli_epi32(t[j], 8 * k), ff);
      const __m256i lo = _mm256_packs_epi32(x[0], x[1]), hi = _mm256_packs_epi32(x[2], x[3]);
      ch[k] = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(lo, hi), order);
    }
  } else {
    const __m256i* q = reinterpret_cast<const __m256i*>(row + c * 2);
    __m256i a[3], b[3];
    Split16<TF>(_mm256_loadu_si256(q), a[0], a[1], a[2]);
    Split16<TF>(_mm256_loadu_si256(q + 1), b[0], b[1], b[2]);
    // Lane by lane: texels 0-7 and 16-23, then 8-15 and 24-31.
    for (int k = 0; k < 3; ++k) ch[k] = _mm256_permute4x64_epi64(_mm256_packus_epi16(a[k], b[k]), 0xD8);
  }
}

// Columns c on of a linear row (inside the texture, up to b) into
// g_columns from c0 on, 32 at a time (AVX2); returns where it stopped.
template <int TF>
GE_AVX2 int ChannelColumns32(const uint8_t* row, int c, int b, int c0) {
  for (; c + 32 <= b + 1; c += 32) {
    __m256i ch[3];
    Channels32<TF>(row, c, ch);
    for (int k = 0; k < 3; ++k) _mm256_storeu_si256(reinterpret_cast<__m256i*>(&g_columns[k][c - c0]), ch[k]);
  }
  return c;
}

// A 64-bit lane permute of AVX-512; the zeroing form, as the plain one's
// undefined pass-through makes GCC warn of uninitialised values.
GE_AVX512 GE_INLINE __m512i Permute64(__m512i order, __m512i x) { return _mm512_maskz_permutexvar_epi64(0xFF, order, x); }

// Which of a step of 64 are taken, each half's 32: all, or the first `left`.
struct Masks64 {
  __mmask32 m0 = ~0u, m1 = ~0u;
};
GE_INLINE Masks64 FirstOf64(int left) {
  return {left >= 32 ? ~0u : (1u << left) - 1, left > 32 ? (1u << (left - 32)) - 1 : 0u};
}

// ChannelColumns32's columns 64 at a time (AVX-512) from 16-bit rows, the
// last ones under masks, up to b; 32-bit rows are left to ChannelColumns32.
template <int TF>
GE_AVX512 int ChannelColumns64(const uint8_t* row, int c, int b, int c0) {
  if constexpr (TF != k8888) {
    // The packs go lane by lane: texels 0-7 and 32-39 a lane, then 8-15
    // and 40-47, ...
    const __m512i order = _mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7);
    // Texels at to at + 63, those past b read as 0 (and made again outside).
    auto step = [&](int at, Masks64 m) __attribute__((always_inline, target("avx2,avx512f,avx512bw,avx512vl"))) {
      const uint8_t* q = row + at * 2;
      __m512i a[3], bb[3];
      Split32<TF>(_mm512_maskz_loadu_epi16(m.m0, q), a[0], a[1], a[2]);
      Split32<TF>(_mm512_maskz_loadu_epi16(m.m1, q + 64), bb[0], bb[1], bb[2]);
      for (int k = 0; k < 3; ++k) {
        _mm512_storeu_si512(&g_columns[k][at - c0], Permute64(order, _mm512_packus_epi16(a[k], bb[k])));
      }
    };
    for (; c + 64 <= b + 1; c += 64) step(c, Masks64{});
    if (c <= b) step(c, FirstOf64(b + 1 - c)), c = b + 1;
  }
  return c;
}

// A 16-bit format's channel k: its place, and its values widened to eight
// bits by the index's low six bits (those above the channel's are its
// neighbour's, so the table repeats).
template <int TF>
struct ChannelBytes {
  static constexpr int kShift[3] = {0, TF == k4444 ? 4 : 5, TF == k4444 ? 8 : TF == k5650 ? 11 : 10};
  static constexpr int kBits[3] = {TF == k4444 ? 4 : 5, TF == k4444 ? 4 : TF == k5650 ? 6 : 5, TF == k4444 ? 4 : 5};
  struct Table {
    alignas(64) uint8_t v[3][64];
  };
  static constexpr Table Make() {
    Table t{};
    for (int k = 0; k < 3; ++k) {
      for (int i = 0; i < 64; ++i) {
        const int w = kBits[k], x = i & ((1 << w) - 1);
        t.v[k][i] = uint8_t(x << (8 - w) | x >> (2 * w - 8));
      }
    }
    return t;
  }
  static constexpr Table kTable = Make();
};

// ChannelColumns64 with AVX-512's byte permutes (VBMI): a channel's 64 bytes
// are the low bytes of the row's words shifted to it, picked from both
// vectors at once, then widened by one table permute.
template <int TF>
GE_VBMI int ChannelColumnsVbmi(const uint8_t* row, int c, int b, int c0) {
  if constexpr (TF != k8888) {
    using CB = ChannelBytes<TF>;
    alignas(64) static constexpr auto kLow = [] {
      std::array<uint8_t, 64> a{};
      for (int i = 0; i < 64; ++i) a[i] = uint8_t(2 * i);
      return a;
    }();
    const __m512i low = _mm512_load_si512(kLow.data());
    __m512i table[3];
    for (int k = 0; k < 3; ++k) table[k] = _mm512_load_si512(CB::kTable.v[k]);
    auto step = [&](int at, Masks64 m) __attribute__((always_inline, target("avx2,avx512f,avx512bw,avx512vl,avx512vbmi"))) {
      const uint8_t* q = row + at * 2;
      const __m512i t0 = _mm512_maskz_loadu_epi16(m.m0, q), t1 = _mm512_maskz_loadu_epi16(m.m1, q + 64);
      for (int k = 0; k < 3; ++k) {
        const __m512i a = _mm512_srli_epi16(t0, unsigned(CB::kShift[k])), bb = _mm512_srli_epi16(t1, unsigned(CB::kShift[k]));
        const __m512i bytes = _mm512_permutex2var_epi8(a, low, bb);
        _mm512_storeu_si512(&g_columns[k][at - c0], _mm512_maskz_permutexvar_epi8(~0ull, bytes, table[k]));
      }
    };
    for (; c + 64 <= b + 1; c += 64) step(c, Masks64{});
    if (c <= b) step(c, FirstOf64(b + 1 - c)), c = b + 1;
  }
  return c;
}

// The planned columns of texture row y into g_columns, one array a channel:
// inside the texture sixteen at a time (32 `wide`, 64 with AVX-512), outside
// one by one.
template <int TF>
GE_SSSE3 void ChannelColumns(int y, const ShufflePlan& plan, bool wide) {
  const int c0 = plan.c0, c1 = plan.c1;
  const uint8_t* row = R.tptr + uint32_t(y) * R.rowbytes;
  auto one = [&](int c) __attribute__((always_inline)) {
    const uint64_t t = SpreadTexel<TF, false>(WrapU(c), y);
    for (int k = 0; k < 3; ++k) g_columns[k][c - c0] = uint8_t(t >> (16 * k));
  };
  const int a = std::max(c0, 0), b = std::min(c1, R.tw - 1);
  int c = c0;
  for (; c < std::min(a, c1 + 1); ++c) one(c);
  if (wide && g_avx512) c = g_has_vbmi ? ChannelColumnsVbmi<TF>(row, c, b, c0) : ChannelColumns64<TF>(row, c, b, c0);
  if (wide) c = ChannelColumns32<TF>(row, c, b, c0);
  auto sixteen = [&](int at) __attribute__((always_inline, target("ssse3"))) {
    __m128i ch[3];
    Channels16<TF>(row, at, ch);
    for (int k = 0; k < 3; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(&g_columns[k][at - c0]), ch[k]);
  };
  for (; c + 16 <= b + 1; c += 16) sixteen(c);
  // Two or more inside columns left: the sixteen up to the last (those
  // before them made again as they were).
  if (c < b && b + 1 - 16 >= a) sixteen(b + 1 - 16), c = b + 1;
  for (; c <= c1; ++c) one(c);
}

// The horizontal lerps of groups g and g + 1 from a channel's columns,
// sixteen bytes.
GE_SSSE3 GE_INLINE __m128i LerpGroupPairOf(const ShufflePlan& plan, int g, const uint8_t* cols) {
  const __m128i pick0 = _mm_load_si128(reinterpret_cast<const __m128i*>(plan.pick[g]));
  const __m128i pick1 = _mm_load_si128(reinterpret_cast<const __m128i*>(plan.pick[g + 1]));
  const __m128i w0 = _mm_load_si128(reinterpret_cast<const __m128i*>(plan.weight[g]));
  const __m128i w1 = _mm_load_si128(reinterpret_cast<const __m128i*>(plan.weight[g + 1]));
  const __m128i cols0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cols + plan.base[g]));
  const __m128i cols1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cols + plan.base[g + 1]));
  const __m128i h0 = _mm_srli_epi16(_mm_maddubs_epi16(_mm_shuffle_epi8(cols0, pick0), w0), 4);
  const __m128i h1 = _mm_srli_epi16(_mm_maddubs_epi16(_mm_shuffle_epi8(cols1, pick1), w1), 4);
  return _mm_packus_epi16(h0, h1);
}

// The same of channel k of g_columns.
GE_SSSE3 GE_INLINE __m128i LerpGroupPair(const ShufflePlan& plan, int g, int k) {
  return LerpGroupPairOf(plan, g, g_columns[k]);
}

template <int TF>
GE_SSSE3 const ChannelRow& ChannelLerps(int y, const ShufflePlan& plan) {
  bool fresh;
  ChannelRow& cr = g_channel_rows.Find(y, plan, fresh);
  if (!fresh) return cr;
  ChannelColumns<TF>(y, plan, false);
  for (int g = 0; g < plan.groups; g += 2) {
    for (int k = 0; k < 3; ++k) _mm_store_si128(reinterpret_cast<__m128i*>(&cr.ch[k][g * 8]), LerpGroupPair(plan, g, k));
  }
  return cr;
}

// Whether the plan's blocks fit (see ShufflePlan).
bool PlanBlocks(const ShufflePlan& plan) {
  if (plan.blocks == 0) {
    plan.blocks = 1;
    for (int b = 0; b < plan.groups / 4; ++b) {
      const int* base = plan.base + 4 * b;
      const int lo = *std::min_element(base, base + 4);
      plan.block_base[b] = lo;
      for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 16; ++i) {
          const int at = plan.pick[4 * b + j][i] + base[j] - lo;
          if (at > 63) plan.blocks = -1;
          plan.block_pick[b][16 * j + i] = uint8_t(at);
        }
      }
    }
  }
  return plan.blocks > 0;
}

// Groups 0 on of the horizontal lerps, eight of a channel a step (AVX-512
// byte permutes: a block of four groups a vector); returns where it stopped.
GE_VBMI int ChannelLerps512(const ShufflePlan& plan, ChannelRow& cr) {
  // The pack goes lane by lane: groups 0, 4 | 1, 5 | 2, 6 | 3, 7.
  const __m512i order = _mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7);
  int g = 0;
  for (; g + 8 <= plan.groups; g += 8) {
    __m512i pick[2], w[2];
    int base[2];
    for (int h = 0; h < 2; ++h) {
      pick[h] = _mm512_load_si512(plan.block_pick[g / 4 + h]);
      w[h] = _mm512_loadu_si512(plan.weight[g + 4 * h]);
      base[h] = plan.block_base[g / 4 + h];
    }
    for (int k = 0; k < 3; ++k) {
      __m512i lerp[2];
      for (int h = 0; h < 2; ++h) {
        const __m512i c = _mm512_loadu_si512(g_columns[k] + base[h]);
        lerp[h] = _mm512_srli_epi16(_mm512_maddubs_epi16(_mm512_maskz_permutexvar_epi8(~0ull, pick[h], c), w[h]), 4);
      }
      _mm512_storeu_si512(&cr.ch[k][g * 8], Permute64(order, _mm512_packus_epi16(lerp[0], lerp[1])));
    }
  }
  if (g + 4 <= plan.groups) {
    // A last block alone: its four groups the low half of the pack.
    const __m512i pick = _mm512_load_si512(plan.block_pick[g / 4]);
    const __m512i w = _mm512_loadu_si512(plan.weight[g]);
    const int base = plan.block_base[g / 4];
    for (int k = 0; k < 3; ++k) {
      const __m512i c = _mm512_loadu_si512(g_columns[k] + base);
      const __m512i lerp = _mm512_srli_epi16(_mm512_maddubs_epi16(_mm512_maskz_permutexvar_epi8(~0ull, pick, c), w), 4);
      _mm512_mask_storeu_epi64(&cr.ch[k][g * 8], 0x0F, Permute64(order, _mm512_packus_epi16(lerp, lerp)));
    }
    g += 4;
  }
  return g;
}

// The same, four groups of a channel a step (AVX2: a group a lane).
template <int TF>
GE_AVX2 const ChannelRow& ChannelLerpsWide(int y, const ShufflePlan& plan) {
  bool fresh;
  ChannelRow& cr = g_channel_rows.Find(y, plan, fresh);
  if (!fresh) return cr;
  ChannelColumns<TF>(y, plan, true);
  int g = g_avx512 && g_has_vbmi && PlanBlocks(plan) ? ChannelLerps512(plan, cr) : 0;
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
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&h0.ch[k][i]));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&h1.ch[k][i]));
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

// A row's pixels from i on, sixteen a step; the last ones as the sixteen up
// to the row's end, over pixels just made (each comes out as it did), or one
// by one in a row of fewer than sixteen.
template <int F>
GE_SSSE3 GE_INLINE void VerticalSteps16(const ChannelRow& h0, const ChannelRow& h1, __m128i wv, __m128i sbits,
                                        uint8_t* p, int i, int n) {
  for (; i + 16 <= n; i += 16) VerticalStep16<F>(h0, h1, wv, sbits, p, i, n);
  if (i < n) VerticalStep16<F>(h0, h1, wv, sbits, p, n >= 16 ? n - 16 : i, n);
}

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
    VerticalSteps16<F>(h0, h1, wv, sbits, p, 0, n);
  }
  return true;
}

// A row's pixels, 64 a step (AVX-512), the last ones under masks; returns n.
// Their bits also go to `keep` where it is not null (a kept picture's row).
template <int F>
GE_AVX512 int VerticalSteps64(const ChannelRow& h0, const ChannelRow& h1, int16_t w, uint8_t* p, int n,
                              uint16_t* keep) {
  const __m512i wv = _mm512_set1_epi16(w);
  const __m512i sbits = _mm512_set1_epi16(int16_t(StencilBits<F>()));
  // lo holds pixels 0-7, 16-23, 32-39 and 48-55, hi the eights between.
  const __m512i first = _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11);
  const __m512i second = _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15);
  // Pixels i to i + 63, those before n (masks of each half's 32).
  auto step = [&](int i, Masks64 m) __attribute__((always_inline, target("avx2,avx512f,avx512bw,avx512vl"))) {
    __m512i lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
      const __m512i a = _mm512_loadu_si512(&h0.ch[k][i]);
      const __m512i b = _mm512_loadu_si512(&h1.ch[k][i]);
      lo[k] = _mm512_srli_epi16(_mm512_maddubs_epi16(_mm512_unpacklo_epi8(a, b), wv), 4);
      hi[k] = _mm512_srli_epi16(_mm512_maddubs_epi16(_mm512_unpackhi_epi8(a, b), wv), 4);
    }
    __m512i blo, bhi;
    Join32<F>(lo[0], lo[1], lo[2], blo);
    Join32<F>(hi[0], hi[1], hi[2], bhi);
    const __m512i bits[2] = {_mm512_permutex2var_epi64(blo, first, bhi), _mm512_permutex2var_epi64(blo, second, bhi)};
    const __mmask32 mh[2] = {m.m0, m.m1};
    for (int h = 0; h < 2; ++h) {
      uint8_t* o = p + 2 * i + 64 * h;
      // bits | (old & stencil bits).
      const __m512i old = _mm512_maskz_loadu_epi16(mh[h], o);
      _mm512_mask_storeu_epi16(o, mh[h], _mm512_ternarylogic_epi64(bits[h], old, sbits, 0xF8));
      if (keep) _mm512_mask_storeu_epi16(keep + i + 32 * h, mh[h], bits[h]);
    }
  };
  int i = 0;
  for (; i + 64 <= n; i += 64) step(i, Masks64{});
  if (i < n) step(i, FirstOf64(n - i));
  return n;
}

// The same, 32 pixels a step (AVX2), the row's last ones sixteen at a time.
template <int TF, int F>
GE_AVX2 bool ChannelRowsTo16Wide(const Span& s) {
  const int n = s.x1 - s.x0;
  const ShufflePlan* plan = PlanShuffles(s, n);
  if (!plan) return false;
  const __m128i sbits = _mm_set1_epi16(int16_t(StencilBits<F>()));
  const __m256i sbits2 = _mm256_set1_epi16(int16_t(StencilBits<F>()));
  // Kept rows are only taken with AVX-512, whose steps make the whole row.
  const bool kept = KeptPictureBegin(s, TF, F, plan->c0, plan->c1);
  int32_t v = s.v;
  for (int row = 0; row < s.rows; ++row, v += s.vstep) {
    const int bv = Sub16(v) - 8;
    const int y0 = WrapV(bv >> 4), y1 = WrapV((bv >> 4) + 1);
    uint8_t* p = R.fb + (size_t(s.y + row) * R.fbw + s.x0) * 2;
    uint16_t* keep = nullptr;
    if (kept) {
      if (const uint16_t* bits = KeptPictureRow(row, y0, y1, keep)) {
        KeptPictureOut(bits, p, n, uint16_t(StencilBits<F>()));
        continue;
      }
    }
    const ChannelRow& h0 = ChannelLerpsWide<TF>(y0, *plan);
    const ChannelRow& h1 = ChannelLerpsWide<TF>(y1, *plan);
    const int16_t w = VerticalWeights(bv);
    const __m256i wv2 = _mm256_set1_epi16(w);
    int i = g_avx512 ? VerticalSteps64<F>(h0, h1, w, p, n, keep) : 0;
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
    VerticalSteps16<F>(h0, h1, wv, sbits, p, i, n);
  }
  return true;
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
    if (!LinearRowPair<TF>(r, n, rp)) {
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

// ---- Filtered tiles, four channels a vector, blended into 16-bit buffers ----
//
// Scaled tiles and sprites of 4-bit or colour textures (a texel or two a
// pixel, forward) whose texels' colours go to a 16-bit buffer as they are, under
// the alpha test, depth writes, no blend, the standard one or an additive
// one: each texture row's columns are kept as one array of bytes a channel,
// alpha included (sixteen texels' channels a byte shuffle of the colour
// table's), lerped as the scaled pictures' rows are; the vertical lerps give
// sixteen (or eight) pixels' channels in 16-bit lanes, which go through the
// blend without the span's colours in between. The same pixels as the
// bilinear source and the output give. AVX2 alone: without it the tiles
// take the bilinear source and the outputs.

using TileRow = KeptRows<4>::Row;
KeptRows<4> g_tile_rows;
// A texture row's columns, one array a channel: column c at [16 + c - c0]
// (an odd first column inside the texture starts its byte one before).
constexpr int kTileColBytes = 16 + kRowCols + 32;
alignas(16) uint8_t g_tile_cols[4][kTileColBytes];
// The colour table's sixteen entries, one array a channel, for the
// primitive being drawn.
alignas(16) uint8_t g_tile_lut[4][16];
uint64_t g_tile_lut_serial = 0;
// The table's channels by an id of their contents: tables seen lately keep
// theirs, so that tiles switching among a layer's palettes find their rows.
uint64_t g_tile_lut_id = 0;
struct LutId {
  alignas(16) uint8_t ch[4][16];
  uint64_t id = 0;
};
constexpr int kLutIdSets = 64;
LutId g_lut_ids[kLutIdSets][2];
uint8_t g_lut_ids_last[kLutIdSets];
uint64_t g_lut_ids_made = 0;

uint64_t LutIdOf(const uint8_t (&ch)[4][16]) {
  uint64_t h = 0;
  for (int k = 0; k < 4; ++k) {
    uint64_t a, b;
    std::memcpy(&a, ch[k], 8), std::memcpy(&b, ch[k] + 8, 8);
    h = (h ^ a ^ (b * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
  }
  const int set = int(h >> 58);
  int way = g_lut_ids_last[set];
  if (g_lut_ids[set][way].id == 0 || std::memcmp(g_lut_ids[set][way].ch, ch, sizeof ch) != 0) way ^= 1;
  LutId& e = g_lut_ids[set][way];
  if (e.id == 0 || std::memcmp(e.ch, ch, sizeof ch) != 0) {
    std::memcpy(e.ch, ch, sizeof ch);
    e.id = ++g_lut_ids_made;
  }
  g_lut_ids_last[set] = uint8_t(way);
  return e.id;
}

// Columns c0 to c1 of row y of a linear texture into g_tile_cols: sixteen
// at a time inside the texture (4-bit indices through the colour table's
// channels by byte shuffles, colours taken apart), the others one by one.
template <int TF>
GE_SSSE3 void TileColumns(int y, const ShufflePlan& plan) {
  const int c0 = plan.c0, c1 = plan.c1;
  auto one = [&](int c) __attribute__((always_inline)) {
    const uint32_t t = Texel<TF, false>(WrapU(c), y);
    for (int k = 0; k < 4; ++k) g_tile_cols[k][16 + c - c0] = uint8_t(t >> (8 * k));
  };
  const int a = std::max(c0, 0), b = std::min(c1, R.tw - 1);
  int c = c0;
  for (; c < std::min(a, c1 + 1); ++c) one(c);
  const uint8_t* row = R.tptr + uint32_t(y) * R.rowbytes;
  auto put = [&](int e, const __m128i (&ch)[4]) __attribute__((always_inline)) {
    for (int k = 0; k < 4; ++k) _mm_storeu_si128(reinterpret_cast<__m128i*>(&g_tile_cols[k][16 + e - c0]), ch[k]);
  };
  int e = c;
  if constexpr (TF == kT4) {
    const __m128i low4 = _mm_set1_epi8(15);
    const __m128i* lut = reinterpret_cast<const __m128i*>(g_tile_lut);
    const __m128i l[4] = {_mm_load_si128(lut), _mm_load_si128(lut + 1), _mm_load_si128(lut + 2),
                          _mm_load_si128(lut + 3)};
    // From an even column: a byte's two texels, the low one first.
    for (e = c & ~1; e + 16 <= b + 1; e += 16) {
      const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + (e >> 1)));
      const __m128i idx =
          _mm_unpacklo_epi8(_mm_and_si128(bytes, low4), _mm_and_si128(_mm_srli_epi16(bytes, 4), low4));
      const __m128i ch[4] = {_mm_shuffle_epi8(l[0], idx), _mm_shuffle_epi8(l[1], idx), _mm_shuffle_epi8(l[2], idx),
                             _mm_shuffle_epi8(l[3], idx)};
      put(e, ch);
    }
  } else if constexpr (TF == k8888) {
    const __m128i ff = _mm_set1_epi32(0xFF);
    for (; e + 16 <= b + 1; e += 16) {
      const __m128i* q = reinterpret_cast<const __m128i*>(row + e * 4);
      __m128i t[4];
      for (int k = 0; k < 4; ++k) t[k] = _mm_loadu_si128(q + k);
      __m128i ch[4];
      for (int k = 0; k < 4; ++k) {
        auto channel = [&](__m128i x) __attribute__((always_inline)) { return _mm_and_si128(_mm_srli_epi32(x, 8 * k), ff); };
        ch[k] = _mm_packus_epi16(_mm_packs_epi32(channel(t[0]), channel(t[1])),
                                 _mm_packs_epi32(channel(t[2]), channel(t[3])));
      }
      put(e, ch);
    }
  } else {
    for (; e + 16 <= b + 1; e += 16) {
      const __m128i* q = reinterpret_cast<const __m128i*>(row + e * 2);
      const __m128i x0 = _mm_loadu_si128(q), x1 = _mm_loadu_si128(q + 1);
      __m128i lo[3], hi[3];
      Split8<TF>(x0, lo[0], lo[1], lo[2]);
      Split8<TF>(x1, hi[0], hi[1], hi[2]);
      const __m128i ch[4] = {_mm_packus_epi16(lo[0], hi[0]), _mm_packus_epi16(lo[1], hi[1]),
                             _mm_packus_epi16(lo[2], hi[2]), _mm_packus_epi16(Alpha8<TF>(x0), Alpha8<TF>(x1))};
      put(e, ch);
    }
  }
  for (c = std::max(c, e); c <= c1; ++c) one(c);
}

using TileColumnsFn = void (*)(int, const ShufflePlan&);
TileColumnsFn g_tile_columns;  // for the texture's format

// Group g's sixteen 4-bit indices of row `row` (columns c0 + base[g] on,
// inside the texture), each pixel's pair picked.
GE_SSSE3 GE_INLINE __m128i PickedIndices(const uint8_t* row, const ShufflePlan& plan, int g) {
  const int x = plan.c0 + plan.base[g];
  const uint8_t* p = row + (x >> 1);
  const __m128i low4 = _mm_set1_epi8(15);
  const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
  const __m128i hi = _mm_and_si128(_mm_srli_epi16(b, 4), low4);
  __m128i idx;
  if (x & 1) {
    // From a byte's high texel: the next bytes' low ones follow (column
    // x + 15 is the ninth byte's).
    const __m128i lo = _mm_and_si128(_mm_insert_epi16(b, p[8], 4), low4);
    idx = _mm_unpacklo_epi8(hi, _mm_srli_si128(lo, 1));
  } else {
    idx = _mm_unpacklo_epi8(_mm_and_si128(b, low4), hi);
  }
  return _mm_shuffle_epi8(idx, _mm_load_si128(reinterpret_cast<const __m128i*>(plan.pick[g])));
}

// A 4-bit row whose planned columns lie inside the texture: the lerps of
// the picked indices' colours, looked up per channel, with no columns kept
// in between (what TileColumns would put there for these columns); two
// groups a vector (AVX2, as the tiles take), two channels packed at once.
GE_AVX2 bool TileLerpsT4(uint8_t* ch, size_t stride, int y, const ShufflePlan& plan) {
  // Every picked column inside the texture (the last is c1); the last
  // group's sixteen columns (nine bytes from an odd one) read past the
  // texture's width only where the next row's first texels follow them
  // (at most eight bytes into rows of sixteen or more).
  const int b0 = plan.base[0], b1 = plan.base[plan.groups - 1];  // the ends (mirrored: b1 the least)
  const int last = plan.c0 + std::max(b0, b1);
  if (plan.c0 + std::min(b0, b1) < 0 || plan.c1 >= R.tw) return false;
  if (last + 15 >= R.tw && !(y + 1 < R.th && R.tw >= 32 && R.rowbytes >= 16)) return false;
  const uint8_t* row = R.tptr + uint32_t(y) * R.rowbytes;
  const __m128i* lut = reinterpret_cast<const __m128i*>(g_tile_lut);
  __m256i l[4];
  for (int k = 0; k < 4; ++k) l[k] = _mm256_broadcastsi128_si256(_mm_load_si128(lut + k));
  for (int g = 0; g < plan.groups; g += 2) {
    const __m256i idx = _mm256_set_m128i(PickedIndices(row, plan, g + 1), PickedIndices(row, plan, g));
    const __m256i w = _mm256_load_si256(reinterpret_cast<const __m256i*>(plan.weight[g]));
    __m256i h[4];
    for (int k = 0; k < 4; ++k) h[k] = _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_shuffle_epi8(l[k], idx), w), 4);
    for (int k = 0; k < 4; k += 2) {
      // Lanes: [k of g, k + 1 of g | k of g + 1, k + 1 of g + 1], put in order.
      const __m256i both = _mm256_permute4x64_epi64(_mm256_packus_epi16(h[k], h[k + 1]), 0xD8);
      _mm_store_si128(reinterpret_cast<__m128i*>(ch + k * stride + g * 8), _mm256_castsi256_si128(both));
      _mm_store_si128(reinterpret_cast<__m128i*>(ch + (k + 1) * stride + g * 8), _mm256_extracti128_si256(both, 1));
    }
  }
  return true;
}

// 4-bit rows' lerps of up to 32 pixels, found by what they are made of: the
// texel bytes the plan reads (at most 32, with the first column's place in
// its byte), the plan's shape and the colour table's channels. A layer's
// tiles come from a few hundred rows of texels, each lerped alike over and
// over; keyed by contents, an entry is never stale.
struct TileLerpKey {
  __m256i bytes, meta;  // meta: the plan's shape, the table's id, the bytes' count and first column's place
};
struct TileLerpEntry {
  alignas(32) uint8_t bytes[32];
  alignas(32) uint64_t meta[4] = {};
  alignas(32) uint8_t ch[4][32];
};
constexpr int kTileLerpSets = 1024;
TileLerpEntry g_tile_lerps[kTileLerpSets][2];
uint8_t g_tile_lerps_last[kTileLerpSets];

GE_AVX2 GE_INLINE bool SameTileLerp(const TileLerpEntry& e, const TileLerpKey& k) {
  const __m256i b = _mm256_cmpeq_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(e.bytes)), k.bytes);
  const __m256i m = _mm256_cmpeq_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(e.meta)), k.meta);
  return _mm256_movemask_epi8(_mm256_and_si256(b, m)) == -1;
}

// What the keys of a plan's rows share: where their bytes start in a row,
// how many count, and the rest of the key; not `ok` where the plan's rows
// are not kept (more than 32 pixels, columns outside the texture).
struct TileLerpPlace {
  bool ok = false;
  uint32_t first = 0;
  int len = 0;       // the bytes that count
  uint64_t end = 0;  // the texture's bytes from its first row's start
  __m256i keep, meta;
};

GE_AVX2 GE_INLINE TileLerpPlace TileLerpPlaceOf(const ShufflePlan& plan) {
  TileLerpPlace pl;
  if (R.tfmt != kT4 || plan.groups > 4) return pl;
  const int lo = plan.c0 + std::min(plan.base[0], plan.base[plan.groups - 1]);
  if (lo < 0 || plan.c1 >= R.tw) return pl;
  const int first = lo >> 1, len = (plan.c1 >> 1) - first + 1;
  if (len > 32) return pl;
  alignas(32) static constexpr int8_t kUpTo[64] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                   -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  pl.ok = true;
  pl.first = uint32_t(first);
  pl.len = len;
  pl.end = uint64_t(uint32_t(R.th - 1)) * R.rowbytes + uint32_t(R.tw - 1) / 2 + 1;
  pl.keep = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kUpTo + 32 - len));
  pl.meta = _mm256_set_epi64x(0, int64_t(uint64_t(len) | uint64_t(lo & 1) << 8), int64_t(g_tile_lut_id),
                              int64_t(plan.shape));
  return pl;
}

// The key of row y's lerps; false where the 32 bytes loaded would pass the
// texture's.
GE_AVX2 GE_INLINE bool TileLerpKeyOf(const TileLerpPlace& pl, int y, TileLerpKey& k) {
  const uint64_t at = uint64_t(uint32_t(y)) * R.rowbytes + pl.first;
  if (!pl.ok || at + 32 > pl.end) return false;
  k.bytes = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(R.tptr + at)), pl.keep);
  k.meta = pl.meta;
  return true;
}

GE_AVX2 GE_INLINE int TileLerpSet(const TileLerpKey& k) {
  const __m256i m = _mm256_xor_si256(_mm256_xor_si256(k.bytes, _mm256_srli_epi64(k.bytes, 29)),
                                     _mm256_mul_epu32(k.meta, _mm256_set1_epi64x(0x9E3779B97F4A7C15ll)));
  const __m128i h = _mm_xor_si128(_mm256_castsi256_si128(m), _mm256_extracti128_si256(m, 1));
  const uint64_t x = uint64_t(_mm_cvtsi128_si64(h)) ^ uint64_t(_mm_extract_epi64(h, 1));
  return int((x * 0xBF58476D1CE4E5B9ull) >> 54);
}

// Row y's lerps for the plan found or made in the kept rows, into ch as
// FillTileLerps puts them; false where TileLerpsT4 does not take the row.
GE_AVX2 bool KeptTileLerps(uint8_t* ch, size_t stride, int y, const ShufflePlan& plan, const TileLerpKey& key) {
  const int set = TileLerpSet(key);
  int way = g_tile_lerps_last[set];
  TileLerpEntry* e = &g_tile_lerps[set][way];
  if (!SameTileLerp(*e, key)) {
    way ^= 1;
    e = &g_tile_lerps[set][way];
    if (!SameTileLerp(*e, key)) {
      // A new row takes the way used longer ago.
      e->meta[0] = 0;
      if (!TileLerpsT4(e->ch[0], sizeof e->ch[0], y, plan)) return false;
      _mm256_store_si256(reinterpret_cast<__m256i*>(e->bytes), key.bytes);
      _mm256_store_si256(reinterpret_cast<__m256i*>(e->meta), key.meta);
    }
    g_tile_lerps_last[set] = uint8_t(way);
  }
  if (plan.groups == 4) {
    for (int k = 0; k < 4; ++k) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(ch + k * stride),
                          _mm256_load_si256(reinterpret_cast<const __m256i*>(e->ch[k])));
    }
  } else {
    for (int k = 0; k < 4; ++k) {
      _mm_store_si128(reinterpret_cast<__m128i*>(ch + k * stride), _mm_load_si128(reinterpret_cast<const __m128i*>(e->ch[k])));
    }
  }
  return true;
}

// Texture row y's horizontal lerps for the plan (its keys' place `pl`)
// into four channels from ch, `stride` bytes apart (16-byte aligned).
GE_AVX2 void FillTileLerps(uint8_t* ch, size_t stride, int y, const ShufflePlan& plan, const TileLerpPlace& pl) {
  TileLerpKey key;
  if (TileLerpKeyOf(pl, y, key) && KeptTileLerps(ch, stride, y, plan, key)) return;
  if (R.tfmt == kT4 && TileLerpsT4(ch, stride, y, plan)) return;
  g_tile_columns(y, plan);
  for (int g = 0; g < plan.groups; g += 2) {
    for (int k = 0; k < 4; ++k) {
      _mm_store_si128(reinterpret_cast<__m128i*>(ch + k * stride + g * 8), LerpGroupPairOf(plan, g, g_tile_cols[k] + 16));
    }
  }
}

// The same, kept.
GE_AVX2 const TileRow& TileLerps(int y, const ShufflePlan& plan) {
  bool fresh;
  TileRow& tr = g_tile_rows.Find(y, plan, fresh);
  if (fresh) FillTileLerps(tr.ch[0], sizeof tr.ch[0], y, plan, TileLerpPlaceOf(plan));
  return tr;
}

// A rectangle's texture rows lerped once for all its rows when they are
// few (a layer's tiles): its rows take them with no look-up or call
// between. Row t of the block is texture row first + t (wrapped), its
// channels laid as a kept row's, so a row reads either the same way.
constexpr int kBlockRows = 40;
constexpr size_t kTileStride = sizeof g_tile_rows.rows[0].ch[0];
alignas(32) uint8_t g_tile_block[kBlockRows * 4 * kTileStride];
struct TileBlock {
  int first = 0;
  bool made = false;  // else the kept rows
};

GE_AVX2 TileBlock LerpTileBlock(const Span& s, const ShufflePlan& plan) {
  TileBlock b;
  const int t0 = (Sub16(s.v) - 8) >> 4, t1 = (Sub16(s.v + s.vstep * (s.rows - 1)) - 8) >> 4;
  const int first = std::min(t0, t1), count = std::max(t0, t1) + 2 - first;
  if (count > kBlockRows || s.rows < 2) return b;
  b.first = first;
  b.made = true;
  const TileLerpPlace place = TileLerpPlaceOf(plan);
  for (int t = 0; t < count; ++t) {
    FillTileLerps(g_tile_block + size_t(t) * 4 * kTileStride, kTileStride, WrapV(first + t), plan, place);
  }
  return b;
}

// A tile's rows whole: the vertical lerps of its block, four channels of
// 32 pixels a row, found by what they are made of (the key bytes of each
// texture row the block holds, the keys' shared part, and where the rows
// read the block: v from the block's first texture row, its step, the
// rows' count). A layer's tiles come back at whole pixels frame after
// frame, so the rows come out as they did; keyed by contents, an entry is
// never stale.
constexpr int kKeptTileRows = 32;
struct KeptTile {
  alignas(64) uint64_t meta[4] = {};  // the keys' shared part (meta[0] 0: empty)
  alignas(32) int64_t where[4] = {};
  // The texture rows' key bytes, rows of up to sixteen two a vector.
  alignas(32) uint8_t bytes[kBlockRows][32];
  alignas(32) uint8_t ch[kKeptTileRows][4][32];
  // The rows as a 16-bit buffer takes them under one state of the blend and
  // the alpha test (`out_state`, 0: none): each pixel's bits where it passes
  // opaque (the blend gives its colour as it is), the pixels it writes
  // (those failing the test are left), those of them to be blended with
  // the buffer, and the rows with any such (`blended`, a bit a row).
  uint64_t out_state = 0;
  uint32_t blended = 0;
  uint32_t writes[kKeptTileRows];
  uint32_t mixed[kKeptTileRows];
  alignas(64) uint16_t bits[kKeptTileRows][32];
};
constexpr int kKeptTileSets = 256;
KeptTile g_kept_tiles[kKeptTileSets][2];
uint8_t g_kept_tiles_last[kKeptTileSets];

GE_AVX2 GE_INLINE bool SameKeptTile(const KeptTile& e, const __m256i* bytes, int keys, __m256i meta, __m256i where) {
  __m256i same = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(e.meta)), meta),
                                  _mm256_cmpeq_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(e.where)), where));
  for (int t = 0; t < keys; ++t) {
    same = _mm256_and_si256(same, _mm256_cmpeq_epi8(_mm256_load_si256(reinterpret_cast<const __m256i*>(e.bytes[t])), bytes[t]));
  }
  return _mm256_movemask_epi8(same) == -1;
}

// The kept rows of the span's tile, made where they are new; null where
// the tile is not kept (not 4-bit, its block not made, its rows not all
// keyed, v negative, more rows than an entry holds).
GE_AVX2 KeptTile* KeptTileOf(const Span& s, const ShufflePlan& plan) {
  if (R.tfmt != kT4 || s.rows < 2 || s.rows > kKeptTileRows) return nullptr;
  const int64_t v_last = int64_t(s.v) + int64_t(s.vstep) * (s.rows - 1);
  if (s.v < 0 || v_last < 0 || v_last > INT32_MAX) return nullptr;
  // As LerpTileBlock finds them; with v at or past 0 the rows' texel rows
  // and weights from the first one are those of v - first (whole texels).
  const int t0 = (Sub16(s.v) - 8) >> 4, t1 = (Sub16(int32_t(v_last)) - 8) >> 4;
  const int first = std::min(t0, t1), count = std::max(t0, t1) + 2 - first;
  if (count > kBlockRows) return nullptr;
  const TileLerpPlace place = TileLerpPlaceOf(plan);
  if (!place.ok) return nullptr;
  __m256i bytes[kBlockRows];
  for (int t = 0; t < count; ++t) {
    TileLerpKey k;
    if (!TileLerpKeyOf(place, WrapV(first + t), k)) return nullptr;
    bytes[t] = k.bytes;
  }
  // Rows of up to sixteen bytes two a vector (the first's in the low half),
  // so that an entry's keys take half the lines.
  int keys = count;
  if (place.len <= 16) {
    keys = (count + 1) / 2;
    for (int i = 0; i < keys; ++i) {
      bytes[i] = _mm256_permute2x128_si256(bytes[2 * i], 2 * i + 1 < count ? bytes[2 * i + 1] : _mm256_setzero_si256(), 0x20);
    }
  }
  // Four keys a turn, each of the four turned by its place (by bits not of
  // whole texels, so that rows of a pattern repeating every few texels do
  // not cancel out).
  __m256i h = place.meta;
  for (int t = 0; t < keys; t += 4) {
    __m256i x = bytes[t];
    for (int j = 1; j < 4 && t + j < keys; ++j) {
      const int turn = 16 * j - 3;
      x = _mm256_xor_si256(x, _mm256_or_si256(_mm256_slli_epi64(bytes[t + j], turn), _mm256_srli_epi64(bytes[t + j], 64 - turn)));
    }
    h = _mm256_xor_si256(_mm256_or_si256(_mm256_slli_epi64(h, 7), _mm256_srli_epi64(h, 57)), x);
  }
  const __m256i where = _mm256_set_epi64x(0, count, int64_t(uint64_t(uint32_t(s.vstep)) | uint64_t(s.rows) << 32),
                                          int64_t(s.v) - (int64_t(first) << 16));
  h = _mm256_xor_si256(h, _mm256_mul_epu32(where, _mm256_set1_epi64x(0x9E3779B97F4A7C15ll)));
  // The high half turned by five bytes: a pair of like rows (a plain
  // tile's) must not cancel out.
  const __m128i high = _mm256_extracti128_si256(h, 1);
  const __m128i hh = _mm_xor_si128(_mm256_castsi256_si128(h), _mm_alignr_epi8(high, high, 5));
  const uint64_t x = uint64_t(_mm_cvtsi128_si64(hh)) ^ uint64_t(_mm_extract_epi64(hh, 1));
  const int set = int((x * 0xBF58476D1CE4E5B9ull) >> 56);
  int way = g_kept_tiles_last[set];
  KeptTile* e = &g_kept_tiles[set][way];
  if (SameKeptTile(*e, bytes, keys, place.meta, where)) return e;
  way ^= 1;
  e = &g_kept_tiles[set][way];
  g_kept_tiles_last[set] = uint8_t(way);
  if (SameKeptTile(*e, bytes, keys, place.meta, where)) return e;
  // New: the way used longer ago takes the block's rows lerped down.
  e->meta[0] = 0;
  e->out_state = 0;
  LerpTileBlock(s, plan);
  constexpr size_t stride = kTileStride;
  int32_t v = s.v;
  for (int row = 0; row < s.rows; ++row, v += s.vstep) {
    const int bv = Sub16(v) - 8;
    const uint8_t* h0 = g_tile_block + size_t((bv >> 4) - first) * 4 * stride;
    const uint8_t* h1 = h0 + 4 * stride;
    const __m256i wv = _mm256_set1_epi16(VerticalWeights(bv));
    for (int k = 0; k < 4; ++k) {
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h0 + k * stride));
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h1 + k * stride));
      // Lane by lane: the low and high eights' lerps packed back in order.
      const __m256i lo = _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), wv), 4);
      const __m256i hi = _mm256_srli_epi16(_mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), wv), 4);
      _mm256_store_si256(reinterpret_cast<__m256i*>(e->ch[row][k]), _mm256_packus_epi16(lo, hi));
    }
  }
  for (int t = 0; t < keys; ++t) _mm256_store_si256(reinterpret_cast<__m256i*>(e->bytes[t]), bytes[t]);
  _mm256_store_si256(reinterpret_cast<__m256i*>(e->where), where);
  _mm256_store_si256(reinterpret_cast<__m256i*>(e->meta), place.meta);
  return e;
}

// What a kept tile's rows out are made for: the buffer's format, the blend,
// the alpha test, the alpha the pixels take (the texels' own or one for
// all) and the rows' width; never 0.
uint64_t KeptOutState(int f, int b, int afunc, bool own_alpha, uint32_t fixed_alpha, int n) {
  return 1u | uint64_t(f) << 1 | uint64_t(b) << 3 | uint64_t(afunc + 1) << 5 | uint64_t(R.amask) << 9 |
         uint64_t(R.aref & R.amask) << 17 | uint64_t(own_alpha) << 25 | uint64_t(fixed_alpha & 0xFF) << 26 |
         uint64_t(n) << 34;
}

// The tile's rows out for that state (AVX-512), from its channels as the
// blend takes them (afunc -1: no alpha test): a pixel passing with its
// alpha at 255 under the standard blend, or under none, is its channels'
// bits over the buffer's stencil bits, which the blend of sixteen gives it
// too; one failing the test is left; any other is blended.
template <int F, int B, bool AT>
GE_AVX512 void MakeKeptOut(KeptTile& e, int rows, int n, bool own_alpha, uint32_t fixed_alpha, int afunc,
                           uint64_t state) {
  const __m256i fixed = _mm256_set1_epi16(int16_t(fixed_alpha)), cap = _mm256_set1_epi16(255);
  const __m256i amask = _mm256_set1_epi16(int16_t(R.amask)), aref = _mm256_set1_epi16(int16_t(R.aref & R.amask));
  const uint32_t lanes = n >= 32 ? ~0u : (1u << n) - 1;
  e.blended = 0;
  for (int row = 0; row < rows; ++row) {
    uint32_t writes = 0, mixed = 0;
    for (int h = 0; h < 2; ++h) {
      __m256i ch[4];
      for (int k = 0; k < 4; ++k) {
        ch[k] = _mm256_cvtepu8_epi16(_mm_load_si128(reinterpret_cast<const __m128i*>(e.ch[row][k] + 16 * h)));
      }
      const __m256i sa = own_alpha ? ch[3] : fixed;
      __m256i pass = _mm256_set1_epi16(-1);
      if constexpr (AT) AlphaPass16(afunc, _mm256_and_si256(sa, amask), aref, pass);
      const uint32_t opaque = B == kBlendNone ? 0xFFFFu
                              : B == kBlendStd ? uint32_t(_mm256_cmpeq_epi16_mask(sa, cap))
                                               : 0u;
      const uint32_t p = _mm256_movepi16_mask(pass);
      __m256i bits;
      Join16<F>(ch[0], ch[1], ch[2], bits);
      _mm256_store_si256(reinterpret_cast<__m256i*>(e.bits[row] + 16 * h), bits);
      writes |= p << 16 * h;
      mixed |= (p & ~opaque) << 16 * h;
    }
    e.writes[row] = writes & lanes;
    e.mixed[row] = mixed & lanes;
    if (mixed & lanes) e.blended |= 1u << row;
  }
  e.out_state = state;
}

// The span's rows out from its kept tile, but the pixels to be blended:
// each row's others written so over the buffer's.
template <int F>
GE_AVX512 void KeptRowsOut(const KeptTile& e, const Span& s) {
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * 2;
  const size_t step = size_t(R.fbw) * 2;
  const __m512i stencil = _mm512_set1_epi16(int16_t(StencilBits<F>()));
  for (int row = 0; row < s.rows; ++row, p += step) {
    const __mmask32 writes = e.writes[row] & ~e.mixed[row];
    const __m512i bits = _mm512_load_si512(e.bits[row]);
    if constexpr (StencilBits<F>() == 0) {
      _mm512_mask_storeu_epi16(p, writes, bits);
    } else {
      // (old & stencil) | bits
      const __m512i old = _mm512_maskz_loadu_epi16(writes, p);
      _mm512_mask_storeu_epi16(p, writes, _mm512_ternarylogic_epi32(old, stencil, bits, 0xEA));
    }
  }
}

// A narrow tile's row of n 16-bit values (under sixteen) copied into a
// 32-byte copy and back, each move one masked vector (AVX-512), so that the
// blend's loads of the copy and the copy's loads of its stores are each of
// a store of their own size.
GE_AVX512 void LanesIn(uint16_t* copy, const void* from, int n) {
  _mm256_store_si256(reinterpret_cast<__m256i*>(copy), _mm256_maskz_loadu_epi16(__mmask16((1u << n) - 1), from));
}
GE_AVX512 void LanesOut(void* to, const uint16_t* copy, int n) {
  if (n <= 8) _mm_mask_storeu_epi16(to, __mmask8((1u << n) - 1), _mm_load_si128(reinterpret_cast<const __m128i*>(copy)));
  else _mm256_mask_storeu_epi16(to, __mmask16((1u << n) - 1), _mm256_load_si256(reinterpret_cast<const __m256i*>(copy)));
}

// Every row of such a rectangle, sixteen pixels a step and an eight left
// after them (a tile narrower than eight, a small glyph scaled, as one
// group drawn on a copy of its pixels, of which its own are put back, and
// with AVX-512 one narrower than sixteen as one group of sixteen so); false
// when it is not one (not planned so).
// AF: the alpha test's function when it is the common one (greater), -1
// without a test, 8 for any other (read from the state).
template <int F, int B, int AF>
GE_AVX2 bool TileRows(const Span& s) {
  constexpr bool AT = AF >= 0;
  const int n = s.x1 - s.x0;
  if (n < 1 || s.dv != 0 || s.gouraud) return false;
  const ShufflePlan* plan = PlanShuffles(s, n);
  if (!plan) return false;
  if (R.tfmt == kT4 && g_tile_lut_serial != g_prim_serial) {
    alignas(16) uint8_t lut[4][16];
    for (int i = 0; i < 16; ++i) {
      for (int k = 0; k < 4; ++k) lut[k][i] = uint8_t(R.lut[i] >> (8 * k));
    }
    if (g_tile_lut_id == 0 || std::memcmp(lut, g_tile_lut, sizeof lut) != 0) {
      std::memcpy(g_tile_lut, lut, sizeof lut);
      g_tile_lut_id = LutIdOf(g_tile_lut);
    }
    g_tile_lut_serial = g_prim_serial;
  }
  uint32_t keep = 0, add = 0;
  AsIs(s.color, keep, add);
  // The texels' alpha, or the one the texture function gives them all.
  const bool own_alpha = (keep >> 24) != 0;
  const __m128i fixed_alpha = _mm_set1_epi16(int16_t(add >> 24));
  const __m128i amask = _mm_set1_epi16(int16_t(R.amask)), aref = _mm_set1_epi16(int16_t(R.aref & R.amask));
  const int afunc = AF == 8 ? R.afunc : AF;
  const bool zw = R.ztest && R.zwrite;
  const __m256i fixed_alpha16 = _mm256_set1_epi16(int16_t(add >> 24));
  const __m256i amask16 = _mm256_set1_epi16(int16_t(R.amask)), aref16 = _mm256_set1_epi16(int16_t(R.aref & R.amask));
  // Kept: each row's channels from the tile's kept rows; else lerped down
  // here from the block (or the kept texture rows).
  KeptTile* tile = KeptTileOf(s, *plan);
  const TileBlock block = tile ? TileBlock{} : LerpTileBlock(s, *plan);
  const bool masked = g_avx512 && n < 16 && n != 8;
  // Without depth writes (AVX-512), a kept tile's rows go out as its kept
  // bits, but for the pixels to be blended with the buffer: their groups go
  // through the blend below (the others' pixels come out of it as they
  // are, their stencil bits the buffer's).
  const bool out_kept = tile && g_avx512 && !zw && n <= 32;
  if (out_kept) {
    const uint64_t state = KeptOutState(F, B, AT ? afunc : -1, own_alpha, add >> 24, n);
    if (tile->out_state != state) MakeKeptOut<F, B, AT>(*tile, s.rows, n, own_alpha, add >> 24, afunc, state);
    KeptRowsOut<F>(*tile, s);
    if (tile->blended == 0) return true;
  }
  auto rows = [&](auto kept, auto kept_out) __attribute__((always_inline, target("avx2"))) {
    constexpr bool kKept = decltype(kept)::value, kOut = decltype(kept_out)::value;
    int32_t v = s.v;
    for (int row = 0; row < s.rows; ++row, v += s.vstep) {
      // Of a kept row out: the pixels to be blended.
      const uint32_t mixed = kOut ? tile->mixed[row] : ~0u;
      if (mixed == 0) continue;
      const int bv = Sub16(v) - 8;
      const uint8_t *h0 = nullptr, *h1 = nullptr;
      const uint8_t* kr = kKept ? tile->ch[row][0] : nullptr;
      constexpr size_t stride = kTileStride;
      if constexpr (!kKept) {
        if (block.made) {
          h0 = g_tile_block + size_t((bv >> 4) - block.first) * 4 * stride;
          h1 = h0 + 4 * stride;
        } else {
          h0 = TileLerps(WrapV(bv >> 4), *plan).ch[0];
          h1 = TileLerps(WrapV((bv >> 4) + 1), *plan).ch[0];
        }
      }
      const __m128i wv = _mm_set1_epi16(VerticalWeights(bv));
      const __m256i wv16 = _mm256_set1_epi16(VerticalWeights(bv));
      uint8_t* const row_p = R.fb + (size_t(s.y + row) * R.fbw + s.x0) * 2;
      uint16_t* const row_zp = R.zb + size_t(s.y + row) * R.zbw + s.x0;
      uint8_t* p = row_p;
      uint16_t* zp = row_zp;
      alignas(32) uint16_t narrow[16] = {};
      alignas(32) uint16_t narrow_z[16] = {};
      if (masked) {
        LanesIn(narrow, row_p, n);
        if (zw) LanesIn(narrow_z, row_zp, n);
        p = reinterpret_cast<uint8_t*>(narrow), zp = narrow_z;
      } else if (n < 8) {
        std::memcpy(narrow, row_p, size_t(n) * 2);
        std::memcpy(narrow_z, row_zp, size_t(n) * 2);
        p = reinterpret_cast<uint8_t*>(narrow), zp = narrow_z;
      }
      if (zw && !AT) FillDepth(zp, n, s.z, s.dz);
      // Pixels i to i + 7 through the blend into out; false: left as they are.
      auto group = [&](int i, Px8<F>& out, __m128i& pass) __attribute__((always_inline, target("avx2"))) {
        if (kOut && (mixed >> i & 0xFF) == 0) return false;
        __m128i ch[4];
        for (int k = 0; k < 4; ++k) {
          if constexpr (kKept) {
            ch[k] = _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(kr + k * 32 + i)));
          } else {
            const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(h0 + k * stride + i));
            const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(h1 + k * stride + i));
            ch[k] = _mm_srli_epi16(_mm_maddubs_epi16(_mm_unpacklo_epi8(a, b), wv), 4);
          }
        }
        return BlendChannels8<F, B, AT>(ch[0], ch[1], ch[2], own_alpha ? ch[3] : fixed_alpha, p + 2 * i, out, pass,
                                        afunc, amask, aref);
      };
      auto put = [&](int i, const Px8<F>& out, __m128i pass) __attribute__((always_inline)) {
        if constexpr (AT) {
          if (zw) PassDepth8(zp, i, pass, s.z, s.dz);
        }
        out.Store(p + 2 * i);
      };
      // Sixteen pixels from i; false: left as they are.
      auto sixteen = [&](int i, Px16<F>& out, __m256i& pass) __attribute__((always_inline, target("avx2"))) {
        if (kOut && (mixed >> i & 0xFFFF) == 0) return false;
        __m256i ch[4];
        for (int k = 0; k < 4; ++k) {
          if constexpr (kKept) {
            ch[k] = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kr + k * 32 + i)));
          } else {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h0 + k * stride + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h1 + k * stride + i));
            const __m256i ab = _mm256_set_m128i(_mm_unpackhi_epi8(a, b), _mm_unpacklo_epi8(a, b));
            ch[k] = _mm256_srli_epi16(_mm256_maddubs_epi16(ab, wv16), 4);
          }
        }
        if (!own_alpha) ch[3] = fixed_alpha16;
        return BlendChannels16<F, B, AT>(ch[0], ch[1], ch[2], ch[3], p + 2 * i, out, pass, afunc, amask16, aref16);
      };
      auto put16 = [&](int i, const Px16<F>& out, const __m256i& pass) __attribute__((always_inline, target("avx2"))) {
        if constexpr (AT) {
          if (zw) PassDepth16(zp, i, pass, s.z, s.dz);
        }
        out.Store(p + 2 * i);
      };
      if (masked && n > 8) {
        Px16<F> out;
        __m256i pass;
        if (sixteen(0, out, pass)) {
          put16(0, out, pass);
          LanesOut(row_p, narrow, n);
        }
        if (zw) LanesOut(row_zp, narrow_z, n);
        continue;
      }
      if (n < 8) {
        Px8<F> out;
        __m128i pass = _mm_setzero_si128();
        if (group(0, out, pass)) {
          put(0, out, pass);
          if (masked) LanesOut(row_p, narrow, n);
          else std::memcpy(row_p, narrow, size_t(n) * 2);
        }
        if (zw && masked) LanesOut(row_zp, narrow_z, n);
        else if (zw) std::memcpy(row_zp, narrow_z, size_t(n) * 2);
        continue;
      }
      // The last pixels first, from the buffer as it was (as Out does): past
      // the sixteens, more than eight of them as the last sixteen (a 28-pixel
      // tile: two groups, not three), else as the last eight.
      const bool wide_last = n > 16 && n % 16 > 8;
      const int m = !wide_last && n % 8 != 0 ? n - 8 : -1;
      Px8<F> last{_mm_setzero_si128(), _mm_setzero_si128()};
      __m128i last_pass = _mm_setzero_si128();
      const bool last_put = m >= 0 && group(m, last, last_pass);
      Px16<F> last16{_mm256_setzero_si256(), _mm256_setzero_si256()};
      __m256i last16_pass = _mm256_setzero_si256();
      const bool last16_put = wide_last && sixteen(n - 16, last16, last16_pass);
      int i = 0;
      for (; i + 16 <= n; i += 16) {
        Px16<F> out;
        __m256i pass;
        if (sixteen(i, out, pass)) put16(i, out, pass);
      }
      for (; !wide_last && i + 8 <= n; i += 8) {
        Px8<F> out;
        __m128i pass = _mm_setzero_si128();
        if (group(i, out, pass)) put(i, out, pass);
      }
      if (last_put) put(m, last, last_pass);
      if (last16_put) put16(n - 16, last16, last16_pass);
    }
  };
  if (out_kept) rows(std::true_type{}, std::true_type{});
  else if (tile) rows(std::true_type{}, std::false_type{});
  else rows(std::false_type{}, std::false_type{});
  return true;
}

template <int F, int B, int AF>
void TileSpans(const Span& s) {
  if (!TileRows<F, B, AF>(s)) SpanSrcOut(s);
}

template <int F, int B>
SpanFn TilesForAT(bool at) {
  if (!at) return &TileSpans<F, B, -1>;
  return R.afunc == 6 ? &TileSpans<F, B, 6> : &TileSpans<F, B, 8>;
}

template <int F>
SpanFn TilesFor(int b, bool at) {
  switch (b) {
    case kBlendNone: return TilesForAT<F, kBlendNone>(at);
    case kBlendStd: return TilesForAT<F, kBlendStd>(at);
    default: return TilesForAT<F, kBlendAdd>(at);
  }
}

// The same with depth writes (a picture drawn under the depth test that a
// layer's sprites left on): each row's depths after the colours, where
// neither buffer's rows lie in the texture and the two lie apart (the
// order of the writes then tells nothing); else through src and out.
template <int TF, bool SWZ, int F>
void LinearRowsTo16Depth(const Span& s) {
  const uint8_t* fb0 = R.fb + size_t(s.y) * R.fbw * 2;
  const uint8_t* fb1 = fb0 + size_t(s.rows) * R.fbw * 2;
  const uint8_t* zb0 = reinterpret_cast<const uint8_t*>(R.zb + size_t(s.y) * R.zbw);
  const uint8_t* zb1 = zb0 + size_t(s.rows) * R.zbw * 2;
  if (!(fb1 <= zb0 || zb1 <= fb0) || !RowsApartFromTexture(s)) return SpanSrcOut(s);
  LinearRowsTo16<TF, SWZ, F>(s);
  const int n = s.x1 - s.x0;
  for (int row = 0; row < s.rows; ++row) FillDepth(R.zb + size_t(s.y + row) * R.zbw + s.x0, n, s.z, s.dz);
}

template <int TF>
SpanFn LinearTo16For(bool zw) {
  switch (R.fbfmt) {
    case k5650: return zw ? &LinearRowsTo16Depth<TF, false, k5650> : &LinearRowsTo16<TF, false, k5650>;
    case k5551: return zw ? &LinearRowsTo16Depth<TF, false, k5551> : &LinearRowsTo16<TF, false, k5551>;
    default: return zw ? &LinearRowsTo16Depth<TF, false, k4444> : &LinearRowsTo16<TF, false, k4444>;
  }
}

}  // namespace

// Linear textures of direct colours into a 16-bit buffer, with depth
// writes or without; null otherwise.
SpanFn ChooseLinearTo16(bool zw) {
  if (!g_sse2 || R.swz || R.fbfmt == k8888) return nullptr;
  switch (R.tfmt) {
    case k5650: return LinearTo16For<k5650>(zw);
    case k5551: return LinearTo16For<k5551>(zw);
    case k4444: return LinearTo16For<k4444>(zw);
    case k8888: return LinearTo16For<k8888>(zw);
    default: return nullptr;
  }
}

// Filtered tiles of linear 4-bit or colour textures blended into a 16-bit
// buffer (their colours as they are); null otherwise.
SpanFn ChooseLinearTiles(int b, bool at) {
  if (!g_avx2 || R.swz || R.fbfmt == k8888 || b == kBlendAny) return nullptr;
  switch (R.tfmt) {
    case kT4: g_tile_columns = &TileColumns<kT4>; break;
    case k5650: g_tile_columns = &TileColumns<k5650>; break;
    case k5551: g_tile_columns = &TileColumns<k5551>; break;
    case k4444: g_tile_columns = &TileColumns<k4444>; break;
    case k8888: g_tile_columns = &TileColumns<k8888>; break;
    default: return nullptr;
  }
  switch (R.fbfmt) {
    case k5650: return TilesFor<k5650>(b, at);
    case k5551: return TilesFor<k5551>(b, at);
    default: return TilesFor<k4444>(b, at);
  }
}

void ResetBilinear() {
  ResetLinearRows();
  ResetKeptPictures();
  for (ShufflePlan& p : g_shuffle_plans) p.serial = 0;
  g_channel_rows.Forget();
  g_tile_rows.Forget();
  g_tile_lut_serial = 0;
}

}  // namespace pf::ge::raster::fast
