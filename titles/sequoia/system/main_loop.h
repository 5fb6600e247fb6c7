// SEQUOIA's spine: the main routine brings the shell and the port layer up
// once, then runs passes. Each pass resets the game's work, sets the display
// up, starts task 10 (the frame update) and task 0 (the boot task) and
// enters the scheduler; a game reset (the shell's reset request, the pause
// menu's quit, a start during the demo) jumps back, and the main routine
// cleans up and starts the next pass.
//
// Tasks: 0 the boot, attract and game flow; 1 stage sequences; 2 object
// sequences; 3 the prompt's blink and stage sequences; 4 the credit task;
// 5 and 6 the players' continue and ranking entry; 7 the energy warning;
// 10 the frame update; 11 the continue phase's end.
#pragma once

#include <cstdint>

int sequoia_main(int argc, char* argv[]);

// Task 10: once a frame the wireless step, the game tasks' turn (or the
// pause menu), both draw buffers' layers, the pads and the output through
// the port's ordering-table draw, which presents the frame and runs the
// shell's in-game menu.
void sequoia_frame_update();
// The frame loop with a step of a module's own first in every pass (none:
// nullptr).
[[noreturn]] void sequoia_frame_loop(void (*pass_start)());
// Outside wireless play the frame counters and, while the game runs, the
// scheduler's ticks; 1.
int32_t sequoia_vblank_callback(int32_t sub, void* arg);
// Back to the main routine for the next pass (while its guard holds).
void sequoia_game_reset();
void sequoia_boot_task();
void sequoia_credit_task();
// The credit task's coin step: a newly cleared coin bit counts one credit,
// at most 9.
void sequoia_coin_slot_step();
// The start of wireless play and the attract's demo: the stage's
// positions, number and energy, both players from their start images.
void sequoia_play_setup();
// The start of wireless play: the objects, counters, random bytes and
// formation table clear, the players' records pointed at again.
void sequoia_play_work_clear();
// The pass's reset of the game's work.
void sequoia_game_work_reset();
// The score and text layers redrawn for a new orientation.
void sequoia_display_change_redraw();

// The port's display-change hook: 1 when the screen mode enters
// orientation 1, 0 when it leaves it.
void gpu_title_display_changed(int32_t value);

// The console pad buffers the port's pad step fills.
struct PadBuffer;
PadBuffer* sequoia_pad_buffer(int32_t port);
