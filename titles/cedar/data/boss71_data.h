// The type-71 boss's scripts and frames (boss71_frames.cpp): the appear
// and hurt scripts as the game has them (patterns, ticks, loop counts,
// hit-box kind 150, size class 51); the stand-in parts' script and every
// picture are ours.
#pragma once

#include <cstdint>

namespace cedar_t71 {

extern const uint8_t cedar_script_t71_appear[], cedar_script_t71_hurt[], cedar_script_t71_piece[];
inline constexpr uint32_t kAppearScriptBytes = 8 + 2 + 16 + 6 + 1, kHurtScriptBytes = 2 + 16 + 6 + 1;
// Patterns: 0 a puff, 1 a stand-in part's plate, 2 the core, 3 the core
// flashing, 4 the core dim.
extern const uint8_t* const cedar_frames_t71;

}  // namespace cedar_t71
