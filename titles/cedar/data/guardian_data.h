// The tables of the two guardians (enemies/guardian.h): the first-stage
// guardian's six members and the stage-group-4 core and turret pairs. The
// numbers are the game's (guardian_tables.cpp); the scripts and frame
// tables are ours (guardian_frames.cpp). The burst lists and the turret's
// effect list are in burst_data.h.
#pragma once

#include <cstdint>

namespace cedar_guardian {

// 16.16 speeds.
constexpr int32_t Fix(double v) { return int32_t(v * 65536.0); }

// ---- Cores ----------------------------------------------------------------------------------

// By the random word AND 15; the rank parts by rank level / 8 (signed).
extern const uint8_t cedar_launch_wait[16];
extern const uint8_t cedar_launch_wait_long[16];
extern const int8_t cedar_launch_rank_add[16];
extern const int8_t cedar_launch_rank_add_b[16];
// The core's place from its turret by the turret's pattern.
inline constexpr int kCoreOffsets = 22;
extern const int16_t cedar_core_offsets[kCoreOffsets][2];

// A core's scripts: start, wake (the first stage's), ready, death, and for
// each pose 0-2 a plain, a flashing and a launching one.
struct CoreScripts {
  const uint8_t* start;
  const uint8_t* wake;
  const uint8_t* ready;
  const uint8_t* death;
  const uint8_t* pose[3][3];
};
enum : int { kPlain = 0, kFlashing = 1, kLaunching = 2 };
extern const CoreScripts cedar_gd_core_scripts;
extern const CoreScripts cedar_g4_core_scripts;

// ---- Launched pieces ------------------------------------------------------------------------

extern const uint8_t cedar_piece_row_time[5];
// (x, y) by pose, 16.16.
extern const int32_t cedar_gd_piece_speed[3][2];
extern const int32_t cedar_g4_piece_speed[3][2];
inline constexpr int16_t kPieceAnchorDy = -8;
// Row scripts by row x 4 + pose (slot 3 repeats slot 2), and the break
// scripts by pose.
struct PieceScripts {
  const uint8_t* row[20];
  const uint8_t* brk[3];
};
extern const PieceScripts cedar_gd_piece_scripts;
extern const PieceScripts cedar_g4_piece_scripts;

// ---- Turrets and their effects --------------------------------------------------------------

// The pattern each aim turns to.
extern const uint8_t cedar_turret_aim_pattern[4];
// start; the first stage's fire 1, fire 2 and settle; the turns: from aim
// 0, from aim 1 up and down, from aim 2 up and down (the stage-group-4
// turret's aim 2 shares aim 3's), from aim 3.
struct TurretScripts {
  const uint8_t* start;
  const uint8_t* fire1;
  const uint8_t* fire2;
  const uint8_t* settle;
  const uint8_t* from0;
  const uint8_t* from1_up;
  const uint8_t* from1_down;
  const uint8_t* from2_up;
  const uint8_t* from2_down;
  const uint8_t* from3;
};
extern const TurretScripts cedar_gd_turret_scripts;
extern const TurretScripts cedar_g4_turret_scripts;
extern const uint8_t* const cedar_gd_fx_drop_scripts[4];
extern const uint8_t* const cedar_gd_fx_small_script;
extern const uint8_t* const cedar_gd_fx_still_script;

// ---- The first-stage base, mount and attached parts ------------------------------------------

extern const uint16_t cedar_gd_leg_time[16];
extern const uint8_t cedar_gd_pause_time[8];
extern const int32_t cedar_gd_walk_speed[4];
extern const int32_t cedar_gd_walk_rank_speed[16];
inline constexpr int kMountOffsets = 6, kMountPartOffsets = 4;
extern const int16_t cedar_gd_mount_offsets[kMountOffsets][2];
extern const int16_t cedar_gd_mount_part_offsets[kMountPartOffsets][2];
inline constexpr int16_t kBaseStretch = 268;
inline constexpr int16_t kBaseStartX = 5234;

// start, stand, walk toward smaller x, walk toward larger x.
extern const uint8_t* const cedar_gd_base_scripts[4];
// start, normal stance, halt stance.
extern const uint8_t* const cedar_gd_mount_scripts[3];
// start, stand, walk.
extern const uint8_t* const cedar_gd_mount_part_scripts[3];
// start, stand, walk, death.
extern const uint8_t* const cedar_gd_base_part_scripts[4];

// ---- Frame tables (ours), [0] the other stages', [1] while the player's stage byte is 7 ------

extern const uint8_t* const cedar_frames_gd_core[2];
extern const uint8_t* const cedar_frames_g4_core[2];
extern const uint8_t* const cedar_frames_gd_piece[2];
extern const uint8_t* const cedar_frames_g4_piece[2];
extern const uint8_t* const cedar_frames_gd_turret[2];
extern const uint8_t* const cedar_frames_g4_turret[2];
extern const uint8_t* const cedar_frames_gd_fx_drop;
extern const uint8_t* const cedar_frames_gd_fx_small;
extern const uint8_t* const cedar_frames_gd_fx_still;
extern const uint8_t* const cedar_frames_gd_base;
extern const uint8_t* const cedar_frames_gd_mount;
extern const uint8_t* const cedar_frames_gd_mount_part;
extern const uint8_t* const cedar_frames_gd_base_part;

}  // namespace cedar_guardian
