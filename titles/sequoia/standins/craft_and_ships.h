// Stand-in until SEQUOIA IV (the large ships, player join, continue and
// ranking entry): the players' entry tasks, the explosion burst, the score
// reset, the large ships' flags and their events and routines. Each keeps
// the contract the play task and the flows rely on.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The large ships' flags and their escort's ship: beaten, armed by a stage
// event, the enemies' flight; the escort list and the ship being escorted.
extern uint8_t sequoia_ship_beaten;
extern uint8_t sequoia_ship_armed;
extern uint8_t sequoia_enemies_flee;
extern uint8_t sequoia_ship_index;
extern SequoiaObject* sequoia_ship_record;

// The bodies of tasks 5 and 6, which end at once as a finished entry would.
void sequoia_entry_task_p1();
void sequoia_entry_task_p2();
// The spray of debris at (x, y): nothing yet.
void sequoia_explosion_burst(int32_t x, int32_t y);
// The player's score 0 and shown.
void sequoia_player_score_reset(int32_t player);

// The large ships' spawn events and script-call routines 517-556, each
// doing nothing and counted; the routine or event of an id, or none.
extern int32_t sequoia_standin_calls_ships;
SequoiaRoutine sequoia_standin_ship_routine(int32_t id);
SequoiaRoutine sequoia_standin_ship_event(int32_t id);
