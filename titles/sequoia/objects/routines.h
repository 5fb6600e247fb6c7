// The small building blocks of SEQUOIA's enemies and stage events: the
// script-call routines of page 0, the enemy shot spawners with their
// muzzle offsets, the lead turn decision, the bonus-target and item events
// of the stage lists, and the ending's objects.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The page-0 routines 3-25 by id (3 the morph), or none.
SequoiaRoutine sequoia_page0_routine(int32_t id);
// The rotating byte the wander routine steps by 119.
extern uint8_t sequoia_wander_byte;

// An enemy shot from `shooter` in a direction 0-31, from the shot set's
// table: the shot record, or the scratch record when the shooter is below
// the screen (attr bit 4), shots are blocked or none is free. The caller
// sets its x and y.
SequoiaObject* sequoia_obj_spawn_shot(bool counted, int32_t direction, SequoiaObject* shooter);
// The shot's x and y from the shooter's and the muzzle offset of the
// shooter's work[0], from the table of bit 4 of its kind.
void sequoia_shot_muzzle(SequoiaObject* shooter, SequoiaObject* shot);
// A curving shot: straight for `delay` frames, then turning; its three
// fixed forms wait 18, 14 and 10.
SequoiaObject* sequoia_obj_spawn_curving_shot(int32_t delay, int32_t direction, SequoiaObject* shooter);
SequoiaObject* sequoia_obj_spawn_curving_shot_18(int32_t direction, SequoiaObject* shooter);
SequoiaObject* sequoia_obj_spawn_curving_shot_14(int32_t direction, SequoiaObject* shooter);
SequoiaObject* sequoia_obj_spawn_curving_shot_10(int32_t direction, SequoiaObject* shooter);
// A group's shot (hp 2 when double) and its patterned shot n (0-12); also
// refused when the group's second row is below the screen or its y is
// below 40.
SequoiaObject* sequoia_group_spawn_shot(bool twin, int32_t direction, SequoiaObject* shooter);
SequoiaObject* sequoia_group_spawn_shot_pattern(int32_t n, SequoiaObject* shooter);

// The lead turn decision: the object's aim turned by 2 toward the nearer
// player's joystick, then the turn toward the aim.
int32_t sequoia_turn_decision_lead(SequoiaObject* o);

// The bonus-target and item events of the stage lists by id, or none.
SequoiaRoutine sequoia_item_event(int32_t id);

// The ending's objects: a and b into record 110, the group into record 115
// with its attribute in 117, 123 and 125.
void sequoia_ending_object_a();
void sequoia_ending_object_b();
void sequoia_ending_group();
