// The versus screen shown before a match, once a frame by the flow's
// counters (step3 the screen's step, step2 raised to leave it, timer3 its
// timer), in two forms: the wireless one (the versus caption and both names
// on the versus colours, a held attack button halving its wait) and the
// local one (the name plates, side markers and portrait pieces over
// background layer 2's second screen, the sides' fighter colours).
#pragma once

#include <cstdint>

#include "titles/damson/system/game_data.h"

// One frame of the wireless versus screen.
void round_end_substep();
// One frame of the local versus screen (the skip check first).
void flow_wait_step_b();
// The versus caption and both characters' names (side 0 above, side 1
// below, each centred by its character's name).
void versus_names_put();
// The local screen's plates and side markers.
void versus_spawn_list();
// The six portrait pieces (marked by vx 1, spawned from the last), then both
// sides' fighter colours.
void versus_local_spawn();

// The name of character c's run, at its x, for a side (y 184 side 0, 120
// side 1); character bytes past the twelve take no run.
RunText versus_name_run(int32_t side, int32_t character);
int16_t versus_name_x(int32_t character);
