// The port's helpers for the game and its screens: the menu-input reader
// and cursor stepper over the pads' pressed edges, text writers on the text
// planes, the display reset and the score lines, and byte arithmetic in
// decimal-coded form (two digits of four bits).
#pragma once

#include <cstdint>

// A menu code for the pressed edges of the players' pads: who 0 either
// player (player 1 first), 1 or 2. Triangle 2, cross 1, left or right 4,
// START (SELECT not held) 3, SELECT 6, no pad 5; none 0.
int32_t menu_input(int32_t who);
// Steps *value within min..max on up/down (axis 0) or left/right (axis 1),
// clamping or wrapping; 1 when it changed *value. A negative axis does
// nothing.
int32_t menu_cursor_move(int32_t min, int32_t max, int32_t* value, int32_t clamp, int32_t axis, int32_t who);
void menu_step_down(int32_t min, int32_t max, int32_t clamp, int32_t* value);
void menu_step_up(int32_t min, int32_t max, int32_t clamp, int32_t* value);

// Writes a text ending in '@' along y from (x, y); "&" and a digit writes a
// pad button's code.
void screen_put_text(int32_t x, int32_t y, int32_t attribute, const char* text, int32_t plane);
// 2 x count cells of the codes first + 1589 on: count at (x, y..), the next
// count at (x - 1, y..).
void screen_put_glyph_block(int32_t x, int32_t y, int32_t first, int32_t count, int32_t attribute, int32_t plane);
// The space code into cells 0-41 x 0-41 of the current set's three planes.
void screen_clear_text();

int32_t bcd_adjust_add(int32_t v);
int32_t bcd_adjust_sub(int32_t v);
int32_t bcd_add(int32_t a, int32_t b);
int32_t bcd_sub(int32_t a, int32_t b);
inline bool is_above_16_bits(int32_t v) { return v > 0xFFFF; }
inline bool is_above_8_bits(int32_t v) { return (v & 0xFFFF) >= 256; }

// The screen mode of settings byte 789 - 1, both text sets cleared and the
// score lines drawn again.
void kauri_display_reset();
// The score lines into set 0: player 1's, the top score's unless the
// player-mode byte is 1, player 2's when it is not 0; each with its score.
void kauri_draw_score_lines();
