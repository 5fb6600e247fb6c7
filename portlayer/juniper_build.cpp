#include "portlayer/juniper_build.h"

#include "shell/title/title_settings.h"

namespace {

constexpr int32_t kFlatSets = 256;
// JUNIPER's busiest frame: its six packet pools (port text 512, panels 45,
// sprites 40, text layer 1088, background 400, border 4) with room to spare.
constexpr int32_t kQuadRoom = 4096;
constexpr int32_t kGfxWorkBytes = 48000;

alignas(16) FlatVertex g_flat_ring[kFlatSets * 4];
alignas(16) TexVertex g_vertices[2][kQuadRoom * 4];

// The x320 record's values and steps, with ILEX's single-player frame.
PortBuild MakeJuniperBuild() {
  PortBuild b = kX320Build;
  b.name = "JUNIPER";
  b.flat_sets = kFlatSets;
  b.flat_ring = g_flat_ring;
  b.quad_room = kQuadRoom;
  b.vertex_buffers[0] = g_vertices[0];
  b.vertex_buffers[1] = g_vertices[1];
  b.gfx_work_bytes = kGfxWorkBytes;
  b.finish_flips = kIlexBuild.finish_flips;
  b.present_restarts_list = kIlexBuild.present_restarts_list;
  b.present_always_clears = kIlexBuild.present_always_clears;
  b.overlays = kIlexBuild.overlays;
  b.wallpaper_frames = kIlexBuild.wallpaper_frames;
  b.screens_stop_vblank = kIlexBuild.screens_stop_vblank;
  return b;
}

}  // namespace

const PortBuild kJuniperBuild = MakeJuniperBuild();

void juniper_display_crop(int32_t orientation, int32_t* left, int32_t* /*top*/, int32_t* right,
                          int32_t* /*bottom*/) {
  *left = 16;
  if (orientation != 1) *right = 80;
}

int32_t gpu_reset_graph_juniper(int32_t mode) {
  UsePortBuild(kJuniperBuild);
  return gpu_reset_graph(mode);
}
