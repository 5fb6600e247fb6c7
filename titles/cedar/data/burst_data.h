// The tables of the bursts that mark a large enemy's end: the type-84
// fragments' delays and offsets, the burst lists of the guardians' dying
// members and the turret's effect list (the lists' form: enemies/burst.h).
// The numbers are the game's; the scripts and frame tables are ours
// (burst_tables.cpp).
#pragma once

#include <cstdint>

namespace cedar_burst {

inline constexpr uint8_t kFragmentType = 84;

// Fragment i waits delay[i] frames; it takes word i of the offsets as its
// dx and word i + 1 as its dy (neighbours share a word).
extern const int8_t cedar_burst_delay[16];
extern const int16_t cedar_burst_offset[17];

// The lists: entries of three words, {delay, dx, dy} (the effect list
// {kind, dx, dy}); a one-shot list ends with a negative word, a cyclic one
// with -1 and a 32-bit displacement in bytes from the -1 word.
extern const int16_t cedar_gd_burst_core[19];
extern const int16_t cedar_gd_burst_turret[21];
extern const int16_t cedar_gd_burst_base[52];
extern const int16_t cedar_gd_burst_mount[63];
extern const int16_t cedar_gd_burst_mount_part[27];
extern const int16_t cedar_gd_turret_fx_list[108];

// The fragment's explosion (patterns 5-9 of the crawler's table, 6 ticks
// each, the last held) and the crawler's frame table it is drawn from.
extern const uint8_t cedar_script_burst[];
extern const uint8_t* const cedar_frames_t81;
// The guardians' burst effect (looping) and the dying core's and the
// effect's frame table, one version while the player's stage byte is 7.
extern const uint8_t cedar_script_guard_burst[];
extern const uint8_t* const cedar_frames_guard_death;
extern const uint8_t* const cedar_frames_guard_death7;

}  // namespace cedar_burst
