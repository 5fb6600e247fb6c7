// CEDAR's program flow of play: the program's reset with the display
// memory (reset.cpp), the layer controllers (layers.cpp), the difficulty
// rank and extra lives (rank.cpp), the spawn triggers (triggers.cpp), and
// the stage preparation with its opening frames and the play frame
// (play.cpp). Work-RAM places are program_ram.h's.
#pragma once

#include <cstdint>

// ---- Reset and display memory --------------------------------------------------------

// Once, before the scheduler starts: the video registers' first values
// (layer control 0x138e, the bases, plane 1 scrolled by 448), sprite table
// 0 and the three planes cleared, palette group 1 grey, then
// cedar_work_ram_init (which creates task 0).
void cedar_reset();
// Writes the two 16-bit values alternately from `start` while the address
// is below `end`.
void cedar_fill_pairs(uint32_t start, uint32_t end, uint16_t first, uint16_t second);

// ---- The start task ---------------------------------------------------------------------

// Task 0: the video bases, work RAM +0x10000 and +0x10800 cleared, the four
// palette groups, the settings record (+0xbf4c, the top score from its
// best score's pointer) and the setting switches into the game record,
// the display, then task 1 at cedar_attract_task, or at cedar_empty_task
// when switch byte 2's bit 7 is clear (on) or work RAM +0xb63e has bit 2.
void cedar_boot_task();
void cedar_empty_task();

// ---- Layer controllers ----------------------------------------------------------------

// Once a play frame: the area tracking, then each controller's timed
// routine (the first that runs ends the step), else the motion.
void cedar_layer_ctrl_run();
void cedar_layer_motion();

// ---- Rank and extra lives ------------------------------------------------------------

void cedar_rank_settings_load();
void cedar_rank_setup();
void cedar_rank_timer_step();
void cedar_extra_life_check();
void cedar_extra_life_first();
void cedar_extra_life_second();
void cedar_extra_life_every();
// 4-digit BCD sum of a and b.
uint16_t cedar_bcd_add4(uint16_t a, uint16_t b);

// ---- Spawn triggers ------------------------------------------------------------------

// The trigger records of pool H (32 bytes).
enum : uint32_t {
  kTrigLeft = 0, kTrigWidth = 2, kTrigBottom = 4, kTrigHeight = 6, kTrigDelay = 8, kTrigDelayStart = 9,
  kTrigState = 10, kTrigLeave = 11, kTrigValue = 12, kTrigSection = 16, kTrigAction = 18,
};
inline constexpr uint32_t kCedarTriggerRecordBytes = 32, kCedarTriggerRecords = 16;
void cedar_trigger_pass();
void cedar_trigger_load();

// ---- Stage preparation and the play frame ----------------------------------------------

void cedar_stage_prepare();
void cedar_play_frame();
// The title sequence's frame of play: recorded input, no stage end
// request, the layers still on its last screen.
void cedar_sequence_scene_frame();
void cedar_stage_state_reset();
void cedar_stage_palettes_extra();
void cedar_player_entry_run();
void cedar_place_start_objects();
void cedar_place_pool_a();
void cedar_place_pool_c();
void cedar_place_pool_d();
void cedar_place_pool_d_direct();
