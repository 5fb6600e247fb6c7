// Stand-in until DAMSON's fighters replace it and damson_moves.cpp: the
// DAMSON routines of characters 8-10 that their computer modules call, and
// the plain projectile's wind-up, spawn, hold and flight (flying in its
// facing, colliding through the shots' checks, ended by a hit or at the
// field's edge) that the other characters' stand-ins share.
#pragma once

#include <cstdint>

#include "titles/damson/cpu/cpu_module.h"

extern const CpuFighterMoves kDamsonMoves8, kDamsonMoves9;
// The same forms for the other characters' stand-ins: the wind-up (group
// 38 with the strength), the spawn of projectile routine `routine` on the
// wind-up's last frame, the hold's count-down (0 when it ran out), the
// projectile's flight (a projectile a module took itself is dressed on its
// first frame) and the plain fighter's win pose.
void fgt_standin_move38_start();
void fgt_standin_shot_spawn(uint8_t routine);
int32_t fgt_standin_hold_tick();
void fgt_standin_shot_run();
void fgt_standin_win_pose();
// Characters 8-10's round-over pose through the version dispatcher (the
// plain fighter's pose for ASPEN and DAMSON, nothing for NORMAL); character
// 9's projectile routine (entry 4), which takes the projectile's frame on
// its first run; character 10's after-image pulse (it counts the pulse
// byte; no picture).
void fgt_c8_pose_v();
void fgt_c9_pose_v();
void fgt_d9_shot_run();

// The projectile frame's bytes the computer reads: 15 the attack mark, 16
// its reaction kind.
inline constexpr uint8_t kShotReactionKind = 1;
