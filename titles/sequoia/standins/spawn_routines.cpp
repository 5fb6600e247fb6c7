// Stand-in until SEQUOIA V (the enemies): the stage events that spawn the
// planes and the plane groups, and the script-call routines of pages 1-3 but
// the large ships', the segmented bonus target's and its markers', the
// terrain guns', the formation and swooping fliers', the large planes',
// bomber's and scenery's and the carriers' and their craft's, listed here
// by id. Each does nothing and counts its call.
#include "titles/sequoia/standins/spawn_routines.h"

int32_t sequoia_standin_calls_spawns = 0;

namespace {

void SpawnRoutine() { ++sequoia_standin_calls_spawns; }

// The stage events of the enemies.
constexpr int16_t kEnemyEvents[] = {
    9,  10, 15, 16, 20, 21, 22,  23,  24,  25,  27,  31,  46,  47,  48,  49,  50,  51,  53,  69,  70,  73,  74,  80,
    81, 86, 87, 94, 95, 99, 122, 125, 243, 244, 337, 338,
};

// The routine ids of the enemies, as ranges: page 1 but the segmented
// bonus target's 292 and 293 and the guns' 294-303.
constexpr int16_t kEnemyRoutines[][2] = {{256, 291}};

}  // namespace

SequoiaRoutine sequoia_standin_routine(int32_t id) {
  for (const auto& r : kEnemyRoutines)
    if (id >= r[0] && id <= r[1]) return SpawnRoutine;
  return nullptr;
}

SequoiaRoutine sequoia_standin_event(int32_t id) {
  for (const int16_t e : kEnemyEvents)
    if (e == id) return SpawnRoutine;
  return nullptr;
}

int32_t sequoia_standin_event_count() { return int32_t(sizeof kEnemyEvents / sizeof kEnemyEvents[0]); }
