// DAMSON's extras menu: three pages of pictures (one per version), the
// full-screen picture viewer and the music player, and the state the still
// images are placed by.
#pragma once

#include <cstdint>

struct ExtrasState {
  uint8_t stage;         // 0 open, 1 run, 2 close, 3 done
  uint8_t page;          // 0 NORMAL, 1 ASPEN, 2 DAMSON
  uint8_t active_entry;  // 255 none
  uint8_t viewer_step;
  uint8_t image_index;
  uint8_t last_image;
  uint8_t scroll_mode;   // 0 none, 1 slide out, 2 slide in, 3 previous page, 4 next page
  uint8_t cursor;        // entry position 0-11
  uint8_t blink;         // bit 7 turns the flipping glyphs
  uint8_t blink_phase;
  uint8_t track;         // 1-33
  uint8_t saved_sound;
  int16_t menu_x, menu_y;
  int16_t saved_x, saved_y;
  uint8_t picture_shift;  // 24 in the viewer
  int16_t flip_angle;
  uint16_t held, pressed;  // both pads' words
};
extern ExtrasState extras;

// Runs the extras menu until it is done, then resets it.
void input_menu_loop();
void extras_menu_reset();
