// What the mode actions call of the player's own routines and of the
// object services beside them.
#pragma once

#include <cstdint>

// The pool-F draw: visible (+36) when x - scroll x + 32 lies in 0..432 and
// y - scroll y + 16 in 0..288; a visible object onto its kind's list.
void cedar_obj_draw_f();
// The aura companion: a pool-G object made type 7 at the player, 8 lower
// (players/special.cpp).
void cedar_spawn_type7();
// d1 = a cell's graphics code: true (d1 kept) when it is a ladder cell
// (1984-2047) and the streaming flag is 0, else false and d1 := 0
// (players/ladders.cpp).
bool cedar_player_ladder_cell();
// d0 = a shot variant (0-3), a1 = the shooter: a type-13 shot while fewer
// than 4 are out; sound 49 in any case.
void cedar_spawn_f13();
