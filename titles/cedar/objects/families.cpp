/*
 * Translates between routine pointers and the 16-bit ids that objects store. Registration appends
 * to a fixed array, and lookups scan it in order by base address, so the earliest entry wins when
 * two share a base.
 */
#include "titles/cedar/objects/families.h"

#include "shell/system/debug_print.h"

namespace {

constexpr int kMaxFamilies = 64;

// Zero-initialised before any registration runs.
struct Registry {
  CedarFamily families[kMaxFamilies];
  int count;
};
// Registrations run from other files' static initialisers, whose relative order is not fixed, so
// the count must already be 0; a run-time initialiser here could wipe entries.
Registry g_registry;

const CedarFamily* Find(uint32_t base) {
  for (int i = 0; i < g_registry.count; ++i) {
    if (cedar_routine_addr(g_registry.families[i].base) == base) return &g_registry.families[i];
  }
  return nullptr;
}

}  // namespace

bool cedar_family_register(const CedarFamily& family) {
  if (g_registry.count == kMaxFamilies) {
    DebugPrint("cedar_family_register: no room for another family\n");
    return false;
  }
  // The entry is copied but still points at the family's own table, which must stay alive.
  g_registry.families[g_registry.count++] = family;
  return true;
}

CedarRoutine cedar_family_routine(uint32_t base, uint16_t id) {
  if (base == 0) {
    DebugPrint("cedar_family_routine: the object has no family (routine id %u)\n", unsigned(id));
    return nullptr;
  }
  // Answered before the search, so a family that registered nothing still works.
  if (id == 0) return cedar_routine_at(base);
  const CedarFamily* f = Find(base);
  if (f == nullptr || id >= f->count) {
    DebugPrint("cedar_family_routine: the family of 0x%08x has no routine %u\n", unsigned(base), unsigned(id));
    return nullptr;
  }
  return f->routines[id];
}

int32_t cedar_family_id(uint32_t base, CedarRoutine routine) {
  if (cedar_routine_addr(routine) == base) return 0;
  if (const CedarFamily* f = Find(base)) {
    for (uint16_t i = 1; i < f->count; ++i) {
      if (f->routines[i] == routine) return i;
    }
  }
  return -1;
}

void cedar_obj_set_routine(uint32_t field, CedarRoutine routine) {
  const uint32_t o = cedar_cpu.a1;
  // The object's base routine must already be stored; on a failed lookup the field keeps its old
  // id.
  const int32_t id = cedar_family_id(rd32(o + kObjRoutine), routine);
  if (id < 0) {
    DebugPrint("cedar_obj_set_routine: 0x%08x is not of the object's family\n", unsigned(cedar_routine_addr(routine)));
    return;
  }
  wr16(o + field, uint32_t(id));
}

void cedar_obj_main_after(CedarRoutine routine, uint8_t frames) {
  const uint32_t o = cedar_cpu.a1;
  wr8(o + kObjCountdown, frames);
  wr8(o + kObjControl, rd8(o + kObjControl) | kCtlMain);
  cedar_obj_set_routine(kObjRoutineOffset, routine);
}
