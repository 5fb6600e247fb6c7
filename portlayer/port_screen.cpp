/*
 * Holds one screen state that the line table, the clip areas, the fade and the double-buffer
 * set-up share. The size gpu_setup_double_buffer records is what layer_set_clip_area clips to, so
 * it comes first. The fade works through the title's bound routines, and tim_load_at_tpage leaves
 * the state alone.
 */
#include "portlayer/port_screen.h"

#include <algorithm>
#include <iterator>

#include "portlayer/port_math.h"
#include "portlayer/vram.h"

namespace {

PortScreen g_screen;
void (*g_fade_apply)() = nullptr;
int32_t (*g_fade_frame)() = nullptr;

// The steps fall into runs that each sum to 7 (seven 1s, 1+2+2+2, 1+3+3, 3+4, 2+5, 1+6), so the
// inner loop of gpu_build_line_table ends on 7 exactly.
constexpr int8_t kSteps[] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 1, 3, 3, 3, 4, 2, 5, 1, 6};

// Cuts [*at, *at + *size) to [0, limit).
void ClipSpan(int16_t* at, int16_t* size, int32_t limit) {
  int32_t a = *at, s = *size;
  if (a < 0) {
    // The far edge stays put: -10 with size 100 becomes 0 with size 90.
    s += a;
    a = 0;
  } else if (a + s >= limit) {
    s = limit - a;
  }
  *at = int16_t(a);
  *size = int16_t(s);
}

}  // namespace

PortScreen& port_screen() { return g_screen; }

int32_t line_table_step(int32_t k) { return k < int32_t(std::size(kSteps)) ? kSteps[k] : 7; }

void gpu_build_line_table(int32_t d) {
  PortScreen& s = g_screen;
  // An offset of 3 gives 11, 235 and 5.
  s.top_band = int16_t(d < -8 ? 0 : d + 8);
  s.bottom_start = int16_t(d > 8 ? 240 : d + 232);
  s.bottom_band = int16_t(d > 8 ? 0 : 8 - d);
  int32_t n = 0;
  auto put = [&](int32_t source, int32_t height, int32_t dest) {
    if (n < kLineMoves) s.lines[n++] = LineMove{int16_t(source), int16_t(height), int16_t(dest)};
  };
  // The bands above the picture's top, squeezed from the step list.
  int32_t k = 0, y = 8 * d + 64;
  // Works upward; each 8-line row gives 7 lines and drops its last. With d = 0 this takes 22 moves
  // and ends at y 8, the top band's edge; the loop below adds 23, filling the table.
  for (int32_t a = 8 * d + 56; a >= 0; a -= 8) {
    int32_t t = a + 7;
    for (int32_t used = 0; used < 7;) {
      const int32_t v = line_table_step(k++);
      t -= v;
      y -= v;
      used += v;
      put(t, v, y);
    }
  }
  // The bands below, whole.
  for (int32_t a = 8 * d + 72, b = 8 * d + 71; a < 256; a += 8, b += 7) {
    if (a < 0 || b < -6) continue;
    if (b < 0) {
      put(a - b, b + 7, 0);
    } else {
      put(a, 7, b);
    }
  }
  while (n < kLineMoves) put(255, 1, 254);
}

void layer_set_clip_area(PrimDrawArea* packet, VramRect r, bool offset_y) {
  const PortScreen& s = g_screen;
  r.x = int16_t(r.x + s.display_x);
  ClipSpan(&r.x, &r.w, s.width);
  if (offset_y) r.y = int16_t(r.y + s.display_y);
  ClipSpan(&r.y, &r.h, s.height);
  // Shifted only after clipping, because the limits count from the top of a single buffer.
  if (s.buffer == 1) r.y = int16_t(r.y + 256);
  prim_set_draw_area(packet, &r);
}

void screen_fade_bind(void (*apply)(), int32_t (*frame)()) {
  g_fade_apply = apply;
  g_fade_frame = frame;
}

int32_t screen_fade_clamp() {
  g_screen.fade_level = std::clamp(g_screen.fade_level, -255, 0);
  // -255 gives 0, -128 gives 64 and 0 gives 128.
  return (g_screen.fade_level + 256) / 2;
}

void screen_fade(int32_t step) {
  auto apply = [] {
    if (g_fade_apply != nullptr) {
      g_fade_apply();
    } else {
      screen_fade_clamp();
    }
  };
  auto frame = [] {
    if (g_fade_frame != nullptr) g_fade_frame();
  };
  // A reference, so the loop tests the level as the apply step clamped it; unclamped, a step of
  // -10 from -250 would pass -255 and miss the end.
  int32_t& level = g_screen.fade_level;
  level += step;
  // This first step leaves 0 or -255 before the loop tests for them; otherwise no fade could start
  // from either end.
  apply();
  while (level != -255 && level != 0) {
    level += step;
    apply();
    frame();
    if (level == -255) frame();
  }
}

const uint8_t* tim_load_at_tpage(const uint8_t* tim, size_t left, int32_t page, int32_t dx, int32_t dy,
                                 const char** why) {
  TimDescription d{};
  const char* fault = nullptr;
  // The test for 8 bytes comes first, so that `left - 4` cannot wrap and the flags word is
  // readable.
  if (left < 8 || tim_parse(tim + 4, uint32_t(std::min<size_t>(left - 4, UINT32_MAX)), &d) != 0) {
    fault = "it does not fit the bytes left, or its pixels are short of its rectangle";
  } else if (dx < 0 || dy < 0 || dx + d.image.w > 64 || dy + d.image.h > 256) {
    fault = "it leaves its texture page";
  }
  if (why != nullptr) *why = fault;
  if (fault != nullptr) return nullptr;
  // Page 0x15 with no offsets lands at x 320, y 256.
  const VramRect r{int16_t(dx + (page & 0x0F) * 64), int16_t(dy + ((page & 0x10) ? 256 : 0)), d.image.w, d.image.h};
  vram_load_image(&r, reinterpret_cast<const uint16_t*>(d.pixels.get()));
  return d.pixels.get() + size_t(d.image.w) * size_t(d.image.h) * 2;
}

void gpu_setup_double_buffer(PortFrameEnvs& a, PortFrameEnvs& b, int32_t width, int32_t height) {
  g_screen.width = int16_t(width);
  g_screen.height = int16_t(height);
  const int16_t w = int16_t(width);
  PortFrameEnvs* buffers[2] = {&a, &b};
  for (int32_t k = 0; k < 2; ++k) {
    PortFrameEnvs& f = *buffers[k];
    f.draw.clip = VramRect{0, int16_t(k * 256), w, 256};
    f.draw.clear_background = 1;
    f.draw.r = f.draw.g = f.draw.b = 0;
    f.disp.display = VramRect{0, int16_t((1 - k) * 256), w, 240};
  }
}

void ResetPortScreenForTests() {
  g_screen = PortScreen{};
  g_fade_apply = nullptr;
  g_fade_frame = nullptr;
}
