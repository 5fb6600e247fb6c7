// The display: the frame buffer the screen shows, latched at vertical blanks.
#define XXH_STATIC_LINKING_ONLY
#include <immintrin.h>
#include <xxh_x86dispatch.h>
#include <xxhash.h>

#include <cstring>

#include "console/display.h"
#include "console/errors.h"
#include "display/row_hash.h"
#include "platform/display_host.h"
#include "platform/kern.h"
#include "platform/memory_map.h"

namespace pf::display {
namespace {

// The address changes at the vertical blank when the caller asks so; the
// stride and the pixel format change at once in either case, so a change
// of them is refused for an immediate switch.
uint32_t g_shown = 0;
uint32_t g_pending = 0;
bool g_has_pending = false;
int g_width = 512;
int g_format = PSP_DISPLAY_PIXEL_FORMAT_8888;
bool g_hold = false;

// What the screen shows may have changed this many times (ChangeCount), and
// the host memory the shown buffer lies in (empty with none shown).
uint64_t g_changes = 1;
uintptr_t g_shown_lo = 0, g_shown_hi = 0;
uint64_t g_watched_writes = 0;
uintptr_t g_watch_lo = 0, g_watch_hi = 0;

// The shown picture's hash, taken again when the change count has moved.
uint64_t g_hashed_at = 0, g_hash = 0;

// A picture set for the next frame, hashed as it is set (HashAhead), while
// the engine's draws have just left it in the cache: the hash the picture
// has once it is shown, if nothing the display hears of writes into its
// memory before (the writes into it are counted). The vertical blank that
// shows it may come a whole frame later, the other buffer drawn meanwhile,
// and a pass over the picture then reads it from memory.
struct Ahead {
  bool on = false;
  bool valid = false;
  uint32_t addr = 0;
  int width = 0, format = 0;
  uint64_t hash = 0;
  uint64_t writes = 0;  // g_pending_writes when it was taken
  int skip = 0;         // sets not hashed ahead, after a hash found stale
  double (*clock)() = nullptr;
  double seconds = 0;
  uint64_t taken = 0, used = 0;
};
Ahead g_ahead;
uint64_t g_pending_writes = 0;
uintptr_t g_pending_lo = 0, g_pending_hi = 0;

// A mode change blocks the caller this long; ready threads run meanwhile.
constexpr uint32_t kModeChangeUs = 100;

// Video memory is also seen uncached at this offset.
constexpr uint32_t kUncached = 0x40000000u;

uint32_t Cached(uint32_t addr) {
  return (addr - kUncached >= kVramBase && addr - kUncached < kVramBase + kVramSize) ? addr - kUncached : addr;
}

// Where the display may read: video memory and the module's memory.
bool DisplayMemory(uint32_t addr, uint64_t bytes) {
  const uint32_t a = Cached(addr);
  if (a >= kVramBase && uint64_t{a} + bytes <= uint64_t{kVramBase} + kVramSize) return true;
  if (a >= kScratchpadBase && a < kScratchpadBase + kScratchpadSize) return false;
  return kern::InModuleMemory(reinterpret_cast<const void*>(uintptr_t{a}), bytes);
}

// The hash's seed for "no frame buffer set": none of the pixel formats.
constexpr int kNoPicture = 4;

// Whether the host can show the buffer: rows of at least a screen's width.
bool ShowableBuffer(uint32_t addr, int width, int format) {
  if (addr == 0 || width < kWidth || format < 0 || format > 3) return false;
  uint64_t bpp = format == PSP_DISPLAY_PIXEL_FORMAT_8888 ? 4 : 2;
  return DisplayMemory(addr, uint64_t(width) * kHeight * bpp);
}

inline uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }
inline uint32_t Expand6(uint32_t v) { return (v << 2) | (v >> 4); }
inline uint32_t Expand4(uint32_t v) { return v * 17; }

// One row of a shown buffer as RGBA with A 255: a loop a format, with no
// decision inside, so that the compiler takes it a vector at a time.
template <int kFormat>
void RowOf16(const uint8_t* row, uint32_t* out) {
  for (int x = 0; x < kWidth; ++x) {
    const uint32_t p = uint32_t(row[x * 2]) | (uint32_t(row[x * 2 + 1]) << 8);
    uint32_t r, g, b;
    if constexpr (kFormat == PSP_DISPLAY_PIXEL_FORMAT_565) {
      r = Expand5(p & 31), g = Expand6((p >> 5) & 63), b = Expand5((p >> 11) & 31);
    } else if constexpr (kFormat == PSP_DISPLAY_PIXEL_FORMAT_5551) {
      r = Expand5(p & 31), g = Expand5((p >> 5) & 31), b = Expand5((p >> 10) & 31);
    } else {
      r = Expand4(p & 15), g = Expand4((p >> 4) & 15), b = Expand4((p >> 8) & 15);
    }
    out[x] = r | (g << 8) | (b << 16) | 0xFF000000u;
  }
}

void RowToRgba(const uint8_t* row, int format, uint32_t* out) {
  switch (format) {
    case PSP_DISPLAY_PIXEL_FORMAT_8888:
      for (int x = 0; x < kWidth; ++x) {
        uint32_t p;
        std::memcpy(&p, row + x * 4, 4);
        out[x] = p | 0xFF000000u;
      }
      break;
    case PSP_DISPLAY_PIXEL_FORMAT_565: RowOf16<PSP_DISPLAY_PIXEL_FORMAT_565>(row, out); break;
    case PSP_DISPLAY_PIXEL_FORMAT_5551: RowOf16<PSP_DISPLAY_PIXEL_FORMAT_5551>(row, out); break;
    default: RowOf16<PSP_DISPLAY_PIXEL_FORMAT_4444>(row, out); break;
  }
}

// The shown buffer changed (or may have): its memory again, and one change.
void ShownChanged() {
  ++g_changes;
  const uint32_t addr = Cached(g_shown);
  if (!ShowableBuffer(addr, g_width, g_format)) {
    g_shown_lo = g_shown_hi = 0;
    return;
  }
  const size_t bpp = g_format == PSP_DISPLAY_PIXEL_FORMAT_8888 ? 4 : 2;
  g_shown_lo = uintptr_t{addr};
  g_shown_hi = g_shown_lo + size_t(g_width) * kHeight * bpp;
}

// A shown row's bits without the alpha bits the screen does not show (the
// pixels' `keep` bits), sixteen bytes a vector (rows are 960 or 1,920
// bytes).
void KeptRow(const uint8_t* row, size_t bytes, uint32_t keep, int bpp, uint8_t* out) {
  const __m128i k = bpp == 4 ? _mm_set1_epi32(int32_t(keep)) : _mm_set1_epi16(int16_t(keep));
  for (size_t i = 0; i < bytes; i += 16) {
    _mm_store_si128(reinterpret_cast<__m128i*>(out + i),
                    _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)), k));
  }
}

// The hash DisplayedFrameHash gives of the buffer at `addr` shown with
// that stride and format.
uint64_t PictureHash(uint32_t addr, int width, int format) {
  const bool shown = ShowableBuffer(addr, width, format);
  const size_t bpp = format == PSP_DISPLAY_PIXEL_FORMAT_8888 ? 4 : 2;
  const uint8_t* base = reinterpret_cast<const uint8_t*>(uintptr_t{addr});
  // The bits the screen shows: the alpha bits of a pixel are not seen.
  const uint32_t keep = format == PSP_DISPLAY_PIXEL_FORMAT_8888   ? 0x00FFFFFFu
                        : format == PSP_DISPLAY_PIXEL_FORMAT_5551 ? 0x7FFFu
                        : format == PSP_DISPLAY_PIXEL_FORMAT_4444 ? 0x0FFFu
                                                                  : 0xFFFFu;
  const size_t row_bytes = size_t(kWidth) * bpp;
  // The rows read once where they lie, masked as they are read (AVX2).
  if (shown && MaskedRowsHashReady() && row_bytes % 64 == 0) {
    const uint64_t keep64 = bpp == 4 ? keep * 0x0000000100000001ull : keep * 0x0001000100010001ull;
    return MaskedRowsHash(base, size_t(width) * bpp, row_bytes, kHeight, keep64, XXH64_hash_t(format));
  }
  // A seeded reset keeps the secret it finds when the state's seed is the
  // same: a state on the stack must have its seed cleared first, or the
  // hash takes what an earlier call left there.
  XXH3_state_t state;
  XXH3_INITSTATE(&state);
  XXH3_64bits_reset_withSeed(&state, XXH64_hash_t(shown ? format : kNoPicture));
  if (!shown) return XXH3_64bits_digest(&state);
  // Otherwise copied masked, sixteen rows an update (the hash of the rows
  // one after another is the same however they are cut).
  constexpr int kBatch = 16;
  alignas(64) static uint8_t rows[kBatch * kWidth * 4];
  int batched = 0;
  for (int y = 0; y < kHeight; ++y) {
    KeptRow(base + size_t(y) * size_t(width) * bpp, row_bytes, keep, int(bpp), rows + batched * row_bytes);
    if (++batched == kBatch || y == kHeight - 1) {
      XXH3_64bits_update_dispatch(&state, rows, batched * row_bytes);
      batched = 0;
    }
  }
  return XXH3_64bits_digest(&state);
}

// With hashing ahead on, the picture just set for the next frame is hashed
// now (see Ahead), and the writes into its memory are counted from here.
void HashPendingAhead() {
  Ahead& a = g_ahead;
  a.valid = false;
  g_pending_lo = g_pending_hi = 0;
  if (!a.on || g_pending == g_shown) return;  // the same buffer: the latch changes nothing
  if (a.skip > 0) {
    --a.skip;
    return;
  }
  const uint32_t addr = Cached(g_pending);
  if (!ShowableBuffer(addr, g_width, g_format)) return;
  const size_t bpp = g_format == PSP_DISPLAY_PIXEL_FORMAT_8888 ? 4 : 2;
  g_pending_lo = uintptr_t{addr};
  g_pending_hi = g_pending_lo + size_t(g_width) * kHeight * bpp;
  const double t0 = a.clock ? a.clock() : 0.0;
  a.hash = PictureHash(addr, g_width, g_format);
  if (a.clock) a.seconds += a.clock() - t0;
  a.addr = addr, a.width = g_width, a.format = g_format;
  a.writes = g_pending_writes;
  a.valid = true;
  ++a.taken;
}

}  // namespace

void LatchAtVblank() {
  if (g_has_pending && !g_hold) {
    const bool moved = g_pending != g_shown;
    g_shown = g_pending;
    g_has_pending = false;
    if (moved) {
      ShownChanged();
      Ahead& a = g_ahead;
      if (a.valid && a.addr == Cached(g_shown) && a.width == g_width && a.format == g_format && g_shown_hi != 0) {
        if (a.writes == g_pending_writes) {
          g_hash = a.hash, g_hashed_at = g_changes;
          ++a.used;
        } else {
          a.skip = 64;  // drawn into after it was set: hashing it ahead is work lost
        }
      }
      a.valid = false;
    }
  }
}

uint64_t ChangeCount() { return g_changes; }

void NoteWrite(const void* p, size_t bytes) {
  const uintptr_t lo = reinterpret_cast<uintptr_t>(p);
  if (lo < g_shown_hi && g_shown_lo < lo + bytes) ++g_changes;
  if (lo < g_watch_hi && g_watch_lo < lo + bytes) ++g_watched_writes;
  if (lo < g_pending_hi && g_pending_lo < lo + bytes) ++g_pending_writes;
}

void NoteAnyWrite() {
  ++g_changes;
  ++g_watched_writes;
  ++g_pending_writes;
}

void WatchWrites(const void* p, size_t bytes) {
  g_watch_lo = reinterpret_cast<uintptr_t>(p);
  g_watch_hi = g_watch_lo + bytes;
  ++g_watched_writes;
}

uint64_t WatchedWrites() { return g_watched_writes; }

bool HoldMode() { return g_hold; }

uint32_t ShownBuffer() { return g_shown; }

void ResetDisplay() {
  g_ahead.valid = false;
  g_ahead.skip = 0;
  g_shown = 0;
  g_pending = 0;
  g_has_pending = false;
  g_width = 512;
  g_format = PSP_DISPLAY_PIXEL_FORMAT_8888;
  g_hold = false;
  ++g_watched_writes;
  ShownChanged();
}

bool ReadDisplayedFrame(uint32_t* rgba) {
  struct {
    uint32_t addr;
    int width;
    int format;
  } const f{Cached(g_shown), g_width, g_format};
  if (!ShowableBuffer(f.addr, f.width, f.format)) {
    std::memset(rgba, 0, sizeof(uint32_t) * kWidth * kHeight);
    for (int i = 0; i < kWidth * kHeight; ++i) rgba[i] = 0xFF000000u;
    return false;
  }
  const uint8_t* base = reinterpret_cast<const uint8_t*>(uintptr_t{f.addr});
  const size_t row_bytes = size_t(f.width) * (f.format == PSP_DISPLAY_PIXEL_FORMAT_8888 ? 4 : 2);
  for (int y = 0; y < kHeight; ++y) RowToRgba(base + size_t(y) * row_bytes, f.format, rgba + y * kWidth);
  return true;
}

uint64_t ShownPictureHash() {
  if (g_hashed_at != g_changes) {
    g_hash = DisplayedFrameHash();
    g_hashed_at = g_changes;
  }
  return g_hash;
}

void HashAhead(bool on) {
  g_ahead.on = on;
  g_ahead.valid = false;
}

void TimeHashesAhead(double (*clock)()) { g_ahead.clock = clock; }

HashesAhead HashesAheadSoFar() { return {g_ahead.taken, g_ahead.used, g_ahead.seconds}; }

uint64_t DisplayedFrameHash() { return PictureHash(Cached(g_shown), g_width, g_format); }

}  // namespace pf::display

using namespace pf::display;

// The LCD has one mode.
int sceDisplaySetMode(int mode, int width, int height) {
  if (mode != 0) return sce_err::kInvalidMode;
  if (width != kWidth || height != kHeight) return sce_err::kInvalidSize;
  pf::kern::BlockFor(kModeChangeUs);
  return 0;
}

int sceDisplayGetMode(int* mode, int* width, int* height) {
  if (mode) *mode = 0;
  if (width) *width = kWidth;
  if (height) *height = kHeight;
  return 0;
}

// A null address turns the picture off; the stride is then not checked.
int sceDisplaySetFrameBuf(void* topaddr, int bufferwidth, int pixelformat, int sync) {
  if (sync != PSP_DISPLAY_SETBUF_IMMEDIATE && sync != PSP_DISPLAY_SETBUF_NEXTFRAME) {
    return sce_err::kInvalidMode;
  }
  if (pixelformat < PSP_DISPLAY_PIXEL_FORMAT_565 || pixelformat > PSP_DISPLAY_PIXEL_FORMAT_8888) {
    return sce_err::kInvalidFormat;
  }
  const uintptr_t p = reinterpret_cast<uintptr_t>(topaddr);
  if (p) {
    if (bufferwidth == 0 || bufferwidth % 64 != 0) return sce_err::kInvalidSize;
    if (p > 0xFFFFFFFFu || (p & 15) != 0 || !DisplayMemory(uint32_t(p), 1)) return sce_err::kInvalidPointer;
  }
  if (sync == PSP_DISPLAY_SETBUF_IMMEDIATE && (bufferwidth != g_width || pixelformat != g_format)) {
    return sce_err::kInvalidMode;
  }
  const bool reshaped = bufferwidth != g_width || pixelformat != g_format;
  g_width = bufferwidth;
  g_format = pixelformat;
  if (sync == PSP_DISPLAY_SETBUF_IMMEDIATE) {
    if (!g_hold) g_shown = uint32_t(p);
    g_has_pending = false;
  } else {
    g_pending = uint32_t(p);
    g_has_pending = true;
    HashPendingAhead();
  }
  if (sync == PSP_DISPLAY_SETBUF_IMMEDIATE || reshaped) ShownChanged();
  return 0;
}

int sceDisplayGetFrameBuf(void** topaddr, int* bufferwidth, int* pixelformat, int sync) {
  const uint32_t addr = (sync == PSP_DISPLAY_SETBUF_NEXTFRAME && g_has_pending) ? g_pending : g_shown;
  if (topaddr) *topaddr = reinterpret_cast<void*>(uintptr_t{addr});
  if (bufferwidth) *bufferwidth = g_width;
  if (pixelformat) *pixelformat = g_format;
  return 0;
}

// A vertical blank is an instant on the virtual clock, so the wait for its
// start and the wait for the next one are the same wait.
int sceDisplayWaitVblankStart() { return pf::kern::WaitVblank(false); }
int sceDisplayWaitVblankStartCB() { return pf::kern::WaitVblank(true); }
int sceDisplayWaitVblank() { return pf::kern::WaitVblank(false); }
int sceDisplayWaitVblankCB() { return pf::kern::WaitVblank(true); }
unsigned int sceDisplayGetVcount() { return unsigned(pf::kern::VblankCount()); }
int sceDisplayIsVblank() { return 0; }

int sceDisplaySetHoldMode(int hold) {
  g_hold = hold != 0;
  return 0;
}

int sceDisplayIsForeground() { return 1; }
float sceDisplayGetFramePerSec() { return 59.94005966f; }
