// The three background layers of a stage and the scroll step.
//
// A layer is a map of screen pages (384 x 256 map pixels each) in its
// page-map area, each page a block of cells in its page-graphics area;
// cedar_stage_begin fills each layer's tile RAM from the page map at the
// layer's scroll position (layer 1's tile RAM is the background map the
// probes read, objects/probes.h) and loads the stage's palettes;
// cedar_scroll_update finds the page under the screen in layer 1's map and
// sets the display control word and the status display's form from that
// page's display mode. cedar_stage_begin and cedar_scroll_setup
// (neighbours.h's) are defined here; the frame's layer refresh calls
// cedar_layer_refresh and then cedar_scroll_update. Layers 1, 2 and 3
// here are the native planes 2, 1 and 3.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/stage_areas.h"

// A layer's record: where its stage table, pages and tile RAM lie, its
// work-RAM words and its fill parameters.
struct CedarLayer {
  const uint8_t* stage_table;   // 11 entries of 8 bytes
  uint32_t page_maps, entry_bytes;  // image offset of the page-map area, bytes an entry
  uint32_t pages, block_bytes, pages_end;  // page-graphics area, a block's size, the area's end
  uint32_t tiles, mask;         // tile RAM, coordinate mask
  uint32_t scroll_x, scroll_y, reg_x, reg_y, refresh_x, refresh_y;  // work RAM words
  uint32_t entry_ptr, map_ptr, height_pages, width_pages, height_px, width_px, area;
  uint32_t map_y_offset, step, columns, cells, last_row, page_columns;
  uint32_t cell_column_bytes, cell_row_bytes;  // a cell's place in its block: c x these + r x those
  bool layer2;  // cells are layer-2 block numbers
};
extern const CedarLayer cedar_layers[3];

// Work RAM of the step.
inline constexpr uint32_t kWrLayer1PrevX = 0x74a, kWrLayer1PrevY = 0x74c, kWrLayer1RegCopyX = 0xbfda,
                          kWrLayer1RegCopyY = 0xbfdc, kWrScrollHold = 0x74e;
inline constexpr uint32_t kWrPageRow = 0x738, kWrPageY = 0x73a, kWrPageColumn = 0x734, kWrPageX = 0x736;
inline constexpr uint32_t kWrPlayFlag = 0x0003;  // the scroll step's play flag (the native layer's mark)

// The stage tables, the display-mode table and the layer-2 block records:
// data/layer_tables.cpp. The stage palette block (ours, drawn by the
// builder): cedar_stage_palette_block.
inline constexpr int kCedarStageEntries = 11;
extern const uint8_t cedar_stage_table1[kCedarStageEntries * 8];
extern const uint8_t cedar_stage_table2[kCedarStageEntries * 8];
extern const uint8_t cedar_stage_table3[kCedarStageEntries * 8];
extern const uint16_t display_mode_table[64];
inline constexpr int kCedarLayer2Blocks = 57;
extern const uint8_t* const cedar_layer2_blocks;  // 57 x 16 bytes
inline constexpr uint32_t kCedarStagePaletteBytes = 0x6e00 + 0x400 * 10 + 0x400;
// Stand-in: the stand-in's data file serves the block until the program
// image carries it (standins/program4_stage.cpp).
const uint8_t* cedar_stage_palette_block();  // kCedarStagePaletteBytes

// The areas of a stage's step file and their copy step: machine/stage_areas.h.

// The set-ups: 1 runs 2 (through its forward), 2 runs 3; cedar_layers_setup
// runs 1. A stage number above 10 builds no layer.
void cedar_layers_setup();
void cedar_layer1_setup();
void cedar_layer2_setup();
void cedar_layer2_setup_fwd();
void cedar_layer3_setup();
void cedar_layer3_setup_fwd();
// A frame's refresh of layer L (0-2) as its scroll moved from its
// register words: the tile columns and rows the window took in, filled by
// the set-up's walk (all of it when it moved a window or more); the
// register words := the scroll. Whether it filled any.
bool cedar_layer_refresh(int layer);
// The layer's refresh words (the display's scroll) from its scroll: x - 64
// and ((y + 255) and M) xor M, under its mask.
void cedar_layer_refresh_words(int layer);
// The display control word's bit 15 kept, bit 14 set; a frame's sleep for
// the display to take it; the layers.
void cedar_display_blank_setup();
void cedar_scroll_update();
// Each half h of d1 with the period p of d2's half: h + p above 0xFF00,
// h - p when not below p, once.
void cedar_wrap_pair();
// d1 = [x : y] wrapped: the page row y >> 8 and y & 0xFF, the page column
// x / 384 and x mod 384 into their words.
void cedar_scroll_page_pos();
// d4.w := d4.w / 384, the remainder in d4's high half.
void cedar_div384();
