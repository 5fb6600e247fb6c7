// Directions from the current object (a1) to a point, in the two systems
// counted from +y through +x: 256 steps (0 up, 64 right, 128 down, 192
// left; d6) and the coarse 32 steps (0, 8, 16, 24; d0.w and d6.w), whose
// quarter and half thresholds make it uneven.
#pragma once

// From the object's integer position (+2, +6) to (d0.w, d1.w): d6 (0-255,
// upper bytes 0); d2 and d3 cleared first; a point on the object's row
// goes through cedar_dir_horizontal.
void cedar_obj_dir_to_point();
// d6 := 64 when d0.w is not left of the object's x, else 192; d0.w := d0.w
// - the object's x.
void cedar_dir_horizontal();
// From the origin (d4.w, d5.w) to the point (d0.w, d1.w): d0.w = d6.w =
// 0-31; d1-d5 scratch.
void cedar_dir32_to_point();
// The same from the object's integer position.
void cedar_obj_dir32_to_point();
// To the player's copied position (the 256-step form is neighbours.h's
// cedar_obj_dir_to_player).
void cedar_obj_dir32_to_player();
