// HAZEL's spine: the title's main, which brings the shell up, loads the two
// packs, sets the port's graphics up and enters the game program; the game
// start; the frame loop; the reset and quit handling; and the settings
// routines that move the option record between the live copy and the
// stored copy.
//
// A soft restart is a loop in hazel_main, not a jump: asked from a task, it
// never returns to the task (the kernel hands control to the main thread,
// task_kernel.h); the main loop returns, and the main thread kills every
// task, clears the static areas, sets the task table up again and runs the
// game start. The packs are not loaded again.
#pragma once

#include <cstdint>

#include "titles/hazel/screen/screen_routines.h"
#include "titles/hazel/system/work_memory.h"

int hazel_main(int argc, char* argv[]);
// The main's start-up: the shell, the two packs, the graphics, the settings'
// stored copy.
void hazel_start_up(int argc, char* argv[]);

// The graphics of the emulated console: 320 x 240, the environments, the
// pad buffers, the draw offset at the centre and the two draw buffers.
void hazel_graphics_setup();
// The game program from its start: the stored options live, the layers,
// the work image's RAM cleared, the program data copied and linked, the
// reset task created in slot 12.
void hazel_game_start();
// Frames until a soft restart is due.
void hazel_main_loop();
// One frame of the loop; false when it ended in a soft restart.
bool hazel_frame();
// The soft restart's work on the main thread, up to the game start.
void hazel_soft_restart();
// The music's fade level moves 8 toward its target (never past it) and goes
// to the disc-audio volume.
void hazel_fade_step();

// ---- Settings --------------------------------------------------------------------------------

// The stored copy seeded from the settings image while its valid word is 0.
void hazel_settings_defaults();
void hazel_settings_store(HazelOptionRecord& record);
void hazel_settings_reset(HazelOptionRecord& record);
// The shell's words: locked mode (mode word 5), the picture offsets, the
// sound output mode.
void hazel_settings_from_shell();
// Port 3 := (m << 5) XOR 0xFF (m 1 for flag 2, else the flag's low byte),
// port 4 := 0xFF.
void hazel_dip_update(int32_t flag);

// ---- Reset and quit ----------------------------------------------------------------------------

void hazel_reset_check();
// Task: the queue reset, a 32-frame fade to black, then the quit.
void hazel_quit_task();
// With a reset edge set: a fade from the current level over `picture` (its
// quads drawn each frame), 4 frames, the quit. Nothing without an edge.
void hazel_quit_after_fade(const HazelSpriteDescription* picture, int32_t quads);
// The settings stored (not in locked mode), the sound stopped, the
// relaunch of the menu program.
void hazel_quit_now();
void hazel_relaunch();
// The rotation notice over a fade in, until a button, and over a fade out.
void hazel_rotate_notice_show();
// Task (slot 12): the rotation notice, then the soft restart.
void hazel_rotate_notice_task();

// The state a wireless game starts from: the eight bytes at 0xE008, the
// frame and second counters and the game bytes the linked start clears.
void hazel_net_game_reset();
// The bytes of the work image the linked start clears.
extern const uint16_t kHazelNetResetBytes[];
extern const int32_t kHazelNetResetByteCount;

// The module's constant quads: the rotation notice's and the logo's.
extern const HazelSpriteDescription kHazelNoticeQuads[2];
extern const HazelSpriteDescription kHazelLogoQuads[2];
