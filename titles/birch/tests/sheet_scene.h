// BIRCH with a watcher that shows pool B's and pool C's objects in a
// standing stage (sheet_scene.cpp says what it shows and when): the main of
// the test module birch_sheet and of the benchmark's busy scene.
#pragma once

// Every blank of play tops pools B and C up with shots, items and effects
// instead of showing the sheet's sets.
void birch_sheet_keep_busy(bool busy);
int birch_sheet_main(int argc, char* argv[]);
