// The type-94 grabber's and its type-95 shots' numbers: the waits and the
// attack patterns picked by a channel-0 nibble in two rows taken in turn,
// the wait's change by the rank / 8, the shots' speeds by the rank / 8
// and their start offsets by the aim's direction index (word i the dx,
// word i + 1 the dy). The numbers are the game's (grabber94_tables.cpp).
#pragma once

#include <array>
#include <cstdint>

#include "titles/cedar/objects/frame_lists.h"

namespace cedar_grabber94 {

inline constexpr uint8_t kGrabberType = 94, kShotType = 95;

extern const uint8_t cedar_t94_wait[2][16];
extern const uint8_t cedar_t94_pattern_pick[2][16];
extern const int8_t cedar_t94_wait_rank[16];
// 16 speeds (entry 0 straight up, entry 4 toward +x) by the rank / 8.
extern const std::array<std::array<CedarDirVector, 16>, 16> cedar_t95_speeds;
extern const int16_t cedar_t95_offset[17];

}  // namespace cedar_grabber94
