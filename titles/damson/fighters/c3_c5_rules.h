// Rules of characters 3 and 5 that their slot routines apply: the victory
// pose masks, character 3's pose skip before the last battle's ending and
// the height its air throws need.
#pragma once

#include <cstdint>

// The mask of 16 chances the pose is drawn from (bit rand8 & 15).
uint16_t c3_victory_mask(bool special_bout, uint8_t rounds_won);
uint16_t c5_victory_mask(bool special_bout, uint8_t rounds_won);
// Character 3 takes pose 0 on a set bit, character 5 sequence 1.
uint8_t c3_victory_pose(uint16_t mask, uint8_t r);
uint8_t c5_victory_pose(uint16_t mask, uint8_t r);
// Character 3's match win before the final battle's ending goes straight on
// without a pose; ASPEN and DAMSON only against a computer character 8.
bool c3_victory_skips_pose(bool normal, uint8_t rounds_won, bool final_battle, bool opp_cpu_character8);
// Character 3's air-throw height: y_px - 40 as an unsigned 16-bit value, so
// just below the ground line (y_px under 40) it wraps high and passes.
bool c3_air_throw_high_enough(int16_t y_px, bool falling);
