// LARCH's game flow on the cooperative tasks: the boot task of every game
// cycle, the attract mode (title and ranking, the tour of the stage
// pictures, the demonstration), a game's start, the turns, the ship's loss
// with the continue offer, the game over and the ranking's name entry.
// A jump to a restart point is the slot-0 task going on afresh
// (co_task_continue): nothing after it runs.
#pragma once

#include <cstdint>

// The first task of every cycle (slot 0).
void larch_boot_task();
void larch_start_watch_task();
void larch_game_start_task();
// The ship's death sequence has ended: the turn's end, a restart or the
// game's end. Never returns to its caller.
[[noreturn]] void larch_ship_lost();
// The same as a task entry (the ending starts it on slot 0).
void larch_ship_lost_task();
// The stage clear (a task entry, slot 1).
void larch_stage_clear_task();
[[noreturn]] void larch_restart_attract();
[[noreturn]] void larch_resume_attract();
[[noreturn]] void larch_game_over();
[[noreturn]] void larch_start_players(int32_t start_stage);
[[noreturn]] void larch_turn_start_p1();

// From the game's task: the continue offer, 9 to 0, 25 reads of the start
// button a digit, one as each 3 frames begin; true when it was pressed (the
// game goes on with the start's lives and a score of 0).
bool larch_continue_offer();
// The ranking check and the name entry; returns when done.
void larch_ranking_entry();
// The score into the ranking: its name field, or null when it ranks not.
uint8_t* larch_ranking_insert(const uint8_t* score);
void larch_entry_cursor_task();
void larch_entry_letter_task();

// The name entry's state.
struct LarchEntryState {
  int32_t rank;        // 1-5, 0 none
  uint8_t timeout;     // 237 once the 60 seconds are over
  int32_t letters_left;
  uint8_t* field;      // the name field in the ranking table
  int32_t column, row;  // the cursor on the grid
  bool status_icons;   // the turn start redraws the status icons
};
extern LarchEntryState larch_entry;
// The cursor sprite at its grid place plus the layout's offset.
void larch_entry_place_cursor();
// The entry grid's cell at (column, row) in the cell map's look-up copy, and
// the entry line's cell i.
int32_t larch_grid_cell(int32_t column, int32_t row);
int32_t larch_entry_line_cell(int32_t i);
// The demonstration's input list: a header of 2 bytes, then pairs.
extern const uint8_t kLarchDemoInputs[];
// The letter grid's codes that end and delete.
inline constexpr uint8_t kLarchGridEnd = 37, kLarchGridDelete = 38;
