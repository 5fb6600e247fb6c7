// The type-76 rider's and its guard's tables. The numbers are the game's;
// the scripts' pictures and the frame table are ours (rider76_tables.cpp).
#pragma once

#include <cstdint>

namespace cedar_rider76 {

inline constexpr uint8_t kRiderType = 76;

// By the variant 0-10: facing, a guard, no guard's death (+96), x speed,
// ride time, the first script (true: B).
struct Variant {
  uint8_t motion;
  bool guard;
  uint8_t alone;
  int16_t speed_x;
  uint16_t ride;
  bool script_b;
};
inline constexpr int kVariants = 11;
extern const Variant cedar_t76_variants[kVariants];
// The guard's (pause, swing) by a channel-0 nibble.
extern const uint8_t cedar_t76_guard_times[16][2];

extern const uint8_t* const cedar_frames_t76;
extern const uint8_t cedar_script_t76_a[], cedar_script_t76_b[], cedar_script_t76_wake[], cedar_script_t76_death[],
    cedar_script_t76_death_a[], cedar_script_t76_death_b[], cedar_script_t76_guard[];

}  // namespace cedar_rider76
