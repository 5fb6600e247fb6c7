// JUNIPER's frame render: the arcade's text, background and sprite layers
// decoded from the Z80 image into packet pools and drawn through the
// single-player ordering-table draw, in three screen modes (0 the scaled
// full view at 7/8, 1 the normal view with the score panels beside the
// playfield, 2 the rotated view with every texture turned a quarter); the
// port's own texts (the menu-line printer), the border and the rotation
// notice; the picture set's upload and turning.
#pragma once

#include <cstdint>

#include "portlayer/display.h"
#include "portlayer/prim.h"

// Packets per buffer of each pool.
inline constexpr int kPortTextQuads = 512;
inline constexpr int kPanelQuads = 45;
inline constexpr int kSpriteQuads = 40;
inline constexpr int kTextQuads = 1088;
inline constexpr int kBackgroundQuads = 400;
inline constexpr int kBorderQuads = 4;

struct JuniperPools {
  PrimPolyFT4 port_text[2][kPortTextQuads];
  PrimPolyFT4 panels[2][kPanelQuads];
  PrimPolyFT4 sprites[2][kSpriteQuads];
  PrimPolyFT4 text[2][kTextQuads];
  PrimPolyFT4 background[2][kBackgroundQuads];
  PrimPolyFT4 border[2][kBorderQuads];
  uint32_t table[2][2];
};
extern JuniperPools juniper_pools;

// What each pool holds in the buffer being built, and the buffer (0/1).
struct JuniperCounts {
  int32_t port_text, panels, sprites, text, background;
};
extern JuniperCounts juniper_counts;
extern int32_t juniper_buffer;
// Sprite pieces past the pool's 40 quads, dropped (24 slots of 8 pieces
// would make 192).
extern uint32_t juniper_sprites_dropped;

// A decoded text cell: u, v and the CLUT word (bytes 2 and 3).
struct JuniperTextCell {
  uint8_t u, v, clut_low, clut_high;
  uint8_t unused[4];
};
// A decoded background cell.
struct JuniperBackgroundCell {
  uint8_t left_u, top_v;
  uint16_t clut;
  uint16_t reserved;
  uint8_t right_u, bottom_v;
  uint16_t page;
};
extern JuniperTextCell juniper_text_cells[64][64];
extern uint8_t juniper_text_cache[2048];
extern JuniperBackgroundCell juniper_background_cells[32][32];
extern int32_t juniper_full_rebuild;
inline constexpr JuniperTextCell kEmptyTextCell = {0, 16, 0, 0, {}};
inline constexpr JuniperBackgroundCell kDefaultBackgroundCell = {192, 16, 5 | 120 << 8, 0, 208, 32, 8};

// The decodes (exposed for the tests).
JuniperTextCell juniper_text_cell(uint8_t code, uint8_t attribute);
JuniperBackgroundCell juniper_background_cell(uint8_t code, uint8_t attribute);

// The three fade factors of every CLUT colour loaded for drawing.
extern float juniper_fade_factors[3];
uint16_t clut_fade_color(uint16_t colour);

// Per pass, by the active mode.
void juniper_scroll_origin();
void juniper_tilemap_update();
void juniper_sprite_update();
// The frame: the other buffer's table, the layers by the picture flag, the
// environments and the draw; the counts reset; a display change handled.
// juniper_render_count counts the frames drawn (tests read it).
void juniper_frame_render();
extern int32_t juniper_render_count;
// The active mode follows the option and every pool, image and CLUT is set
// up again; the title texts, a game reset and the fade reset follow.
void juniper_render_setup();
// Every pool packet a textured quad of colour 128 on its fixed page.
void juniper_pools_setup();
// The 17 images and 160 CLUTs into the video memory.
void juniper_upload_pictures();
// The environments for a display `width` wide (320, or 256 in mode 2).
void juniper_set_environments(int32_t width);
// The draw area of the whole double buffer (320 x 480).
void juniper_full_draw_area();
// The text cells and caches reset, and a full background rebuild asked for.
void juniper_reset_cells();
// Fills the background layer with 0xFF codes and 0x80 attributes and every
// background cell with the default.
void juniper_background_clear();

// The shell's display-change value (-1 none): another value makes the next
// render rebuild its caches.
void gpu_title_display_changed(int32_t value);

// The menu-line printer, in the normal form (characters to the right) and
// the rotated form (downwards): "XXXYYY", characters, '%' and a digit for a
// colour, '@' at the end.
void juniper_print_menu_line(int32_t colour, const char* text);
void juniper_print_menu_line_rotated(int32_t colour, const char* text);
// The rotation notice's two quads, the only port text of the frame.
void juniper_notice_picture();

// The picture set: the 17 images (TIMs) and the two colour tables, read
// from the module's data file. False when the file is missing or refused.
bool juniper_load_pictures(const char* path);
// The same from bytes (the reader's fuzz target and tests): the file is
// {u32 count 18, u32 offsets[18], u32 end}, then the images and last the
// two colour tables (128 and 32 CLUTs of 16 colours); every block is
// checked.
bool juniper_read_pictures(const uint8_t* data, uint32_t length);
inline constexpr int kPictureImages = 17;
inline constexpr int kFirstTableCluts = 128;
inline constexpr int kSecondTableCluts = 32;
inline constexpr const char* kJuniperPictureFile = "disc0:/PSP_GAME/USRDIR/JUNIPER/PSX_DATA/PICTURES.DAT";

// The picture set's sheets turned clockwise for the rotated view (cells,
// and for the tile and sprite sheets the blocks too), or back.
void juniper_turn_pictures(bool clockwise);
// Only the four glyph sheets, which are stored upright.
void juniper_turn_glyph_sheets();
// The cell and block turns of one 4-bit sheet (256 x 256 texels, rows of
// 128 bytes), exposed for the tests.
void juniper_cell_turn(uint8_t* sheet, bool clockwise);
void juniper_block_turn(uint8_t* sheet, bool clockwise);

// The render's state back to the start (tests).
void juniper_render_reset();
