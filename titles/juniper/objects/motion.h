// What the enemies' behaviours are built from (each on the object slot IX
// with its sprite IY: the direction at +1, the target direction at +2, the
// fractions of P and Q at +3 and +4, the kind in the low nibble of +5, the
// speed index at +10, the aiming script and its step at +11 and +12, its
// frames at +13, the re-aim period at +14, the reference point at +15):
// the velocity of a direction from the speed tables, the moves that follow
// the scroll velocities, the reference points around the player and the
// aim at them, the aiming scripts and re-aim timers, the speed adjustment,
// the animation by kind, the random numbers and the attract scenes' object
// lists.
#pragma once

// DE = the P velocity, BC = the Q velocity (8.8) of direction +1 at speed
// +10.
void juniper_velocity_of_direction();
// The position moves by the direction's velocity, P also by the scroll
// velocity 0xE109.
void juniper_move_by_direction();
// +6..+9 = the direction's velocity (P high, P low, Q high, Q low).
void juniper_store_velocity();
// +6..+9 = 0: the object holds still (the scroll aside).
void juniper_stop_velocity();
// The next pair of a path: path +11 of the pointer table at HL, its pair
// at step +12 (then +12 + 1), the first byte in D and the second in E.
void juniper_path_pair();
// P follows 0xE109, Q goes half a pixel towards -Q.
void juniper_drift();
// Q half a pixel towards -Q, P against the background's word 0xE10B.
void juniper_drift_special();
// +0 = 0 and the sprite's P = 0 (hidden).
void juniper_free_object();

// Every 16 frames: the 13 reference points 0xE380 from the ship's sprite.
void juniper_update_aim_points();
// A = the direction from the sprite to reference point +15 (or point 0,
// the ship's).
void juniper_aim_at_point();
void juniper_aim_at_player();

// The step of aiming script +11 at +12: +13 and +15 from it, or, at its
// end, bit 6 of +5 set and +13 = 0xFF.
void juniper_aim_script_step();
// Kind 4's cycle in place of a script.
void juniper_kind4_cycle();
// The re-aim timers (nothing once the script has finished): on +8 with
// period +14, the same also marking a target in the other half-turn (bit 7
// of +7), and every 8 frames.
void juniper_reaim_periodic();
void juniper_reaim_half_plane();
void juniper_reaim_every_8();
// Every 8 frames: faster (to 12) while the target direction is near, slower
// by 2 (from 6 on) while it is far.
void juniper_speed_adjust();
// The sprite's code (and attribute) from the kind's table.
void juniper_animate_by_kind();

// A = the next random byte; the seed's 10 bytes into the generator.
void juniper_random();
void juniper_seed_random();

// The object list at HL into the enemy slots 0xE200 and their sprites
// 0xEF20, at most nine records.
void juniper_load_object_list();
