// The helpers every moving thing of the game uses, on the common header of
// its record, named by handle (the record's address + 16): animation
// scripts, 16.8 fixed-point motion, the visibility test and far removal,
// the kind change, the free-slot stacks of the enemy, block and missile
// pools, and the probes of the background layer for floors, walls and
// ladders.
#pragma once

#include <cstdint>

#include "titles/ilex/core/pools.h"
#include "titles/ilex/data/rom_layout.h"

namespace ilexhelp {
using ilexrom::kSecondFloorProbe, ilexrom::kFloorProbe, ilexrom::kVisibilityBox, ilexrom::kKindRows,
    ilexrom::kEntrySizes;
// Bank 4: by tile code as a signed byte around the middle of each table.
inline constexpr uint32_t kFloorMiddle = ilexrom::kFloorHeights + 0x80, kRightMiddle = ilexrom::kRightWalls + 0x80,
                          kLeftMiddle = ilexrom::kLeftWalls + 0x80;
// Scratch of the probes.
inline constexpr uint32_t kProbeX = 0x00EC, kProbeY = 0x00EE, kTileRow = 0x00EB, kTileMark = 0x00EA;
inline constexpr uint32_t kInTileX = 0x00E8, kInTileY = 0x00E9;
}  // namespace ilexhelp

void ilex_anim_step(uint32_t handle);
void ilex_anim_start_facing(uint32_t handle, uint32_t table);
void ilex_anim_set(uint32_t script, uint32_t handle);
void ilex_anim_set_next_state(uint32_t handle, uint32_t script);
void ilex_anim_set_step(uint32_t handle, uint32_t script);
void ilex_anim_show(uint32_t handle, uint32_t frame);

void ilex_obj_test_visible(uint32_t handle);
void ilex_obj_remove_far(uint32_t handle);
void ilex_obj_set_kind(uint32_t kind, uint32_t handle);
void ilex_obj_add_x(uint32_t handle, uint32_t velocity);
void ilex_obj_add_y(uint32_t handle, uint32_t velocity);
void ilex_obj_sub_x(uint32_t handle, uint32_t velocity);
void ilex_obj_move_by_facing(uint32_t handle, uint32_t table);
void ilex_obj_move_by_own_table(uint32_t handle);
// One axis of a box test: a box {x offset, x span, y offset, y span}
// (16-bit each) holds another object when offset + the owner's coordinate
// - the other's lies in 0..span, for x at `axis`, for y at `axis` + 4.
inline bool ilex_box_axis(uint32_t axis, uint16_t owner, uint16_t other) {
  return uint16_t(ilex_rd16(axis) + owner - other) <= ilex_rd16(axis + 2);
}

// Takes: 0 and a handle, or 1 (nothing changed) for an empty stack, the
// missile stack too. Releases onto a full stack are refused and reported.
int32_t ilex_pool_pop_enemy(uint32_t* handle);
int32_t ilex_pool_pop_block(uint32_t* handle);
int32_t ilex_pool_pop_missile(uint32_t* handle);
void ilex_pool_push_enemy(uint32_t handle);
void ilex_pool_push_block(uint32_t handle);
void ilex_pool_push_missile(uint32_t handle);
int32_t ilex_pool_pop(const IlexPool& pool, uint32_t* handle);
void ilex_pool_push(const IlexPool& pool, uint32_t handle);

// The background cell under the probe point in scratch.
struct IlexTileSpot {
  uint32_t tile;  // address in the background layer
  uint8_t x, y;   // position within the tile
};
IlexTileSpot ilex_tile_locate();
int32_t ilex_probe_floor(uint32_t handle, int32_t* depth);
int32_t ilex_probe_wall_right(uint32_t handle, int32_t* depth);
int32_t ilex_probe_wall_left(uint32_t handle, int32_t* depth);
int32_t ilex_probe_ladder_feet(uint32_t handle);
int32_t ilex_probe_ladder_below(uint32_t handle);

// The next value of a list whose read position is the 16-bit word at
// `position`, where a byte 0 is followed by the address the list goes on
// at: a chain of more than 16 such jumps in one read stops there and reads
// as `instead` (reported once through `reported`, naming `what`).
uint8_t ilex_jump_list_next(uint32_t position, uint8_t instead, bool& reported, const char* what);
