// The items: the pickup effects and drop routines of the item table, the
// morph sequence's step routines, and the turn decisions of aiming movers.
#pragma once

#include <cstdint>

#include "titles/sequoia/objects/objects.h"

// The drop routines' item templates by drop value 1-8 (index 0 unused).
extern const SequoiaTemplate* const sequoia_item_templates[9];
// The two weapon items of the morph without a drop value of their own
// (pickup effects 10 and 6).
extern const SequoiaTemplate sequoia_morph_weapon16, sequoia_morph_weapon2;
// The 15 pickup effects and 8 drop routines, in table order.
extern const SequoiaRoutine sequoia_item_routines[23];
// The 31 step routines of the morph: each turns the record into the item
// of its entry.
extern const SequoiaRoutine sequoia_step_routines[31];
// The drop-8 item's rotating byte (stepped by -103; spawns at low nibble 0).
extern uint8_t sequoia_drop8_byte;

// Weapon time on pickup: 80 with the unlockable of kind 1 on in a game,
// otherwise the old time + 28 capped at 80.
void sequoia_pickup_weapon_time(SequoiaPlayer& p);

// 0: keep the direction; 1 or 2: turn one way or the other toward the
// nearer player (work[0] is the object's direction, t the player's).
int32_t sequoia_turn_decision_of(int32_t t, int32_t dir);
int32_t sequoia_turn_decision_exact_of(int32_t t, int32_t dir);
int32_t sequoia_turn_decision(SequoiaObject* o);
int32_t sequoia_turn_decision_exact(SequoiaObject* o);
