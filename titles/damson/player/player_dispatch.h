// The binding of a side to its character: the table of the fighters' and
// the computer modules' inits, and the dispatch that runs a side's one.
#pragma once

#include <cstdint>

#include "platform/ptr32.h"

// 0-11 the human fighters' inits by character (each runs its NORMAL, ASPEN
// or DAMSON form by the side's version), 12-23 the computer modules' by
// character; an init fills its side's routine slots.
inline constexpr int kFighterRoutines = 24, kCpuInitFirst = 12;
struct FighterRoutineTable {
  pf::RoutineRef<void()> entries[kFighterRoutines];
};
extern FighterRoutineTable fighter_routine_table;

// Runs the current side's init: entry `character` for a human side,
// `character` + 12 for a computer side. A character byte past the twelve
// (or an empty entry) binds nothing, reported once with the side and byte.
void plr_dispatch();

// The fighters' inits (entries 0-11) and the computer modules' (12-23).
void fgt_c0_init_v();
void fgt_c1_init_v();
void fgt_c2_init_v();
void fgt_c3_init_v();
void fgt_c4_init_v();
void fgt_c5_init_v();
void fgt_c6_init_v();
void fgt_c7_init_v();
void fgt_c8_init_v();
void fgt_c9_init_v();
void fgt_c10_init_v();
void fgt_c11_init_v();
void cpu_c0_init();
void cpu_c1_init();
void cpu_c2_init();
void cpu_c3_init();
void cpu_c4_init();
void cpu_c5_init();
void cpu_c6_init();
void cpu_c7_init();
void cpu_c8_init();
void cpu_c9_init();
void cpu_c10_init();
void cpu_c11_init();
