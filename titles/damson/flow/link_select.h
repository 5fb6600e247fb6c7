// The wireless game's character select: both sides see the twelve names as
// two lists (side 0 left, side 1 right), move with up and down, take a
// character with an attack button (START takes it in the other colour), and
// the screen ends once every playing side has decided. The game flow's
// select step runs it once a frame while the link game byte is set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/damson/screens/select_screens.h"

struct PlayerWork;

// The select's view of the demo step record (demo_steps_clear clears it).
struct SelectSteps {
  uint8_t sel_step;  // 0 set-up, 1 choosing, 2 the stage, 3 the end
  uint8_t sel_sub;
  uint8_t unused[2];
  uint16_t sel_timer;        // 8252, 1500 after a late join; bit 4 blinks the cursor
  uint8_t sel_force;         // never set here: a side's character taken at once
  uint8_t sel_join_mask;     // sides that joined by the wireless entry
  uint16_t sel_wait;         // the stage step's wait
  uint8_t sel_pick;          // the character a side of sel_join_mask took
  uint8_t sel_input_hold;    // frames in which input counts as the computer's
  uint8_t sel_start_delay;   // nothing is read until it has run out
};
static_assert(offsetof(SelectSteps, sel_timer) == offsetof(ScreenStepRecord, countdown));
static_assert(offsetof(SelectSteps, sel_force) == offsetof(ScreenStepRecord, zero));
static_assert(offsetof(SelectSteps, sel_join_mask) == offsetof(ScreenStepRecord, join_mask));
static_assert(offsetof(SelectSteps, sel_wait) == offsetof(ScreenStepRecord, wait));
static_assert(offsetof(SelectSteps, sel_pick) == offsetof(ScreenStepRecord, pick));
static_assert(offsetof(SelectSteps, sel_input_hold) == offsetof(ScreenStepRecord, assist));
static_assert(offsetof(SelectSteps, sel_start_delay) == offsetof(ScreenStepRecord, start_delay));
inline SelectSteps& select_steps() { return *reinterpret_cast<SelectSteps*>(&screen_steps); }

inline constexpr uint16_t kSelTimerStart = 8252, kSelTimerLateJoin = 1500;
inline constexpr uint8_t kSelStartDelay = 30;
inline constexpr int16_t kSelDecideFrames = 45;

// Both sides' pads latched, then the step of sel_step.
void demo_step_run_b();
// One frame of a playing side's choice.
void select_side_timer(PlayerWork& side);
// The screen's caption.
void sel_caption_put();
// For each side: joined takes human when it was 0, then human is cleared.
void sel_hand_over();
