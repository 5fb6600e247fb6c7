// The game's own pause menu, with its key configuration and quit question,
// which the frame update runs in place of the game tasks while the game is
// paused (only a pad's loss pauses it), and the stage select a game start
// offers once stages are unlocked. Both draw menu texts over the frozen
// game.
#pragma once

#include <cstdint>

// The state byte: 0 the pause's title, 1 its menu, 2 the key configuration,
// 3 the quit question, 4 the credit wait, 8 and 9 the stage select.
extern uint8_t sequoia_pause_state;
extern uint8_t sequoia_pause_cursor[12];
extern uint8_t sequoia_pause_owner;  // the player whose pad was lost
extern uint32_t sequoia_pause_prev;   // the last word that acted
extern uint32_t sequoia_credit_wait_words[2];
// Set while the stage select runs (the credit task clears it outside states
// 8 and 9), and its companion word.
extern uint8_t sequoia_stage_select_latch;
extern uint8_t sequoia_stage_select_word;

// The cursors of the states.
enum : int32_t { kCursorMenu = 1, kCursorKeys1 = 2, kCursorQuit = 3, kCursorCredit = 4, kCursorKeys2 = 5, kCursorAnswer = 8, kCursorStage = 9 };

// The key configuration's labels of function codes 0-5.
extern const char* const sequoia_function_labels[6];

void sequoia_pause_menu(uint32_t player1_word, uint32_t player2_word);
void sequoia_pause_title_draw();
// SEQUOIA's drawing of the menu (state 1; the module's record names it).
void sequoia_pause_main_draw();
void sequoia_key_config_draw();
void sequoia_quit_draw();
void sequoia_credit_wait_start();
void sequoia_pause_state_clear();
void sequoia_stage_select_latch_check();

// Runs from a game start's task until a stage is chosen, when the best
// stage position is above 0 and the settings block's stage-select flag is
// set; the choice is 0 otherwise.
void sequoia_stage_select();
void sequoia_stage_select_draw();
int32_t sequoia_stage_choice();
// The settings block's stage-select flag (its last byte).
bool sequoia_stage_select_flag();
