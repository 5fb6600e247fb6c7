// What the enemy types' routines share over the object library: calls
// made on the current object (each sets a0 first, so that a routine that
// moved it does not matter), the windows as unsigned 16-bit tests, the
// target's distances and the step tables by X speed.
#pragma once

#include <cstdint>

#include "titles/birch/birch.h"
#include "titles/birch/objects/object_library.h"
#include "titles/birch/objects/stages.h"

// The direction step tables, one by X speed (in 1/256 pixel a pass: 384
// is 1.5): the address of the 32 {X, Z} steps, 0 for a speed the family
// does not have.
uint32_t BirchStepTableAddr(uint32_t x_speed_256);

namespace birch::enemy {

using namespace birch::obj;

// Fields the enemy types share beyond the library's names.
inline constexpr uint32_t kHitRow = 112, kStunRow = 116, kStunLimits = 120;
inline constexpr uint32_t kSpriteState = kAttackIdLast;  // +100: 255 rebuilds the sprite
inline constexpr uint32_t kAirborne = kExtraDraw;        // +97
inline constexpr uint32_t kConnected = kHitGiven;        // +98
inline constexpr uint32_t kHitMark = kHitTaken;          // +99
inline constexpr uint32_t kGrab = kEarlyPass;            // +124
inline constexpr uint32_t kHitEffectByte = kHitKind;     // +125
inline constexpr uint32_t kAttackKind = kActionRow;      // +126
inline constexpr uint32_t kHold = kHitEffect;            // +127
inline constexpr uint32_t kStun = kImpact;               // +109

// Work-RAM flags the enemies read and raise (a5 + N).
inline constexpr uint32_t kEnemyWipe = 21476, kEnemyWipeB = 21477, kReinforce = kWaveTrigger;
inline constexpr uint32_t kBannerShow = 21561, kRoundWon = 4296;

inline uint32_t A5() { return BirchA5(); }
inline uint32_t Handle(uint32_t o) { return BirchHandleOf(o); }
inline uint32_t At(uint32_t handle) { return BirchHandleAddr(handle); }
inline int32_t S16(uint32_t o, uint32_t field) { return sx16(rd16(o + field)); }

inline void Call(uint32_t o, void (*routine)()) {
  cpu.a0 = o;
  routine();
}
inline uint32_t Rand() {
  birch_rand_byte();
  return cpu.d0 & 0xFF;
}
inline void Sound(uint32_t code) { birch_sound(code); }

// A value within lo..hi (inclusive) as the program tests it: d - lo below
// hi - lo + 1, unsigned 16-bit.
inline bool Within(int32_t d, int32_t lo, int32_t hi) { return uint32_t(d - lo) % 65536 < uint32_t(hi - lo + 1); }

inline uint32_t Target(uint32_t o) { return At(rd16(o + kTarget)); }
inline int32_t Dx(uint32_t o) { return int16_t(rd16(Target(o) + kXi) - rd16(o + kXi)); }
inline int32_t Dz(uint32_t o) { return int16_t(rd16(Target(o) + kZi) - rd16(o + kZi)); }
inline int32_t ScreenX(uint32_t o) { return int16_t(rd16(o + kXi) - rd16(A5() + kCameraX)); }
inline bool OnScreen(uint32_t o) { return Within(ScreenX(o), 0, 383); }

inline void Draw(uint32_t o) { Call(o, birch_obj_draw); }
inline void Draw3(uint32_t o) { Call(o, birch_obj_draw3); }
inline void Tick(uint32_t o) { Call(o, birch_anim_tick); }
inline void Collide(uint32_t o) { Call(o, birch_bg_collide); }
inline void StepDir(uint32_t o) { Call(o, birch_obj_step_dir); }
inline void FaceTarget(uint32_t o) { Call(o, birch_obj_face_target); }
inline void AimOffset(uint32_t o) { Call(o, birch_obj_aim_offset); }
inline void AimOffset2(uint32_t o) { Call(o, birch_obj_aim_offset2); }
inline void MirrorOffsets(uint32_t o) { Call(o, birch_obj_mirror_offsets); }
inline void Dust(uint32_t o) { Call(o, birch_spawn_type13); }
inline void DustMoving(uint32_t o) { Call(o, birch_spawn_type13_moving); }
inline void TargetPlayer(uint32_t o) { Call(o, birch_obj_target_player); }
inline void PickNearest(uint32_t o) { Call(o, birch_pick_nearest_player); }
inline bool MoveFall(uint32_t o) {
  Call(o, birch_obj_move_fall);
  return cpu.d0 != 0;
}
inline bool PickB(uint32_t o, uint32_t reach) {
  cpu.d1 = reach;
  Call(o, birch_pick_player_b);
  return cpu.d0 != 0;
}
inline bool TargetInXRange(uint32_t o, uint32_t distance) {
  cpu.d0 = distance;
  Call(o, birch_target_in_x_range);
  return cpu.d0 != 0;
}
inline void Spark(uint32_t o, uint32_t variant, uint32_t dx, uint32_t dy) {
  cpu.d1 = variant;
  cpu.d2 = dx;
  cpu.d3 = dy;
  Call(o, birch_spawn_spark);
}
inline void Drop(uint32_t o, uint32_t word) {
  if (word == 0) return;
  cpu.d1 = word;
  Call(o, birch_spawn_drop);
}
// The direction toward a point ((angle + 4) / 8).
inline uint32_t DirectionTo(uint32_t o, uint32_t x, uint32_t z) {
  cpu.d0 = x;
  cpu.d1 = z;
  Call(o, birch_angle_to_point);
  return ((cpu.d6 & 0xFF) + 4) / 8 & 31;
}
inline uint32_t DirectionToTarget(uint32_t o) {
  const uint32_t t = Target(o);
  return DirectionTo(o, rd16(t + kXi), rd16(t + kZi));
}
inline void Steps(uint32_t o, uint32_t x_speed_256) { wr32(o + kStepTable, BirchStepTableAddr(x_speed_256)); }
// Starts an animation chain (a frame record's address).
inline void Start(uint32_t o, uint32_t chain) {
  cpu.a4 = chain;
  Call(o, birch_anim_restart);
}
// Counts a byte down: true on the pass it reaches 0.
inline bool CountDown(uint32_t o, uint32_t field) {
  wr8(o + field, rd8(o + field) - 1);
  return rd8(o + field) == 0;
}
// The last tick of a chain's last frame, marked in +38 or +39.
inline bool EndOnB38(uint32_t o) { return (rd8(o + kFrameB38) & 0x80) != 0 && rd16(o + kFrameTime) == 1; }
inline bool EndOnB39(uint32_t o) { return (rd8(o + kFrameB39) & 0x80) != 0 && rd16(o + kFrameTime) == 1; }
inline void DrawTick(uint32_t o, void (*tick)(uint32_t) = Tick) {
  Draw(o);
  tick(o);
}
// An X speed away from the facing: backward.
inline void SpeedBack(uint32_t o, uint32_t speed) {
  wr32(o + kVx, rd8(o + kFacing) != 0 ? speed : uint32_t(-int32_t(speed)));
}
// Into the air: the airborne flag, the Y speed and gravity, and an X speed
// backward.
inline void Fly(uint32_t o, uint32_t airborne, uint32_t vy, uint32_t gravity, uint32_t vx) {
  wr8(o + kAirborne, airborne);
  wr32(o + kVy, vy);
  wr32(o + kGravity, gravity);
  SpeedBack(o, vx);
}
// The previous direction +166 as the flight's: 8 facing right, 24 left.
inline void FlightDirection(uint32_t o) { wr8(o + kDirectionSaved, rd8(o + kFacing) != 0 ? 24 : 8); }
// A step along the direction (kept as the previous one), with the
// background, the draw and the tick.
inline void WalkStep(uint32_t o, void (*tick)(uint32_t) = Tick) {
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  StepDir(o);
  Collide(o);
  Draw(o);
  tick(o);
}
inline bool Visible(uint32_t o) { return rd8(o + kVisible) != 0; }
inline bool LastTick(uint32_t o) { return rd16(o + kFrameTime) == 1; }
// A player record (pool id 0) in play.
inline bool InPlay(uint32_t p) { return (rd8(p + kStatus) & 1) != 0; }
inline uint32_t PlayerAt(uint32_t index) { return A5() + kPlayers + (index % 3) * kPlayerBytes; }

// A partner's record when its handle is not 0, it is active, of pool A
// and of the type expected, and (with a field) its field holds our handle
// back; else 0, and the caller takes its default.
inline uint32_t Partner(uint32_t o, uint32_t handle, uint32_t type, uint32_t back_field = 0) {
  if (handle == 0) return 0;
  const uint32_t p = At(handle);
  const uint32_t pool_a = A5() + kPoolA;
  if (p < pool_a || p >= pool_a + 16 * kObjectBytes || (p - pool_a) % kObjectBytes != 0) return 0;
  if (rd8(p + kStatus) == 0 || rd8(p + kType) != type) return 0;
  if (back_field != 0 && rd16(p + back_field) != Handle(o)) return 0;
  return p;
}

// Stun bands against the three limits of +120 (the first the highest): the
// heavy band is at least L0, or L2 up to L1 - 1.
inline bool HeavyStun(uint32_t o) {
  const uint32_t limits = rd32(o + kStunLimits), w = rd8(o + kStun);
  if (limits == 0) return false;
  const uint32_t l0 = rd8(limits), l1 = rd8(limits + 1), l2 = rd8(limits + 2);
  return w >= l0 || (w >= l2 && w < l1);
}

}  // namespace birch::enemy
