// Stand-in until DAMSON's round flow, objects and effects replace it and
// round_flow.cpp, round_flow_link.cpp: the game record and the round and screen
// flags the screens and loaders read, the display layers, the effect and
// auxiliary works, background layer 2, the random generator, the game's sound
// calls and its linked match (the link versus select, then rounds of the fight
// step with the round timer), keeping the contracts the rest of the program
// relies on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "portlayer/prim.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

// ---- The port's bytes ------------------------------------------------------------------

struct PortFlags {
  uint8_t display_keep;  // 1: a finished fade-out leaves the display on
  uint8_t border_off;    // 1: the frame end links no border rectangles
  uint8_t fading_wait;   // a task waits for a fade-out to end
};

extern PortFlags port_flags;

// ---- Display layers ------------------------------------------------------------------------

// The display layers: their order (a nibble each, the lowest linked first;
// the game state's layer_mask says which are linked, bit n layer n). Layer 2
// is background layer 2 (a tiled backdrop here), layer 3 the draw area's
// table; layers 0 and 1 are empty here.
struct DisplayLayers {
  uint16_t layer_order;
  uint16_t screen_mode;  // the screen's kind (8 while a screen changes)
  int16_t screen_offsets[2];  // the two screen offset words (the attract's start: 0 and 256)
};
extern DisplayLayers display_layers;

// Clears the display layers' tables; links the enabled ones into the
// current draw buffer's table.
void ot_clear_all();
void ot_link_layers();
void bg_ot_clear();
// The stage rectangles' chain of each draw buffer (linked with the works
// while stage_rects_front is set): none is laid out here.
struct StageRectsChain {
  void* head;
  void* tail;
};
extern StageRectsChain bg_stage_rects[2];

// ---- Background layer 2 ----------------------------------------------------------------------

inline constexpr int kLayer2Sprites = 192;
struct BgLayer2 {
  int16_t x_scroll;
  int16_t y_scroll;
  int16_t position_x;  // published: x, and y negated
  int16_t position_y;
  PrimDrawMode modes[2];                // the tiles' page, then the tiles
  PrimSprt sprites[2][kLayer2Sprites];  // one set per draw buffer
  uint32_t table[2];                    // the layer's table entry per buffer
  // 1 once a screen lays the backdrop out, until the background tables are
  // cleared: a screen after them shows no backdrop it does not lay out.
  uint8_t listed;
};
extern BgLayer2 bg_layer2;
// Builds both sets of the backdrop's 32 x 32 tiles (once).
void bg_layer2_tiles_build();
// The standard wrap of the layer's layout (height 0); lists the backdrop.
void bg_layer2_layout_wrap();

// ---- Background layers 1 and 2: the screens' pictures ------------------------------------
//
// A screen's background layer shows a picture 384 texels wide (4-bit, its
// first 256 texels in one page, the rest in the next) from a column of
// video memory 512 lines high that the screen uploaded: the column's line
// y mod 512 at the screen's top and its texel x mod 384 at the left (x, y
// the layer's record, bg_layer_records), wrapping sideways. Layer 1's column
// lies at x 576, layer 2's at x 384; their colours are palettes of the
// screen's palette set (pal_set 16, the title's: bank 2 palettes 0 and 1;
// the others: bank 1 palette 0 and bank 0 palette 0). A layer shows from its
// frame until the background tables are cleared (bg_ot_clear), layer 2 also
// until its tiled backdrop is laid out.
inline constexpr int32_t kBgPictureColumns[2] = {576, 384};
inline constexpr int32_t kBgPictureWidth = 384, kBgPictureLines = 512;
inline constexpr int kBgPieces = 6;  // the wrap and the page edge sideways, a page row's edge downward
struct BgPicture {
  PrimDrawMode modes[2][kBgPieces];  // one set per draw buffer
  PrimSprt sprites[2][kBgPieces];
  uint8_t pieces[2];  // the pieces the set holds
  uint8_t shown;
};
extern BgPicture bg_pictures[2];
// One frame of the layer: shown, laid out for both draw buffers.
void bg_layer1_frame();
void bg_layer2_frame();
// The layer laid out for the current draw buffer from its record.
void bg_layer1_layout();
void bg_layer2_layout();
// The stage's background layers (the stand-in round draws its stage itself:
// the screens' pictures leave the layers) and images (the stage's files
// bring them).
void bg_layers_setup();
void bg_images_upload();

// Image records uploaded to video memory (w in 16-bit words), a record
// with null pixels ending the list.
struct ImageRecord {
  pf::Ptr32<const uint16_t> pixels;
  int16_t x, y, w, h;
};
static_assert(sizeof(ImageRecord) == 12);
void vram_upload_list(const ImageRecord* list, int32_t flag);

// ---- The game world and its screens ------------------------------------------------------------

// The background layers' camera positions (whole pixels: x of layers 0-2,
// then their y), which the camera table and the work drawing read, and the
// stage's ground offset the ground-offset flag adds.
extern int16_t bg_camera_x[3];
extern int16_t bg_camera_y[3];
extern int16_t bg_ground_offset;
// The stage's records (the background layers' views, the line-scroll
// task's, the extra stage rectangles) cleared for a new screen: nothing of
// them is kept here yet.
void stage_work_clear();
void round_players_init();
void stage_frame();
// The mode (version) screen's routine (the flow state's step0 and timer1).
void mode_screen_run();
void opening_init();
// 1 when the opening has ended.
int32_t opening_step();
// The default button tables into the live tables, the three version stores
// and the linked-play copy.
void button_tables_reset();
// Runs the linked two-version match; returns when it is over.
void link_versions_wait();

// The palette's source table into its output table, banks 0-8.
void pal_banks_commit();
// The display off (0) or on.
void disp_enable(int32_t on);
// The UI overlay images' frame: none here.
void ui_overlay_update();

