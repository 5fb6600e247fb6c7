// A work's sprite as packets of the current draw buffer: its frame found in
// its bank and placed on the screen, its pattern made sure of in video memory
// (the cell cache and decode queue of the screen layers), emitted as a run of
// 16 x 16 cells, flipped or turned, as a grid of ready cells, as one turning
// quad, or as a fighter with its attached parts and ground tiles. The draw
// registers (the scratch work's) say where: `draw_work` and `ot_depth` are the
// caller's.
#pragma once

#include <cstdint>

#include "titles/damson/work/player_work.h"
#include "titles/damson/work/work_record.h"

// Bytes of a fighter frame record (24 bytes) the drawing reads.
enum : int {
  kFrameDrawAttr = 15,     // XORed into the draw attribute
  kFrameLift = 16,         // lifts the sprite when the draw attribute has bit 0 or 1
  kFrameOffsetIndex = 19,  // bit 7: add the offset table's pair of the low bits
  kFrameGroundTiles = 20,  // the mosaic entry of the fighter's ground tiles (0: none)
  kFramePartWord = 22,     // the attached parts' word (16-bit)
};

// `attr` 111 asks for the shot list's rule: attribute 0, and a pattern not
// cached or changed is decoded again.
inline constexpr int8_t kShotListRule = 111;
void work_frame_draw(WorkRecord* work, int8_t attr);
void work_screen_pos(int16_t y);
void cell_rotate(int16_t x, int16_t y);
// The run's texture-page word, 0 when nothing was emitted.
uint16_t cell_sprites_emit(WorkRecord* work);
// A grid work's cells; the next cell number.
int32_t cell_grid_draw();
void plr_draw(PlayerWork* fighter);
// One attached part of the work being drawn; 1 when it was drawn.
int32_t part_draw(WorkRecord* part);
void plr_ground_tiles_draw(PlayerWork* fighter);
void rot_quad_draw();

// The directions of cell_rotate: 16 of 22.5 degrees (5-15 by the symmetry of
// 0-4), then fine angles for the low nibbles 1-6.
struct RotationPair {
  int16_t cos, sin;
};
inline constexpr int kRotationPairs = 22;
extern const RotationPair kRotationTable[kRotationPairs];

// The common frames' palettes (frames 0x800-0x806).
inline constexpr uint8_t kCommonFramePalettes[7] = {15, 15, 15, 9, 24, 24, 24};

// The per-side copies of the fighters' frame_changed the parts draw with.
extern uint8_t fighter_draw_bytes[2];
// Packets the general space had no room for.
extern uint32_t draw_packets_dropped;
