// The earlier console's extended-graphics calls as CEDAR's frame driver
// and renderer use them: one display and one draw environment kept for the
// program, ordering tables of 2^n entries described by a small record, a
// packet work area, and sprite records turned into textured quads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "portlayer/display.h"

struct GfxOrderingTable {
  uint32_t length;  // the table has 2^length entries
  pf::Ptr32<uint32_t> entries;
  uint32_t unused[2];
  pf::Ptr32<uint32_t> walk_start;
};
static_assert(sizeof(GfxOrderingTable) == 20);
static_assert(offsetof(GfxOrderingTable, walk_start) == 16);

struct GfxSpriteRecord {
  uint32_t attribute;  // not read here
  int16_t x, y;
  uint16_t w, h;
  // The earlier console's layout: bits 0-3 column x / 64, bit 4 row 256,
  // bit 11 row 512, bits 5-6 blend mode, bits 7-8 texture mode.
  uint16_t tpage;
  uint8_t u, v;
  int16_t clut_x, clut_y;
  uint8_t r, g, b;
  uint8_t pad;
  int16_t centre_x, centre_y;  // rotation centre, scale and rotation: not read here
  int16_t scale_x, scale_y;
  int32_t rotation;
};
static_assert(sizeof(GfxSpriteRecord) == 36);
static_assert(offsetof(GfxSpriteRecord, tpage) == 12 && offsetof(GfxSpriteRecord, clut_x) == 16);
static_assert(offsetof(GfxSpriteRecord, r) == 20 && offsetof(GfxSpriteRecord, centre_x) == 24);

// A filled box: attribute bit 30 semi-transparent, bits 28-29 the blend.
struct GfxBoxRecord {
  uint32_t attribute;
  int16_t x, y;
  uint16_t w, h;
  uint8_t r, g, b;
  uint8_t pad;
};
static_assert(sizeof(GfxBoxRecord) == 16);

// x, y of the display environment and of the draw area; the second
// buffer's position is ignored (both buffers share one).
void gfx_def_disp_buff(int32_t x, int32_t y, int32_t x2, int32_t y2);
// Display w, h and its 24-bit flag := mode; the draw area's w, h.
void gfx_set_graph_size(int32_t w, int32_t h, int32_t, int32_t, int32_t mode);
// gpu_reset_graph(0), then the size; what the reset returns.
int32_t gfx_init_graph(int32_t w, int32_t h, int32_t a, int32_t b, int32_t mode);
// CEDAR's names of the two.
inline void gfx_set_graph_size_cedar(int32_t w, int32_t h, int32_t a, int32_t b, int32_t mode) {
  gfx_set_graph_size(w, h, a, b, mode);
}
inline int32_t gfx_init_graph_cedar(int32_t w, int32_t h, int32_t a, int32_t b, int32_t mode) {
  return gfx_init_graph(w, h, a, b, mode);
}
// The draw offset := the middle of the display.
void gfx_set_offset_center();
// A screen offset that nothing reads.
void gfx_set_geom_offset(int32_t x, int32_t y);
void gfx_set_work_base(void* base);
void* gfx_get_work_base();
// Clears the 2^length entries, backwards (the walk starts at the last) or,
// in the builds whose tables run forward, forwards (the walk starts at
// entry 0); the work area's offset goes back to 0.
void gfx_clear_ot(int32_t, int32_t, GfxOrderingTable* table);
void gfx_draw_ot(GfxOrderingTable* table);
// One textured quad at the work area's offset, hung into the entry of the
// priority: in a backward table priority p goes into entry p (0 in front),
// in a forward one into entry 2^length - p (1 in front, 2^length behind
// all). A sprite that does not fit the work area, or a priority outside
// the table, is dropped. CEDAR's records carry the earlier console's
// texture-page layout, the other titles' a texture-page word.
void gfx_sort_sprite_cedar(const GfxSpriteRecord* sprite, GfxOrderingTable* table, int32_t priority);
void gfx_sort_sprite(const GfxSpriteRecord* sprite, GfxOrderingTable* table, int32_t priority);
// A flat quad (24 bytes) into the entry of the priority; a semi-transparent
// box also gets a draw-mode packet (12 bytes) with its blend, drawn just
// before it.
void gfx_sort_box_fill(const GfxBoxRecord* box, GfxOrderingTable* table, int32_t priority);
// Display on, then both environments made current.
void gfx_put_envs();
// The later port titles' set-up calls: the screen origin (x, y) of both
// environments (the third argument is not used), and the display and then
// the drawing environment made current (the display flag left as it is).
void gfx_set_env_origin(int32_t x, int32_t y, int32_t);
void gfx_put_disp_draw_envs();
// The work area's offset back to 0 (a title's own table reset).
void gfx_reset_work_offset();
DispEnv& gfx_disp_env();
DrawEnv& gfx_draw_env();
uint32_t gfx_work_offset();

// Entry points of the frame driver that do nothing: the field query (0)
// and two that take one and two arguments.
int32_t gfx_field_query();
void gfx_ignore1(int32_t);
void gfx_ignore2(int32_t, int32_t);

// Back to the start (tests).
void ResetGfxForTests();
