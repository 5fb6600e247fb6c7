// Kept pictures' rows (see raster_kept_picture.h).
#include "ge/raster_kept_picture.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ge/raster_pixel.h"
#include "ge/raster_sampler.h"

namespace pf::ge::raster::fast {
namespace {

// Smaller pictures are drawn afresh each time (a layer's scaled sprites
// would take the slots from the screen's picture).
constexpr int64_t kMinPixels = 16384;
// The most pixels and texture bytes a slot keeps.
constexpr size_t kMaxPixels = size_t(1) << 20;
constexpr size_t kMaxBytes = size_t(2) << 20;

// Everything a row's bits are made from but its texture rows' bytes.
struct Key {
  const uint8_t* tptr = nullptr;
  uint32_t rowbytes = 0;
  int tw = 0, th = 0, tf = 0, f = 0;
  int wmask_u = 0, wmask_v = 0, max_u = 0, max_v = 0;
  bool clamp_u = false, clamp_v = false;
  int x0 = 0, x1 = 0, rows = 0;
  int32_t u = 0, du = 0, v = 0, vstep = 0;
  bool operator==(const Key&) const = default;
};

// What is known of a texture row a picture reads.
struct TextureRow {
  uint64_t seen = 0;   // the drawing that looked at it last
  uint64_t until = 0;  // found changed: not looked at (nor copied) before this drawing
  bool copied = false;  // its copy holds its bytes
  bool same = false;    // the drawing that looked at it last found it the same
  uint8_t wait = 0;     // drawings it waits when next found changed, more each time
};

// A picture's kept rows. A row's bits, where made, are the lerps of its
// texture rows' copies wherever both are copied (a texture row copied
// anew is copied by a drawing that draws every row reading it afresh).
struct Slot {
  bool valid = false;
  bool sized = false;  // drawn since it took the picture
  Key key;
  uint64_t used = 0;  // the drawing that took it last
  int n = 0;          // pixels a row
  // Each texture row's bytes compared: `bytes` from `from` on.
  size_t from = 0, bytes = 0;
  std::vector<uint16_t> bits;  // rows x n
  std::vector<uint8_t> made;  // a row's bits are made (as above)
  std::vector<uint8_t> copy;  // th x bytes
  std::vector<TextureRow> texture_rows;
  // The last drawing's rows drawn from kept bits; drawings in a row that
  // drew few so (under a third of the rows: looking at the texture rows
  // then costs more than it saves); drawings left to draw without keeping
  // (a picture changing nearly all over, frame after frame).
  int served = 0;
  int idle = 0;
  int asleep = 0;
  int sleeps = 0;  // times asleep since it last drew a third of its rows so
};

Slot g_slots[2];
Slot* g_slot = nullptr;  // the drawing's
uint64_t g_drawings = 0;
uint64_t g_rows_kept = 0;
bool g_on = true;

// The longest a changed texture row waits.
constexpr int kLongestWait = 31;
// A picture that draws few rows from kept bits kIdleDrawings times in a
// row (a new picture's first drawings draw none: the first copies its
// texture rows, the second finds them the same) is drawn kAsleepDrawings
// times without keeping, twice, four and eight times as many when it
// sleeps again before it draws well (each awakening copies every row).
constexpr int kIdleDrawings = 4, kAsleepDrawings = 32, kLongestSleep = 3;

// Texture row y is what its copy holds (looked at once a drawing). Where
// it has no copy, it is copied; where it differs from its copy, the copy
// is dropped and the row waits.
bool SameRow(Slot& sl, int y) {
  TextureRow& t = sl.texture_rows[size_t(y)];
  if (t.seen == g_drawings) return t.same;
  t.seen = g_drawings;
  t.same = false;
  const uint8_t* row = R.tptr + size_t(uint32_t(y)) * R.rowbytes + sl.from;
  uint8_t* copy = sl.copy.data() + size_t(y) * sl.bytes;
  if (g_drawings < t.until) {
    // Waiting, without a copy.
  } else if (!t.copied) {
    std::memcpy(copy, row, sl.bytes);
    t.copied = true;
  } else if (std::memcmp(copy, row, sl.bytes) == 0) {
    t.same = true;
    t.wait = 0;
  } else {
    t.copied = false;
    t.wait = uint8_t(std::min(2 * t.wait + 1, kLongestWait));
    t.until = g_drawings + 1 + t.wait;
  }
  return t.same;
}

}  // namespace

bool KeptPictureBegin(const Span& s, int tf, int f, int c0, int c1) {
  g_slot = nullptr;
  const int n = s.x1 - s.x0;
  if (!g_on || !g_avx512 || int64_t(n) * s.rows < kMinPixels || size_t(n) * size_t(s.rows) > kMaxPixels) {
    return false;
  }
  // The columns the rows read: c0 to c1, or, where they wrap or are
  // clamped, any of the row's.
  const size_t bpp = tf == k8888 ? 4 : 2;
  const bool inside = c0 >= 0 && c1 <= R.tw - 1;
  const size_t from = inside ? size_t(c0) * bpp : 0;
  const size_t bytes = inside ? size_t(c1 - c0 + 1) * bpp : size_t(R.tw) * bpp;
  if (bytes * size_t(R.th) > kMaxBytes || !RowsApartFromTexture(s)) return false;
  const Key key{R.tptr, R.rowbytes, R.tw, R.th, tf, f, R.wmask_u, R.wmask_v, R.max_u, R.max_v, R.clamp_u, R.clamp_v,
                s.x0, s.x1, s.rows, s.u, s.du, s.v, s.vstep};
  ++g_drawings;
  Slot* sl = nullptr;
  for (Slot& c : g_slots) {
    if (c.valid && c.key == key) sl = &c;
  }
  if (!sl) {
    // The slot used longest ago takes the picture, its rows kept from the
    // picture's next drawing on (pictures more than the slots, drawn in
    // turn, take them in turn and copy nothing).
    sl = g_slots[0].used <= g_slots[1].used ? &g_slots[0] : &g_slots[1];
    sl->valid = true;
    sl->sized = false;
    sl->key = key;
    sl->used = g_drawings;
    return false;
  }
  if (!sl->sized) {
    sl->sized = true;
    sl->n = n;
    sl->from = from, sl->bytes = bytes;
    sl->bits.resize(size_t(n) * size_t(s.rows));
    sl->made.assign(size_t(s.rows), 0);
    sl->copy.resize(bytes * size_t(R.th));
    sl->texture_rows.assign(size_t(R.th), TextureRow{});
    sl->served = s.rows, sl->idle = 0, sl->asleep = 0, sl->sleeps = 0;
  }
  sl->used = g_drawings;
  if (sl->asleep > 0) {
    --sl->asleep;
    return false;
  }
  const bool well = sl->served * 3 >= s.rows;
  sl->idle = well ? 0 : sl->idle + 1;
  if (well) sl->sleeps = 0;
  if (sl->idle == kIdleDrawings) {
    // The copies dropped: the first drawing awake copies every row, the
    // next finds those still the same.
    sl->idle = 0;
    sl->asleep = (kAsleepDrawings << std::min(sl->sleeps, kLongestSleep)) - 1;
    ++sl->sleeps;
    for (TextureRow& t : sl->texture_rows) t.copied = false;
    return false;
  }
  sl->served = 0;
  g_slot = sl;
  return true;
}

const uint16_t* KeptPictureRow(int row, int y0, int y1, uint16_t*& keep) {
  Slot& sl = *g_slot;
  // Both rows looked at, whatever the first shows: a copy made now is of
  // the row as this drawing's bits are made from it.
  const bool s0 = SameRow(sl, y0), s1 = SameRow(sl, y1);
  uint16_t* bits = sl.bits.data() + size_t(row) * size_t(sl.n);
  if (sl.made[row] && s0 && s1) {
    ++g_rows_kept;
    ++sl.served;
    keep = nullptr;
    return bits;
  }
  // A row whose texture rows both changed since the last drawing is likely
  // to change again: its bits are not put by (its next drawing makes them).
  const bool kept = s0 || s1;
  sl.made[row] = kept;
  keep = kept ? bits : nullptr;
  return nullptr;
}

GE_AVX512 void KeptPictureOut(const uint16_t* bits, uint8_t* p, int n, uint16_t sbits) {
  const __m512i s = _mm512_set1_epi16(int16_t(sbits));
  int i = 0;
  // bits | (old & sbits).
  for (; i + 32 <= n; i += 32) {
    const __m512i old = _mm512_loadu_si512(p + 2 * i);
    _mm512_storeu_si512(p + 2 * i, _mm512_ternarylogic_epi64(_mm512_loadu_si512(bits + i), old, s, 0xF8));
  }
  if (i < n) {
    const __mmask32 m = (1u << (n - i)) - 1;
    const __m512i old = _mm512_maskz_loadu_epi16(m, p + 2 * i);
    const __m512i b = _mm512_maskz_loadu_epi16(m, bits + i);
    _mm512_mask_storeu_epi16(p + 2 * i, m, _mm512_ternarylogic_epi64(b, old, s, 0xF8));
  }
}

void SetKeptPictures(bool on) {
  g_on = on;
  ResetKeptPictures();
}

void ResetKeptPictures() {
  for (Slot& sl : g_slots) sl.valid = false, sl.used = 0;
  g_slot = nullptr;
}

uint64_t KeptPictureRows() { return g_rows_kept; }

}  // namespace pf::ge::raster::fast
