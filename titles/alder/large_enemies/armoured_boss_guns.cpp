// List B kind 13: the armed parts of the armoured boss and the part that
// outlives it. The gun (part 3) aims four-shot bursts and sweeps, the
// turrets (part 14) turn toward a player and fire single shots, and part
// 12 sinks after the retreat, lets a small enemy go and paces four waves
// of auxiliary objects (part 13, from the seventh free stack) before the
// scroll runs again.
#include "titles/alder/large_enemies/armoured_boss.h"

using namespace kit;
using namespace armoured_boss;

namespace {

// Gun and turret fields.
constexpr uint32_t kWait = 0x58, kTurnDelay = 0x6a, kTurnPause = 0x6b, kWanted = 0x6c, kCooldown = 0x6d,
                   kNextShot = 0x6d, kShotDelay = 0x6e, kPosition = 0x6f, kShotsLeft = 0x70, kSweepIndex = 0x71;
// Part 12 and the auxiliary objects.
constexpr uint32_t kStepTimer = 0x20, kWave = 0x60, kFinished = 0x61, kPathSteps = 0x60;

// ---- Gun tables ----------------------------------------------------------------------------------

constexpr uint16_t alder_b13_gun_hp[2][5] = {{880, 1040, 1200, 1360, 1520}, {1200, 1360, 1520, 1680, 1840}};
constexpr uint8_t alder_b13_gun_wait[16] = {140, 140, 140, 140, 120, 120, 120, 120, 100, 100, 90, 90, 80, 80, 70, 60};
// The rows of 0, 8 and 16 a level holds.
constexpr uint8_t kGunRowCounts[16][2] = {{8, 5}, {8, 5}, {8, 5}, {8, 5}, {7, 5}, {7, 5}, {7, 5}, {7, 5},
                                          {6, 4}, {6, 4}, {5, 4}, {5, 4}, {4, 4}, {4, 4}, {3, 4}, {3, 4}};
// Picks one of three rows of eight in alder_b13_gun_sequence. At level 0 nibbles 0 to 7 give row
// 0, 8 to 12 row 8 and 13 to 15 row 16; at level 15 row 16 takes nine of sixteen.
uint32_t alder_b13_gun_rows(uint32_t level, uint32_t nibble) {
  const uint32_t zeros = kGunRowCounts[level][0], eights = kGunRowCounts[level][1];
  return nibble < zeros ? 0 : nibble < zeros + eights ? 8 : 16;
}
// Sub-states for the gun: 2 is a burst, 4 a sweep. Row 0 holds three sweeps in eight, the other
// two rows four.
constexpr uint8_t alder_b13_gun_sequence[24] = {2, 4, 2, 2, 4, 2, 2, 4, 2, 2, 2, 4, 4, 2, 4, 4,
                                                4, 4, 2, 4, 2, 2, 4, 2};
constexpr uint8_t alder_b13_gun_random_dirs[4] = {17, 19, 21, 23};
constexpr uint8_t alder_b13_gun_sweep_dirs[6] = {16, 17, 18, 20, 22, 23};
struct Muzzle {
  uint8_t shot_direction;
  int8_t dx, dy;
};
// Indexed by gun direction minus 16. The shot direction is about half the gun's, because the shots
// move on a 16-direction table: 20 becomes 10, 24 becomes 12.
constexpr Muzzle kGunMuzzles[9] = {{8, 0, -25},  {9, -2, -23},  {9, -6, -19},  {9, -6, -19},  {10, -9, -13},
                                   {10, -9, -13}, {11, -12, -11}, {12, -16, -7}, {12, -16, -7}};
Muzzle GunMuzzle(uint32_t direction) {
  return direction >= 16 && direction <= 24 ? kGunMuzzles[direction - 16] : Muzzle{0, 0, 0};
}

// ---- Turret tables ----------------------------------------------------------------------------------

constexpr uint16_t alder_b13_turret_hp[2][5] = {{480, 560, 600, 720, 880}, {600, 720, 880, 1040, 1200}};
constexpr uint8_t alder_b13_turret_interval[16] = {130, 130, 130, 130, 120, 120, 120, 110,
                                                   110, 110, 100, 100, 90,  90,  80,  70};
constexpr uint16_t alder_b13_turret_shot_speed[16] = {768, 768, 768, 768, 800, 800, 800, 832,
                                                      832, 832, 864, 864, 896, 896, 1024, 1024};
// Keeps shots within 8 to 24; a turret at 9 also fires along 8.
uint32_t TurretShotDirection(uint32_t d) { return d <= 9 ? 8 : d <= 24 ? d : 24; }
struct Offset {
  int8_t dx, dy;
};
Offset TurretMuzzle(uint32_t d) {
  static constexpr Offset kMiddle[14] = {{10, -6},  {10, -8},   {10, -10},  {8, -12},  {6, -14},
                                         {4, -16},  {0, -18},   {0, -18},   {-4, -16}, {-6, -14},
                                         {-8, -12}, {-10, -10}, {-10, -8},  {-10, -6}};
  if (d <= 8) return {10, -8};
  if (d >= 23) return {-15, -8};
  // Only 9 to 22 reach this line, which are the table's 14 entries.
  return kMiddle[d - 9];
}

// ---- Auxiliary path ----------------------------------------------------------------------------------

struct AuxStep {
  int32_t dx, dy;
};
struct AuxPath {
  AuxStep step[29];
  constexpr AuxPath() : step{} {
    constexpr int32_t kFirst[8] = {-0x15000, -0x12000, -0x11000, -0x10000, -0x10000, -0x9000, -0x9000, -0x9000};
    // Then a sixteenth less every three steps, the last step the slowest.
    for (uint32_t i = 0; i < 29; ++i) {
      // dx holds for three steps at a time: steps 8 to 10 use -0x8000, 11 to 13 use -0x7000, and
      // 26 and 27 use -0x2000. Step 28 is set apart to end on -0x1000.
      const int32_t dx = i < 8 ? kFirst[i] : i < 28 ? -0x8000 + 0x1000 * int32_t((i - 8) / 3) : -0x1000;
      step[i] = {dx, 0x16000};
    }
  }
};
constexpr AuxPath alder_b13_aux_path;
static_assert(alder_b13_aux_path.step[28].dx == -0x1000 && alder_b13_aux_path.step[8].dx == -0x8000);
// The height at which an object ends its path, indexed by the wave itself. Waves start at 1, so
// entry 0 only keeps the numbering direct.
constexpr int16_t alder_b13_aux_limit[5] = {238, 238, 219, 212, 176};  // by wave 1-4

// ---- The gun (part 3) ------------------------------------------------------------------------------------

uint32_t Body() { return Parent(); }

// A gun or turret shot down: 50 frames of the shared burst, its points
// unless silent. True on the first frame.
bool BurstStart(uint32_t bcd) {
  // kObjStep2 marks the burst as begun, so points, script and sound come once. The caller uses the
  // true result for work that must also happen once, such as the gun's event bit.
  if (B(kObjStep2) != 0) return false;
  SetB(kObjStep2, 2);
  SetW(kObjPalette, 0);
  SetB(kStepTimer8, 50);
  Points(bcd);
  LargeScript(kScExplosion);
  Call(alder_se_84);
  return true;
}
void BurstTick() {
  Anim();
  if (CountDown(kStepTimer8)) SetState(6);
}

// Works for either parent of a turret: the body's mask tells who was in play at its arrival, the
// closing part's is 0 and gives the one-player row.
bool TwoPlayerParent(uint32_t parent) { return parent != 0 && B(parent, kPlayersMask) == 3; }

void alder_b13_gun_face() { LargeScript(kScBossGun + (B(kObjDirection) - 16) % 9); }

void alder_b13_gun_shot() {
  // Zero means that no shot is pending, so it is tested before the countdown. alder_b13_gun_fire
  // starts the delay.
  if (B(kShotDelay) == 0 || !CountDown(kShotDelay)) return;
  const Muzzle m = GunMuzzle(B(kObjDirection));
  if (!NewShot(0x81, 8, m.dx, m.dy)) return;
  SetTable(cpu.a4, alder_step_table16(0x400));
  wr8(cpu.a4 + kObjDirection, m.shot_direction);
  Request(52, PanWord(), 0);
  // Reached only when a shot was made, so a failed one is tried again after the next cooldown. The
  // sweep also lowers this count but does not read it; GunBurst loads 4 before it does.
  SetB(kShotsLeft, B(kShotsLeft) - 1);
}

// Starts a firing script and an 18-frame delay whenever the cooldown is at zero, then runs the
// delay. The cooldown must be longer than 18, or a new shot would restart the delay of the one
// pending. With 32, bursts fire every 33 frames.
void alder_b13_gun_fire(uint32_t cooldown) {
  if (B(kCooldown) != 0) {
    SetB(kCooldown, B(kCooldown) - 1);
  } else {
    SetB(kCooldown, cooldown);
    SetB(kShotDelay, 18);
    LargeScript(kScBossGunFiring + (B(kObjDirection) - 16) % 9);
  }
  alder_b13_gun_shot();
}

// One turn step toward a direction each time the delay runs out.
void TurnToward(uint32_t wanted, uint32_t delay) {
  // The wanted direction must differ from the current one, as both callers ensure: an equal one
  // would turn the gun one step down.
  if (!CountDown(kTurnDelay)) return;
  SetB(kTurnDelay, delay);
  const uint32_t d = B(kObjDirection);
  SetB(kObjDirection, wanted > d ? d + 1 : d - 1);
  alder_b13_gun_face();
}

void GunChoose() {
  if (Step() == 0) {
    SetW(kWait, alder_b13_gun_wait[Level()]);
    return SetStep(2);
  }
  if (!CountDownW(kWait)) return;
  // The row is drawn anew each time while the position runs on from 0 to 7 and wraps. At position
  // 1, row 0 gives entry 1, a sweep, and row 8 gives entry 9, a burst.
  const uint32_t row = alder_b13_gun_rows(Level(), Random() & 15);
  SetSub(alder_b13_gun_sequence[row + B(kPosition)]);
  SetB(kPosition, (B(kPosition) + 1) & 7);
  SetStep(0);
}

void GunBurst() {
  switch (Step()) {
    case 0:
      alder_b13_pick_target();
      SetStep(2);
      [[fallthrough]];
    case 2: {
      const uint32_t aim = Aim(TargetX(), TargetY());
      // The gun can face only 16 to 24. A player outside that range makes it wait 180 frames and
      // then fire a burst in one of four random directions.
      if (aim >= 16 && aim <= 24) {
        SetB(kWanted, aim);
        return SetStep(4);
      }
      SetW(kWait, 180);
      return SetStep(8);
    }
    case 4:
      if (B(kObjDirection) == B(kWanted)) {
        SetB(kShotsLeft, 4);
        SetB(kCooldown, 0);
        return SetStep(6);
      }
      return TurnToward(B(kWanted), 15);
    case 6:
      if (B(kShotsLeft) != 0) return alder_b13_gun_fire(32);
      SetSub(0);
      return SetStep(0);
    default:
      if (!CountDownW(kWait)) return;
      SetB(kWanted, alder_b13_gun_random_dirs[Random() & 3]);
      SetStep(4);
  }
}

// Fires once at each of the six directions. The gun turns down to 16 step by step, 15 frames a
// step, but jumps upward at once, so from 24 it takes eight steps before the first shot.
void GunSweep() {
  switch (Step()) {
    case 0:
      SetB(kSweepIndex, 0);
      SetB(kTurnDelay, 15);
      SetStep(2);
      [[fallthrough]];
    case 2: {
      if (B(kSweepIndex) > 5) {
        SetSub(0);
        return SetStep(0);
      }
      const uint32_t t = alder_b13_gun_sweep_dirs[B(kSweepIndex)], d = B(kObjDirection);
      if (t < d) return TurnToward(t, 15);
      if (t > d) {
        SetB(kObjDirection, t);
        return alder_b13_gun_face();
      }
      SetB(kSweepIndex, B(kSweepIndex) + 1);
      // The wait and the cooldown passed to alder_b13_gun_fire are both 38, so one stop has time
      // for the shot after 18 frames but not for a second. Clearing kCooldown starts that shot on
      // the next frame.
      SetW(kWait, 38);
      SetB(kCooldown, 0);
      return SetStep(4);
    }
    default:
      alder_b13_gun_fire(38);
      if (CountDownW(kWait)) SetStep(2);
  }
}

}  // namespace

void armoured_boss::alder_b13_gun() {
  const uint32_t body = Body();
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kObjTargetPriority, 3);
      SetB(kShotDelay, 0);
      SetB(kPosition, 0);
      SetB(kCooldown, 0);
      SetB(kSilent, 0);
      SetB(kObjDirection, 24);
      SetB(kTurnDelay, 15);
      SetW(kTarget, alder_link_of(Record(0)));
      SetW(kObjHitPoints, alder_b13_gun_hp[TwoPlayerParent(body) ? 1 : 0][Group5()]);
      return alder_b13_gun_face();
    case 2:
      alder_b13_hit_flash();
      // The third damage stage ends the gun even if it has hit points left, and then without
      // points.
      if (body == 0 || (B(body, kStageBits) & 0x04) != 0) {
        SetB(kSilent, 1);
        return SetStateLong(4);
      }
      FollowWithOffsets(body);
      Anim();
      switch (Sub()) {
        case 0:
          return GunChoose();
        case 2:
          return GunBurst();
        default:
          return GunSweep();
      }
    case 4:
      if (BurstStart(0x1000)) {
        // Part 10 of the armour watches for this bit together with the one from part 9.
        if (body != 0) SetB(body, kEvents, B(body, kEvents) | kGunDown);
        return;
      }
      if (body != 0) FollowWithOffsets(body);
      return BurstTick();
    default:
      return FreeB();
  }
}

// ---- The turrets (part 14) ---------------------------------------------------------------------------

namespace {

uint32_t TurretSet() { return B(kObjSubKind) >= 2 ? 1 : 0; }
// A set has 17 looks for directions 8 to 24. Sub-kind 1 uses the first set, 2 and 3 the second:
// sub-kind 2 at direction 24 gives first + 17 + 16.
uint32_t TurretLook(uint32_t first) {
  const uint32_t d = B(kObjDirection), clamped = d < 8 ? 8 : d > 24 ? 24 : d;
  return first + TurretSet() * 17 + clamped - 8;
}

// Turns by at most one step every 10 frames and stays within 8 to 24, choosing the player again
// each time. A look is loaded only when the direction changes.
void alder_b13_turret_aim() {
  if (B(kTurnPause) != 0) return SetB(kTurnPause, B(kTurnPause) - 1);
  if (!CountDown(kTurnDelay)) return;
  SetB(kTurnDelay, 10);
  alder_b13_pick_target();
  const uint32_t aim = Aim(TargetX(), TargetY()), d = B(kObjDirection);
  if (aim == d) return;
  if (aim < d && d > 8) SetB(kObjDirection, d - 1);
  else if (aim > d && d < 24) SetB(kObjDirection, d + 1);
  else return;
  LargeScript(TurretLook(kScBossTurret));
}

void alder_b13_turret_fire() {
  if (B(kNextShot) != 0) return SetB(kNextShot, B(kNextShot) - 1);
  SetB(kNextShot, alder_b13_turret_interval[Level()]);
  // The turret holds still for 30 frames, longer than the 15 before the shot, so the shot leaves
  // in the direction that the firing script shows.
  SetB(kTurnPause, 30);
  SetB(kShotDelay, 15);
  LargeScript(TurretLook(kScBossTurretFiring));
}

void alder_b13_turret_shot() {
  if (B(kShotDelay) == 0 || !CountDown(kShotDelay)) return;
  // The turret's record is noted before Take, and its direction and position are read through it
  // afterwards.
  const uint32_t turret = cpu.a6;
  if (!Take(alder_spawn_d11_here)) return;
  const uint32_t d = B(turret, kObjDirection);
  const Offset m = TurretMuzzle(d);
  wr8(cpu.a4 + kObjSubKind, 0);
  wr8(cpu.a4 + kObjDirection, TurretShotDirection(d));
  SetTable(cpu.a4, alder_step_table32(alder_b13_turret_shot_speed[Level()]));
  Place(cpu.a4, Px(turret) + m.dx, Py(turret) + m.dy);
  Call(alder_se_51);
}

}  // namespace

void armoured_boss::alder_b13_turret() {
  const uint32_t parent = Parent();
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kTurnPause, 0);
      SetB(kShotDelay, 0);
      SetB(kSilent, 0);
      SetB(kObjDirection, 24);
      SetB(kTurnDelay, 10);
      SetB(kNextShot, alder_b13_turret_interval[Level()]);
      SetW(kTarget, alder_link_of(Record(0)));
      SetW(kObjHitPoints, alder_b13_turret_hp[TwoPlayerParent(parent) ? 1 : 0][Group5()]);
      return LargeScript(TurretLook(kScBossTurret));
    case 2:
      alder_b13_hit_flash();
      // The parent is the body or the closing part. State 4 means that the body is destroyed or
      // the closing part has begun its sequence; the turret then goes without points.
      if (ParentState(parent) >= 4) {
        SetB(kSilent, 1);
        return SetStateLong(4);
      }
      FollowWithOffsets(parent);
      alder_b13_turret_aim();
      alder_b13_turret_fire();
      alder_b13_turret_shot();
      return Anim();
    case 4:
      if (BurstStart(0x500)) return;
      return BurstTick();
    default:
      return FreeB();
  }
}

// ---- Part 12: the closing sequence ---------------------------------------------------------------------

namespace {

void CloserFlash(bool offsets) {
  const uint32_t self = cpu.a6;
  if (!Take(alder_spawn_a3_here)) return;
  wr8(cpu.a4 + kObjTimer, 6);
  if (offsets) {
    wr16(cpu.a4 + 0x2a, 0);
    wr16(cpu.a4 + 0x28, 0);
  }
  // Puts the current object back after the spawn, so that the caller goes on with its own record.
  cpu.a6 = self;
}

void FlipVisible() { SetB(kObjVisible, B(kObjVisible) ^ 1); }

// Sinks past y 332, rides the scroll until it reaches 3328, releases the small enemy, makes the
// eight auxiliary objects and then paces their waves. State 6 follows and lets the scroll run
// again.
void Closing() {
  HitLarge();
  switch (Sub()) {
    case 0:
      if (Py() <= 332) return AddY(0xa000);
      Request(107, 0x1400, 0);
      return SetSub(2);
    case 2:
      if (rd16(cpu.a5 + kPosY2) < 3328) return Call(alder_obj_scroll_y);
      if (Take(alder_obj_alloc_c)) {
        wr8(cpu.a4 + kObjActive, 0x81);
        wr8(cpu.a4 + kObjKind, 51);
        Place(cpu.a4, Px(), Py() + 22);
      }
      return SetSub(4);
    case 4: {
      const uint32_t self = cpu.a6;
      // All eight are made at once and wait; the sub-kind decides in which wave one moves. The
      // link lets them read kWave and report back in kFinished.
      for (uint32_t sub_kind = 1; sub_kind <= 8; ++sub_kind) {
        if (!Take(alder_obj_alloc_aux)) break;
        wr8(cpu.a4 + kObjActive, 0x83);
        wr8(cpu.a4 + kObjKind, 13);
        wr8(cpu.a4 + kObjSubKind, sub_kind);
        wr32(cpu.a4 + kObjState, 0);
        wr8(cpu.a4 + kObjPart, 26);
        wr8(cpu.a4 + kObjPriority, 48);
        CopyPos(cpu.a4, self);
        wr16(cpu.a4 + kObjLink, alder_link_of(self));
      }
      SetSub(6);
      SetW(kStepTimer, 10);
      SetB(kWave, 1);
      SetB(kFinished, 0);
      LargeScript(kScBossClosing);
      return CloserFlash(false);
    }
    case 6:
      // Two reports end a wave, since two objects are left to move in each: 1 and 2 in the first,
      // then 3 and 4, 5 and 6, 7 and 8. Ten frames later the next wave starts; after the fourth,
      // kWave becomes 5 and the closing part blinks for 20 frames.
      if (B(kFinished) < 2) return FlipVisible();
      if (!CountDownW(kStepTimer)) return FlipVisible();
      SetW(kStepTimer, 10);
      SetB(kWave, B(kWave) + 1);
      if (B(kWave) == 5) {
        SetSub(8);
        return SetW(kStepTimer, 20);
      }
      FlipVisible();
      SetB(kFinished, 0);
      return CloserFlash(true);
    default:
      FlipVisible();
      if (CountDownW(kStepTimer)) SetState(6);
  }
}

}  // namespace

void armoured_boss::alder_b13_closer() {
  const uint32_t body = Body();
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      // The turret it carries reads this for its hit points.
      SetB(kPlayersMask, 0);
      LargeScript(kScBossCloser);
      Anim();
      // This third turret is linked to the closing part and not to the body, so it follows it and
      // ends when it enters state 4.
      if (NewPart(0x81, 13, 28, 13)) {
        wr8(cpu.a4 + kObjSubKind, 3);
        wr16(cpu.a4 + kOffsetX, uint32_t(-9));
        wr16(cpu.a4 + kOffsetY, uint32_t(-68));
      }
      return;
    case 2:
      // Starts the sequence on the body's retreat, or at once if the body is already gone.
      if (body == 0 || (B(body, kEvents) & kRetreat) != 0) return SetState(4);
      CopyPos(cpu.a6, body);
      return HitLarge();
    case 4:
      return Closing();
    default:
      Call(alder_scroll_deltas_resume);
      return FreeB();
  }
}

// ---- The auxiliary objects (part 13) -------------------------------------------------------------------

void armoured_boss::alder_b13_aux() {
  const uint32_t closer = Parent();
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kPathSteps, 0);
      if (closer != 0) CopyPos(cpu.a6, closer);
      return;
    case 2: {
      if (closer == 0) return SetState(6);
      const uint32_t wave = B(closer, kWave), sub_kind = B(kObjSubKind);
      // Wave 2 admits 2 to 4, but 2 has already run in wave 1, so only 3 and 4 move. The ranges
      // overlap without harm because an object that has finished is in state 4 or freed.
      if (sub_kind < wave || sub_kind > 2 * wave) return;
      const AuxStep& s = alder_b13_aux_path.step[B(kPathSteps) % 29];
      // Odd sub-kinds go left and even ones right by the same amount, so a pair spreads
      // symmetrically.
      AddX((sub_kind & 1) ? s.dx : -s.dx);
      AddY(s.dy);
      // The path ends at the wave's height limit or after 29 steps, whichever comes first.
      // kPathSteps has the same offset as the closing part's kWave, but it lies in the object's
      // own record.
      if (Py() < alder_b13_aux_limit[wave < 5 ? wave : 4]) {
        SetB(kPathSteps, B(kPathSteps) + 1);
        if (B(kPathSteps) < 29) return;
      }
      SetW(kStepTimer, 20);
      SetState(4);
      // Reported once, because the state has already moved on to 4. The object stays 20 more
      // frames before it is freed.
      SetB(closer, kFinished, B(closer, kFinished) + 1);
      return;
    }
    case 4:
      if (CountDownW(kStepTimer)) SetState(6);
      return;
    default:
      return Call(alder_obj_free_aux);
  }
}
