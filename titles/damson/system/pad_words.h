// The game's button words: once a frame, the two pad buffers of the port
// layer (one per side, active-low in the earlier console's format) become
// the held and newly pressed words (1 = pressed) that all of DAMSON's input
// code reads.
#pragma once

#include <cstdint>

#include "portlayer/pad.h"

// Button bits of the words.
enum : uint16_t {
  kPadL2 = 0x0001, kPadR2 = 0x0002, kPadL1 = 0x0004, kPadR1 = 0x0008,
  kPadTriangle = 0x0010, kPadCircle = 0x0020, kPadCross = 0x0040, kPadSquare = 0x0080,
  kPadSelect = 0x0100, kPadStart = 0x0800,
  kPadUp = 0x1000, kPadRight = 0x2000, kPadDown = 0x4000, kPadLeft = 0x8000,
};

struct PadState {
  uint16_t held;
  uint16_t prev_held;
  uint16_t pressed;  // held now, not in the frame before
  uint16_t prev_pressed;
};
static_assert(sizeof(PadState) == 8);

// The sides' pad buffers, which the port layer fills (pad_init binds them).
extern PadBuffer pad_buffers[2];
extern PadState pad_states[2];

// The shell's music step, then both sides' words, then the vibration step.
void pad_update();
// 1 when both pad buffers hold a pad's answer.
int32_t pads_both_connected();
// Over both sides' new presses: down 1, else up -1 (each with the cursor
// sound), else 0.
int32_t menu_updown_input();
