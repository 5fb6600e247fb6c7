// SEQUOIA's play task: during a stage one task runs the input phase, the
// object pass, the stage events and the player phase in a fixed cycle, each
// phase chaining to the next; the demo's input script in place of the pads
// outside a game; and the low-energy warning's task.
#pragma once

#include <cstdint>

// Each player's input byte of this cycle, active low (bit 4 the fire
// button, bit 5 the special button).
extern uint8_t sequoia_input_p1, sequoia_input_p2;
uint8_t& sequoia_input_of(int32_t player);

// The demo's input script: 3-byte entries {frames, player 1's byte, player
// 2's byte}; an entry with a 0 byte ends it. The entry being played (-1
// before the first demo cycle) and its frames left.
extern int32_t sequoia_demo_entry;
extern uint8_t sequoia_demo_frames;

// The phases as task entries: each runs its step and chains to the next
// (the object pass sleeps first, once a cycle).
void sequoia_play_input();
void sequoia_obj_pass();
void sequoia_stage_events();

// The input phase without its chain: the input bytes, each craft's state
// routine and palette, the shadow group's flip. kDemoEnd when the demo's
// script has ended, kDemoOver when a craft's state routine ended it.
enum class SequoiaInputResult { kGoOn, kDemoEnd, kDemoOver };
SequoiaInputResult sequoia_play_input_step();

// Task 7: each frame the low-energy bits recomputed and the warning sound
// asked for or stopped; it ends at once outside a game.
void sequoia_warning_task();
void sequoia_warning_step();
