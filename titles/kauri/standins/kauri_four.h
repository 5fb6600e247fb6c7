// Stand-ins until KAURI IV (the soldiers and the placed objects): the
// typed objects' frame, the soldier sources and the soldier step, the
// restart of their schedules, and the game's random source.
#pragma once

#include <cstdint>

void kauri_typed_frame();
void kauri_soldier_sources();
void kauri_step_soldiers();
// The typed-object and wave schedules' indexes at the first entries not
// behind `position` (the background's restart).
void kauri_schedules_restart(uint16_t position);
// A byte of the random history 0xEEC0-0xEEC9 and its seed.
uint8_t kauri_random();
void kauri_random_seed();
