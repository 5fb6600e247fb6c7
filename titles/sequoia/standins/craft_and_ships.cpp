// Stand-in until SEQUOIA IV (the large ships, player join, continue and
// ranking entry). The entry tasks end at once; the large ships' events and
// routines do nothing and are counted.
#include "titles/sequoia/standins/craft_and_ships.h"

#include <cstring>

#include "titles/sequoia/kernel/tasks.h"

uint8_t sequoia_ship_beaten = 0;
uint8_t sequoia_ship_armed = 0;
uint8_t sequoia_enemies_flee = 0;
uint8_t sequoia_ship_index = 0;
SequoiaObject* sequoia_ship_record = nullptr;
int32_t sequoia_standin_calls_ships = 0;

namespace {

void ShipRoutine() { ++sequoia_standin_calls_ships; }

constexpr int16_t kShipEvents[] = {61, 112, 157, 280, 220, 262, 309, 332, 179, 238, 289};

}  // namespace

void sequoia_entry_task_p1() { sequoia_task_end(); }
void sequoia_entry_task_p2() { sequoia_task_end(); }

void sequoia_explosion_burst(int32_t, int32_t) {}

void sequoia_player_score_reset(int32_t player) {
  static constexpr uint8_t kZero[8] = {};
  std::memset(sequoia_player(player).score, 0, 8);
  sequoia_score_add(kZero, player);
}

SequoiaRoutine sequoia_standin_ship_routine(int32_t id) { return id >= 517 && id <= 556 ? ShipRoutine : nullptr; }

SequoiaRoutine sequoia_standin_ship_event(int32_t id) {
  for (const int16_t e : kShipEvents)
    if (e == id) return ShipRoutine;
  return nullptr;
}
