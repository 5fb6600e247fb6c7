// Game modes 2 and 3: game task 0's loop over their step tables (the
// flow's counters: step0 the task step, step1 the main step, step2 the
// fight's, retry's or exit's step, step3 the training menu's step, step5
// the select's first-call flag, timer0 the exit's countdown): the
// character select, the fights, after a lost match its message screen,
// the retry question and the exit. Mode 3 shows the training menu before
// each round, from which the player's input is recorded, played back into
// the same side, or the select is chosen again.
//
// The recording is the practice recorder's (`practice`): its option is
// `game_state.practice_option` (0 none, 1 recording, 2 playing back), the
// training option the dummy's stance `game_state.dummy_action` (0-2), and
// `game_state.practice_side` the player's side flag (1: side 0 plays).
#pragma once

#include <cstdint>

[[noreturn]] void mode3_task();
void mode3_task_step();

struct Mode3State {
  uint8_t human_side_flag;          // side 0's human byte when the select ended
  uint8_t training_option_restore;  // the option + 1 to restore after a playback; 0 none
  uint8_t menu_row;                 // 0 continue, 1 record, 2 play back, 3 select, 4 the option
  uint8_t recording_exists;
  uint8_t retry_answer;             // 0 retry, 1 leave
  uint8_t kept_layer_mask_set;
  uint16_t kept_layer_mask;
  uint16_t kept_layer_order;
  uint8_t menu_caller;              // 1 side 0 chose, 2 side 1
};
extern Mode3State mode3;

// The select's choice taken (its end): the game's state for the fights of
// the chosen sides, without a closing fight, and the flow's next step.
void mode3_select_take();
// The player's side (0 or 1) by the side flag.
int32_t mode3_player_side();
// The training menu's cursor move by `step` (-1 up, +1 down), wrapping 0-4
// and passing row 2 while nothing is recorded.
uint8_t training_menu_row_step(uint8_t row, int32_t step, bool recording);
// The training menu's choice of `row` taken: 1 a recording begun, 2 the
// recording played back (its option restored, the one chosen before kept
// to come back), any other no recording.
void training_menu_take(uint8_t row);
// The option kept before a playback back in place when the menu opens.
void training_option_restore_take();
