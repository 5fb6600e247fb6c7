// The display: the frame buffer the screen shows, latched at vertical blanks.
#include <cstring>

#include "console/display.h"
#include "console/errors.h"
#include "platform/display_host.h"
#include "platform/kern.h"
#include "platform/memory_map.h"

namespace pf::display {
namespace {

struct FrameBuf {
  uint32_t addr = 0;
  int width = 0;
  int format = 0;
};

FrameBuf g_shown;
FrameBuf g_pending;
bool g_has_pending = false;
bool g_hold = false;
int g_mode = 0;

bool ValidBuffer(uint32_t addr, int width, int format) {
  if (width < 480 || width > 1024 || (width & 63) != 0) return false;
  if (format < 0 || format > 3) return false;
  uint64_t bpp = format == PSP_DISPLAY_PIXEL_FORMAT_8888 ? 4 : 2;
  uint64_t bytes = uint64_t(width) * kHeight * bpp;
  // The picture must lie in video memory or in the module arena.
  if (addr >= kVramBase && addr + bytes <= uint64_t{kVramBase} + kVramSize) return true;
  if (addr >= kArenaBase && addr + bytes <= uint64_t{kArenaBase} + kArenaSize) return true;
  return false;
}

inline uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }
inline uint32_t Expand6(uint32_t v) { return (v << 2) | (v >> 4); }
inline uint32_t Expand4(uint32_t v) { return v * 17; }

}  // namespace

void LatchAtVblank() {
  if (g_has_pending && !g_hold) {
    g_shown = g_pending;
    g_has_pending = false;
  }
}

bool HoldMode() { return g_hold; }

void ResetDisplay() {
  g_shown = FrameBuf{};
  g_pending = FrameBuf{};
  g_has_pending = false;
  g_hold = false;
  g_mode = 0;
}

bool ReadDisplayedFrame(uint32_t* rgba) {
  const FrameBuf f = g_shown;
  if (f.addr == 0 || !ValidBuffer(f.addr, f.width, f.format)) {
    std::memset(rgba, 0, sizeof(uint32_t) * kWidth * kHeight);
    for (int i = 0; i < kWidth * kHeight; ++i) rgba[i] = 0xFF000000u;
    return false;
  }
  const uint8_t* base = reinterpret_cast<const uint8_t*>(uintptr_t{f.addr});
  for (int y = 0; y < kHeight; ++y) {
    uint32_t* out = rgba + y * kWidth;
    if (f.format == PSP_DISPLAY_PIXEL_FORMAT_8888) {
      const uint8_t* row = base + size_t(y) * f.width * 4;
      for (int x = 0; x < kWidth; ++x) {
        uint32_t p;
        std::memcpy(&p, row + x * 4, 4);
        out[x] = p | 0xFF000000u;
      }
      continue;
    }
    const uint8_t* row = base + size_t(y) * f.width * 2;
    for (int x = 0; x < kWidth; ++x) {
      uint32_t p = uint32_t(row[x * 2]) | (uint32_t(row[x * 2 + 1]) << 8);
      uint32_t r, gg, b;
      switch (f.format) {
        case PSP_DISPLAY_PIXEL_FORMAT_565:
          r = Expand5(p & 31);
          gg = Expand6((p >> 5) & 63);
          b = Expand5((p >> 11) & 31);
          break;
        case PSP_DISPLAY_PIXEL_FORMAT_5551:
          r = Expand5(p & 31);
          gg = Expand5((p >> 5) & 31);
          b = Expand5((p >> 10) & 31);
          break;
        default:
          r = Expand4(p & 15);
          gg = Expand4((p >> 4) & 15);
          b = Expand4((p >> 8) & 15);
          break;
      }
      out[x] = r | (gg << 8) | (b << 16) | 0xFF000000u;
    }
  }
  return true;
}

}  // namespace pf::display

using namespace pf::display;

int sceDisplaySetMode(int mode, int width, int height) {
  if (width != 480 || height != 272) return sce_err::kInvalidSize;
  g_mode = mode;
  return 0;
}

int sceDisplayGetMode(int* mode, int* width, int* height) {
  if (mode) *mode = g_mode;
  if (width) *width = kWidth;
  if (height) *height = kHeight;
  return 0;
}

int sceDisplaySetFrameBuf(void* topaddr, int bufferwidth, int pixelformat, int sync) {
  uint32_t addr = uint32_t(reinterpret_cast<uintptr_t>(topaddr));
  if (reinterpret_cast<uintptr_t>(topaddr) > 0xFFFFFFFFu) return sce_err::kInvalidPointer;
  if (topaddr && !ValidBuffer(addr, bufferwidth, pixelformat)) return sce_err::kInvalidValue;
  if (sync != PSP_DISPLAY_SETBUF_IMMEDIATE && sync != PSP_DISPLAY_SETBUF_NEXTFRAME) {
    return sce_err::kInvalidMode;
  }
  FrameBuf f{addr, bufferwidth, pixelformat};
  if (sync == PSP_DISPLAY_SETBUF_IMMEDIATE) {
    if (!g_hold) g_shown = f;
    g_has_pending = false;
  } else {
    g_pending = f;
    g_has_pending = true;
  }
  return 0;
}

int sceDisplayGetFrameBuf(void** topaddr, int* bufferwidth, int* pixelformat, int sync) {
  const FrameBuf& f = (sync == PSP_DISPLAY_SETBUF_NEXTFRAME && g_has_pending) ? g_pending : g_shown;
  if (topaddr) *topaddr = reinterpret_cast<void*>(uintptr_t{f.addr});
  if (bufferwidth) *bufferwidth = f.width;
  if (pixelformat) *pixelformat = f.format;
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
