// KAURI's vibration patterns: 14 rows of {loop flag, restart step, 32
// steps of {motor (non-zero: the small one), level, frames}}; a step of 0
// frames ends a pattern. Patterns 7 and 11 loop, 12 stops the motors.
#include "titles/kauri/port/pads.h"

namespace {

constexpr VibPattern Once(uint8_t level, uint8_t frames) { return VibPattern{0, 0, {{0, level, frames}}}; }
constexpr VibPattern Loop(uint8_t level, uint8_t frames) { return VibPattern{1, 0, {{0, level, frames}}}; }

}  // namespace

const VibPattern kVibPatternTable[kVibPatterns] = {
    // 0: a knock of the small motor, then the big one at full strength.
    {0, 0, {{1, 1, 20}, {0, 255, 20}}},
    // 1: a short buzz.
    {0, 0, {{1, 1, 10}}},
    // 2: the big motor at 200 and 100 in turn, 30 frames each, 13 steps.
    {0,
     0,
     {{0, 200, 30}, {0, 100, 30}, {0, 200, 30}, {0, 100, 30}, {0, 200, 30}, {0, 100, 30}, {0, 200, 30},
      {0, 100, 30}, {0, 200, 30}, {0, 100, 30}, {0, 200, 30}, {0, 100, 30}, {0, 200, 30}}},
    Once(200, 20),
    Once(200, 20),
    Once(200, 20),
    Once(200, 20),
    Loop(200, 20),
    Once(200, 20),
    Once(200, 20),
    Once(200, 20),
    Loop(200, 20),
    // 12: nothing (the motors stop).
    {0, 0, {}},
    // 13: one long rumble.
    Once(150, 60),
};
