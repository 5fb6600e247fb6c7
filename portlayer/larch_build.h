// LARCH's build of the console-port graphics (port_build.h): KAURI's record
// (the x320 grid, the x384 CLUT area sent as converted, draw areas wrapped
// at 256 lines, as LARCH's second frame buffer lies 256 lines lower too, the
// x320 flip and ILEX's single-player frame) with 192 CLUT ids (rows 0-11 at
// x 384; a quad of id 192 or more is dropped) and LARCH's crop. The x384
// calls of kauri_build.h serve it, under the build in use.
#pragma once

#include <cstdint>

#include "portlayer/kauri_build.h"
#include "portlayer/ot_draw.h"

inline constexpr int32_t kLarchClutIds = 192;

extern uint16_t larch_clut_cache[kLarchClutIds * 16];
extern const PortBuild kLarchBuild;

// LARCH's crop: with orientation 1, 8 lines at the top; with any other, 8
// columns on the left and 88 on the right (the 224-pixel playfield from x 8
// of a 320-wide picture). What it does not name stays as the caller had it.
void larch_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);

// Makes LARCH's build the module's and resets the graphics.
int32_t gpu_reset_graph_larch(int32_t mode);

// The display switch the x320 flip reads: while 0 the frame's walk is
// skipped and the picture stays black.
inline void gpu_set_display_switch(int32_t on) { gpu_set_disp_mask(on); }

// The page grid, the CLUT cache and the packet areas back to the start (tests).
void ResetLarchBuildForTests();
