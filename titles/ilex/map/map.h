// ILEX's background map and camera. The stages lie in one world map of
// screen numbers (bank 2 at 0x4000-0x41FF: 16 rows of 32 screens, a map
// position being the address of its screen number); screen m's 64 block
// numbers lie at 64m of bank 0 (eight columns of eight blocks, the bottom
// block first), its block set's base B at 0x4200 + 2m (bank 2), and block b
// of the set is 8 bytes at 0xE000 + B + 8b: tile codes c0-c3 (c0 the lower
// left cell, c1 the upper left, c2 the lower right, c3 the upper right) and
// their attributes. A map position's low five bits are its column; bits
// 0-8 wrap as a whole when a row is added or removed; bits 9-15 never
// change.
//
// The background layer holds 32 x 32 cells of 16 x 16 pixels, column after
// column; world y grows upwards, so a cell one address higher lies 16
// pixels lower. The camera record (handle 0x0640) follows the player; each
// time it crosses a 16-pixel line one new column or row is built from three
// screens into a staging strip and copied into the layer, 128 pixels
// beyond each side of the view, and a new map column fires its map event
// (palette request, sound code, stage-script parameter: 4 bytes a map
// position at 0x4300 + 4 x map_cursor, bank 2).
#pragma once

#include <cstdint>

namespace ilexcam {

inline constexpr uint32_t kHandle = 0x0640, kRecord = 0x0630;
// The camera record's bytes (from the record's first byte).
inline constexpr uint32_t kState = 3, kStep = 4, kSub = 5, kX = 6, kY = 9, kVspeed = 12, kNextMapPos = 14,
                          kColParity = 16, kRowParity = 17, kRightCounter = 18, kLeftCounter = 19,
                          kUpCounter = 20, kDownCounter = 21, kEventDirection = 22, kFillCount = 23, kRowPos = 24,
                          kNextRowPos = 26, kRowOffset = 28, kNextRowOffset = 29, kColumnOffset = 30,
                          kNextColumnOffset = 31;

// The work-RAM fields.
inline constexpr uint32_t kMapPos = 0x006C, kMapCursor = 0x0091, kAirborne = 0x0099;
inline constexpr uint32_t kColumnDirection = 0x002A, kRowDirection = 0x002B;
inline constexpr uint32_t kXMin = 0x0058, kXMax = 0x005A, kYMax = 0x005C, kYMin = 0x005E;
inline constexpr uint32_t kColumnCount = 0x00B8, kNextColumnCount = 0x00B9, kRowCount = 0x00BA, kNextRowCount = 0x00BB;
inline constexpr uint32_t kLastMusic = 0x00BD;
// The layer cursors (current, then next, 16-bit each): the right and the
// left column's, the upper and the lower row's copy destinations.
inline constexpr uint32_t kRightCursor = 0x00C0, kLeftCursor = 0x00C4, kUpCursor = 0x00C8, kDownCursor = 0x00CC;
// The staging strips: columns (three screens one above the other, 16
// cells each) and rows (three side by side); attributes 48 bytes higher.
inline constexpr uint32_t kColumnStrips = 0x0380, kColumnStripsEnd = 0x03B0;
inline constexpr uint32_t kRowStrips = 0x03E0, kRowStripsEnd = 0x0410;
inline constexpr uint32_t kStripAttributes = 48;
// The map-event record (the stage scripts' first record).
inline constexpr uint32_t kEventRecord = 0x0660;

// The data image's map (bank 2), bank 0's screens and the blocks.
inline constexpr uint32_t kWorld = 0x4000, kWorldEnd = 0x4200;
inline constexpr uint32_t kBlockSetBases = 0x4200;
inline constexpr uint32_t kMapEvents = 0x4300;
inline constexpr uint32_t kBlocks = 0xE000;
inline constexpr uint32_t kScreenBytes = 64;
// The copy destinations by direction (0 right or up, 1 left or down): the
// address of the cursor each copy writes from.
inline constexpr uint32_t kColumnDestinations = 0x84D6, kRowDestinations = 0x8951;
// The vertical speeds: {upwards, downwards}, 16-bit 8.8 each.
inline constexpr uint32_t kSlowSpeeds = 0x7FAD, kMiddleSpeeds = 0x7FB1, kFastSpeeds = 0x7FB5;

// Map positions' neighbours.
constexpr uint32_t NextColumn(uint32_t p) { return (p & 0xFFE0) | ((p + 1) & 0x1F); }
constexpr uint32_t PreviousColumn(uint32_t p) { return (p & 0xFFE0) | ((p - 1) & 0x1F); }
constexpr uint32_t NextRow(uint32_t p) { return (p & 0xFE00) | ((p + 32) & 0x1FF); }
constexpr uint32_t PreviousRow(uint32_t p) { return (p & 0xFE00) | ((p - 32) & 0x1FF); }

}  // namespace ilexcam

// The camera's step (both callers, the objects frame and the stage flow):
// state 0 the fill (result 1 when done), state 1 the follow.
int32_t ilex_camera_step();
int32_t ilex_camera_fill(uint32_t step);
void ilex_camera_follow();
void ilex_draw_column_right();
void ilex_draw_column_left();
void ilex_draw_row_up();
void ilex_draw_row_down();
void ilex_cursor_commit();
void ilex_cursor_init();
void ilex_cursor_counts();
// The map event of the map column at map_cursor (direction 0, 1, 255, 32 or
// 224) on the camera record `handle`.
void ilex_map_event(uint32_t handle, uint8_t direction);
// Service command 6: the screen at map_pos and its left neighbour drawn whole.
void ilex_draw_map_screens(uint8_t);

// The map leaves: the new strip built, then the counters, map positions and
// layer cursors advanced after the copy.
void ilex_scroll_right(uint32_t handle);
void ilex_scroll_left(uint32_t handle);
void ilex_scroll_up(uint32_t handle);
void ilex_scroll_down(uint32_t handle);
void ilex_scroll_right_step(uint32_t handle);
void ilex_scroll_left_step(uint32_t handle);
void ilex_scroll_up_step(uint32_t handle);
void ilex_scroll_down_step(uint32_t handle);
// The strip builders: one half (by bit 0 of `edge`) of a block column or a
// block row (by bits 1-3) of the screen at map position `position`, into 16
// cells at `strip`.
void ilex_build_column_strip(uint32_t strip, uint32_t position, uint8_t edge);
void ilex_build_row_strip(uint32_t strip, uint32_t position, uint8_t edge);

// The direction code from the object `handle` to the player (the aiming
// tables at 0x8EAF-0x8EBF, 4 bytes each by the signs of dx and dy).
uint8_t ilex_aim_at_player(uint32_t handle);
namespace ilexaim {
inline constexpr uint32_t kSteep = 0x8EBB, kRising = 0x8EB7, kDiagonal = 0x8EBF, kLevel = 0x8EB3, kShallow = 0x8EAF;
}  // namespace ilexaim
