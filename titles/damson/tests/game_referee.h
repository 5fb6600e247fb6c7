// The damson module with the referee of the one-player game (game_referee.cpp
// says what it chooses and logs): the main of the test module damson_game
// and of the benchmark's one-player game.
#pragma once

int damson_game_main(int argc, char* argv[]);
