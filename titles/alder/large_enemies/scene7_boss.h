// List B kind 9, the second form of scene 7's boss: what its body
// (scene7_boss_body.cpp) and its parts (scene7_boss_parts.cpp) share.
#pragma once

#include "titles/alder/large_enemies/large_enemies.h"

namespace scene7_boss {

// Body fields the parts read or write: its timers, the destroyed and roar
// bytes, the motion byte, and each part's command and done byte.
inline constexpr uint32_t kTimer20 = 0x20, kStepTimer = 0x54, kDestroyed = 0x56, kRoar = 0x57, kCoreCmd = 0x5c,
                          kCoreDone = 0x5d, kArmCmd = 0x60, kArmDone = 0x61, kTailCmd = 0x62, kTailDone = 0x63,
                          kHatchCmd = 0x64, kHatchDone = 0x65, kGunCmd = 0x66, kGunDone = 0x67, kMotion = 0x68;
// A part's link to the body.
inline constexpr uint32_t kRoot = 0x34;

inline constexpr uint32_t Speed(double v) { return uint32_t(v * 256); }

// A count of n lasts n + 1 frames.
inline bool BelowW(uint32_t at) { return kit::CountBelowW(at); }
inline bool Below(uint32_t at) { return kit::CountBelow(at); }
inline uint32_t Body() { return kit::Link(kRoot); }

// The body, part 0 of the kind's part table (the parts' file holds the table).
void alder_b9_body();

}  // namespace scene7_boss
