// The rotating terrain guns: tanks, turrets and emplacements riding the
// terrain that turn their barrels toward the nearer player in 32
// directions and fire when they face him. One routine serves the eighteen
// kinds over a table of their values (decision, fire form, reload, flee);
// a beaten large ship makes most of them destroy themselves.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The routine of a routine id (294-303, 768-775) or the spawn event of an
// event id, or none.
SequoiaRoutine sequoia_gun_routine(int32_t id);
SequoiaRoutine sequoia_gun_event(int32_t id);

// The stage event being fired: its gun at the event's x on the terrain.
void sequoia_gun_spawn();
// Kind k's behaviour routine (0-17: routines 294-303, then 768-775) on the
// current record, once a tick.
void sequoia_gun_turn(int32_t kind);
// The destroy-yourself step of single and of group kinds.
void sequoia_gun_flee();
void sequoia_group_flee();
