// The tables of the stages' single enemies: the descenders and their
// release, the circler, the animated contact hazard, the launcher pod, the
// swooping bomber and its bombs. The numbers are the game's; the frame
// lists' patterns and the frame tables' pictures are ours (foe_tables.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "titles/cedar/objects/frame_lists.h"

namespace cedar_foes {

// ---- Descenders -----------------------------------------------------------------------------

enum : uint32_t {
  kWrDescSlots = 0xd5a0,  // bytes by side: 1 while the attack slot is taken
  kWrDescEvent = 0xd5a2,  // byte: 1 while a descender event record exists
};
inline constexpr uint8_t kDescType = 36;
// The placement index word of stage 3's first section.
inline constexpr uint16_t kStage3First = 16;
inline constexpr uint16_t kDescLastPlayerX = 3040;
// Release x offset from the scroll x by a random number AND 15.
constexpr int16_t DescReleaseX(int r) { return r < 2 ? 224 : r < 9 ? 256 : 288; }
inline constexpr uint8_t cedar_desc_waits[8] = {1, 10, 20, 1, 70, 30, 1, 90};
inline constexpr uint8_t cedar_desc_delays[16] = {55, 55, 45, 45, 45, 45, 45, 45, 45, 42, 42, 42, 30, 30, 30, 20};
inline constexpr uint8_t kDescLimit = 3, kDescLimitStage3 = 6;
inline constexpr int8_t cedar_desc_extra[16] = {-2, -2, -1, -1, -1, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 4};
inline constexpr uint16_t kDescReleaseMask = 0x8854;
inline constexpr uint8_t cedar_desc_sink_times[4] = {48, 30, 30, 48};
inline constexpr uint8_t cedar_desc_wander_times[4][16] = {
    {60, 60, 60, 60, 60, 60, 60, 180, 120, 120, 120, 120, 120, 120, 120, 180},
    {1, 1, 1, 1, 120, 120, 120, 120, 120, 120, 180, 180, 180, 180, 180, 180},
    {60, 60, 60, 60, 60, 60, 60, 60, 180, 180, 180, 180, 180, 180, 180, 180},
    {1, 1, 1, 1, 1, 1, 1, 1, 120, 120, 1, 1, 120, 120, 120, 120},
};
inline constexpr uint8_t cedar_desc_shot_masks[2] = {0xAA, 0xFF};
inline constexpr uint8_t cedar_desc_attack_masks[2] = {0x92, 0xF7};
inline constexpr uint8_t cedar_desc_shot_counts[16] = {30, 30, 30, 30, 30, 30, 30, 30, 60, 60, 60, 60, 120, 120, 120, 120};
inline constexpr uint8_t cedar_desc_dive_times[3] = {5, 8, 15};
inline constexpr uint8_t kDescLane3Turn = 12;
inline constexpr uint8_t cedar_desc_weave_a[32] = {32, 32, 32, 32, 32, 32, 64, 64, 48, 48, 48, 48, 48, 48, 64, 64,
                                                   32, 48, 48, 48, 48, 48, 48, 48, 32, 64, 64, 64, 64, 64, 64, 64};
inline constexpr uint8_t cedar_desc_weave_b[32] = {16, 16, 16, 16, 16, 16, 16, 48, 32, 32, 32, 32, 32, 32, 32, 48,
                                                   32, 32, 32, 32, 32, 32, 16, 16, 48, 48, 48, 48, 48, 48, 16, 16};
// The lane-3 choice by a random number AND 15: 0 keep turning, 1 go
// straight, 2 reverse.
inline constexpr uint8_t cedar_desc_lane3_choice[16] = {0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 2, 2, 2, 2, 2, 2};
inline constexpr uint16_t kDescHoverMask = 0x5555;
inline constexpr uint8_t cedar_desc_patterns[16] = {7, 8, 9, 10, 11, 10, 9, 8, 7, 8, 9, 10, 11, 10, 9, 8};
inline constexpr uint8_t cedar_desc_fire_patterns[16] = {12, 13, 14, 15, 16, 15, 14, 13,
                                                         12, 13, 14, 15, 16, 15, 14, 13};
inline constexpr uint8_t cedar_desc_flags[16] = {80, 144, 144, 144, 160, 160, 160, 160,
                                                 96, 96,  96,  96,  96,  80,  80,  80};
inline constexpr CedarDirVector cedar_desc_sinking[1] = {{0, -384}};
inline constexpr auto cedar_dir16_256 = cedar_dir_table_by_quarters<16>({{{0, 256}, {97, 236}, {181, 181}, {236, 97}}});
// The death list and +9 by the killing shot's kind 0-3.
inline constexpr uint8_t cedar_desc_death_flags[4] = {96, 80, 96, 160};
extern const uint8_t cedar_desc_normal_frames[];
extern const uint8_t cedar_desc_firing_frames[];
extern const uint8_t* const cedar_desc_death_frames[2];
// The animation sets: [1] stage 7's, [0] the others'; in stage 3's first
// section the first form, elsewhere the second.
extern const uint8_t* const cedar_desc_gfx[2][2];

// ---- Circler ---------------------------------------------------------------------------------

inline constexpr uint8_t kCirclerType = 39;
inline constexpr auto cedar_dir16_320 = cedar_dir_table_by_quarters<16>({{{0, 320}, {122, 295}, {226, 226}, {295, 122}}});
// 16.16 drift by rank >> 4.
inline constexpr uint32_t cedar_circler_drift[8] = {0x2E00, 0x2E00, 0x3300, 0x3300, 0x4700, 0x4700, 0x4C00, 0x4C00};
extern const uint8_t cedar_circler_frames[];
extern const uint8_t cedar_circler_flash_frames[];
extern const uint8_t cedar_circler_death_frames[];
extern const uint8_t* const cedar_circler_gfx;

// ---- Animated contact hazard -----------------------------------------------------------------

inline constexpr uint8_t kHazardType = 52;
inline constexpr uint16_t kHazardBehind = 592;
extern const uint8_t cedar_hazard52_frames[];
extern const uint8_t* const cedar_hazard52_sprites;

// ---- Launcher pod ----------------------------------------------------------------------------

inline constexpr uint8_t cedar_pod_speed_select[16] = {0, 8, 8, 16, 16, 24, 24, 24, 24, 24, 24, 32, 32, 32, 32, 40};
extern const CedarDirVector cedar_pod_speeds[12];
inline constexpr uint8_t cedar_pod_walk_bits[2] = {0x44, 0x5E};
inline constexpr int8_t cedar_pod_walk_adjust[16] = {20, 10, 10, 5, 5, 0, 0, 0, 0, -5, -5, -5, -10, -10, -10, -20};
inline constexpr int8_t cedar_pod_return_adjust[16] = {24, 12, 12, 8, 8, 0, 0, 0, 0, 0, -8, -8, -14, -14, -32, -32};
inline constexpr int16_t kPodPace = 48;
inline constexpr uint16_t kPodReturn = 600, kPodReturnRandom = 900;
extern const uint8_t cedar_pod_open_frames[];
extern const uint8_t cedar_pod_walk_frames[];
extern const uint8_t cedar_pod_launch_frames[];
extern const uint8_t cedar_pod_idle_frames[];
extern const uint8_t cedar_pod_burst_frames[];
extern const uint8_t* const cedar_pod_sprites;

// ---- Swooping bomber and bombs ---------------------------------------------------------------

enum : uint32_t {
  kWrBomberOut = 0xd59c,   // byte: 1 while a flyer is out
  kWrBombStop = 0xd59d,    // byte: bombs end
};
inline constexpr uint8_t kBomberType = 96, kBombType = 97;
inline constexpr auto cedar_dir16_1792 = cedar_dir_table_by_circle<16>(1792);
inline constexpr uint8_t cedar_b96_legs[5] = {4, 10, 12, 2, 0};
inline constexpr uint8_t cedar_b96_drop_gaps[64] = {
    5, 6, 6, 5, 5, 6, 5, 6, 5, 5, 5, 6, 5, 5, 6, 6,  //
    5, 5, 7, 7, 7, 7, 7, 7, 5, 5, 7, 7, 7, 7, 7, 7,  //
    6, 6, 5, 5, 7, 7, 6, 6, 5, 5, 6, 6, 6, 6, 7, 7,  //
    6, 5, 6, 5, 5, 6, 5, 6, 7, 7, 7, 7, 7, 7, 7, 7,
};
inline constexpr uint16_t kBombKindMask = 0x718D;
inline constexpr uint16_t kBombTop0 = 368, kBombTop2 = 208, kBombGain = 32;
inline constexpr int16_t cedar_bomb_row_gaps[3] = {24, 48, 72};
extern const uint8_t cedar_b96_frames[];
extern const uint8_t cedar_a97_frames[];
extern const uint8_t* const cedar_b96_gfx;
extern const uint8_t* const cedar_a97_gfx;

// ---- Type-69 hazard boxes and trigger zones --------------------------------------------------

inline constexpr uint8_t kBoxType = 69;
enum : uint32_t {
  kWrActionHold = 0x931,  // byte: the player is held by a mode action
};
struct ZoneBox {
  int16_t x, w, y, h;
};
inline constexpr int kZones = 12;
inline constexpr ZoneBox cedar_zone_boxes[kZones] = {
    {24, 48, 16, 32}, {32, 64, 16, 32}, {16, 32, 8, 16},  {16, 32, 16, 32},  {40, 80, 16, 32}, {8, 16, 64, 128},
    {8, 16, 32, 64},  {24, 48, 8, 16},  {32, 64, 24, 48}, {64, 128, 8, 16}, {48, 96, 16, 32}, {64, 128, 16, 32},
};
inline constexpr int16_t kBoxBehindX = 576, kBoxBehindY = 256;

// ---- Standable blocks ------------------------------------------------------------------------

// By subtype AND 31: x offset, x half-width, y offset, y half-height.
inline constexpr int kStandBlocks = 3;
inline constexpr ZoneBox cedar_stand_block_boxes[kStandBlocks] = {{-2, 26, -7, 12}, {-1, 26, -5, 14}, {-1, 26, -5, 14}};
inline constexpr uint8_t kStandBlockType = 28;
extern const uint8_t* const cedar_stand_block_gfx;

// ---- Swinging object, quake and debris ----------------------------------------------------------

inline constexpr uint8_t kSwingType = 19;
enum : uint32_t {
  kWrSwingGroup = 0xd6b2,   // 32-bit: the object the group's routine made
  kWrSwingObject = 0xd6b6,  // 32-bit: the object the stage table's set-up made
  kWrDebrisPhase = 0xd104,  // byte: 1-3 while the debris sequence runs
  kWrQuakeOn = 0xd105,      // byte: 1 while the quake rises and rumbles (the loopers' switch)
  kWrQuakeActive = 0xbfd8,  // byte: 255 while the quake runs
  kWrVibrationOn = 0x6ce,   // byte
  kWrPadPort = 0x6d0,       // byte: the player's controller port
};
struct SwingPose {
  uint8_t delay, flags, angle, pattern;
};
inline constexpr SwingPose cedar_swing_poses[12] = {
    {60, 100, 13, 0}, {13, 100, 14, 1}, {10, 100, 15, 2}, {5, 100, 16, 3}, {10, 164, 17, 2}, {13, 164, 18, 1},
    {60, 164, 19, 0}, {13, 164, 18, 1}, {10, 164, 17, 2}, {5, 100, 16, 3}, {10, 100, 15, 2}, {13, 100, 14, 1}};
inline constexpr uint8_t cedar_swing_cycle[32] = {10, 10, 10, 10, 9, 7, 5, 5, 5, 5, 5, 5, 7, 9, 10, 10,
                                                  10, 10, 10, 10, 9, 7, 5, 5, 5, 5, 5, 5, 5, 7, 9, 10};
extern const uint8_t* const cedar_swing_gfx;
inline constexpr uint8_t cedar_quake_intervals[8] = {18, 20, 30, 40, 20, 30, 40, 35};
inline constexpr int16_t cedar_quake_rise[4] = {-32, -64, -96, -128};
inline constexpr int16_t cedar_quake_settle[4] = {-128, -96, -64, -32};
inline constexpr uint16_t kQuakeEndX = 3312, kDebrisLateX = 3551;
inline constexpr int16_t cedar_debris_lists[4][21] = {
    {192, 48, 216, 240, 432, 288, 24, 264, 0, 384, 408, 72, 456, 312, 336, 360, 144, 168, 96, 120, -1},
    {264, 24, 216, 336, 456, 360, 192, 312, 48, 96, 0, 240, 288, 384, 72, 408, 432, 120, 144, 168, -1},
    {360, 408, 288, 168, 192, 216, 240, 384, 96, 72, 264, 24, 48, 336, 312, 432, 456, 0, 120, 144, -1},
    {0, 48, 96, 144, 192, 240, 288, 336, 384, 432, 24, 72, 120, 168, 216, 264, 312, 360, 408, 456, -1},
};

// ---- Leaper and its fragments ------------------------------------------------------------------

inline constexpr uint8_t kLeaperType = 1;
// The walking and running tables by (rank >> 3) AND 31, 0-15.
constexpr int LeaperWalkRadius(int r) { return r <= 4 ? 416 : r <= 11 ? 448 : 480; }
constexpr int LeaperRunRadius(int r) { return r <= 4 ? 608 : r <= 10 ? 640 : r <= 14 ? 672 : 720; }
inline constexpr auto cedar_leaper_walk416 = cedar_dir_table_by_circle<16>(416);
inline constexpr auto cedar_leaper_walk448 = cedar_dir_table_by_circle<16>(448);
inline constexpr auto cedar_leaper_walk480 = cedar_dir_table_by_circle<16>(480);
inline constexpr auto cedar_leaper_run608 = cedar_dir_table_by_circle<16>(608);
inline constexpr auto cedar_leaper_run640 = cedar_dir_table_by_circle<16>(640);
inline constexpr auto cedar_leaper_run672 = cedar_dir_table_by_circle<16>(672);
inline constexpr auto cedar_leaper_run720 = cedar_dir_table_by_circle<16>(720);
inline constexpr auto& cedar_leaper_leap = cedar_leaper_walk480;
inline constexpr auto cedar_leaper_slow = cedar_dir_table_by_circle<16>(256);
inline constexpr CedarDirVector cedar_leaper_jump_off[2] = {{368, 368}, {-368, 368}};
// (pattern, facing) by direction, and the 17th for direction 15 held.
inline constexpr uint8_t cedar_leaper_looks[17][2] = {
    {4, 160}, {5, 160}, {3, 160}, {2, 160}, {2, 160}, {2, 160}, {3, 160}, {5, 96}, {4, 96},
    {4, 96},  {3, 96},  {2, 96},  {2, 96},  {2, 96},  {3, 96},  {4, 96},  {0, 0}};
inline constexpr int8_t cedar_leaper_level_turn[16] = {1, 1, 1, 1, 0, -1, -1, -1, 1, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int8_t cedar_leaper_turn_to4[16] = {1, 1, 1, 1, 0, -1, -1, -1, -1, -1, -1, -1, 1, 1, 1, 1};
inline constexpr uint8_t cedar_leaper_leap_waits[4] = {16, 48, 80, 48};
constexpr uint8_t LeaperFlashFrames(int rank8) { return rank8 <= 4 ? 10 : rank8 <= 10 ? 5 : rank8 <= 15 ? 2 : 1; }
inline constexpr uint8_t cedar_leaper_hold_aim[3] = {0, 1, 0};
inline constexpr uint16_t kLeaperLongWaitMask = 18707, kLeaperSwoopMask = 23721, kLeaperSwoopAgainMask = 21752;
inline constexpr int16_t cedar_fragment_offsets[7][2] = {{-8, 8}, {-16, 16}, {-24, -8}, {0, 0}, {8, -8}, {16, 0}, {24, 8}};
inline constexpr uint8_t cedar_fragment_lifetimes[7] = {190, 200, 180, 170, 160, 210, 195};
inline constexpr uint8_t cedar_fragment_wobbles[16] = {60, 50, 40, 70, 63, 51, 43, 44, 65, 55, 45, 75, 43, 49, 62, 41};
// The frame lists: start, fly, turn, walk, swoop, turn A, turn B, hit
// flash, burst; the fragments' by subtype / 2.
extern const uint8_t cedar_leaper_start_frames[], cedar_leaper_fly_frames[], cedar_leaper_turn_frames[],
    cedar_leaper_walk_frames[], cedar_leaper_swoop_frames[], cedar_leaper_turn_a_frames[],
    cedar_leaper_turn_b_frames[], cedar_leaper_flash_frames[], cedar_leaper_burst_frames[];
extern const uint8_t* const cedar_fragment_frames[7];
extern const uint8_t* const cedar_leaper_gfx;

// ---- Dropped creature and type-99 scenery ------------------------------------------------------

inline constexpr uint8_t kCreatureType = 29, kSceneryType = 99;
inline constexpr uint16_t kSceneryFarX = 2688;
inline constexpr int kSceneryScripts = 7;
// Seven 16-bit offsets from the table's start, one a subtype, then the
// scripts.
extern const uint8_t cedar_scenery_scripts[];
extern const uint8_t* const cedar_scenery_gfx;
// The creature's scripts: its start, the turn that ends in call 9, the
// walk, the spawn form (call 10, then what follows it) and its end.
extern const uint8_t cedar_creature_start_script[], cedar_creature_turn_script[], cedar_creature_walk_script[],
    cedar_creature_spawn_script[], cedar_creature_end_script[];
extern const uint8_t* const cedar_creature_after_spawn;
extern const uint8_t* const cedar_creature_gfx;

// ---- Breakable container and its drops -----------------------------------------------------------

inline constexpr uint8_t kContainerType = 28, kItemType = 32;
enum : uint32_t {
  kWrDropIndex = 0xd6ee,  // 16-bit: the next container's drop index
  kWrItemLevelLook = 0xd6f0,
  kWrItemWord = 0x866,    // 16-bit: cleared by item B taken with the player's +17 bit 2 clear
};
inline constexpr int kDropRows = 160;
constexpr uint8_t DropRow(int i) {
  constexpr uint8_t row[16] = {0, 16, 48, 16, 0, 16, 0, 16, 0, 16, 48, 16, 0, 16, 48, 16};
  return row[i % 16];
}
extern const uint8_t cedar_drop_rows[kDropRows];
extern const uint8_t cedar_drop_table[80];
extern const uint8_t cedar_container_script[], cedar_container_idle_script[], cedar_container_break_script[];
extern const uint8_t* const cedar_container_gfx;
extern const uint8_t* const cedar_item_gfx[3];

// ---- Event loopers -------------------------------------------------------------------------------

inline constexpr uint8_t kLooperType = 5;
inline constexpr int16_t cedar_looper_places[3][3][2] = {
    {{2976, 208}, {2960, 160}, {3008, 96}}, {{3296, 208}, {3312, 160}, {3296, 112}}, {{3536, 192}, {3568, 144}, {3552, 96}}};
inline constexpr uint8_t cedar_looper_picker[8] = {0, 1, 2, 0, 1, 2, 0, 1};
// The game's entries (the second is a unit short of the circle's rule).
inline constexpr auto cedar_looper_vectors =
    cedar_dir_table_by_quarters<16>({{{0, 1024}, {391, 945}, {723, 723}, {945, 391}}});
inline constexpr uint8_t cedar_looper_waits[8] = {16, 16, 16, 16, 16, 16, 16, 16};
inline constexpr uint8_t cedar_looper_steps[16] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
inline constexpr uint8_t cedar_looper_patterns[16] = {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 1};
extern const uint8_t* const cedar_looper_gfx;

// ---- Ring guards -----------------------------------------------------------------------------------

inline constexpr uint8_t kGuardType = 20, kGuardShotEvery = 200;
struct RingEntry {
  int32_t x, y;
  uint8_t flags, script;
};
// Angles 0-8 given; the rest by the ring's symmetry: 16 - a (x, -y), 16 + a
// (-x, -y), 32 - a (-x, y).
constexpr std::array<RingEntry, 32> RingTable() {
  constexpr int32_t q[9][2] = {{0, 32768},     {7667, 32112},  {15020, 30244}, {21823, 27230}, {27800, 23166},
                               {32676, 18186}, {36293, 12517}, {38535, 6389},  {39321, 0}};
  constexpr uint8_t scripts[32] = {0, 0, 4, 4, 4, 8, 8, 12, 12, 12, 20, 20, 16, 16, 16, 0,
                                   0, 0, 16, 16, 8, 8, 8, 12, 12, 12, 20, 20, 20, 16, 16, 0};
  std::array<RingEntry, 32> t{};
  for (int a = 0; a < 32; ++a) {
    int32_t x = 0, y = 0;
    if (a <= 8) {
      x = q[a][0], y = q[a][1];
    } else if (a <= 16) {
      x = q[16 - a][0], y = -q[16 - a][1];
    } else if (a <= 24) {
      x = -q[a - 16][0], y = -q[a - 16][1];
    } else {
      x = -q[32 - a][0], y = q[32 - a][1];
    }
    t[std::size_t(a)] = {x, y, uint8_t(a <= 9 || a >= 26 ? 100 : 148), scripts[a]};
  }
  return t;
}
inline constexpr auto cedar_ring_table = RingTable();
constexpr std::array<CedarDirVector, 32> GuardShotSpeeds() {
  constexpr int16_t q[9][2] = {{0, 460}, {107, 451}, {211, 425}, {306, 382}, {390, 325},
                               {459, 255}, {510, 176}, {541, 89}, {552, 0}};
  std::array<CedarDirVector, 32> t{};
  for (int a = 0; a < 32; ++a) {
    if (a <= 8) t[std::size_t(a)] = {q[a][0], q[a][1]};
    else if (a <= 16) t[std::size_t(a)] = {q[16 - a][0], int16_t(-q[16 - a][1])};
    else if (a <= 24) t[std::size_t(a)] = {int16_t(-q[a - 16][0]), int16_t(-q[a - 16][1])};
    else t[std::size_t(a)] = {int16_t(-q[32 - a][0]), q[32 - a][1]};
  }
  return t;
}
inline constexpr auto cedar_guard_shot_speeds = GuardShotSpeeds();
inline constexpr uint8_t kGuardShotFlags = 20;
extern const uint8_t* const cedar_guard_scripts[6];
extern const uint8_t cedar_guard_shot_script[];
extern const uint8_t* const cedar_guard_gfx;

// ---- Type-22 flyers, their nest and spawners --------------------------------------------------------

inline constexpr uint8_t kFlyerType = 22, kNestType = 27, kFlyersMax = 4, kChildSubtype = 119;
enum : uint32_t {
  kWrFlyerSlot = 0xd6bb,    // byte: the next rising flyer's slot, 0-3
  kWrShortRows = 0xd6bc,    // byte: the slot cycle's short-row flag
  kWrLastRow = 0xd6bd,      // byte
  kWrLastHeight = 0xd6be,   // 16-bit
  kWrFlyerDelay = 0xd6c0,   // byte: the rising flyers' event's delay
  kWrFlyerSlots = 0xd6c2,   // 8 bytes a slot: +1 119 once its flyer was shot, +2 busy
  kWrSideIndex = 0xd6ea,    // byte: the next side flyer's index, 0-3
  kWrLastSideRow = 0xd6eb,  // byte
  kWrSideDelay = 0xd6ec,    // byte: the side flyers' event's delay
};
inline constexpr uint8_t cedar_nest_limits[16] = {3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5};
inline constexpr uint8_t cedar_flyer_short_choice[4][16] = {
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr uint8_t cedar_flyer_long_rows[4][16] = {
    {8, 8, 10, 10, 12, 12, 12, 12, 12, 12, 12, 12, 14, 14, 14, 14},
    {6, 6, 8, 8, 8, 10, 10, 10, 10, 12, 12, 12, 12, 14, 14, 14},
    {6, 6, 8, 8, 8, 10, 10, 10, 10, 12, 12, 12, 12, 14, 14, 14},
    {6, 6, 8, 8, 8, 10, 10, 10, 10, 12, 12, 12, 12, 14, 14, 14}};
inline constexpr uint8_t cedar_flyer_short_rows[4][16] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2},
    {0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4},
    {0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4},
    {0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4}};
inline constexpr int16_t cedar_flyer_x_offsets[8] = {-144, -96, -48, 0, 48, 96, 144, 192};
inline constexpr int16_t cedar_flyer_heights[4][16] = {
    {96, 96, 96, 96, 128, 128, 128, 128, 128, 128, 128, 128, 160, 160, 160, 192},
    {96, 96, 96, 128, 128, 128, 128, 160, 160, 160, 160, 160, 160, 160, 160, 192},
    {96, 96, 96, 96, 128, 128, 128, 128, 160, 160, 160, 160, 192, 192, 192, 192},
    {96, 96, 96, 128, 128, 128, 128, 128, 160, 160, 160, 160, 160, 192, 192, 192}};
inline constexpr uint8_t cedar_side_delays[4] = {100, 60, 80, 180};
inline constexpr int8_t cedar_side_delay_adjust[8] = {50, 30, 10, 0, 0, -10, -20, -30};
inline constexpr int8_t cedar_side_rows[4][16] = {{0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3},
                                                  {0, 0, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4},
                                                  {0, 0, 1, 1, 1, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4},
                                                  {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 4, 4}};
inline constexpr uint8_t cedar_side_edge_select[16] = {16, 16, 20, 20, 24, 24, 28, 28, 0, 0, 4, 4, 8, 8, 12, 12};
inline constexpr int16_t cedar_side_edges[8][2] = {{0, 192},   {0, 144},   {0, 96},   {0, 48},
                                                   {384, 192}, {384, 144}, {384, 96}, {384, 48}};
inline constexpr uint8_t cedar_side_steer_dirs[32] = {1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 5, 5, 5, 5,
                                                      5, 5, 5, 5, 5, 4, 4, 4, 4, 2, 2, 2, 2, 1, 1, 1};
inline constexpr uint8_t cedar_side_next_dirs[14] = {0, 0, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8};
// By direction: x speed, y speed, x acceleration, y acceleration.
inline constexpr int16_t cedar_side_moves[9][4] = {{-238, 297, -3, 3},  {-304, 253, -3, 4}, {-396, 136, -2, 4},
                                                   {-421, 69, -2, 4},   {-421, -69, -4, 5}, {-396, -136, -3, 3},
                                                   {-347, -289, -5, 5}, {-234, -472, -4, 3}, {0, -512, -8, 2}};
inline constexpr uint8_t cedar_side_first_delays[16] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
// The scripts: the rising flight (its call 8 releases a companion), the
// release after it, the second release (call 19), the falls, the side
// flyers' first (its call 21 arms it), the child's, the side flight, the
// fixed script of call 20.
extern const uint8_t cedar_flyer_rise_script[], cedar_flyer_release_script[], cedar_flyer_release2_script[],
    cedar_flyer_fall_script[], cedar_side_first_script[], cedar_side_child_script[], cedar_side_flight_script[],
    cedar_side_fall_script[], cedar_side_mark_script[];
extern const uint8_t* const cedar_flyer22_gfx;

}  // namespace cedar_foes
