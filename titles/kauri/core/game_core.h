// KAURI's game core: the spine of the game program over ArcadeRam. Its
// init clears the image and derives the settings; the endless main loop
// steps a frame (kauri_frame_input, which runs the frame routine) and then
// the queued main-loop commands and the music fade. The frame routine
// (kauri_frame_irq) keeps the timers and the frame counter, turns the input
// ports into work-RAM bytes, watches for a game request and the pause menu's
// reset, and runs the routine of the main mode 0xE000 on its sub-mode 0xE001.
//
// The game changes state only by writing 0xE000 and 0xE001. It leaves only
// through kauri_quit, which shuts the module down and relaunches the menu
// program. A value the program has no routine for (a command above 16, a
// main mode above 12, a sub-mode outside its mode's range) is a break of its
// own invariants: the module ends there (kauri_halt).
#pragma once

#include <cstdint>

// The game's native state record; the game uses the reset-request latch.
struct KauriPlayState {
  int32_t reset_latch;
};
extern KauriPlayState kauri_play_state;
extern KauriPlayState* kauri_play;

// The frame countdown the mode routines load and wait on.
extern int32_t kauri_wait_timer;
// 1 holds the frame routine off (the arcade's interrupt disable); 1 before
// the game starts.
extern int32_t kauri_irq_disabled;
// A new game was asked for through the shell's confirmation screen.
extern int32_t kauri_start_request;
// While set, player 2's pad is not chosen again each frame.
extern int32_t kauri_p2_pad_locked;
// The screen-mode index the game last chose (settings byte 789 - 1 at init).
extern int32_t kauri_screen_index;
// The area count the markers show (the play flow's).
extern int32_t kauri_area_count;
// The player's contact tests run while it is 1 (the frame input sets it).
extern int32_t kauri_contact_enabled;
// The current object and sprite of the object routines: image addresses.
extern uint32_t kauri_cur, kauri_spr;

// The main-loop command queue: 32 entries of {code, parameter}; 0xFF in a
// code marks a free entry. No test for a full queue: a 33rd unread entry
// overwrites the oldest.
struct KauriCommandQueue {
  uint8_t entries[64];
  int32_t write, read;
};
extern KauriCommandQueue kauri_commands;

// Writes 0x40 to the mode byte and runs init, which never returns.
[[noreturn]] void kauri_game_entry();
[[noreturn]] void kauri_game_init();
[[noreturn]] void kauri_main_loop();
// Init's steps up to the main loop (tests run them alone).
void kauri_game_init_steps();
// One pass of the main loop.
void kauri_main_pass();
void kauri_load_options();

// High byte the command, low byte its parameter.
void kauri_post_command(uint16_t word);
void main_loop_commands();
void kauri_reset_queues();

void kauri_frame_irq();
void kauri_return_to_title();
// Leaves the game for good: the shut-down once, then the menu program with
// the hand-over; the module ends should the relaunch come back.
[[noreturn]] void kauri_quit(int32_t value);
// What the quit runs in place of the shut-down and the relaunch (tests;
// null: the module's); the module ends after it.
void kauri_set_quit_hook(void (*hook)(int32_t value));

void kauri_hide_sprites();
void kauri_vibrate(int32_t player, int32_t lock, int32_t pattern);
void kauri_stick_mode_off();
void kauri_stick_mode_on();
void kauri_irq_off();
void kauri_irq_on();

// The image, the queues and the core's natives back to the module's start
// (tests).
void ResetKauriCoreForTests();
