// DAMSON's and ASPEN's build of the console-port graphics (port_build.h):
// a grid of 32 page slots from column 64 (16 a row of pages, 15 used) whose
// pages keep their pixels in the engine's swizzled layout for 4-bit
// textures, 256 CLUT ids from row 490 sent without gamma, draw areas wrapped
// at 240 lines, 512 flat sets, packet links of the earlier console (24-bit
// addresses under the work memory's high byte, a count in the top byte),
// texture coordinates scaled to the bound texture, no 8-bit textured quads,
// DAMSON's crop, a flip that always swaps and that the title's frame end
// makes, and the wireless windows among the overlays.
//
// The calls keep DAMSON's names (the x64 forms) over the layer's one code.
#pragma once

#include <cstdint>

#include "portlayer/damson_links.h"
#include "portlayer/display.h"
#include "portlayer/ot_draw.h"
#include "portlayer/port_build.h"
#include "portlayer/vram.h"

extern const PortBuild kDamsonBuild;
inline constexpr int32_t kDamsonPageSlots = 32;
inline constexpr int32_t kDamsonClutIds = 256;

// The page grid and the CLUT area that follows it, static data of the
// module (the game stores their addresses in 24-bit links and words).
struct DamsonVram {
  uint16_t pages[kDamsonPageSlots * kPagePixels];
  uint16_t cluts[kDamsonClutIds * 16];
};
extern DamsonVram damson_vram;

// Pixel (x, y) of a page in the swizzled layout: blocks of 8 x 8 pixels,
// block after block along the row.
inline constexpr int32_t SwizzledOffset(int32_t x, int32_t y) {
  return ((x / 8) + (y / 8) * 8) * 64 + (y % 8) * 8 + (x % 8);
}
extern const PageLayout kSwizzledPages;

// DAMSON's crop: 12 lines at the top and 8 at the bottom unless the
// orientation is 1. The DAMSON and ASPEN modules' gpu_title_display_crop.
void damson_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);

// What the title's code gives the build: the word its frame loop sets when
// the wireless game has ended (the flip then shows nothing new), the title
// number and wallpaper set the wallpaper is chosen by, and the step of the
// wireless notice window in the present (null: the shell's own).
struct DamsonDisplayHooks {
  const int32_t* end_request = nullptr;
  int32_t (*wallpaper_title)() = nullptr;
  int32_t (*wallpaper_set)() = nullptr;
  void (*notice_update)() = nullptr;
};
void SetDamsonDisplayHooks(const DamsonDisplayHooks& hooks);

// The hooks, the packet areas, the walk's counts and the video memory back
// to the start (tests).
void ResetDamsonBuildForTests();

// ---- DAMSON's names of the calls --------------------------------------------------------

// Makes DAMSON's build the module's and resets the graphics (modes 0 and 3).
int32_t gpu_reset_graph_x64(int32_t mode);
inline int32_t vram_load_image_x64(const VramRect* rect, const void* pixels) {
  return vram_load_image(rect, static_cast<const uint16_t*>(pixels));
}
inline int32_t vram_load_image_banded_x64(const VramRect* rect, const void* pixels) {
  return vram_load_image_banded(rect, static_cast<const uint16_t*>(pixels));
}
inline int32_t vram_store_image_x64(const VramRect* rect, uint16_t* destination) {
  return vram_store_image(rect, destination);
}
inline uint16_t gpu_get_tpage_x64(int32_t mode, int32_t blend, int32_t x, int32_t y) {
  return gpu_get_tpage(mode, blend, x, y);
}
inline uint16_t gpu_load_tpage_x64(const uint16_t* pixels, int32_t mode, int32_t blend, int32_t x, int32_t y,
                                   int32_t w, int32_t h) {
  return gpu_load_tpage(pixels, mode, blend, x, y, w, h);
}
inline uint16_t gpu_get_clut_x64(int32_t x, int32_t y) { return gpu_get_clut(x, y); }
// 256 colours from the id of (x, y) on; nothing when they leave 0-255.
inline uint16_t gpu_load_clut_x64(const uint16_t* colours, int32_t x, int32_t y) {
  return gpu_load_clut256(colours, x, y);
}
inline void gpu_set_disp_mask_x64(int32_t on) { gpu_set_disp_mask(on); }
// Copies the environment (its clip y wrapped at 240 lines) and flips: the
// title's frame end shows its frame here.
DrawEnv* gpu_put_draw_env_x64(DrawEnv* env);
inline DispEnv* gpu_put_disp_env_x64(DispEnv* env) { return gpu_put_disp_env(env); }
inline void gpu_draw_ot_x64(const void* chain_start) { gpu_draw_ot(chain_start); }
inline int32_t gpu_present_frame_x64(int32_t count, int32_t w, int32_t h) { return gpu_present_frame(count, w, h); }
inline int32_t gpu_redraw_frame_x64() { return gpu_redraw_frame(); }
inline void gpu_finish_frame_x64() { gpu_finish_frame(); }
