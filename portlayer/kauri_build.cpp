#include "portlayer/kauri_build.h"

#include <cstring>

#include "portlayer/juniper_build.h"

uint16_t kauri_clut_cache[kKauriClutIds * 16];

// JUNIPER's record (the x320 grid and flip, the single-player frame and its
// vertex buffers, room for KAURI's busiest frame of some 3,000 quads) with
// KAURI's CLUT area and wrap.
PortBuild MakeKauriBuild() {
  PortBuild b = MakeJuniperBuild();
  b.name = "KAURI";
  b.clut_x = kX384ClutX;
  b.clut_y = 0;
  b.cluts_per_row = kX384ClutsPerRow;
  b.clut_ids = kKauriClutIds;
  b.clut_cache = kauri_clut_cache;
  b.area_wrap = kKauriWrap;
  return b;
}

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
