// The background contact modes of the current object (a1): its mode word
// +62 names one, which cedar_obj_jump_by_word (neighbours.h) runs after
// setting the probe registers (d6 the box origin, a4 the probe box) and
// the step height from the x speed. A mode keeps the object on the
// surface, climbs and descends steps, pushes it out of walls, starts and
// ends falls, and reports a landing or a block through d0.w (0 nothing)
// or the object's contact routine (+58, when +18 bit 4 is set).
#pragma once

#include <cstdint>

// The mode words: walk right, walk left and fall are the program's; the
// others ours (the platform landing's is the layered fall's word the
// families use).
enum : uint16_t {
  kCedarContactWalkRight = 332,
  kCedarContactWalkLeft = 1380,
  kCedarContactFall = 4156,
  kCedarContactAirRight = 5001,
  kCedarContactAirLeft = 5002,
  kCedarContactLand = 5003,
  kCedarContactLandB = 4284,
  kCedarContactSide = 5005,
};

// Work RAM the step writes: the speeds' copies, the step and its negation.
inline constexpr uint32_t kWrContactSpeedY = 0x85e, kWrContactSpeedX = 0x860, kWrContactStep = 0x862,
                          kWrContactStepNeg = 0x864;
// A landing that has not found the surface after this many pixels of
// raising ends where it got to.
inline constexpr int kCedarLandBound = 1024;

void cedar_contact_walk_right();
void cedar_contact_walk_left();
void cedar_contact_air_right();
void cedar_contact_air_left();
void cedar_contact_fall();
void cedar_contact_land();
void cedar_contact_land_b();
void cedar_contact_side();
// y += d1 (whole pixels), the probe rows d6.w and d0.w follow.
void cedar_contact_step_y();
// Pushes toward -x (back) or +x (forward) to the next 4-pixel column; the
// halves of d0 and d6 swapped; true while x speed is left.
bool cedar_contact_push_back();
bool cedar_contact_push_fwd();
// What the player's contact shares with the modes, over the probe box at
// a4 ({vertical offset, horizontal offset, half height, half width}) and
// its centre d6 (column high, row low): the point (column + side x half
// width, row + rows) into d0; the plain probe with its look-ahead there,
// d1.w its distance; a push toward -x (back) or +x of the point's column,
// d6's and the current object's x, with the registers in their normal
// halves, true while x speed is left; the speed copies and the step words
// from the x speed.
void cedar_contact_point(int side, int32_t rows);
int16_t cedar_contact_probe_at(int side, int32_t rows);
bool cedar_contact_push(bool back);
void cedar_contact_prepare(uint16_t speed_x, uint16_t speed_y);
// d0.w := 1 when the flag-byte probe finds ground at the box's right or
// left middle (d1 >= 0), else 0.
void cedar_obj_wall_check();
// d1 := the surface distance d5 pixels ahead at the foot that stands
// (0 while airborne or when both or neither foot stands).
void cedar_obj_edge_probe();
// 1 when the leading foot one frame ahead finds ground within 0..4 rows.
uint32_t cedar_obj_ahead_probe();
