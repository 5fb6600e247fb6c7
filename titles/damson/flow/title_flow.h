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
// texts of the five-entry menu and of the six-entry one (while an ending has
// been reached), the choice each entry returns.
struct TitleMenuForm {
  const char* frame_text;
  const char* entry_texts[7];  // entries 1-6 ([0] unused)
  int8_t choices[7];           // the choice entry n returns
  int32_t idle_frames;
  const char* exit_path;
};
extern const TitleMenuForm kTitleMenuForm;

inline constexpr uint8_t kStyleCursor = 0, kStylePlain = 0x2e, kStyleDimmed = 0x2f;
inline constexpr int32_t kMenuMoveSound = 33, kMenuChooseSound = 34;

struct TitleMenu {
  int8_t cursor;        // 1-5, or 1-6 in the six-entry menu
  uint8_t two_pads;     // both ports hold a usable pad
  uint8_t six_entries;  // an ending record word is nonzero
};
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
