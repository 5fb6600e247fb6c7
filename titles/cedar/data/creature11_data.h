// The segmented creature's (type 11), its landing effect's (type 12) and
// its explosions' (type 10) tables. The numbers are the game's; the
// scripts and frame tables are ours (creature11_tables.cpp).
#pragma once

#include <array>
#include <cstdint>

#include "titles/cedar/objects/frame_lists.h"

namespace cedar_creature11 {

inline constexpr uint8_t kSegmentType = 11, kLandingType = 12, kBlastType = 10;
inline constexpr int kMaxSegments = 19, kLinks = 19;

// The segment counts by channel 7 AND 7; the spawn delay's change by the
// rank / 8; the x offsets from the player.
extern const uint8_t cedar_t11_sizes[8];
extern const int8_t cedar_t11_spawn_delay[16];
extern const int16_t cedar_t11_x_offsets[8];
// By the segment's index k: its hit points (3 at the joints 2, 8, 14).
extern const uint8_t cedar_t11_hits[20];
// By the table index +77: the emergence delay, the path table's number.
extern const uint8_t cedar_t11_emerge_delay[kLinks];
extern const uint8_t cedar_t11_path_number[kLinks];
// The four path tables (radius 768, 1024, 1280, 1664) of 16 offsets by
// angle, 1/256 pixel; the normal and the alternate pattern tables
// {pattern, obj_motion} by angle (the alternate's for +77 = 1, 7, 13).
extern const std::array<CedarDirVector, 16> cedar_t11_paths[4];
extern const uint8_t cedar_t11_patterns[16][2];
extern const uint8_t cedar_t11_patterns_alt[16][2];
bool AltPatterns(uint8_t table_index);

// The tip's aim offsets {dx, dy} by its tip index (up to 8, 9-16, above),
// its aim sequences by aim side (18 steps), the body's step intervals
// while holding and otherwise, the tip's, the phase lengths (channel 7
// bit 0).
extern const int16_t cedar_t11_aims[3][10][2];
extern const uint8_t cedar_t11_aim_sequences[4][18];
extern const uint8_t cedar_t11_body_hold[8], cedar_t11_body_steps[8], cedar_t11_tip_steps[8];
extern const uint8_t cedar_t11_phase_lengths[2];
// The region windows {x origin, x span, y origin, y span} by region / 2.
struct Window {
  uint16_t x, w, y, h;
};
extern const Window cedar_t11_windows[6];

// The frame-table sets by the table index (normal, hit, third), the tip's
// frame table, the explosion's by variant and the landing effect's two.
extern const uint8_t* const cedar_t11_frames[3][kLinks];
extern const uint8_t* const cedar_t11_tip_frames;
extern const uint8_t* const cedar_t10_frames[2];
extern const uint8_t* const cedar_t12_frames[2];
// The scripts of the explosion and the landing effect (both end).
extern const uint8_t cedar_script_t10[], cedar_script_t12[];

}  // namespace cedar_creature11
