// The large ships: a ship's core, a 2 x 2 group riding the terrain scroll,
// decides when the ship is beaten (its core shot away, or every counted
// target destroyed while the stage's check is armed); then the enemies
// flee, the flying craft somersault, and the core either explodes at once
// or first sinks off up the field on the reversed scroll; its escort task
// sends the craft off at last. One set of routines serves the eight kinds
// of the ships' table (data/object_data.h), whose spawn events and five
// script-call routines each (ids 517-556) are its entries. And the
// explosion burst, a spray of debris the ships and the group explosion
// use.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// Set by stage event 62, cleared at each stage start: until then the core
// never checks the totals and cannot be hit. Set when a ship is beaten: the
// enemies flee, and the shoot-down rate counts 100.
extern uint8_t sequoia_ship_armed;
extern uint8_t sequoia_enemies_flee;
extern uint8_t sequoia_ship_beaten;
// The kind and the core the escort spawner places its groups by.
extern uint8_t sequoia_ship_index;
extern SequoiaObject* sequoia_ship_record;

// The routine of a routine id 517-556 or the spawn event of an event id, or
// none.
SequoiaRoutine sequoia_ship_routine(int32_t id);
SequoiaRoutine sequoia_ship_event(int32_t id);

// The kind's routines on the current core.
void sequoia_ship_spawn(int32_t kind, uint8_t x);
void sequoia_ship_main(int32_t kind);
void sequoia_ship_defeat(int32_t kind);
void sequoia_ship_watch(int32_t kind);
void sequoia_ship_explode(int32_t kind);
void sequoia_ship_smoke(int32_t kind);
void sequoia_ship_rest(int32_t kind);

// Four pieces of debris at (x, y) from the counted allocator, and one time
// in sixteen (by a rotating byte) a bonus object; a full pool ends it.
void sequoia_explosion_burst(int32_t x, int32_t y);
