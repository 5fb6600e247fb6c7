// The type-74 thrower pair's and its type-75 shots' tables. The numbers
// are the game's; the scripts and the pair's frame table are ours
// (thrower_tables.cpp).
#pragma once

#include <cstdint>

#include "titles/cedar/objects/frame_lists.h"

namespace cedar_thrower74 {

inline constexpr uint8_t kPairType = 74, kShotType = 75;

// The partner's first walk by sub-type bits 0-1: {x speed, frames}.
struct FirstWalk {
  int16_t speed_x;
  uint16_t frames;
};
extern const FirstWalk cedar_t74_first_walk[4];
// The walk times by the walk counter: [0] sub-type bit 1 clear, [1] set.
extern const uint16_t cedar_t74_walk_times[2][4];
// The throw waits by a channel-0 nibble: [0] an even throw counter, [1]
// an odd one.
extern const uint8_t cedar_t74_throw_waits[2][16];
// The shots' speeds {x, y} by aim 0-2: [0] sub-type bit 2 clear, [1] set.
extern const CedarDirVector cedar_t75_speeds[2][3];
// The burst's end: a set bit (of a channel-0 nibble) draws the next wait
// at once, a clear one waits 30 frames first.
inline constexpr uint16_t kAfterBurstMask = 0x7B7B;

// The scripts (the anchor's, its end; the partner's walk, throw and end;
// the shot's) and the frame table all three share.
extern const uint8_t cedar_script_t74_anchor[], cedar_script_t74_anchor_end[], cedar_script_t74_partner[],
    cedar_script_t74_throw[], cedar_script_t74_end[], cedar_script_t75_shot[];
extern const uint8_t* const cedar_t74_gfx;

}  // namespace cedar_thrower74
