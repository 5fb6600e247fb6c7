// KAURI's screen: the nine screen modes (double-buffer size, cell-map
// preset, clip rectangles, layer offsets), the two frame buffers with their
// packet pools, the layers' brightness and the fade's apply step, over the
// screen the port layer shares (portlayer/port_screen.h).
#pragma once

#include <cstdint>

#include "portlayer/port_screen.h"
#include "portlayer/prim.h"

// Layers in their brightness order.
enum KauriLayer : int32_t {
  kLayerBackground,
  kLayerSprites,
  kLayerTextA,
  kLayerTextB,
  kLayerCellMap,
  kLayerOverlay,
  kLayerSide,
  kLayerCount,
};

inline constexpr int32_t kBackgroundQuads = 289;
inline constexpr int32_t kSpriteQuads = 127;
inline constexpr int32_t kTextQuads = 512;
inline constexpr int32_t kCellSprites = 1519;
inline constexpr int32_t kSideQuads = 5;

struct KauriFrameBuffer {
  PortFrameEnvs envs;
  PrimDrawArea heads[kLayerCount];
  PrimPolyFT4 background[kBackgroundQuads];
  PrimPolyFT4 sprites[kSpriteQuads];
  PrimPolyFT4 text[2][kTextQuads];
  PrimDrawMode cell_mode;
  PrimSprtFixed cells[kCellSprites];
  PrimMoveImage moves[kLineMoves];
  PrimTile borders[2];
  PrimPolyFT4 overlay;
  PrimPolyFT4 side[kSideQuads];
};
extern KauriFrameBuffer kauri_frame_buffers[2];
// The buffer being built.
KauriFrameBuffer& kauri_frame_buffer();

struct KauriModeRow {
  int16_t width, height;  // 0: unchanged
  VramRect game_clip, frame_clip;
  int16_t game_x, game_y, cell_x, cell_y;
};
extern const KauriModeRow kKauriModes[9];

struct KauriScreen {
  VramRect game_clip, frame_clip;
  int32_t game_x, game_y, cell_x, cell_y;
  int32_t counters[2];  // mode 3's scroll counters; the first is mode 4's count-down
  uint8_t brightness[6];
  int32_t display_state;  // the display change the shell told, -1 none
  bool overlay;           // nothing of KAURI sets it
};
extern KauriScreen kauri_screen;

// Modes 0-8; any other is refused (reported) and changes nothing.
void set_screen_mode(int32_t mode);
void gpu_setup_double_buffer(int32_t width, int32_t height);
void gpu_set_display_offset(int32_t x, int32_t y);
// The line table's offset for the settings image's vertical display offset
// (byte 514): 14 / 16 of it, toward zero.
inline int32_t kauri_line_offset(int8_t byte514) { return byte514 * 14 / 16; }
// Clamps the level and gives all six layers its brightness.
void screen_fade_apply();
// Cell-map preset n: 0 clears the map, 1-7 fill the preset's block.
void cell_map_preset(int32_t n);
struct CellPreset {
  int16_t x, y, w, h;
  const uint16_t* source;
  int32_t flags;
};
extern const CellPreset kCellPresets[8];
// The column-map tables (three of 240 lines and the record after them).
extern const int16_t* const kKauriColumnTables;
int32_t kauri_build_column_map(int32_t n);

// The title's hooks of the shared display: the display change, kept until
// the frame ends.
void gpu_title_display_changed(int32_t state);

void ResetKauriScreenForTests();
