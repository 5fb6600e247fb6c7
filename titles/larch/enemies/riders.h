// LARCH's riders: groups of kinds 0x20 and 0x21 that come in from the top
// or a side, then re-decide every 20 frames whether to close in on the
// ship, back off or circle it, firing aimed bullets; their entry variants
// (0x30, 0x31) come in untouchable and then ride as their base kind.
#pragma once

#include <cstdint>

#include "titles/larch/core/work.h"

// The routines of the riders' programs.
int32_t larch_rider_decide_20(LarchObject& rider);
int32_t larch_rider_decide_21(LarchObject& rider);
int32_t larch_rider_enter_end_30(LarchObject& rider);
int32_t larch_rider_enter_end_31(LarchObject& rider);
int32_t larch_rider_bullet_loop(LarchObject& bullet);
int32_t larch_rider_wreck_20(LarchObject& rider);
int32_t larch_rider_wreck_21(LarchObject& rider);

// A bullet's start by aim / 2: its program (of the kind's 16) and offset.
struct LarchRiderBulletDir {
  uint8_t program;
  int8_t dx, dy;
};
extern const LarchRiderBulletDir kLarchRiderBullets[2][16];  // kind 0x20, 0x21
