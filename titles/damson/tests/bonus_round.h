// DAMSON's module with a one-player round on the bonus stage in place of
// its flow (bonus_round.cpp says what it runs and prints): the main of the
// test module damson_bonus and of the benchmark's bonus fight.
#pragma once

// Every fight frame tops the effect pool up with particles.
void damson_bonus_fill_effects(bool fill);
int damson_bonus_main(int argc, char* argv[]);
