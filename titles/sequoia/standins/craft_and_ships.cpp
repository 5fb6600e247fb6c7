// Stand-in until SEQUOIA IV (player join, continue and ranking entry). The
// entry tasks end at once.
#include "titles/sequoia/standins/craft_and_ships.h"

#include <cstring>

#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/objects/objects.h"

void sequoia_entry_task_p1() { sequoia_task_end(); }
void sequoia_entry_task_p2() { sequoia_task_end(); }

void sequoia_player_score_reset(int32_t player) {
  static constexpr uint8_t kZero[8] = {};
  std::memset(sequoia_player(player).score, 0, 8);
  sequoia_score_add(kZero, player);
}
