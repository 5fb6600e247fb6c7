// The background map's probes: how far a point lies from the surface
// below it within its 8-row unit. The map is layer 1's tile RAM
// (kCedarPlane2, 64 x 64 cells of 16 pixels over 1024 x 1024, a point's
// column X in d0's high half, its row R, growing down, in the low half);
// a cell is {graphics code, collision word}: bits 10-15 of the collision
// word its shape (0 none), bit 9 its layer. Shape n is 8 bytes of the
// stage's shape table (the pointer at work RAM +0x06B4): byte (R & 8) / 2
// + (X & 0xC) / 4, bit R & 7 set where that row of the 4-pixel strip is
// solid.
//
// Distances (d1.w): 0 the point on the last free row above the solid, +n
// n rows inside it, -n n rows above that row, -8 no surface in the unit.
// The probes keep d0. cedar_bg_cell_probe and cedar_bg_cell_probe_next
// are neighbours.h's.
#pragma once

#include <cstdint>

// mask(r): rows 0..r of a unit.
inline constexpr uint8_t cedar_bg_row_masks[8] = {1, 3, 7, 15, 31, 63, 127, 255};
// The distance of row r from the surface of the strip byte s (s not 0).
int16_t cedar_bg_surface_distance(uint8_t s, uint32_t r);

// The layer forms: a cell counts only when its layer bit is bit 7 of d4.
bool cedar_bg_layer_probe();
void cedar_bg_layer_probe_next();
// d4.b := the current object's +8, then the layer probe (two entries) or
// its look-ahead.
bool cedar_obj_flag8_probe();
bool cedar_obj_flag8_probe_b();
void cedar_obj_flag8_probe2();
// d2.w := the point's collision word & 0xFE00.
void cedar_bg_cell_bits();
// d2.b := the strip byte of the point in the shape of the collision word
// d2.w (a3 at it); 0 for none, else mask(R & 7), also in d1.b.
uint32_t cedar_bg_shape_row();
// d1.w := the 0 bits of d1.b; d2-d4 clobbered (d4.w 0).
void cedar_bg_row_distance();
// d1.w := the point's collision word, a3 at it.
void cedar_bg_cell_read();
// d1.w := the graphics code & 0x3FFF of the cell at the object's box point
// d1.w rows up (cedar_obj_cell_code), or at +30, 4 or 8 - +30.
void cedar_obj_cell_code();
void cedar_obj_cell_code_top();
void cedar_obj_cell_code_4();
void cedar_obj_cell_code_low();
// +8 bit 7 := the layer of the floor cell under the object's box (its
// right lower corner, else its left), or kept when both cells are empty.
void cedar_obj_layer_update();
