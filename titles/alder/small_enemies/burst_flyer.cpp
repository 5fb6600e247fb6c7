// List C kind 43: the light flyer that any hit destroys. It flies one of
// four manoeuvres, may fire an aimed burst at each stop of it (its size by
// level and chance) and leaves.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

constexpr uint32_t kDeathCount = 0x20, kLegDistance = 0x28, kLegWhole = 0x2a, kVelY = 0x2c, kCount = 0x50,
                   kShotsLeft = 0x51, kArmed = 0x52, kTarget = 0x54, kRight = 0x56, kShotWait = 0x57,
                   kLegEnd = 0x58, kDownStep = 0x07;
// Scripts: flight, hover, second hover, turn right, turn left, turn.
constexpr uint32_t kFlight = 0, kHover = 1, kSecondHover = 2, kTurnRight = 3, kTurnLeft = 4, kTurn = 5;

void Script43(uint32_t variant) { Script(alder_kind_script(43, variant)); }

enum class Rule { kToRight, kToLeft, kAny };

// The target of a rule among the players in play: of two, the one farther
// across (the second only when strictly farther), or with `nearer` the
// nearer one (the second only when strictly nearer). None: the first
// player's record goes into +0x54 and 0 comes back.
uint32_t ChooseTarget(Rule rule, bool nearer = false) {
  const uint32_t x = W(kObjXInt);
  auto admits = [&](uint32_t record) {
    if (!Playing(record)) return false;
    const uint32_t px = W(record, kObjXInt);
    return rule == Rule::kAny || (rule == Rule::kToRight ? x <= px : x >= px);
  };
  const bool p1 = admits(Record(0)), p2 = admits(Record(1));
  uint32_t target = p1 ? Record(0) : p2 ? Record(1) : 0;
  if (p1 && p2) {
    const int32_t d1 = Apart(Px(Record(0)), Px()), d2 = Apart(Px(Record(1)), Px());
    if (nearer ? d2 < d1 : d2 > d1) target = Record(1);
  }
  SetW(kTarget, alder_link_of(target != 0 ? target : Record(0)));
  return target;
}

void Arm(uint32_t target) {
  SetB(kShotsLeft, alder_burst_sizes[Level()][Random() & 15]);
  if (B(kShotsLeft) == 0) return;
  SetB(kArmed, 1);
  SetB(kShotWait, 20);
  SetB(kObjDirection, AimAt(target));
  SetTable(alder_level_shot_table());
}
void ArmIfFound(uint32_t target) {
  if (target != 0) Arm(target);
}

// One shot every 20 frames, 3 pixels to the side; a shot list D refuses
// still counts.
void BurstStep(int32_t side) {
  if (!CountDown(kShotWait)) return;
  SetB(kShotWait, 20);
  SetB(kShotsLeft, B(kShotsLeft) - 1);
  Call(alder_spawn_d11_here);
  if (cpu.result == 0) return;
  wr8(cpu.a4 + kObjSubKind, 0);
  wr8(cpu.a4 + kObjDirection, B(kObjDirection));
  SetTable(cpu.a4, L(kObjStepTable));
  Place(cpu.a4, Px() + side, Py() + 4);
  Call(alder_se_71);
}

// A pause: true while it still counts.
bool Waiting() {
  if (B(kCount) == 0) return false;
  SetB(kCount, B(kCount) - 1);
  return true;
}

int32_t Side() { return B(kRight) != 0 ? 3 : -3; }

void DropAndHover() {
  switch (Sub()) {
    case 0: {
      const uint32_t r = Random() & 15;
      SetSub(2);
      return SetB(kCount, r <= 5 ? 20 : r <= 10 ? 28 : 36);
    }
    case 2:
      if (!CountDown(kCount)) return SetPy(Py() + 2);
      SetSub(4);
      SetB(kCount, 32);
      return Script43(kHover);
    case 4:
      if (!CountDown(kCount)) return;
      SetSub(6);
      SetB(kCount, 8);
      return ArmIfFound(ChooseTarget(Rule::kToRight));
    case 6:
      if (Waiting()) return;
      if (B(kShotsLeft) != 0) return BurstStep(3);
      SetSub(8);
      SetB(kCount, 32);
      return Script43(kSecondHover);
    case 8:
      if (!CountDown(kCount)) return;
      SetSub(10);
      SetB(kCount, 8);
      if (B(kArmed) == 0) ArmIfFound(ChooseTarget(Rule::kToLeft));
      return;
    case 10:
      if (Waiting()) return;
      if (B(kShotsLeft) != 0) return BurstStep(-3);
      SetSub(12);
      if (const uint32_t target = ChooseTarget(Rule::kAny, true)) SetB(kRight, Px(target) < Px() ? 1 : 0);
      return;
    case 12:
      return AddX(B(kRight) != 0 ? 0x25000 : -0x25000);
  }
}

void RunAndDrop() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      return SetL(kLegDistance, 0);
    case 2: {
      AddX(-0x28000);
      SetL(kLegDistance, L(kLegDistance) + 0x28000);
      if (W(kLegWhole) < 288) return;
      SetSub(4);
      const uint32_t target = ChooseTarget(Rule::kAny);
      const uint32_t at = target != 0 ? target : Record(0);
      Arm(at);
      if (Px(at) <= Px()) {
        SetB(kRight, 0);
      } else {
        SetB(kRight, 1);
        Script43(kTurnRight);
      }
      return SetB(kCount, 32);
    }
    case 4:
      if (Waiting()) return;
      if (B(kShotsLeft) != 0) return BurstStep(Side());
      SetSub(6);
      return SetW(kLegWhole, 0);
    case 6: {
      SetPy(Py() + 2);
      SetW(kLegWhole, W(kLegWhole) + 2);
      if (W(kLegWhole) < 32) return;
      SetSub(8);
      const uint32_t target = ChooseTarget(Rule::kAny);
      if (target == 0) return;
      Arm(target);
      SetB(kCount, 32);
      const bool other_side = B(kRight) != 0 ? Px(target) <= Px() : Px(target) > Px();
      if (other_side) Script43(B(kRight) != 0 ? kTurnLeft : kTurnRight);
      return;
    }
    case 8:
      if (Waiting()) return;
      if (B(kShotsLeft) != 0) return BurstStep(Side());
      return SetSub(10);
    case 10:
      return AddX(0x28000);
  }
}

// Sub-kinds 2 (climbing second leg) and 3 (diving).
void Swoop(bool dive) {
  auto set_velocity = [](uint32_t direction) {
    const uint32_t table = alder_step_table32(0x280);
    SetL(kObjVelX, uint32_t(sx16(rd16(table + 4 * direction)) * 256));
    SetL(kVelY, uint32_t(sx16(rd16(table + 4 * direction + 2)) * 256));
  };
  auto fly = [] {
    AddX(int32_t(L(kObjVelX)));
    AddY(int32_t(L(kVelY)));
  };
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetW(kLegEnd, uint32_t(Px() - 224));
      return set_velocity(dive ? 23 : 25);
    case 2:
      fly();
      if (Px() <= SW(kLegEnd)) {
        SetSub(4);
        SetB(kCount, 16);
      }
      return;
    case 4:
      if (Waiting()) return;
      SetSub(6);
      return ArmIfFound(ChooseTarget(Rule::kToLeft));
    case 6:
      if (B(kShotsLeft) != 0) return BurstStep(-3);
      SetSub(8);
      return SetW(kLegEnd, uint32_t(Py() + (dive ? 32 : -32)));
    case 8:
      AddY(dive ? 0x28000 : -0x28000);
      if (dive ? Py() < SW(kLegEnd) : Py() > SW(kLegEnd)) return;
      SetSub(10);
      SetB(kCount, 16);
      return ArmIfFound(ChooseTarget(Rule::kToLeft));
    case 10:
      if (Waiting()) return;
      if (B(kShotsLeft) != 0) return BurstStep(-3);
      SetSub(12);
      SetB(kCount, 32);
      return Script43(kTurn);
    case 12:
      if (!CountDown(kCount)) return;
      SetSub(14);
      return set_velocity(dive ? 9 : 7);
    case 14:
      return fly();
  }
}

void FlyerSetUp() {
  SetState(2);
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 0x20);
  SetB(kShotsLeft, 0);
  SetB(kArmed, 0);
  SetB(0x53, 0);
  // The last stop of the drop-and-hover sets the side it leaves by; with
  // nobody in play there it leaves to the left.
  SetB(kRight, 0);
  SetW(kObjHitPoints, 0);
  Script43(kFlight);
}

void FlyerRun() {
  Anim();
  Cull32();
  switch (B(kObjSubKind)) {
    case 0:
      DropAndHover();
      break;
    case 1:
      RunAndDrop();
      break;
    case 2:
      Swoop(false);
      break;
    default:
      Swoop(true);
      break;
  }
  HitSmall();
}

void FlyerDown() {
  if (B(kDownStep) == 0) {
    SetB(kDownStep, 2);
    CountKill();
    SetW(kDeathCount, 56);
    Score(0x0100);
    if (W(0x4e) == 0) DropItem(0);
    Call(alder_se_85);
    Script(alder_explosion_script());
    return;
  }
  if (CountDownW(kDeathCount)) SetState(6);
  Anim();
}

}  // namespace

void alder_kind_c43() { RunStates(FlyerSetUp, FlyerRun, FlyerDown); }
