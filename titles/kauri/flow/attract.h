// KAURI's main modes 0, 1 and 2: the one-step boot, the attract sequence
// (the score lines, bonus text and notice over the course, then the logo,
// then the ranking, each 256 frames, with the blinking prompt and the
// walking figure) until a game is asked for, and the one-step game start
// that hands over to the play mode or the start screen.
#pragma once

#include <cstdint>

// The area a game starts in (0 for a new game).
extern int32_t kauri_resume_area;
// The player whose pad the continue offer and the start screen read (1, 2).
extern int32_t kauri_menu_player;

void kauri_start_play();
// The attract's start position, into the saved map position and its copy.
void kauri_set_attract_start(uint16_t position);

// The attract's figure: sprite entries 0xFF38 and 0xFF3C.
inline constexpr uint32_t kFigureTop = 0xFF38, kFigureBottom = 0xFF3C, kFigureShadow = 0xFF40;
