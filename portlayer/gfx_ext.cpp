#include "portlayer/gfx_ext.h"

#include <cstring>

#include "portlayer/ot_draw.h"
#include "portlayer/port_build.h"
#include "portlayer/vram.h"
#include "shell/system/debug_print.h"

namespace {

struct GfxState {
  DispEnv disp{};
  DrawEnv draw{};
  uint8_t* work = nullptr;
  uint32_t offset = 0;
};
GfxState g;

}  // namespace

void gfx_def_disp_buff(int32_t x, int32_t y, int32_t, int32_t) {
  g.disp.display.x = int16_t(x);
  g.disp.display.y = int16_t(y);
  g.draw.clip.x = int16_t(x);
  g.draw.clip.y = int16_t(y);
}

void gfx_set_graph_size_cedar(int32_t w, int32_t h, int32_t, int32_t, int32_t mode) {
  g.disp.display.w = int16_t(w);
  g.disp.display.h = int16_t(h);
  g.disp.rgb24 = uint8_t(mode);
  g.draw.clip.w = int16_t(w);
  g.draw.clip.h = int16_t(h);
}

int32_t gfx_init_graph_cedar(int32_t w, int32_t h, int32_t a, int32_t b, int32_t mode) {
  const int32_t r = gpu_reset_graph(0);
  gfx_set_graph_size_cedar(w, h, a, b, mode);
  return r;
}

void gfx_set_work_base(void* base) { g.work = static_cast<uint8_t*>(base); }
void* gfx_get_work_base() { return g.work; }
uint32_t gfx_work_offset() { return g.offset; }

void gfx_clear_ot(int32_t, int32_t, GfxOrderingTable* table) {
  const int32_t n = 1 << table->length;
  ot_clear_reverse(table->entries, n);
  table->walk_start = table->entries.get() + (n - 1);
  g.offset = 0;
}

void gfx_draw_ot(GfxOrderingTable* table) { gpu_draw_ot(table->walk_start.get()); }

void gfx_sort_sprite_cedar(const GfxSpriteRecord* s, GfxOrderingTable* table, int32_t priority) {
  const uint32_t bytes = sizeof(PrimPolyFT4);
  if (g.work == nullptr || g.offset + bytes > uint32_t(PortBuildInUse().gfx_work_bytes)) {
    DebugPrint("gfx: sprite at (%d, %d) does not fit the packet work area; left out\n", int(s->x), int(s->y));
    return;
  }
  if (priority < 0 || priority >= (1 << table->length)) {
    DebugPrint("gfx: sprite priority %d lies outside its table of %d entries; left out\n", int(priority),
               1 << table->length);
    return;
  }
  PrimPolyFT4 q{};
  prim_set_poly_ft4(&q);
  const int16_t x1 = int16_t(s->x + s->w), y1 = int16_t(s->y + s->h);
  // An edge that would reach 256 is taken one less; all in 8 bits.
  const int32_t right = s->u + s->w >= 256 ? s->u + s->w - 1 : s->u + s->w;
  const int32_t bottom = s->v + s->h >= 256 ? s->v + s->h - 1 : s->v + s->h;
  q.x0 = s->x, q.y0 = s->y, q.u0 = s->u, q.v0 = s->v;
  q.x1 = x1, q.y1 = s->y, q.u1 = uint8_t(right), q.v1 = s->v;
  q.x2 = s->x, q.y2 = y1, q.u2 = s->u, q.v2 = uint8_t(bottom);
  q.x3 = x1, q.y3 = y1, q.u3 = uint8_t(right), q.v3 = uint8_t(bottom);
  q.head.r = s->r, q.head.g = s->g, q.head.b = s->b;
  const uint16_t tp = s->tpage;
  q.tpage = gpu_get_tpage((tp >> 7) & 3, (tp >> 5) & 3, (tp & 15) * 64, ((tp >> 4) & 1) * 256 + ((tp >> 11) & 1) * 512);
  q.clut = gpu_get_clut(s->clut_x, s->clut_y);
  uint8_t* packet = g.work + g.offset;
  std::memcpy(packet, &q, sizeof q);
  ot_add_prim(table->entries.get() + priority, packet);
  g.offset += bytes;
}

void gfx_put_envs() {
  gpu_set_disp_mask(1);
  gpu_put_disp_env(&g.disp);
  gpu_put_draw_env(&g.draw);
}

DispEnv& gfx_disp_env() { return g.disp; }
DrawEnv& gfx_draw_env() { return g.draw; }

int32_t gfx_field_query() { return 0; }
void gfx_ignore1(int32_t) {}
void gfx_ignore2(int32_t, int32_t) {}

void ResetGfxForTests() { g = GfxState{}; }
