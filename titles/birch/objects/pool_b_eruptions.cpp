// Pool B's ground eruptions: the flame row (type 2), the burst ring
// (type 6), the eruption ring (type 11), the marching pillars (type 12)
// and the eruption circle (type 21). Each object of a pattern takes its
// place from its variant and waits a delay of its own, so the pattern
// builds up over time.
#include "titles/birch/objects/pool_b.h"

namespace birch::pool_b {

const std::array<int16_t, 8> PoolBFlameRowOffsets = {64, 104, 144, 184, 224, 264, 304, 344};
const std::array<uint8_t, 16> PoolBBurstRingDelays = {30, 30, 36, 36, 42, 42, 48, 48, 54, 54, 60, 60, 66, 66, 72, 72};
const std::array<Offset, 16> PoolBBurstRingOffsets = {{
    {-48, 0}, {48, 0}, {-16, -12}, {16, 12}, {-16, 12}, {16, -12}, {-48, -12}, {48, 12},
    {-48, 12}, {48, -12}, {-16, 24}, {16, -24}, {-16, -24}, {16, 24}, {-88, 0}, {88, 0},
}};
const std::array<RingEntry, 13> PoolBEruptionRing = {{
    {0, 0, 1}, {-32, 12, 1}, {32, 12, 1}, {-32, -12, 1}, {32, -12, 1}, {-64, 0, 13}, {-48, 20, 13},
    {0, 28, 13}, {48, 20, 13}, {64, 0, 13}, {48, -20, 13}, {0, -28, 13}, {-48, -20, 13},
}};
const std::array<PillarStart, 14> PoolBPillarStarts = {{
    {24, 90, 1, 0}, {32, 80, 1, 0}, {64, 72, 1, 0}, {96, 52, 1, 0}, {64, 48, 1, 0}, {32, 40, 1, 0},
    {24, 30, 1, 0}, {-24, 90, 1, 0x20}, {-32, 80, 1, 0x20}, {-64, 72, 1, 0x20}, {-96, 52, 1, 0x20},
    {-64, 48, 1, 0x20}, {-32, 40, 1, 0x20}, {-24, 30, 1, 0x20},
}};
const std::array<Offset, 10> PoolBEruptionCircle = {{
    {-72, 4}, {-48, 16}, {-16, 20}, {16, 20}, {48, 16}, {-72, 0}, {-48, -12}, {-16, -16}, {16, -16}, {48, -12},
}};

namespace {

void Move(uint32_t o, int32_t dx, int32_t dz) {
  wr16(o + kXi, rd16(o + kXi) + uint32_t(dx));
  wr16(o + kZi, rd16(o + kZi) + uint32_t(dz));
}

int32_t Mirrored(uint32_t o, int32_t dx) { return rd8(o + kFacing) == 0x20 ? -dx : dx; }

// Standing on the ground, hurting for `damage`, struck down by any blow.
void Ground(uint32_t o, uint32_t damage) {
  Reset(o);
  wr8(o + kExtraDraw, 0);
  wr32(o + kY, 0);
  wr8(o + kDamage, damage);
  Vitality(o, 16);
}

bool InDepth(uint32_t o) { return uint16_t(rd16(o + kZi) - 24) < 72; }

void Appear(uint32_t o, uint32_t sound, Anim a) {
  Sound(sound);
  Start(o, a);
  Draw(o);
}

// A flame or an eruption of the circle: gone when struck, when off the
// screen or at the end of its animation.
void Burning(uint32_t o) {
  if (!OnScreen(o, 24, 432) || rd16(o + kVitality) == 0) return Free(o, Release::kB);
  wr16(o + kVitalityShown, rd16(o + kVitality));
  PlayOut(o, Release::kB);
}

void FlameLight(uint32_t o) {
  if (!CountDown(o + kTimer)) return;
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  Ground(o, 14);
  Move(o, Mirrored(o, PoolBFlameRowOffsets[rd8(o + kSubvariant) & 7]), 0);
  Appear(o, 65, kAnimFlame);
}

void RingSetUp(uint32_t o) {
  // Its extra-draw kind stays as it was.
  const uint32_t extra_draw = rd8(o + kExtraDraw);
  Begin(o, 1, extra_draw, 1);
  wr32(o + kY, 0);
  wr8(o + kDamage, 18);
  const uint32_t v = rd8(o + kVariant) & 15;
  wr8(o + kTimer, PoolBBurstRingDelays[v]);
  Move(o, PoolBBurstRingOffsets[v].x, PoolBBurstRingOffsets[v].z);
  // Inside a wall: this one is left out of the ring.
  cpu.a0 = o;
  birch_bg_collide();
  if (cpu.d0 != 0) return Free(o, Release::kA);
  Start(o, kAnimGlow);
  Draw(o);
}

void RingGlow(uint32_t o) {
  if (CountDown(o + kTimer)) {
    wr8(o + kSubroutine, 2);
    Burst(o);
  } else {
    Tick(o);
  }
  Draw(o);
}

void EruptionPlace(uint32_t o) {
  wr8(o + kSubroutine, 2);
  wr8(o + kStatus, 3);
  Ground(o, 16);
  const RingEntry& e = PoolBEruptionRing[rd8(o + kVariant) % 13];
  Move(o, e.x, e.z);
  wr8(o + kTimer, e.delay);
  if (!InDepth(o) || uint16_t(rd16(o + kXi) - ScrollX()) >= 384) Free(o, Release::kB);
}

// A ring's or the pillars' object whose delay runs out appears.
void Rise(uint32_t o, uint32_t sound, Anim a) {
  if (!CountDown(o + kTimer)) return;
  wr8(o + kRoutine, 2);
  wr8(o + kSubroutine, 0);
  wr8(o + kStatus, 1);
  Appear(o, sound, a);
}

void PillarPlace(uint32_t o) {
  wr8(o + kSubroutine, 2);
  wr8(o + kStatus, 3);
  Ground(o, 40);
  const PillarStart& s = PoolBPillarStarts[rd8(o + kVariant) % 14];
  Move(o, s.x, 0);
  wr16(o + kZi, s.z);
  wr8(o + kTimer, s.delay);
  wr8(o + kFacing, s.facing);
  SetLong(o, kVx, s.facing == 0x20 ? Fix(-32.0) : Fix(32.0));
}

void PillarMarch(uint32_t o) {
  // One step outward at the end of each loop of its animation.
  if ((rd8(o + kFrameB38) & 0x80) != 0 && rd16(o + kFrameTime) == 1) {
    Sound(64);
    AddVx(o);
  }
  TickDraw(o);
}

void CircleLight(uint32_t o) {
  if (!CountDown(o + kTimer)) return;
  wr8(o + kRoutine, 2);
  wr8(o + kStatus, 1);
  Ground(o, 16);
  const Offset& e = PoolBEruptionCircle[rd8(o + kSubvariant) % 10];
  Move(o, Mirrored(o, e.x), e.z);
  if (!InDepth(o)) return Free(o, Release::kB);
  Appear(o, 65, kAnimEruptionA);
}

void RingRoutine2(uint32_t o) { Dispatch(o, {RingGlow, PlayOutA}, kSubroutine); }
void EruptionRise(uint32_t o) { Rise(o, 65, rd8(o + kSubvariant) == 0 ? kAnimEruptionA : kAnimEruptionB); }
void EruptionRoutine0(uint32_t o) { Dispatch(o, {EruptionPlace, EruptionRise}, kSubroutine); }
void PillarRise(uint32_t o) { Rise(o, 64, kAnimPillar); }
void PillarRoutine0(uint32_t o) { Dispatch(o, {PillarPlace, PillarRise}, kSubroutine); }

}  // namespace

}  // namespace birch::pool_b

using namespace birch::pool_b;

void birch_pb_flame_row() { Dispatch(cpu.a0, {FlameLight, Burning, Nothing, ReleaseB}); }
void birch_pb_burst_ring() { Dispatch(cpu.a0, {RingSetUp, RingRoutine2, ReleaseA, ReleaseA}); }
void birch_pb_eruption_ring() { Dispatch(cpu.a0, {EruptionRoutine0, PlayOutB, Nothing, ReleaseB}); }
void birch_pb_marching_pillar() {
  const uint32_t o = cpu.a0;
  if (!OnScreen(o, 24, 432)) return Free(o, Release::kB);
  Dispatch(o, {PillarRoutine0, PillarMarch, Nothing, ReleaseB});
}
void birch_pb_eruption_circle() { Dispatch(cpu.a0, {CircleLight, Burning, ReleaseB, ReleaseB}); }
