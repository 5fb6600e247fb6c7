#include "portlayer/hazel_build.h"

#include "portlayer/prim.h"

namespace {

// The x320 build's values and steps with HAZEL's differences.
PortBuild HazelBuild() {
  PortBuild b = kX320Build;
  b.name = "hazel";
  b.finish_flips = true;
  b.finish_ends_list_only = true;
  b.present_restarts_list = false;
  // Every area of a frame is the display's; only the fade changes it, and
  // its subtraction follows its own area.
  b.masks_when_area_changes = true;
  return b;
}

}  // namespace

const PortBuild kHazelBuild = HazelBuild();

void hazel_display_crop(int32_t orientation, int32_t* left, int32_t*, int32_t* right, int32_t* bottom) {
  *left = 16;
  *right = orientation == 1 ? 0 : 80;
  *bottom = 4;
}

int32_t gpu_reset_graph_hazel(int32_t mode) {
  UsePortBuild(kHazelBuild);
  return gpu_reset_graph(mode);
}

void hazel_ot_reset(GfxOrderingTable* buffer) {
  const int32_t n = 1 << buffer->length;
  ot_clear_reverse(buffer->entries, n);
  buffer->walk_start = buffer->entries.get() + (n - 1);
  gfx_reset_work_offset();
}
