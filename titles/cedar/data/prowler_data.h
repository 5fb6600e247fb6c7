// The type-18 prowler's tables (enemies/prowler.h): its jumps, the rush
// by rank, the wait-and-mood blocks, and its scripts and frame tables of
// ours (the drip attack's patterns 20-27 among them).
#pragma once

#include <cstdint>

namespace cedar_prowler_data {

struct Jump {
  int16_t speed_x, speed_y, accel_y;  // x negated facing left
};
extern const Jump cedar_t18_big_jump_speed;
extern const Jump cedar_t18_hop_speed;
// By rank / 8; 563 is added to the entry.
extern const int16_t cedar_t18_rush_by_rank[16];
// For each mood 0-3: bytes 0-15 the next wait, 16-31 the next mood, both
// at one random nibble.
extern const uint8_t cedar_t18_wait_mood[4][32];

// The sixteen scripts: set-up, idle, walk, rush, chase, edge stop, stand,
// jump, land, post-hop, low stop, throw, throw end, hurt, death, leave.
// They call entries 11-18 of the script call table.
extern const uint8_t t18_setup_script[];
extern const uint8_t t18_idle_script[];
extern const uint8_t t18_walk_script[];
extern const uint8_t t18_rush_script[];
extern const uint8_t t18_chase_script[];
extern const uint8_t t18_edge_stop_script[];
extern const uint8_t t18_stand_script[];
extern const uint8_t t18_jump_script[];
extern const uint8_t t18_land_script[];
extern const uint8_t t18_post_hop_script[];
extern const uint8_t t18_low_stop_script[];
extern const uint8_t t18_throw_script[];
extern const uint8_t t18_throw_end_script[];
extern const uint8_t t18_hurt_script[];
extern const uint8_t t18_death_script[];
extern const uint8_t t18_leave_script[];

// Patterns 0-3 the walk, 4 standing, 5 crouched, 6 jumping, 7 landing, 8
// throwing, 9 hurt, 10-11 dying, 12 leaving, 13-14 the rush; 20-22 the
// drip's emitter, 23-24 a drop, 25-27 the splashes. Stage 7's table in
// other colours.
inline constexpr int kProwlerPatterns = 28;
extern const uint8_t* const cedar_frames_t18;
extern const uint8_t* const cedar_frames_t18_stage7;

}  // namespace cedar_prowler_data
