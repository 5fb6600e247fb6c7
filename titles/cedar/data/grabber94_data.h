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

// The scripts (ours, frame table cedar_frames_t94): lurk, ready, alert
// (its last frame held), close (on into lurk), grab (pattern 18 held),
// death (its last held), the shot's; the aim poses by direction index as
// offsets from the ready script, one-frame scripts on into it.
extern const uint8_t* const cedar_frames_t94;
extern const uint8_t* const cedar_script_t94_lurk;
extern const uint8_t* const cedar_script_t94_ready;
extern const uint8_t* const cedar_script_t94_close;
extern const uint8_t cedar_script_t94_alert[], cedar_script_t94_grab[], cedar_script_t94_death[],
    cedar_script_t95[];
extern const int16_t cedar_t94_aim_poses[16];

}  // namespace cedar_grabber94
