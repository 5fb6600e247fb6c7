// Kept triangles (raster_kept.h). A triangle's spans are a function of its
// corners relative to the pixel grid, its clipped box, its u, v, z and
// colour (DrawTriangle's edge walk and planes shift with it exactly by
// whole pixels: the same integers, the same doubles); its spans' colours
// are its source's, a function of those spans, the texture state, the
// colour table's entries and the texels the spans reach, which lie within
// a texel of the corners' coordinates and a texel of filtering besides.
// Both are the key, and the texels are compared with a copy each time.
#include "ge/raster_kept.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "ge/raster_px16.h"

namespace pf::ge::raster::fast {
namespace {

// What a triangle's source reads besides its spans, and the triangle:
// 32-bit words, so that the key has no padding and compares as bytes.
constexpr int kKeyWords = 72;
struct Key {
  uint32_t w[kKeyWords];
  bool operator==(const Key& o) const { return std::memcmp(w, o.w, sizeof w) == 0; }
};

// The texels a triangle may read: columns c0..c1 and rows r0..r1 of its
// texture, as bytes b0..b1 of each row.
struct Region {
  int r0, r1;
  uint32_t b0, b1;
};

// A triangle's spans reach at most this many rows and pixels, and its
// texels this many bytes, to be kept (a tile, not a picture).
constexpr int kMaxRows = 64;
// A strip's pair of triangles: two spans a row.
constexpr int kMaxPairSpans = 2 * kMaxRows;
constexpr size_t kMaxPixels = 4096;
constexpr size_t kMaxTexelBytes = 4096;
// Past the last colour: what an output's wide loads may read.
constexpr size_t kColourRoom = 32;

// What a kept span's bits are made for: the output's form and its alpha
// test's function, mask and reference.
struct BitsFor {
  KeptBitsFn fn = nullptr;
  int afunc = 0;
  uint32_t amask = 0, aref = 0;
  bool operator==(const BitsFor&) const = default;
};

struct Entry {
  bool valid = false;
  uint64_t hash = 0;  // the key's, as Hash gives it
  uint64_t used = 0;  // when it was last drawn or recorded (g_clock)
  uint64_t gen = 0;   // counts its recordings (a strip's index names one)
  Key key;
  Region region;
  std::vector<uint8_t> texels;
  std::vector<Span> spans;  // from (ox, oy)
  std::vector<uint32_t> colours;  // the spans' in turn, then kColourRoom
  size_t pixels = 0;
  // The spans as the buffer's bits (KeptBits), made for the output and
  // alpha test `bits_for` says, or not made (its fn null).
  std::vector<KeptBits> bits;
  BitsFor bits_for;
};

// Sets of a few entries each, a key's set by its hash: keys that share a
// set (the hash taken mod the sets) are kept side by side, not each
// pushing the other out at every draw (a layer's two tiles did, frame after
// frame). A set's entry drawn longest ago makes room.
constexpr int kSets = 1024, kWays = 4;
std::vector<Entry> g_entries;  // kSets * kWays, a set's ways side by side
bool g_on = true;
uint64_t g_hits = 0;
uint64_t g_clock = 0;

struct Recording {
  Entry* entry = nullptr;
  SpanFn inner = nullptr;
  int ox = 0, oy = 0;
  bool ok = false;
  bool pair = false;
};
Recording g_rec;

// What KeptDrawPair found of a pair it had not kept, for KeptRecordPair.
struct Pending {
  bool ok = false;
  Key key;
  Region region;
  uint64_t hash;
  Entry* entry;  // its own entry, whose texels changed, or null
  int ox, oy;
  int y0, y1;  // the rows the pair's boxes reach
};
Pending g_pending;

uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

// The texels' region, or false when the triangle cannot be kept: its
// coordinates far out, or its reads wrapping round a repeated texture, or
// more texels than a tile's.
bool RegionOf(const KeptTriangle& t, Region& g, const KeptTriangle* also = nullptr) {
  float u0 = t.uvz[0], u1 = t.uvz[0], v0 = t.uvz[1], v1 = t.uvz[1];
  for (int i = 1; i < 3; ++i) {
    u0 = std::min(u0, t.uvz[3 * i]), u1 = std::max(u1, t.uvz[3 * i]);
    v0 = std::min(v0, t.uvz[3 * i + 1]), v1 = std::max(v1, t.uvz[3 * i + 1]);
  }
  for (int i = 0; also && i < 3; ++i) {
    u0 = std::min(u0, also->uvz[3 * i]), u1 = std::max(u1, also->uvz[3 * i]);
    v0 = std::min(v0, also->uvz[3 * i + 1]), v1 = std::max(v1, also->uvz[3 * i + 1]);
  }
  constexpr float kFar = 8192.0f;
  if (!(u0 > -kFar && u1 < kFar && v0 > -kFar && v1 < kFar)) return false;
  // A filtered sample reads the texels each side of its point: a texel each
  // side of the corners' range, and one more for the spans' rounding.
  // floor() of values within kFar, without the library's call.
  auto floor = [](float f) {
    const int i = int(f);
    return float(i) > f ? i - 1 : i;
  };
  int c0 = floor(u0) - 2, c1 = floor(u1) + 2;
  int r0 = floor(v0) - 2, r1 = floor(v1) + 2;
  auto inside = [](int& a, int& b, bool clamp, int max) {
    if (clamp) {
      a = std::clamp(a, 0, max), b = std::clamp(b, 0, max);
      return true;
    }
    return a >= 0 && b <= max;
  };
  if (!inside(c0, c1, R.clamp_u, R.max_u) || !inside(r0, r1, R.clamp_v, R.max_v)) return false;
  const int bits = R.tfmt == kT4 ? 4 : R.tfmt == k8888 ? 32 : 16;
  g.r0 = r0, g.r1 = r1;
  g.b0 = uint32_t(c0) * bits / 8;
  g.b1 = (uint32_t(c1) * bits + bits - 1) / 8;
  return size_t(g.b1 - g.b0 + 1) * size_t(r1 - r0 + 1) <= kMaxTexelBytes;
}

// n bytes at a and b the same (a tile's texel row is a few bytes: eight
// at a time, the last eight over the ones before).
GE_INLINE bool SameBytes(const uint8_t* a, const uint8_t* b, size_t n) {
  if (n < 8) return std::memcmp(a, b, n) == 0;
  uint64_t diff = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) diff |= Ld<uint64_t>(a + i) ^ Ld<uint64_t>(b + i);
  if (i < n) diff |= Ld<uint64_t>(a + n - 8) ^ Ld<uint64_t>(b + n - 8);
  return diff == 0;
}

// Rows of at most sixteen bytes (a tile's), each in one masked load: only
// the row's own bytes are read.
GE_AVX512 bool ShortRowsSame(const uint8_t* t, size_t stride, const uint8_t* c, size_t n, int rows) {
  const __mmask16 m = __mmask16((1u << n) - 1);
  __m128i diff = _mm_setzero_si128();
  for (int y = 0; y < rows; ++y, c += n, t += stride) {
    diff = _mm_or_si128(diff, _mm_xor_si128(_mm_maskz_loadu_epi8(m, t), _mm_maskz_loadu_epi8(m, c)));
  }
  return _mm_testz_si128(diff, diff);
}

bool TexelsSame(const Region& g, const std::vector<uint8_t>& copy) {
  const size_t n = g.b1 - g.b0 + 1;
  const uint8_t* c = copy.data();
  const uint8_t* t = R.tptr + size_t(g.r0) * R.rowbytes + g.b0;
  if (g_avx512 && n <= 16) return ShortRowsSame(t, R.rowbytes, c, n, g.r1 - g.r0 + 1);
  for (int y = g.r0; y <= g.r1; ++y, c += n, t += R.rowbytes) {
    if (!SameBytes(t, c, n)) return false;
  }
  return true;
}

void CopyTexels(const Region& g, std::vector<uint8_t>& copy) {
  const size_t n = g.b1 - g.b0 + 1;
  copy.resize(n * size_t(g.r1 - g.r0 + 1));
  uint8_t* c = copy.data();
  for (int y = g.r0; y <= g.r1; ++y, c += n) std::memcpy(c, R.tptr + size_t(y) * R.rowbytes + g.b0, n);
}

// Whether the texels share memory with the rows of the buffers the
// triangle writes (its box's, rows y0 to y1): then it could change what it
// reads.
bool TouchesTarget(const Region& g, size_t y0, size_t y1) {
  const uint8_t* t0 = R.tptr + size_t(g.r0) * R.rowbytes + g.b0;
  const uint8_t* t1 = R.tptr + size_t(g.r1) * R.rowbytes + g.b1 + 1;
  const size_t bpp = R.fbfmt == k8888 ? 4 : 2;
  const uint8_t* f0 = R.fb + y0 * R.fbw * bpp;
  const uint8_t* f1 = R.fb + y1 * R.fbw * bpp;
  if (t0 < f1 && f0 < t1) return true;
  if (!R.zb) return false;
  const uint8_t* z0 = reinterpret_cast<const uint8_t*>(R.zb + y0 * R.zbw);
  const uint8_t* z1 = reinterpret_cast<const uint8_t*>(R.zb + y1 * R.zbw);
  return t0 < z1 && z0 < t1;
}

// A key's words: the triangle's, then the texture state's (at most
// kStateWords, the rest zero).
constexpr int kTriangleWords = 20, kStateWords = 26;

void StateWords(uint32_t* w) {
  auto ptr = [&](const void* p) {
    const uint64_t v = reinterpret_cast<uintptr_t>(p);
    *w++ = uint32_t(v), *w++ = uint32_t(v >> 32);
  };
  // The texture's place and layout within the hashed words, the source's
  // address past them: a key's set does not move with the code's layout.
  ptr(R.tptr);
  *w++ = R.rowbytes;
  *w++ = uint32_t(R.tfmt);
  ptr(reinterpret_cast<const void*>(g_st.src));
  *w++ = uint32_t(R.wmask_u) | uint32_t(R.wmask_v) << 16;
  *w++ = uint32_t(R.max_u) | uint32_t(R.max_v) << 16;
  *w++ = uint32_t(R.clamp_u) | uint32_t(R.clamp_v) << 1 | uint32_t(R.trgba) << 2 | uint32_t(R.dbl) << 3 |
         uint32_t(R.swz) << 4 | uint32_t(R.tfunc) << 8 | uint32_t(g_sse2) << 16 | uint32_t(g_ssse3) << 17 |
         uint32_t(g_avx2) << 18 | uint32_t(g_avx512) << 19;
  *w++ = R.env;
  if (R.tfmt == kT4) std::memcpy(w, R.lut, 16 * sizeof(uint32_t));
}

void MakeKey(const KeptTriangle& t, Key& k) {
  std::memset(&k, 0, sizeof k);
  uint32_t* w = k.w;
  for (int i = 0; i < 6; ++i) *w++ = uint32_t(t.corner[i]);
  for (int i = 0; i < 4; ++i) *w++ = uint32_t(t.box[i]);
  for (int i = 0; i < 9; ++i) *w++ = Bits(t.uvz[i]);
  *w++ = t.color;
  StateWords(w);
}

// A pair's key: its first triangle's, then the second's own values and its
// first corner's pixel from the first's.
constexpr int kPairWord = kKeyWords - 23;
static_assert(kTriangleWords + kStateWords <= kPairWord);
void MakePairKey(const KeptTriangle& t, const KeptTriangle& u, Key& k) {
  MakeKey(t, k);
  uint32_t* w = k.w + kPairWord;
  *w++ = 1;  // never a single triangle's key (its words here are zero)
  for (int i = 0; i < 6; ++i) *w++ = uint32_t(u.corner[i]);
  for (int i = 0; i < 4; ++i) *w++ = uint32_t(u.box[i]);
  for (int i = 0; i < 9; ++i) *w++ = Bits(u.uvz[i]);
  *w++ = u.color;
  *w++ = uint32_t(u.ox - t.ox);
  *w++ = uint32_t(u.oy - t.oy);
}

// The hash of a key, from its triangle and texture words (the rest are
// compared, not hashed): two chains at once.
constexpr int kHashedWords = 24;
uint64_t Hash(const Key& k) {
  uint64_t h0 = 0x9E3779B97F4A7C15ull, h1 = 0xD6E8FEB86659FD93ull;
  for (int i = 0; i < kHashedWords; i += 4) {
    h0 = (h0 ^ (uint64_t(k.w[i]) | uint64_t(k.w[i + 1]) << 32)) * 0xBF58476D1CE4E5B9ull;
    h1 = (h1 ^ (uint64_t(k.w[i + 2]) | uint64_t(k.w[i + 3]) << 32)) * 0x94D049BB133111EBull;
    h0 ^= h0 >> 29, h1 ^= h1 >> 31;
  }
  return h0 ^ (h1 >> 7) ^ (h1 << 11);
}

// The entry kept for key k (of hash h) and texel region g, or null.
Entry* Find(uint64_t h, const Key& k, const Region& g) {
  if (g_entries.empty()) g_entries.resize(size_t(kSets) * kWays);
  Entry* set = &g_entries[size_t(h % kSets) * kWays];
  for (int i = 0; i < kWays; ++i) {
    Entry& e = set[i];
    if (e.valid && e.hash == h && e.key == k && std::memcmp(&e.region, &g, sizeof g) == 0) return &e;
  }
  return nullptr;
}

// Where key k (of hash h) is recorded: its own entry when it has one
// (`found`, whose texels changed), else a free one of its set or the one
// drawn longest ago.
Entry& Room(uint64_t h, Entry* found) {
  if (found) return *found;
  Entry* set = &g_entries[size_t(h % kSets) * kWays];
  Entry* room = set;
  for (int i = 0; i < kWays; ++i) {
    if (!set[i].valid) return set[i];
    if (set[i].used < room->used) room = &set[i];
  }
  return *room;
}

// An entry drawn from (or recorded) now.
void Touch(Entry& e) { e.used = ++g_clock; }

// The index of kept pairs by their strips of four as they came (KeptQuad):
// the pair's entry as it was recorded (its count of recordings), in sets
// as the entries are.
struct QuadSlot {
  bool valid = false;
  uint64_t hash = 0, used = 0;
  uint32_t w[kQuadWords];
  KeptQuadFound found;
  Entry* entry = nullptr;
  uint64_t gen = 0;
};
constexpr int kQuadSets = 1024;
std::vector<QuadSlot> g_quads;  // kQuadSets * kWays
QuadSlot* g_quad_found = nullptr;  // KeptQuadFind's
// The pair last drawn from what was kept or recorded, for KeptQuadNote.
Entry* g_last_pair = nullptr;

// Four chains at once, eight words a step (one long chain made its
// lookups wait on its multiplies).
uint64_t QuadHash(const uint32_t* w) {
  static_assert(kQuadWords == 25);
  uint64_t h[4] = {0x9E3779B97F4A7C15ull, 0xD6E8FEB86659FD93ull, 0xA0761D6478BD642Full, 0xE7037ED1A0B428DBull};
  for (int i = 0; i < 24; i += 8) {
    for (int j = 0; j < 4; ++j) {
      h[j] = (h[j] ^ (uint64_t(w[i + 2 * j]) | uint64_t(w[i + 2 * j + 1]) << 32)) * 0xBF58476D1CE4E5B9ull;
      h[j] ^= h[j] >> 29;
    }
  }
  const uint64_t x = (h[0] ^ w[24]) ^ (h[1] << 17 | h[1] >> 47) ^ (h[2] << 31 | h[2] >> 33) ^ (h[3] << 47 | h[3] >> 17);
  return (x ^ (x >> 32)) * 0x94D049BB133111EBull;
}

// While recording: the span drawn as the primitive's span function draws
// it, and its source's colours kept with it.
void KeepSpan(const Span& s) {
  g_rec.inner(s);
  if (!g_rec.ok) return;
  Entry& e = *g_rec.entry;
  const size_t n = size_t(s.x1 - s.x0);
  if (s.rows != 1 || e.spans.size() >= size_t(g_rec.pair ? kMaxPairSpans : kMaxRows) || e.pixels + n > kMaxPixels) {
    g_rec.ok = false;
    return;
  }
  if (e.colours.size() < e.pixels + n + kColourRoom) e.colours.resize(e.pixels + n + kColourRoom);
  g_st.src(s, e.colours.data() + e.pixels);
  e.pixels += n;
  Span r = s;
  r.x0 -= g_rec.ox, r.x1 -= g_rec.ox, r.y -= g_rec.oy;
  e.spans.push_back(r);
}

// The kept spans' outputs, from (ox, oy), of so many triangles.
void Replay(Entry& e, int ox, int oy, int triangles) {
  const uint32_t* c = e.colours.data();
  if (g_st.out_bits) {
    const BitsFor now{g_st.bits_of, R.afunc, uint32_t(R.amask), uint32_t(R.aref & R.amask)};
    if (!(e.bits_for == now)) {
      e.bits.resize(e.spans.size());
      g_st.bits_of(e.spans.data(), e.spans.size(), c, e.bits.data());
      e.bits_for = now;
    }
    g_st.out_bits(e.spans.data(), e.bits.data(), e.spans.size(), ox, oy, c, g_st.out);
  } else if (g_st.out_short) {
    g_st.out_short(e.spans.data(), e.spans.size(), ox, oy, c, g_st.out);
  } else {
    for (const Span& kept : e.spans) {
      Span r = kept;
      r.x0 += ox, r.x1 += ox, r.y += oy;
      g_st.out(r, c);
      c += r.x1 - r.x0;
    }
  }
  g_hits += uint64_t(triangles);
}

// A pair's spans by row, two of a row that meet made one (their colours in
// turn): an output takes each pixel alone, so the pixels of the two
// triangles, which the edges' rule keeps apart, can be written in any
// order. Where two spans overlap (a strip that crosses itself) the order
// counts: they stay as they were drawn.
void MergeRows(Entry& e) {
  static std::vector<size_t> at, order;
  static std::vector<Span> spans;
  static std::vector<uint32_t> colours;
  const size_t n = e.spans.size();
  at.resize(n);
  order.resize(n);
  for (size_t i = 0, c = 0; i < n; c += size_t(e.spans[i].x1 - e.spans[i].x0), ++i) at[i] = c, order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const Span &sa = e.spans[a], &sb = e.spans[b];
    return sa.y != sb.y ? sa.y < sb.y : sa.x0 < sb.x0;
  });
  spans.clear();
  colours.clear();
  for (size_t i : order) {
    const Span& s = e.spans[i];
    const uint32_t* c = e.colours.data() + at[i];
    if (!spans.empty() && spans.back().y == s.y) {
      Span& last = spans.back();
      if (s.x0 < last.x1) return;
      // One depth and one colour over both: the joined span is each of them.
      if (s.x0 == last.x1 && s.dz == 0 && last.dz == 0 && s.z == last.z && s.color == last.color && !s.gouraud &&
          !last.gouraud) {
        last.x1 = s.x1;
        colours.insert(colours.end(), c, c + (s.x1 - s.x0));
        continue;
      }
    }
    spans.push_back(s);
    colours.insert(colours.end(), c, c + (s.x1 - s.x0));
  }
  e.spans.assign(spans.begin(), spans.end());
  colours.resize(colours.size() + kColourRoom);
  e.colours.assign(colours.begin(), colours.end());
}

}  // namespace

bool KeptDraw(const KeptTriangle& t, SpanFn& fn) {
  g_rec.entry = nullptr;
  if (!g_on || R.swz || !(R.tfmt == kT4 || R.tfmt <= k8888)) return false;
  Region g;
  if (!RegionOf(t, g)) return false;
  Key k;
  MakeKey(t, k);
  const uint64_t h = Hash(k);
  Entry* found = Find(h, k, g);
  g_last_pair = nullptr;
  if (found && TexelsSame(g, found->texels)) {
    Touch(*found);
    Replay(*found, t.ox, t.oy, 1);
    return true;
  }
  if (TouchesTarget(g, size_t(t.box[1] + t.oy), size_t(t.box[3] + t.oy))) return false;
  Entry& e = Room(h, found);
  Touch(e);
  ++e.gen;
  e.valid = false;
  e.hash = h;
  e.key = k;
  e.region = g;
  CopyTexels(g, e.texels);
  e.spans.clear();
  e.pixels = 0;
  e.bits_for = BitsFor{};
  g_rec = Recording{&e, fn, t.ox, t.oy, true, false};
  fn = &KeepSpan;
  return false;
}

bool KeptDrawPair(const KeptTriangle& t, const KeptTriangle& u) {
  Pending& p = g_pending;
  p.ok = false;
  if (!g_on || R.swz || !(R.tfmt == kT4 || R.tfmt <= k8888)) return false;
  if (!RegionOf(t, p.region, &u)) return false;
  MakePairKey(t, u, p.key);
  p.hash = Hash(p.key);
  Entry* found = Find(p.hash, p.key, p.region);
  g_last_pair = nullptr;
  if (found && TexelsSame(p.region, found->texels)) {
    Touch(*found);
    g_last_pair = found;
    Replay(*found, t.ox, t.oy, 2);
    return true;
  }
  p.entry = found;
  p.ok = true;
  p.ox = t.ox, p.oy = t.oy;
  p.y0 = std::min(t.box[1] + t.oy, u.box[1] + u.oy);
  p.y1 = std::max(t.box[3] + t.oy, u.box[3] + u.oy);
  return false;
}

bool KeptRecordPair(SpanFn& fn) {
  Pending& p = g_pending;
  g_rec.entry = nullptr;
  if (!p.ok) return false;
  p.ok = false;
  if (TouchesTarget(p.region, size_t(p.y0), size_t(p.y1))) return false;
  Entry& e = Room(p.hash, p.entry);
  Touch(e);
  ++e.gen;
  g_last_pair = &e;
  e.valid = false;
  e.hash = p.hash;
  e.key = p.key;
  e.region = p.region;
  CopyTexels(p.region, e.texels);
  e.spans.clear();
  e.pixels = 0;
  e.bits_for = BitsFor{};
  g_rec = Recording{&e, fn, p.ox, p.oy, true, true};
  fn = &KeepSpan;
  return true;
}

bool KeptRecording() { return g_rec.entry != nullptr; }

const KeptQuadFound* KeptQuadFind(const KeptQuad& q) {
  g_quad_found = nullptr;
  if (!g_on || g_quads.empty()) return nullptr;
  const uint64_t h = QuadHash(q.w);
  QuadSlot* set = &g_quads[size_t(h % kQuadSets) * kWays];
  for (int i = 0; i < kWays; ++i) {
    QuadSlot& s = set[i];
    if (s.valid && s.hash == h && std::memcmp(s.w, q.w, sizeof s.w) == 0) {
      s.used = ++g_clock;
      g_quad_found = &s;
      return &s.found;
    }
  }
  return nullptr;
}

// The texture state's key words as they are now, made again when the
// set-ups' count has moved (they follow the decoded state, the source
// chosen and the colour table, which change only with it).
struct StateNow {
  uint64_t epoch = 0;
  uint32_t w[kStateWords];
};
StateNow g_state_now;

bool KeptQuadDraw(const KeptQuad& q, const int (&box)[8], uint64_t epoch) {
  QuadSlot* s = g_quad_found;
  g_quad_found = nullptr;
  if (!s || std::memcmp(box, s->found.box, sizeof box) != 0) return false;
  Entry& e = *s->entry;
  if (!e.valid || e.gen != s->gen) return false;
  // The texture state as the pair's key holds it (the same key words).
  StateNow& now = g_state_now;
  if (now.epoch != epoch) {
    std::memset(now.w, 0, sizeof now.w);
    StateWords(now.w);
    now.epoch = epoch;
  }
  if (std::memcmp(now.w, e.key.w + kTriangleWords, sizeof now.w) != 0 || !TexelsSame(e.region, e.texels)) {
    return false;
  }
  Touch(e);
  Replay(e, q.ox, q.oy, 2);
  return true;
}

void KeptQuadNote(const KeptQuad& q, double scale, const int (&box)[8]) {
  Entry* e = g_last_pair;
  g_last_pair = nullptr;
  if (!g_on || !e || !e->valid) return;
  if (g_quads.empty()) g_quads.resize(size_t(kQuadSets) * kWays);
  const uint64_t h = QuadHash(q.w);
  QuadSlot* set = &g_quads[size_t(h % kQuadSets) * kWays];
  QuadSlot* room = set;
  for (int i = 0; i < kWays; ++i) {
    QuadSlot& s = set[i];
    if (s.valid && s.hash == h && std::memcmp(s.w, q.w, sizeof s.w) == 0) {
      room = &s;
      break;
    }
    if (!s.valid) {
      if (room->valid) room = &s;
    } else if (room->valid && s.used < room->used) {
      room = &s;
    }
  }
  QuadSlot& s = *room;
  s.valid = true;
  s.hash = h;
  s.used = ++g_clock;
  std::memcpy(s.w, q.w, sizeof s.w);
  s.found.scale = scale;
  std::memcpy(s.found.box, box, sizeof box);
  s.entry = e;
  s.gen = e->gen;
}

void KeptEnd(bool fit) {
  if (!g_rec.entry) return;
  g_rec.entry->valid = g_rec.ok && fit;
  if (g_rec.entry->valid && g_rec.pair) MergeRows(*g_rec.entry);
  g_rec.entry = nullptr;
}

void SetKeptTriangles(bool on) {
  g_on = on;
  ResetKept();
}

uint64_t KeptHits() { return g_hits; }

void ResetKept() {
  for (Entry& e : g_entries) e.valid = false;
  for (QuadSlot& s : g_quads) s.valid = false;
  g_quad_found = nullptr;
  g_state_now.epoch = 0;
  g_last_pair = nullptr;
  g_rec.entry = nullptr;
}

}  // namespace pf::ge::raster::fast
