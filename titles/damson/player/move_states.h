// A human player's action states 0-4: standing neutral and walking,
// crouching and standing up, the jump (take-off, flight, air attack,
// landing, wall jump), turning round and guarding, with the enter routines
// the other states, the character code and the computer use, and the
// walk-speed and jump tables by version and character.
#pragma once

#include <cstdint>

// The walk-speed pair (forward, back; 8.8, for a fighter facing left) and
// the jump rows (forward, back, straight: vx, ax, vy, ay) by table and
// character; table 0 NORMAL's, 1 ASPEN's and DAMSON's.
// A direction past the rows (3, the released right) takes the straight row.
extern const int16_t kWalkSpeeds[3][12][2];
const int16_t* plr_jump_row(int32_t table, int32_t character, int32_t row);

void plr_neutral_run();
void plr_crouch_run();
void plr_jump_run();
void plr_turn_run();
void plr_guard_run();

void plr_neutral_enter();
void plr_turn_enter();
void plr_crouch_enter();
void plr_jump_enter();
void plr_guard_enter();
void plr_crouch_guard_enter();
void plr_fall_enter();

// The stand-or-walk step of the neutral state.
void plr_walk_step();
// anim_set of `group` at the current frame's marker (the low byte of its
// attribute), keeping the frame's time left.
void anim_keep_timer(uint8_t group);

// sub_index by the held direction: 1 right, 0 left, else released (2 added).
void plr_held_dir_update();
// The opponent's shot coming at the player (ASPEN and DAMSON: within 224
// pixels coming, 112 going away; NORMAL: 224).
bool plr_shot_threat();
bool plr_guard_wanted();
