#include "portlayer/kauri_build.h"

#include <cstring>

uint16_t kauri_clut_cache[kKauriClutIds * 16];

namespace {

constexpr int32_t kFlatSets = 256;
// KAURI's busiest frame: 289 background and 127 sprite quads, two text
// layers of 512, 1,519 cell-map sprites and the side picture's 5, with room
// to spare.
constexpr int32_t kQuadRoom = 4096;
constexpr int32_t kGfxWorkBytes = 48000;

alignas(16) FlatVertex g_flat_ring[kFlatSets * 4];
alignas(16) TexVertex g_vertices[2][kQuadRoom * 4];

PortBuild MakeKauriBuild() {
  PortBuild b = kX320Build;
  b.name = "KAURI";
  b.clut_x = kX384ClutX;
  b.clut_y = 0;
  b.cluts_per_row = kX384ClutsPerRow;
  b.clut_ids = kKauriClutIds;
  b.clut_cache = kauri_clut_cache;
  b.area_wrap = kKauriWrap;
  b.flat_sets = kFlatSets;
  b.flat_ring = g_flat_ring;
  b.quad_room = kQuadRoom;
  b.vertex_buffers[0] = g_vertices[0];
  b.vertex_buffers[1] = g_vertices[1];
  b.gfx_work_bytes = kGfxWorkBytes;
  TakeSinglePlayerFrame(b);
  return b;
}

}  // namespace

const PortBuild kKauriBuild = MakeKauriBuild();

void kauri_display_crop(int32_t orientation, int32_t* left, int32_t* /*top*/, int32_t* right, int32_t* /*bottom*/) {
  if (orientation == 1) return;
  *left = 0;
  *right = 96;
}

int32_t gpu_reset_graph_kauri(int32_t mode) {
  UsePortBuild(kKauriBuild);
  return gpu_reset_graph(mode);
}

void ResetKauriBuildForTests() {
  ResetX320BuildForTests();
  std::memset(kauri_clut_cache, 0, sizeof kauri_clut_cache);
}
