// The tables of the column pieces, the attached parts, the item container
// and the ring (enemies/parts.h). The numbers the game gives are entered
// as given; the frame tables, scripts and the entries marked ours are
// placeholder data of ours.
#pragma once

#include <array>
#include <cstdint>

namespace cedar_part_data {

// ---- Column pieces ------------------------------------------------------------------------

// 0 the first piece (the generator sets it), 1 the following ones, 2 a
// special piece's, 3 a piece leaving or falling away; patterns 0-5.
extern const uint8_t* const cedar_piece_frames[4];
// One frame each of patterns 0, 2, 1, 2, then back to the start.
extern const uint8_t cedar_piece_fall_script[];

// ---- Attached parts and the item container -------------------------------------------------

struct Pose {
  uint8_t motion, pattern;
};
// By the anchor's +69 (the swinging object's step, 0-11 in its poses,
// 0-31 in its cycle): 32 entries, ours.
inline constexpr int kPoses = 32;
extern const Pose part20_pose_table[kPoses];
// The two frame tables of the parts (patterns 0-7).
extern const uint8_t* const cedar_part20_frames[2];
extern const uint8_t* const cedar_container28_frames;
// By the placement byte's low 6 bits: {x offset, y offset}, ours.
extern const int16_t container_drop_offsets[64][2];

// ---- The ring -----------------------------------------------------------------------------

// (256 sin, 213 cos) of 32 steps, truncated toward zero.
extern const std::array<std::array<int16_t, 2>, 32> ring_circle;
extern const uint8_t ring_angle_offsets[6];
// A circle of radius 21: entries 0-2 given, the rest ours (truncated).
extern const std::array<std::array<int16_t, 2>, 32> ring_spread;
// By the parent's +65 (its direction to the player, 32 steps): entries
// 0-2 given, the rest ours on their circle (radius 486).
extern const std::array<std::array<int16_t, 2>, 32> ring_centre_speeds;
// The centre's pattern 0, its burst 1-2; the satellites' 0-1.
extern const uint8_t* const cedar_ring31_centre_frames;
extern const uint8_t* const cedar_ring31_sat_frames;
extern const uint8_t ring31_sat_script[];
extern const uint8_t ring31_end_script[];

}  // namespace cedar_part_data
