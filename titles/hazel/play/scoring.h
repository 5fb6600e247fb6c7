// HAZEL's scores: awards added to a player's score, the high score, the
// extends, the counter stop that ends a game whose score runs past its
// counter; after a game the ranking of five and the name entry of each
// player placed.
#pragma once

#include <cstdint>

// The award whose last digit is at HL added to player 1's (2's) score:
// drawn, the unlocks, the counter stop, the high score, the extend. The
// bonus forms keep IX and HL.
void hazel_add_score_p1();
void hazel_add_score_p2();
void hazel_add_bonus_p1();
void hazel_add_bonus_p2();
// The extend marker in a free special record.
void hazel_extend_marker();
// The game's end by counter stop for the player in +22 of IX: the texts for
// 2400 frames with the other tasks held, then the game over (the calling
// task ends).
void hazel_counter_stop();

// Slot 0 after a game (or the demo): the players' places, their name
// entries, then the title (after a game) or the front end.
void hazel_ranking_task();
// The score at IX into the ranking: true with DE = the place's name field
// (the place at 0xE102).
bool hazel_rank_insert();
// Task entries of slots 1 and 2 (the cursors) and 3 and 4 (the entries).
void hazel_name_cursor_p1();
void hazel_name_cursor_p2();
void hazel_name_entry_p1();
void hazel_name_entry_p2();
// Descriptor at IX, cursor record at IY.
void hazel_name_cursor();
void hazel_name_entry();
