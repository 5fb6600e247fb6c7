// The small planes: columns, placed border turners, trios that may carry
// a formation's item, the loopers, the wing's three-phase divers, chains
// and waves. Their spawn events and their script-call routines 256-279,
// which steer, aim and fire once a script step.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The routine of a routine id (256-279) or the spawn event of an event id,
// or none.
SequoiaRoutine sequoia_small_plane_routine(int32_t id);
SequoiaRoutine sequoia_small_plane_event(int32_t id);

// The stage event being fired: its planes.
void sequoia_small_plane_spawn();
// Routine `id` on the current record.
void sequoia_small_plane_step(int32_t id);

// A trio of class `cls` from the pairs at byte offset `offset`; a chain on
// side 0 or 1.
void sequoia_trio_spawn(int32_t cls, int32_t offset);
void sequoia_chain_spawn(int32_t side);
// The three-phase diver's stored script of a record index.
const uint8_t* sequoia_diver_script(int32_t index);
