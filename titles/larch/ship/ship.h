// LARCH's ship: its controls (the player's pad or the demonstration's
// list), its movement with the two speed tables, the screen's limits and
// the background's walls with the way out of them, the three fire buttons'
// shots and their flight, the sprites of its lean poses and of the shield,
// and its death sequence. Record 16 holds its position and state (bytes 4
// and 5 its previous position, 6 the fire-held flag, 7 the shot-pose timer,
// 15 the frames left of a death step).
#pragma once

#include <cstdint>

// One pass of the ship from the frame loop, then the object pass.
void larch_ship_update();
// Whether (x, y) lies in a wall of the background's map.
bool larch_ship_in_wall(int32_t x, int32_t y);
void larch_ship_fire();
void larch_shots_update();
void larch_ship_sprites();
// The object pass's keep of the ship's position for the next pass.
void larch_ship_keep_position();
// The ship was hit: its death sequence from the first step.
void larch_ship_death_start();
// The shield form: records 16, 17, 90-93 in place with the form's patterns.
void larch_ship_shield_form();

// The death sequence: {pattern base, attr, frames} steps, ending in 0 frames.
struct LarchDeathStep {
  uint8_t pattern, attr, frames;
};
extern const LarchDeathStep kLarchDeathSteps[];
// A demonstration's input: {controls_now, frames} pairs, ending in 0 frames
// (past its end the controls are 0).
struct LarchDemoInput {
  uint8_t controls, frames;
};
