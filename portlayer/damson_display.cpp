/*
 * Colour loads and lookups share one array of 16-colour tables, indexed by the id computed from a
 * video-memory position.
 */
#include "portlayer/damson_display.h"

#include "shell/system/debug_print.h"

namespace {

uint16_t g_cluts[kDamsonClutIds][16];
int32_t g_display = 1;
int32_t g_display_copy = 1;

}  // namespace

// 7840 is 490 * 16, so (32, 491) gives 7856 + 2 - 7840 = 18; callers check the range.
int32_t gpu_get_clut_x64(int32_t x, int32_t y) { return y * 16 + x / 16 - 7840; }

int32_t gpu_load_clut_x64(const uint16_t* colours, int32_t x, int32_t y) {
  const int32_t id = gpu_get_clut_x64(x, y);
  // A load fills 16 consecutive tables, so 240 is the last id accepted.
  if (id < 0 || id + 16 > kDamsonClutIds) {
    DebugPrint("gpu_load_clut_x64: (%d, %d) lies outside the colour tables\n", int(x), int(y));
    return id;
  }
  for (int32_t i = 0; i < 256; ++i) {
    const uint16_t c = colours[i];
    // Colour 20 lands in entry 4 of table id + 1.
    g_cluts[id + i / 16][i % 16] = c != 0 ? uint16_t(c | 0x8000) : 0;
  }
  return id;
}

const uint16_t* gpu_clut_colours_x64(int32_t id) {
  return id >= 0 && id < kDamsonClutIds ? g_cluts[id] : nullptr;
}

void gpu_set_disp_mask_x64(int32_t on) { g_display = g_display_copy = on; }

int32_t gpu_get_disp_mask_x64() { return g_display; }
