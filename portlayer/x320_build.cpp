/*
 * Fills in one record of sizes, buffers and step functions through which the shared drawing layer
 * runs in its x320 form. The record holds pointers to the static buffers here, so they must last
 * as long as it is in use. Control enters at the reset call, which installs the record before the
 * layer's own reset runs; the flip and overlay steps are reached through the record's function
 * pointers.
 */
#include "portlayer/x320_build.h"

#include <cstring>

#include "shell/title/title_settings.h"

X320Vram x320_vram;

namespace {

constexpr int32_t kFlatSets = 512;
// SEQUOIA's busiest frame: a full draw buffer of its layers (some 2,000
// textured quads, 8-bit ones split in two), with room to spare.
constexpr int32_t kQuadRoom = 4096;
// The largest packet work area a port title gives the extended-graphics calls.
constexpr int32_t kGfxWorkBytes = 48000;

// A set takes four vertices, so 512 sets make 2048; the length must follow the flat_sets value in
// the record.
alignas(16) FlatVertex g_flat_ring[kFlatSets * 4];
alignas(16) TexVertex g_vertices[2][kQuadRoom * 4];

}  // namespace

bool gpu_walk_runs_x320() { return true; }

// A forced flip swaps at once and leaves the skip counter alone. Unforced with a counter of 2, it
// stores 1, clears and does not swap. With a counter of 0 and the display flag 0 it also clears
// but stores nothing, so this step never takes the count below 0.
void gpu_flip_x320(bool forced) {
  const int32_t skip = gpu_frame_skip();
  if (!forced && (skip > 0 || gpu_display_flag() == 0)) {
    if (skip > 0) gpu_set_frame_skip(skip - 1);
    gpu_clear_target();
    gpu_show_frame(false);
    return;
  }
  gpu_show_frame(true);
}

void gpu_overlays_x320() { gpu_overlays_with_net_windows(nullptr); }

const PortBuild kX320Build = {
    .name = "x320",
    .grid_x = kX320GridX,
    .row_slots = kX320PagesPerRow,
    .page_slots = kX320Pages,
    .layout = &kLinearPages,
    .pages = x320_vram.pages,
    .clut_y = kY480ClutRow,
    .cluts_per_row = kY480ClutsPerRow,
    .clut_ids = kY480ClutIds,
    .clut_cache = x320_vram.cluts,
    .engine_cluts = nullptr,
    .area_wrap = kWrap240,
    .flat_sets = kFlatSets,
    .flat_ring = g_flat_ring,
    .quad_room = kQuadRoom,
    .vertex_buffers = {g_vertices[0], g_vertices[1]},
    .gfx_work_bytes = kGfxWorkBytes,
    .follow_link = FollowPortNativeLink,
    .pass_empty_entries = PassPortNativeEntries,
    .scale_texcoords = nullptr,
    .draws_8bit_quads = true,
    .display_crop = gpu_title_display_crop,
    .walk_runs = gpu_walk_runs_x320,
    .flip = gpu_flip_x320,
    .draw_flips = true,
    .finish_flips = false,
    .present_restarts_list = true,
    .present_always_clears = true,
    .overlays = gpu_overlays_x320,
    .wallpaper_frames = 0,
    .wallpaper_title = TitleNumber,
    .display_button_in_net_play = true,
    .wallpaper_set = GetWallpaperSet,
    .gfx_forward_tables = true,
    .display_set_up = vram_init_edram_pages,
    .screens_stop_vblank = true,
};

void sequoia_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  *left = 18;
  *top = *bottom = 0;
  *right = orientation == 1 ? 0 : 81;
}

int32_t gpu_reset_graph_x320(int32_t mode) {
  UsePortBuild(kX320Build);
  return gpu_reset_graph(mode);
}

void ResetX320BuildForTests() {
  std::memset(&x320_vram, 0, sizeof x320_vram);
  vram_page_cache_reset();
  ResetPacketAreasForTests();
  gpu_set_frame_skip(0);
}
