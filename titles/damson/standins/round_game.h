// Stand-in until DAMSON IX (around the fight) replaces it and round_game.cpp:
// the round start (it holds the flow until the round call ends), the
// round-over display (the banner of how the round ended, the winner's
// notice, the tally lines after a round a human won), the versus caption,
// the pause step's forwarder, the ending's caption and the title's
// versus works; and, until DAMSON XII (player control), the shot runner.
#pragma once

#include <cstdint>

void round_intro_step();
void flow_step_run_next();
void shot_run_all();
int32_t pause_screen_step_b();

void demo_step_run_b();
void flow_wait_step_b();
void round_end_substep();
void msg_screen_step();

// The title's pieces: a 64-colour palette and 17 works of routine 112.
void versus_effects_spawn();
