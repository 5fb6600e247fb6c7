// The end of a round for each player: the win, lose and draw poses once the
// round is decided (action states 8 and 9), and the knock-out fall of a
// finished player (routine0 2); each sets pose_done when it rests.
#pragma once

#include <cstdint>

// The pose of the round's result for this side (a bonus stage by its own
// rules), through plr_round_over_set.
void plr_round_over_enter();
// pose_kind, routine1 (8 the win pose, 9 the others), steps 0, group 1.
void plr_round_over_set(uint8_t kind, uint8_t routine1);
void plr_round_over_run();
void plr_state_out();
