// Moving the current object (a1) by its speeds and picking one of its four
// travel directions (+68: 0 toward +y, 1 +x, 2 -y, 3 -x; odd horizontal).
// cedar_obj_move and cedar_obj_accel_move are neighbours.h's.
#pragma once

// Speed x and y := the pair of direction +68 (or of the index in d0's low
// byte) in the 4-byte entries {x, y} of the table at +70.
void cedar_obj_dir_speed();
void cedar_obj_index_speed();
// a0 = a table, d0.w = an index: d0.w := index x 4, speed x and y := the
// entry's words; a0 ends at the entry + 2.
void cedar_speed_from_entry();
// The first active pool-F object with +19 bit 1 that crosses near the
// object sets +68 to step out of its path: d0 = 1, else 0 and +68 kept.
void cedar_obj_dodge_pool_f();
// d2.b := the motion direction of the object a0: 3 or 1 by its x speed's
// sign when it moves in x, else 0 or 2 by its y speed's (only the parity
// means anything).
void cedar_obj_motion_dir();
// Outside the screen's band (x - scroll x + 48 within 0..480, y - scroll y
// - 32 within 0..192): +68 := the way back, d0 = 1; inside d0 = 0.
void cedar_obj_screen_return_dir();
// d0 := 1 when the object is outside the band of its axis (x - scroll x
// within 48..336 for an odd +68, y - scroll y within 32..224 for an even
// one), else 0.
void cedar_obj_outside_band();
// +68 := 3 when the player's x is left of the object's, else 1.
void cedar_obj_face_player_x();
