// The option screen of the title menu: up to ten items over the scrolling
// background (the cursor 1-9, or 1-10 once an ending has been seen): the
// level (settings byte A, 0-7), three switches (bytes B, C and D, 0 or 1;
// D turned on clears the status banner), the music test (tracks 1-45),
// two levels (bytes E and F, 0-8), the button configuration, the screen
// transition with the palettes set up again, and, after an ending, a
// fourth switch (byte G). Up and down move the cursor, left and right
// change the item (the switches the other way round: right subtracts),
// START leaves, copying the settings' first 52 bytes into their second
// copy.
#pragma once

#include <cstdint>

// The settings bytes the screen edits (option bytes of the live table).
inline constexpr int kOptByteA = 32, kOptByteB = 33, kOptByteD = 35, kOptByteE = 48, kOptByteF = 49, kOptByteG = 51;

struct OptionScreen {
  int32_t cursor;      // 1-9, or 1-10 with the endings-seen word
  int32_t music;       // the music test's number, 1-45
  uint8_t change_sound;  // set when left or right is read; an item at its limit clears it
};
extern OptionScreen option_screen;
// The endings-seen word: nonzero once an ending has been seen (the ending
// flow sets it).
extern uint16_t endings_seen_word;

// Runs the screen until the player leaves (in a game task).
void options_screen();

// The last item (9, or 10 with the endings-seen word).
int32_t option_last_item();
// The cursor moved by `step` (-1 up, +1 down), wrapping 1..the last item.
int32_t option_cursor_step(int32_t cursor, int32_t step);
// The item routine of `position` (0-10) with the step read from left and
// right (-1, 0 or +1).
void option_item_run(int32_t position, int32_t step);
void option_level_change(int32_t step);
void option_toggle_a(int32_t step);
void option_toggle_b(int32_t step);
void option_toggle_c(int32_t step);
void option_toggle_d(int32_t step);
void option_level_e(int32_t step);
void option_level_f(int32_t step);
// The music test: the number + step wrapping 1-45; with the cursor on it
// the confirm button (0x0040) plays track number - 1 with byte G held at
// 0 during the call, button 0x0010 stops the music.
void option_music_test(int32_t step);
// Every item drawn with the cursor at `position`.
void options_draw_all(int32_t position);
// The number of a level bar's lit blocks for an item (1: value + 1; 6, 7:
// the value).
int32_t option_bar_lit(int32_t item);
