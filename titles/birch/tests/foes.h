// BIRCH with a watcher that brings enemies of pool A into a credited game
// (foes.cpp says what it places and prints): the main of the test module
// birch_foes and of the benchmark's crowded fight.
#pragma once

#include <cstdint>

// Every vertical blank of play tops pool A up with the foot-fighting types
// and keeps player 1's vitality, so that the crowd stays.
void birch_foes_fill(bool fill);
int birch_foes_main(int argc, char* argv[]);
