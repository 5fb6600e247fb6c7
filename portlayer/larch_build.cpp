/*
 * Builds LARCH's record from KAURI's with a larger CLUT cache, and puts it in use before the
 * graphics reset.
 */
#include "portlayer/larch_build.h"

#include <cstring>

uint16_t larch_clut_cache[kLarchClutIds * 16];

namespace {

PortBuild MakeLarchBuild() {
  // Calls the maker, as kKauriBuild in another file may not be initialised yet.
  PortBuild b = MakeKauriBuild();
  b.name = "LARCH";
  b.clut_ids = kLarchClutIds;
  // Must match clut_ids: id 191 starts at colour 3056, past KAURI's 2560.
  b.clut_cache = larch_clut_cache;
  return b;
}

}  // namespace

const PortBuild kLarchBuild = MakeLarchBuild();

void larch_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* /*bottom*/) {
  if (orientation == 1) {
    *top = 8;
    return;
  }
  *left = 8;
  *right = 88;
}

int32_t gpu_reset_graph_larch(int32_t mode) {
  UsePortBuild(kLarchBuild);
  return gpu_reset_graph(mode);
}

void ResetLarchBuildForTests() {
  ResetKauriBuildForTests();
  std::memset(larch_clut_cache, 0, sizeof larch_clut_cache);
}
