// STAND-INS until their owners land: the list-A spawners the large enemies
// call. Every definition is weak; the real one replaces it at link time.
#include "titles/alder/large_enemies/large_enemies.h"

#define ALDER_STANDIN __attribute__((weak))

namespace {

// A list-A object at the current object's position, in a4.
bool Effect(uint32_t active, uint32_t kind) {
  const uint32_t self = cpu.a6;
  if (!kit::Take(alder_obj_alloc_a)) return false;
  wr8(cpu.a4 + kObjActive, active);
  wr8(cpu.a4 + kObjKind, kind);
  kit::CopyPos(cpu.a4, self);
  return true;
}

}  // namespace

// List A kind 3: active 2 at the object; a4 = the object, result non-zero.
ALDER_STANDIN void alder_spawn_a3_here() { Effect(2, 3); }

// List A kind 19 linked to the object (it places itself).
ALDER_STANDIN void alder_spawn_a19_linked() {
  const uint32_t self = cpu.a6;
  if (Effect(1, 19)) wr16(cpu.a4 + kObjLink, alder_link_of(self));
}
