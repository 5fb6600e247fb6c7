// The helpers every KAURI mover uses on the current object: a direction
// and a speed index into a velocity, the angle from the object to a point
// (above all the player), and a step of the position by its velocity while
// the screen scrolls (the scrolled flag 0xE062: 1 in a frame the screen
// moved up a pixel).
#pragma once

#include <cstdint>

struct KauriVelocity {
  int16_t dx, dy;
};
struct KauriAim {
  uint8_t angle, octant;
};

// From +1 (the direction) and +15 (the speed index).
KauriVelocity kauri_velocity_from_direction();
// That velocity into +11/+12 and +13/+14.
void kauri_set_velocity();
// The angle from the current object to the point whose x is the byte at
// `address` and whose y the byte two further on; 32 units span 45 degrees
// linearly in the distances' ratio.
KauriAim kauri_direction_to_point(uint32_t address);
KauriAim kauri_aim_at_player();
// The candidate position +7..+10 = the position + the velocity (y first one
// lower when the screen scrolled).
void kauri_candidate_step();
// The position itself so stepped, written into the sprite at kauri_spr;
// the new 16-bit y.
uint16_t kauri_move_with_scroll();
// +5 and +9 one lower when the screen scrolled.
void kauri_follow_scroll();
