// JUNIPER's build of the console-port graphics (port_build.h): the x320
// build's grid of 22 linear pages from column 320 (11 a row), its 640 CLUT
// ids in rows 480-511 sent without the gamma table, its 240-line wraps and
// its flip (gpu_vsync_flip), with the single-player frame that ILEX's record
// carries (the present that restarts the list, clears and draws the
// wallpaper in every frame, the single-player overlays, no flip before a
// frame without a table, the vertical-blank handler kept under the shell's
// screens) and JUNIPER's crop. KAURI and LARCH draw with the same
// ordering-table draw over their own records.
#pragma once

#include <cstdint>

#include "portlayer/ilex_build.h"
#include "portlayer/port_build.h"
#include "portlayer/x320_build.h"

// The page grid and CLUT cache are the x320 build's (x320_vram): one module
// carries one build.
extern const PortBuild kJuniperBuild;

// JUNIPER's crop: 16 columns on the left and, unless the orientation is 1,
// 80 on the right; the top and bottom crops are left as they are. The
// JUNIPER module's gpu_title_display_crop.
void juniper_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);

// Makes JUNIPER's build the module's and resets the graphics (modes 0 and 3
// set the display up, with the page cache).
int32_t gpu_reset_graph_juniper(int32_t mode);

// The single-player ordering-table draw: the walk of the layer's packet
// table, then the single-player present, the in-game menu and pad step, the
// two display-list states, the list's end and the flip, all under the
// module's build.
inline void gpu_draw_ot_sp(const void* chain_start) { gpu_draw_ot(chain_start); }
