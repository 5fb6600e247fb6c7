// The routines an object names. A family (the objects of one kind of
// enemy, effect or scenery) has a base routine, which an object keeps at
// +52 as a native routine address, and a table of routines, which the
// object names by 16-bit ids: +40 the off-screen routine, +42 the second,
// +56 the hit, +58 the landing and +60 the main routine. Id 0 names the
// base routine; a family whose objects name only that one registers
// nothing. Each family's file registers its table before the program
// starts (CEDAR_FAMILY).
#pragma once

#include <cstdint>

#include "titles/cedar/machine/objects.h"

struct CedarFamily {
  CedarRoutine base;
  const CedarRoutine* routines;  // id 0 is the base routine
  uint16_t count;
};

// Registers a family; called by CEDAR_FAMILY before main.
bool cedar_family_register(const CedarFamily& family);
#define CEDAR_FAMILY_JOIN2(a, b) a##b
#define CEDAR_FAMILY_JOIN(a, b) CEDAR_FAMILY_JOIN2(a, b)
#define CEDAR_FAMILY(table)                                                                    \
  [[maybe_unused]] static const bool CEDAR_FAMILY_JOIN(cedar_family_registered_, __LINE__) = \
      cedar_family_register(CedarFamily{table[0], table, uint16_t(sizeof table / sizeof table[0])})

// The routine `id` of the family whose base routine is at `base`: the base
// routine for id 0, null (with a diagnostic) for a base of 0, an
// unregistered family or an id past its table.
CedarRoutine cedar_family_routine(uint32_t base, uint16_t id);
// The id of `routine` in the family of `base` (0 for the base routine
// itself, -1 when the family does not hold it): what a family's routine
// stores in +40 to +60.
int32_t cedar_family_id(uint32_t base, CedarRoutine routine);
// The routine the current object (a1) names in its 16-bit field `field`.
inline CedarRoutine cedar_obj_routine(uint32_t field) {
  const uint32_t o = cedar_cpu.a1;
  return cedar_family_routine(rd32(o + kObjRoutine), uint16_t(rd16(o + field)));
}
// Stores the family's id of `routine` in the current object's field.
void cedar_obj_set_routine(uint32_t field, CedarRoutine routine);

// The two phrases of the families' routines: "main routine X after n
// frames" (+15 := n, +18 bit 1, +60 := X's id) and "script := S" (the
// script register := S's first entry, which the resume code
// cedar_resume_script_continue goes on reading at).
void cedar_obj_main_after(CedarRoutine routine, uint8_t frames);
inline void cedar_obj_script_to(const uint8_t* script) { cedar_cpu.a0 = Addr(script); }
