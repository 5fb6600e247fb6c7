// The game's one random generator: an 8-bit draw over the 16-bit state of the
// game state record, deterministic, so that two linked consoles that start
// from the same state draw the same numbers in the same order.
#pragma once

#include <cstdint>

// Advances the state and returns its new low byte.
uint8_t rand8();

// The draws counted while wireless play counts them (from a round's start).
struct RandomDraws {
  uint8_t counting;
  uint32_t count;
};
extern RandomDraws random_draws;
