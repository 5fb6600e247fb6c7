// The type-79 gunner's, its type-80 shots' and its debris' tables. The
// numbers are the game's; the scripts' pictures and the frame table are
// ours (gunner79_tables.cpp).
#pragma once

#include <array>
#include <cstdint>

#include "titles/cedar/objects/frame_lists.h"

namespace cedar_gunner79 {

inline constexpr uint8_t kGunnerType = 79, kShotType = 80;

// The waits before a shot by a channel-0 nibble (A after shot counts 0
// and 1, B after 2 and 3) and A's change by the rank / 8.
extern const uint8_t cedar_t79_wait_a[16], cedar_t79_wait_b[16];
extern const int8_t cedar_t79_wait_rank[16];
// After a burst of four a clear bit of this mask (by a channel-0 nibble)
// gives a 40-frame follow-up.
inline constexpr uint16_t kFollowUpMask = 0x4D6A;
// 16 speeds of radius 563, entry 0 straight up, entry 4 toward +x.
extern const std::array<CedarDirVector, 16> cedar_dir16_speed;

// The frame table of the gunner, its body, its debris and its shot; the
// scripts (idle, fire with its call of entry 25, body, the second body's
// that ends, debris, shot).
extern const uint8_t* const cedar_frames_t79;
extern const uint8_t cedar_script_t79_idle[], cedar_script_t79_body[], cedar_script_t79_body2[],
    cedar_script_t79_debris[], cedar_script_t80[];
// The fire script's call goes on behind itself, so its bytes hold the way
// on (the flash, the call, the idle frame and its loop).
extern const uint8_t cedar_script_t79_fire[28];

}  // namespace cedar_gunner79
