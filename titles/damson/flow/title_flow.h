// The title flow: game task 0's title screen with its menu, which starts
// what the player chooses by restarting the task at the mode's routine (so
// it never returns): the one-player game, versus, the two further two-side
// modes, the option screen, or the exit to the system. Left alone it starts
// the attract; a start the shell posted (its start confirmation) is taken
// without showing the menu.
#pragma once

#include <cstddef>
#include <cstdint>

// What the menu shows and what its choices start, in one place: the entry
// texts and choices of the menu without an ending reached and of the one
// with it (one entry more), and the entry the three versions' flags guard.
struct TitleMenuTable {
  int8_t entries;
  const char* entry_texts[8];  // entries 1-7 ([0] unused)
  int8_t choices[8];           // the choice entry n returns
  // The entry chosen only with the three versions' flags set (0: none), and
  // its text without them.
  int8_t guarded;
  const char* guarded_locked_text;
};
struct TitleMenuForm {
  const char* frame_text;
  TitleMenuTable tables[2];  // [1] while an ending has been reached
  int32_t idle_frames;
  const char* exit_path;
  // The choice that asks the main loop for the record's relaunch module and
  // shows the menu again (0: none, the demonstration's).
  int8_t relaunch_choice;
  // The menu's frames wait with mode_screen_frame (else screen_frame).
  bool waits_mode_screen;
};
extern const TitleMenuForm kTitleMenuForm;

inline constexpr uint8_t kStyleCursor = 0, kStylePlain = 0x2e, kStyleDimmed = 0x2f;
inline constexpr int32_t kMenuMoveSound = 33, kMenuChooseSound = 34;

struct TitleMenu {
  int8_t cursor;        // 1 to the table's last entry
  uint8_t two_pads;     // both ports hold a usable pad
  uint8_t six_entries;  // an ending record word is nonzero: the table with one entry more
};
// The menu the module record names (DAMSON's or ASPEN's), and its table now.
const TitleMenuForm& title_menu_form();
const TitleMenuTable& title_menu_table();
// Whether the menu's guarded entry may be chosen: the three versions' flags.
bool title_menu_unlocked();
// The style entry n is drawn with when the cursor is not on it.
uint8_t title_menu_entry_style(int32_t n);
extern TitleMenu title_menu;

// Whether the menu has its sixth entry: either side's ending record word.
bool title_menu_has_sixth();
int32_t title_menu_last();

[[noreturn]] void title_flow_task();
// The choice: 1-6 an entry's, 8 the demonstration, 0 the attract after the
// idle time.
int32_t title_menu_screen();
void title_menu_draw();
// Moves the cursor by step (+1, -1, or 0 to redraw), never resting on the
// versus entry without two pads, wrapping at both ends.
void title_menu_cursor_move(int32_t step);
// Both pads' new presses: -1 when the cursor moved, the cursor on a confirm
// button (the pads that pressed it made the playing sides), else 0.
int32_t title_menu_input();
// The choice a start request of the shell makes (0: none, the menu shows);
// request 6 with a pending checkpoint brings the checkpoint's game back.
int32_t title_start_request_choice(int32_t request);
// Starts what the choice asks for; returns only for the option screen and
// the exit (whose relaunch comes back here).
void title_choice_run(int32_t choice);
// Stops the sound and the port's display and starts the exit program; when
// that does not start (it comes back), both are set up again as the start-up
// does.
void exit_to_system();
