// The board video glue: turns the emulated board's video state (object
// table, three tiled scroll layers, palette memory, layer control) into a
// display list once per frame. The picture (384 x 224) is drawn into the
// off-screen picture buffer, then shown on the 480 x 272 screen in the
// rectangle of the screen-size option, framed by the border wallpaper, with
// the shell's overlays drawn over it.
//
// The frame, the palette upload, the present and the layer routines'
// drawing helpers are shared by the translated titles; a title that draws
// its layers its own way installs its routines in `board_glue.layers` and
// its registers in `board_glue.layer_control` and `board_glue.palette_base`.
// The default routines read the registers where the title's kBoardLayout
// (board_layout.h) says they are.
#pragma once

#include <cstdint>

#include "translate68k/runtime/cpu_state.h"

// A 256 x 256 texture of 4-bit palette indices, 128 bytes a row.
struct TilePage {
  uint8_t texels[0x8000];
};

// A store of tile pages, filled and sized by the title's loaders. A cell
// naming a page at or past `count` draws nothing.
struct PageStore {
  TilePage* pages = nullptr;
  int32_t count = 0;
};
extern PageStore ObjectPages;  // the object tiles
extern PageStore ScrollPages;  // the scroll layers' tiles

inline constexpr int kMaxSpriteRecords = 900;
inline constexpr int kPictureWidth = 384;
inline constexpr int kPictureHeight = 224;

// One 16 x 16 object cell of the frame.
struct SpriteRecord {
  uint8_t palette;
  uint16_t page;  // a block running off its page's bottom goes on in the next
  int16_t x, y;
  uint8_t u, v;
  uint32_t flags;  // bit 0 mirror horizontally, bit 1 vertically
  uint8_t priority;
};

// A layer routine gets its position in the drawing order (0 = back).
using LayerRoutine = void (*)(int32_t position);
using DisplayCallback = void (*)(int32_t, int32_t);

struct BoardGlue {
  int32_t screen_rects[3][4];  // {x0, y0, x1, y1} by screen-size mode
  // The board's registers: 16-bit layer control, 32-bit palette base.
  uint32_t layer_control;
  uint32_t palette_base;
  LayerRoutine layers[4];  // by layer id: objects, scroll 1, 2, 3
  // Runs before the layers each frame: the object expansion of the default
  // routines, or a title's own start of its drawers.
  void (*frame_start)();
  // The board's share of a display list in bytes: the rest stays for the
  // present, the wallpaper and the shell's overlays. A frame busier than
  // that drops cells rather than write past the list into the module's
  // data. A title whose lists are larger gives its own.
  int32_t list_budget;
  int32_t blank_codes[3];  // -1 until set
  uint32_t flip_table[4];
  const TilePage* bound_page;  // null after a frame start
  int32_t bound_palette;       // bank x 32 + palette, -1 after a frame start
  uint8_t redraw;
  int32_t wallpaper_level;
  int32_t after_objects_layer;
  int32_t object_pass;
  uint16_t sprite_record_count;
  SpriteRecord records[kMaxSpriteRecords];
  // 4-4-4-4, colour 15 transparent. The graphics engine loads colour tables
  // from 16-byte boundaries only.
  alignas(16) uint16_t palettes[4][32][16];
  uint32_t dropped_cells;  // cells left out of full display lists (since the reset)
  DisplayCallback display_callback;
};
extern BoardGlue board_glue;

// The board's share of a list of kDisplayListBytes.
inline constexpr int32_t kBoardListBudget = 0x18000;

// ---- The frame ------------------------------------------------------------------

// One frame of the board: layers, present, the shell's overlays, the end.
void board_render_frame();
// One frame while a shell screen runs over the game: the last picture again.
void board_redraw_frame();
void board_begin_frame();
void board_end_frame();
void board_read_layer_order();
void board_upload_palettes();
void board_build_sprites();
void board_present_screen(int32_t width, int32_t height);
// Makes the off-screen picture buffer the draw target and clears its
// colour (the present clears the depth).
void board_select_picture_target();

// The default layer routines: the object table and three scroll layers.
void board_draw_sprite_list(int32_t position);
void board_draw_scroll1(int32_t position);
void board_draw_scroll2(int32_t position);
void board_draw_scroll3(int32_t position);

// ---- Drawing helpers for layer routines -------------------------------------------

// Binds a page and a palette of the converted banks; both are skipped when
// bound already in this frame.
void board_bind_page(const TilePage* page);
void board_bind_palette(int32_t bank, int32_t palette);
// Binds 16 converted colours of a table of the title's own (they must stay
// as they are until the frame is drawn); `key` names them among the banks'
// palettes (bank x 32 + palette) and the title's other tables.
void board_bind_colours(const uint16_t* colours, int32_t key);
// One w x h cell at (x, y) of the picture from (u, v) of the bound page.
void board_draw_cell(int32_t x, int32_t y, int32_t w, int32_t h, int32_t u, int32_t v, uint32_t flags);
// Draws the cells queued so far (before a state change of the caller's own).
void board_flush_cells();
// Cells that overlap none of each other (a scroll layer's grid of cells, its
// strips of row-scrolled lines) may be drawn in any order: from
// board_begin_grid_cells to board_end_grid_cells the cells are gathered with
// the page and colours bound for each and drawn by them, a page and a table
// at a time, far fewer state changes and draws than a layer's own order
// takes. The picture is the same: the cells neither blend nor test depths.
// A layer whose cells might not all fit in the list's room is drawn in its
// own order, bind for bind, dropping the cells it always dropped; a grouped
// layer leaves more of the list to the layers after it, so that a frame too
// busy for the list drops fewer of their cells.
void board_begin_grid_cells();
void board_end_grid_cells();
// Whether grid cells are drawn grouped (tests draw them both ways).
void board_group_grid_cells(bool on);
// The page of a store, or null outside it.
const TilePage* board_page(const PageStore& store, uint32_t page);

// ---- Settings and small routines ----------------------------------------------------

void board_set_blank_tiles(int32_t code1, int32_t code2, int32_t code3);
void DrawBorderWallpaper(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
const char* GetWallpaperFileName();
void ResetWallpaperLevel();
void ScaleToScreenRect(float* x, float* y);
void SetDisplayCallback(DisplayCallback f);
void CallDisplayCallback(int32_t a, int32_t b);

// Puts the glue back to its start, the wallpaper dropped (tests, a new run).
void board_glue_reset();
