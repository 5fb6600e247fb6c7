// What the plain families' routines (their own code each frame, +38 = 1)
// of the thrower pair and the gunner share: a service run on an object
// with a1 kept, a script restarted by the first stepper, the family's
// routine and type set, the collision frames, channel 0, the removal.
#pragma once

#include <cstdint>

#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/stage/surface.h"

namespace cedar_plain {

// r on o (a1 := o, kept after); d0.w after it.
inline uint16_t On(uint32_t o, CedarRoutine r) {
  cedar_cpu.a1 = o;
  r();
  cedar_cpu.a1 = o;
  return uint16_t(cedar_cpu.d0);
}
inline void Restart(uint32_t o, const uint8_t* script) {
  wr32(o + kObjScript, Addr(script));
  On(o, cedar_anim_restart);
}
// A plain object of `type` running `run` at offset 0.
inline void Own(uint32_t o, CedarRoutine run, uint8_t type) {
  wr32(o + kObjRoutine, cedar_routine_addr(run));
  wr16(o + kObjRoutineOffset, 0);
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjType, type);
}
// A new object of `alloc`'s pool for `owner` (a1 kept): its address, or 0
// with the pool empty.
inline uint32_t TakeFor(uint32_t owner, CedarRoutine alloc) {
  alloc();
  cedar_cpu.a1 = owner;
  return (cedar_cpu.d0 & 0xffff) == 0 ? 0 : cedar_cpu.a0;
}
// A placed enemy's start: its type counted, active, its collision bits,
// `run` its routine.
inline void StartPlaced(uint32_t o, CedarRoutine run, uint8_t type, uint8_t collide) {
  cedar_enemy::CountUp(type);
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjCollide, collide);
  Own(o, run, type);
}
// (frame counter + the low byte of d7) AND 3 is 0.
inline bool CollisionFrame() { return cedar_stage::Beat(cedar_cpu.d7 & 0xff, 3); }
inline uint8_t Rand0() {
  const uint32_t a1 = cedar_cpu.a1;
  cedar_rand_chan0();
  cedar_cpu.a1 = a1;
  return uint8_t(cedar_cpu.d0);
}
// The type counted down and the object back to its pool.
inline void Remove(uint32_t o, uint8_t type, CedarRoutine free) {
  cedar_enemy::CountDown(type);
  On(o, free);
}

}  // namespace cedar_plain
