// DAMSON's module with one-player rounds on the bonus stages in place of
// its flow (bonus_round.cpp says what it runs and prints): the main of the
// test module damson_bonus and of the benchmark's bonus fights.
#pragma once

#include <cstdint>
#include <vector>

// Every fight frame tops the effect pool up with particles.
void damson_bonus_fill_effects(bool fill);
// The bonus stages to play (12, 13, 14 in turn when none are named).
void damson_bonus_choose(const std::vector<int16_t>& stages);
int damson_bonus_main(int argc, char* argv[]);
