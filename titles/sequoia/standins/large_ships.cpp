// Stand-in until SEQUOIA IV (the large ships): their script-call routines
// 517-556, each doing nothing and counted.
#include "titles/sequoia/standins/spawn_routines.h"

int32_t sequoia_standin_calls_ships = 0;

namespace {
void ShipRoutine() { ++sequoia_standin_calls_ships; }
}  // namespace

SequoiaRoutine sequoia_standin_ship_routine(int32_t id) { return id >= 517 && id <= 556 ? ShipRoutine : nullptr; }
