// Pool B's spreading and homing shots: the cluster shell (type 8) and the
// twelve shards it breaks into (type 9), the horizontal wave shot
// (type 10) and the homing shot (type 14).
#include "titles/birch/objects/pool_b.h"

namespace birch::pool_b {

// Direction, facing and player. Direction 8 is right and 24 is left; the shards crowd around those
// two and leave wider gaps toward the depth. The players go 0, 1, 2 in turn, so each is the target
// of four shards.
const std::array<ShardStart, 12> PoolBShardStart = {{
    {0, 0, 0}, {4, 0, 1}, {6, 0, 2}, {8, 0, 0}, {10, 0, 1}, {12, 0, 2},
    {16, 0x20, 0}, {20, 0x20, 1}, {22, 0x20, 2}, {24, 0x20, 0}, {26, 0x20, 1}, {28, 0x20, 2},
}};
// Speed, distance ahead of the starting place, and damage. The speeds must be whole numbers,
// because WaveFlight adds only their whole part.
const std::array<WaveShot, 4> PoolBWaveShots = {{
    {Fix(10.0), 64, 22}, {Fix(10.0), 64, 30}, {Fix(8.0), 64, 16}, {Fix(8.0), 64, 16},
}};
// A volley of 3, 4 or 6, by variant * 8 + the shot's place in it.
const std::array<uint8_t, 24> PoolBHomingDirections = {
    8, 4, 12, 0, 0, 0, 0, 0,  6, 10, 4, 12, 0, 0, 0, 0,  6, 10, 4, 12, 2, 14, 0, 0,
};
// Moving mostly in depth, a homing shot vanishes at a wall.
const std::array<uint8_t, 32> PoolBHomingWallVanish = {
    1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1,
};

namespace {

uint32_t TargetOf(uint32_t o) { return At(o, kTarget); }
bool TargetInPlay(uint32_t o) { return (rd8(TargetOf(o) + kStatus) & 1) != 0; }
uint32_t AimAt(uint32_t o, uint32_t target) { return DirectionTo(o, rd16(target + kXi), rd16(target + kZi)); }

bool Wall(uint32_t o) {
  cpu.a0 = o;
  birch_bg_collide();
  return cpu.d0 != 0;
}

// ---- Types 8 and 9 ----------------------------------------------------------------------------

void ShellFall(uint32_t o) {
  // The speed stays at -9 a step. Passing below the ground ends the fall: the height is set to
  // exactly 0 and the burst starts, drawn in the same step.
  AddVy(o);
  if (int32_t(rd32(o + kY)) < 0) {
    wr8(o + kStatus, 1);
    wr8(o + kSubroutine, 2);
    wr32(o + kY, 0);
    wr8(o + kExtraDraw, 0);
    Burst(o);
  } else {
    Tick(o);
  }
  Draw(o);
}

// Waits for the last tick of the burst, then releases twelve shards, variants 11 down to 0. The
// shell is freed last because the shards copy its position.
void ShellBreak(uint32_t o) {
  if ((rd8(o + kFrameB38) & 0x80) == 0 || rd16(o + kFrameTime) != 1) return TickDraw(o);
  // Short of records, the low variants are the ones left out.
  for (uint32_t v = 12; v-- > 0;) {
    const uint32_t r = TakeB(9, 1);
    if (r == 0) break;
    wr8(r + kVariant, v);
    for (uint32_t f : {kXi, kYi, kZi}) wr16(r + f, rd16(o + f));
  }
  Free(o, Release::kA);
}

void ShellSetUp(uint32_t o) {
  // Status 3 while falling; ShellFall makes it 1 when the burst begins.
  Begin(o, 3, 2, 1);
  wr8(o + kDamage, 20);
  SetLong(o, kVy, Fix(-9.0));
  Start(o, kAnimShell);
  Draw(o);
}

void ShellRoutine2(uint32_t o) { Dispatch(o, {ShellFall, ShellBreak}, kSubroutine); }

void ShardSetUp(uint32_t o) {
  // Its extra-draw kind stays as it was.
  const uint32_t extra_draw = rd8(o + kExtraDraw);
  Begin(o, 1, extra_draw, 1);
  wr8(o + kDamage, 16);
  wr8(o + kTimer, 3);
  // The remainder keeps a stray variant inside the table.
  const ShardStart& s = PoolBShardStart[rd8(o + kVariant) % 12];
  wr8(o + kDirection, s.direction);
  wr8(o + kFacing, s.facing);
  wr8(o + kPlayerRef, s.player);
  wr8(o + kTargetIndex, s.player);
  wr16(o + kTarget, BirchHandleOf(Player(s.player)));
  wr32(o + kStepTable, Addr(BirchStepTable8.data()));
  Start(o, kAnimShard);
  Draw(o);
}

// Flies straight at first and then aims once. The timer of 3 runs out on the third step, and the
// fourth still moves the old way before it aims, so the new direction shows from the fifth. A
// shard that has hit or meets a wall is released before it is drawn.
void ShardFlight(uint32_t o) {
  if (rd8(o + kHitGiven) != 0) return Free(o, Release::kB);
  cpu.a0 = o;
  cpu.a6 = TargetOf(o);
  birch_obj_face_target();
  Tick(o);
  cpu.a0 = o;
  birch_obj_step_dir();
  if (Wall(o)) return Free(o, Release::kB);
  Draw(o);
  switch (rd8(o + kSubroutine)) {
    case 0:
      if (CountDown(o + kTimer)) {
        wr8(o + kSubroutine, 2);
        wr8(o + kTimer, 10);
      }
      return;
    case 2:
      // It turns once toward its player, if the player is still there.
      if (TargetInPlay(o) && !CountDown(o + kTimer)) wr8(o + kDirection, AimAt(o, TargetOf(o)));
      wr8(o + kSubroutine, 4);
      return;
    default: return;
  }
}

// ---- Type 10 -------------------------------------------------------------------------------------

void WaveSetUp(uint32_t o) {
  Begin(o, 1, 0, 16);
  wr32(o + kY, 0);
  // Used by variant 2 alone: its twelfth flight step frees it, after eleven moves of 8 pixels, 88
  // in all.
  wr8(o + kTimer, 12);
  const WaveShot& w = PoolBWaveShots[rd8(o + kVariant) & 3];
  const bool left = rd8(o + kFacing) == 0x20;
  SetLong(o, kVx, left ? -w.vx : w.vx);
  wr16(o + kXi, rd16(o + kXi) + uint32_t(left ? -w.dx : w.dx));
  wr8(o + kDamage, w.damage);
  Start(o, kAnimWave);
  Draw(o);
}

void WaveFlight(uint32_t o) {
  if (!OnScreen(o, 32, 448)) return Free(o, Release::kB);
  if (rd8(o + kVariant) == 2) {
    if (CountDown(o + kTimer)) return Free(o, Release::kB);
  } else {
    Trail(o, 1, rd32(o + kFrame), 8);
  }
  // The upper half of the 16.16 speed is the whole pixels; for -10 it is 0xFFF6, which wraps to a
  // subtraction.
  wr16(o + kXi, rd16(o + kXi) + rd16(o + kVx + 2));
  TickDraw(o);
}

// ---- Type 14 -------------------------------------------------------------------------------------

constexpr uint32_t kAimPeriod = 88, kTrailPeriod = 89;

void HomingSetUp(uint32_t o) {
  Begin(o, 1, 0, 16);
  wr32(o + kY, 0);
  wr8(o + kDamage, 30);
  wr32(o + kStepTable, Addr(BirchStepTable8.data()));
  wr8(o + kTimer, 180);
  // The number of turns allowed, one every second step: six turns, at most 6 of the 32 directions,
  // before the shot flies on straight.
  wr8(o + kWork47, 6);
  wr8(o + kAimPeriod, 2);
  wr8(o + kTrailPeriod, 4);
  const bool left = rd8(o + kFacing) == 0x20;
  const uint32_t d = PoolBHomingDirections[(rd8(o + kVariant) * 8 + rd8(o + kSubvariant)) % 24];
  // Mirrors right to left: 8 becomes 24, 4 becomes 28, and 0 stays 0.
  wr8(o + kDirection, left ? (0u - d) & 31 : d);
  wr16(o + kXi, rd16(o + kXi) + uint32_t(left ? -80 : 80));
  Sound(65);
  Start(o, kAnimHoming);
  Draw(o);
}

// One step of the direction toward the target, the shorter way round.
void Turn(uint32_t o) {
  const uint32_t want = AimAt(o, TargetOf(o)), d = rd8(o + kDirection);
  if (want == d) return;
  const uint32_t e = (d - want) & 31;
  const bool down = e < 16 || (e == 16 && d > want);
  wr8(o + kDirection, (down ? d - 1 : d + 1) & 31);
}

// false when the shot is gone.
bool Home(uint32_t o) {
  if (rd8(o + kSubroutine) != 0) {
    if (!CountDown(o + kTimer)) return true;
    Free(o, Release::kB);
    return false;
  }
  if (!TargetInPlay(o)) {
    wr8(o + kSubroutine, 2);
    return true;
  }
  if (CountDown(o + kTimer)) {
    Free(o, Release::kB);
    return false;
  }
  if (!CountDown(o + kAimPeriod)) return true;
  wr8(o + kWork47, rd8(o + kWork47) - 1);
  // The count has gone from 0 to 255, so all six turns are spent.
  if ((rd8(o + kWork47) & 0x80) != 0) {
    wr8(o + kSubroutine, 2);
    return true;
  }
  wr8(o + kAimPeriod, 2);
  Turn(o);
  return true;
}

void HomingFlight(uint32_t o) {
  if (!OnScreen(o, 8, 400)) return Free(o, Release::kB);
  // The record may already be released here, so nothing below may run.
  if (!Home(o)) return;
  if (CountDown(o + kTrailPeriod)) {
    wr8(o + kTrailPeriod, 4);
    Trail(o, 0, AnimRecord(kAnimHoming), 12);
  }
  cpu.a0 = o;
  birch_obj_step_dir();
  // Has to come before TickDraw, which moves on past the marked frame's last tick.
  if ((rd8(o + kFrameB38) & 0x80) != 0 && rd16(o + kFrameTime) == 1) Sound(65);
  TickDraw(o);
  if (!Wall(o)) return;
  const uint32_t d = rd8(o + kDirection);
  // Directions 0 to 2, 14 to 18 and 30 to 31 vanish. Others keep their side: 5 becomes 8, 20
  // becomes 24.
  if (PoolBHomingWallVanish[d & 31] != 0) return Free(o, Release::kB);
  // Along the wall, straight right or left.
  wr8(o + kDirection, (d & 16) | 8);
}

}  // namespace

}  // namespace birch::pool_b

using namespace birch::pool_b;

void birch_pb_cluster_shell() { Dispatch(cpu.a0, {ShellSetUp, ShellRoutine2, ReleaseA, ReleaseA}); }
void birch_pb_shard() { Dispatch(cpu.a0, {ShardSetUp, ShardFlight, ReleaseB, ReleaseB}); }
// A wave that has been set up never moves its routine on, and leaves through Free.
void birch_pb_wave_shot() { Dispatch(cpu.a0, {WaveSetUp, WaveFlight, Nothing, ReleaseB}); }
void birch_pb_homing_shot() { Dispatch(cpu.a0, {HomingSetUp, HomingFlight, ReleaseB, ReleaseB}); }
