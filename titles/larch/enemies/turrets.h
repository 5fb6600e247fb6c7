// LARCH's ground turrets, paired guards and lowering obstacle: turrets the
// script places on the ground that wake when the ship passes below and
// fire over their sector; two guards patrolling the side edges; a
// two-part obstacle that lowers into the field, waits and rises away.
#pragma once

#include <cstdint>

#include "titles/larch/core/work.h"

// The turrets' routines (sets 1 and 2).
int32_t larch_turret_watch(LarchObject& turret);
int32_t larch_turret_watch_2(LarchObject& turret);
int32_t larch_turret_opened(LarchObject& turret);
int32_t larch_turret_aim(LarchObject& turret);
int32_t larch_turret_aim_2(LarchObject& turret);
int32_t larch_turret_death(LarchObject& turret);
// A bullet's loop: `counter_a` loops of its program, then its death
// program (the burst).
int32_t larch_bullet_loop(LarchObject& bullet);

// Both guards into groups 60 and 64 (the obstacle's too), and theirs.
void larch_spawn_guards();
int32_t larch_guard_decide(LarchObject& guard);
int32_t larch_guard_hit(LarchObject& guard);
void larch_spawn_obstacle();
