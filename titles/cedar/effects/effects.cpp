// The puff, the type-90 flash, the burst and the debris: pool-B and pool-C
// pictures that play a frame list where they were dropped and go.
#include "titles/cedar/effects/effects.h"

#include "titles/cedar/objects/services.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cp = cedar_placed;
using cs::Sub;

// Creates short-lived picture objects and runs them until they free themselves. A spawner takes an
// object from a pool, gives it a run routine and a place, and returns without creating anything if
// the pool is empty. The run routine picks a step by the object's state, which goes up in twos:
// set up, play, free. Arguments and results pass through the shared cedar_cpu registers, so values
// needed after a call are copied out before it.
constexpr uint32_t kLife = 70, kPuffLife = 68;

using cs::CountDown;

void SetAt(uint32_t o, int32_t x, int32_t y) {
  wr16(o + kObjX + 2, cs::U16(x));
  wr16(o + kObjY + 2, cs::U16(y));
}

// A random point of a 64-point ring.
const CedarDirVector& RingPoint(const std::array<CedarDirVector, 64>& ring) {
  // The random result arrives in d0, so the caller's d0 is lost. Masking with 63 keeps the index
  // inside the 64 entries.
  cedar_rand_next();
  return ring[cedar_cpu.d0 & 63];
}

// ---- Puff ---------------------------------------------------------------------------------------

void PuffInit() {
  const uint32_t o = cedar_cpu.a1;
  cs::SetState(o, 2);
  wr32(o + kObjFrames, Addr(cp::cedar_puff_gfx));
  wr16(o + kPuffLife, 75);
  cs::LoadFrames(o, cp::cedar_puff_frames);
}

void PuffStep() {
  const uint32_t o = cedar_cpu.a1;
  wr16(o + kPuffLife, rd16(o + kPuffLife) - 1u);
  // The state changes before the drawing, so the 75th step is still shown and the object is freed
  // on its next run.
  if (rd16(o + kPuffLife) == 0) cs::SetState(o, 4);
  cs::TickFrames(o);
  cs::Draw(o);
}

void FreeB() { cedar_obj_free_b(); }
void FreeC() { cedar_obj_free_c(); }

// ---- Flash -----------------------------------------------------------------------------------------

bool Drifts(uint32_t o) { return (rd8(o + kObjVariant) & 2) != 0; }

void FlashInit() {
  const uint32_t o = cedar_cpu.a1;
  cs::SetState(o, 2);
  wr8(o + kObjSize, 17);
  wr32(o + kObjFrames, Addr(cp::cedar_flash_gfx[rd8(o + kObjVariant) >= 4 ? 1 : 0]));
  if (Drifts(o)) {
    // One of 32 directions, taken from the frame counter and not from the random generator, so
    // flashes set up on the same count drift the same way.
    wr8(o + kObjSide, rd8(cedar_wram(kWrFrameCounter)) & 31u);
    wr32(o + kObjScript, Addr(cp::cedar_dir32_336.data()));
    // Sub-state 4 marks a drifting flash. FlashStep turns 4 into 6 and 0 into 2 on its first run,
    // and moves the object only in 6.
    cs::SetSub(o, 4);
  }
  cs::LoadFrames(o, cp::cedar_flash_frames);
}

// 60 frames of its list, drawn every other frame (by the runner's count),
// drifting along its direction in variants 2 and 6.
void FlashStep() {
  const uint32_t o = cedar_cpu.a1, d7 = cedar_cpu.d7;
  const uint8_t sub = Sub(o);
  if (sub == 0 || sub == 4) {
    cs::SetSub(o, sub + 2u);
    wr8(o + kLife, 60);
  }
  if (CountDown(o + kLife)) cs::SetState(o, 4);
  cs::TickFrames(o);
  if (Sub(o) == 6) {
    // The offset routine works on the object in a1, so the register is set again after the calls
    // above.
    cedar_cpu.a1 = o;
    cedar_obj_add_offset();
  }
  if (cs::Beat(d7, 1)) cs::Draw(o);
}

// ---- Burst and debris ---------------------------------------------------------------------------------

void BurstInit() {
  const uint32_t o = cedar_cpu.a1;
  cs::SetState(o, 2);
  wr32(o + kObjFrames, Addr(cp::cedar_burst_gfx));
  wr8(o + kObjKind, 'A');
  cs::LoadFrames(o, cp::cedar_burst_frames);
}

// Nothing drawn on the first frame of its play; then 40 frames.
void BurstPlay() {
  const uint32_t o = cedar_cpu.a1;
  if (Sub(o) == 0) {
    cs::SetSub(o, 2);
    wr8(o + kLife, 40);
    return;
  }
  if (Sub(o) != 2) return;
  // State 8, not 4, because the burst's step list has BurstPlay in three places and its first free
  // step is the fifth.
  if (CountDown(o + kLife)) cs::SetState(o, 8);
  cs::TickFrames(o);
  cs::Draw(o);
}

void DebrisInit() {
  const uint32_t o = cedar_cpu.a1;
  cs::SetState(o, 2);
  wr8(o + kLife, 40);
  wr8(o + kObjKind, 'B');
  // Stage 7 has its own picture set. The stage is read once, here, so a piece keeps its set for
  // its whole life.
  wr32(o + kObjFrames, Addr(cp::cedar_debris_gfx[rd8(cedar_player() + kPlStage) == 7 ? 0 : 1]));
  cs::LoadFrames(o, cp::cedar_debris_frames);
}

void DebrisPlay() {
  const uint32_t o = cedar_cpu.a1;
  if (CountDown(o + kLife)) cs::SetState(o, 4);
  cs::TickFrames(o);
  cs::Draw(o);
}

// A pool-B object started with the routine (a1 kept); 0 with none.
uint32_t TakeB(CedarRoutine routine) {
  const uint32_t a1 = cedar_cpu.a1;
  cedar_obj_alloc_b();
  // Put back before the test, so the caller's a1 survives an empty pool too.
  cedar_cpu.a1 = a1;
  if ((cedar_cpu.d0 & 0xffff) == 0) return 0;
  const uint32_t o = cedar_cpu.a0;
  cs::CommonStart(o, routine);
  return o;
}

// A debris piece at a fresh ring point about (x, y).
void Debris(int32_t x, int32_t y) {
  const uint32_t o = TakeB(cedar_obj_debris_run);
  // Leaves before RingPoint, so a piece that finds no room uses up no random number.
  if (o == 0) return;
  wr8(o + kObjSize, 17);
  // Set, but no collision test runs for the debris.
  wr8(o + kObjCollide, 143);
  wr8(o + kObjFlags, 96);
  wr8(o + kObjType, 104);
  const CedarDirVector& k = RingPoint(cp::cedar_ring16);
  SetAt(o, x + k[0], y + k[1]);
}

}  // namespace

void cedar_spawn_c_puff() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t a1 = c.a1;
  // Read before the allocation, which returns its results in the same register set. The low words
  // are signed.
  const int16_t x = int16_t(c.d1), y = int16_t(c.d2);
  cedar_obj_alloc_c();
  c.a1 = a1;
  // d0 is left as it is, which is how the caller learns that no puff was made.
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t o = c.a0;
  SetAt(o, x, y);
  wr8(o + kObjFlags, rd8(a1 + kObjFlags));
  cs::CommonStart(o, cedar_obj_puff_run);
  wr8(o + kObjKind, 'A');
  wr8(o + kObjSize, 17);
  wr8(o + kObjCollide, 128);
}
void cedar_obj_puff_run() { cs::Dispatch(cedar_cpu.a1, {PuffInit, PuffStep, FreeC, FreeC}); }

void cedar_spawn_b90() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t a1 = c.a1;
  const uint8_t variant = uint8_t(c.d6);
  const uint32_t o = TakeB(cedar_obj_b90_run);
  if (o == 0) return;
  wr8(o + kObjVariant, variant);
  wr8(o + kObjKind, 'C');
  wr8(o + kObjCollide, 134);
  wr8(o + kObjType, 90);
  const CedarDirVector& k = RingPoint(variant >= 4 ? cp::cedar_ring16 : cp::cedar_ring24);
  SetAt(o, cs::X(a1) + k[0], cs::Y(a1) + k[1]);
  // Set last, so that the caller finds the new flash in a0 whatever the calls above left there.
  c.a0 = o;
}
void cedar_spawn_b90_v0() {
  // Only the low word of d6 is replaced; the high word keeps the caller's value.
  set_w(cedar_cpu.d6, 0);
  cedar_spawn_b90();
}
void cedar_spawn_b90_v2() {
  set_w(cedar_cpu.d6, 2);
  cedar_spawn_b90();
}
void cedar_spawn_b90_v4() {
  set_w(cedar_cpu.d6, 4);
  cedar_spawn_b90();
}
void cedar_spawn_b90_v6() {
  set_w(cedar_cpu.d6, 6);
  cedar_spawn_b90();
}
void cedar_obj_b90_run() { cs::Dispatch(cedar_cpu.a1, {FlashInit, FlashStep, FreeB, FreeB}); }

void cedar_spawn_b96_103() {
  const uint32_t a1 = cedar_cpu.a1, o = TakeB(cedar_obj_b103_run);
  if (o == 0) return;
  wr8(o + kObjFlags, 96);
  wr8(o + kObjType, 103);
  SetAt(o, cs::X(a1), cs::Y(a1));
}
void cedar_obj_b103_run() {
  cs::Dispatch(cedar_cpu.a1, {BurstInit, BurstPlay, BurstPlay, BurstPlay, FreeB, FreeB});
}

void cedar_spawn_b_debris() {
  cedar_cpu.d5 = 0;
  const uint32_t a1 = cedar_cpu.a1;
  Debris(cs::X(a1), cs::Y(a1));
}
void cedar_spawn_b_debris_at() {
  const uint32_t d5 = cedar_cpu.d5;
  // Both halves are signed: 0xfff00010 means 16 to the right of the base and -16 in y.
  Debris(cp::kDebrisBaseX + int16_t(d5), cp::kDebrisBaseY + int16_t(d5 >> 16));
}
void cedar_spawn_b_debris_pair() {
  for (uint32_t k = 0; k < 2; ++k) {
    cedar_cpu.d6 = k;
    // Both pieces read the same point from d5, so d5 has to come through the first spawn
    // unchanged. Only their random ring points set them apart.
    cedar_spawn_b_debris_at();
  }
}
void cedar_spawn_b_debris_burst() {
  // An empty pool does not stop the loop: pieces that find no room are left out and the later
  // points are still tried.
  for (uint32_t point : cp::cedar_debris_points) {
    cedar_cpu.d5 = point;
    cedar_spawn_b_debris_pair();
  }
}
void cedar_obj_debris_run() { cs::Dispatch(cedar_cpu.a1, {DebrisInit, DebrisPlay, FreeB, FreeB}); }
