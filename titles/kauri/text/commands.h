// KAURI's text and score commands of the main loop (the frame routine only
// posts them): print and erase a text record in the three layouts, the
// scores, the points with the top-score and bonus-life checks, the title
// logo, the text clears, the area markers, the bonus-life text and the
// ranking. Each takes its parameter from 0xED84.
#pragma once

#include <cstdint>

void kauri_cmd_print();        // 0
void kauri_cmd_erase();        // 1
void kauri_cmd_print_score();  // 2
void kauri_cmd_add_points();   // 5
void kauri_cmd_ranking();      // 7
void kauri_cmd_logo();         // 8
void kauri_clear_text();       // 9
void kauri_cmd_markers();      // 13
void kauri_cmd_bonus_text();   // 14
void kauri_clear_playfield();  // 16

// One addition of a row of the points table to the score at `score`.
void kauri_add_points_row(uint32_t score, int32_t row);

// The area markers' cell codes (large, medium, small), each two cells high.
inline constexpr int32_t kMarkLarge = 166, kMarkMedium = 167, kMarkSmall = 168;
