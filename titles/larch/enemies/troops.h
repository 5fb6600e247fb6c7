// LARCH's ground troops, kinds 0x40-0x43: groups that come in from the top
// (0x40, 0x43) or walk in from a side (0x41, 0x42: 'M' from the left, 'N'
// from the right), halt at a distance from the ship, stand on the ground
// firing a few times, and leave.
#pragma once

#include <cstdint>

#include "titles/larch/core/work.h"

// The routines of their programs: the approach's check after each 16
// frames down, the walk's after each leg, the halt-and-fire cycle (one
// routine with the kind's programs and bullet), the bullets' loop and the
// wreck.
int32_t larch_troop_check(LarchObject& troop);
int32_t larch_troop_walk_check(LarchObject& troop);
int32_t larch_troop_halt(LarchObject& troop);
int32_t larch_troop_bullet_loop(LarchObject& bullet);
int32_t larch_troop_wreck(LarchObject& troop);
// The bullets' aim group (11-12, 13-14, 15-17, 18-19, 20-21), -1 outside.
int32_t larch_troop_aim_group(uint8_t aim);

// Kind 0x44, a troop that rides up and down the field firing the riders'
// bullets: its decision after each course, its destruction and its wreck
// settling on the ground.
int32_t larch_kind44_decide(LarchObject& troop);
int32_t larch_kind44_destroyed(LarchObject& troop);
int32_t larch_kind44_ground(LarchObject& troop);
// Kind 0x26, a grenade thrower that comes from the top, halts within 160
// of the ship, throws four times turning about, and leaves.
int32_t larch_kind26_check(LarchObject& troop);
int32_t larch_kind26_throw(LarchObject& troop);
int32_t larch_kind26_wreck(LarchObject& troop);
void larch_spawn_kind44(uint16_t position);
void larch_spawn_kind26(uint16_t position);
