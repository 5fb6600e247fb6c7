// LARCH's display: the two frame buffers with their packet pools, the
// display modes (frame size, text-row set, cell-map pattern, per-mode clip
// rectangles and layer offsets, the ordering-table entry of each layer), the
// text maps and cell map the game writes, the graphics set-up, the fade's
// apply step, the text-row placement table and the frame render, over the
// screen LARCH shares with KAURI (portlayer/port_screen.h,
// portlayer/text_planes.h).
#pragma once

#include <cstdint>

#include "portlayer/port_screen.h"
#include "portlayer/prim.h"

// The layers in the order of the mode table's columns.
enum LarchLayer : int32_t {
  kLarchBackground,
  kLarchSprites,
  kLarchChars2,
  kLarchChars3,
  kLarchPlane,
  kLarchOverlay,
  kLarchStrips,
  kLarchLayers,
};

inline constexpr int32_t kLarchBackgroundQuads = 288;
inline constexpr int32_t kLarchSpriteQuads = 104;
inline constexpr int32_t kLarchCharQuads = 512;
inline constexpr int32_t kLarchPlaneRows = 31, kLarchPlaneColumns = 49;
inline constexpr int32_t kLarchPlaneSprites = kLarchPlaneRows * kLarchPlaneColumns;
inline constexpr int32_t kLarchModes = 12;
inline constexpr uint32_t kLarchBlank = 36;

struct LarchFrameBuffer {
  PortFrameEnvs envs;
  PrimDrawArea heads[kLarchLayers];
  PrimPolyFT4 background[kLarchBackgroundQuads];
  PrimPolyFT4 sprites[kLarchSpriteQuads];
  PrimPolyFT4 chars[2][kLarchCharQuads];
  PrimDrawMode plane_mode;
  PrimSprtFixed plane[kLarchPlaneSprites];
  PrimDrawArea strips[kLineMoves];
};
extern LarchFrameBuffer larch_frame_buffers[2];
LarchFrameBuffer& larch_frame_buffer();

// The ordering-table entry of each layer by mode (-1 not linked).
extern const int8_t kLarchModeSlots[kLarchModes][kLarchLayers];
struct LarchModeRow {
  VramRect clip_a, clip_b;  // background and sprites; characters and plane
  int16_t bg_x, bg_y, char_x, char_y, plane_x, plane_y;
};
// Modes 0-8.
extern const LarchModeRow kLarchModeRows[9];

struct LarchDisplay {
  int32_t mode;  // as recorded (12 or more links no layer)
  VramRect clip_a, clip_b;
  int32_t bg_x, bg_y, char_x, char_y, plane_x, plane_y;
  uint8_t brightness[kLarchLayers];  // background, sprites, chars 2, chars 3 (128), plane
  int32_t plane_h, plane_v;  // mode 3's counters
  int32_t plane_timer;       // mode 4's
  int32_t display_change;    // the shell's last value, -1 none
  bool mode_reported;
};
extern LarchDisplay larch_display;

// The palette ids the graphics set-up kept.
struct LarchPalettes {
  uint16_t sprites[16];     // row 0
  uint16_t background[16];  // row 2
  uint16_t chars[48];       // rows 3-5
  uint16_t plane[5];        // rows 6-10, at x 384
};
extern LarchPalettes larch_palettes;

void larch_frame_size(int32_t w, int32_t h);
void larch_set_display_mode(int32_t m);
void larch_cell_map_pattern(int32_t n);
void larch_tile_maps_reset();
void larch_text_select_set(int32_t s);
// Cells of the selected set's map `layout` (0-2), at the game's text
// coordinates (turned with orientation 0 or 1, then clamped to 0-39).
void larch_text_put(int32_t x, int32_t y, int32_t code, int32_t colour, int32_t layout);
void larch_text_put_all(int32_t x, int32_t y, int32_t code, int32_t colour);
// The code alone: the cell keeps its palette.
void larch_text_put_code(int32_t x, int32_t y, int32_t code, int32_t layout);
// The cell a put at (x, y) of `layout` writes (tests and the text routines).
uint32_t larch_text_get(int32_t x, int32_t y, int32_t layout);
void larch_fade_apply();
void gpu_title_display_changed(int32_t value);
// The text-row placement table from row set n (1 or 2): nothing when n is
// in force or below 1; the set in force becomes n.
int32_t larch_build_text_rows(int32_t n);

void larch_gfx_setup();
// The packets of buffer b set up (heads, quads, plane sprites, strips).
void larch_layer_setup(int32_t b);
int32_t larch_frame_render();

// What the last frame linked of each layer (tests, bench).
struct LarchRenderCounts {
  int32_t drawn[kLarchLayers];
  bool linked[kLarchLayers];
};
const LarchRenderCounts& larch_render_counts();

void ResetLarchDisplayForTests();
