// The swooping bomber and its bombs (foes.h): the bomber climbs, curves
// over in four legs, drops a row of four bombs and then single ones at
// short random gaps until it leaves the view; a bomb falls faster and
// faster and ends on the ground, shot, out of view or at the stop flag.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cf = cedar_foes;
using cs::Sub;

constexpr uint32_t kFacing = 68, kTimer = 70, kLeg = 73, kTurn = 80, kFall = 74, kTop = 96;

using cs::LoadFrames;
using cs::TickFrames;

// The creator's position and facing into the new object a0.
void FromCreator(uint32_t n, uint32_t creator) {
  wr32(n + kObjX, rd32(creator + kObjX));
  wr32(n + kObjY, rd32(creator + kObjY));
  wr8(n + kFacing, rd8(creator + kFacing));
}

void NextGap(uint32_t o) {
  cedar_rand_next();
  const uint8_t i = uint8_t((cedar_cpu.d0 & 15) + rd8(o + kLeg));
  wr8(o + kTimer, cf::cedar_b96_drop_gaps[i & 63]);
  wr8(o + kLeg, (i + 16) & 48);
}

void Bomb(uint32_t o) {
  cedar_cpu.a1 = o;
  cedar_spawn_a96();
  cedar_cpu.a1 = o;
}

void NextLeg(uint32_t o) {
  const uint8_t leg = rd8(o + kLeg);
  const uint8_t frames = cf::cedar_b96_legs[leg < 5 ? leg : 4];
  wr8(o + kTimer, frames);
  if (frames != 0) return wr8(o + kLeg, leg + 1u);
  cs::SetSub(o, 4);
  wr8(o + kLeg, 0);
  cedar_cpu.a1 = o;
  cedar_spawn_a96_row();
  cedar_cpu.a1 = o;
  NextGap(o);
}

void Fly(uint32_t o) {
  TickFrames(o);
  cedar_cpu.a1 = o;
  cedar_obj_add_offset();
}

void BomberInit() {
  const uint32_t o = cedar_cpu.a1;
  cs::SetState(o, 2);
  wr8(o + kObjSize, 17);
  wr32(o + kObjFrames, Addr(cf::cedar_b96_gfx));
  wr32(o + kObjScript, Addr(cf::cedar_dir16_1792.data()));
  wr8(o + kLeg, 0);
  wr8(o + kObjSide, 0);
  wr8(o + kTurn, rd8(o + kFacing) != 0 ? 255 : 1);
  LoadFrames(o, cf::cedar_b96_frames);
}

void BomberStep() {
  const uint32_t o = cedar_cpu.a1;
  switch (Sub(o)) {
    case 0:
      cs::SetSub(o, 2);
      NextLeg(o);
      break;
    case 2:
      if (cs::CountDown(o + kTimer)) {
        wr8(o + kObjSide, (rd8(o + kObjSide) + rd8(o + kTurn)) & 15);
        NextLeg(o);
      }
      Fly(o);
      break;
    case 4:
      if (cs::CountDown(o + kTimer)) {
        NextGap(o);
        Bomb(o);
      }
      Fly(o);
      break;
    default:
      break;
  }
  cs::Draw(o);
  if (rd8(o + kObjVisible) == 0) {
    cs::SetState(o, 4);
    cs::SetSub(o, 0);
  }
}

void BomberLeave() {
  const uint32_t o = cedar_cpu.a1;
  if (Sub(o) == 0) {
    cs::SetSub(o, 2);
    wr8(o + kTimer, 30);
  }
  // The flag stays up for the 30 frames after the view is left.
  if (!cs::CountDown(o + kTimer)) return;
  wr8(cedar_wram(cf::kWrBomberOut), 0);
  cedar_obj_free_b();
}

void BomberFree() { cedar_obj_free_b(); }

void BombInit() {
  const uint32_t o = cedar_cpu.a1;
  cs::SetState(o, 2);
  wr32(o + kObjFrames, Addr(cf::cedar_a97_gfx));
  wr8(o + kObjVariant, 0);
  wr8(o + kObjHits, 1);
  wr16(o + kTop, cf::kBombTop0);
  cedar_rand_next();
  if ((cf::kBombKindMask >> (cedar_cpu.d0 & 15)) & 1) {
    wr8(o + kObjVariant, 2);
    wr16(o + kTop, cf::kBombTop2);
  }
  wr8(o + kObjBoxKind, 102);
  wr16(o + kObjSpeedY, 0xffff);
  wr16(o + kObjMotionWord, kMotionFall);
  wr8(o + kObjKind, 'B');
  wr16(o + kFall, 0);
  LoadFrames(o, cf::cedar_a97_frames);
}

void BombStep() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1, d7 = c.d7;
  const uint16_t fall = rd16(o + kFall);
  wr32(o + kObjY, rd32(o + kObjY) - uint32_t(fall) * 256);
  if (Sub(o) == 0) {
    const uint16_t top = rd16(o + kTop), faster = uint16_t(fall + cf::kBombGain);
    wr16(o + kFall, faster < top ? faster : top);
  }
  TickFrames(o);
  const uint32_t beat = rd8(cedar_wram(kWrFrameCounter)) + d7;
  if ((beat & 3) == 0) {
    c.a1 = o;
    cedar_obj_touch_player();
    c.a1 = o;
    cedar_obj_damage_by_shots();
    if (rd8(o + kObjHits) == 0) return cs::SetState(o, 4);
    // The ground only on one frame in sixteen of its rhythm.
    if ((beat & 15) == 0) {
      c.a1 = o;
      cedar_obj_jump_by_word();
      if ((c.d0 & 0xffff) != 0 || rd8(cedar_wram(cf::kWrBombStop)) != 0) return cs::SetState(o, 4);
    }
  }
  cs::Draw(o);
  if (rd8(o + kObjVisible) == 0) cs::SetState(o, 4);
}

void BombFree() { cedar_obj_free_a(); }

// An object of `alloc`'s pool made one of `type` that runs itself, at its
// creator's (a1) place with its facing; 0 with the pool empty, a0 then as
// it was.
uint32_t Make(CedarRoutine alloc, CedarRoutine run, uint8_t type, uint8_t collide) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t creator = c.a1, before = c.a0;
  alloc();
  c.a1 = creator;
  if ((c.d0 & 0xffff) == 0) {
    c.a0 = before;
    return 0;
  }
  const uint32_t n = c.a0;
  cs::CommonStart(n, run);
  wr8(n + kObjSize, 17);
  wr8(n + kObjCollide, collide);
  wr8(n + kObjFlags, 96);
  wr8(n + kObjType, type);
  FromCreator(n, creator);
  return n;
}

}  // namespace

void cedar_spawn_b96() {
  if (const uint32_t n = Make(cedar_obj_alloc_b, cedar_obj_b96_run, cf::kBomberType, 135)) {
    wr8(cedar_wram(cf::kWrBomberOut), 1);
    wr8(n + kObjKind, 'B');
  }
}

void cedar_spawn_a96() {
  if (const uint32_t n = Make(cedar_obj_alloc_a, cedar_obj_a97_run, cf::kBombType, 143)) {
    wr8(n + kObjHitBox, 174);
    wr8(n + kObjBox, 129);
  }
}

void cedar_spawn_a96_row() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t creator = c.a1;
  const int sign = rd8(creator + kFacing) != 0 ? 1 : -1;
  // A take that fails leaves a0 at the bomb made before, which takes the
  // move too; before the row's first bomb a0 names none of the row, and
  // nothing is moved.
  bool made = false;
  for (int i = 0; i < 4; ++i) {
    cedar_spawn_a96();
    made = made || (c.d0 & 0xffff) != 0;
    c.a1 = creator;
    if (i == 0 || !made) continue;
    wr16(c.a0 + kObjX + 2, uint16_t(rd16(c.a0 + kObjX + 2) + sign * cf::cedar_bomb_row_gaps[i - 1]));
  }
}

void cedar_obj_b96_run() { cs::Dispatch(cedar_cpu.a1, {BomberInit, BomberStep, BomberLeave, BomberFree}); }
void cedar_obj_a97_run() { cs::Dispatch(cedar_cpu.a1, {BombInit, BombStep, BombFree, BombFree}); }
