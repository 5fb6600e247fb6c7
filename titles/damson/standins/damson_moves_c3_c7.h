// Stand-in until DAMSON's fighters replace it and damson_moves_c3_c7.cpp:
// the fighter routines of characters 6 and 7 that their computer
// modules call (the DAMSON routines and the version dispatchers alike, one
// form for all versions), their round-over poses (the plain fighter's) and
// their projectiles (the stand-in projectile's flight).
#pragma once

#include <cstdint>

#include "titles/damson/cpu/cpu_module.h"

// Character 6: a path effect (routine 53, kind 2) following the side.
void fgt_d6_eff53_spawn();
// Character 7's two projectile specials: the wind-up, the spawns of
// projectile routines 1 and 2, the hold and the charge (0 once run out).
void fgt_c7_move38_start_v();
void fgt_c7_shot1_spawn_v();
int32_t fgt_c7_hold_tick_v();
void fgt_c7_shot2_spawn_v();
int32_t fgt_c7_charge_tick_v();
void fgt_c7_shot1_run();
void fgt_c7_shot2_run();

// Their modules' fighter routines: the pose and the projectile entry.
extern const CpuFighterMoves kDamsonMoves6, kDamsonMoves7;
