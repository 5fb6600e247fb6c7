// LARCH's dynamite thrower (kind 0x23): a group that moves about the upper
// field, attacking a few times by throwing dynamite at the ship, then
// leaves.
#pragma once

#include <cstdint>

#include "titles/larch/core/work.h"

// The routines of its programs: the decision after each move, the throw at
// the throwing pose's end, the fall of its body.
int32_t larch_thrower_decide(LarchObject& thrower);
int32_t larch_thrower_throw(LarchObject& thrower);
int32_t larch_thrower_fall(LarchObject& thrower);
