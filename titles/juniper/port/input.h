// The pads into the program's input ports, the shell's restart and quit
// requests, the pads' vibration and the volume levels.
#pragma once

#include <cstdint>

#include "portlayer/pad.h"

// The two console-format pad buffers the port binds.
extern PadBuffer juniper_pads[2];
// Each pad's actuator bytes as the vibration step last made them: small
// motor (0 or 1) and large motor (0-255).
extern uint8_t juniper_actuators[2][2];

// The pad words (held and newly pressed), then the input ports.
void juniper_read_input_only();
// The same with the shell's requests taken in between: a confirmed restart
// (the return to the title) or the end of a game becomes the port's
// restart request, or the quit with exit code 12 when the game picture is
// off or the program is in state 1, sub-state 1.
void juniper_read_input();
// Ports 0xC000-0xC004 from the pad words (active-low).
void juniper_input_ports();

// The actuator bytes of the player's pad from the vibration timers; the
// vibration step (both pads, then every running timer counts down).
void juniper_vibration_output(int player, uint8_t* small, uint8_t* large);
void juniper_vibration_step();

// The volume pairs of the levels (above 8 taken as 4), and their
// application: the stream mix, the music volume to the shell.
void juniper_volume_levels();
void juniper_volume_apply();
// The stream mix: left to left, left to right, right to right, right to
// left.
extern int16_t juniper_stream_mix[4];
