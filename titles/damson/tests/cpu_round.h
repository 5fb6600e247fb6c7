// DAMSON's module with rounds against the computer opponent in place of its
// flow (cpu_round.cpp says what it runs and prints): the main of the test
// module damson_cpu and of the benchmark's round of two computer sides.
#pragma once

// Loops a round of two computer sides (characters `c0` and `c1`, level 31)
// and prints nothing (the benchmark's rounds).
void damson_cpu_quiet(bool quiet, int c0 = 0, int c1 = 4);
int damson_cpu_main(int argc, char* argv[]);
