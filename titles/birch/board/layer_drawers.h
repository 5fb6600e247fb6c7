// BIRCH's layer drawers: the object table and the three scroll layers of
// its board, drawn through the shared frame (board_render_frame) from the
// board glue's layer table, with the priority-mask overlay through which
// chosen colours of one scroll layer are drawn again above the sprites.
#pragma once

#include <cstdint>

#include "translate68k/board/board_video.h"

// One object cell of the frame (at most 256).
struct BirchObjectRecord {
  uint8_t palette;
  uint8_t page;
  int16_t x, y;
  uint8_t u, v;
  uint32_t flip;
};
static_assert(sizeof(BirchObjectRecord) == 12);

// One entry of the overlay list (at most 2048).
struct BirchOverlayEntry {
  int32_t x, y;
  int16_t dx, dy;
  uint16_t code, attribute;
};
static_assert(sizeof(BirchOverlayEntry) == 16);

inline constexpr int kBirchObjectRecords = 256;
inline constexpr int kBirchOverlayEntries = 2048;

struct BirchOverlay {
  BirchOverlayEntry entries[kBirchOverlayEntries];
  int32_t count;
  int32_t tile_size;  // 0: 8, 1: 16, 2: 32 pixels
  int32_t position;   // the layer position whose cells it takes
  // 4 groups x 32 palettes of converted colours: a layer's colour where
  // its mask keeps it, else transparent.
  alignas(16) uint16_t palettes[4][32][16];
  // Scroll 1 kept colour 15: its cells stay above the objects.
  uint8_t colour15;
};
extern BirchOverlay birch_overlay;

// What the drawers hand the display layer; tests log it.
struct BirchCellSink {
  void (*bind_page)(const TilePage* page);
  void (*bind_palette)(int32_t bank, int32_t palette);
  void (*bind_colours)(const uint16_t* colours, int32_t key);
  void (*draw_cell)(int32_t x, int32_t y, int32_t w, int32_t h, int32_t u, int32_t v, uint32_t flip);
};
// The board glue's own (null restores it).
void birch_set_cell_sink(const BirchCellSink* sink);
