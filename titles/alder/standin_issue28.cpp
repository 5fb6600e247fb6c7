// STAND-INS until their owners land: the spawn routines of the effect and
// enemy-shot kinds that the small enemies of kinds 35-67 create, and the
// hit check of the objects that kill on touch. Every definition is weak, so
// the real routine replaces it at link time; the kinds these spawn routines
// create have stand-in handlers that free their object.
#include "titles/alder/small_enemies/small_enemies.h"

#define ALDER_STANDIN __attribute__((weak))

namespace {

// A new object (a4) of a list at the current object's whole pixels.
bool Spawn(Routine alloc, uint32_t active, uint32_t kind, uint32_t sub_kind, bool linked) {
  if (!kit::Make(alloc, active, kind, sub_kind, kit::Px(), kit::Py())) return false;
  if (linked) kit::LinkNew();
  return true;
}

// The centres (position + offsets +0x12, +0x14) and half sizes (+0x16,
// +0x18) of two objects' boxes overlap.
bool Overlap(uint32_t a, uint32_t b) {
  const int32_t dx = kit::Apart(kit::Px(a) + sx16(rd16(a + 0x12)), kit::Px(b) + sx16(rd16(b + 0x12)));
  const int32_t dy = kit::Apart(kit::Py(a) + sx16(rd16(a + 0x14)), kit::Py(b) + sx16(rd16(b + 0x14)));
  return dx < sx16(rd16(a + 0x16)) + sx16(rd16(b + 0x16)) && dy < sx16(rd16(a + 0x18)) + sx16(rd16(b + 0x18));
}

}  // namespace

ALDER_STANDIN void alder_spawn_a13_here() { Spawn(alder_obj_alloc_a, 1, 13, 0, false); }
ALDER_STANDIN void alder_spawn_a23_2_here() { Spawn(alder_obj_alloc_a, 1, 23, 2, true); }
ALDER_STANDIN void alder_spawn_a23_4_here() {
  const uint32_t priority = cpu.d0 & 0xff;
  if (Spawn(alder_obj_alloc_a, 1, 23, 4, true)) wr8(cpu.a4 + kObjPriority, priority);
}
ALDER_STANDIN void alder_spawn_a23_6_here() { Spawn(alder_obj_alloc_a, 1, 23, 6, true); }
ALDER_STANDIN void alder_spawn_a23_8_here() { Spawn(alder_obj_alloc_a, 1, 23, 8, true); }
ALDER_STANDIN void alder_spawn_a72_here() { Spawn(alder_obj_alloc_a, 2, 72, 0, true); }
ALDER_STANDIN void alder_spawn_d30() {
  if (!kit::Take(alder_obj_alloc_d)) return;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, 30);
  wr8(cpu.a4 + kObjPriority, 34);
}

// The shots of the hit list damage the object; a player in play that
// touches it is hit, and the object takes nothing from the contact.
ALDER_STANDIN void alder_hit_check_all() {
  if (kit::B(kObjActive) == 0) return;
  const uint32_t count = rd16(cpu.a5 + kHitList) < 64 ? rd16(cpu.a5 + kHitList) : 64;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t shot = rd32(cpu.a5 + kHitList + 2 + 4 * i);
    if (!Overlap(shot, cpu.a6)) continue;
    kit::SetB(kObjOwner, rd8(shot + kObjOwner));
    wr32(shot + kObjState, 4);
    if (kit::B(kObjActive) == 0x83) continue;
    const int32_t hp = kit::SW(kObjHitPoints) - sx16(rd16(shot + kObjHitPoints));
    kit::SetW(kObjHitPoints, uint32_t(hp < 0 ? 0 : hp));
    if (hp < 0) kit::Destroy(cpu.a6);
    wr8(cpu.a5 + kHitFlag, rd8(cpu.a5 + kHitFlag) | 0x10);
  }
  for (uint32_t p = 0; p < 2; ++p) {
    const uint32_t record = kit::Record(p);
    if (kit::Playing(record) && Overlap(record, cpu.a6)) wr8(record + kObjState, 4);
  }
}
ALDER_STANDIN void alder_hit_check_all_active() { alder_hit_check_all(); }
