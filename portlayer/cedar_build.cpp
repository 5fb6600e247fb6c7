// CEDAR's build: 24 pages from column 256 (12 a row), 1280 CLUT ids from
// row 464 (20 a row) sent through the gamma table, 256-line wrap, a ring
// of 256 flat sets, links followed as native addresses.
#include "portlayer/display.h"
#include "portlayer/ot_draw.h"
#include "portlayer/port_build.h"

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
    "CEDAR",
    256,
    12,
    kPages,
    &kLinearPages,
    g_pages,
    464,
    20,
    kClutIds,
    g_cluts,
    g_engine_cluts,
    256,
    kFlatSets,
    g_flat_ring,
    kQuadRoom,
    {g_vertices[0], g_vertices[1]},
    4096,
    FollowNative,
    gpu_title_display_crop,
    gpu_walk_runs_cedar,
    gpu_vsync_flip,
    true,
    3,
    gpu_overlays_cedar,
};

namespace {
const PortBuild* g_build = &kCedarBuild;
}  // namespace

const PortBuild& PortBuildInUse() { return *g_build; }
void UsePortBuild(const PortBuild& build) { g_build = &build; }
