// The screens between two fights of the one-player game: the opponent map,
// the pre-round step with the stage load, the round start, the next round,
// the post-match win screen, the ending, the end of the game, the
// challenger sequence and the link result; and the local continue screen.
// Each is a step routine of the flow's levels, run once a task step.
#pragma once

#include <cstdint>

void flow_wait_step();
void flow_round_end();
void round_start_run();
void next_round_run();
void flow_substep_run();
void flow_substep_run_b();
void ending_step();
void game_end_run();
void challenger_run();
void link_result_run();
void continue_step_run();
void win_quote_pick();
