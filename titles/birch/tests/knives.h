// BIRCH with a watcher that brings the first player of a credited game the
// knife fighters (enemy types 9 and 18) and their boss early in the first
// stage (the stages bring them only in their sixth and seventh), and our
// player (the tests' birch_bot) to fight them (knives.cpp says what it places and
// prints): the main of the test module birch_knives and of the benchmark's
// boss fight.
#pragma once

int birch_knives_main(int argc, char* argv[]);
