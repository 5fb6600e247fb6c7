// The players' ending: while the ending flag is set each player may step
// up to the centre of the scene by a press within its window, waits there
// while the scene's director speaks, and (characters 0 and 2) walks back to
// its place; at the director's cue every player strikes a final pose. The
// players and the scene hand the centre over through the ending's bytes
// (claim, taker, cue).
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/character.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::chr;

constexpr uint32_t kTimer = 46;
constexpr uint8_t kCentreFree = 0x80;

// The aim point of the walk to the centre, the arrival point and window
// (X and Z offsets from the point, inclusive), by character.
struct Centre {
  int16_t aim_x, aim_z, at_x, at_z;
  int16_t x_lo, x_hi, z_lo, z_hi;
};
constexpr Centre kCentres[3] = {
    {180, 48, 180, 48, -8, 7, -4, 3},
    {184, 40, 184, 48, -12, 11, -12, 11},
    {184, 48, 184, 48, -8, 7, -8, 7},
};

int32_t Word(uint32_t at) { return sx16(rd16(at)); }
uint32_t Step2(uint32_t p) { return rd8(p + kStep2); }
void SetStep2(uint32_t p, uint32_t v) { wr8(p + kStep2, v); }
uint32_t SlotBit(uint32_t p) { return 1u << (rd8(p + kPlSlot) & 7); }
bool MayStepUp(uint32_t p) { return (birch_ending_players & SlotBit(p)) != 0; }

// The timer word counts down: true on the tick it held 1.
bool TimerDone(uint32_t p) {
  const uint16_t t = rd16(p + kTimer);
  wr16(p + kTimer, uint16_t(t - 1));
  return t == 1;
}

// Direction to a point, rounded to the nearest of the 32.
void AimPoint(uint32_t p, int32_t x, int32_t z) {
  cpu.a0 = p;
  cpu.d0 = uint32_t(x) & 0xFFFF;
  cpu.d1 = uint32_t(z) & 0xFFFF;
  birch_angle_to_point();
  wr8(p + kDirection, ((cpu.d6 + 4) & 0xFF) / 8);
}

bool AtPoint(const Pl& x, int32_t px, int32_t pz) {
  const Centre& c = kCentres[x.c.character];
  const int32_t dx = Word(x.p + kXi) - px, dz = Word(x.p + kZi) - pz;
  return dx >= c.x_lo && dx <= c.x_hi && dz >= c.z_lo && dz <= c.z_hi;
}

void WalkToward(const Pl& x, int32_t px, int32_t pz) {
  wr32(x.p + kStepTable, BirchStepTable(4));
  AimPoint(x.p, px, pz);
  SelectAnim(x, kAnimWalk);
  Show(x.p);
}

bool WalkStep(const Pl& x, int32_t px, int32_t pz) {
  cpu.a0 = x.p;
  birch_obj_step_dir();
  return AtPoint(x, px, pz);
}

void ToCentre(const Pl& x) {
  const Centre& c = kCentres[x.c.character];
  WalkToward(x, c.aim_x, c.aim_z);
}
bool StepToCentre(const Pl& x) {
  const Centre& c = kCentres[x.c.character];
  return WalkStep(x, c.at_x, c.at_z);
}

void Stance(const Pl& x) {
  SelectAnim(x, kAnimStance2);
  Show(x.p);
}

void TakeCentre(const Pl& x, uint32_t next) {
  SetStep2(x.p, next);
  birch_ending_taker = x.c.character;
  Stance(x);
}

void ToHome(const Pl& x, uint32_t next) {
  SetStep2(x.p, next);
  wr8(x.p + kFacing, 0);
  WalkToward(x, Word(x.p + kHomeX), Word(x.p + kHomeZ));
}

bool StepHome(const Pl& x) { return WalkStep(x, Word(x.p + kHomeX), Word(x.p + kHomeZ)); }

void AtHome(const Pl& x, uint32_t next) {
  SetStep2(x.p, next);
  birch_ending_claim = 2;
  wr8(x.p + kFacing, 0x20);
  Stance(x);
}

// The last steps every character shares from the final wait on: the cue,
// 90 ticks, the pose, its end.
void FinalSteps(const Pl& x, uint32_t wait) {
  const uint32_t p = x.p;
  switch ((Step2(p) - wait) / 2) {
    case 0:
      if (birch_scene_cue != 0) {
        SetStep2(p, wait + 2);
        wr16(p + kTimer, 90);
      }
      return TickShow(p);
    case 1:
      if (!TimerDone(p)) return TickShow(p);
      SetStep2(p, wait + 4);
      SelectAnim(x, kAnimPose);
      return Show(p);
    case 2:
      if (ActionEnds(p)) SetStep2(p, wait + 6);
      return TickShow(p);
    default: return TickShow(p);
  }
}

// Steps 0-4 of characters 0 and 2: the window after the cue, skipping to
// the final wait without a press or when another has claimed the centre.
void StepUpWindow(const Pl& x, uint32_t skip) {
  const uint32_t p = x.p;
  switch (Step2(p)) {
    case 0:
      SetStep2(p, 2);
      return Show(p);
    case 2:
      if (birch_scene_cue == 0) {
        if (!MayStepUp(p)) {
          SetStep2(p, skip);
        } else {
          SetStep2(p, 4);
          wr16(p + kTimer, 298);
        }
      }
      return TickShow(p);
    default:  // 4
      if (birch_ending_claim == 0 && !TimerDone(p)) {
        if ((cpu.d5 & 0xFF) == 0) return TickShow(p);
        SetStep2(p, 6);
        birch_ending_claim = 1;
        return ToCentre(x);
      }
      SetStep2(p, skip);
      return TickShow(p);
  }
}

// The walk to the centre from step `walk` on, the wait there until the
// director gives the centre free, the walk home, then the final steps.
void CentreAndHome(const Pl& x, uint32_t walk) {
  const uint32_t p = x.p;
  switch ((Step2(p) - walk) / 2) {
    case 0:
      if (StepToCentre(x)) return TakeCentre(x, walk + 2);
      return TickShow(p);
    case 1:
      if (birch_ending_taker == kCentreFree) return ToHome(x, walk + 4);
      return TickShow(p);
    case 2:
      if (StepHome(x)) return AtHome(x, walk + 6);
      return TickShow(p);
    default: return FinalSteps(x, walk + 6);
  }
}

void Character0(const Pl& x) {
  if (Step2(x.p) <= 4) return StepUpWindow(x, 12);
  CentreAndHome(x, 6);
}

void Character2(const Pl& x) {
  const uint32_t p = x.p;
  if (Step2(p) <= 4) return StepUpWindow(x, 18);
  switch (Step2(p)) {
    case 6: {
      if (!StepToCentre(x)) return TickShow(p);
      SetStep2(p, 8);
      birch_obj_alloc_c();
      if (cpu.d0 == 0) {
        const uint32_t flash = cpu.a1;
        wr8(flash + kStatus, 3);
        wr8(flash + kType, 46);
        wr8(flash + kSubvariant, 0);
      }
      wr8(p + kExtraDraw, 1);
      wr32(p + kVy, uint32_t(Fx(2, 0x8000)));
      wr32(p + kGravity, uint32_t(Fx(-1, 0xB800)));
      wr32(p + kVx, uint32_t(rd8(p + kFacing) == 0 ? Fx(-3) : Fx(3)));
      SelectAnim(x, kAnimHop);
      return Show(p);
    }
    case 8:
      if (Fall(p)) return TickShow(p);
      SetStep2(p, 10);
      wr8(p + kExtraDraw, 0);
      wr16(p + kTimer, 64);
      SelectAnim(x, kAnimStand);
      return Show(p);
    case 10:
      if (!TimerDone(p)) return TickShow(p);
      SetStep2(p, 12);
      return ToCentre(x);
    default: return CentreAndHome(x, 12);
  }
}

void Character1(const Pl& x) {
  const uint32_t p = x.p;
  switch (Step2(p)) {
    case 0:
      SetStep2(p, 2);
      return Show(p);
    case 2:
      if (birch_scene_cue == 0) {
        SetStep2(p, 4);
        wr16(p + kTimer, 298);
      }
      return TickShow(p);
    case 4:
      if (birch_ending_claim == 2) {
        SetStep2(p, 6);
        wr16(p + kTimer, 60);
        return TickShow(p);
      }
      if (birch_ending_claim != 0) return TickShow(p);
      if (birch_ending_taker == kCentreFree) {
        birch_ending_claim = 1;
        SetStep2(p, 6);
        wr16(p + kTimer, 60);
        return TickShow(p);
      }
      // No time-out: the window's count stops at 0.
      if (rd16(p + kTimer) != 0) wr16(p + kTimer, rd16(p + kTimer) - 1);
      if (MayStepUp(p) && (cpu.d5 & 0xFF) != 0) {
        birch_ending_claim = 1;
        SetStep2(p, 8);
        return ToCentre(x);
      }
      return TickShow(p);
    case 6:
      if (!TimerDone(p)) return TickShow(p);
      SetStep2(p, 8);
      return ToCentre(x);
    case 8:
      if (StepToCentre(x)) return TakeCentre(x, 10);
      return TickShow(p);
    case 10:
      if (birch_scene_cue == 0) return TickShow(p);
      SetStep2(p, 12);
      birch_sound(32);
      SelectAnim(x, kAnimPose);
      return Show(p);
    case 12:
      if (ActionEnds(p)) SetStep2(p, 14);
      return TickShow(p);
    default: return TickShow(p);
  }
}

}  // namespace

namespace birch::chr {

void EndingRun(const Pl& x) {
  const uint32_t p = x.p;
  cpu.d5 = rd8(p + pl::kInput);
  cpu.d6 = cpu.d5 & ~rd8(p + pl::kInputPrev) & 0xFF;
  switch (x.c.character) {
    case 0: return Character0(x);
    case 1: return Character1(x);
    default: return Character2(x);
  }
}

}  // namespace birch::chr
