// HAZEL's input: the two pad buffers read into each player's words at the
// end of a frame, the reset-request edges, and the input ports (0xC000-
// 0xC002) the frame update builds from the words for the play code.
#pragma once

#include <cstdint>

#include "portlayer/pad.h"
#include "titles/hazel/system/statics.h"

// The two buffers the port's pad layer fills (bound at graphics set-up).
extern PadBuffer hazel_pad_buffers[2];

// Ports 1 and 2 from the stick words while the play code reads its
// controls (else 0xFF), port 0 from the held START of both players, then
// the setting switches.
void hazel_input_ports_update();
// The end of a frame: the pads into the player words, the reset edges.
void hazel_input_update();
// One pad into one player's words: a pad of type 5 clears them and marks
// the player's pad unusable; a pad of type 0x70 and up adds its left stick
// to the stick words (below 64 and above 192).
void hazel_pad_read(const PadBuffer& pad, HazelPlayerInput& words);
// Keeps the four direction bits only for no direction, one, or two
// neighbouring ones.
uint16_t hazel_direction_filter(uint16_t word);
// One port byte (active low: bits 0-3 right, left, down, up, 4 fire, 5
// bomb) from the held and pressed words, the player's button map (function
// 0 fires, 1 bombs; a function outside 0-4 counts as 4), the stick's
// directions and rapid fire.
uint8_t hazel_input_map(uint16_t held, uint16_t pressed, const uint16_t* map, int16_t* rapid, int32_t player);
