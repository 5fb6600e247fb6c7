// The pause a player opens during a fight: continue, the button
// configuration, a restart (practice mode only) and quit, which ends the
// linked match (its end byte), or outside it the game, back to the
// version's attract with its tables reloaded.
#pragma once

#include <cstdint>

struct PauseState {
  uint8_t step;        // 0 enter, 1 wait for select, 2 the menu
  uint8_t cursor;
  uint8_t question;    // 0 off, 1 the keep-playing answer, 2 the quit answer
  uint8_t pause_quiet;  // left by its first item: the next opening keeps the sounds
  uint16_t buttons;    // the pausing side's new presses this frame
};
extern PauseState pause_state;

// The cursor off the first item is game_state.demo_fight (the fight shown
// does not count while it is set).
// One frame of the pause: 1 when it ended a pause, 0 when none is open,
// else the pause step (after its routine ran) minus 1, as a byte.
uint8_t pause_screen_step();
// The fight's pause step: 0 when no side holds the pause (a menu still open
// is closed first), else the pause's frame and 1.
int32_t pause_screen_step_b();
void pause_enter();
void pause_wait_select();
void pause_menu_step();
// Output banks 0-8 into the source table, a fade out, 60 frames.
void pal_snapshot_fade();
