// Hooks CEDAR's program calls: the stage start's step of a selection
// while unlockable 5 is on, and the ending's watch for a hidden button
// sequence, which share one cheat flag; and the title's event hook.
#pragma once

#include <cstdint>

// The selection the program reads and writes (0-6), the shared flag, and
// the sequence's step and frame counters. All start at 0 with the module.
extern int32_t cedar_cheat_selection;
extern int32_t cedar_cheat_flag;
extern int32_t cedar_sequence_step;
extern int32_t cedar_sequence_frames;

// The hidden sequence: 13 single button bits of the pad word's low half.
inline constexpr int kCedarSequenceLength = 13;
extern const uint32_t kCedarHiddenSequence[kCedarSequenceLength];

// The flag := whether unlockable 5 is on; while it is, the selection steps
// up (direction > 0) or down, wrapping within 0-6.
void cedar_cheat_cycle7(int32_t direction);
// Once a frame: a press (the pad word's newly set bits, all of them) that
// is the sequence's next entry steps on, any other press starts over, as do
// 60 frames without a right one; the thirteenth sets the flag.
void cedar_button_sequence_check();

// The title's event hook (event number, count): the game flow tells a game
// start, a lap's and the final stage's end and every other stage end. This
// title does nothing with them.
void TitleEventHook(int32_t event, int32_t count);
