// Stand-in for JUNIPER III (the play flow, the player, shots, bomb, object
// motion, random numbers, the players' start and the scoring), which
// replaces this file and play_and_score.cpp.
#pragma once

#include <string>
#include <vector>

// Main state 3, the game: posts "PLAYER 1 " and "READY ", scrolls the
// stage and after a fixed time ends the game (main state 1, the shell's
// end of a game).
void juniper_play_step();
// Command 8: adds the score-table value of index 0xEDA4.
void juniper_add_score();
// The players set up for a game.
void juniper_start_players();

// The attract's player, shot and object routines.
void juniper_seed_random();
void juniper_shots_reset();
void juniper_player_reset();
// The demo's ship: it is lost (0xE100 = 0) after a fixed time.
void juniper_demo_player_init();
void juniper_demo_input_step();
void juniper_demo_weapons_step();
void juniper_demo_shots_step();
void juniper_update_aim_points();
void juniper_load_object_list();
void juniper_bomb_step();
void juniper_launch_bomb();
void juniper_fire();
// The ship's step in the title scene: 0xE100 counts down to 0.
void juniper_player_step();

// Each call of play_step and add_score ("play_step", "add_score 5"), for
// the tests.
extern std::vector<std::string> juniper_play_standin_calls;
