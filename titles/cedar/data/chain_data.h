// The eight-segment chain's tables: its zones' spots by variant, the
// fourteen spots, the zones' delays; the head's bounds, thresholds and
// long steps by variant, the unit steps of its eight directions, its two
// wavy paths with the turn senses after them, its looks while turning and
// the tail's; the frame lists of the head, the burst and the companion.
// The numbers are the game's.
#pragma once

#include <cstdint>

#include "titles/cedar/objects/frame_lists.h"

namespace cedar_chain_data {

inline constexpr int kChainSegments = 8, kChainVariants = 5, kChainSpots = 14;
// By variant / 2, a draw AND 15: the spot.
inline constexpr uint8_t cedar_chain_zone_spots[kChainVariants][16] = {
    {0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0},
    {2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4},
    {5, 5, 7, 7, 7, 7, 7, 5, 7, 7, 7, 5, 7, 7, 7, 7},
    {8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11, 8, 9, 10, 11},
    {12, 13, 12, 13, 12, 13, 12, 13, 12, 13, 12, 13, 12, 13, 12, 13},
};
// A zone's spot before its first: no spot has it.
inline constexpr uint8_t kNoSpot = 14;
struct ChainSpot {
  int16_t x, y;
  uint8_t facing;
};
inline constexpr ChainSpot cedar_chain_spots[kChainSpots] = {
    {2976, 1792, 96}, {2816, 1752, 96}, {3008, 1640, 96}, {3120, 1632, 160}, {3200, 1592, 160},
    {3024, 1488, 96}, {3120, 1536, 96}, {3200, 1528, 160}, {2992, 1060, 96}, {3088, 1084, 96},
    {3168, 1104, 96}, {3232, 1120, 96}, {2960, 960, 160},  {3056, 912, 160},
};
inline constexpr uint8_t cedar_chain_zone_delays[16] = {150, 150, 150, 150, 150, 150, 150, 150,
                                                        150, 150, 150, 150, 150, 150, 150, 150};

// The head's long step: its frames and the probe kind.
struct LongStep {
  uint8_t frames, probe;
};
// By variant / 2: bounds, the threshold x (0: none) and the long steps
// moving right (+75 = 0) and left, then the same past the threshold.
struct ChainVariant {
  int16_t left, right, threshold;
  LongStep step[2], past[2];
};
inline constexpr ChainVariant cedar_chain_variants[kChainVariants] = {
    {2800, 2976, 0, {{3, 117}, {1, 118}}, {{1, 117}, {1, 118}}},
    {2968, 3200, 3072, {{3, 117}, {1, 118}}, {{1, 117}, {12, 118}}},
    {2968, 3232, 3136, {{6, 117}, {1, 118}}, {{1, 117}, {12, 118}}},
    {2912, 3328, 0, {{3, 117}, {1, 118}}, {{1, 117}, {1, 118}}},
    {2872, 3088, 2912, {{3, 117}, {1, 118}}, {{1, 117}, {12, 118}}},
};
// {dx, dy} by direction 0-7 (0 up, 2 right, 4 down, 6 left), added x 256
// a frame.
inline constexpr CedarDirVector cedar_chain_steps[8] = {{0, 128},  {90, 90},   {128, 0}, {90, -90},
                                                        {0, -128}, {-90, -90}, {-128, 0}, {-90, 90}};
// The paths: seven {direction, frames} steps (the fourth lasts the long
// step's frames instead), then the eighth the head keeps to while it
// falls to the ground: the path's last direction.
struct PathStep {
  uint8_t dir, frames;
};
inline constexpr PathStep cedar_chain_path_left[8] = {{5, 8}, {6, 8}, {7, 8}, {0, 8}, {7, 8}, {6, 8}, {5, 8}, {5, 8}};
inline constexpr PathStep cedar_chain_path_right[8] = {{3, 8}, {2, 8}, {1, 8}, {0, 8}, {1, 8}, {2, 8}, {3, 8}, {3, 8}};
// The turn's sense by the path's step when it began.
inline constexpr int8_t cedar_chain_turn_left[8] = {1, 1, 1, 1, -1, -1, -1, -1};
inline constexpr int8_t cedar_chain_turn_right[8] = {-1, -1, -1, -1, 1, 1, 1, 1};
// {pattern, facing} by direction: the head turning (A with sense +1, B
// with -1) and the tail.
struct ChainLook {
  uint8_t pattern, facing;
};
inline constexpr ChainLook cedar_chain_head_looks_a[8] = {{6, 96}, {2, 160}, {0, 160}, {4, 160},
                                                          {6, 80}, {4, 96},  {0, 96},  {2, 96}};
inline constexpr ChainLook cedar_chain_head_looks_b[8] = {{6, 160}, {2, 160}, {0, 160}, {4, 160},
                                                          {6, 144}, {4, 96},  {0, 96},  {2, 96}};
inline constexpr ChainLook cedar_chain_tail_looks[8] = {{10, 144}, {11, 144}, {12, 144}, {13, 144},
                                                        {10, 96},  {11, 96},  {12, 96},  {13, 96}};
inline constexpr uint8_t kBodyPattern = 8, kBodyFacing = 96;

// Frame lists (chain_tables.cpp): the head moving, after a turn with its
// lead-in of pattern 4 (cedar_chain_turned_frames, whose third entry on is
// cedar_chain_move_frames); the burst; the companion appearing and ending.
extern const uint8_t cedar_chain_turned_frames[];
extern const uint8_t* const cedar_chain_move_frames;
extern const uint8_t cedar_chain_burst_frames[];
extern const uint8_t cedar_chain_companion_frames[];
extern const uint8_t cedar_chain_companion_end_frames[];
// The frame tables (ours): the chain's head moving (0, 1) and turning (2,
// 4, 6), the body (8), the tail (10-13), the burst (14-19); the
// companion's four pictures.
extern const uint8_t* const cedar_chain_sprites;
extern const uint8_t* const cedar_chain_companion_sprites;

}  // namespace cedar_chain_data
