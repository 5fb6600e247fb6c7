// LARCH's dynamite, thrown by the kind-0x23 thrower (and the stage 5
// boss): it flies a short, middle or long arc by the distance to the ship,
// lands on a scripted record and ticks on the ground; the ship defuses it
// by riding onto it, else it blows up, destroying the groups near it.
#pragma once

#include <cstdint>

#include "titles/larch/core/work.h"

// The threshold pairs {short below, middle below} by aim 10-22.
extern const uint8_t kLarchThrowerThresholds[13][2];
// A dynamite from `thrower` (its aim in 10-22) at (x, thrower's y), the
// distance e picking the row; the record, or null when none was free.
LarchObject* larch_dynamite_throw(const LarchObject& thrower, uint8_t x, uint8_t e, const uint8_t (&thresholds)[13][2]);
// The routines of its programs.
int32_t larch_dynamite_land(LarchObject& dynamite);
int32_t larch_dynamite_tick(LarchObject& dynamite);
// The blast in a free group at the dynamite; false (the fuse set to 3 and
// the ticking again) when none is free.
bool larch_dynamite_explode(LarchObject& dynamite);
