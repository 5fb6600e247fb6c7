// DAMSON's module with rounds of characters 0 and 4 (or 1 and 2) on their
// own code, two human sides on pad scripts (fighters_round.cpp says what it runs and
// prints): the main of the test module damson_fighters and of the
// benchmark's fighters round.
#pragma once

// Loops the round's steps without the knock-out (the benchmark's round);
// with `c1`, characters 1 and 2's scripts (DAMSON character 1 against
// ASPEN character 2, or NORMAL's when the pair is NORMAL 1 against NORMAL 2).
void damson_fighters_busy(bool busy, bool c1 = false);
// The round without ms0:/FIGHTERS.TXT: each side's character and version.
void damson_fighters_pair(int character0, unsigned version0, int character1, unsigned version1);
int damson_fighters_main(int argc, char* argv[]);
