// The stage's control events: the position jumps and boss sections, the
// stage music, the limits and presets, the formation's reset, rearm and
// drop, the side scroll, the timed spawner, the speed-up, the stage end and
// stop, and the stage weapon code.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The routine of a control event id, or none.
SequoiaRoutine sequoia_control_event(int32_t id);

// The control events' values by event id, or -1.
int32_t sequoia_shot_limit_of(int32_t id);
int32_t sequoia_pool_size_of(int32_t id);
int32_t sequoia_formation_drop_of(int32_t id);
// The shot-limit event's limit n + the difficulty offset, clamped to 0..16.
void sequoia_shot_limit_set(int32_t n);

// The clock a boss section keeps to come back to (its clock + 32).
extern uint16_t sequoia_return_clock;

// The speed-up ramp's body (task 2): event dividers 5, 4, 3, 2, 1 with
// their sleeps.
void sequoia_speed_up_ramp();
// Whether a player's input byte gives the stage's weapon: the exact
// complement of the code byte, bit 4 left out while the player's rapid
// fire is marked.
bool sequoia_weapon_code_matches(uint8_t input, uint8_t code, bool rapid);
