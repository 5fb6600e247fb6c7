// KAURI's start screen (main mode 6, kauri_start_screen_mode in
// core/modes.h): sub-modes 0-4, 14 and 15 of 0xE001.
#pragma once

#include <cstdint>

// The first page's choice: 0 chooses the area next, 1 starts in area 0.
extern int32_t kauri_start_choice;
