// CEDAR's main and frame driver: the start-up pass (shell, emulated
// console, data, the program's reset), the game loop of the task scheduler
// and the frame it runs when no task is ready (the waiting line, the sleep
// tick, the frame end with the program's vertical-blank routine and the
// renderer, the shell's sound step, the input word, the shell's quit
// requests), and the end of a pass (a new pass, or the relaunch).
#pragma once

#include <cstdint>

#include "titles/cedar/machine/disc_layout.h"

// ---- The frame state ----------------------------------------------------------------
//
// | word                         | values                                               |
// |------------------------------|------------------------------------------------------|
// | cedar_scheduler_state        | the exit word (tasks.h): 0 running; 2 end the pass;  |
// |                              | 3 end it with the "NOW LOADING." line                |
// | cedar_pause_state            | 0 play; 3 waiting for a disc read; 255 no pausing;   |
// |  = cedar_hold_state          | 1, 2 a player's pause (the pause frame serves any    |
// |  = cedar_game_state          | value 1-254). The later names of the one word.       |
// |  = cedar_pause_pad           |                                                      |
// | cedar_program_mode           | the game-state word: 32 normal; 33 attract viewing;  |
// |                              | 34 after a quit or restart; 35 start at the attract  |
// |                              | demo; 3 leave the module; 32-47 at a pass's end      |
// |                              | start a new pass                                     |
// | cedar_pad_word, _prev        | both pads, active high, port 1 in the high half      |
// | cedar_display_blank_count    | frames the display stays off                         |
// | cedar_hold_off_count         | the countdown word: down once a vertical blank;      |
// |                              | 300 after sound code 2                               |
// | cedar_latched_sound          | 255 none; a code the command routine refused         |
// | cedar_quit_hold_flag         | the quit-refusal word: while not 0 a quit request    |
// |                              | has no effect                                        |
// | cedar_attract_flag           | the leave-choice word: not 0 makes a quit from       |
// |                              | outside a game leave the module                      |
// | cedar_skip_marker            | the attract's start-up keeps the quit-refusal word   |
// |                              | while it is set (nothing sets it)                    |
// | cedar_load_wait_word         | 1 while the stage waits for a streamed read          |
// | cedar_bottom_mask_flag       | the bar word: a black band over y 208-255            |
// | cedar_overlay_flag           | extra sprites go through the packet work area        |
// | cedar_redraw_flag            | 1 while the frame end redraws                        |
// | cedar_display_offset_x, _y   | added to every screen position                       |
// | cedar_stereo_flag            | the disc-audio mix: 0 = 255,0,255,0; else 128 x 4    |
// | cedar_palette_skip           | the palette upload waits (streamed graphics)         |
// | cedar_options                | CedarOptionBlock: option bytes, furthest progress,   |
// |                              | cedar_ranking_image (the live ranking record),       |
// |                              | music and effect volume steps                        |
// | cedar_setting_switches       | cedar_setting_switch(0-2): I/O 0x39a, 0x39c, 0x39e   |
// | cedar_load_buffer            | the module's 1 MB disc-file buffer (machine.h)       |
extern int32_t cedar_pause_state;
extern int32_t& cedar_hold_state;
extern int32_t& cedar_game_state;
extern int32_t& cedar_pause_pad;
extern uint16_t cedar_program_mode;
extern uint32_t cedar_pad_word, cedar_pad_word_prev;
extern int32_t cedar_display_blank_count;
extern int32_t cedar_hold_off_count;
extern int32_t cedar_latched_sound;
extern int32_t cedar_quit_hold_flag;
extern int32_t cedar_attract_flag;
extern int32_t cedar_skip_marker;
extern int32_t cedar_load_wait_word;
extern int32_t cedar_bottom_mask_flag;
extern int32_t cedar_overlay_flag;
extern int32_t cedar_redraw_flag;
extern int16_t cedar_display_offset_x, cedar_display_offset_y;
extern int16_t cedar_stereo_flag;
extern int32_t cedar_palette_skip;

inline constexpr int32_t kPauseNone = 255;
inline constexpr int32_t kPauseDiscWait = 3;
inline constexpr uint16_t kModeNormal = 32;
inline constexpr uint16_t kModeAttractView = 33;
inline constexpr uint16_t kModeRestart = 34;
inline constexpr uint16_t kModeStartAtDemo = 35;  // also the card menu's exit
inline constexpr uint16_t kModeLeave = 3;

// CedarOptionBlock: the program's live settings, fields in this order.
struct CedarOptionBlock {
  uint8_t difficulty[2];  // players 1, 2: 0-3
  uint8_t lives[2];       // 1-9
  uint8_t keys[2];        // pads 1, 2: three 2-bit fields
  uint8_t vibration[2];   // pads 1, 2: 0/1
  int16_t furthest_progress;  // -1 none
  uint8_t ranking[140];   // the live copy of CedarRankingRecord
  int8_t music_volume;    // 0-8 (x 15 = volume)
  int8_t effect_volume;
};
static_assert(sizeof(CedarOptionBlock) == 152);
// What the block holds until the settings adapter loads it: the settings
// block's defaults (no progress, both volumes at their top step).
inline constexpr CedarOptionBlock kCedarOptionDefaults = {{1, 1}, {3, 3}, {24, 24}, {0, 0}, -1, {}, 8, 8};
extern CedarOptionBlock cedar_options;
// The live ranking record (the program's cedar_ranking_image).
inline uint8_t* const cedar_ranking_image = cedar_options.ranking;

// Tables entered as given.
inline constexpr uint8_t kCedarProgressTable[20] = {0, 1, 2, 3, 0, 0, 4, 5, 0, 0, 6, 7, 0, 0, 8, 9, 0, 0, 10, 0};
inline constexpr uint32_t kCedarButtonMasks[8] = {0x0020, 0x0040, 0x0080, 0x0010, 0x0008, 0x0002, 0x0004, 0x0001};
inline constexpr uint8_t kCedarRumble0[] = {0, 180, 10, 1, 160, 8, 255};
inline constexpr uint8_t kCedarRumble1[] = {0, 240, 16, 1, 0, 16, 1, 100, 8, 1, 120, 8, 1, 140, 8, 1, 160, 8, 255};

int cedar_main(int argc, char* argv[]);
// The steps of the start-up pass.
void cedar_system_start();
// Step 4: the I/O area, the frame state's words and the sprite packet
// buffers to their start, as every pass finds them.
void cedar_pass_words_reset();
void cedar_console_init();
void cedar_task_stacks_init();
// The frame the scheduler runs when no task is ready.
void cedar_frame();
void cedar_frame_end();
void cedar_vblank();
int32_t cedar_vsync_callback(int32_t sub, void* arg);
void cedar_draw_sync_callback();
// Flag 0 starts pattern n; flag 1 steps the running one. Only in a game.
void cedar_rumble_pattern(int32_t flag, int32_t n);
void cedar_startup_fade();
void cedar_now_loading_message();
void cedar_pause_frame(int32_t mode);
// The 12 link addresses of the live ranking record, to this run's work RAM.
void cedar_record_relink();
// The random bytes' stir of the vertical blank.
void cedar_rand_stir();

// The vertical-blank routine's own stack (256 bytes).
uint32_t cedar_vblank_stack_top();

// For tests: the frame state as at module start, and the actuator pattern.
void cedar_frame_reset_for_tests();
struct CedarRumbleState {
  bool active;
  int32_t remaining;
  const uint8_t* cursor;
};
const CedarRumbleState& cedar_rumble_state();
