// What a DAMSON module defines for the port layer, for the tests.
#include "portlayer/damson_build.h"

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  damson_display_crop(orientation, left, top, right, bottom);
}

namespace {
// The tests draw with DAMSON's build, as the module does.
const bool kDamsonBuildInUse = (UsePortBuild(kDamsonBuild), true);
}  // namespace
