// Stand-in until SEQUOIA V (the enemies): the spawn events and the
// script-call routines of pages 1-3 that the enemies' work builds, each
// doing nothing and counted. Until the rest of the object work lands, the
// page-0 routines other than the morph and the stage's control events
// stand in here too, counted apart.
#include "titles/sequoia/standins/spawn_routines.h"

int32_t sequoia_standin_calls_spawns = 0;
int32_t sequoia_standin_calls_three = 0;

SequoiaRoutine sequoia_standin_ship_routine(int32_t id);

namespace {
void SpawnRoutine() { ++sequoia_standin_calls_spawns; }
void ThreeRoutine() { ++sequoia_standin_calls_three; }
}  // namespace

SequoiaRoutine sequoia_standin_routine(int32_t id) {
  if (SequoiaRoutine r = sequoia_standin_ship_routine(id)) return r;
  return id >= 256 ? SpawnRoutine : ThreeRoutine;
}

SequoiaRoutine sequoia_standin_event(int32_t) { return ThreeRoutine; }
