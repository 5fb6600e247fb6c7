// The carriers and their launched craft: 2 x 2 carriers on the terrain
// that open a hatch every 30 frames and launch one craft of their type,
// resting 60 frames after four; the deck rows and the top fliers that use
// the same craft. A craft emerges without collisions, then flies with
// them and fires aimed shots. One routine serves the craft over their
// ids; the direction of a craft is its work[0].
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The routine of a routine id (512, 557-561, 565-576, 588-593) or the
// spawn event of an event id, or none.
SequoiaRoutine sequoia_carrier_routine(int32_t id);
SequoiaRoutine sequoia_carrier_event(int32_t id);

// The stage event being fired: a carrier (sequoia_carrier_spawn), the deck
// rows or the top fliers.
void sequoia_carrier_spawn();
void sequoia_carrier_event_spawn();
// Routine 512 on the current carrier.
void sequoia_carrier_step();
// One craft of launch type 0-3 at (x, y); false when no record is free.
bool sequoia_launch(int32_t type, int32_t x, int32_t y);
// Craft routine `id` on the current record.
void sequoia_craft_step(int32_t id);
