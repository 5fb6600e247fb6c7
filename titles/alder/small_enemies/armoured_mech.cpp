// List C kinds 30 and 31: the armoured mech (an entry object that turns
// into a body carrying two missile pods, an armour plate and a front gun,
// told apart by the mode +0x3b) and the walker that fires upward bursts.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

// Runs two enemy kinds through numbered states: 0 sets up, 2 runs, 4 plays the end and 6 frees the
// slot. The mech begins as an entry object that drifts in, allocates a body with its place and
// remaining hit points, then frees itself. The body moves and decides when to attack but fires
// nothing: it writes order bytes into its own record, and the linked parts read them, shoot and
// clear them. Parts copy the body's position and go when it is gone. The walker follows its path,
// where command 2 starts a timed burst.
constexpr uint32_t kMode = 0x3b, kTargetPriority = 0x3d;
constexpr uint32_t kEntry = 0, kBody = 2, kUpperPod = 4, kLowerPod = 6, kPlate = 8, kGun = 10;
// Body.
constexpr uint32_t kHover = 0x20, kSpeed = 0x28, kCount = 0x50, kAttackWait = 0x51, kTarget = 0x52, kGunOrder = 0x54,
                   kMissileOrders = 0x55, kDecide = 0x56, kDown = 0x57, kCycles = 0x5a, kClose = 0x5b,
                   kPhases = 0x5c, kBraking = 0x5d;
// Parts.
constexpr uint32_t kWithBody = 0x5c, kGunWait = 0x6a, kGunStep = 0x06;
constexpr int32_t kDrift = -0x15000;

// Players in play: of two, the horizontally nearer (the second on a tie).
uint32_t ChooseTarget() {
  const uint32_t target =
      ChoosePlaying([] { return Apart(Px(Record(1)), Px()) <= Apart(Px(Record(0)), Px()); });
  // The link is stored as well as returned, because Chase reads it in later steps and the pods
  // pass it on to their missiles.
  SetW(kTarget, alder_link_of(target));
  return target;
}

void HitStep() {
  HitSmall();
  Flash();
}

// Gives the index into the five-entry hit point tables. Levels 4 to 6 give 1, so an entry starts
// with 1600 and a pod with 640; everything above 12 gives 4, which keeps the index in range.
uint32_t Column5() {
  const uint32_t level = Level();
  return level <= 3 ? 0 : level <= 6 ? 1 : level <= 9 ? 2 : level <= 12 ? 3 : 4;
}

// The entry's and the body's end: points, an item, the kill count.
void MechDown() {
  // Byte 0x07 marks the first pass, so the points, the kill and the item are given once. Later
  // passes only animate and run down the count of 50.
  if (B(0x07) == 0) {
    SetB(0x07, 2);
    SetW(kObjPalette, 0);
    CountKill();
    SetB(kCount, 50);
    Score(0x1000);
    DropItem(3);
    Call(alder_se_84);
    Script(alder_explosion_script());
    return;
  }
  if (CountDown(kCount)) SetState(6);
  Anim();
}

void Entry() {
  switch (State()) {
    case 0: {
      static constexpr int16_t kHp[5] = {1500, 1600, 1700, 1800, 2000};
      SetState(2);
      SetB(kObjActive, 0x81);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 37);
      SetW(kObjHitPoints, uint32_t(kHp[Column5()]));
      return Script(alder_kind_script(30, 0));
    }
    case 2:
      HitStep();
      Anim();
      switch (Sub()) {
        case 0:
          SetSub(2);
          SetB(kCount, B(kObjSubKind) == 0 ? 85 : 40);
          return;
        case 2:
          if (CountDown(kCount)) {
            SetSub(4);
            SetB(kCount, 38);
            return Script(alder_kind_script(30, 1));
          }
          return AddX(kDrift);
        case 4:
          if (!CountDown(kCount)) return;
          // State 6 is set before the allocation, so the entry goes in its next step even when no
          // slot is free and no body appears.
          SetState(6);
          if (!Take(alder_obj_alloc_c)) return;
          wr8(cpu.a4 + kObjActive, 0x81);
          wr8(cpu.a4 + kObjKind, 30);
          wr8(cpu.a4 + kObjSubKind, B(kObjSubKind));
          wr8(cpu.a4 + kObjPriority, 36);
          wr8(cpu.a4 + kMode, kBody);
          // Damage done to the entry carries over. BodySetUp relies on this value, since it sets
          // no hit points itself.
          wr16(cpu.a4 + kObjHitPoints, W(kObjHitPoints));
          return CopyPos(cpu.a4, cpu.a6);
      }
      return;
    case 4:
      return MechDown();
    case 6:
      return alder_obj_free_c();
  }
}

// ---- Body ---------------------------------------------------------------------------------------

void BodySetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kTargetPriority, 1);
  for (uint32_t at : {kGunOrder, kMissileOrders, kCount, kAttackWait, kDecide, kDown, kCycles, kClose, kPhases,
                      kBraking}) {
    SetB(at, 0);
  }
  SetL(kSpeed, 0);
  Script(alder_kind_script(30, 2));
  struct Part {
    uint8_t mode, active, priority;
  };
  static constexpr Part kParts[4] = {{kUpperPod, 0x81, 34}, {kLowerPod, 0x81, 35}, {kPlate, 0x83, 33}, {kGun, 0x81, 32}};
  for (const Part& p : kParts) {
    // The mech needs all four parts: if one slot is missing, the body destroys itself. Parts made
    // before that already hold its link and test MainGone when they run.
    if (!Take(alder_obj_alloc_c)) return Destroy(cpu.a6);
    wr8(cpu.a4 + kObjActive, p.active);
    wr8(cpu.a4 + kObjKind, 30);
    wr8(cpu.a4 + kObjPriority, p.priority);
    wr8(cpu.a4 + kMode, p.mode);
    CopyPos(cpu.a4, cpu.a6);
    wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
  }
}

int32_t Speed() { return int32_t(L(kSpeed)); }
void SetSpeed(int32_t v) { SetL(kSpeed, uint32_t(v)); }
// The speed passed here is zero or more; kDown alone gives the direction.
void MoveVertically() { AddY(B(kDown) ? Speed() : -Speed()); }
void AllFire() {
  SetB(kGunOrder, 1);
  SetB(kMissileOrders, 3);
}

uint32_t AttackInterval() {
  const uint32_t level = Level();
  return level <= 3 ? 55 : level <= 6 ? 50 : level <= 9 ? 45 : level <= 13 ? 40 : 35;
}

// Starts a hover from rest but leaves kDown and kAttackWait alone, so the second phase keeps the
// old vertical direction and the time left until the next attack.
void HoverPhase(uint32_t frames) {
  SetSub(4);
  SetW(kHover, frames);
  SetSpeed(0);
  SetB(kDecide, 0);
  SetB(kBraking, 0);
  ChooseTarget();
}

void Hover() {
  if (CountDownW(kHover)) {
    SetSub(6);
    SetSpeed(0);
    SetB(kCount, 64);
    return;
  }
  if (B(kDecide) == 0) {
    if (B(kBraking) == 0) {
      const uint32_t target = ChooseTarget();
      const bool above = Py(target) < Py();
      // True when the body already heads for the target: target above with kDown 0, or not above
      // with kDown 1. The course is then kept for 31 steps, this one included, before the next
      // decision.
      if (above == (B(kDown) == 0)) {
        SetB(kDecide, 31);
      } else {
        SetB(kBraking, 1);
      }
    }
    if (B(kBraking) == 1) {
      // Slows to a stop before turning. From the full 0x16000, 22 steps bring the speed to 0 and
      // the 23rd takes it below, which flips kDown. The early return also skips the attack
      // countdown, so the wait for the next attack stands still meanwhile.
      SetSpeed(Speed() - 0x1000);
      if (Speed() >= 0) return MoveVertically();
      SetSpeed(0);
      SetB(kBraking, 0);
      SetB(kDown, B(kDown) ^ 1);
      SetB(kDecide, 31);
    }
  }
  SetB(kDecide, B(kDecide) - 1);
  if (CountDown(kAttackWait)) {
    static constexpr uint8_t kAttacks[4][16] = {{0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2},
                                                {0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3},
                                                {0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3},
                                                {0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3}};
    SetB(kAttackWait, AttackInterval());
    const uint32_t level = Level();
    // Bit 0 orders the gun, bit 1 both pods. Up to level 3, 3 of 16 draws order nothing, 7 the gun
    // and 6 the pods; above level 9, one draw orders nothing and 5 order both.
    const uint32_t r = kAttacks[level <= 3 ? 0 : level <= 6 ? 1 : level <= 9 ? 2 : 3][Random() & 15];
    if (r & 1) SetB(kGunOrder, 1);
    if (r & 2) SetB(kMissileOrders, 3);
  }
  // Near the end of its range the body slows to a stop instead of turning. It then rests there
  // until a decision finds the target on the other side and flips kDown.
  const bool braking = B(kDown) ? Py() >= 184 : Py() <= 72;
  if (braking) {
    SetSpeed(Speed() - 0x1000 < 0 ? 0 : Speed() - 0x1000);
  } else if (Speed() < 0x16000) {
    SetSpeed(Speed() + 0x1000);
  }
  MoveVertically();
}

void HoverBody() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetB(kCount, 32);
      ChooseTarget();
      return AllFire();
    case 2:
      if (CountDown(kCount)) {
        HoverPhase(300);
        SetB(kAttackWait, AttackInterval());
      }
      return;
    case 4:
      return Hover();
    case 6:
      if (!CountDown(kCount)) return AddX(kDrift);
      // kPhases is 0 the first time, which leads to a second, shorter hover; the next time the
      // drift simply goes on.
      if (B(kPhases) != 0) return SetSub(8);
      SetB(kPhases, 1);
      return HoverPhase(250);
    case 8:
      return AddX(kDrift);
  }
}

// One vertical dash: 32 steps of 0x1000 up to 0x20000, 10 steps at that speed, then slowing until
// the speed falls below 0. Unlike Hover, it never looks at the target on the way.
void Swoop() {
  if (B(kBraking) == 0) {
    SetSpeed(Speed() + 0x1000);
    if (Speed() >= 0x20000) {
      SetB(kBraking, 1);
      SetB(kCount, 10);
    }
  } else if (B(kCount) > 0) {
    SetB(kCount, B(kCount) - 1);
  } else {
    SetSpeed(Speed() - 0x1000);
    if (Speed() < 0) {
      SetSub(6);
      SetB(kCount, 10);
      return;
    }
  }
  if (B(kDown) ? Py() >= 192 : Py() <= 64) {
    SetB(kBraking, 1);
    // Cutting the hold to 0 makes the slowing start in the next step.
    SetB(kCount, 0);
  }
  MoveVertically();
}

void Chase() {
  const uint32_t target = Link(kTarget);
  const uint32_t reach = B(kObjSubKind) == 1 ? 16 : 64;
  const int32_t dy = target != 0 ? Py(target) - Py() : 0;
  // Here kDecide is the chase's time limit. It is tested first so that it counts in each step, and
  // the null test comes before Playing. The last test ends the chase once the heights are within
  // 16 for sub-kind 1, or 64 otherwise.
  if (CountDown(kDecide) || target == 0 || !Playing(target) || Py() < 64 || Py() > 191 ||
      (dy >= -int32_t(reach) && dy <= int32_t(reach))) {
    SetSub(12);
    SetB(kCount, 10);
    return;
  }
  // When the player was already near in x, the aim is 64 to the larger-x side, not the player's
  // own place.
  SetB(kObjDirection, Aim(Px(target) + (B(kClose) ? 64 : 0), Py(target)));
  MoveDir();
}

void SwoopBody() {
  switch (Sub()) {
    case 0: {
      const uint32_t level = Level();
      SetSub(2);
      // Rounds of dash and chase. A round orders fire twice and the start orders it once, so level
      // 3 with its 3 rounds gives 7 orders.
      SetB(kCycles, level <= 3 ? 3 : level <= 7 ? 4 : level <= 11 ? 5 : 6);
      SetTable(alder_step_table32(0x140));
      ChooseTarget();
      SetB(kCount, 32);
      return AllFire();
    }
    case 2:
      if (CountDown(kCount)) {
        SetSub(4);
        SetSpeed(0);
        SetB(kBraking, 0);
        SetB(kDown, Py() < 128 ? 1 : 0);
      }
      return;
    case 4:
      return Swoop();
    case 6:
      if (CountDown(kCount)) {
        AllFire();
        SetSub(8);
        SetB(kCount, 32);
      }
      return;
    case 8:
      if (CountDown(kCount)) {
        SetSub(10);
        SetB(kDecide, 70);
        const int32_t d = Px(ChooseTarget()) - Px();
        SetB(kClose, (d < 0 ? -d : d) < 128 ? 1 : 0);
      }
      return;
    case 10:
      return Chase();
    case 12:
      if (CountDown(kCount)) {
        AllFire();
        SetB(kCycles, B(kCycles) - 1);
        if (B(kCycles) != 0) {
          SetSub(2);
          SetB(kCount, 32);
        } else {
          SetSub(14);
        }
      }
      return;
    case 14:
      return AddX(kDrift);
  }
}

void Body() {
  switch (State()) {
    case 0:
      return BodySetUp();
    case 2:
      HitStep();
      Cull32();
      return B(kObjSubKind) == 0 ? HoverBody() : SwoopBody();
    case 4:
      return MechDown();
    case 6:
      return alder_obj_free_c();
  }
}

// ---- Parts ------------------------------------------------------------------------------------

void Launch(uint32_t bit, int32_t dy) {
  const uint32_t body = Link(kObjLink);
  // The bit is cleared before the checks below, so a missile stopped by alder_enemy_shot_stop or a
  // failed spawn is dropped, not fired later. With orders at 3, the upper pod clears bit 1 and
  // leaves 2 for the lower pod.
  if ((B(body, kMissileOrders) & bit) == 0) return;
  SetB(body, kMissileOrders, B(body, kMissileOrders) & ~bit);
  if ((alder_enemy_shot_stop >> 8) != 0) return;
  Call(alder_spawn_c23_here);
  if (cpu.result == 0) return;
  wr16(cpu.a4 + 0x52, W(body, kTarget));
  SetPy(cpu.a4, Py() + dy);
  Call(alder_se_56);
}

// Waits for an order, then counts 32 steps before shooting. The order is cleared only after the
// shot, so one given during the wait merges into the running one.
void GunStep() {
  const uint32_t body = Link(kObjLink);
  Anim();
  if (B(kGunStep) == 0) {
    if (B(body, kGunOrder) == 0) return;
    SetB(kGunStep, 2);
    SetB(kGunWait, 32);
    return Script(alder_kind_script(30, 3));
  }
  if (!CountDown(kGunWait)) return;
  Call(alder_spawn_a29_linked);
  if (cpu.result != 0) {
    CopyPos(cpu.a4, cpu.a6);
    wr16(cpu.a4 + 0x2a, uint32_t(-44));
    wr16(cpu.a4 + 0x28, 0);
  }
  Call(alder_spawn_d12_here);
  if (cpu.result != 0) SetPx(cpu.a4, Px() - 44);
  Call(alder_se_52);
  SetB(kGunStep, 0);
  SetB(body, kGunOrder, 0);
}

void PartSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  const uint32_t mode = B(kMode);
  Script(alder_kind_script(30, mode == kGun ? 3 : mode == kPlate ? 4 : 5));
  if (mode == kPlate) return;
  static constexpr int16_t kPodHp[5] = {600, 640, 680, 720, 760}, kGunHp[5] = {740, 780, 820, 860, 900};
  SetB(kTargetPriority, mode == kGun ? 3 : 2);
  SetB(kWithBody, 0);
  const int16_t* hp = mode == kGun ? kGunHp : kPodHp;
  SetW(kObjHitPoints, uint32_t(hp[Column5()]));
}

void PartDown(uint32_t body) {
  const uint32_t mode = B(kMode);
  // Done once. Afterwards the part stays as a wreck that follows the body, until MainGone sends it
  // to state 6.
  if (B(0x07) == 0) {
    SetB(0x07, 2);
    SetB(kObjActive, 0x83);
    SetW(kObjPalette, 0);
    if (mode != kPlate) {
      if (B(kWithBody) == 0) Score(0x1000);
      Call(alder_spawn_a73_here);
      if (cpu.result != 0) {
        wr8(cpu.a4 + kObjSubKind, 2);
        wr16(cpu.a4 + 0x2a, mode == kGun ? uint32_t(-26) : 0);
        wr16(cpu.a4 + 0x28, mode == kUpperPod ? uint32_t(-26) : mode == kLowerPod ? 26 : 0);
      }
      Call(alder_se_84);
      Script(alder_kind_script(30, 6));
    }
  }
  if (MainGone(body)) return SetState(6);
  CopyPos(cpu.a6, body);
}

void Part() {
  const uint32_t body = Link(kObjLink);
  switch (State()) {
    case 0:
      return PartSetUp();
    case 2:
      // A part that outlives the body goes straight to state 6, past PartDown with its score and
      // blast.
      if (MainGone(body)) {
        SetB(kWithBody, 1);
        return SetState(6);
      }
      CopyPos(cpu.a6, body);
      switch (B(kMode)) {
        case kUpperPod:
          Launch(1, -26);
          return HitStep();
        case kLowerPod:
          Launch(2, 24);
          return HitStep();
        case kPlate:
          return Anim();
        default:
          GunStep();
          return HitStep();
      }
    case 4:
      return PartDown(body);
    case 6:
      return alder_obj_free_c();
  }
}

}  // namespace

void alder_kind_c30() {
  switch (B(kMode)) {
    case kEntry:
      return Entry();
    case kBody:
      return Body();
    default:
      return Part();
  }
}

// ---- Kind 31: upward-burst walker ---------------------------------------------------------------

namespace {

constexpr uint32_t kBlast = 0x60, kBurstLeft = 0x61, kBurstDelay = 0x62, kShotGap = 0x63;

// Counting the pass that receives command 2 as the first, 60 passes of delay and 10 of gap put the
// first shot in pass 71. The others follow 11 passes apart, the fifth in pass 115.
void BurstStep() {
  if (B(kBurstLeft) == 0) return;
  if (B(kBurstDelay) > 0) return SetB(kBurstDelay, B(kBurstDelay) - 1);
  if (B(kShotGap) > 0) return SetB(kShotGap, B(kShotGap) - 1);
  if (Take(alder_obj_alloc_d)) {
    wr8(cpu.a4 + kObjActive, 0x81);
    wr8(cpu.a4 + kObjKind, 2);
    wr8(cpu.a4 + kObjSubKind, 8);
    wr8(cpu.a4 + kObjPriority, 33);
    CopyPos(cpu.a4, cpu.a6);
    wr32(cpu.a4 + kObjVelY, uint32_t(-0x34000));
  }
  SetB(kShotGap, 10);
  // Counted even when no slot was free, so the burst ends on time with fewer shots.
  SetB(kBurstLeft, B(kBurstLeft) - 1);
}

}  // namespace

void alder_kind_c31() {
  switch (State()) {
    case 0: {
      static constexpr int16_t kHp[5] = {60, 70, 80, 90, 100};
      SetState(2);
      SetB(kObjActive, 0x81);
      SetW(kObjPathMode, 0);
      SetB(kBurstLeft, 0);
      SetB(kBurstDelay, 0);
      SetB(kShotGap, 0);
      SetB(kObjFlash, 0);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 32);
      SetW(kObjHitPoints, uint32_t(kHp[Column5()]));
      return Script(alder_kind_script(31, 0));
    }
    case 2: {
      Anim();
      PathStep();
      // Actions 1 and 2 have scripts; other values keep the animation.
      const uint32_t v = PathCommand();
      if (v == 2) {
        SetB(kBurstLeft, 5);
        SetB(kBurstDelay, 60);
        SetB(kShotGap, 10);
      }
      if (v == 1 || v == 2) Script(alder_kind_script(31, v));
      BurstStep();
      Cull32();
      return HitStep();
    }
    case 4:
      if (Sub() == 0) {
        SetSub(2);
        SetW(kObjPalette, 0);
        CountKill();
        SetB(kBlast, 50);
        Score(0x0200);
        DropItem(0);
        Call(alder_se_86);
        Script(alder_explosion_script());
      }
      return ExplodeTick(kBlast);
    case 6:
      return alder_obj_free_c();
  }
}
