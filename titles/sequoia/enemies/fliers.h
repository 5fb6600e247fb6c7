// The swooping fliers: single fliers and 2 x 2 planes that come in from an
// edge, fly a fixed curve or home in on the nearer player a direction step
// at a time, and fire aimed shots by chance. One spawn serves every event
// of theirs over a table of kinds; each routine steers the record's
// direction (work[0]) and plays that direction's script.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The routine of a routine id (562-564, 776-779, 788-790) or the spawn
// event of an event id, or none.
SequoiaRoutine sequoia_flier_routine(int32_t id);
SequoiaRoutine sequoia_flier_event(int32_t id);

// The stage event being fired: its fliers.
void sequoia_flier_spawn();
// Routine `id` on the current record.
void sequoia_flier_step(int32_t id);

// One homing step toward the nearer player: 0 none, else the direction's
// change (+1 or -1), already made.
int32_t sequoia_flier_homing_turn(SequoiaObject &o);
