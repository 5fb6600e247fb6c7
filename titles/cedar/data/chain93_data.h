// The numbers of stage 5's chain creature (type 93): its members' set-up
// by place in the chain, the lag each kind reads its leader's trail at,
// the boxes and frame tables by kind, the two speed circles, the facing's
// direction animations of the head and the tail, the head's first slots,
// the flight paths and the forks' records. The numbers and the paths are
// the game's (chain93_tables.cpp, chain93_paths.cpp); the scripts and
// frame tables are ours.
#pragma once

#include <array>
#include <cstdint>

#include "titles/cedar/data/arena_data.h"

namespace cedar_chain93 {

inline constexpr uint8_t kChainType = 93;
inline constexpr int kMembers = 10, kGroup = 11, kStartPaths = 14, kChainForks = 9, kPathRoutines = 10;

// {start delay +15, kind +75} by place in the chain (0 the head).
struct MemberSetUp {
  uint8_t delay, kind;
};
extern const MemberSetUp cedar_chain_member_table[kMembers];
// The byte offset into the leader's trail by kind (0 head, 1 body, 2 the
// last body segment, 3 the tail).
extern const uint16_t cedar_chain_lag_by_kind[4];
// {+29, +30} by kind.
extern const std::array<uint8_t, 2> cedar_chain_box_by_kind[4];
// Radius 563 at byte offset 0 (entries 0-31), radius 256 at 128.
extern const std::array<cedar_arena::Circle32, 2> cedar_chain_speeds;
// facing / 2 -> one of eight direction animations.
extern const uint8_t cedar_chain_anim_dir[16];
// The first slot by launcher number.
extern const uint8_t cedar_chain_head_slots[kStartPaths];

// The paths: entries of 6 bytes (a waypoint {steps, circle, x, y}; a
// routine entry: first byte with bit 7 set, not 255, the routine's number
// in bytes 2..5) and the end byte 255; start path n at the offset in word n.
inline constexpr int kChainPathBytes = 1821;
extern const uint8_t cedar_chain_paths[kChainPathBytes];
// A fork: its random channel, the slot it gives when taken, and the byte
// offsets of its taken and other paths in cedar_chain_paths.
struct ChainFork {
  uint8_t channel, slot;
  uint16_t taken, other;
};
extern const ChainFork cedar_chain_forks[kChainForks];
// Bit r of a fork's draw (0..15): taken on the eight even values.
inline constexpr uint16_t kForkMask = 0x5555;

// ---- Scripts and frame tables (ours) -----------------------------------------------------------

// Frame tables by kind: the head's and body's share one.
extern const uint8_t* const cedar_chain_frames_by_kind[4];
extern const uint8_t* const cedar_frames_chain_head;
extern const uint8_t* const cedar_frames_chain_body;
extern const uint8_t* const cedar_frames_chain_neck;
extern const uint8_t* const cedar_frames_chain_tail;
// One-frame animations of 4-byte entries {ticks, pattern, +9's bits,
// spare}; a first byte with bit 7 set jumps by the signed 32-bit value in
// bytes 2..5, from the entry. The head's (two frames) and the tail's (one)
// by direction animation 0..7.
extern const uint8_t* const cedar_chain_head_anims[8];
extern const uint8_t* const cedar_chain_tail_anims[8];
// The head's emergence: patterns 0 and 1 for 3 ticks each, then the end.
extern const uint8_t cedar_script_chain_emerge[];

}  // namespace cedar_chain93
