// What LARCH's busiest play frames share: an object that lives long and
// takes every shot (250 hits), riding a pixel a frame right and down.
#pragma once

#include <cstdint>

#include "titles/larch/core/work.h"

namespace larchbench {

inline constexpr MotionStep kBusySteps[] = {{250, 112, 0x41, 1, -1}, {254, 0, 0, 0, 0}};
inline const MotionProgram kBusyProgram = {kBusySteps, 0};

// A busy object at (x, y): a small record, or a group's lead (flags 4, no
// walls) whose other three records the caller takes.
inline void Busy(LarchObject& o, uint8_t x, uint8_t y, uint8_t flags) {
  o = LarchObject{};
  o.state = kStateActive;
  o.kind = 0x30;
  o.x = x;
  o.y = y;
  o.hits = 250;
  o.step_timer = 200;
  o.program = &kBusyProgram;
  o.step = kBusySteps;
  o.shot_half_w = o.shot_half_h = 8;
  o.body_half_w = o.body_half_h = 6;
  o.flags = flags;
  o.pattern = 112;
}

}  // namespace larchbench
