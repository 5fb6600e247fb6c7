// The port layer's crop hook for JUNIPER's tests, which run under the
// shell's test title: JUNIPER's crop.
#include "portlayer/juniper_build.h"

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  juniper_display_crop(orientation, left, top, right, bottom);
}
