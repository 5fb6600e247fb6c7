/*
 * Supplies the record that fits the layer's shared graphics code to one build, with the static
 * page, CLUT and vertex storage it points to. gpu_reset_graph_ilex puts the record in use before
 * the reset runs, and the layer reaches the flip and the overlays through its pointers. Other
 * records can copy its frame settings with TakeSinglePlayerFrame.
 */
#include "portlayer/ilex_build.h"

#include <cstring>

#include "shell/title/title_settings.h"

IlexVram ilex_vram;

namespace {

constexpr int32_t kFlatSets = 256;
// ILEX's busiest frame: its map's tiles and its sprite list, with room to
// spare.
constexpr int32_t kQuadRoom = 4096;

alignas(16) uint16_t g_engine_cluts[kIlexClutIds * 16];
alignas(16) FlatVertex g_flat_ring[kFlatSets * 4];
alignas(16) TexVertex g_vertices[2][kQuadRoom * 4];

}  // namespace

void gpu_overlays_sp() { gpu_overlays_cedar(); }

void gpu_flip_sp(bool forced) {
  const int32_t skip = gpu_frame_skip();
  // An unforced flip takes a count of 3 to 2 and leaves 0 at 0; the buffers are swapped whatever
  // the count.
  if (!forced && skip > 0) gpu_set_frame_skip(skip - 1);
  gpu_show_frame(true);
}

// The counts must match the arrays beside them: 640 CLUT ids at 20 a row fill 32 rows from 480,
// and 24 pages at 12 a row make two rows.
const PortBuild kIlexBuild = {
    .name = "ILEX",
    .grid_x = kIlexGridX,
    .row_slots = kIlexPagesPerRow,
    .page_slots = kIlexPages,
    .layout = &kLinearPages,
    .pages = ilex_vram.pages,
    .clut_y = kIlexClutRow,
    .cluts_per_row = kIlexClutsPerRow,
    .clut_ids = kIlexClutIds,
    .clut_cache = ilex_vram.cluts,
    .engine_cluts = g_engine_cluts,
    .area_wrap = kIlexWrap,
    .flat_sets = kFlatSets,
    .flat_ring = g_flat_ring,
    .quad_room = kQuadRoom,
    .vertex_buffers = {g_vertices[0], g_vertices[1]},
    .gfx_work_bytes = kIlexPacketAreaBytes,
    .follow_link = FollowPortNativeLink,
    .pass_empty_entries = PassPortNativeEntries,
    .scale_texcoords = nullptr,
    .bind_writes_back_cache = true,
    .draws_8bit_quads = true,
    .display_crop = gpu_title_display_crop,
    .walk_runs = gpu_walk_runs_cedar,
    .flip = gpu_flip_sp,
    .draw_flips = true,
    .finish_flips = false,
    .present_restarts_list = true,
    .present_always_clears = true,
    .overlays = gpu_overlays_sp,
    .wallpaper_frames = 0,
    .wallpaper_title = TitleNumber,
    .display_button_in_net_play = true,
    .wallpaper_set = GetWallpaperSet,
    .gfx_forward_tables = true,
    .display_set_up = nullptr,
    .screens_stop_vblank = false,
};

// Overwrites six fields and no more; b keeps its own grid, storage, flip and draw_flips.
void TakeSinglePlayerFrame(PortBuild& b) {
  b.finish_flips = kIlexBuild.finish_flips;
  b.present_restarts_list = kIlexBuild.present_restarts_list;
  b.present_always_clears = kIlexBuild.present_always_clears;
  b.overlays = kIlexBuild.overlays;
  b.wallpaper_frames = kIlexBuild.wallpaper_frames;
  b.screens_stop_vblank = kIlexBuild.screens_stop_vblank;
}

int32_t gpu_reset_graph_ilex(int32_t mode) {
  UsePortBuild(kIlexBuild);
  return gpu_reset_graph(mode);
}

void ResetIlexBuildForTests() {
  // Clears the pages and the CLUT cache in one go; the vertex arrays are left as they are.
  std::memset(&ilex_vram, 0, sizeof ilex_vram);
  std::memset(g_engine_cluts, 0, sizeof g_engine_cluts);
  ResetPacketAreasForTests();
  gpu_set_frame_skip(0);
}
