// The front end's flows: the title and attract loop (attract.cpp), the game
// over with the ranking (gameover.cpp), the story tasks (story_tasks.cpp)
// and the title sequence of cast screens (title_sequence.cpp). Each is a
// task of the program or runs in one; their screens' pieces are
// screens/front_screens.h's.
#pragma once

#include <cstdint>

// ---- Tasks by number ------------------------------------------------------------------------

enum : int {
  kTaskAttract = 1,  // the attract loop, which plays the games (its messenger wakes it)
  kTaskStory = 2,    // the pre-stage screen, the cut-scene, the messenger, the ending
  kTaskGameOver = 3,
  kTaskPalette = 5,
  kTaskPrompt = 6,
  kTaskBlocks = 7,   // the ending's block runner
};

// ---- The title and attract loop -----------------------------------------------------------------

void cedar_attract_task();
void cedar_attract_loop();
// d0.w := 1 to leave the loop for a game.
void cedar_attract_start_check();
void cedar_game_start_reset();
void cedar_demo_stage_load();
void cedar_boot_step();
void cedar_title_scene_setup();
void cedar_attract_wait16();
void cedar_attract_wait16_b();
void cedar_title_screen();
void cedar_title_logo_load();
void cedar_ranking_screen();
void cedar_demo_start();
void cedar_demo_frame();
void cedar_attract_cycle_end();
// Set when the attract task starts and when the prompt starts, cleared by
// the title's set-up: START on the title screen counts only while it is set.
extern int32_t cedar_title_ready;

// ---- Game over, ranking ----------------------------------------------------------------------------

void cedar_gameover_task();
void cedar_gameover_intro();
void cedar_rank_check();
void cedar_rank_show();
void cedar_rank_done();
void cedar_gameover_close();
void cedar_gameover_finish();
[[noreturn]] void cedar_gameover_exit();

// ---- The story tasks -------------------------------------------------------------------------------

void cedar_prestage_screen_task();
void cedar_cutscene_task();
void cedar_messenger_task();
void cedar_ending_task();
void cedar_block_runner_task();

// ---- The title sequence ----------------------------------------------------------------------------

void cedar_title_sequence();
void cedar_sequence_screen_start();
void cedar_sequence_screen_wait();
void cedar_sequence_screen_end();
void cedar_sequence_finish();
// d0.b = the active player's input byte.
void cedar_sequence_next_loop();
void cedar_sequence_scene_setup();
void cedar_sequence_player_setup();
void cedar_sequence_player_place();
void cedar_player_record_save();
void cedar_player_record_restore();
// Set when the hidden pages were shown; the cut-scene reads it.
extern int32_t cedar_hidden_text_flag;

// ---- Task calls as the front end makes them ----------------------------------------------------

// Sleeps `frames` frames (0: until woken); the registers stay.
void cedar_front_sleep(uint32_t frames);
// Creates task n at `entry`, or kills task n.
void cedar_front_create(int n, void (*entry)());
void cedar_front_kill(int n);
