// Stand-in until DAMSON's continue and result screen works replace it and
// round_flow_game_end.cpp: the game-over effect is a wait.
#pragma once

// One frame of the end of the game: once the game-over effect's time has
// run, the game-end byte becomes 2.
void game_over_run();
