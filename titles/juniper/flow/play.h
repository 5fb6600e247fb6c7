// Main state 3, a game: the start of each turn (the players' blocks, the
// stage scrolled in, "PLAYER 1 " and "READY "), the play frame, the end of
// a player's game, the ranking check, the name entry and the game over.
#pragma once

// The sub-state routine of 0xE006 (0-10; above, nothing).
void juniper_play_step();

void juniper_play_begin();
void juniper_player_begin();
void juniper_player_ready();
void juniper_player_go();
// One frame of play; a lost ship ends the turn (sub-state 1) or that
// player's game (sub-state 5).
void juniper_play_frame();
void juniper_player_out();
void juniper_wait_rows();
void juniper_rank_check();
void juniper_name_entry_start();
void juniper_name_entry();
void juniper_name_entry_done();

// 0xE032 = the rank (1-5, 6 below all five) of the player's score; an equal
// score ranks above.
void juniper_rank_search();
// The table's lower entries moved down and the score at the rank with a
// name of full stops.
void juniper_rank_insert();
void juniper_name_entry_init();
// The other player's turn in a two-player game, else the attract and the
// shell's end of a game.
void juniper_game_over();
// Every 16 frames the current player's label shows or goes.
void juniper_blink_player_label();
