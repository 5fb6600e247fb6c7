// Stand-in for DAMSON's round flow and fighters, which replaces this file
// and round_game.cpp: the round's set-up and checks, the stand-in fighters
// (two figures walking by the mapped pads), the HUD's bars and marks, the
// win screen, the stage's floor and sky and the computer-level calls,
// keeping the contracts the one-player flow relies on.
#pragma once

#include <cstdint>

// The high-score holder's name beside the high score.
void hiscore_name_draw();
