// The translated program's two ends that the port calls: the power-up
// (once, and again at each game reset) and the per-frame routine, the
// arcade's vertical-blank work with the main-state dispatch.
#pragma once

// SP, work RAM, the text layer, the command and sound rings, the sprites,
// the music, and the settings from the two setting-switch ports.
void juniper_power_up();

// One frame: the stream's fade, the background's flash, the rapid-fire
// cooldown, a pending background row, the flip bit, the copies to the
// board, the frame counter, coins, inputs and their history, the scroll
// outputs, the state routine of 0xE005 (0-3), and the stack's repair.
void juniper_game_step();

// Main state 1: the blinking "PRESS START BUTTON" of the demo play, the
// sub-state's routine and the start check.
void juniper_attract_step();
