// The linked match's flow: from the linked start, once a frame in game
// task 0 until the match is over, a tree of step tables over the flow's
// counters (step0 set-up and run, step1 select, fight and result, step2 the
// fight's or the result's step, step3 and step4 the sequences'): the select
// and option screens, the rounds at the chosen game speed, and the result
// screen with the versus records. The pause menu's quit ends it through the
// same end byte (game_state.link_end) the result screen sets.
#pragma once

#include <cstdint>

// Runs the linked match until its end byte is set.
void link_versions_wait();
// One frame of the flow's main table (set-up or run).
void link_match_frame();

// The speed step of one game frame: a second step of this frame by the
// speed table's row of `game_speed` (11, past the table, takes row 10) at
// the column `phase`, which moves on (0-9).
int32_t link_speed_step(int32_t game_speed, uint8_t& phase);

// The stage pick of a round's stage set-up: the low two bits of a draw,
// drawn again while they are 3.
uint8_t link_stage_pick_draw();

// One frame of the round-over sequence, the slow motion, the world frame
// and the layers.
void flow_step_run_timer();
// The world frame: the lists reset, the players, shots, general works,
// effects, auxiliary works and the stage.
void vs_world_frame();
