// The binding of a side to its character: the table of the fighters' and
// the computer modules' inits, the dispatch that runs a side's one and the
// callers of its slot routines; the choice of the neutral sub-state.
#pragma once

#include <cstdint>

#include "platform/ptr32.h"
#include "titles/damson/player/routine_slots.h"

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

// The current side's slot routines (side 1's slots when the player's side is
// nonzero): the standing (slot 1) and crouching (2) attack checks, nonzero
// when an attack started; the jump attack check (3); the buffered special
// check (4), which on success also turns the player to the opponent with its
// frame marked changed and answers 1; the character's frame hook (5). An
// empty slot answers 0 and does nothing.
uint8_t plr_side_attack_check();
uint8_t plr_side_crouch_attack_check();
int8_t plr_side_jump_attack_check();
uint8_t plr_side_special_check();
void plr_side_frame_hook();
// The character's special-move state (slot 6), with the side, 1 and the work.
void plr_side_special_state();

// The effect rows of the fighters' own effects, each handed to the
// fighters' dispatcher that runs the work's version of it: row 79 the
// character-1 effect states, 40 character 11's dropped piece, 180 its
// overlay (fighters/overlay.h), 58 the character-10 effect states.
void eff_routine79_fighter_v();
void eff_routine40_fighter_v();
void eff_routine180_fighter_v();
void eff_routine58_fighter_v();
void fgt_c1_eff_state_run_v();
void fgt_c10_eff_state_run_v();

// Up held with the jump not locked.
bool plr_jump_wanted();
// The neutral sub-state due, into move_choice, and 1 when it is a change:
// the round decided 1, in the air 6, not facing the opponent 2; crouched,
// a jump wanted 4, else 5 (answering 0 while down is held); standing, down
// held 3, a jump wanted 4, else move_choice is left 4 and the answer is 0.
int32_t plr_move_choose();

// The attack state entered: routine1 5, attacking, its steps from 0, and
// for ASPEN and DAMSON fighters a cancel window of 5 frames. A NORMAL
// fighter enters nothing while the one-in-512 flag is set.
void plr_attack_enter();
// The attack state's frame: attacking kept set, the cancel window counted
// down outside the hit pause (ASPEN and DAMSON), then the character's attack
// routine (slot 7; none in an empty slot).
void plr_attack_run();
