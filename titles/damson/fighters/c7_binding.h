// What the computer module of character 7 takes of the fighter: the shot
// moves' steps and the victory through their version dispatchers, DAMSON's
// two shot routines, and the byte of the character area that names the
// move the steps run (the module sets it before it calls them).
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr size_t kC7MoveByte = 9;

void fgt_c7_move38_start_v();
void fgt_c7_shot1_spawn_v();
int32_t fgt_c7_hold_tick_v();
void fgt_c7_shot2_spawn_v();
int32_t fgt_c7_charge_tick_v();
void fgt_c7_victory_run_v();
void fgt_d7_shot1_run();
void fgt_d7_shot2_run();

struct CpuFighterMoves;
extern const CpuFighterMoves kFighterMoves7;
// The computer side's slots 11 and 17: its animations with the fighter's
// shot moves and victory, and DAMSON's shot animations.
void fgt_c7_cpu_tables_set();
