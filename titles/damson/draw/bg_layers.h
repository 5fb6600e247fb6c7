// The stage's background layers: layer 0 of 16 x 16 tiles (48 columns of
// 16, the main layer the fighters stand on), layer 1 of strips (built by
// the stage preparation, stage_prep.h) and layer 2 of 32 x 32 tiles (24
// columns of 8). Each layer's scroll is also the camera of the works that
// stand on it. The tiles of layers 0 and 2 are sprite packets built once a
// stage for both draw buffers; a frame's layout only moves the current
// buffer's. Entry d of a layer's 27-entry tables holds the tiles of texture
// page 6 + d behind the draw-mode packet that selects it.
//
// All the layers' tables lie in one block (BgPrims::tables) that is kept as
// one table for the draw's walk once a frame: they are built once and
// relinked every frame, never cleared as the frame's own tables are.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "portlayer/prim.h"

inline constexpr int kBgLayerCount = 3;
inline constexpr int kBgTableEntries = 27;
inline constexpr int kBgPageEntries = 26;  // entries 0-25: pages 6-31
inline constexpr int kBgFirstPage = 6;
inline constexpr int kTile16Count = 768, kTile16Rows = 16, kTile16Columns = 48;
inline constexpr int kTile32Count = 192, kTile32Rows = 8, kTile32Columns = 24;
inline constexpr int kMaxStrips = 1024;
inline constexpr int kStageRects = 4;

// A background layer's record: the stage frame's controller bytes and the
// 16.16 scroll, whose whole parts are scroll_x and scroll_y.
struct BgLayer {
  uint8_t routine;  // 0 start-up, 1 running
  uint8_t step;
  uint16_t x_frac;
  int16_t scroll_x;
  uint16_t y_frac;
  int16_t scroll_y;
  int16_t prev_x, prev_y;
  uint8_t x_dir, y_dir;    // x 4 right, 12 left; y 0 up, 8 down
  uint8_t x_mode, y_mode;  // the controllers' routines
  int16_t x_step, y_step;  // the main layer's movement this frame
  uint8_t hold;            // the published scroll is kept
  uint8_t flip_flag, mode_flag;
  uint8_t line_scroll_on;  // layer 0: laid out with the line-scroll offset
  int16_t view_x, view_y;  // the rebuild's copies (y negated)

  int32_t x() const { return int32_t(uint32_t(uint16_t(scroll_x)) << 16 | x_frac); }
  int32_t y() const { return int32_t(uint32_t(uint16_t(scroll_y)) << 16 | y_frac); }
  void set_x(int32_t v) {
    x_frac = uint16_t(v);
    scroll_x = int16_t(v >> 16);
  }
  void set_y(int32_t v) {
    y_frac = uint16_t(v);
    scroll_y = int16_t(v >> 16);
  }
};
extern BgLayer bg_layers[kBgLayerCount];

// The layers' drawn positions (layer 1's written by the stage code that
// moves it; layers 0 and 2: x and the negated y as last laid out), the
// display layers' order beside them (stage_work_clear keeps it), the strip
// count and the line of the line-scroll table layer 0 uses.
struct BgView {
  int16_t strip_x, strip_y;
  int16_t tile16_x, tile16_y;
  int16_t tile32_x, tile32_y;
  uint16_t layer_order;  // four display-layer numbers, the lowest nibble the back-most
  int16_t strip_count;
  uint8_t line_index;
};
extern BgView bg_view;

// The view shake's ground offset (the screen y of works with the
// ground-offset flag takes it too).
extern int16_t bg_ground_offset;

// A tile layer's packets: per draw buffer its tiles and two 27-entry
// tables, whose entries 0-25 begin with their page's draw-mode packet, and
// the tile numbers of the map last built.
template <typename Sprite, int N>
struct BgTileLayer {
  PrimDrawMode modes[2][2][kBgPageEntries];  // [buffer][table][entry]
  Sprite tiles[2][N];
  uint16_t map_copy[N];
};

// The tables of every background layer, one block.
struct BgTables {
  uint32_t tile16[2][2][kBgTableEntries];  // [buffer][table]
  uint32_t tile32[2][2][kBgTableEntries];
  uint32_t strips[2][kBgTableEntries];
  uint32_t rects[2][2];
  uint32_t overlay[2][2];
};

// The four extra stage rectangles.
struct StageRect {
  uint8_t shown;
  uint8_t colour;       // the palette colour's index
  uint8_t follows;      // follows layer 1's scroll
  int16_t x, y, w, h;
  uint8_t dark;         // drawn in (1, 1, 1) instead of the palette colour
};

// A strip of layer 1: its texture place, width, screen place, page group
// and palette.
struct StripRecord {
  uint16_t tex_x, tex_y;
  uint16_t width;
  int16_t screen_x, screen_y;
  uint8_t page_group;
  uint8_t palette;
};

struct BgPrims {
  BgTileLayer<PrimSprtFixed, kTile16Count> tile16;
  BgTileLayer<PrimSprt, kTile32Count> tile32;
  PrimDrawMode strip_modes[2][kBgPageEntries];
  PrimSprt strips[2][kMaxStrips];
  StripRecord strip_records[kMaxStrips];
  uint8_t strip_cells[kMaxStrips][2];  // (column, row) of each strip
  PrimTile rects[2][kStageRects];
  StageRect stage_rects[kStageRects];
  // The overlay chain of the ending's windows: two draw-mode packets and
  // three bytes of its block.
  PrimDrawMode overlay_modes[2];
  uint8_t overlay_bytes[3];
  // What the overlay chain draws in character 0's ending, a set per buffer:
  // its wave's page mode and its 64 strips, band and column.
  PrimDrawMode wave_modes[2];
  PrimSprt wave_sprites[2][66];
  uint8_t wave_live;  // the wave is drawn: the strip layer links the overlay chain
  BgTables tables;
};
extern BgPrims bg_prims;

// The three layer records, the view's six positions, the line-scroll task,
// the extra rectangles and bg_wrap cleared for a new screen.
void stage_work_clear();

// Registers the packets with the draw's walk (once).
void bg_prims_register();
// A table's entries linked forward (the last ends the chain); the block is
// kept for the walk as a whole.
void bg_table_clear(uint32_t* table, int32_t n);
// Once a frame before the draw: the block's and the line-scroll pieces'
// tables stand as tables.
void bg_tables_keep();
// The CLUT id the tiles of layer 2 and the strips take from an attribute
// of 32 or more: its row from bits 4-5 and its column from bits 0-3.
uint16_t bg_direct_clut_code(int32_t attribute);
// A CLUT id of the earlier console's form as the port's id.
uint16_t bg_clut_of_code(int32_t code);

// ---- Rebuilds ---------------------------------------------------------------------------

// Layer 0 rebuilt from the stage data: the view taken, its tables cleared,
// the stage data prepared and its images uploaded, the pages' packets set,
// the tiles built from the stage's layer-0 map and laid out in both buffers.
void bg_layer1_frame();
// The same for layer 2.
void bg_layer2_frame();
// Builds the layer's tiles of both buffers from `count` map entries.
void bg_layer1_build(const uint8_t* map, int32_t count);
void bg_layer2_build(const uint8_t* map, int32_t count);
// The pages' draw-mode packets of a layer's two tables in both buffers
// (0 layer 0, 2 layer 2, 1 the strips), its tables cleared.
void bg_tpages_setup(int32_t layer);

// ---- Layouts (the current buffer) -----------------------------------------------------------

void bg_layer1_layout();
void bg_layer2_layout();
void bg_layer1_scroll_layout();
void bg_layer2_scroll_layout();
void bg_layer1_layout_fixed();
void bg_layer2_layout_fixed();
// Layer 2 with scroll_y wrapped into 0-95 (one step of 96 only), two
// screens high.
void bg_layer2_layout_wrap();
void bg_layer2_layout_columns();

// ---- Tables ----------------------------------------------------------------------------------

// Layer 0's tables and the line-scroll pieces' of both buffers; line scroll off.
void bg_layer1_ot_clear();
// Layer 2's four tables.
void bg_ot_clear();

// ---- Uploads ----------------------------------------------------------------------------------

// A record of an image list (16 bytes): pixels, place, width in 4-bit
// texels, height, flag (bit 7 the last record; bits 0-6 above 1: the second
// bank).
struct VramUploadRecord {
  pf::Ptr32<const uint8_t> pixels;
  int16_t x, y, w, h;
  uint8_t flag;
  uint8_t spare[3];
};
static_assert(sizeof(VramUploadRecord) == 16);
// Uploads list `index` of the table: a record whose pixels would pass
// their buffer, or whose place leaves video memory, is not uploaded
// (reported once).
void vram_upload_list(const pf::Ptr32<const VramUploadRecord>* table, int32_t index);
