// KAURI's build of the console-port graphics (port_build.h): the x320
// build's grid of 22 linear pages from column 320 (the earlier console's
// page p at x (p & 15) x 64, 256 lines down when bit 4 is set), a CLUT area
// of 160 ids from x 384 (16 a row from row 0) whose colours reach the
// engine as converted, draw areas wrapped at 256 lines as the frame buffers
// lie (buffer B draws at y 256), the x320 flip, ILEX's single-player frame
// and KAURI's crop.
//
// The x384 calls are the layer's CLUT and batch calls under the build in
// use, so LARCH's record, which differs in its CLUT ids and crop, serves
// them too.
#pragma once

#include <cstdint>

#include "portlayer/ilex_build.h"
#include "portlayer/port_build.h"
#include "portlayer/x320_build.h"

inline constexpr int32_t kX384ClutX = 384;
inline constexpr int32_t kX384ClutsPerRow = 16;
inline constexpr int32_t kKauriClutIds = 160;
inline constexpr int32_t kKauriWrap = 256;

extern uint16_t kauri_clut_cache[kKauriClutIds * 16];
static_assert(sizeof(kauri_clut_cache) == 5120);

extern const PortBuild kKauriBuild;
// KAURI's record as it is made, which LARCH's record starts from.
PortBuild MakeKauriBuild();

// KAURI's crop: unless the orientation is 1, no column on the left and 96
// on the right; with orientation 1 the caller's crops stay.
void kauri_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);

// Makes KAURI's build the module's and resets the graphics.
int32_t gpu_reset_graph_kauri(int32_t mode);

// ---- The x384 family --------------------------------------------------------------

// y x 16 + (x - 384) / 16, the division toward zero, kept to 16 bits.
inline uint16_t gpu_get_clut_x384(int32_t x, int32_t y) { return gpu_get_clut(x, y); }
inline uint16_t gpu_load_clut256_x384(const uint16_t* colours, int32_t x, int32_t y) {
  return gpu_load_clut256(colours, x, y);
}
inline uint16_t gpu_load_clut16_x384(const uint16_t* colours, int32_t x, int32_t y) {
  return gpu_load_clut16(colours, x, y);
}
inline int32_t gpu_move_clut_x384(const VramRect* rect, int32_t x, int32_t y) { return gpu_move_clut(rect, x, y); }
// The page grid (720,896 bytes) and the CLUT cache.
inline void gpu_clear_vram_x384() { vram_clear(); }
// A quad whose CLUT id lies past the cache is dropped (the index returned
// as it was).
inline int32_t gpu_batch_textured_quad_x384(const PrimPolyFT4* p, int32_t index, int32_t flags) {
  return gpu_batch_textured_quad(p, index, flags);
}

// The page grid, the CLUT cache and the packet areas back to the start (tests).
void ResetKauriBuildForTests();
