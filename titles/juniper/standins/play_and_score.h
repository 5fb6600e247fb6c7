// Stand-in for JUNIPER III (the play flow and the scoring), which replaces
// this file and play_and_score.cpp.
#pragma once

#include <string>
#include <vector>

// Main state 3, the game.
void juniper_play_step();
// Command 8: adds the score-table value of index 0xEDA4.
void juniper_add_score();

// Each call ("play_step", "add_score 5"), for the tests.
extern std::vector<std::string> juniper_play_standin_calls;
