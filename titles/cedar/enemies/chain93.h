// Stage 5's chain creature (type 93), let out by a launcher (arena.h): a
// head flying a path of waypoints by its launcher (chain93_head.cpp), nine
// body segments following it one behind the other, and an unseen group
// controller that draws them and frees all eleven at the end
// (chain93.cpp). The spawn takes eleven pool-A objects, all or none, in
// ascending address order, so the pool's pass runs the head first, each
// segment after its leader and the controller last. Every member that
// moves keeps a trail of its last sixteen frames' {direction, circle};
// a segment copies its leader's from a lag by its kind. It cannot be
// damaged: it hurts the player and stops shots.
#pragma once

#include <cstdint>

// Work RAM: the objects as they came from the pool (room for 20 32-bit
// addresses) and in ascending address order (11 here; the type-71 boss
// uses the same list).
inline constexpr uint32_t kWrGroupTaken = 0xd6fc, kWrGroupSorted = 0xd74c;

enum : uint32_t {
  kChainCounter = 15,  // segments: start delay, then turn and sink counter; head: steps
  kChainCircle = 72,   // byte offset into the speed circles (0 or 128)
  kChainFacing = 73,   // 0..31
  kChainDir = 74,      // travel direction 0..31, 255 stopped
  kChainKind = 75,     // 0 head, 1 body, 2 last body segment, 3 tail
  kChainLink = 76,     // 32-bit: the member followed (the head's: its launcher)
  kChainAnim = 80,     // direction animation shown, 255 none
  kChainSlot = 81,     // head: the launcher it dives into
  kChainPath = 82,     // 32-bit: the head's address (the head's: its path pointer)
  kChainTrail = 96,    // 16 words {direction, circle}, word 0 the newest
  kChainTurnWait = 31, // head: frames to its next turn step
  kGroupMembers = 80,  // controller: the ten members' addresses, head first
};

// a1 = the member.
void cedar_chain_head();
void cedar_chain_segment();
void cedar_chain_group();

namespace cedar_chain93 {
// The trail of the member o: cleared; its newest eight words stopped
// (255, 0); every word one older and word 0 := {+74, +72}.
void TrailClear(uint32_t o);
void TrailFill(uint32_t o);
void TrailPush(uint32_t o);
// One step of facing +73 toward the travel direction +74 the shorter way
// (exactly opposite: -1).
void TurnFacing(uint32_t o);
// A one-frame animation's entry at `entry` (a jump followed): +16 its
// ticks, the pattern and +9's bits, the script pointer past it.
void AnimLoad(uint32_t o, uint32_t entry);
// A member's set-up: type 93 counted, kind 'A', +9 96, +19 10 (it hurts
// the player and stops shots), the position's fractions, speeds, facing,
// sub-state and sub-step cleared.
void MemberInit(uint32_t o);
// The speeds of direction d in circle c (byte offset 0 or 128).
void SetChainSpeed(uint32_t o, uint8_t d, uint8_t c);
}  // namespace cedar_chain93
