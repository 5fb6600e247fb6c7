// What the native layer calls of CEDAR's game program. Routines work on
// the registers and the image (machine.h).
#pragma once

#include <cstdint>

// The program's reset: the display defaults (the four video base words
// 0x1d00, 0x1e80, 0x1ec0, 0x1f00, scroll 448 and 0), its tables, then
// cedar_work_ram_init, which creates task 0.
void cedar_reset();
// The program's first task (task 0's entry).
void cedar_first_task();
// d0.w: appends the sound code at the ring's write offset (0-30 in steps
// of 2, wrapping to 0). The ring has no full check.
void cedar_snd_push();
// Empties the sound ring (both offsets 0), sends -1 to the program's
// sound-state routine and puts code 240 in the ring.
void cedar_snd_ring_reset();
// Once a frame: the player-motion byte at work RAM +0x939.
void cedar_player_pos_update();
// The program's stop of a streamed track (music kind 2): 0 when stopped.
int cedar_program_stream_stop();
