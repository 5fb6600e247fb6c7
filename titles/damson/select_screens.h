// The character select screens: the step record they share with the quote
// screens and the typewriter (ScreenStepRecord), and their runners.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"

struct ScreenStepRecord {
  uint8_t step;
  uint8_t sub_step;
  uint8_t unused[2];
  uint16_t countdown;
  uint8_t zero;
  uint8_t join_mask;
  uint16_t wait;  // the typewriter's typed count
  uint8_t pick;
  uint8_t assist;
  uint8_t start_delay;
  uint8_t win_quote;
  // The typewriter's bytes.
  uint8_t type_started;
  uint8_t type_interval;
  uint8_t type_countdown;
  uint8_t type_finished;
  uint8_t reserved[2];
  pf::Ptr32<const uint8_t> graphics[6];
};
static_assert(sizeof(ScreenStepRecord) == 44);
static_assert(offsetof(ScreenStepRecord, wait) == 8);

extern ScreenStepRecord screen_steps;
// Clears the first eight 16-bit words.
void demo_steps_clear();

// One step of the one-player select of a local game.
void select_step_run();
