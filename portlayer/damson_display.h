// DAMSON's and ASPEN's build of the display layer: the colour tables and
// the display flag.
#pragma once

#include <cstdint>

inline constexpr int32_t kDamsonClutIds = 256;

// The texture-page word of video-memory position (x, y) in DAMSON's grid,
// whose pages start at x = 64, 16 slots a row of pages.
inline uint16_t gpu_get_tpage_x64(int32_t mode, int32_t blend, int32_t x, int32_t y) {
  return uint16_t(mode << 7 | blend << 5 | ((y / 256) * 16 + x / 64 - 1));
}

// The colour table id of video-memory position (x, y): rows from y = 490,
// 16 tables a row.
int32_t gpu_get_clut_x64(int32_t x, int32_t y);
// 256 colours from the id of (x, y) on, in the cache form (non-zero colours
// opaque); returns the id. Ids that would leave 0-255 write nothing.
int32_t gpu_load_clut_x64(const uint16_t* colours, int32_t x, int32_t y);
// The colours of table `id` (16), null outside 0-255.
const uint16_t* gpu_clut_colours_x64(int32_t id);

// The display flag (0: the picture is not drawn) and its copy for the redraw.
void gpu_set_disp_mask_x64(int32_t on);
int32_t gpu_get_disp_mask_x64();
