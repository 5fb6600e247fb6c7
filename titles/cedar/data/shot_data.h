// The player's shots' tables: the game's numbers of each mode's directions,
// the spread sequence, the swing and loop scripts and the crawl's slope
// classes, and the frame tables of ours (shot_tables.cpp) that tell the
// modes apart: mode 0 a short bolt, mode 1 a small spark, mode 3 a blade,
// mode 4 a spinning ring, mode 5 a crawler coloured by its slope, the
// stand-in modes 2 and 6 a flower and a coin.
#pragma once

#include <cstdint>

namespace cedar_shot_data {

inline constexpr int kDirections = 4;
// The form groups of the tables: [0] forms 1-2, [1] form 0.
inline constexpr int kGroups = 2;

// ---- Mode 0 --------------------------------------------------------------------------------

// One direction's entry: offsets added to the player's place, speeds (1/256
// pixel a frame), the direction code.
struct M0Dir {
  int8_t dy, dx;
  int16_t speed_x, speed_y;
  uint8_t code, spare;
};
extern const M0Dir cedar_shot_m0_dirs[kGroups][kDirections];
extern const uint8_t cedar_shot_m0_life[kDirections];
// Pattern, box kind, hit-box kind and second box kind by direction.
extern const uint8_t cedar_shot_m0_frame_bytes[kDirections][4];
// +9 by direction; 0: the player's facing bits with 0x24.
extern const uint8_t cedar_shot_m0_motion[kDirections];
extern const uint8_t cedar_shot_m0_hit_flags[kDirections];
// The spacing of a shot after another one still out: {threshold along y,
// its divisor, threshold along x, its divisor}, by group.
struct M0Spacing {
  uint8_t along_y, div_y, along_x, div_x;
};
extern const M0Spacing cedar_shot_m0_spacing[kGroups];

// ---- Mode 1 --------------------------------------------------------------------------------

// By direction, 4 steps of 16 byte offsets into the direction's four
// offsets; the offsets (x for the vertical directions, y for the forward).
extern const uint8_t cedar_spread_tables[kDirections][4][16];
extern const int16_t cedar_spread_offsets[kDirections][4];
// Speed and lifetime by group and direction.
extern const int16_t cedar_shot_m1_speed[kGroups][kDirections];
extern const uint8_t cedar_shot_m1_life[kGroups][kDirections];
inline constexpr uint8_t kSpreadRestart = 24;

// ---- Modes 3 and 4 ---------------------------------------------------------------------------

// A swing's direction: x offset (for a swing facing left), y offset, its
// script, +9's preset.
struct M3Dir {
  int8_t dx, dy;
  const uint8_t* script;
  uint8_t motion;
};
extern const M3Dir cedar_shot_m3_dirs[kGroups][kDirections];
// Swings A-H.
inline constexpr int kSwings = 8;
extern const uint8_t* const cedar_scripts_shot_m3[kSwings];

struct M4Dir {
  int16_t speed_x, speed_y;
  int8_t dx, dy;
  const uint8_t* script;
};
extern const M4Dir cedar_shot_m4_dirs[kGroups][kDirections];
extern const uint8_t cedar_shot_m4_refire_wait[kGroups];
// The vertical loop, forward loops A and B.
extern const uint8_t shot_m4_vertical[];
extern const uint8_t shot_m4_forward_a[];
extern const uint8_t shot_m4_forward_b[];
// The table of direction vectors the forward speeds are the first entry of.
inline constexpr int16_t kM4VectorLength[kGroups] = {1280, 640};

// ---- Mode 5 --------------------------------------------------------------------------------

inline constexpr int kSlopeClasses = 7;
extern const uint8_t cedar_crawl_next[kSlopeClasses][2];
extern const uint8_t* const cedar_crawl_scripts[kSlopeClasses];
extern const uint8_t cedar_crawl_bases[kSlopeClasses];
extern const uint8_t shot_m5_vertical[];
inline constexpr int kCrawlEntries = 12;
struct M5Dir {
  int16_t speed;  // y for the vertical directions, x for the forward
  int8_t dx, dy;
};
extern const M5Dir cedar_shot_m5_dirs[kGroups][kDirections];
// The settle length by group.
extern const uint8_t cedar_shot_m5_settle[kGroups];
// The class of a surface offset found ahead.
uint8_t cedar_crawl_class(int16_t d1);

// ---- The end-only script and the frame tables -------------------------------------------------

extern const uint8_t shot_end_script[];
extern const uint8_t* const cedar_frames_shot_m0;
extern const uint8_t* const cedar_frames_shot_m1;
extern const uint8_t* const cedar_frames_shot_m3;
extern const uint8_t* const cedar_frames_shot_m4;
extern const uint8_t* const cedar_frames_shot_m5;
// The stand-in modes' looks (modes 2 and 6), one pattern each.
extern const uint8_t* const cedar_frames_shot_m2;
extern const uint8_t* const cedar_frames_shot_m6;
inline constexpr int kM0Patterns = 2, kM1Patterns = 2, kM3Patterns = 6, kM4Patterns = 8, kM5Patterns = 72;

}  // namespace cedar_shot_data
