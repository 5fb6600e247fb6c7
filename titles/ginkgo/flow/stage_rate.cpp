// GINKGO's destruction rate: two digits from the nibbles of an 8-bit
// fraction.
#include "titles/ginkgo/flow/stage_rate.h"

#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/text/game_helpers.h"

const uint8_t ginkgo_rate_digits[16] = {0, 1, 1, 2, 3, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 9};

uint8_t ginkgo_stage_rate() {
  if (sequoia_ship_beaten != 0) return 100;
  const uint8_t k = uint8_t(sequoia_weight_destroyed), n = uint8_t(sequoia_weight_spawned);
  if (k == 0) return 0;
  // Equal tallies must leave here, as their fraction would be 256, more than eight bits hold.
  if (k == n) return 100;
  const uint8_t f = sequoia_div_u8(k, n);
  // 1 of 3 gives f = 85 = 0x55, both digits 4, so 44; the highest f, 0xFF, gives 99.
  return uint8_t(ginkgo_rate_digits[f >> 4] * 10 + ginkgo_rate_digits[f & 15]);
}
