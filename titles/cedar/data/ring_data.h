// The ring of twelve orbiting parts and its core: the parts' slots, looks,
// rings and delays; the direction tables of both (the parts' radius 512
// is the placed objects' cedar_dir16_512, their orbit rings
// cedar_ring16 and cedar_ring24, data/placed_data.h); the core's tables of
// entry, approach, charge, circling, masks and delays; the frame lists.
// The numbers are the game's; the core's two 32-direction tables give
// their first quadrant, the rest mirrored from it.
#pragma once

#include <array>
#include <cstdint>

#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/objects/frame_lists.h"

namespace cedar_ring_data {

inline constexpr int kRingParts = 12;
struct RingPart {
  int16_t slot_x, slot_y;
  uint8_t first_look;
  char first_kind;
  uint8_t second_look;
  char second_kind;
  bool detaches;
  uint8_t ring, start_angle;
};
inline constexpr RingPart cedar_ring_parts[kRingParts] = {
    {-24, 4, 4, 'A', 2, 'C', true, 0, 0},   {12, 14, 4, 'A', 2, 'C', true, 0, 16},  {20, -16, 4, 'A', 2, 'C', false, 0, 32},
    {0, 12, 4, 'A', 2, 'C', true, 0, 48},   {-4, -16, 4, 'A', 4, 'B', false, 1, 0}, {8, -12, 2, 'C', 4, 'B', true, 1, 8},
    {-16, -8, 4, 'C', 4, 'B', false, 1, 16}, {20, -8, 4, 'C', 4, 'B', false, 1, 24}, {28, 0, 4, 'C', 4, 'B', true, 1, 32},
    {24, 8, 2, 'C', 4, 'B', true, 1, 40},   {8, 0, 0, 'C', 4, 'B', false, 1, 48},   {-12, 8, 2, 'C', 4, 'B', true, 1, 56},
};
// Ring steps a frame by the second look (index 2, 4), modulo 64.
constexpr uint8_t OrbitSpeed(uint8_t second_look) { return second_look == 2 ? 1 : 41; }
// The looks 0, 2, 4: hit-box and second box kinds, frame lists.
struct RingLook {
  uint8_t hit, second;
  const uint8_t* frames;
};
extern const RingLook cedar_ring_looks[3];
inline constexpr const std::array<CedarDirVector, 64>* cedar_ring_orbits[2] = {&cedar_placed::cedar_ring16,
                                                                             &cedar_placed::cedar_ring24};
// The parts' 16-direction tables: the jitter, following, breaking away,
// returning.
inline constexpr auto cedar_ring_dir256 = cedar_dir_table_by_circle<16>(256);
inline constexpr const auto& cedar_ring_dir512 = cedar_placed::cedar_dir16_512;
inline constexpr auto cedar_ring_dir640 = cedar_dir_table_by_circle<16>(640);
inline constexpr auto cedar_ring_dir768 = cedar_dir_table_by_circle<16>(768);
// By a draw AND 15.
inline constexpr uint8_t cedar_ring_follow_delays[16] = {4, 6, 8, 10, 9, 8, 7, 5, 10, 11, 12, 13, 11, 8, 7, 5};
inline constexpr uint8_t cedar_ring_break_delays[16] = {1, 10, 20, 30, 15, 25, 35, 2, 1, 3, 7, 9, 11, 13, 9, 8};
// The break-away frame lists: parts 1-5, 6-10 and 12, 11.
extern const uint8_t* const cedar_ring_break_frames[3];
constexpr int BreakList(int k) { return k <= 5 ? 0 : k == 11 ? 2 : 1; }

// ---- The core ----------------------------------------------------------------------------------

namespace detail {
// From the first quadrant d = 0..N/4: d up to N/2 mirrored in y, the
// second half mirrored in x.
template <int N>
constexpr std::array<CedarDirVector, N> Mirrored(const std::array<CedarDirVector, N / 4 + 1>& q) {
  std::array<CedarDirVector, N> t{};
  for (int d = 0; d < N; ++d) {
    if (d <= N / 4) {
      t[d] = q[d];
    } else if (d <= N / 2) {
      t[d] = {q[N / 2 - d][0], int16_t(-q[N / 2 - d][1])};
    } else if (d <= 3 * N / 4) {
      t[d] = {int16_t(-q[d - N / 2][0]), int16_t(-q[d - N / 2][1])};
    } else {
      t[d] = {int16_t(-q[N - d][0]), q[N - d][1]};
    }
  }
  return t;
}
}  // namespace detail
inline constexpr auto cedar_ring_core_ellipse = detail::Mirrored<32>(
    {{{0, 512}, {148, 502}, {292, 472}, {426, 425}, {543, 362}, {637, 284}, {708, 195}, {753, 99}, {768, 0}}});
inline constexpr auto cedar_ring_core_circle = detail::Mirrored<32>(
    {{{0, 512}, {99, 502}, {195, 472}, {284, 425}, {362, 362}, {425, 284}, {472, 195}, {502, 99}, {512, 0}}});

// By subtype / 2: frames after the player passes the entry x.
inline constexpr uint8_t cedar_ring_entry_delays[3] = {1, 90, 210};
inline constexpr int16_t kRingEntryX = 2352, kRingLeaveX = 3072, kRingLeaveY = 1600;
// The approach's point (4 above, 6 right, 8 below, 10 left of the
// player) by the 16-direction to him, + 16 with the rotation sense +1.
inline constexpr uint8_t cedar_ring_approach_kinds[32] = {10, 10, 10, 10, 4,  4,  4,  4, 6, 6, 6, 6, 8, 8, 8, 8,
                                                          6,  8,  8,  8,  8,  10, 10, 10, 10, 4, 4, 4, 4, 6, 6, 6};
// By the 32-direction to the player: the charge's kind and frames.
inline constexpr uint8_t cedar_ring_charge_kinds[32] = {2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 6, 6, 6,
                                                        6, 6, 6, 6, 6, 8, 8, 8, 8, 8, 8, 8, 8, 2, 2, 2};
inline constexpr uint8_t cedar_ring_charge_frames[32] = {80, 78, 73, 66, 56, 99, 109, 117, 120, 117, 109,
                                                         99, 84, 66, 73, 78, 80, 78, 73, 66, 56, 99,
                                                         109, 117, 120, 117, 109, 99, 84, 66, 73, 78};
// The circling time: a choice (0, 2, 4, 6) by row and draw, an offset
// into the four times.
inline constexpr uint16_t cedar_ring_circle_times[4] = {120, 180, 300, 480};
inline constexpr uint8_t cedar_ring_circle_choices[4][16] = {
    {0, 2, 0, 2, 0, 2, 0, 2, 4, 2, 0, 2, 0, 2, 4, 0},
    {0, 0, 2, 2, 2, 2, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4},
    {0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4, 6, 6, 6, 6},
    {2, 0, 2, 0, 2, 6, 2, 0, 2, 6, 2, 0, 2, 0, 0, 0},
};
// By rank / 8.
inline constexpr int8_t cedar_ring_rank_adjust[16] = {50, 40, 30, 20, 0, 0, -2, -4, -8, -10, -20, -30, -40, -50, -60, -70};
inline constexpr uint16_t cedar_ring_spin_masks[4] = {0x0000, 0x0055, 0xffff, 0xffaa};
inline constexpr uint16_t cedar_ring_slow_spin_masks[2] = {0x0000, 0xff92};
inline constexpr uint16_t cedar_ring_attack_masks[16] = {0xffdd, 0xffbd, 0x0055, 0x0040, 0xffef, 0xffef, 0x005d, 0x0054,
                                                         0xffff, 0xffff, 0x005d, 0x0054, 0xffff, 0xffff, 0x005d, 0x0054};
inline constexpr uint16_t cedar_ring_attack_durations[16] = {180, 180, 180, 180, 180, 240, 240, 240,
                                                             240, 240, 240, 240, 300, 300, 300, 300};
inline constexpr uint8_t cedar_ring_spark_delays[8] = {30, 60, 40, 30, 36, 47, 22, 55};
inline constexpr uint8_t cedar_ring_idle_sound_delays[8] = {60, 120, 40, 80, 90, 100, 120, 70};
// Frame lists (ring_tables.cpp): the core idle, hit, bursting.
extern const uint8_t cedar_ring_idle_frames[];
extern const uint8_t cedar_ring_hit_frames[];
extern const uint8_t cedar_ring_burst_frames[];
// The frame table of the core and its parts (ours): the core (0-2), the
// parts' three looks (3-11), the burst (12-16), breaking away (17-19).
extern const uint8_t* const cedar_ring_sprites;

}  // namespace cedar_ring_data
