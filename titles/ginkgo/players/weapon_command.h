// GINKGO's hidden weapon command (the record's weapon_command), a step of
// each player's every frame.
#pragma once

#include <cstdint>

// For a player in the game: the input byte that matches the stage's
// command gives the stage's weapon, with 255 seconds for weapon 16 (no
// countdown), else 64 (80 with the weapon time unlocked in a game); the
// command released while weapon 16 is on takes it away at once (its name
// and time cleared, weapon and time 0). Any other weapon stays as it is.
void ginkgo_weapon_command(int32_t player);

// The fire table's row of a weapon code in GINKGO (the record's fire_row):
// 0, 1 and 3 their own rows, any other code with bit 1 weapon 2's, 4 and 8
// theirs, exactly 16 its row; any other code (17 among them) fires nothing
// (data/shot_data.h).
int32_t ginkgo_fire_row(uint8_t weapon);
