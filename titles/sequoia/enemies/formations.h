// The formation fliers: eight small fliers an event, each with its own
// start delay and place, counted in one class counter so that the last
// one destroyed drops the item pending for the formation; they fly curves
// by delta tables, turn steadily, or follow paths of {steps, direction}
// pairs. Some formations come only with two players in the game.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The routine of a routine id (780-787) or the spawn event of an event id,
// or none.
SequoiaRoutine sequoia_formation_routine(int32_t id);
SequoiaRoutine sequoia_formation_event(int32_t id);

// The stage event being fired: its formation.
void sequoia_formation_spawn();
// Routine `id` on the current record.
void sequoia_curve_step(int32_t id);

// The delta of routine 780, 784 or 785 at step n, and the pair n
// {steps, direction} of routine 783's or 787's path; past their ends both
// hold their last entry.
int32_t sequoia_curve_delta(int32_t routine, int32_t n);
void sequoia_curve_pair(int32_t routine, int32_t n, uint8_t* steps, uint8_t* direction);
