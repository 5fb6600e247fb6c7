// What the arena's routines share: the state, sub-state and sub-step
// bytes, the arena's phase, the scripts restarted by the first stepper and
// stepped by the second, the take of a pool-C or pool-E object for an
// owner, the fields every arena object of the pools is set up with, and
// the collision frames by the variant.
#pragma once

#include <cstdint>

#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/plain_family.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

namespace cedar_arena {

inline uint8_t St(uint32_t o) { return rd8(o + obj_routine); }
inline uint8_t Sub(uint32_t o) { return rd8(o + obj_substate); }
inline uint8_t Step(uint32_t o) { return rd8(o + obj_substate2); }
inline void SetSt(uint32_t o, uint8_t v) { wr8(o + obj_routine, v); }
inline void SetSub(uint32_t o, uint8_t v) { wr8(o + obj_substate, v); }
inline void SetStep(uint32_t o, uint8_t v) { wr8(o + obj_substate2, v); }
inline void NextSub(uint32_t o) { SetSub(o, uint8_t(Sub(o) + 2)); }
// The state, sub-state and sub-step bytes (and +67) at once.
inline void To(uint32_t o, uint8_t st, uint8_t sub) {
  SetSt(o, st);
  SetSub(o, sub);
  SetStep(o, 0);
  wr8(o + obj_substate2 + 1, 0);
}
// The byte at `at` counted down: true at 0.
inline bool Down(uint32_t at) {
  wr8(at, rd8(at) - 1u);
  return rd8(at) == 0;
}
inline uint8_t Phase() { return rd8(cedar_wram(kWrArenaPhase)); }
inline void SetPhase(uint8_t p) { wr8(cedar_wram(kWrArenaPhase), p); }
// The player object's x (through the player pointer), unsigned.
inline uint16_t PlayerObjX() { return rd16(cedar_player() + obj_x + 2); }
inline int16_t X(uint32_t o) { return int16_t(rd16(o + obj_x + 2)); }
inline int16_t Y(uint32_t o) { return int16_t(rd16(o + obj_y + 2)); }
inline void Place(uint32_t o, int16_t x, int16_t y) {
  wr16(o + obj_x + 2, uint16_t(x));
  wr16(o + obj_y + 2, uint16_t(y));
}
inline void Script(uint32_t o, const uint8_t* script, const uint8_t* frames) {
  wr32(o + obj_script, Addr(script));
  wr32(o + obj_frames, Addr(frames));
}
// The script restarted (first stepper), stepped (second), the object drawn.
inline void Restart(uint32_t o, const uint8_t* script) { cedar_plain::Restart(o, script); }
inline void Animate(uint32_t o) { cedar_plain::On(o, cedar_anim2_step); }
inline void Draw(uint32_t o) { cedar_plain::On(o, cedar_obj_draw); }
// (frame counter + variant) AND 3 is 0.
inline bool CollisionFrame(uint32_t o) {
  return ((rd8(cedar_wram(kWrFrameCounter)) + rd8(o + obj_variant)) & 3) == 0;
}
// The collision tests on collision frames, then the struck bit cleared:
// true when it was set.
inline bool Struck(uint32_t o) {
  if (CollisionFrame(o)) cedar_plain::On(o, cedar_obj_collide);
  const uint8_t flags = rd8(o + obj_hit_flags);
  wr8(o + obj_hit_flags, flags & uint8_t(~0x10));
  return (flags & 0x10) != 0;
}
// The fields of an arena object a controller makes: active and plain, its
// routine at offset 0, its collision bits, kind, family and hit box, the
// size class, facing bits 32.
struct Fields {
  uint8_t hit_flags;
  CedarRoutine code;
  char kind;
  uint8_t family, hitbox, size;
};
inline void SetUp(uint32_t o, const Fields& f) {
  wr8(o + obj_state, kObjActive);
  wr8(o + obj_hit_flags, f.hit_flags);
  wr32(o + obj_code, cedar_routine_addr(f.code));
  wr8(o + obj_kind, uint8_t(f.kind));
  wr8(o + obj_family, f.family);
  wr8(o + obj_hitbox_kind, f.hitbox);
  wr8(o + obj_size_class, f.size);
  wr8(o + obj_motion, 32);
  wr16(o + obj_state_offset, 0);
  wr8(o + obj_plain, 1);
}
// A controller's start: family, plain, active, its routine, state 0.
inline void StartController(uint32_t o, CedarRoutine code, uint8_t family) {
  wr8(o + obj_family, family);
  wr8(o + obj_plain, 1);
  wr8(o + obj_state, kObjActive);
  wr32(o + obj_code, cedar_routine_addr(code));
  wr16(o + obj_state_offset, 0);
  SetSt(o, 0);
  SetSub(o, 0);
}
// A new object of `alloc`'s pool for `owner` (a1 kept), or 0.
inline uint32_t Take(uint32_t owner, CedarRoutine alloc) { return cedar_plain::TakeFor(owner, alloc); }
// The type counted down, the object back to pool C or E.
inline void Remove(uint32_t o, uint8_t type, CedarRoutine free) { cedar_plain::Remove(o, type, free); }
// A controller's placing of `total` objects of pool C, one a frame (none
// while the pool is empty): the type counted, its variant total - +79,
// `place` places and sets it up; +79 counted down, true after the last.
template <typename F>
bool PlaceOne(uint32_t m, uint8_t type, int total, F&& place) {
  const uint32_t n = Take(m, cedar_obj_alloc_c);
  if (n == 0) return false;
  cedar_enemy::CountUp(type);
  wr8(n + obj_variant, uint8_t(total - rd8(m + kArenaToPlace)));
  place(n);
  return Down(m + kArenaToPlace);
}
// A chain or riser master's opening sub-states 0 and 2: the quake's start,
// then its end; true on the frame it ends, the wait toggle (+73) and the
// pick row (+75) cleared.
inline bool QuakeOver(uint32_t m) {
  if (Sub(m) == 0) {
    if (Phase() == kPhaseQuake) NextSub(m);
    return false;
  }
  if (Phase() != kPhaseFight) return false;
  wr8(m + 73, 0);
  wr8(m + 75, 0);
  return true;
}
// Their waiting state: 0 the pair's other wait into +72 (the toggle +73
// flips first, so the second comes first); 2 counted down, then a token
// of the count at `tokens` (taken now when `take`) or a new wait; 4 on to
// picking (state 4) before phase 2, else stopped in sub-state 6.
inline void ControllerWait(uint32_t m, const uint8_t pair[2], uint32_t tokens, bool take) {
  switch (Sub(m)) {
    case 0: {
      const uint8_t toggle = rd8(m + 73) ^ 1;
      wr8(m + 73, toggle);
      wr8(m + 72, pair[toggle & 1]);
      NextSub(m);
      return;
    }
    case 2:
      if (!Down(m + 72)) return;
      if (rd8(tokens) == 0) return SetSub(m, 0);
      if (take) wr8(tokens, rd8(tokens) - 1u);
      NextSub(m);
      return;
    case 4:
      if (Phase() < kPhaseClosed) {
        SetSub(m, 0);
        SetSt(m, 4);
      } else {
        SetSub(m, 6);
      }
      return;
    default: return;
  }
}
// A sound request with a1 kept.
inline void Sound(void (*request)(), uint32_t o) {
  request();
  cedar_cpu.a1 = o;
}

}  // namespace cedar_arena
