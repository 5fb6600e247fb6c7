// Stand-in until SEQUOIA IV (player join, continue and ranking entry): the
// players' entry tasks and the score reset, each keeping the contract the
// craft and the flows rely on.
#pragma once

#include <cstdint>

// The bodies of tasks 5 and 6, which end at once as a finished entry would.
void sequoia_entry_task_p1();
void sequoia_entry_task_p2();
// The player's score 0 and shown.
void sequoia_player_score_reset(int32_t player);
