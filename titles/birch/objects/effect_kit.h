// What the small object types of pools A and C share: freeing, drawing,
// animating and the few work-RAM words they read. Each takes the object and
// leaves a0 on it.
#pragma once

#include <cstdint>

#include "titles/birch/objects/object_library.h"
#include "titles/birch/objects/prop_anims.h"

namespace birch::kit {

using namespace birch::obj;

inline uint32_t A5() { return BirchA5(); }
inline int16_t ScrollX() { return int16_t(rd16(A5() + kCameraX)); }
// Bit 0 of the game tick: set on the frames that blinkers skip.
inline bool OddTick() { return (rd8(A5() + kGameFrameCounter) & 1) != 0; }
inline int16_t X(uint32_t o) { return int16_t(rd16(o + kXi)); }
inline int16_t Y(uint32_t o) { return int16_t(rd16(o + kYi)); }
inline int16_t Z(uint32_t o) { return int16_t(rd16(o + kZi)); }

inline void Call(uint32_t o, void (*routine)()) {
  cpu.a0 = o;
  routine();
  cpu.a0 = o;
}

// The routine and sub-state step bytes, the word +0 (status, visible).
inline void Steps(uint32_t o, uint32_t routine, uint32_t subroutine) {
  wr8(o + kRoutine, routine);
  wr8(o + kSubroutine, subroutine);
}

// Clears status and the words +2 and +4, then returns the record to its pool.
inline void Release(uint32_t o, void (*to_pool)()) {
  wr8(o + kStatus, 0);
  wr16(o + kRoutine, 0);
  wr16(o + kWork4, 0);
  Call(o, to_pool);
}
inline void FreeC(uint32_t o) { Release(o, birch_obj_free_c); }

inline void Draw3(uint32_t o) { Call(o, birch_obj_draw3); }
inline void Tick(uint32_t o) { Call(o, birch_anim_tick); }
inline void TickChained(uint32_t o) { Call(o, birch_anim_tick_chained); }

inline void Restart(uint32_t o, uint32_t record) {
  cpu.a4 = record;
  Call(o, birch_anim_restart);
}
inline void Restart(uint32_t o, birch::props::PropAnim anim) { Restart(o, BirchPropAnim(anim)); }
inline void Start(uint32_t o, birch::props::PropAnim anim) {
  cpu.a4 = BirchPropAnim(anim);
  Call(o, birch_anim_start);
}
inline void Select(uint32_t o, birch::props::PropTable table, uint32_t entry) {
  cpu.a4 = BirchPropTable(table);
  cpu.d0 = entry;
  Call(o, birch_anim_select);
}

// A non-looping animation on the last tick of its last frame.
inline bool LastTick(uint32_t o) { return (rd8(o + kFrameB38) & 0x80) != 0 && rd16(o + kFrameTime) == 1; }
inline bool AnimEnded(uint32_t o) { return (rd8(o + kFrameB38) & 0x80) != 0; }

// Counts a byte or word down: true on the frame it reaches 0.
inline bool Down8(uint32_t at) {
  const uint8_t v = uint8_t(rd8(at) - 1);
  wr8(at, v);
  return v == 0;
}
inline bool Down16(uint32_t at) {
  const uint16_t v = uint16_t(rd16(at) - 1);
  wr16(at, v);
  return v == 0;
}

// 16.16 values.
constexpr uint32_t Fix(double v) { return uint32_t(int32_t(v * 65536.0)); }

// A record from pool C, or 0.
inline uint32_t TakeC() {
  birch_obj_alloc_c();
  return cpu.d0 == 0 ? cpu.a1 : 0;
}

// The hit check's fields cleared so that the object can be struck.
inline void Hittable(uint32_t o) {
  wr8(o + kAttackIdLast, 255);
  wr8(o + kInReaction, 0);
  wr8(o + kAttackIdNew, 0);
  wr16(o + kHitGiven, 0);
}

}  // namespace birch::kit
