// Stand-ins of the routines and stage events later work builds: each does
// nothing and counts its call.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// Calls of the stand-ins, by the work that replaces them.
extern int32_t sequoia_standin_calls_ships;   // the large ships
extern int32_t sequoia_standin_calls_spawns;  // the other spawn events and routines
extern int32_t sequoia_standin_calls_three;   // the page-0 routines and control events still to come

// The stand-in of a routine id and of a stage event id, or none.
SequoiaRoutine sequoia_standin_routine(int32_t id);
SequoiaRoutine sequoia_standin_event(int32_t id);
