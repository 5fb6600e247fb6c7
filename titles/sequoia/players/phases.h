// The craft's scripted phases, the routines of the state table beside the
// flight: absent (the entry task starts), shot down, re-entry from below,
// the stage change, the somersault after a large ship is beaten, the fly
// off at the stage's end, the taxi to the deck and the take-off. Each walks
// its step table of the craft data (data/craft_data.h) with the one
// stepping routine, sequoia_step_walk.
#pragma once

#include <cstdint>

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

void sequoia_player_absent(SequoiaPlayer& p);
void sequoia_player_shot_down(SequoiaPlayer& p);
void sequoia_player_reenter(SequoiaPlayer& p);
void sequoia_player_stage_change(SequoiaPlayer& p);
void sequoia_player_somersault(SequoiaPlayer& p);
void sequoia_player_fly_off(SequoiaPlayer& p);
void sequoia_player_taxi(SequoiaPlayer& p);
void sequoia_player_takeoff(SequoiaPlayer& p);

// The 3 x 2 block at the bottom of the field the stage change rises from
// and a landing shows: the craft's two records and the four records twelve
// records after the player's (player 2's are player 1's shot records 5-8),
// at x 48 (player 1) or 160 (player 2), the top row at y 16, the bottom at
// 0, with codes k, k + 1, k + 2 and k + 8, k + 9, k + 10.
void sequoia_player_block_layout(SequoiaPlayer& p, uint8_t code);
// The four records of the block beyond the craft's own two.
SequoiaObject& sequoia_player_block_part(SequoiaPlayer& p, int32_t k);

// The destruction rate a stage ends with (0-100): 100 once the ship is
// beaten, else the destroyed share of the formation weight spawned.
uint8_t sequoia_stage_rate();
