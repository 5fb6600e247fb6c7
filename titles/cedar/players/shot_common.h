// What the player's shot files share (players/shots.h): the family
// counters, the pool-F take, the facing, the routine offsets and the
// places.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/anim3.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/hit_effects.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/objects/pools.h"

namespace cedar_shots {

inline constexpr uint32_t kWrFamilies = 0x992;
inline constexpr uint8_t kFacing = 0xc0, kFacingLeft = 0x40, kFamilyMode6 = 7;

inline uint32_t FamilyAt(uint8_t family) { return cedar_wram(kWrFamilies + family - 1u); }
inline uint8_t Family(uint8_t family) { return rd8(FamilyAt(family)); }
inline void CountFamily(uint8_t family, int by) { wr8(FamilyAt(family), uint32_t(Family(family) + by)); }
// Any mode-6 shot out blocks the other modes.
inline bool Mode6Out() { return Family(kFamilyMode6) != 0; }

inline int16_t X(uint32_t o) { return int16_t(rd16(o + obj_x + 2)); }
inline int16_t Y(uint32_t o) { return int16_t(rd16(o + obj_y + 2)); }
inline void SetX(uint32_t o, int32_t v) { wr16(o + obj_x + 2, uint32_t(v)); }
inline void SetY(uint32_t o, int32_t v) { wr16(o + obj_y + 2, uint32_t(v)); }
inline bool Left(uint32_t o) { return (rd8(o + obj_motion) & kFacingLeft) != 0; }

// A pool-F object into a0 (0 when none is free); a1 kept.
inline uint32_t TakeF() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t a1 = c.a1;
  cedar_obj_alloc_f();
  c.a1 = a1;
  return (c.d0 & 0xffff) != 0 ? c.a0 : 0;
}

// The shot's code pointer (its base routine) and its routine offsets.
inline void Code(uint32_t s, CedarRoutine base) { wr32(s + obj_code, cedar_routine_addr(base)); }
inline void Offset(uint32_t s, uint32_t field, CedarRoutine r) {
  wr16(s + field, uint32_t(cedar_family_id(rd32(s + obj_code), r)));
}
// What every shot's set-up gives: running, its family, kind 'A', its
// power and control bits, its frame table, its code pointer and one-shot
// routine.
inline void Setup(uint32_t s, uint8_t family, uint8_t hp, uint8_t control, const uint8_t* frames, CedarRoutine code,
                  CedarRoutine once) {
  wr8(s + obj_state, kObjActive);
  wr8(s + obj_family, family);
  wr8(s + obj_kind, 'A');
  wr8(s + obj_hp, hp);
  wr8(s + obj_control, control);
  wr32(s + obj_frames, Addr(frames));
  Code(s, code);
  Offset(s, obj_once_offset, once);
}
// The player's position pair: x high, y low.
inline uint32_t Pair(uint32_t p) { return uint32_t(rd16(p + obj_x + 2)) << 16 | rd16(p + obj_y + 2); }
inline int16_t PairX(uint32_t d6) { return int16_t(d6 >> 16); }
inline int16_t PairY(uint32_t d6) { return int16_t(d6); }
// A forward shot's direction code, 3 facing left.
inline uint8_t ForwardCode(uint32_t s) { return Left(s) ? 3 : 2; }
// The shot's hit box from its kind (a0 = the shot).
inline void LoadHitBox(uint32_t s) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t a0 = c.a0, a1 = c.a1;
  c.a0 = s;
  cedar_obj_hitbox_load_at();
  c.a0 = a0;
  c.a1 = a1;
}
inline void Bits(uint32_t o, uint32_t f, uint8_t set) { wr8(o + f, rd8(o + f) | set); }
inline void ClearBits(uint32_t o, uint32_t f, uint8_t clear) { wr8(o + f, rd8(o + f) & ~uint32_t(clear)); }
// The side contact with offset 0: a wall calls the base routine (+18
// bit 4 set by the caller where a mode asks for it).
inline void SideContact(uint32_t s) {
  wr16(s + obj_contact_mode, kCedarContactSide);
  wr16(s + obj_contact_offset, 0);
}
// The routine ends and the run loop goes on at the animation step.
inline void ResumeAnim() { cedar_cpu.resume = cedar_resume_f_anim; }
// A struck shot stops and asks to retire: speeds, lifetime and control 0,
// +8 the retire request, the hit pending bit cleared.
inline void StopToRetire(uint32_t s) {
  for (uint32_t f : {obj_speed_x, obj_speed_y}) wr16(s + f, 0);
  wr8(s + obj_frame_timer, 0);
  wr8(s + obj_control, 0);
  wr8(s + obj_state, kObjRetiring);
  ClearBits(s, obj_motion, 8);
}
// A shot's wall (a1 = the shot): its family counted down, the burst, the
// sound; d0.w := 0.
inline void WallBurst(uint8_t family, CedarRoutine sound) {
  const uint32_t s = cedar_cpu.a1;
  CountFamily(family, -1);
  cedar_obj_hit_reset();
  sound();
  cedar_cpu.a1 = s;
  set_w(cedar_cpu.d0, 0);
}

}  // namespace cedar_shots
