// List B kind 11, the flame fortress of scene 2: what its body and its
// fifteen parts share.
#pragma once

#include "titles/alder/large_enemies/large_enemies.h"

namespace fortress {

// Body fields the parts read or write.
inline constexpr uint32_t kSprayAllowed = 0x50, kDamageStage = 0x55, kSprayTimer = 0x5b, kFlameRequest = 0x5c,
                          kEntrance = 0x5d;
// The hit-point threshold of the next damage stage (body and targets) and
// the step it falls by.
inline constexpr uint32_t kThreshold = 0x64, kStageStep = 0x66;
// The spray timer's value while the armour goes on, and when it comes off.
inline constexpr uint32_t kArmourOn = 144, kArmourOff = 1;

// The parts of the body (part 1 is the body overlay, ..., 15 the face).
void alder_b11_parts();

}  // namespace fortress
