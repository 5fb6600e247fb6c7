// LARCH's spine: the main with the order it brings the shell, the port and
// the data up in, the top loop of game cycles, the frame's end (render,
// timers, end-of-game check) and the ways out: a new cycle, or the shut-down
// and the relaunch of the menu program.
#pragma once

#include <cstdint>

int larch_main(int argc, char* argv[]);
// The port's set-up inside the main: the graphics reset, the pads, the
// vertical-blank routine.
void larch_init();
// Game cycles for ever.
[[noreturn]] void larch_top_loop();
// One cycle of tasks: both text sets blank, the sound ring reset, the boot
// task in slot 0, the scheduler; returns when the scheduler does.
void larch_run_tasks();
// The shut-down (display mode 9, the display switch off, the display and
// sound ended) and the relaunch of the menu program with the hand-over;
// should the relaunch come back, the module ends.
[[noreturn]] void larch_quit(int32_t code);
int32_t larch_vsync_callback(int32_t sub, void* arg);
// The frame's end of a scheduler pass: the render, the timers, the
// end-of-game check; whether the scheduler returns.
bool larch_pass_end();
// The end-of-game check alone (whether the scheduler returns).
bool larch_end_of_game_check();

// The start-up's calls in order, for the tests (empty unless logging is on).
void larch_log_startup(bool on);
const char* larch_startup_log();
// The first task of every cycle: LARCH II's boot task.
extern void (*larch_boot_entry)();
// The game cycles begun (the tests and the bench look).
extern int32_t larch_cycles;
