// ilex_game_frame: one frame of ILEX's game program, in eleven steps: the
// frame count; the palette request; the scroll registers; the input merge;
// the setting-switch write; one sound code out of the ring; coins; the
// setting-switch decode; ROM bank 3; the routine of game_mode (0 boot, 1
// attract, 2 game, 3 service screens; any other value runs none); and the
// bank the background routines chose last (frame_bank), visible again when
// the picture is built.
#pragma once

#include <cstdint>

void ilex_game_frame();

// Tests hear the name of each step as it runs (null: nobody listens).
void ilex_set_frame_step_observer(void (*observer)(const char* step));
