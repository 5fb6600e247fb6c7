// The versus mode: game task 0's loop over its own step tables (the flow's
// counters: step0 the task step, step1 the main step, step2 the fight's or
// the result's step, step3 the sub-step), running the versus select
// screens, the rounds on the one-player game's round steps, and the result
// screen with the versus records; the reset of the stored versus records.
#pragma once

#include <cstdint>

[[noreturn]] void versus_task();
// One pass of the loop's body (count, latch, facing, the task step).
void versus_task_step();
// The mode tasks' loop: a step, a second one when the repeat flag is set
// (then cleared), a frame's wait.
[[noreturn]] void mode_task_loop(void (*step)());

// The default versus-record block into the live tables, the three version
// stores and the linked-play copy.
void button_tables_reset();
// In game mode 3's fight (task step 1, main step 1): 1 at fight step 3,
// 2 past it, 0 before; 0 everywhere else.
int32_t vs_round_phase();

// Set once both sides have been entered as human players for the match.
extern uint8_t versus_started;

// One greying step of 16 colours in the 15-bit form.
void pal_grey_block(uint16_t* colours);
// The distance's fall of a component in a greying step.
int32_t pal_grey_fall(int32_t distance);

// The result screen's table: per character row, each side's wins, losses
// and draws against it (capped at 99), then each side's match totals.
void versus_records_draw();
// The two characters just played blink: every 20 frames after the first 10
// their rows change between their palette and 0.
void versus_records_blink();

// The fight rows both tasks share beyond the one-player game's: the
// round's reset and its start (the vertical offset, the display, the versus
// screen with the stage load).
void versus_round_reset();
void versus_round_start();
