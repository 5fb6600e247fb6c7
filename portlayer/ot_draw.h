// The ordering-table draw: once a frame a title hands the start of a filled
// table to gpu_draw_ot, which walks the packet chain into the emulated
// frame buffer, keeps textured quads in batches of one page and one CLUT,
// masks the draw area, presents the frame (display.h) and ends it.
//
// Packet dispatch (flags = code & 3): 0x28-0x2A flat quad, 0x2C-0x2D
// textured quad, 0x60-0x62 rectangle, 0x64-0x66 sprite, 0x74-0x75 8 x 8
// and 0x7C-0x7D 16 x 16 sprites, 0x80 draw area, 0x83 move image (passed
// over), 0x84 and 0x88 draw mode, 0x90 draw environment; every other code,
// and every table entry, flushes the batch and forgets it. Semi-transparency
// reaches the screen only through 0x2A, 0x62 and 0x66 (as a 50 % blend);
// blend mode 2 of the draw mode turns flat quads and rectangles into
// destination x (1 - source colour).
//
// Dropped rather than drawn, and counted: quads on a page that does not
// exist, with a CLUT id outside the cache, of texture mode 2 or 3, or
// beyond the vertex buffer's room; anything a full display list has no
// room for.
#pragma once

#include <cstdint>

#include "portlayer/prim.h"

// A textured vertex in the engine's form (16-bit texture coordinates,
// 8888 colour with alpha on top, 16-bit through-mode position).
struct TexVertex {
  uint16_t u, v;
  uint32_t color;
  int16_t x, y;
  uint16_t z;
  uint16_t pad;
};
static_assert(sizeof(TexVertex) == 16);

struct FlatVertex {
  uint32_t color;
  int16_t x, y;
  uint16_t z;
  uint16_t pad;
};
static_assert(sizeof(FlatVertex) == 12);

// The textured-quad batch: page number, CLUT id and mode code (4 or 8) of
// the pending quads (-1: none), the first pending quad, and what the engine
// has loaded and bound in this frame.
struct GpuBatch {
  int16_t page = -1;
  int16_t clut = -1;
  int16_t mode = -1;
  // The texture-page word the pending quads share, its mode and blend bits
  // with the page (the blend bits draw nothing different in a quad).
  int32_t word = -1;
  int32_t first = 0;
  int32_t last_clut = -1;
  int32_t last_page = -1;
};

// Page width in texels and mode code by the texture mode bits (7-8).
struct TexturePageMode {
  int32_t width;
  int32_t code;
};
extern const TexturePageMode kTexturePageModes[4];

// What the draw did in the frame under way (counted from its start), and
// what it dropped since the layer started.
struct DrawCounters {
  uint32_t batches = 0;  // draw calls of textured quads
  uint32_t flat_sets = 0;  // draw calls of flat quads, rectangles and masks
  uint32_t clut_loads = 0;
  uint32_t binds = 0;
  uint32_t cache_writebacks = 0;  // the whole data cache written back before a bind
  uint32_t quads = 0;       // textured quads written
  uint32_t list_bytes = 0;  // the most the walk's display list held
};
struct DrawDrops {
  uint32_t no_page = 0;     // a page outside the grid
  uint32_t bad_clut = 0;    // a CLUT id (or a 256-colour CLUT's 16) outside the cache
  uint32_t no_texture = 0;  // texture mode 2 or 3
  uint32_t eight_bit = 0;   // 8-bit quads of a build that draws none
  uint32_t no_room = 0;     // beyond the vertex buffer
  uint32_t list_full = 0;   // quads and sets a full display list left out
};
const DrawCounters& GetDrawCounters();
const DrawDrops& GetDrawDrops();
const GpuBatch& GetGpuBatch();

// Draws one frame from the given table entry (for a table cleared with
// ot_clear_reverse, its last entry) and presents it.
void gpu_draw_ot(const void* chain_start);
// The draw offset added to every vertex.
void gpu_set_draw_offset(int16_t x, int16_t y);
// Positions shifted right by `shift` (1 while the display is larger than
// the frame buffer's picture: it is drawn, and shown, at half size).
void gpu_set_draw_scale(int32_t shift);
// The display flag: while 0 the walk is skipped (a black picture).
void gpu_set_disp_mask(int32_t on);
int32_t gpu_display_flag();

// Gamma: the scene's (1.22 when both arguments are 0, else 1.133). CEDAR's
// program names this cedar_gamma_set.
void clut_set_gamma_for_scene(int32_t scene, int32_t flag);
// Entry i = min(31, (int)(31 (i / 31)^(1/g) + 0.5)), in single precision.
void clut_build_gamma_table(float g);
// Bit 15 kept; red, green and blue each through the table.
uint16_t clut_gamma_color(uint16_t c);
const uint8_t* clut_gamma_table();

// ---- The walk's steps -----------------------------------------------------------

// Batch reset: no page, CLUT or mode; first pending quad 0.
void gpu_batch_reset();
// Adds one quad at `index` of the vertex buffer; the next index (unchanged
// when the quad is dropped).
int32_t gpu_batch_textured_quad(const PrimPolyFT4* p, int32_t index, int32_t flags);
// Draws the pending quads up to n in one call; n.
int32_t gpu_flush_textured_batch(int32_t n);
// A textured quad split at its page width (1, 2 or 4 pieces by mode).
int32_t prim_draw_poly_ft4(const PrimPolyFT4* p, int32_t index, int32_t flags);
// A w x h sprite from the current draw mode's page (the next page when u
// passes its width).
int32_t prim_draw_sprt(const PrimSprt* p, int32_t index, int32_t flags);
int32_t prim_draw_sprt8(const PrimSprtFixed* p, int32_t index, int32_t flags);
int32_t prim_draw_sprt16(const PrimSprtFixed* p, int32_t index, int32_t flags);

// Colour: 128 and more give 255, less is doubled; alpha 0x80 when flags
// bit 1 is set, else 0xFF. Positions + the draw offset (halved by the draw
// scale), z 0xFFFF. True: an upright rectangle with an upright texture
// (its corners stand for it).
bool prim_ft4_to_vertices(TexVertex* out, const PrimPolyFT4* p, int32_t flags);
// The flat quad's colour as stored.
void prim_f4_to_vertices(FlatVertex* out, const PrimPolyF4* p, int32_t flags);
void prim_tile_to_vertices(FlatVertex* out, const PrimTile* p, int32_t flags);
// Draws the ring's current set under the draw mode's blend; advances the ring.
void gpu_draw_flat_vertices(uint16_t draw_mode);

// A draw-area packet (0x80): the old area's four masks, then its rectangle
// the area (y as the signed remainder by the build's wrap); flat_index + 4.
// The masks go through the flat ring: nothing is written into the packet.
int32_t prim_apply_draw_area(const PrimDrawArea* p, int32_t flat_index);
// A draw-environment packet (0x90): its draw mode and its rectangle (y
// wrapped) current; flat_index.
int32_t prim_apply_draw_env(int32_t flat_index, const PrimDrawEnv* p);
// Mask rectangle i (0 above, 1 below, 2 right, 3 left) of the current draw
// area, reaching 128 pixels beyond it.
void gpu_area_mask_rect(int32_t i, VramRect* out);
// The four masks in black, where the draw area lies in the frame buffer
// whatever the draw offset.
void gpu_draw_area_masks();

// The walk of one frame's table into the emulated frame buffer and its
// masks, without the present and the frame's end (the build's draw).
int32_t gpu_walk_ot(const void* chain_start);
// Makes the emulated frame buffer the draw target, with the draw's state.
void gpu_select_frame_target();

// Back to the start (tests): gamma identity, no batch, counters cleared.
void ResetOtDrawForTests();
