// DAMSON's module with a round of characters 0 and 4 on their own code,
// two human sides on pad scripts (fighters_round.cpp says what it runs and
// prints): the main of the test module damson_fighters and of the
// benchmark's fighters round.
#pragma once

// Loops the round's steps without the knock-out (the benchmark's round).
void damson_fighters_busy(bool busy);
// The one round to play instead of ms0:/FIGHTERS.TXT's (the benchmark's
// rounds): each side's character and version.
void damson_fighters_round_set(int c0, int v0, int c1, int v1);
int damson_fighters_main(int argc, char* argv[]);
