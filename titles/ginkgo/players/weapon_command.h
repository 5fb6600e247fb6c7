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
