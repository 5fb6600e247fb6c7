// Stand-in until SEQUOIA V (the enemies): the enemies' spawn events and
// script-call routines, each doing nothing and counted.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

extern int32_t sequoia_standin_calls_spawns;

// The stand-in of an enemy routine id or stage event id, or none; the
// number of enemy events listed.
SequoiaRoutine sequoia_standin_routine(int32_t id);
SequoiaRoutine sequoia_standin_event(int32_t id);
int32_t sequoia_standin_event_count();
