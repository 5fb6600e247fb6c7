// What the guardians' members share (guardian.h): their common fields at
// set-up, the frame table by the stage, the links to the other members,
// the animation step with the draw, the fall, the release.
#pragma once

#include <cstdint>

#include "shell/system/debug_print.h"
#include "titles/cedar/enemies/burst.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/guardian.h"
#include "titles/cedar/enemies/plain_family.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

namespace cedar_guard {

using namespace cedar_plain;

inline uint8_t StateOf(uint32_t o) { return rd8(o + kObjStep); }
inline uint8_t Sub(uint32_t o) { return rd8(o + kObjStep + 1); }
inline void To(uint32_t o, uint8_t routine, uint8_t sub) {
  wr8(o + kObjStep, routine);
  wr8(o + kObjStep + 1, sub);
}
inline void ToSub(uint32_t o, uint8_t sub) { wr8(o + kObjStep + 1, sub); }
// A byte countdown: true when it reaches 0.
inline bool Tick(uint32_t at) {
  const uint8_t v = uint8_t(rd8(at) - 1u);
  wr8(at, v);
  return v == 0;
}
inline int16_t X(uint32_t o) { return int16_t(rd16(o + kObjX + 2)); }
inline int16_t Y(uint32_t o) { return int16_t(rd16(o + kObjY + 2)); }
inline void Place(uint32_t o, int x, int y) {
  wr16(o + kObjX + 2, uint16_t(x));
  wr16(o + kObjY + 2, uint16_t(y));
}
inline uint32_t Link(uint32_t wr) { return rd32(cedar_wram(wr)); }
inline bool Gathered() { return rd8(cedar_wram(kCedarTypeCounts + kGuardType)) >= kGuardMembers; }
inline bool Stage7() { return rd8(cedar_player() + kPlayerStage) == 7; }
inline const uint8_t* ByStage(const uint8_t* const (&t)[2]) { return t[Stage7() ? 1 : 0]; }

inline void Step(uint32_t o) { On(o, cedar_anim_script_step); }
inline void Draw(uint32_t o) { On(o, cedar_obj_draw); }
inline void Collide(uint32_t o) { On(o, cedar_obj_collide); }
inline void StepDraw(uint32_t o) {
  Step(o);
  Draw(o);
}
inline void Script(uint32_t o, const uint8_t* s) { wr32(o + kObjScript, Addr(s)); }

// The fields every member's set-up writes.
struct Member {
  uint8_t motion, hit_flags, box, hitbox, kind, hp;
  const uint8_t* script;
  const uint8_t* frames;
  CedarRoutine run;
};
inline void SetMember(uint32_t o, const Member& m) {
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjFlags, m.motion);
  wr8(o + kObjCollide, m.hit_flags);
  wr8(o + kObjBoxKind, m.box);
  wr8(o + kObjHitBox, m.hitbox);
  wr8(o + kObjKind, m.kind);
  wr8(o + kObjPool, 'A');
  wr8(o + kObjHits, m.hp);
  wr8(o + kObjTimer, 0);
  Script(o, m.script);
  wr32(o + kObjFrames, Addr(m.frames));
  Own(o, m.run, kGuardType);
}

// A start routine's second object, beside the placed one: `holder` is the
// one that keeps the placement (the higher of the two, or the lower), the
// new one given the placed object's first 64 bytes when it is the holder.
// With pool A empty, false and the placement left waiting for another
// start: a guardian not built would keep its other members waiting for
// ever.
struct Pair {
  uint32_t holder, other;
  bool exchanged;
};
inline bool Partner(uint32_t placed, bool holder_high, Pair& p) {
  const uint32_t taken = TakeFor(placed, cedar_obj_alloc_a);
  if (taken == 0) {
    wr8(placed + kObjState, rd8(placed + kObjState) | kObjSetupPending);
    return false;
  }
  p.exchanged = holder_high ? placed < taken : placed >= taken;
  p.holder = p.exchanged ? taken : placed;
  p.other = p.exchanged ? placed : taken;
  if (p.exchanged)
    for (uint32_t k = 0; k < 64; k += 4) wr32(taken + k, rd32(placed + k));
  return true;
}

// Releases a counted member; its burst effects still alive stay where it
// last was.
inline void Release(uint32_t o) {
  cedar_burst::LetGo(o);
  Remove(o, kGuardType, cedar_obj_free_a);
}

// The fall of a turret, mount or mount part: released once below `floor`
// (unsigned), else 0.5 faster and that much lower; drawn.
inline void Fall(uint32_t o, uint16_t floor) {
  if (rd16(o + kObjY + 2) < floor) wr8(o + kObjStep, 6);
  const uint32_t speed = rd32(o + kGuardFallSpeed) + 0x8000u;
  wr32(o + kGuardFallSpeed, speed);
  wr32(o + kObjY, rd32(o + kObjY) - speed);
  Draw(o);
}
// The stage-group-4 members' release: d0, the state words and the flags
// cleared first.
inline void ReleaseCleared(uint32_t o) {
  set_w(cedar_cpu.d0, 0);
  wr16(o + kObjStep, 0);
  wr16(o + kObjStep + 2, 0);
  wr16(o + kObjState, 0);
  wr16(o + kObjControl, 0);
  Release(o);
}
inline void StartFall(uint32_t o) { wr32(o + kGuardFallSpeed, 0x10000u); }

// An offset of a table read by a pattern: false (reported once per table)
// when the pattern lies past it, the member then staying where it is.
inline bool OffsetOf(const int16_t (*table)[2], int entries, uint8_t pattern, const char* what, bool& reported,
                     int16_t& dx, int16_t& dy) {
  if (pattern >= entries) {
    if (!reported)
      DebugPrint("cedar guardian: pattern %u is past the %d entries of %s; the member stays where it is\n",
                 unsigned(pattern), entries, what);
    reported = true;
    return false;
  }
  dx = table[pattern][0];
  dy = table[pattern][1];
  return true;
}

}  // namespace cedar_guard
