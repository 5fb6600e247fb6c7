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

// The chance of the fliers and planes: rotating byte r stepped by s, the
// old value returned for the caller's test.
uint8_t sequoia_flier_roll(int32_t r, int32_t s);
// One aimed shot (counted) in direction `dir` from (x + dx, y + dy) of the
// flier; the current record stays the flier.
void sequoia_flier_shot(SequoiaObject& o, int32_t dir, int32_t dx, int32_t dy);
// The aim at the nearer player, then an aimed shot from (x + dx, y + dy).
void sequoia_flier_aimed_shot(SequoiaObject& o, int32_t dx, int32_t dy);
// A 2 x 2 group's bottom row from its top row: the top's attribute and
// y - 16, the 9-bit position's bit 8 with it.
void sequoia_group_rows(SequoiaObject* g);

// One homing step toward the nearer player: 0 none, else the direction's
// change (+1 or -1), already made.
int32_t sequoia_flier_homing_turn(SequoiaObject& o);
