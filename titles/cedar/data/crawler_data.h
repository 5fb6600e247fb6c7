// The segmented crawler's tables: the path speeds, the sideways wobble
// (eight radii and the 44-step cycle through them), the lead's and the
// followers' looks and facing flags, the followers' start delays, the
// dying delays and the burst, and the lead's steering draws. The numbers
// are the game's; the direction tables give their first quarter, the rest
// is turned from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "titles/cedar/objects/frame_lists.h"

namespace cedar_crawler_data {

inline constexpr int kSegments = 8;

// {dx, dy} by direction 0-15, added x 256 to the path position a frame.
inline constexpr auto cedar_seg_speed_slow =
    cedar_dir_table_by_quarters<16>({{{0, 320}, {122, 295}, {226, 226}, {295, 122}}});
inline constexpr auto cedar_seg_speed_fast =
    cedar_dir_table_by_quarters<16>({{{0, 384}, {146, 354}, {271, 271}, {354, 146}}});

// The wobble's offsets {dx, dy} of radius 0-7 by direction.
inline constexpr std::array<std::array<CedarDirVector, 16>, 8> cedar_seg_wobble_offsets = {
    cedar_dir_table_by_quarters<16>({{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}),
    cedar_dir_table_by_quarters<16>({{{0, 1}, {0, 0}, {0, 0}, {0, 0}}}),
    cedar_dir_table_by_quarters<16>({{{0, 2}, {0, 1}, {1, 1}, {1, 0}}}),
    cedar_dir_table_by_quarters<16>({{{0, 3}, {1, 2}, {2, 2}, {2, 1}}}),
    cedar_dir_table_by_quarters<16>({{{0, 4}, {1, 3}, {2, 2}, {3, 1}}}),
    cedar_dir_table_by_quarters<16>({{{0, 5}, {1, 4}, {3, 3}, {4, 1}}}),
    cedar_dir_table_by_quarters<16>({{{0, 6}, {2, 5}, {4, 4}, {5, 2}}}),
    cedar_dir_table_by_quarters<16>({{{0, 7}, {2, 6}, {4, 4}, {6, 2}}}),
};

// The wobble's cycle: {byte offset of the radius's table (4 x radius),
// direction delta}; the radius swells and shrinks to one side, then the
// other, first to 4 and then to 7.
struct WobbleStep {
  uint8_t offset, delta;
};
inline constexpr int kWobbleSteps = 44;
namespace detail {
constexpr std::array<WobbleStep, kWobbleSteps> WobbleCycle() {
  std::array<WobbleStep, kWobbleSteps> t{};
  int n = 0;
  for (const int top : {4, 7})
    for (const uint8_t delta : {uint8_t(4), uint8_t(12)}) {
      for (int k = 0; k <= top; ++k) t[std::size_t(n++)] = {uint8_t(4 * k), delta};
      for (int k = top - 1; k >= 1; --k) t[std::size_t(n++)] = {uint8_t(4 * k), delta};
    }
  return t;
}
}  // namespace detail
inline constexpr std::array<WobbleStep, kWobbleSteps> cedar_seg_wobble_steps = detail::WobbleCycle();

// Looks by direction: the lead's base pattern (+ its animation toggle),
// the followers' looks A, B (A + 4) and C (the tail).
inline constexpr uint8_t cedar_seg_lead_patterns[16] = {8, 8, 6, 6, 0, 2, 2, 4, 4, 4, 2, 2, 0, 6, 6, 8};
inline constexpr uint8_t cedar_seg_look_a[16] = {10, 10, 11, 11, 12, 13, 13, 10, 10, 10, 13, 13, 12, 11, 11, 10};
inline constexpr uint8_t cedar_seg_look_b[16] = {14, 14, 15, 15, 16, 17, 17, 14, 14, 14, 17, 17, 16, 15, 15, 14};
inline constexpr uint8_t cedar_seg_look_c[16] = {22, 22, 21, 21, 18, 19, 19, 20, 20, 20, 19, 19, 18, 21, 21, 22};
// Facing flags +9: the lead's and the tail's by direction; looks A and B
// by direction + the follower's turn offset (0 or 16).
inline constexpr uint8_t cedar_seg_flags[16] = {160, 160, 160, 160, 160, 160, 160, 160,
                                                96,  96,  96,  96,  96,  96,  96,  96};
inline constexpr uint8_t cedar_seg_flags_turn[32] = {160, 160, 160, 160, 160, 160, 160, 144, 144, 144, 96,
                                                     96,  96,  96,  96,  160, 96,  96,  160, 160, 160, 160,
                                                     160, 80,  80,  80,  96,  96,  96,  96,  96,  96};
// By segment number: the followers' start delays, their looks (0 A, 1 B,
// 2 C; the lead has none), the dying delays.
inline constexpr uint8_t cedar_seg_follow_delays[kSegments] = {0, 8, 16, 24, 32, 40, 48, 56};
inline constexpr uint8_t cedar_seg_look_index[kSegments] = {0, 0, 1, 0, 0, 1, 0, 2};
inline constexpr uint8_t cedar_seg_death_delays[kSegments] = {1, 0, 0, 10, 0, 0, 20, 0};
// The burst: patterns 46-51, five frames each, then 51 held.
inline constexpr uint8_t cedar_seg_burst_frames[14] = {5, 46, 5, 47, 5, 48, 5, 49, 5, 50, 5, 51, 0, 51};

// The lead's steering: the first turn's kind by a draw, the sense bits
// (player at or above the lead, below it) and the two kind tables of the
// turns of the runs that follow.
inline constexpr uint8_t cedar_lead_turn_pick[16] = {6, 4, 4, 2, 6, 2, 4, 2, 6, 2, 6, 4, 4, 2, 4, 6};
inline constexpr uint8_t cedar_lead_sense_bits[2] = {0x12, 0x96};
namespace detail {
constexpr std::array<uint8_t, 32> Runs(std::initializer_list<std::pair<uint8_t, int>> runs) {
  std::array<uint8_t, 32> t{};
  std::size_t n = 0;
  for (const auto& [kind, count] : runs)
    for (int i = 0; i < count; ++i) t[n++] = kind;
  return t;
}
}  // namespace detail
inline constexpr std::array<uint8_t, 32> cedar_lead_turn_kinds_a = detail::Runs({{2, 5}, {4, 6}, {6, 21}});
inline constexpr std::array<uint8_t, 32> cedar_lead_turn_kinds_b = detail::Runs({{6, 16}, {2, 5}, {4, 6}, {6, 5}});

// The segments' frame table (crawler_tables.cpp): the looks 0-22, their
// flash 23 on, the burst 46-51 and the blank 52.
extern const uint8_t* const cedar_seg_sprites;

// ---- The crawler zones ----------------------------------------------------------------------------

// Zone a's cells: 4 rows by scroll y / 32, 16 columns by scroll x / 32;
// the entry to use, or -128 for none.
inline constexpr int kZoneRows = 4, kZoneColumns = 16;
#define CEDAR_NONE_5 -128, -128, -128, -128, -128
inline constexpr int8_t cedar_zone_cells[kZoneRows * kZoneColumns] = {
    0,    0,    1,    2, 3, 5, 8, 9,  9,  9,  9,  CEDAR_NONE_5,
    -128, -128, -128, 4, 4, 5, 8, 10, 10, 11, 11, CEDAR_NONE_5,
    -128, -128, -128, 5, 5, 5, 8, 10, 10, 11, 11, CEDAR_NONE_5,
    -128, -128, -128, 6, 6, 6, 7, 10, 10, 11, 11, CEDAR_NONE_5,
};
#undef CEDAR_NONE_5
// An entry: the choice rule, then the group for position sets 1, 2, 3.
struct ZoneEntry {
  uint8_t rule, group[3];
};
inline constexpr int kZoneEntries = 12, kZoneEntriesC = 11;
inline constexpr ZoneEntry cedar_zone_entries[kZoneEntries] = {
    {0, {0, 0, 0}}, {0, {1, 0, 0}}, {0, {1, 0, 1}}, {0, {6, 0, 1}}, {0, {3, 0, 1}}, {0, {3, 0, 2}},
    {0, {4, 1, 2}}, {0, {4, 1, 2}}, {0, {4, 1, 1}}, {6, {0, 2, 2}}, {0, {4, 2, 2}}, {0, {5, 2, 3}},
};
// Zone c's: one a 32 units of scroll y from 320 on.
inline constexpr ZoneEntry cedar_zone_entries_c[kZoneEntriesC] = {
    {0, {8, 4, 4}}, {0, {8, 4, 4}}, {2, {8, 4, 0}}, {2, {8, 5, 0}},  {2, {8, 6, 0}},  {2, {8, 7, 0}},
    {2, {9, 8, 0}}, {2, {10, 8, 0}}, {10, {0, 8, 0}}, {10, {0, 9, 0}}, {10, {0, 9, 0}},
};
// The choices (2, 4 or 6) by a draw AND 15: the first of a sequence, and
// the three random rules'.
inline constexpr uint8_t cedar_zone_pick_first[16] = {2, 4, 4, 2, 4, 4, 2, 2, 4, 2, 2, 2, 2, 4, 2, 4};
inline constexpr uint8_t cedar_zone_pick_a[16] = {2, 2, 4, 2, 2, 4, 2, 4, 2, 2, 2, 2, 4, 2, 2, 2};
inline constexpr uint8_t cedar_zone_pick_b[16] = {2, 2, 6, 2, 2, 6, 2, 6, 2, 2, 2, 2, 6, 6, 2, 6};
inline constexpr uint8_t cedar_zone_pick_c[16] = {4, 4, 6, 6, 4, 4, 6, 6, 6, 6, 4, 4, 6, 6, 6, 6};
// The position groups of sets 1-3, eight position numbers each.
using ZoneGroup = std::array<uint8_t, 8>;
namespace detail {
constexpr ZoneGroup Same(uint8_t p) { return {p, p, p, p, p, p, p, p}; }
constexpr ZoneGroup Alternate(uint8_t a, uint8_t b) { return {a, b, a, b, a, b, a, b}; }
}  // namespace detail
inline constexpr ZoneGroup cedar_zone_set1[11] = {
    {0, 1, 2, 0, 1, 2, 0, 1}, detail::Alternate(1, 2), {1, 2, 3, 4, 5, 6, 3, 4}, {2, 3, 4, 5, 6, 3, 4, 5},
    {3, 4, 5, 6, 3, 4, 5, 6}, {4, 5, 6, 4, 5, 6, 4, 5}, detail::Same(2),          detail::Alternate(7, 8),
    {9, 10, 11, 9, 10, 11, 9, 10}, {10, 11, 11, 10, 10, 10, 11, 11}, detail::Same(11),
};
inline constexpr ZoneGroup cedar_zone_set2[11] = {
    {12, 13, 14, 15, 12, 13, 14, 15}, {12, 13, 15, 12, 13, 15, 13, 15}, detail::Alternate(14, 15),
    {16, 17, 17, 16, 16, 16, 17, 17}, detail::Same(18),                  {18, 19, 19, 19, 19, 18, 18, 18},
    {18, 19, 20, 18, 19, 20, 19, 20}, {18, 19, 20, 21, 19, 20, 18, 21}, {18, 19, 20, 21, 22, 20, 19, 21},
    {19, 20, 21, 22, 19, 20, 21, 22}, {20, 21, 22, 20, 21, 22, 20, 21},
};
inline constexpr ZoneGroup cedar_zone_set3[5] = {
    {23, 24, 25, 23, 24, 25, 24, 25}, {24, 25, 26, 24, 25, 26, 24, 25}, detail::Same(25), detail::Same(26),
    detail::Same(27),
};
// By set - 1: its groups and how many.
struct ZoneSet {
  const ZoneGroup* groups;
  int count;
};
inline constexpr ZoneSet cedar_zone_group_sets[3] = {{cedar_zone_set1, 11}, {cedar_zone_set2, 11}, {cedar_zone_set3, 5}};
inline constexpr int kZonePositions = 28;
inline constexpr CedarDirVector cedar_zone_positions[kZonePositions] = {
    {48, 176},   {112, 176},  {176, 176}, {272, 272}, {320, 272}, {368, 272}, {416, 272},
    {1056, 288}, {1056, 336}, {352, 496}, {352, 528}, {352, 560}, {192, 208}, {192, 240},
    {368, 80},   {368, 144},  {1056, 368}, {1056, 336}, {352, 592}, {352, 656}, {352, 688},
    {352, 720},  {352, 752},  {64, 32},   {208, 32},  {368, 144}, {464, 80},  {416, 368},
};
// Zone b's fixed group by set - 1 (set 3 is never chosen there).
inline constexpr uint8_t cedar_zone_group_b[2] = {7, 3};
// The delay's change by the level word / 16.
inline constexpr int8_t cedar_zone_delay_adjust[8] = {40, 20, 0, 0, -10, -20, -30, -40};

}  // namespace cedar_crawler_data
