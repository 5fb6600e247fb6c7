// The bonus target's markers: a row of flashing markers on the ground, one
// for each stage of the segmented target's destruction. When the target's
// segment count falls to a marker's order number the marker turns into a
// stack of three animated pieces; the stacks go when the last segment
// falls or the scroll script ends. They only show progress: they ride the
// ground and never collide.
#pragma once

#include <cstdint>

#include "titles/sequoia/enemies/bonus_target.h"
#include "titles/sequoia/objects/objects.h"

// The routine of a routine id 513-516 or the marker event of an event id,
// or none.
SequoiaRoutine sequoia_marker_routine(int32_t id);
SequoiaRoutine sequoia_marker_event(int32_t id);

// The marker events (132, 249, 296): the event's row of markers, each a
// counted general record (one that finds none is left out).
void sequoia_bonus_marker();
// Routine 513, at the end of each of the marker's flashes: at its order
// number, the three pieces, sound 26, and the marker's end.
void sequoia_marker_step();
// Routines 514-516 (the top, middle and bottom piece): again while the
// scroll script runs and segments are left, else the piece's end.
void sequoia_marker_piece_step(int32_t piece);
