// Stand-in until LARCH II: the game program's boot task (an attract of
// ours and a stand-in play), the ship's loss (the game ends) and the stage
// clear (nothing).
#pragma once

#include <cstdint>

// The first task of every cycle (slot 0).
void larch_boot_task();

// The stand-in play's length in frames, and the stage tour's frames a
// picture.
inline constexpr int32_t kLarchStandInPlayFrames = 900;
inline constexpr int32_t kLarchTourFrames = 90;
// The music of each stage picture of the tour (codes of the music table).
extern const uint8_t kLarchTourMusic[10];
