// The jointed arm's tables: the level's arm limit and firing adjustment,
// the hand's aiming times, the dying delays by segment, the links' looks
// and boxes, the twelve reach tables (radius 0-22; its first four are the
// crawler's wobble tables of radius 0, 2, 4, 6), and the frame lists of
// the root, the hand, its firing and the burst. The numbers are the
// game's; the direction tables give their first quarter, the rest is
// turned from it.
#pragma once

#include <array>
#include <cstdint>

#include "titles/cedar/data/crawler_data.h"
#include "titles/cedar/objects/frame_lists.h"

namespace cedar_arm_data {

inline constexpr int kArmSegments = 7;
// By the level word / 8.
inline constexpr int8_t cedar_arm_limit[16] = {2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
inline constexpr int8_t cedar_arm_fire_adjust[16] = {50, 50, 50, 30, 30, 0, 0, 0, -20, -20, -20, -30, -30, -30, -30, -30};
// By a draw AND 3: how long the hand tracks the player, and wanders.
inline constexpr uint8_t cedar_arm_track_times[4] = {60, 120, 120, 180};
inline constexpr const uint8_t (&cedar_arm_wander_times)[4] = cedar_arm_track_times;
// By segment number (+11 / 2): the hand, links 1-5 (the root does not
// burst).
inline constexpr uint8_t cedar_arm_death_delays[kArmSegments] = {1, 0, 5, 0, 10, 0, 0};
// Links 1-5: {pattern, full reach}, {hit-box kind, second box kind}.
struct LinkLook {
  uint8_t pattern, reach;
};
inline constexpr LinkLook cedar_arm_link_looks[5] = {{5, 36}, {6, 28}, {7, 28}, {8, 24}, {9, 0}};
struct LinkBoxes {
  uint8_t hit, second;
};
inline constexpr LinkBoxes cedar_arm_link_boxes[5] = {{144, 104}, {144, 104}, {148, 105}, {148, 105}, {148, 105}};

// The reach tables of radius 2r, by reach / 4; {dx, dy} by direction.
using ReachTable = std::array<CedarDirVector, 16>;
inline constexpr ReachTable cedar_arm_reach_8 = cedar_dir_table_by_quarters<16>({{{0, 8}, {3, 7}, {5, 5}, {7, 3}}});
inline constexpr ReachTable cedar_arm_reach_10 = cedar_dir_table_by_quarters<16>({{{0, 10}, {3, 9}, {7, 7}, {9, 3}}});
inline constexpr ReachTable cedar_arm_reach_12 = cedar_dir_table_by_quarters<16>({{{0, 12}, {4, 11}, {8, 8}, {11, 4}}});
inline constexpr ReachTable cedar_arm_reach_14 = cedar_dir_table_by_quarters<16>({{{0, 14}, {5, 12}, {9, 9}, {12, 5}}});
inline constexpr ReachTable cedar_arm_reach_16 = cedar_dir_table_by_quarters<16>({{{0, 16}, {6, 14}, {11, 11}, {14, 6}}});
inline constexpr ReachTable cedar_arm_reach_18 = cedar_dir_table_by_quarters<16>({{{0, 18}, {6, 16}, {12, 12}, {16, 6}}});
inline constexpr ReachTable cedar_arm_reach_20 = cedar_dir_table_by_quarters<16>({{{0, 20}, {7, 18}, {14, 14}, {18, 7}}});
inline constexpr ReachTable cedar_arm_reach_22 = cedar_dir_table_by_quarters<16>({{{0, 22}, {8, 20}, {15, 15}, {20, 8}}});
namespace cw = cedar_crawler_data;
inline constexpr const ReachTable* cedar_arm_reach_tables[12] = {
    &cw::cedar_seg_wobble_offsets[0], &cw::cedar_seg_wobble_offsets[2], &cw::cedar_seg_wobble_offsets[4],
    &cw::cedar_seg_wobble_offsets[6], &cedar_arm_reach_8,  &cedar_arm_reach_10,
    &cedar_arm_reach_12,              &cedar_arm_reach_14, &cedar_arm_reach_16,
    &cedar_arm_reach_18,              &cedar_arm_reach_20, &cedar_arm_reach_22,
};

// Frame lists (arm_tables.cpp): the root's two patterns; the hand coming
// out (12-15), then idle (0, 0, 1 repeating); its firing (0, 2, 3, 4, 3,
// 2, 0, then idle); the burst (16-21, 21 held).
extern const uint8_t cedar_arm_root_frames[];
extern const uint8_t cedar_arm_hand_frames[];
extern const uint8_t cedar_arm_fire_frames[];
extern const uint8_t cedar_arm_burst_frames[];
// The arm's frame table: the hand's looks (0-4), links 1-5 (5-9), the
// root (10, 11), the hand coming out (12-15), the burst (16-21) and the
// blank of a gone segment (22).
extern const uint8_t* const cedar_arm_sprites;

}  // namespace cedar_arm_data
