// Stand-in until the option screen replaces it and options_screen.cpp: the
// title menu's options choice, which returns to the menu at once.
#pragma once

// Runs the option screen and returns when the player leaves it.
void options_screen();
