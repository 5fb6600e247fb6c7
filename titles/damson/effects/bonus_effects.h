// The bonus stages' winner and tally effects, as the round's services give
// them to the round-over sequences: a wait each, then the signal.
#pragma once

#include <cstdint>

// The bonus stages' winner effects (one, or two for a draw) and tally
// effect n (moved `shift` to the right): each raises effects_signal by one
// when it has run; bonus_effects_tick counts them once a frame.
void bonus_winner_effects_spawn(int32_t count);
void bonus_tally_effect_spawn(int32_t n, int32_t shift);
void bonus_effects_tick();

