// The tables of CEDAR's first enemy families and of the item pickup: the
// fan projectiles, the type-38 flyers and their generator, the gunner and
// its shots, the drifter and the strip object, the soldiers (hoppers,
// walkers, riders and their shots), and the pickup's windows and rewards.
// The numbers are the game's; the patterns and boxes of the scripts the
// game does not give are ours.
#pragma once

#include <cstdint>

// ---- Animation scripts ---------------------------------------------------------------------

// The script entries the families' scripts are written with (format of
// objects/script.h): a frame with zero displacements, a jump relative to
// the jump entry, a call of the script call table, the end.
#define CEDAR_LE32(v) uint8_t((v) & 255), uint8_t(((v) >> 8) & 255), uint8_t(((v) >> 16) & 255), uint8_t(((v) >> 24) & 255)
#define CEDAR_FRAME_6(d, p, box, hit, box2, size) \
  uint8_t(d), uint8_t(p), 0, 0, uint8_t(box), uint8_t(hit), uint8_t(box2), uint8_t(size)
#define CEDAR_FRAME(...) CEDAR_FRAME_6(__VA_ARGS__)
#define CEDAR_JUMP(back) 254, 0, CEDAR_LE32(uint32_t(back))
#define CEDAR_CALL(n) 255, 0, CEDAR_LE32(uint32_t(n))
#define CEDAR_END 240

// ---- Frame tables (ours: enemy_frames.cpp) -------------------------------------------------

// The families' animation tables, in the form of frame_table.h: the
// soldiers' and their shots' (patterns 0-46), the flyers' (0-9), the
// gunners' and their shots' (0-9), the drifter's (0-2) and the fan
// projectile's (0-2); and how many patterns each holds, in that order.
extern const uint8_t* const cedar_soldier_anim_table;
extern const uint8_t* const cedar_flyer38_anim_table;
extern const uint8_t* const cedar_gunner61_anim_table;
extern const uint8_t* const cedar_drifter108_anim_table;
extern const uint8_t* const cedar_fan15_anim_table;
extern const uint16_t cedar_anim_table_patterns[5];

// ---- Fan projectiles and facing ------------------------------------------------------------

inline constexpr int kCedarFanEntries = 9;
// By the fan index; [0] narrow, [1] wide (thrower's +96 bit 0).
extern const int16_t cedar_fan15_speed_x[2][kCedarFanEntries];
extern const int16_t cedar_fan15_accel_x[2][kCedarFanEntries];
extern const int16_t cedar_fan15_speed_y[kCedarFanEntries];
extern const int16_t cedar_fan15_accel_y[kCedarFanEntries];
extern const uint8_t cedar_fan15_script[];
inline constexpr uint8_t kCedarFanType = 15;

// ---- Type-38 flyers -------------------------------------------------------------------------

inline constexpr uint8_t kCedarFlyerType = 38;
// By rank / 8.
extern const int8_t cedar_flyer38_limits[16];
extern const int8_t cedar_flyer38_delay_by_rank[16];
extern const int16_t cedar_flyer38_speed_by_rank[16];
// By the pattern index / 2: a set bit at the random bit enters on the right.
extern const uint16_t cedar_flyer38_side_masks[4];
// The height index (0, 2, 4) by a random 0-15, and the height by index / 2.
extern const uint8_t cedar_flyer38_height_select[16];
extern const int16_t cedar_flyer38_heights[3];
// Course directions (of 16) by the course step.
extern const uint8_t cedar_flyer38_course_left[6];
extern const uint8_t cedar_flyer38_course_right[6];
// {x, y} speed by direction of 16: normal, fast, stage 7.
extern const int16_t cedar_flyer38_speeds[16][2];
extern const int16_t cedar_flyer38_speeds_fast[16][2];
extern const int16_t cedar_flyer38_speeds_stage7[16][2];
// The next countdown's masks: normal 42 frames, variant 120 for a set bit.
inline constexpr uint16_t kCedarFlyerMaskNormal = 0x6264, kCedarFlyerMaskVariant = 0x6276;
inline constexpr uint16_t kCedarFlyerScore = 4;
extern const uint8_t cedar_flyer38_script[];
extern const uint8_t cedar_flyer38_script_stage7[];
extern const uint8_t cedar_flyer38_death_script_a[];
extern const uint8_t cedar_flyer38_death_script_b[];

// ---- The gunner and its shots, the drifter, the strip object -------------------------------

inline constexpr uint8_t kCedarGunnerType = 61, kCedarGunnerShotType = 62, kCedarDrifterType = 108,
                         kCedarStripType = 101;
// By rank / 8.
extern const int8_t cedar_gunner61_wait_by_rank[16];
extern const int8_t cedar_gunner_shot62_class[16];
// {x, y} by direction of 32, by class / 2.
extern const int16_t cedar_gunner_shot62_speeds[4][32][2];
// The long wait's mask (150 frames for a set bit) and the second volley's
// (no second volley for a set bit).
inline constexpr uint16_t kCedarGunnerWaitMask = 0x6AED, kCedarGunnerVolleyMask = 0x4496;
inline constexpr uint16_t kCedarGunnerScore = 12;
extern const uint8_t cedar_gunner61_script[];
extern const uint8_t cedar_gunner61_fire_script[];
extern const uint8_t cedar_gunner61_death_script[];
extern const uint8_t cedar_gunner_shot62_script[];
// The drifter's step table (entry 0 its step) and frame list.
extern const int16_t cedar_drifter108_steps[2];
extern const uint8_t cedar_drifter108_frames[14];
// The strips {attribute, then per column upper and lower tile}.
extern const uint16_t cedar_strip101_data_a[1 + 2 * 7];
extern const uint16_t cedar_strip101_data_b[1 + 2 * 6];
// The stage flag word's bit that selects the strip's second form.
inline constexpr uint16_t kCedarStripSecondForm = 1u << 14;

// ---- Item pickup ----------------------------------------------------------------------------

// Half windows of the pickup: x, y, and the mode items' narrower y.
inline constexpr int32_t kCedarPickupX = 24, kCedarPickupY = 32, kCedarPickupModeY = 16;
// Score codes of the score items (kinds 7, 8, 9) and of the class-3 item.
inline constexpr uint16_t kCedarItemScores[3] = {8, 12, 20};
inline constexpr uint16_t kCedarItemSpecialScore = 16;
inline constexpr uint16_t kCedarMsgNiceCatch = 26;

// ---- Soldiers -------------------------------------------------------------------------------

inline constexpr uint8_t kCedarWalkerType = 7, kCedarHopperType = 16, kCedarSoldierShotType = 51;
inline constexpr uint16_t kCedarSoldierScore = 8;
// The limits: no soldier while the player's x copy is this or more, none
// placed while the scroll x is this or more.
inline constexpr uint16_t kCedarSoldierLateX = 1472, kCedarSoldierLastScroll = 1056;
// By the variant counter AND 15.
extern const char cedar_hopper_variants[17];
// By the delay counter below 16, then by it AND 7.
extern const uint8_t cedar_hopper_delays_first[16];
extern const uint8_t cedar_hopper_delays_later[8];
// By R (0-15).
extern const uint8_t cedar_hopper_extra_leaps[16];
extern const uint8_t cedar_walker_walk_in[16];
extern const uint8_t cedar_hopper_throw_flag[16];
extern const uint8_t cedar_soldier_phase_time[16];
extern const uint8_t cedar_walker_halt[16];
// By R / 4: [0] 'A', [1] 'B'.
extern const uint8_t cedar_hopper_extra_distance[2][4];
extern const uint8_t cedar_hopper_delay_reduction[2][4];
// By the band of rank / 8 (0-4, 5-8, 9-12, 13-15), then R; the last band
// is also the throw permission.
extern const uint8_t cedar_hopper_halt[4][16];
// By rank / 16.
extern const int16_t cedar_soldier_pace_speed[8];
// By the aim; subtracted from the shot's y.
extern const int8_t cedar_soldier_shot_y_offset[3];
// By rank / 8; negated for a shot thrown to the right.
extern const int16_t cedar_soldier_shot_speed_adjust[16];

// The soldiers' scripts. By stance t (0 level, 1 for +86 = 1, 2 for
// +86 = -1) where they differ; the aim pose also by the aim.
extern const uint8_t cedar_soldier_hold0_script[];
extern const uint8_t cedar_soldier_run_script[];
extern const uint8_t cedar_soldier_hold1_script[];
extern const uint8_t cedar_soldier_rider_script[];
extern const uint8_t cedar_soldier_end_script[];
extern const uint8_t cedar_soldier_stop_act_script[];
extern const uint8_t cedar_soldier_crouch_script[];
extern const uint8_t cedar_soldier_hide_script[];
extern const uint8_t* const cedar_soldier_act_scripts[3];
extern const uint8_t* const cedar_soldier_walk_scripts[3];
extern const uint8_t* const cedar_soldier_stand_scripts[3];
extern const uint8_t* const cedar_soldier_throw_scripts[3];
extern const uint8_t* const cedar_soldier_aim_scripts[3][3];
extern const uint8_t cedar_soldier_shot_spin_script[];
extern const uint8_t cedar_soldier_shot_fizzle_script[];
extern const uint8_t cedar_soldier_death_script[];

