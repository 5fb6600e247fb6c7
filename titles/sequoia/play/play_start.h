// The play start: task 0's beginning of a game or of its resume from a
// checkpoint, which turns into the play task's event phase; and the
// players' 40-byte start images (their craft on the deck).
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The stage clock and ground of a new game at position 0, and of a later
// position or a resume.
inline constexpr uint16_t kStartClock = 0xD0FF, kStartGround = 0x9000, kDeckClock = 0xD500;
extern const uint16_t sequoia_ground_starts[10];

void sequoia_play_start();
// The player's start image into its record.
void sequoia_player_start_image(int32_t player, SequoiaPlayer& record);
