// The players' ships: the second and third steps of the logic pass (the
// ships' controls, moves, push, bomb, halo and flashes; their shots), and
// the ships' contact with objects, which the object walk calls.
//
// Ship records: player 1's four at 0xF000, player 2's at 0xF080 (the two
// halves, then the halo and the explosion's other quarters); shots: three
// per player from 0xF100 and 0xF180.
#pragma once

#include <cstdint>

// Step 2: the explosions, the controls (the ports in a game, the recorded
// streams in the demo), the push, each ship's move, the bomb, the halo and
// the boss flash; hands over to hazel_player_shots_step.
void hazel_player_step();
// The low four control bits of A to 0xE282 and the move of that entry of
// the direction table for the ship at IX.
void hazel_player_direction();
// The 16 moves by the control bits (+x, -x, -y, +y), each ending in the
// move's finish with its target pose in E (the entries that move nothing
// leave E as it is).
using HazelMove = void (*)();
extern const HazelMove HazelDirectionTable[16];
// The ship at IX: its pose stepped towards E, limited to the playfield, its
// second half placed, the aim point set.
void hazel_player_move_finish();
// The four-sprite explosion of the record at IX (state 192).
void hazel_anim_step();

// Step 3: each player's fire and shots; hands over to hazel_objects_step.
void hazel_player_shots_step();
// Shots at IX, ship at IY, controls in A.
void hazel_player_fire();
// Shot at IX, ship at IY: true when a shot left.
bool hazel_shot_launch();
void hazel_shot_move();

// Object at IX against the ship at IY.
void hazel_player_contact();
void hazel_player_contact_large();
// The ship at IY explodes (its four records), sound 4.
void hazel_ship_explode();
// Vibration pattern `pattern` for `player` (slot 10 for player 1, 9 for
// player 2).
void hazel_player_vibration(int32_t player, int32_t pattern);
