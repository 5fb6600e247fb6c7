// List C kinds 45, 49 and 50: the diving flyer that rises to a player's
// height and rushes at it firing a short burst, the pod that leaps from a
// carrier's wreck and grows a second hit box when it lands, and the
// walking carrier with its aiming turret; and the delay after which the
// carriers become live.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

// Drives three list C kinds as state machines on State and Sub: state 0 sets up, 2 runs and 4
// dies. The kind 50 carrier makes its turret, treats the turret's loss as its own, and on dying
// makes the kind 49 pod, which makes its hit box after landing; kObjLink ties turret to carrier
// and box to pod. Fields are offsets into the object's record, and one offset can serve different
// uses in different kinds or states, so it must be written anew before each use.
void alder_obj_live_after_delay() {
  // Byte 0x56 is a latch: once it is set, later calls leave kObjActive alone, so a value written
  // there afterwards is kept.
  if (B(0x56) != 0) return;
  if (!CountDownW(0x54)) return;
  SetB(0x56, 1);
  SetB(kObjActive, 0x81);
}

// ---- Kind 45: diving flyer ---------------------------------------------------------------------

namespace {

constexpr uint32_t kFireStep = 0x06, kDeathCount = 0x20, kRushSpeed = 0x28, kPhase = 0x60, kRushRight = 0x61,
                   kTarget = 0x62, kFiring = 0x64, kShotWait = 0x65, kShotsLeft = 0x66;
// Scripts: flying, hovering, turning, flying right, slowing and leaving
// (left, right).
constexpr uint32_t kFlying = 0, kHovering = 1, kTurning = 2, kFlyingRight = 3, kSlowing = 4, kLeaving = 6;

// By the players' state bytes: of two, the one farther from the flyer's
// height (the first on a tie).
uint32_t DiverTarget() {
  const uint32_t target =
      ChoosePlaying([] { return Apart(Py(Record(1)), Py()) > Apart(Py(Record(0)), Py()); });
  // Kept as a link word so that Target() finds the same player on later passes without choosing
  // again.
  SetW(kTarget, alder_link_of(target));
  return target;
}
uint32_t Target() { return alder_object_at(W(kTarget)); }

// The first call draws the burst and aims; later calls count down to the shots. A burst of 3 fires
// 40, 60 and 80 passes after the draw.
void DiverFire() {
  if (B(kFireStep) == 0) {
    SetB(kFireStep, 2);
    SetB(kShotsLeft, alder_burst_sizes[Level()][Random() & 15]);
    // A drawn size of zero, or a target less than 32 pixels away sideways, cancels the burst.
    // Clearing kFiring is enough, since DiverRun then stops calling here.
    if (B(kShotsLeft) == 0 || Apart(Px(Target()), Px()) < 32) return SetB(kFiring, 0);
    SetTable(alder_level_shot_table());
    SetB(kObjDirection, AimAt(DiverTarget()));
    SetB(kShotWait, 40);
    return;
  }
  if (!CountDown(kShotWait)) return;
  SetB(kShotWait, 20);
  // The last count ends the burst but does not return, so the shot that used it up is still
  // spawned below.
  if (CountDown(kShotsLeft)) {
    SetB(kFiring, 0);
    SetB(kFireStep, 0);
  }
  Call(alder_spawn_d11_here);
  // With no object made the shot is lost, not put off: its count has already been taken.
  if (cpu.result == 0) return;
  wr8(cpu.a4 + kObjSubKind, 0);
  // The direction was fixed when the burst was drawn, so its shots fly parallel even if the player
  // moves.
  wr8(cpu.a4 + kObjDirection, B(kObjDirection));
  SetTable(cpu.a4, L(kObjStepTable));
}

void Rush(uint32_t phase) {
  SetSub(10);
  SetB(kFiring, 1);
  SetB(kPhase, phase);
}

void DiverRun() {
  HitSmall();
  Anim();
  Call(alder_obj_visible_32);
  Cull32();
  // Tested before the switch, so firing begins on the pass after Rush sets the flag.
  if (B(kFiring) != 0) DiverFire();
  const bool right = B(kRushRight) != 0;
  switch (Sub()) {
    case 0:
      AddX(-0x26000);
      if (Px() <= 256) {
        SetSub(2);
        Script(alder_kind_script(45, kHovering));
      }
      return;
    case 2:
      SetL(kRushSpeed, 0x6000);
      DiverTarget();
      return SetSub(4);
    case 4: {
      // The climb ends within 8 pixels of the target's height. It goes upward only, so for a
      // target lower down the limit of 40 further on ends it.
      if (Apart(Py(Target()), Py()) <= 8) return SetSub(6);
      AddY(-int32_t(L(kRushSpeed)));
      SetL(kRushSpeed, L(kRushSpeed) + 0x2000);
      if (Py() <= 40) SetSub(6);
      return;
    }
    case 6:
      // The climb left its own speed in this field, so the rush must start again from 0x6000.
      SetL(kRushSpeed, 0x6000);
      // A target to the left or straight above or below is rushed at once; one to the right costs
      // a 22-pass turn first.
      if (Px(Target()) <= Px()) {
        Rush(42);
        return Script(alder_kind_script(45, kFlying));
      }
      SetSub(8);
      SetB(kRushRight, 1);
      SetB(kPhase, 22);
      return Script(alder_kind_script(45, kTurning));
    case 8:
      if (CountDown(kPhase)) {
        Rush(42);
        Script(alder_kind_script(45, kFlyingRight));
      }
      return;
    case 10:
      AddX(right ? int32_t(L(kRushSpeed)) : -int32_t(L(kRushSpeed)));
      // The speed has no cap but the 42 passes of the rush: the last step is 0x6000 + 41 * 0x2000
      // = 0x58000, or 5.5 pixels in 16.16.
      SetL(kRushSpeed, L(kRushSpeed) + 0x2000);
      if (CountDown(kPhase)) {
        SetSub(12);
        SetB(kPhase, 22);
        // The right-hand script directly follows the left-hand one, so the flag is added as an
        // index: 4 or 5 here, 6 or 7 when leaving.
        Script(alder_kind_script(45, kSlowing + right));
      }
      return;
    case 12:
      if (CountDown(kPhase)) {
        SetSub(14);
        Script(alder_kind_script(45, kLeaving + right));
      }
      return;
    case 14:
      return SetPx(Px() + (right ? 6 : -6));
  }
}

}  // namespace

void alder_kind_c45() {
  switch (State()) {
    case 0:
      SetB(kObjActive, 0x81);
      SetB(kFiring, 0);
      SetB(kRushRight, 0);
      SetW(kObjHitPoints, 0);
      SetB(kObjPriority, 17);
      // A nonzero sub-kind flies left until x is 256 or less; sub-kind 0 starts hovering where it
      // was placed.
      if (B(kObjSubKind) != 0) {
        SetSub(0);
        Script(alder_kind_script(45, kFlying));
      } else {
        SetSub(2);
        Script(alder_kind_script(45, kHovering));
      }
      return SetState(2);
    case 2:
      return DiverRun();
    case 4:
      // This state runs for 58 passes, so byte 0x07 keeps the kill, the score and the sound to the
      // first of them.
      if (B(0x07) == 0) {
        SetB(0x07, 2);
        CountKill();
        SetW(kDeathCount, 58);
        Score(0x0100);
        Call(alder_se_84);
        Script(alder_explosion_script());
      }
      if (CountDownW(kDeathCount)) SetState(6);
      return Anim();
    case 6:
      return alder_obj_free_c();
  }
}

// ---- Kind 49: leaping pod and its hit box -----------------------------------------------------------

namespace {

// kLandWait is a word that also covers the byte at 0x21. kPodBlast can reuse that byte because the
// landing wait is not read once the pod is dying.
constexpr uint32_t kLandWait = 0x20, kPodBlast = 0x21, kLanding = 0x50, kHalfHp = 0x54;
// Scripts: leaping, landing, standing, damaged, wreck; the hit box's.
constexpr uint32_t kLeaping = 0, kLanded = 1, kStanding = 1, kDamaged = 2, kWreck = 3, kBoxScript = 5;

void PodSetUp() {
  static constexpr int16_t kHp[2][7] = {{280, 300, 320, 340, 360, 400, 420}, {420, 450, 480, 510, 540, 600, 630}};
  SetB(kObjActive, 0x02);
  SetW(kObjHitPoints, TwoRowHp(kHp));
  SetW(kHalfHp, W(kObjHitPoints) / 2);
  SetB(kObjFlash, 0);
  SetW(kObjPalette, 0);
  SetB(kObjPriority, 17);
  // Remembers the starting height as the ground line, in 16.16 so that fractions of the scroll are
  // not lost.
  SetL(kLanding, uint32_t(Py()) << 16);
  // PodStep expects this speed to begin positive and to turn negative at the top of the leap.
  SetW(0x28, 0x400);
  SetW(0x2c, 32);
  Script(alder_kind_script(49, kLeaping));
  SetState(2);
}

// Whether the pod is still there (it frees itself when its hit box cannot
// be made).
bool PodStep() {
  switch (Sub()) {
    case 0:
      SetPx(Px() + 1);
      Call(alder_obj_accel_y_sub);
      // The pod takes its live value only on the way down; until then it keeps the 0x02 from
      // set-up.
      if (SW(0x28) < 0) SetB(kObjActive, 0x81);
      // The ground line moves with the scroll; a fixed line would make the pod land too high or
      // too low on a moving background.
      SetL(kLanding, L(kLanding) - rd32(cpu.a5 + kDeltaY2));
      // The whole pixels are the upper half of the long, at +2, and are read as signed because the
      // line can scroll past zero.
      if (Py() >= sx16(W(kLanding + 2))) {
        SetSub(2);
        SetW(kLandWait, 20);
        Script(alder_kind_script(49, kLanded));
      }
      return true;
    case 2:
      if (!CountDownW(kLandWait)) return true;
      if (!Make(alder_obj_alloc_c, 0x02, 49, 2, Px(), Py())) {
        alder_obj_free_c();
        return false;
      }
      // The box starts with what the pod has left at this moment, not with a full count.
      wr16(cpu.a4 + kObjHitPoints, W(kObjHitPoints));
      LinkNew();
      SetSub(4);
      Script(alder_kind_script(49, kStanding));
      return true;
    case 4:
      SetPx(Px() + 1);
      Call(alder_obj_scroll_y);
      // The change is one-way, since sub 6 never tests again. With 280 points the half is 140, so
      // 139 is the first count that triggers it; the signed compare also catches counts below
      // zero.
      if (SW(kObjHitPoints) < SW(kHalfHp)) {
        SetSub(6);
        Script(alder_kind_script(49, kDamaged));
      }
      return true;
    case 6:
      SetPx(Px() + 1);
      Call(alder_obj_scroll_y);
      return true;
  }
  return true;
}

void PodRun() {
  // A false result means the pod has been freed, so nothing below may touch its record.
  if (!PodStep()) return;
  HitSmall();
  Flash();
  Anim();
  Call(alder_obj_visible_32);
  Cull32();
}

// The pod's kill counts and scores only with its bonus item made: a full
// list F leaves it without either.
void PodDown() {
  if (Sub() == 0) {
    // Sub and the timer are set before the item is tried, so a pod that cannot make its item still
    // runs out its 50 passes and is freed.
    SetSub(2);
    SetB(kPodBlast, 50);
    if (!Make(alder_obj_alloc_f, 0x81, 3, 5, Px(), Py() - 32)) return Anim();
    CountKill();
    Score(0x18000);
    SetW(kObjPalette, 0);
    SetB(kObjActive, 0x02);
    Call(alder_se_76);
    return Script(alder_kind_script(49, kWreck));
  }
  if (CountDown(kPodBlast)) SetState(6);
  Anim();
}

void HitBox() {
  switch (State()) {
    case 0:
      SetB(kObjFlash, 0);
      SetW(kObjPalette, 0);
      Script(alder_kind_script(49, kBoxScript));
      return SetState(2);
    case 2: {
      HitSmall();
      Flash();
      const uint32_t pod = Link(kObjLink);
      // The pod must be checked before its position is read, and the box goes when the pod goes.
      if (MainGone(pod)) return alder_obj_free_c();
      Place(cpu.a6, Px(pod) + 2, Py(pod));
      Anim();
      Call(alder_obj_visible_32);
      return Cull32();
    }
    // A box in another state, such as one shot down, is freed with no score of its own.
    default:
      return alder_obj_free_c();
  }
}

}  // namespace

void alder_kind_c49() {
  // CarrierDown makes the pod with sub-kind 0 and PodStep makes the box with 2, so the sign test
  // tells them apart.
  if (SB(kObjSubKind) > 0) return HitBox();
  RunStates(PodSetUp, PodRun, PodDown);
}

// ---- Kind 50: patrol carrier and its turret ---------------------------------------------------------

namespace {

// kDelay and kLive are the 0x54 and 0x56 that alder_obj_live_after_delay uses, so they cannot be
// moved without changing that routine too.
constexpr uint32_t kLife = 0x20, kHalf = 0x50, kDelay = 0x54, kLive = 0x56, kFromRight = 0x57, kCheckWait = 0x5a,
                   kTurnLock = 0x5b, kLockWait = 0x5c, kTargetPriority = 0x3d;
// Carrier scripts: walking, damaged, wreck, burning (the turret shows its
// barrel's direction).
constexpr uint32_t kWalking = 0, kCarrierDamaged = 1, kCarrierWreck = 2, kBurning = 3;

}  // namespace

// Chooses a direction from the distance to a player every check_frames passes, then walks and
// turns at the edges. Direction 0 adds to x and 1 takes from it.
void kit::CarrierPatrolStep(const CarrierPatrol& p) {
  if (CountDown(kCheckWait)) {
    SetB(kCheckWait, p.check_frames);
    const int32_t x = Px();
    const uint32_t players = rd8(cpu.a5 + kPlayersStarted);
    int32_t d;
    if (players != 3) {
      d = Apart(x, Px(Record(players == 1 ? 0 : 1)));
    } else {
      const int32_t x1 = Px(Record(0)), x2 = Px(Record(1));
      // With two players, the first one found to the right counts, even if the other is nearer: at
      // x 300 with players at 350 and 310 the distance is 50. Only when neither is to the right
      // does the nearer count.
      if (x1 > x) {
        d = x1 - x;
      } else if (x2 > x) {
        d = x2 - x;
      } else {
        d = x - (Apart(x, x1) <= Apart(x, x2) ? x1 : x2);
      }
    }
    SetB(kObjDirection, d > 112 ? 1 : 0);
  }
  AddX(B(kObjDirection) == 0 ? 0x20000 : -p.back_speed);
  // While the lock runs the edge test is skipped. Without it, a carrier still past the edge would
  // flip again on each pass and never get away.
  if (B(kTurnLock) != 0) {
    if (!CountDown(kLockWait)) return;
    SetB(kTurnLock, 0);
  }
  if (Px() <= p.left_edge || Px() > p.right_edge) {
    SetB(kObjDirection, B(kObjDirection) ^ 1);
    // Puts the distance check off by 60 passes, longer than the 30-pass lock, so that it does not
    // undo the turn at the edge.
    SetB(kCheckWait, B(kCheckWait) + 60);
    SetB(kTurnLock, 1);
    SetB(kLockWait, 30);
  }
}

namespace {

constexpr CarrierPatrol kCarrierPatrol{110, 0x13200, 112, 416};

// The turret's state when the carrier has one; a carrier that found no slot
// for its turret goes on as if the turret lived.
bool TurretGone() {
  if (W(kObjLink) == 0) return false;
  const uint32_t turret = Link(kObjLink);
  // Only state 6 counts as gone; in state 4 the turret is still on its way out.
  return turret != 0 && State(turret) > 4;
}
bool TurretDamaged() {
  const uint32_t turret = W(kObjLink) != 0 ? Link(kObjLink) : 0;
  // The carrier's own half serves for the turret too, because CarrierSetUp gives both the same hit
  // points.
  return turret != 0 && SW(turret, kObjHitPoints) < SW(kHalf);
}

void CarrierSetUp() {
  SetW(kDelay, 60);
  SetB(kLive, 0);
  SetB(kTurnLock, 0);
  SetB(kLockWait, 0);
  // A wait of 1 makes the first patrol step measure the distance at once.
  SetB(kCheckWait, 1);
  SetB(kFromRight, Px() >= 336 ? 1 : 0);
  SetB(kObjPriority, 18);
  if (rd8(cpu.a5 + kListC.free_count) == 0) {
    // With list C full, set-up stays in state 0 and tries again next pass, using Sub to count the
    // failures. Starting from 0, the sixth failure brings it to 12 and the carrier gives up.
    SetSub(Sub() + 2);
    if (Sub() >= 12) alder_obj_free_c();
    return;
  }
  static constexpr int16_t kHp[2][7] = {{680, 720, 760, 820, 860, 920, 980},
                                        {1020, 1080, 1140, 1230, 1290, 1380, 1470}};
  SetW(kObjHitPoints, TwoRowHp(kHp));
  SetW(kHalf, W(kObjHitPoints) / 2);
  SetB(kObjFlash, 0);
  SetW(kObjPalette, 0);
  // Cleared before the turret is tried, because a zero link is what tells TurretGone and
  // TurretDamaged that there is no turret.
  SetW(kObjLink, 0);
  if (Make(alder_obj_alloc_c, 0x81, 50, 2, Px(), Py())) {
    wr8(cpu.a4 + kObjPriority, 16);
    wr8(cpu.a4 + kTargetPriority, 4);
    wr16(cpu.a4 + kObjHitPoints, W(kObjHitPoints));
    LinkNew();
    // The link must run both ways: the turret follows the carrier, and the carrier watches the
    // turret.
    SetW(kObjLink, alder_link_of(cpu.a4));
  }
  SetState(2);
  // Sub may still hold the count of failed tries, while CarrierRun expects to start from 0.
  SetSub(0);
  SetW(kLife, 19600);
  Script(alder_kind_script(50, kWalking));
}

void CarrierRun() {
  // The lifetime stands first so that it counts on each pass. When it runs out, the carrier dies
  // just as if its turret had been lost.
  if (CountDownW(kLife) || TurretGone()) {
    SetState(4);
    return SetSub(0);
  }
  switch (Sub()) {
    case 0:
      Call(alder_obj_live_after_delay);
      if (B(kFromRight) != 0) {
        if (Px() >= 336) SetPx(Px() - 2);
        // x is read again after the step, so the patrol begins as soon as 336 is crossed: from 337
        // the step gives 335 and moves on to sub 2.
        if (Px() < 336) SetSub(2);
      } else {
        if (Px() < 336) SetPx(Px() + 2);
        if (Px() >= 336) SetSub(2);
      }
      Anim();
      break;
    case 2:
      if (TurretDamaged() || SW(kObjHitPoints) < SW(kHalf)) {
        SetSub(4);
        Script(alder_kind_script(50, kCarrierDamaged));
        break;
      }
      CarrierPatrolStep(kCarrierPatrol);
      Anim();
      break;
    case 4:
      CarrierPatrolStep(kCarrierPatrol);
      Anim();
      break;
  }
  HitSmall();
  Flash();
  Call(alder_obj_scroll_y);
  Call(alder_obj_visible_32);
  Call(alder_obj_cull_64);
}

void CarrierDown() {
  SetPx(Px() - 7);
  switch (Sub()) {
    case 0:
      SetW(kObjPalette, 0);
      // The score and the sound need both the pod and the list A object; the kill below is counted
      // either way.
      if (Make(alder_obj_alloc_c, 0x81, 49, 0, Px(), Py())) {
        wr8(cpu.a4 + kTargetPriority, 3);
        if (Make(alder_obj_alloc_a, 0x02, 12, 5, Px(), Py())) {
          Call(alder_se_76);
          Score(0x1800);
        }
      }
      CountKill();
      SetSub(2);
      SetW(kLife, 180);
      Script(alder_kind_script(50, kCarrierWreck));
      break;
    case 2:
      if (CountDownW(kLife)) {
        SetSub(4);
        SetW(kLife, 50);
        Script(alder_kind_script(50, kBurning));
      } else {
        Anim();
      }
      break;
    case 4:
      if (CountDownW(kLife)) SetState(6);
      Anim();
      break;
  }
  Call(alder_obj_cull_64);
}

// ---- The turret ----

constexpr uint32_t kHeight = 0x28, kAimWait = 0x3b, kBobWait = 0x52, kBobPhase = 0x53, kFireWait = 0x5d,
                   kFireDelay = 0x5e, kWanted = 0x5f;

struct Muzzle {
  int8_t dx, dy;
};
// Indexed by direction minus 16, so the nine entries hold only while the barrel stays within 16 to
// 24.
constexpr Muzzle kTurretMuzzles[9] = {{-1, -33},  {-5, -33},  {-5, -33},  {-11, -30}, {-11, -30},
                                      {-15, -26}, {-17, -23}, {-16, -18}, {-16, -18}};

}  // namespace

// Returns true on the one pass when a shot is due and leaves firing to the caller. Aiming, the
// decision to fire and the delay before the shot run on separate counters.
bool kit::TurretAimAndFire() {
  if (CountDown(kAimWait)) {
    SetB(kAimWait, 32);
    SetB(kWanted, AimAt(TurretTarget()));
    const uint32_t d = B(kObjDirection);
    if (B(kWanted) != d) {
      const uint32_t next = B(kWanted) < d ? d - 1 : d + 1;
      // The barrel moves one step per aim and stops at 16 and 24. From 24 toward 20 it takes four
      // aims; a wanted 28 leaves it at 24.
      SetB(kObjDirection, next < 16 ? 16 : next > 24 ? 24 : next);
      Script(alder_direction_script(B(kObjDirection)));
    }
  }
  if (CountDown(kFireWait)) {
    SetB(kFireWait, 48);
    // Fires only when the barrel has reached the wanted direction, so a player outside its range
    // is not shot at.
    if (B(kWanted) == B(kObjDirection)) {
      SetB(kFireDelay, 8);
      Script(alder_direction_script(B(kObjDirection)));
    }
  }
  // Zero means no shot is pending, so the counter must not be run then.
  return B(kFireDelay) != 0 && CountDown(kFireDelay);
}

uint32_t kit::TurretTarget() {
  const uint32_t players = rd8(cpu.a5 + kPlayersStarted);
  if (players != 3) return Record(players == 1 ? 0 : 1);
  if (Px(Record(0)) < Px()) return Record(0);
  if (Px(Record(1)) < Px()) return Record(1);
  return Record(0);
}

namespace {

void TurretSetUp() {
  SetB(kBobWait, 3);
  SetB(kBobPhase, 0);
  SetW(kHeight, 33);
  SetB(kObjDirection, 24);
  SetB(kAimWait, 60);
  SetB(kFireWait, 1);
  SetB(kFireDelay, 0);
  // 0 lies outside the barrel's range, so no shot can be readied before the first aim.
  SetB(kWanted, 0);
  SetB(kObjFlash, 0);
  SetW(kObjPalette, 0);
  Script(alder_direction_script(24));
  SetState(2);
}

void TurretRun() {
  if (CountDown(kBobWait)) {
    const bool was_set = (B(kBobPhase) & 1) != 0;
    SetB(kBobPhase, B(kBobPhase) ^ 1);
    // The height swings between 33 and 32: 4 passes at the lower value, then 8 at the higher.
    SetW(kHeight, W(kHeight) + (was_set ? 1 : -1));
    SetB(kBobWait, was_set ? 8 : 4);
  }
  const uint32_t carrier = Link(kObjLink);
  if (MainGone(carrier)) return SetState(4);
  // Placed before the hit check, so that hits are tested where the carrier has now brought the
  // turret.
  Place(cpu.a6, Px(carrier), Py(carrier) - SW(kHeight));
  HitSmall();
  Flash();
  if (TurretAimAndFire()) {
    static constexpr uint16_t kSpeeds[5] = {0x300, 0x320, 0x340, 0x360, 0x400};
    const uint32_t d = B(kObjDirection);
    const Muzzle& m = kTurretMuzzles[d - 16];
    if (FireShot(11, 0, Px() + m.dx, Py() + m.dy, d, alder_step_table32(kSpeeds[LevelBand({3, 7, 11, 14, 15})]))) {
      Call(alder_se_52);
    }
  }
  Anim();
  Call(alder_obj_visible_32);
  Call(alder_obj_cull_64);
}

}  // namespace

void alder_kind_c50() {
  if (B(kObjSubKind) / 2 == 0) return RunStates(CarrierSetUp, CarrierRun, CarrierDown);
  switch (State()) {
    case 0:
      return TurretSetUp();
    case 2:
      return TurretRun();
    case 4:
      // Staying in state 6 for a pass lets the carrier's TurretGone see it before the default case
      // frees the turret and its state can no longer be read.
      return SetState(6);
    default:
      return alder_obj_free_c();
  }
}
