// CEDAR's build: 24 pages from column 256 (12 a row), 1280 CLUT ids from
// row 464 (20 a row) sent through the gamma table, 256-line wrap, a ring
// of 256 flat sets, links followed as native addresses.
#include "portlayer/display.h"
#include "portlayer/ot_draw.h"
#include "portlayer/port_build.h"
#include "shell/title/title_settings.h"

namespace {

constexpr int32_t kPages = 24;
constexpr int32_t kClutIds = 1280;
constexpr int32_t kFlatSets = 256;
// The busiest frame CEDAR draws (256 sprites and three full scroll layers,
// 2,692 textured quads), with room to spare.
constexpr int32_t kQuadRoom = 4096;

alignas(16) uint16_t g_pages[kPages * kPagePixels];
alignas(16) uint16_t g_cluts[kClutIds * 16];
alignas(16) uint16_t g_engine_cluts[kClutIds * 16];
alignas(16) FlatVertex g_flat_ring[kFlatSets * 4];
alignas(16) TexVertex g_vertices[2][kQuadRoom * 4];

// 0 ends a walk; so does the end mark of prim_term.
uint32_t FollowNative(LinkWalk&, uint32_t link) { return link == kPrimEnd ? 0 : link; }

}  // namespace

const PortBuild kCedarBuild = {
    .name = "CEDAR",
    .grid_x = 256,
    .row_slots = 12,
    .page_slots = kPages,
    .layout = &kLinearPages,
    .pages = g_pages,
    .clut_y = 464,
    .cluts_per_row = 20,
    .clut_ids = kClutIds,
    .clut_cache = g_cluts,
    .engine_cluts = g_engine_cluts,
    .area_wrap = 256,
    .flat_sets = kFlatSets,
    .flat_ring = g_flat_ring,
    .quad_room = kQuadRoom,
    .vertex_buffers = {g_vertices[0], g_vertices[1]},
    .gfx_work_bytes = 4096,
    .follow_link = FollowNative,
    .scale_texcoords = nullptr,
    .draws_8bit_quads = true,
    .display_crop = gpu_title_display_crop,
    .walk_runs = gpu_walk_runs_cedar,
    .flip = gpu_flip_cedar,
    .draw_flips = true,
    .finish_flips = true,
    .present_restarts_list = true,
    .present_always_clears = false,
    .overlays = gpu_overlays_cedar,
    .wallpaper_frames = 3,
    .wallpaper_title = TitleNumber,
    .display_button_in_net_play = true,
    .wallpaper_set = GetWallpaperSet,
    .gfx_forward_tables = false,
};

const PortBuild* g_port_build_in_use = &kCedarBuild;

void UsePortBuild(const PortBuild& build) { g_port_build_in_use = &build; }
