// The flying item: a pool-D object (routine 3) made where a large enemy
// was beaten; it announces itself, flies in an arc to its stage's target,
// lands there and waits; taken, it gives its points and the player's
// clear routine (the pick-up test's), and its end pauses the pause flow.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/objects.h"

// a1 = the item.
void cedar_flyer_run();
// A pool-D object just taken made the flying item (routine 3: active,
// variant 0, plain, motion 0, size class 0) at (x, y).
inline void cedar_flyer_make(uint32_t d, int16_t x, int16_t y) {
  wr8(d + obj_state, kObjActive);
  wr8(d + obj_family, 3);
  wr8(d + obj_variant, 0);
  wr8(d + obj_plain, 1);
  wr8(d + obj_motion, 0);
  wr8(d + obj_size_class, 0);
  wr16(d + obj_x + 2, uint16_t(x));
  wr16(d + obj_y + 2, uint16_t(y));
}

inline constexpr uint32_t kWrFlyerTargetX = 0xd6f6, kWrFlyerTargetY = 0xd6f8, kWrFlyerDx = 0xd6fa;
inline constexpr uint32_t kWrFlyerHold = 0x0931, kWrFlyerTaken = 0x0964;
// The item's target flag (+100), its arc speed in the acceleration word.
inline constexpr uint32_t kFlyerFlag = 100;
inline constexpr int16_t kFlyerArc = 1024, kFlyerArcStep = 32, kFlyerArcTop = 1536, kFlyerLandFrom = 640;
inline constexpr int kFlyerWindowX = 342, kFlyerWindowY = 112, kFlyerSnapLeft = -576, kFlyerSnapRight = 575;
inline constexpr uint8_t kFlyerStage7 = 7, kFlyerStage7Second = 10, kFlyerNoSecondMode = 6;
inline constexpr uint32_t kPlFlyerSecond = 59;
