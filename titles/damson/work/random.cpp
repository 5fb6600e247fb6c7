#include "titles/damson/work/random.h"

#include "titles/damson/work/game_state.h"

RandomDraws random_draws;

uint8_t rand8() {
  // The new state: the high byte of 3s, then the old low byte plus it.
  const uint32_t s = game_state.rand_state;
  const uint32_t high = (3 * s >> 8) & 0xFF;
  game_state.rand_state = uint16_t(high << 8 | ((s & 0xFF) + high) % 256);
  if (random_draws.counting != 0) ++random_draws.count;
  return uint8_t(game_state.rand_state);
}
