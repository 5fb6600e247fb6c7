// The pad's side for the host: the host takes one sample per vertical blank
// from its pad source (input script, keyboard, gamepad) and hands it here.
#pragma once

#include <cstdint>

namespace pf::ctrl {

struct PadState {
  uint32_t buttons = 0;  // PSP_CTRL_* bits; PSP_CTRL_HOLD is the HOLD switch
  uint8_t lx = 128;      // 0 left, 128 centre, 255 right
  uint8_t ly = 128;      // 0 up, 128 centre, 255 down
};

// One sample of the pad. While the HOLD switch is on the pad reports the
// HOLD bit alone and a centred stick; a change of the switch also goes to
// the power service's callbacks.
void Sample(const PadState& state);

// Samples taken this run.
uint64_t SampleCount();

void Reset();  // also done at the end of each run

}  // namespace pf::ctrl
