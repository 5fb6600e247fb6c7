// What the jointed arm's segments share (arm.cpp, arm_hand.cpp): the
// controller's bytes they talk through, the segments' fields, the chain's
// geometry (each segment hung off its anchor toward the root, at its
// reach, in the anchor's direction), the direction history and the dying
// steps of the hand and the links.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/objects.h"

namespace cedar_arm {

inline constexpr uint8_t kArmType = 66;
// The controller's bytes.
enum : uint32_t {
  kCtrlAim = 69, kCtrlHandAlive = 70, kCtrlStart = 71, kCtrlTurn = 72, kCtrlOrder = 76,
};
inline constexpr uint8_t kOrderExtend = 1, kOrderRetract = 2;
// The segments' fields.
enum : uint32_t {
  kSegDir = 69, kSegTimer = 70, kSegDrawn = 75, kSegReach = 80, kSegFullReach = 81, kSegHistAt = 102,
  kSegHistory = 104, kSegPrev = 116, kSegAnchor = 120, kSegCtrl = 124,
};
inline constexpr uint8_t kBlankPattern = 22;

inline uint32_t Ctrl(uint32_t s) { return rd32(s + kSegCtrl); }
// The fields every moving segment starts with.
void SegmentCommon(uint32_t s, uint8_t own_routine, uint8_t kind);
void HistFill(uint32_t s);
void HistPush(uint32_t s);
// x and y := the anchor's plus the entry of the table at +44 for the
// anchor's direction.
void Place(uint32_t s);
// The table of the reach +80, then Place.
void Reach(uint32_t s);
// The dying steps by sub-state 0-4: the segment's delay (0: the blank at
// once, state 6), the burst with sound 106, the blank for 30 frames; true
// at sub-state 6 and above, which each segment ends in its own way.
bool Dying(uint32_t s);

}  // namespace cedar_arm
