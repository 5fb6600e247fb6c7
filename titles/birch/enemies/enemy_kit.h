// What the enemy types share beyond the frame's helpers, each in one place:
// the work-RAM flags they raise, library calls made on the current object
// (each sets a0 first), the target's distances, the scroll position,
// flights, the last tick of a chain and 16.16 values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/birch/enemies/enemy_frame.h"
#include "titles/birch/enemies/enemy_moves.h"
#include "titles/birch/objects/object_library.h"
#include "titles/birch/objects/stages.h"

namespace birch::en {

using namespace birch::obj;

// Work-RAM flags the enemies read and raise (a5 + N).
inline constexpr uint32_t kReinforce = kWaveTrigger, kBannerShow = 21561, kRoundWon = 4296;
// A player record's flag of a boss's last blow.
inline constexpr uint32_t kPlBossSlayer = 225;

// A 16.16 value of a decimal.
constexpr int32_t Fx(double v) { return int32_t(v * 65536.0); }

inline uint32_t A5() { return BirchA5(); }
inline uint32_t Handle(uint32_t o) { return BirchHandleOf(o); }
inline uint32_t At(uint32_t handle) { return BirchHandleAddr(handle); }
inline int32_t S16(uint32_t o, uint32_t field) { return sx16(rd16(o + field)); }

inline int32_t Dx(uint32_t o) { return Dx(o, Target(o)); }
inline int32_t Dz(uint32_t o) { return Dz(o, Target(o)); }
inline int32_t ScreenX(uint32_t o) { return int16_t(rd16(o + kXi) - rd16(A5() + kCameraX)); }
inline bool OnScreen(uint32_t o) { return Within(ScreenX(o), 0, 383); }
inline bool Visible(uint32_t o) { return rd8(o + kVisible) != 0; }
inline bool LastTick(uint32_t o) { return FrameEnds(o); }
inline bool EndOnB38(uint32_t o) { return LastFrame38(o) && FrameEnds(o); }
inline bool EndOnB39(uint32_t o) { return LastFrame39(o) && FrameEnds(o); }
// The play field's scroll X (the objects' origin).
inline int32_t ScrollX() { return S16(A5(), kCameraX); }
inline uint32_t PlayerAt(uint32_t index) { return A5() + kPlayers + (index % 3) * kPlayerBytes; }
inline bool IsPlayer(uint32_t p) { return p != 0 && rd8(p + kPoolId) == kPoolIdPlayer; }
inline bool FacingLeft(uint32_t o) { return rd8(o + kFacing) != 0; }
// A speed along the facing (positive when facing right), and against it.
inline int32_t Ahead(uint32_t o, int32_t v) { return FacingLeft(o) ? -v : v; }
inline int32_t Behind(uint32_t o, int32_t v) { return -Ahead(o, v); }

inline void Draw3(uint32_t o) { Call(o, birch_obj_draw3); }
inline void FaceTarget(uint32_t o) { Call(o, birch_obj_face_target); }
inline void AimOffset(uint32_t o) { Call(o, birch_obj_aim_offset); }
inline void AimOffset2(uint32_t o) { Call(o, birch_obj_aim_offset2); }
inline void MirrorOffsets(uint32_t o) { Call(o, birch_obj_mirror_offsets); }
inline void Dust(uint32_t o) { Call(o, birch_spawn_type13); }
inline void DustMoving(uint32_t o) { Call(o, birch_spawn_type13_moving); }
inline void TargetPlayer(uint32_t o) { Call(o, birch_obj_target_player); }
inline void PickNearest(uint32_t o) { Call(o, birch_pick_nearest_player); }
// Retired when far off the screen.
inline void Cull(uint32_t o) { Call(o, birch_obj_cull_far); }
inline bool MoveFall(uint32_t o) {
  Call(o, birch_obj_move_fall);
  return cpu.d0 != 0;
}
// A spark of a variant at offsets from the object.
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
inline uint32_t DirectionToTarget(uint32_t o) {
  const uint32_t t = Target(o);
  return DirectionTo(o, rd16(t + kXi), rd16(t + kZi));
}
// A moving state's pass: the animation on, the background tested, drawn.
inline void TickCollideDraw(uint32_t o) {
  Tick(o);
  Collide(o);
  Draw(o);
}
inline void DrawTick(uint32_t o) {
  Draw(o);
  Tick(o);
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
// An object of a pool (by its allocation routine) at the current object's
// whole-pixel place plus offsets, with its facing, of a type and variant,
// its routine bytes and +13 cleared; 0 when the pool is empty.
inline uint32_t PlaceObject(uint32_t o, void (*alloc)(), uint32_t status, uint32_t type, uint32_t variant, int32_t dx,
                            int32_t dy, int32_t dz) {
  Call(o, alloc);
  if (cpu.d0 != 0) return 0;
  const uint32_t c = cpu.a1;
  wr8(c + kStatus, status);
  wr16(c + kRoutine, 0);
  wr16(c + kWork4, 0);
  wr8(c + kType, type);
  wr8(c + kVariant, variant);
  wr8(c + kSubvariant, 0);
  wr8(c + kFacing, rd8(o + kFacing));
  wr32(c + kX, uint32_t(rd16(o + kXi) + dx) << 16);
  wr32(c + kY, uint32_t(rd16(o + kYi) + dy) << 16);
  wr32(c + kZ, uint32_t(rd16(o + kZi) + dz) << 16);
  return c;
}

// Approach offsets of one size whose sign goes by column, a row a variant.
template <size_t N>
struct OffsetRows {
  int16_t v[N][16];
};
template <size_t N>
constexpr OffsetRows<N> SignedOffsets(const int8_t (&signs)[N][16], int16_t size) {
  OffsetRows<N> r{};
  for (size_t i = 0; i < N; ++i)
    for (size_t c = 0; c < 16; ++c) r.v[i][c] = int16_t(signs[i][c] * size);
  return r;
}

// An entry mode +13 inside a type's count; else reported and the enemy
// released (false).
inline bool ModeInRange(const EnemyType& t, uint32_t o, uint32_t count) {
  const uint32_t mode = rd8(o + kSubvariant);
  return mode < count || Dispatch(t, o, mode * 2, nullptr, 0, "entry mode");
}

// A type's routine of one object as a step of its tables.
template <void (*F)(uint32_t)>
void Step(const EnemyType&, uint32_t o) {
  F(o);
}

}  // namespace birch::en
