// KAURI's frame: the picture built into the back frame buffer from the
// game's emulated video state (tile map, scroll registers and sprite table
// of ArcadeRam) and from the port's text planes and cell map, as up to seven
// layers of packets in a 7-entry ordering table; then the single-player
// ordering-table draw (draw, present, in-game menu), and the frame's pad,
// vibration, disc-audio and delayed-sound steps.
//
// The packets are set up once (kauri_layer_setup); a frame rewrites only
// their positions, texture coordinates, palettes and colours and links the
// ones it draws.
#pragma once

#include <cstdint>

// The palette ids the graphics set-up kept, by table.
struct KauriPalettes {
  uint16_t sprites[16];     // row 0
  uint16_t overlay[16];     // row 1
  uint16_t background[16];  // row 2
  uint16_t text[32];        // rows 3 and 4
  uint16_t cells[16];       // rows 5-10, one an index; the rest none
  int32_t cell_count;       // the cell ids that exist (6)
};
extern KauriPalettes kauri_palettes;

// Ordering-table entry of each layer (background, sprites, text A, text B,
// cell map, overlay, side picture) by mode; -1 not drawn.
extern const int8_t kKauriSlots[9][7];

void kauri_layer_setup(int32_t buffer);
int32_t kauri_frame_render();

// What the last frame linked: quads or sprites of each layer (tests, bench).
struct KauriRenderCounts {
  int32_t drawn[7];
};
const KauriRenderCounts& kauri_render_counts();
