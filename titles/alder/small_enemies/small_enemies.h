// ALDER's small enemies (list C): the manager, its kind handlers and the
// program variables the kinds share.
#pragma once

#include <cstdint>

#include "titles/alder/enemy_support.h"
#include "titles/alder/list_b_services.h"
#include "titles/alder/enemy_scripts.h"

// ---- Program variables of the small enemies (cleared by alder_c_shared_clear) ----
// A group's counter holds its size as its members last wrote it; groups
// 0-25 have counters (a larger group number shares the last one).
inline constexpr uint32_t kGroupCounters = 26;
struct AlderListCVars {
  uint8_t group_counters[kGroupCounters];
  uint8_t latch_count, latch_armed;  // the periodic spawn latch
  uint8_t load_block;                // no kind-17 carrier releases its load while set
  uint8_t launch_alternation;        // counts the kind-8 pods' launches
  uint8_t escort_pods;               // live kind-25 escort pods
  uint8_t seeker_voice;              // the kind-28 seekers alternate their sound's two codes
};
extern AlderListCVars alder_c_vars;
inline uint8_t& alder_group_counter(uint32_t group) {
  return alder_c_vars.group_counters[group < kGroupCounters ? group : kGroupCounters - 1];
}

// The kind handlers.
void alder_kind_c0();
void alder_kind_c3();
void alder_kind_c5();
void alder_kind_c6();
void alder_kind_c7();
void alder_kind_c8();
void alder_kind_c9();
void alder_kind_c10();
void alder_kind_c11();
void alder_kind_c12();
void alder_kind_c13();
void alder_kind_c14();
void alder_kind_c15();
void alder_kind_c16();
void alder_kind_c17();
void alder_kind_c18();
void alder_kind_c19();
void alder_kind_c20();
void alder_kind_c21();
void alder_kind_c22();
void alder_kind_c23();
void alder_kind_c24();
void alder_kind_c25();
void alder_kind_c26();
void alder_kind_c27();
void alder_kind_c28();
void alder_kind_c29();
void alder_kind_c30();
void alder_kind_c31();
void alder_kind_c32();
void alder_kind_c33();
void alder_kind_c34();
// Built with other parts of the program.
void alder_kind_c35();
void alder_kind_c36();
void alder_kind_c37();
void alder_kind_c38();
void alder_kind_c39();
void alder_kind_c40();
void alder_kind_c41();
void alder_kind_c42();
void alder_kind_c43();
void alder_kind_c44();
void alder_kind_c45();
void alder_kind_c49();
void alder_kind_c50();
void alder_kind_c51();
void alder_kind_c52();
void alder_kind_c54();
void alder_kind_c55();
void alder_kind_c56();
void alder_kind_c57();
void alder_kind_c58();
void alder_kind_c59();
void alder_kind_c60();
void alder_kind_c62();
void alder_kind_c63();
void alder_kind_c64();
void alder_kind_c65();
void alder_kind_c66();
void alder_kind_c67();

// Shared by several kinds: the burst sizes by level and random value of
// the kinds that fire aimed bursts.
extern const uint8_t alder_burst_sizes[16][16];
// The 32-direction shot step table of the level in the common spread of
// speeds (0x200 at levels 0-1 up to 0x2e0 at 14-15).
uint32_t alder_level_shot_table();

// ---- Small helpers of the kinds -------------------------------------------------------------
namespace kit {

// A kind's state routines by state / 2: set-up, active, destroyed; the
// removal state frees the slot.
inline void RunStates(Routine set_up, Routine active, Routine destroyed) {
  switch (State()) {
    case 0:
      return set_up();
    case 2:
      return active();
    case 4:
      return destroyed();
    case 6:
      return alder_obj_free_c();
  }
}
inline int32_t Apart(int32_t a, int32_t b) { return a > b ? a - b : b - a; }
// The player in play (the first when neither is); of two, the second when
// `second_wins` says so.
template <typename SecondWins>
uint32_t ChoosePlaying(SecondWins second_wins) {
  const bool p1 = Playing(Record(0)), p2 = Playing(Record(1));
  if (p2 && (!p1 || second_wins())) return Record(1);
  return Record(0);
}
// A puff of smoke (list A) at the object.
inline void Puff(uint32_t kind, uint32_t priority) {
  if (!Take(alder_obj_alloc_a)) return;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, kind);
  wr8(cpu.a4 + kObjPriority, priority);
  CopyPos(cpu.a4, cpu.a6);
}

// The explosion most kinds end with: sub-state 2, the countdown in `at`,
// the explosion script.
inline void Explode(uint32_t at, uint32_t frames) {
  SetB(at, frames);
  Script(alder_explosion_script());
}
// Counts `at` down with the animation; state 6 when it reaches 0.
inline void ExplodeTick(uint32_t at) {
  if (CountDown(at)) SetState(6);
  Anim();
}
// A companion ends (state 6) once its main object is gone or in state 4.
inline bool MainGone(uint32_t main) { return main == 0 || State(main) >= 4; }
// One step of a direction toward another, the short way round (ties turn +1).
inline uint32_t TurnToward(uint32_t direction, uint32_t target) {
  if (direction == target) return direction;
  return (((target - direction) & 31) < 16 ? direction + 1 : direction - 1) & 31;
}

}  // namespace kit
