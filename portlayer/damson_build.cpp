#include "portlayer/damson_build.h"

#include <algorithm>
#include <cstring>

#include "console/gu.h"
#include "shell/title/title_settings.h"

DamsonVram damson_vram;

namespace {

constexpr int32_t kFlatSets = 512;
// DAMSON's busiest frame: its object sprites, 600 text glyphs and the
// general primitives of its draw area, with room to spare.
constexpr int32_t kQuadRoom = 2048;
// The largest packet work area a port title gives the extended-graphics calls.
constexpr int32_t kGfxWorkBytes = 48000;

alignas(16) FlatVertex g_flat_ring[kFlatSets * 4];
alignas(16) TexVertex g_vertices[2][kQuadRoom * 4];

DamsonDisplayHooks g_hooks;

// ---- Swizzled pages -----------------------------------------------------------------------

void PutSwizzled(uint16_t* page, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* src, int32_t src_row) {
  for (int32_t r = 0; r < h; ++r) {
    const uint8_t* in = src + size_t(r) * size_t(src_row) * 2;
    // Runs of up to 8 pixels lie side by side in one block's row.
    for (int32_t c = 0; c < w;) {
      const int32_t px = x + c;
      const int32_t run = std::min(w - c, 8 - px % 8);
      std::memcpy(page + SwizzledOffset(px, y + r), in + size_t(c) * 2, size_t(run) * 2);
      c += run;
    }
  }
}

void GetSwizzled(const uint16_t* page, int32_t x, int32_t y, int32_t w, uint8_t* dst) {
  for (int32_t c = 0; c < w;) {
    const int32_t px = x + c;
    const int32_t run = std::min(w - c, 8 - px % 8);
    std::memcpy(dst + size_t(c) * 2, page + SwizzledOffset(px, y), size_t(run) * 2);
    c += run;
  }
}

// ---- The build's steps ----------------------------------------------------------------------

int32_t WallpaperTitle() { return g_hooks.wallpaper_title != nullptr ? g_hooks.wallpaper_title() : TitleNumber(); }
int32_t WallpaperSet() { return g_hooks.wallpaper_set != nullptr ? g_hooks.wallpaper_set() : GetWallpaperSet(); }
bool EndRequested() { return g_hooks.end_request != nullptr && *g_hooks.end_request != 0; }

uint32_t FollowDamson(LinkWalk& walk, uint32_t link) {
  const PacketAreas& areas = PortPacketAreas();
  LinkEnd why;
  const uint32_t at = DamsonFollowLink(walk, link, areas, &why);
  return CheckedWalkStep(walk, at, why, link, areas);
}

// To the bound texture: u across the page's texels to its right edge, v
// over its 256 rows.
uint16_t ScaledU(uint32_t u, float t, float w) { return uint16_t(int32_t(float(u) * t / (w - 1.0f))); }
uint16_t ScaledV(uint32_t v, float t) { return uint16_t(int32_t(float(v) * t / 255.0f)); }

// The page coordinates 0-255 of the last mode scaled, made once for it (a
// frame's quads nearly all share one mode).
const TexcoordScale* ScaleDamson(int32_t mode_code) {
  static int32_t made_for = -1;
  static TexcoordScale scale;
  if (made_for != mode_code) {
    const float t = 256.0f / float(mode_code / 4);
    const float w = mode_code == 8 ? 128.0f : 256.0f;
    for (uint32_t i = 0; i < 256; ++i) scale.u[i] = ScaledU(i, t, w), scale.v[i] = ScaledV(i, t);
    made_for = mode_code;
  }
  return &scale;
}

bool WalkRunsDamson() { return gpu_display_flag() != 0 || WallpaperSet() == 0; }

// Always swaps; while the display is off or the game has ended, the
// picture is cleared first (unless a wallpaper frames it).
void FlipDamson(bool forced) {
  if (!forced && (gpu_display_flag() == 0 || EndRequested())) {
    gpu_reset_wallpaper_level();
    if (WallpaperSet() == 0) gpu_clear_target();
  }
  gpu_show_frame(true);
}

void OverlaysDamson() { gpu_overlays_with_net_windows(g_hooks.notice_update); }

}  // namespace

const PageLayout kSwizzledPages = {PutSwizzled, GetSwizzled, true, false};

const PortBuild kDamsonBuild = {
    .name = "DAMSON",
    .grid_x = 64,
    .row_slots = 16,
    .page_slots = kDamsonPageSlots,
    .layout = &kSwizzledPages,
    .pages = damson_vram.pages,
    .clut_y = 490,
    .cluts_per_row = 16,
    .clut_ids = kDamsonClutIds,
    .clut_cache = damson_vram.cluts,
    .engine_cluts = nullptr,
    .area_wrap = 240,
    .flat_sets = kFlatSets,
    .flat_ring = g_flat_ring,
    .quad_room = kQuadRoom,
    .vertex_buffers = {g_vertices[0], g_vertices[1]},
    .gfx_work_bytes = kGfxWorkBytes,
    .follow_link = FollowDamson,
    .scale_texcoords = ScaleDamson,
    .draws_8bit_quads = false,
    .display_crop = damson_display_crop,
    .walk_runs = WalkRunsDamson,
    .flip = FlipDamson,
    .draw_flips = false,
    .finish_flips = true,
    .present_restarts_list = false,
    .present_always_clears = false,
    .overlays = OverlaysDamson,
    .wallpaper_frames = 3,
    .wallpaper_title = WallpaperTitle,
    .display_button_in_net_play = false,
    .wallpaper_set = WallpaperSet,
    .gfx_forward_tables = true,
};

void damson_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  *left = *right = 0;
  *top = orientation == 1 ? 0 : 12;
  *bottom = orientation == 1 ? 0 : 8;
}

void SetDamsonDisplayHooks(const DamsonDisplayHooks& hooks) { g_hooks = hooks; }

void ResetDamsonBuildForTests() {
  g_hooks = DamsonDisplayHooks{};
  ResetPacketAreasForTests();
  std::memset(&damson_vram, 0, sizeof damson_vram);
}

int32_t gpu_reset_graph_x64(int32_t mode) {
  UsePortBuild(kDamsonBuild);
  return gpu_reset_graph(mode);
}

DrawEnv* gpu_put_draw_env_x64(DrawEnv* env) {
  gpu_put_draw_env(env);
  gpu_vsync_flip();
  return env;
}
