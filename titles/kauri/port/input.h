// KAURI's frame input: the one call through which the game advances a frame.
// The two pads become the arcade's input ports 0xC000-0xC002 (active-low),
// each button and stick direction carrying an arcade action (fire or
// grenade) through the key tables, fire with its rapid-fire pulse; then,
// while the frame interrupt is enabled, the output registers are copied,
// the frame rendered, one sound code taken and the frame routine run.
#pragma once

#include <cstdint>

// Stick actions: bytes 0-3 player 1's, 4-7 player 2's, one a direction in
// the order of the direction bits 4, 2, 1, 8 (the title hooks fill them).
extern uint8_t kauri_stick_actions[8];
// Fire counters: per player 8 buttons then 4 stick directions.
extern uint8_t kauri_fire_counters[2][12];

void kauri_frame_input();
// The port bytes of the pads alone (steps 1-8; tests).
void kauri_read_pads();
void kauri_mirror_outputs();
// The two setting-switch bytes into 0xE006 and 0xE007, inverted and
// bit-reversed.
void kauri_read_switches();

void ResetKauriInputForTests();
