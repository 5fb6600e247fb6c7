// The resets that put every screen and game of DAMSON in a known state, and
// the screen-level effect runners of the title and select screens.
#pragma once

#include <cstdint>

struct PlayerWork;

void screen_state_reset();
// Background layers 1-3 at 0, then 3 frames (from a game task).
void screen_records_reset();
void round_state_init();
void side_activate(PlayerWork& player);
void bg_layers_reset(int32_t ignored);
// Each runs the active effect works whose routine is in its set (the
// screen frames' and the title drawing's sets are the module record's).
void eff_run_screen_routines();
void eff_run_title_routines();
void eff_run_routine112();
void round_load_hook();
void screen_music_hook();
