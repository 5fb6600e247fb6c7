// Stand-in until SEQUOIA IV (the players' craft and phases, the player
// phase, the large ships, player join, continue and ranking entry): the
// craft's state table in its simplest form, the player phase, the entry
// tasks, the explosion burst, and the flags and fields those parts keep.
// Each keeps the contract the play task and the flows rely on.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The craft code's flags: copied into the craft each frame, set when a
// craft's explosion ends in the demo, set while one craft is down and the
// other not flying, and the state the stage events ask both craft to enter.
extern uint8_t sequoia_shadows_on;
extern uint8_t sequoia_demo_over;
extern uint8_t sequoia_partner_down;
extern uint8_t sequoia_state_request;
// The large ships' flags and their escort's ship: beaten, armed by a stage
// event, the enemies' flight; the escort list and the ship being escorted.
extern uint8_t sequoia_ship_beaten;
extern uint8_t sequoia_ship_armed;
extern uint8_t sequoia_enemies_flee;
extern uint8_t sequoia_ship_index;
extern SequoiaObject* sequoia_ship_record;
// Nonzero while a special attack runs.
extern uint8_t sequoia_special_active;
// The ranking entry's counter and state of each player.
extern uint8_t sequoia_entry_counter[2];
extern uint8_t sequoia_entry_state[2];

// The craft's state routine of the player: state 0 waits, 14 parks on the
// deck, 16 goes straight to 2, and 2 flies by the player's input byte
// within x 16-208 and y 18-208 as codes 32 and 33.
void sequoia_player_state_run(int32_t player);
// The player phase: the play task goes back to its input phase.
void sequoia_players_phase();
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
