// Stand-in until DAMSON's fighters replace it and damson_moves_c3_c7.cpp:
// the fighter routines of characters 3 and 5 that their computer
// modules call (the DAMSON routines and the version dispatchers alike, one
// form for all versions), their round-over poses (the plain fighter's) and
// their projectiles (the stand-in projectile's flight).
#pragma once

#include <cstdint>

#include "titles/damson/cpu/cpu_module.h"

// Character 3: `timer` from a table of ours by the strength (12, 16, 20).
void fgt_d3_timer_set();
void fgt_d3_shot_run();
// Character 5: the attack's animation, group 32 + 2 when crouching + the
// button, with the sequence byte (0); the height test (1 above 87); the
// edge test (ours: 1 within 32 pixels of an edge of the field shown).
int32_t fgt_c5_attack_anim_v();
int32_t fgt_d5_high_check();
int32_t fgt_d5_near_edge();
void fgt_d5_shot_run();

// Their modules' fighter routines: the pose and the projectile entry.
extern const CpuFighterMoves kDamsonMoves3, kDamsonMoves5;
