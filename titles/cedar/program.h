// What the native layer calls of CEDAR's game program. Routines work on
// the registers and the image (machine.h).
#pragma once

#include <cstdint>

// The program's reset (flow/flow.h): the display defaults, then
// cedar_work_ram_init, which creates task 0.
void cedar_reset();
// The program's first task (task 0's entry).
void cedar_boot_task();
// d0.w: appends the sound code at the ring's write offset (0-30 in steps
// of 2, wrapping to 0). The ring has no full check.
void cedar_snd_push();
// Empties the sound ring (both offsets 0, its 16 entries 0xffff) and puts
// code 240 in it (flow/services.cpp).
void cedar_snd_ring_reset();
// Once a frame: the player's position copy, air state and facing.
void cedar_player_pos_update();
// The end of a streamed track (music kind 2): 1 while it winds down, 0
// once it is idle (the music kind then 0).
int cedar_snd_stream_end();
