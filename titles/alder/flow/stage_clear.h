// The stage-clear screen's state and routines (see stage_clear.cpp).
#pragma once

#include <cstdint>

// StageClearState, the record that drives the sequence (work RAM).
inline constexpr uint32_t kStageClearState = 0x74a8;

// The boss's destroyer: 0 the first player, 1 the second, 2 no player.
extern uint8_t alder_boss_destroyer;
// Kills of players 1 and 2 this stage; the shoot-down targets and counts
// shown of players 1 and 2, the stage-clear bonus's target and count shown
// (packed BCD).
extern uint16_t alder_stage_clear_tally[8];

void alder_count_kill();        // a6 = the destroyed object (hitter byte +0x1a)
void alder_reset_kill_count();  // a6 = an object of the player
void alder_time_bonus();
void alder_bin_to_bcd4();     // d0 = 0-9999 to four BCD digits
void alder_draw_bcd3_tall();  // d0 at a0
void alder_draw_bcd4_tall();
void alder_draw_bcd4_big();
void alder_put_tile_3x2();  // a0, d1 = tile code, d2 = attribute
void alder_print_message_tall();  // d0 = message of the third table
void alder_print_message_big();   // d0 = message of the second table
