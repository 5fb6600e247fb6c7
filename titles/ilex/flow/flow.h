// ILEX's game flow: the boot mode, the attract and the game's steps, each a
// step routine on the control block's step bytes and timers that does one
// frame's work and advances its own byte.
#pragma once

#include <cstdint>

namespace ilexmap {
inline constexpr uint32_t kColumnDirection = 0x002A, kRowDirection = 0x002B;
inline constexpr uint32_t kFormFlag = 0x00DF;
}  // namespace ilexmap
