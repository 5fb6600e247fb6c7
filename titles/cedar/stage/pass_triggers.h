// The pass triggers: invisible pool-D objects (routine 2 of the pool-D
// table) that wait until the player reaches their x, act once and go.
// Form 0 or 1 fades palette group 0 out, clears the first screen plane's
// first cells on four frames, jumps layer A's position and brings the
// brightness back; form 2 or 3 restarts the stage timer; other forms do
// nothing and stay.
#pragma once

#include <cstdint>

// a1 = the trigger.
void cedar_trigger_run();
// a0 = the first cell: 1024 cell pairs (blank cell, 0).
void cedar_plane1_clear_part();

// The fade's memory: palette group 0's 512 colour words, whose top four
// bits are the brightness; the first plane's cleared cells; layer A's
// whole y the end sets.
inline constexpr uint32_t kTriggerFadeWords = 512, kTriggerClearedCells = 1024;
inline constexpr uint16_t kTriggerFadeStep = 0x1000;
inline constexpr uint8_t kTriggerFadeWait = 8;
inline constexpr uint32_t kWrTriggerLayerY = 0x0694;
inline constexpr uint16_t kTriggerLayerY = 256;
