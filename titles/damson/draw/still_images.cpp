/*
 * Loads TIM pictures into video memory and turns the active rectangles of still_rects into sprite
 * packets for the current draw area. A load uploads the pixels, fills a palette bank and may set
 * rectangles 0 to 2, which the draw then reads. Load and draw both pass their x through
 * still_vram_x, so they agree on where a picture lies. The angle and point functions at the end
 * share no state with the rectangles.
 */
#include "titles/damson/draw/still_images.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/ptr32.h"
#include "portlayer/damson_build.h"
#include "portlayer/port_math.h"
#include "shell/system/debug_print.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/screens/extras.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/screens/screen_works.h"
#include "titles/damson/draw/bg_layers.h"

StillRect still_rects[kStillRects];

namespace {

constexpr uint32_t kLoaded = 1u << 30;
constexpr int32_t kStillOrigin = 384;
// A whole 640 x 480 picture of the viewer with its colours.
alignas(16) uint8_t g_buffer[160 * 1024];

int32_t Root(int32_t a, int32_t b) {
  return int32_t(std::sqrt(double(int64_t(a) * a + int64_t(b) * b)));
}

}  // namespace

uint8_t* still_image_buffer() {
  load_buffer_add(g_buffer, sizeof g_buffer, "the still image buffer");
  return g_buffer;
}

void still_image_load(const char* name, uint32_t buffer, int32_t x, int32_t y, int32_t mode) {
  uint8_t* data = pf::FromAddr32<uint8_t>(buffer & ~kLoaded);
  // With bit 30 set no file is read, so this capacity stays as the bound for the parse.
  int32_t length = int32_t(load_capacity(data));
  if (!(buffer & kLoaded)) {
    char path[64];
    std::snprintf(path, sizeof path, "host0:damson\\char\\%.16s", name);
    length = load_file_into(path, data);
  }
  TimDescription d;
  // The length is tested first, because length - 4 is passed unsigned and would wrap to a huge
  // size.
  if (length < 4 || tim_parse(data + 4, uint32_t(length - 4), &d) != 0) {
    DebugPrint("damson: the picture %.16s is missing or damaged; nothing is shown of it\n", name);
    return;
  }
  if (mode != 0) {
    const uint16_t h = mode == 1 ? 190 : 240;
    const uint8_t row = uint8_t(mode);
    // Three strips of 128 texels side by side: texture x 448 becomes column 416, which is 32
    // words, or 128 4-bit texels, past 384.
    still_rects[0] = StillRect{2, row, 384, 256, 0, 0, 128, h};
    still_rects[1] = StillRect{2, row, 448, 256, 128, 0, 128, h};
    still_rects[2] = StillRect{2, row, 512, 256, 256, 0, 128, h};
  }
  if (d.colours && mode >= 0 && mode < kPaletteBanks) {
    const int32_t n = std::min(int32_t(d.clut.w) * d.clut.h, kBankColours);
    std::memcpy(palettes.source.bank(mode), d.colours.get(), size_t(n) * 2);
    std::memcpy(palettes.output.bank(mode), d.colours.get(), size_t(n) * 2);
    ++palettes.changed;
  }
  const VramRect r = {int16_t(still_vram_x(x)), int16_t(y), d.image.w, d.image.h};
  vram_load_image_x64(&r, d.pixels.get());
}

int32_t still_vram_x(int32_t x) { return x < kStillOrigin ? x : kStillOrigin + (x - kStillOrigin) / 2; }

void still_image_draw() {
  ScratchWork& s = Scratch();
  const uint8_t* const end = CurrentDrawArea().packets + kAreaPrimitives + kAreaPrimitiveBytes;
  uint8_t* at = s.prim_cursor.get();
  uint8_t* first = nullptr;
  uint8_t* last = nullptr;
  const uint8_t colour = uint8_t(std::clamp<int32_t>(brightness.level, 0, 255));
  for (const StillRect& r : still_rects) {
    if (r.kind == 0) continue;
    int32_t vt = 0;
    int32_t x = r.x + s.ofs_x + extras.menu_x + 1;
    int32_t y = r.y + s.ofs_y + extras.menu_y + extras.picture_shift;
    if (r.kind & 2) {
      // The second picture area comes down from above as the menu's y
      // offset goes from -240 to 0.
      vt = (extras.menu_y + 240) & 0xFF;
      // With menu_y at -100, vt is 140: the sprite starts 140 lines lower and 140 texture rows
      // further in, and a height of 240 leaves 100. Each picture row keeps its screen line and
      // only the top edge moves.
      y += 240;
      x -= extras.menu_x;
    }
    const int32_t h = r.h - vt;
    if (h <= 0) continue;
    // The two packets go in as a pair or not at all. When a pair no longer fits the loop stops,
    // and the pairs already made are still linked below.
    if (at + sizeof(PrimDrawMode) + sizeof(PrimSprt) > end) break;
    const int32_t word = still_vram_x(r.tex_x);
    PrimDrawMode mode{};
    // A sprite packet carries no texture page, so a draw-mode packet sets it just ahead of each
    // sprite.
    mode.head.code = kPrimDrawMode;
    mode.tpage = gpu_get_tpage_x64(0, 0, word & ~63, r.tex_y & ~255);
    PrimSprt sprite{};
    sprite.head.code = kPrimSprt;
    sprite.head.r = sprite.head.g = sprite.head.b = colour;
    sprite.x = int16_t(x);
    sprite.y = int16_t(y);
    sprite.u = uint8_t((word & 63) * 4);
    sprite.v = uint8_t((r.tex_y & 255) + vt);
    sprite.clut = gpu_get_clut_x64(0, 490 + r.clut_row);
    sprite.w = int16_t(r.w);
    sprite.h = int16_t(h);
    std::memcpy(at, &mode, sizeof mode);
    std::memcpy(at + sizeof mode, &sprite, sizeof sprite);
    if (last != nullptr) prim_set_next(last, at);
    if (first == nullptr) first = at;
    prim_set_next(at, at + sizeof mode);
    last = at + sizeof mode;
    at += sizeof mode + sizeof sprite;
  }
  if (first != nullptr) {
    ot_add_prims(&CurrentDrawArea().table[kStillTableEntry], first, last);
    s.prim_cursor = at;
  }
  if (extras.stage != 1) bg_layer2_layout_wrap();
}

// 745654 / 65536 is just under 4096 / 360, so 360 degrees gives 4095 and not 0. The mask brings
// negative angles into range: -90 gives -1023, then 3073.
int32_t deg_to_angle(int32_t degrees) { return int32_t((int64_t(degrees) * 745654) / 65536) & 0xFFF; }

// The order of the steps matters, as each works on what the one before left: the second turns the
// new x into x and a depth z, the third turns y and that z into y and the viewing distance w.
void point_rotate_project(int32_t* px, int32_t* py, const RotateProject& r) {
  int32_t x = *px, y = *py;
  // In the screen's plane.
  int32_t dx = x - r.cx, dy = y - r.cy;
  int32_t t = (math_ratan2(dy, dx) + r.c) & 0xFFF;
  int32_t d = Root(dx, dy);
  x = r.cx + d * math_rsin(t) / 4096;
  y = r.cy + d * math_rcos(t) / 4096;
  // About the vertical axis.
  dx = x - r.cx;
  t = (math_ratan2(-r.z0, dx) + r.b) & 0xFFF;
  d = Root(dx, r.z0);
  x = r.cx + d * math_rsin(t) / 4096;
  const int32_t z = int16_t(d * math_rcos(t) / 4096 - r.z0);
  // About the horizontal axis.
  dy = y - r.cy;
  t = (math_ratan2(dy, z) + r.a) & 0xFFF;
  d = Root(z, dy);
  y = r.cy + d * math_rcos(t) / 4096;
  const int32_t w = d * math_rsin(t) / 4096 + 384;
  if (w > 0) {
    // k is 384 / w in 16.16 form: w = 768 gives 32768, so r.cx - x = 101 becomes 50.5 and rounds
    // up to 51. With w at 0 or below the point stays unprojected.
    const int64_t k = (int64_t(384) * 65536) / w;
    x = r.cx - int32_t((k * (r.cx - x) + 0xFFFF) >> 16);
    y = r.cy - int32_t((k * (r.cy - y) + 0xFFFF) >> 16);
  }
  *px = x;
  *py = y;
}
