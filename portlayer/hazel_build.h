// HAZEL's build of the console-port graphics: the x320 build's grid, CLUT
// area, wraps, draw and flip (x320_build.h), with HAZEL's crop, a present
// that does not restart the display list, and a frame finish without a table
// that flips first and then opens the next list, so that a frame finished
// there is shown at the start of the next finish. HAZEL's uploads and its
// ordering-table reset are the layer's on that grid.
#pragma once

#include <cstdint>

#include "portlayer/display.h"
#include "portlayer/gfx_ext.h"
#include "portlayer/port_build.h"
#include "portlayer/vram.h"
#include "portlayer/x320_build.h"

extern const PortBuild kHazelBuild;

// HAZEL's crop: 16 columns on the left and 4 rows at the bottom in every
// orientation, and 80 on the right unless the orientation is 1 (the callers
// set all four to 0 first; the top is not set). The hazel module's
// gpu_title_display_crop.
void hazel_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);

// Makes HAZEL's build the module's and resets the graphics (modes 0 and 3
// set the display up).
int32_t gpu_reset_graph_hazel(int32_t mode);

// A frame without a table: the flip (showing the frame finished last time),
// the next display list, the batch flushed, the area masks, the present, the
// shell's menu and pad steps, and the list finished.
inline void gpu_finish_frame_hazel() { gpu_finish_frame(); }
// The present of the x320 build without its restart of the display list.
inline int32_t gpu_present_frame_hazel(int32_t count, int32_t w, int32_t h) { return gpu_present_frame(count, w, h); }

inline int32_t vram_load_image_hazel(const VramRect* rect, const void* pixels) {
  return vram_load_image(rect, static_cast<const uint16_t*>(pixels));
}
inline int32_t vram_load_image_banded_hazel(const VramRect* rect, const void* pixels) {
  return vram_load_image_banded(rect, static_cast<const uint16_t*>(pixels));
}

// Clears a draw buffer's table of 2^length entries backward, stores its last
// entry as where the walk starts, and sets the packet work area's offset to
// 0.
void hazel_ot_reset(GfxOrderingTable* buffer);
