// LARCH's object programs and motion: the two steppers that run every
// object's motion program once a frame (small objects of one record, and
// groups of four in a 2 x 2 block), the playfield's limits with the band
// below the bottom edge, the groups' bounce off each other and off the
// background's walls.
//
// A program's `link` is an index: into LARCH's routine table for its call
// steps (duration 0), into the program table for its chain steps (255).
// A routine a call step started ends by returning what larch_small_goto or
// larch_group_goto gave (the new program runs at once, in the same frame)
// or kLarchRoutineReturned (the object's frame ends there, no motion).
#pragma once

#include <cstdint>

#include "titles/larch/core/work.h"

inline constexpr int32_t kLarchRoutineReturned = 0, kLarchRoutineGoto = 1;
using LarchRoutine = int32_t (*)(LarchObject& obj);

// The tables the links index; the game's own unless a test set others.
struct LarchProgramTables {
  const MotionProgram* programs;
  uint32_t program_count;
  const LarchRoutine* routines;
  uint32_t routine_count;
};
extern LarchProgramTables larch_program_tables;
// The program of a chain link (null outside the table, reported).
const MotionProgram* larch_program_at(uint32_t index);

void larch_step_small(LarchObject& obj);
void larch_step_group(LarchObject& obj);
// From a routine: `program` from its first step, in this frame; return
// what they give.
int32_t larch_small_goto(LarchObject& obj, const MotionProgram* program);
int32_t larch_group_goto(LarchObject& obj, const MotionProgram* program);
// The steppers' current objects.
LarchObject* larch_current_small();
LarchObject* larch_current_group();
void larch_remove_small();
void larch_remove_group();
// The current group by its dx, dy: 1 while it lives, 0 when it left.
int32_t larch_move_group();

// The class of a kind (its high nibble): 0x2 bounces off groups, 0x6 a boss.
inline int32_t larch_kind_class(uint8_t kind) { return kind >> 4; }
inline bool larch_in_band(const LarchObject& o) { return (o.attr & 0x20) != 0; }
