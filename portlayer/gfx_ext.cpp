/*
 * Turns sprite and box records into drawing packets, links them into ordering tables and hands
 * those to the layer's draw, around one module-wide state. The size and origin setters only edit
 * the kept environments, which take effect when a put call passes them on. In a frame,
 * gfx_clear_ot empties a table and rewinds the work area, the sort calls append packets and link
 * them, and gfx_draw_ot walks the result. The tables point into the work area, so it must not be
 * rewound between sorting and drawing.
 */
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
  int32_t geom_x = 0, geom_y = 0;  // kept, not read
};
GfxState g;

}  // namespace

void gfx_def_disp_buff(int32_t x, int32_t y, int32_t, int32_t) {
  g.disp.display.x = int16_t(x);
  g.disp.display.y = int16_t(y);
  g.draw.clip.x = int16_t(x);
  g.draw.clip.y = int16_t(y);
}

void gfx_set_graph_size(int32_t w, int32_t h, int32_t, int32_t, int32_t mode) {
  g.disp.display.w = int16_t(w);
  g.disp.display.h = int16_t(h);
  g.disp.rgb24 = uint8_t(mode);
  g.draw.clip.w = int16_t(w);
  g.draw.clip.h = int16_t(h);
}

int32_t gfx_init_graph(int32_t w, int32_t h, int32_t a, int32_t b, int32_t mode) {
  const int32_t r = gpu_reset_graph(0);
  gfx_set_graph_size(w, h, a, b, mode);
  return r;
}

// Reads the kept size, so gfx_set_graph_size has to come first; 480 x 272 gives (240, 136).
void gfx_set_offset_center() { gpu_set_draw_offset(int16_t(g.disp.display.w / 2), int16_t(g.disp.display.h / 2)); }

void gfx_set_geom_offset(int32_t x, int32_t y) {
  g.geom_x = x;
  g.geom_y = y;
}

// The offset is not touched, so a new base is filled from the old offset until a clear or
// gfx_reset_work_offset.
void gfx_set_work_base(void* base) { g.work = static_cast<uint8_t*>(base); }
void* gfx_get_work_base() { return g.work; }
uint32_t gfx_work_offset() { return g.offset; }

void gfx_clear_ot(int32_t, int32_t, GfxOrderingTable* table) {
  // With length 3, n is 8: the backward walk starts at entry 7, the forward one at entry 0.
  const int32_t n = 1 << table->length;
  if (PortBuildInUse().gfx_forward_tables) {
    ot_clear(table->entries, n);
    table->walk_start = table->entries.get();
  } else {
    ot_clear_reverse(table->entries, n);
    table->walk_start = table->entries.get() + (n - 1);
  }
  // One offset serves all tables, so clearing a second table also gives up the packets already
  // sorted into the first.
  g.offset = 0;
}

void gfx_draw_ot(GfxOrderingTable* table) { gpu_draw_ot(table->walk_start.get()); }

namespace {

// Room for `bytes` more at the work area's offset, and the table's entry of
// `priority` (in front: 0 in a backward table, 1 in a forward one); null
// when either is missing (reported).
uint8_t* Room(uint32_t bytes, GfxOrderingTable* table, int32_t priority, uint32_t** entry, const char* what) {
  const int32_t n = 1 << table->length;
  const int32_t index = PortBuildInUse().gfx_forward_tables ? n - priority : priority;
  // An exact fit is accepted. Both checks come before the offset moves, so a dropped packet uses
  // up no space.
  if (g.work == nullptr || g.offset + bytes > uint32_t(PortBuildInUse().gfx_work_bytes)) {
    DebugPrint("gfx: a %s does not fit the packet work area; left out\n", what);
    return nullptr;
  }
  // With n = 8 in a forward table, priority 1 gives entry 7, priority 8 entry 0, and priority 0
  // gives 8, which is refused.
  if (index < 0 || index >= n) {
    DebugPrint("gfx: %s priority %d lies outside its table of %d entries; left out\n", what, int(priority), int(n));
    return nullptr;
  }
  *entry = table->entries.get() + index;
  uint8_t* packet = g.work + g.offset;
  g.offset += bytes;
  return packet;
}

void SortQuad(const GfxSpriteRecord* s, uint16_t tpage, GfxOrderingTable* table, int32_t priority) {
  uint32_t* entry = nullptr;
  uint8_t* packet = Room(sizeof(PrimPolyFT4), table, priority, &entry, "sprite");
  if (packet == nullptr) return;
  PrimPolyFT4 q{};
  prim_set_poly_ft4(&q);
  const int16_t x1 = int16_t(s->x + s->w), y1 = int16_t(s->y + s->h);
  // An edge that would reach 256 is taken one less; all in 8 bits.
  const int32_t right = s->u + s->w >= 256 ? s->u + s->w - 1 : s->u + s->w;
  // v 192 with h 64 gives 256, taken as 255; v 0 with h 64 stays 64. A larger sum also loses just
  // one: 300 becomes 299, which the 8-bit field stores as 43.
  const int32_t bottom = s->v + s->h >= 256 ? s->v + s->h - 1 : s->v + s->h;
  q.x0 = s->x, q.y0 = s->y, q.u0 = s->u, q.v0 = s->v;
  q.x1 = x1, q.y1 = s->y, q.u1 = uint8_t(right), q.v1 = s->v;
  q.x2 = s->x, q.y2 = y1, q.u2 = s->u, q.v2 = uint8_t(bottom);
  q.x3 = x1, q.y3 = y1, q.u3 = uint8_t(right), q.v3 = uint8_t(bottom);
  q.head.r = s->r, q.head.g = s->g, q.head.b = s->b;
  q.tpage = tpage;
  q.clut = gpu_get_clut(s->clut_x, s->clut_y);
  std::memcpy(packet, &q, sizeof q);
  ot_add_prim(entry, packet);
}

}  // namespace

void gfx_sort_sprite_cedar(const GfxSpriteRecord* s, GfxOrderingTable* table, int32_t priority) {
  const uint16_t tp = s->tpage;
  // For example, 0xB5 unpacks to texture mode 1, blend 1, column 5 * 64 = 320 and row 256.
  SortQuad(s, gpu_get_tpage((tp >> 7) & 3, (tp >> 5) & 3, (tp & 15) * 64, ((tp >> 4) & 1) * 256 + ((tp >> 11) & 1) * 512),
           table, priority);
}

void gfx_sort_sprite(const GfxSpriteRecord* s, GfxOrderingTable* table, int32_t priority) {
  SortQuad(s, s->tpage, table, priority);
}

void gfx_sort_box_fill(const GfxBoxRecord* box, GfxOrderingTable* table, int32_t priority) {
  const bool semi = (box->attribute >> 30) & 1;
  const uint16_t blend = uint16_t((box->attribute >> 28) & 3);
  uint32_t* entry = nullptr;
  // Both packets are reserved together, 24 + 12 bytes, so a semi-transparent box cannot go in
  // without its draw mode for lack of room.
  uint8_t* packet = Room(semi ? 36 : 24, table, priority, &entry, "box");
  if (packet == nullptr) return;
  PrimPolyF4 f{};
  prim_set_poly_f4(&f);
  const int16_t x1 = int16_t(box->x + box->w), y1 = int16_t(box->y + box->h);
  f.x0 = box->x, f.y0 = box->y, f.x1 = x1, f.y1 = box->y;
  f.x2 = box->x, f.y2 = y1, f.x3 = x1, f.y3 = y1;
  f.head.r = box->r, f.head.g = box->g, f.head.b = box->b;
  // Semi-transparency at 50 % only in blend 0; blend 2 subtracts through
  // the draw mode, blends 1 and 3 are drawn opaque.
  if (semi && blend == 0) f.head.code = uint8_t(f.head.code | kPrimSemiTrans);
  std::memcpy(packet, &f, sizeof f);
  ot_add_prim(entry, packet);
  if (!semi) return;
  // The draw mode goes in after the box, so it is drawn just before it.
  PrimDrawMode m{};
  // Attribute 0x60000000 has bit 30 set and blend 2, which gives 0x40 here.
  prim_set_draw_mode(&m, 0, 0, uint16_t(blend << 5));
  std::memcpy(packet + sizeof f, &m, sizeof m);
  ot_add_prim(entry, packet + sizeof f);
}

void gfx_put_envs() {
  gpu_set_disp_mask(1);
  gpu_put_disp_env(&g.disp);
  gpu_put_draw_env(&g.draw);
}

// gpu_put_disp_env ignores an environment whose w and h match the last ones, so an origin changed
// alone reaches just the draw area.
void gfx_set_env_origin(int32_t x, int32_t y, int32_t) { gfx_def_disp_buff(x, y, x, y); }

void gfx_put_disp_draw_envs() {
  gpu_put_disp_env(&g.disp);
  gpu_put_draw_env(&g.draw);
}

void gfx_reset_work_offset() { g.offset = 0; }

DispEnv& gfx_disp_env() { return g.disp; }
DrawEnv& gfx_draw_env() { return g.draw; }

int32_t gfx_field_query() { return 0; }
void gfx_ignore1(int32_t) {}
void gfx_ignore2(int32_t, int32_t) {}

void ResetGfxForTests() { g = GfxState{}; }
