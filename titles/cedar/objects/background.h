// The background map's cells and the probe points of an object's box.
//
// The map is the second plane's cell array (kCedarPlane2): 64 x 64 cells
// of {code, attribute} words over 1024 x 1024 pixels. An attribute's bits
// 10-15 are the cell's collision shape (0 free), bit 9 its layer flag; a
// cell with any of bits 9-15 set is scenery for the layer probes. Lookups
// take a position pair: u = x (0-1023) in the high half, v = the mirrored
// y, -(y) AND 0x3ff, in the low half; the cell offset is (v AND 0x300) x 16
// + (v AND 0xf0) / 4 + (u AND 0x3f0) x 4.
#pragma once

#include <cstdint>

// d1.w := the cell offset of the pair in d0 (d0 and d2 kept).
void cedar_bg_cell_offset();
// d0 = x high, plain y low: d0.w := the cell's six shape bits (0 free),
// d1 := its offset; a1 kept.
void cedar_bg_cell_solid();
// The probe points from the box centre d6 and the box entry a4 (byte 2
// the half extent along v, byte 3 along u): one half of d0 changed.
void cedar_probe_lo_plus();
void cedar_probe_lo_minus();
void cedar_probe_hi_plus();
void cedar_probe_hi_minus();
// The same for a caller that has exchanged the halves of d0 and d6: byte 3
// into the low halves, then both exchanged back.
void cedar_probe_hi_plus_swapped();
void cedar_probe_hi_minus_swapped();
// +8 bit 7 := the layer flag of the scenery at the probe box's lower edge
// (at u + byte 3, then at u), or kept when both cells are clear; d1.b =
// the new bit 7.
void cedar_obj_bg_layer();
// +8 bit 7 := 1 when the cell under the probe box's lower edge (at u +
// byte 3, then at u) is a raised-floor cell (bit 9), else 0.
// cedar_obj_floor_bit is neighbours.h's.
// Pushes the object along y out of the scenery under its probe box's lower
// edge (the deeper of the probes at u + and - byte 3, v + byte 2, the box
// centre following), again while a probe finds a depth and the object
// stays on screen: d0.w := 1 when it ends clear and on screen; off screen
// d0 is as the last probe left it. Shapes that push back and forth are cut
// after more passes than a map column has cells, with a diagnostic.
void cedar_obj_bg_push_out();
// d1.b := the layer flag of the scenery at the player's own box (+28..+31
// of the player record), or the player's +8 bit 7 when both cells are
// clear; nothing stored.
void cedar_player_bg_layer();
// The layer (0x80 or 0) of the floor cell under the box of the record o
// (+28 its signed y offset, +29 x offset, +30 half height, +31 half
// width): its right lower corner, else its left; -1 when both are empty.
int cedar_box_floor_layer(uint32_t o);
