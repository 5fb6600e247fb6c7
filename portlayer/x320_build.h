// The x320 build of the console-port graphics (port_build.h), which the
// SEQUOIA and GINKGO modules carry and whose values and steps the records of
// the later port titles take: 22 linear pages from column 320 (11 a row)
// over rows 0..511, 640 CLUT ids in rows 480..511 sent without gamma, draw
// areas and environments wrapped at 240 lines, native packet links followed
// only into the packet areas the title registers (packet_areas.h), a walk
// that does not look at the display mask, a present that restarts the list,
// clears in every frame and draws the wallpaper in every frame, with the
// wireless windows and the sprite layers again among the overlays, a flip
// that counts the frame-skip counter down and swaps only when it is 0 and
// the display mask is 1, no flip before a frame without a table, forward
// extended-graphics tables, the video memory page cache, and the title's
// vertical-blank routine stopped while the shell's screens run.
//
// The calls keep the x320, y480 and 240 names over the layer's one code.
#pragma once

#include <cstdint>

#include "portlayer/display.h"
#include "portlayer/ot_draw.h"
#include "portlayer/packet_areas.h"
#include "portlayer/port_build.h"
#include "portlayer/vram.h"

// ---- The build's values --------------------------------------------------------------

inline constexpr int32_t kX320GridX = 320;
inline constexpr int32_t kX320PagesPerRow = 11;
inline constexpr int32_t kX320Pages = 22;
inline constexpr int32_t kY480ClutRow = 480;
inline constexpr int32_t kY480ClutsPerRow = 20;
inline constexpr int32_t kY480ClutIds = 640;
inline constexpr int32_t kWrap240 = 240;

// The page grid and the CLUT cache, static data of the module.
struct X320Vram {
  uint16_t pages[kX320Pages * kPagePixels];
  uint16_t cluts[kY480ClutIds * 16];
};
static_assert(sizeof(X320Vram::pages) == 0xB0000 && sizeof(X320Vram::cluts) == 20480);
extern X320Vram x320_vram;

// The build's steps: the walk always runs; the flip clears without a swap
// while frames are to be skipped (counting one down) or the display mask is
// 0, and swaps otherwise (always when forced, under a shell screen); the
// overlays are the wireless builds' with the shell's notice step.
bool gpu_walk_runs_x320();
void gpu_flip_x320(bool forced);
void gpu_overlays_x320();

extern const PortBuild kX320Build;

// SEQUOIA's crop: 18 columns on the left and, unless the orientation is 1,
// 81 on the right. The SEQUOIA and GINKGO modules' gpu_title_display_crop.
void sequoia_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);

// ---- The x320 names of the calls ---------------------------------------------------

// Makes the x320 build the module's and resets the graphics (modes 0 and 3
// set the display up, with the page cache).
int32_t gpu_reset_graph_x320(int32_t mode);
inline void vram_clear_x320() { vram_clear(); }
inline int32_t vram_load_image_x320(const VramRect* rect, const void* pixels) {
  return vram_load_image(rect, static_cast<const uint16_t*>(pixels));
}
inline int32_t vram_load_image_banded_x320(const VramRect* rect, const void* pixels) {
  return vram_load_image_banded(rect, static_cast<const uint16_t*>(pixels));
}
inline int32_t vram_store_image_x320(const VramRect* rect, void* destination) {
  return vram_store_image(rect, static_cast<uint16_t*>(destination));
}
inline int32_t gpu_move_image_x320(const VramRect* rect, int32_t x, int32_t y) { return gpu_move_image(rect, x, y); }
inline int32_t vram_copy_from_display_x320(const VramPoint* source, const VramRect* destination) {
  return vram_copy_from_display(source, destination);
}
inline void clut_convert_x320(uint16_t* destination, const uint16_t* colours, int32_t n) {
  clut_convert(destination, colours, n);
}
inline uint16_t gpu_load_clut256_y480(const uint16_t* colours, int32_t x, int32_t y) {
  return gpu_load_clut256(colours, x, y);
}
inline uint16_t gpu_load_clut16_y480(const uint16_t* colours, int32_t x, int32_t y) {
  return gpu_load_clut16(colours, x, y);
}
inline int32_t gpu_move_clut_y480(const VramRect* rect, int32_t x, int32_t y) { return gpu_move_clut(rect, x, y); }
inline uint16_t gpu_get_clut_y480(int32_t x, int32_t y) { return gpu_get_clut(x, y); }
inline uint16_t gpu_get_tpage_x320(int32_t mode, int32_t blend, int32_t x, int32_t y) {
  return gpu_get_tpage(mode, blend, x, y);
}
inline uint16_t gpu_load_tpage_x320(const void* pixels, int32_t mode, int32_t blend, int32_t x, int32_t y, int32_t w,
                                    int32_t h) {
  return gpu_load_tpage(static_cast<const uint16_t*>(pixels), mode, blend, x, y, w, h);
}
inline int32_t gpu_batch_textured_quad_x320(const PrimPolyFT4* p, int32_t index, int32_t flags) {
  return gpu_batch_textured_quad(p, index, flags);
}
inline int32_t gpu_flush_textured_batch_x320(int32_t n) { return gpu_flush_textured_batch(n); }
inline int32_t prim_apply_draw_area_240(const PrimDrawArea* p, int32_t flat_index) {
  return prim_apply_draw_area(p, flat_index);
}
inline int32_t prim_apply_draw_env_240(int32_t flat_index, const PrimDrawEnv* p) {
  return prim_apply_draw_env(flat_index, p);
}
inline DrawEnv* gpu_put_draw_env_240(DrawEnv* env) { return gpu_put_draw_env(env); }
inline void gpu_draw_ot_x320(const void* chain_start) { gpu_draw_ot(chain_start); }
inline void gpu_finish_frame_x320() { gpu_finish_frame(); }
inline int32_t gpu_present_frame_x320(int32_t count, int32_t w, int32_t h) { return gpu_present_frame(count, w, h); }

// The video memory, the page cache and the packet areas back to the start
// (tests).
void ResetX320BuildForTests();
