// The large planes, the heavy bomber and the drifting scenery: 2 x 2
// planes that change altitude (and with it whether they can be hit), rock,
// weave toward the nearer player, come up low under the players or dive in
// threes; the bomber, a big object of four lives that rises in three
// stretches, circles and fires bursts of typed shots; and scenery pieces
// that only drift down the field.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The routine of a routine id (577-587, 791-797) or the spawn event of an
// event id, or none.
SequoiaRoutine sequoia_plane_routine(int32_t id);
SequoiaRoutine sequoia_plane_event(int32_t id);

// The stage event being fired: its planes, its bomber, its scenery.
void sequoia_plane_spawn();
void sequoia_bomber_spawn();
void sequoia_scenery_spawn();
// Routine `id` on the current record (the bomber's on its anchor).
void sequoia_plane_step(int32_t id);
void sequoia_bomber_step(int32_t id);

// A big enemy whose lives are its drop byte destroyed once: the life
// before the last pays the bonus points (entry 95); true with 12 hit points
// again while lives are left, false (sound 26) at the last.
bool sequoia_big_life_lost(SequoiaObject& o);

// The altitude plane's hit flags of step 0-11.
int32_t sequoia_altitude_flags(int32_t step);
