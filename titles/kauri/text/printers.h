// KAURI's text, score and counter printers: the text records, decimal
// digits, the scores, the labels, the spare lives, the grenade stock and the
// typed-out messages, each into one layout (plane 0, 1 or 2 of the current
// set) at that layout's position in the game's coordinates: a text runs
// along y, and '#' starts a new line one column to the left.
#pragma once

#include <cstdint>

void kauri_print_text(int32_t record, int32_t layout);
// Spaces over the text's characters before '@', along its first line.
void kauri_erase_text(int32_t record, int32_t layout);
void kauri_print_bcd(int32_t x, int32_t y, int32_t value, int32_t attribute, int32_t layout);
// A value of 15 or less prints only its low digit.
void kauri_print_bcd_short(int32_t x, int32_t y, int32_t value, int32_t attribute, int32_t layout);
// The six digits of the three BCD bytes at `address` into the three layouts
// from their positions, zeros before the first other digit as spaces.
void kauri_print_bcd_digits(const int32_t x[3], const int32_t y[3], uint32_t address, int32_t attribute);
void kauri_print_score_p1();
void kauri_print_score_p2();
void kauri_print_top_score();
// Main-loop commands 4, 10 and 11.
void kauri_draw_labels();
void kauri_draw_spare_lives();
void kauri_draw_grenade_stock();
void kauri_clear_grenade_stock();

// The message cursors: at the start records (init), at an area's message,
// and one step of the typing (a character every fourth frame).
void kauri_message_start();
void kauri_message_point(int32_t area);
void kauri_message_step();
