// BIRCH with a watcher that brings enemies of pool A into a credited game
// (foes.cpp says what it places and prints): the main of the test module
// birch_foes and of the benchmark's crowded fight.
#pragma once

#include <cstdint>

// Every vertical blank of play tops pool A up with the foot-fighting types
// and keeps player 1's vitality, so that the crowd stays.
void birch_foes_fill(bool fill);
// The enemy to stand beside player 1 as FOE.BIN's bytes would name it (a
// file on the stick takes its place), and player 1's vitality kept, so that
// a fight goes on (the benchmark's boss fights).
void birch_foes_fight(const unsigned char* foe, int bytes);
int birch_foes_main(int argc, char* argv[]);
