// The big enemies of the stage lists and the timed spawner: event 25's,
// which rises in three stretches and circles firing fans, its lives in
// `drop`; the turning enemy that loops and fires threes; the rotator that
// turns up, holds and turns down, sending side planes; and the bonus
// target's scroll-script steps that pick the sway again or the climb.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The routine of a routine id (280-291) or the spawn event of an event id
// (25, 337, 338, 244, 243), or none.
SequoiaRoutine sequoia_big_enemy_routine(int32_t id);
SequoiaRoutine sequoia_big_enemy_event(int32_t id);

// The stage event being fired: its big enemy.
void sequoia_big_enemy_spawn();
// Routine `id` on the current record (a big enemy's anchor).
void sequoia_big_enemy_step(int32_t id);
