// DAMSON's module with a round of two human sides played by pad scripts in
// place of its flow (moves_round.cpp says what it runs and prints): the
// main of the test module damson_moves and of the benchmark's busy round.
#pragma once

// Loops the fight's steps without the knock-out (the benchmark's round).
void damson_moves_busy(bool busy);
int damson_moves_main(int argc, char* argv[]);
