// The walker troop's, the rising hazard's and the type-14 debris' tables:
// the game's numbers (limits, kind cycle, side table, delays, speeds,
// march, slots, ledges, hop speeds, the hazard's timings, the debris'
// velocities) and the scripts and frame tables of ours
// (walker_tables.cpp) that tell the walker kinds apart.
#pragma once

#include <cstdint>

namespace cedar_walker_data {

inline constexpr int kRankRows = 16;
extern const uint8_t cedar_walker_gen_a_max[kRankRows];
extern const uint8_t cedar_walker_gen_b_max[kRankRows];
extern const char cedar_walker_kind_cycle[24];
// Rows by the side record's count (0-4), columns by random channel 1's
// counter AND 15: 0x40 right of the player, 0x80 left.
inline constexpr int kSideRows = 5;
extern const uint8_t cedar_walker_side_table[kSideRows][16];
extern const uint16_t cedar_walker_delays_ab[kRankRows][8];
extern const uint16_t cedar_walker_delays_cde[kRankRows][8];
extern const int16_t cedar_walker_speed[kRankRows];
extern const int16_t cedar_walker_speed_fast[kRankRows];
extern const uint16_t cedar_walker_march[8];
extern const uint8_t cedar_walker_slots_r[16];
extern const uint8_t cedar_walker_slots_l[16];
extern const int16_t cedar_walker_slot_dx[8];
struct Ledge {
  int16_t x;
  uint8_t motion;
};
inline constexpr int kLedges = 4;
extern const Ledge cedar_walker_ledges[kLedges];
struct HopSpeed {
  int16_t speed_x, speed_y, accel_y;
};
extern const HopSpeed cedar_walker_hop_speed;
extern const HopSpeed cedar_walker_ledge_speed;
extern const uint8_t cedar_walker_coin[16];
extern const uint8_t cedar_walker_appear_pick[16];
inline constexpr uint16_t kLingerMask = 0x5555;

// The walkers' scripts (ours, in the common script format): walk (a loop
// of four frames), appearing of kind 'A', of kinds 'C'-'E' and the two of
// kind 'F', face left and right, look-around, waiting, leap-landing,
// struck, leaving, death, corpse and the two debris pieces'.
extern const uint8_t walker_walk[];
extern const uint8_t walker_appear_a[];
extern const uint8_t walker_appear_cde[];
extern const uint8_t* const cedar_walker_appear_scripts[2];
extern const uint8_t walker_face_left[];
extern const uint8_t walker_face_right[];
extern const uint8_t walker_look[];
extern const uint8_t walker_waiting[];
extern const uint8_t walker_leap_land[];
extern const uint8_t walker_struck[];
extern const uint8_t walker_leaving[];
extern const uint8_t walker_death[];
extern const uint8_t walker_corpse[];
extern const uint8_t walker_debris_a[];
extern const uint8_t walker_debris_b[];
// The walkers' frame table: patterns 0-3 the walk, 4-7 kind 'A''s
// appearing, 8 the look, 9 waiting, 10 struck, 11-13 dying, 14 the
// corpse, 15-16 the debris, 17 a struck waiting walker's pose, 22-25 the
// appearing of kinds 'C'-'E' (other colours), 26-29 and 30-33 kind 'F''s
// two; 34 and 35 nothing (the shadow, a placed walker before it appears).
inline constexpr int kWalkerPatterns = 36;
extern const uint8_t* const cedar_frames_walker;

// ---- The rising hazard ------------------------------------------------------------------

// By (variant - 'A') x 8 + (rank >> 4).
extern const int16_t cedar_hopper_gravity[32];
extern const uint8_t cedar_hopper_rest_time[32];
extern const uint8_t cedar_hopper_hang_time[32];
// Pattern 0 the hazard, 1 variant 'D''s larger one.
extern const uint8_t* const cedar_frames_hopper;

// ---- The type-50 drip attack ------------------------------------------------------------

// Scripts of ours over the prowler's frame table: the emitter's throw and
// tail, the drop's fall, the splashes of a drop thrown ('H'), of the
// tail's ('T') and any other.
extern const uint8_t drip_emitter_script[];
extern const uint8_t drip_tail_script[];
extern const uint8_t drip_drop_script[];
extern const uint8_t drip_splash_h[];
extern const uint8_t drip_splash_t[];
extern const uint8_t drip_splash[];

// ---- Type-14 debris -------------------------------------------------------------------------

// {x step, y step} in 16.16 by variant >> 1.
extern const int32_t cedar_t14_velocities[4][2];
// Patterns 0-3 the pieces by variant >> 1, 4 and 5 the break-up.
extern const uint8_t* const cedar_frames_t14;

}  // namespace cedar_walker_data
