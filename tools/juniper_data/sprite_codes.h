// The sprite codes of our enemy pictures, where the animation tables of the
// ROM name them and the sprite sheets draw them: codes the game's own
// tables (the ship, explosions, items, values, bullets, the group, the
// large enemies) leave free.
#pragma once

#include <cstdint>

namespace jcodes {

// Kind 0: eight frames of a spinning saucer.
inline constexpr uint8_t kKind0 = 0x40;
// Kinds 1-4: 16 directions each, direction code & 15 a sixteenth of a turn
// from +P.
inline constexpr uint8_t kDirections[4] = {0x70, 0x80, 0x90, 0x48};
// Kinds 5-8: four quarters each (+P, +Q, -P, -Q).
inline constexpr uint8_t kQuarters[4][4] = {
    {0x58, 0x59, 0x5A, 0x5B}, {0x60, 0x61, 0x62, 0x63}, {0xA0, 0xA1, 0xA2, 0xA3}, {0x5C, 0x5D, 0x5E, 0x64}};

}  // namespace jcodes
