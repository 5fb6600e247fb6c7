// DAMSON's module with a round of characters 0 and 4 on their own code,
// two human sides on pad scripts (fighters_round.cpp says what it runs and
// prints): the main of the test module damson_fighters and of the
// benchmark's fighters round.
#pragma once

// Loops the round's steps without the knock-out (the benchmark's round).
void damson_fighters_busy(bool busy);
int damson_fighters_main(int argc, char* argv[]);
