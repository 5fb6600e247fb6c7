// Measures a busy DAMSON frame on the virtual clock, as the game's main loop
// ends it: 600 text glyphs of the text layer, 1,000 textured quads on the
// swizzled pages (object sprites of 24 x 16 over ten palettes: with the
// glyphs about four times the screen's pixels), 200 flat rectangles, the frame end (palettes, the walk over DAMSON's 24-bit
// links, the present with the shell's overlays and the wireless windows,
// the flip). Target: 300 frames per second of processor time on one core.
// Prints the best and median of rounds (the machine may be shared) and per
// frame the draw calls, CLUT loads, binds and display-list bytes.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "no_options.h"
#include "bench/per_second.h"
#include "platform/kern.h"
#include "portlayer/damson_build.h"
#include "shell/graphics/display_frame.h"
#include "shell/sound/sound_config.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"
#include "tests/support/plain_title_settings.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/standins/round_flow.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/display_layers.h"

namespace {

using Settings = testsupport::PlainSettingsSlot<kRecordAreaDamson.offset>;

}  // namespace

const TitleConfig kTitleConfig = {kTitleDamson, nullptr, 0, Settings::Get, Settings::Delete};
const TitleSoundConfig kTitleSoundConfig = {};

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  damson_display_crop(orientation, left, top, right, bottom);
}

namespace {

constexpr int kGlyphs = 600, kQuads = 1000, kRects = 200;

// The object sprites' packets: static data, as the game's are.
struct Objects {
  PrimPolyFT4 quads[kQuads];
  PrimTile rects[kRects];
};
Objects g_objects;

void FillPages() {
  static uint16_t image[kPagePixels];
  for (int p = 0; p < 30; ++p) {
    if (p % 16 == 15) continue;  // no page in this slot
    for (int i = 0; i < kPagePixels; ++i) image[i] = uint16_t(i * 2654435761u >> (p % 7 + 8));
    const VramRect r = {int16_t(64 + (p % 16) * 64), int16_t((p / 16) * 256), kPageWidth, kPageHeight};
    vram_load_image_x64(&r, image);
  }
  for (int b = 0; b < kPaletteBanks; ++b) {
    for (int c = 0; c < kBankColours; ++c) palettes.source.bank(b)[c] = uint16_t(c == 0 ? 0 : (c * 37 + b * 11) & 0x7FFF);
  }
  pal_fade_apply(0x3FF, 0);
}

void FillText() {
  for (int i = 0; i < kGlyphs; ++i) {
    text_layer.sprites[i] = TextSprite{int16_t(8 + i % 30 * 12), int16_t(250 - i / 30 * 11),
                                       uint16_t(0x81 + i % 26), uint8_t(1 + i / 30 % 3), 27, 0, 0};
  }
}

void FillObjects() {
  for (int i = 0; i < kQuads; ++i) {
    PrimPolyFT4& q = g_objects.quads[i];
    prim_set_poly_ft4(&q);
    q.head.code = 0x2D;
    const int16_t x = int16_t(i * 7 % 360), y = int16_t(i * 13 % 224);
    const uint8_t u = uint8_t(i * 24 % 232), v = uint8_t(i * 16 % 240);
    q.x0 = x, q.y0 = y, q.u0 = u, q.v0 = v;
    q.x1 = int16_t(x + 24), q.y1 = y, q.u1 = uint8_t(u + 24), q.v1 = v;
    q.x2 = x, q.y2 = int16_t(y + 16), q.u2 = u, q.v2 = uint8_t(v + 16);
    q.x3 = int16_t(x + 24), q.y3 = int16_t(y + 16), q.u3 = uint8_t(u + 24), q.v3 = uint8_t(v + 16);
    q.clut = uint16_t(16 * (i / 84 % 10));  // a bank's first palette, twelve quads in a row
    q.tpage = gpu_get_tpage_x64(0, 0, 64 + (i / 40 % 14) * 64, 0);
  }
  for (int i = 0; i < kRects; ++i) {
    PrimTile& t = g_objects.rects[i];
    t.head.code = uint8_t(i % 4 == 0 ? 0x62 : 0x60);
    t.head.r = uint8_t(i * 3), t.head.g = uint8_t(i * 5), t.head.b = uint8_t(i * 7);
    t.x = int16_t(i * 17 % 360), t.y = int16_t(i * 11 % 220), t.w = 20, t.h = 12;
  }
}

// One frame as the main loop makes it: the tasks' work (the text layer and
// the objects hung into the draw area's table), the layers linked, the end.
void Frame() {
  text_layer_draw();
  uint32_t* objects = &CurrentDrawArea().table[5];
  for (PrimPolyFT4& q : g_objects.quads) ot_add_prim(objects, &q);
  for (PrimTile& t : g_objects.rects) ot_add_prim(&CurrentDrawArea().table[3], &t);
  ot_link_layers();
  draw_and_flip();
}

int Main(SceSize, void*) {
  CreateTitleSettings();
  SetScreenOrientation(0);
  SetScreenSizeMode(0);
  gpu_reset_graph_x64(0);
  PortPacketAreas().Add(&g_objects, sizeof g_objects);
  draw_buffers_setup();
  draw_areas_fill();
  scr_border_rects(0);
  FillPages();
  FillText();
  FillObjects();
  std::printf("bench_port_draw: a busy DAMSON frame (%d glyphs, %d textured quads, %d rectangles) through the frame end\n",
              kGlyphs, kQuads, kRects);
  for (int i = 0; i < 30; ++i) Frame();  // warm up
  const DrawCounters c = GetDrawCounters();
  constexpr int kRounds = 5, kFrames = 300;
  double fps[kRounds];
  for (int r = 0; r < kRounds; ++r) {
    const double c0 = CpuSeconds();
    for (int i = 0; i < kFrames; ++i) Frame();
    fps[r] = kFrames / (CpuSeconds() - c0);
  }
  std::sort(fps, fps + kRounds);
  std::printf("  %d rounds of %d frames, frames per second of processor time: best %.1f (%.3f ms a frame), median "
              "%.1f, worst %.1f\n",
              kRounds, kFrames, fps[kRounds - 1], 1000.0 / fps[kRounds - 1], fps[kRounds / 2], fps[0]);
  std::printf("  per frame: %u textured quads, %u draw calls (%u textured batches, %u flat sets), %u CLUT loads, "
              "%u binds, %u display-list bytes of %d; walks ended early: %u\n",
              c.quads, c.batches + c.flat_sets, c.batches, c.flat_sets, c.clut_loads, c.binds, c.list_bytes,
              kDisplayListBytes, GetPortWalkEnds().outside + GetPortWalkEnds().too_long);
  std::printf("  target 300 frames per second: %s\n", fps[kRounds - 1] >= 300.0 ? "met" : "NOT met");
  pf::kern::StopRun(0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Draws a busy DAMSON frame (glyphs, textured quads on swizzled pages, rectangles) through the "
      "frame end, in rounds, and says how fast.";
  if (int status; !bench::NoOptions(argc, argv, "bench_port_draw", kSummary, status)) return status;
  return pf::kern::Run({}, Main, nullptr, 0);
}
