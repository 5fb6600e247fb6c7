// The screen layers: the frame's draw lists become packets of the current
// draw buffer (the effect layers at their depths, the shots, the general
// works, both fighters, the front one at depth 6), and the pattern cell
// cache that keeps decoded sprite patterns in video memory from frame to
// frame, with the decode queue that fills it (uploaded at the frame's end).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"

// The depth of effect layer 0-7 by the game state's front side, and of
// general list 0 or 1.
uint8_t eff_layer_depth(int32_t layer);
uint8_t back_list_depth(int32_t list);

// Empties the draw lists and, unless an extra logic step runs, ages the cache.
void screen_layers_reset();
// The text layer (selecting the current buffer's area), then the stage
// rectangles, the draw lists and the fighters.
void screen_layers_emit();
// The same without the text layer (the area selected all the same).
void screen_layers_emit_b();
void screen_layers_draw();
void screen_layer_link_bg();
void eff_layers_draw();
// The opening demonstration's and the attract screens' form: the turning
// quads drawn as such, the shots without the shot rule, no stage-13 rule.
int32_t eff_layers_draw_b();
int32_t eff_layers_emit_b();
void plr_sprites_draw();

// The pattern cell cache: 32 entries of cells of 64 x 16 texels in two groups
// of 16 (a run of n entries has state -n while seen this frame, positive
// while not yet seen, 0 free); the start entry keeps its frame and attribute.
struct PatternCacheEntry {
  int8_t state;
  uint8_t attribute;
  int16_t cell_code;
  pf::Ptr32<const uint8_t> owner;
};
inline constexpr int kCacheEntries = 32, kCacheGroup = 16;
struct PatternCellCache {
  PatternCacheEntry entries[kCacheEntries];
};
extern PatternCellCache pattern_cell_cache;
// The start codes: group 1's entry i at (960, 256 + 16 i), group 2's at
// (960, 16 i); each side's fighter cell.
int16_t pattern_cache_start_code(int32_t entry);
inline constexpr int16_t kFighterCell[2] = {0x401B, int16_t(0x801B)};

void pattern_cache_age();
// 0 found (cell_code its code, its entries seen), -1 not.
int32_t pattern_cache_find();
// Takes a free run for the current frame record (true); nothing when none is
// free (cell_code kept).
bool pattern_cache_alloc();
// Decodes the frame's pattern into the pattern buffer and queues its upload
// at cell_code; false when the queue is full or the buffer has no room (the
// work's frame_changed then stays set and it is decoded later), and when the
// pattern does not decode (reported once; nothing is uploaded and
// frame_changed is cleared).
bool pattern_decode_queue(const uint8_t* frame);
// Whether a decode can be queued now.
bool pattern_decode_room(uint32_t rows);

// The pattern buffer: a frame's decoded patterns, 128 bytes a row; its cursor
// returns to the start at every draw_buffer_select.
inline constexpr uint32_t kPatternBufferBytes = 96 * 1024;
extern uint8_t pattern_buffer[kPatternBufferBytes];

void draw_buffers_init();
void eff_list_reset();
void fighter_gfx_reset();
