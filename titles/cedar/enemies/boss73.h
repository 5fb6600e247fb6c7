// The type-73 boss: a controller that builds nine parts in pool A (two
// turrets with their cannons, two hands with their arms, the core) and
// two platforms in pool C, all of type 73 and sharing one frame table;
// the volleys the cannons and the core fire and the debris of its end.
// Routines of the program over the registers and the image, the current
// object in a1, each part dispatching on +64 (0 set-up, 2 active, 4
// ending, 6 retire).
#pragma once

#include "titles/cedar/machine/objects.h"

// The stage event: the current object (a pool-C object) becomes the
// controller.
void cedar_boss73_start();
void cedar_boss73_control();
void cedar_boss73_build();
void cedar_boss73_hand();
void cedar_boss73_arm();
void cedar_boss73_platform_l();
void cedar_boss73_platform_r();
void cedar_boss73_turret();
void cedar_boss73_cannon();
void cedar_boss73_core();
void cedar_boss73_explosion();
// A part's retirement: the family counter down, back to pool A.
void cedar_boss73_part_end();
// The volleys: A from the core, B and C from a cannon (the current object).
void cedar_boss73_volley_a();
void cedar_boss73_volley_b();
void cedar_boss73_volley_c();
void cedar_boss73_debris();

// The nine parts' routines in the order the build gives them out.
extern const CedarRoutine cedar_boss73_part_routines[9];
