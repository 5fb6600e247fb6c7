// List C kinds 19 and 20: the land vehicle with its turret, and the
// hovering gunship with its swivelling gun. Each is a body and a gun of
// the same kind; the body takes its gun at set-up or gives up.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

// ---- Kind 19: turret vehicle ------------------------------------------------------------------

namespace {

constexpr uint32_t kMode = 0x3b, kCycle = 0x20, kCount = 0x21, kSpeedX = 0x2a, kFacing = 0x50, kCyclesLeft = 0x51,
                   kLeaveAt = 0x54, kTurretDy = 0x58, kTurretDx = 0x5a;
constexpr uint32_t kDriveStep = 0x06;

void VehicleSetUp() {
  SetState(2);
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 30);
  SetW(kCycle, 100);
  SetB(kFacing, 0);
  SetW(kSpeedX, uint32_t(-1));
  SetW(kTurretDy, 0);
  SetW(kTurretDx, 0);
  SetB(kObjFlash, 0);
  const uint32_t level = Level();
  SetW(kObjHitPoints, level <= 3 ? 40 : level <= 9 ? 60 : 80);
  static constexpr uint8_t kCycles[16] = {2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 5};
  // Of the 16 equally indexed entries four give 2 cycles, eight give 3, three give 4 and one gives
  // 5.
  SetB(kCyclesLeft, kCycles[Random() & 15]);
  Script(alder_kind_script(19, 0));
  if (!Take(alder_obj_alloc_c)) return alder_obj_free_c();
  const uint32_t turret = cpu.a4;
  wr8(turret + kObjActive, 0x81);
  wr8(turret + kObjKind, 19);
  // A nonzero kMode is what sends this object to Turret instead of the vehicle's states.
  wr8(turret + kMode, 2);
  wr16(turret + kObjLink, alder_link_of(cpu.a6));
  wr16(turret + kObjHitPoints, W(kObjHitPoints));
  CopyPos(turret, cpu.a6);
}

// Step 0 drives one pixel a frame for 100 frames, step 2 idles for a frame, and step 4 is the
// departure, which has no way back. With kCyclesLeft at 2 the vehicle drives two stretches of 100
// frames and then leaves.
void Drive() {
  switch (B(kDriveStep)) {
    case 0: {
      SetPx(Px() + SW(kSpeedX));
      if (!CountDownW(kCycle)) return;
      SetW(kCycle, 100);
      SetB(kCyclesLeft, B(kCyclesLeft) - 1);
      if (B(kCyclesLeft) == 0) {
        SetB(kDriveStep, 4);
        SetTable(alder_step_table32(0xc0));
        SetW(kLeaveAt, 0);
        // Direction 24 is left. Velocity works from the table and the direction, so both are set
        // before it is called.
        SetB(kObjDirection, 24);
        Velocity();
        SetW(kCycle, 7);
        // Script 2 goes with a turret seat 3 pixels further left and 2 higher; Turret adds these
        // offsets to the body's position every frame.
        SetW(kTurretDy, uint32_t(-2));
        SetW(kTurretDx, uint32_t(-3));
        SetB(kFacing, 0);
        return Script(alder_kind_script(19, 2));
      }
      // Set before the early return below, so the idle frame comes after each stretch whether or
      // not the vehicle turns.
      SetB(kDriveStep, 2);
      Call(alder_pick_player_c);
      const uint32_t d = AimAt(cpu.a1);
      // Directions 0-16 are the right half and 16-32 the left. Straight up, 16, counts for both,
      // so it turns the vehicle from either facing; 0 turns it only when it faces left.
      const bool turn = B(kFacing) == 0 ? d <= 16 : d >= 16;
      if (!turn) return;
      const bool right = B(kFacing) == 0;
      SetB(kFacing, right ? 1 : 0);
      SetW(kSpeedX, right ? 1 : uint32_t(-1));
      return Script(alder_kind_script(19, right ? 1 : 0));
    }
    case 2:
      SetB(kDriveStep, 0);
      return;
    case 4: {
      static constexpr uint16_t kLeaving[8] = {0xe0, 0x100, 0x140, 0x180, 0x1c0, 0x200, 0x220, 0x240};
      MoveVelocity();
      if (!CountDownW(kCycle)) return;
      SetW(kCycle, 7);
      // kLeaveAt grows by 4 per speed-up, so dividing by 4 gives the entry: 0 is 0xe0 and 28 is
      // 0x240, the last. It then stays at 32 and the vehicle goes on at that speed.
      if (W(kLeaveAt) <= 28) {
        SetTable(alder_step_table32(kLeaving[W(kLeaveAt) / 4]));
        SetW(kLeaveAt, W(kLeaveAt) + 4);
        Velocity();
      }
      return;
    }
  }
}

void VehicleRun() {
  Drive();
  HitSmall();
  Flash();
  Anim();
  // Adding 16 and wrapping to 16 bits checks both vertical limits at once: y from -16 to 272
  // stays, while -17 becomes 0xffff and ends the vehicle.
  if (Px() < 32 || ((W(kObjYInt) + 16) & 0xffff) > 288) SetState(6);
}

void VehicleDown() {
  // Sub is 0 only on the first frame down, so the score, the kill and the item are handed out
  // once; later frames just run the explosion.
  if (Sub() != 0) return ExplodeTick(kCount);
  Call(alder_se_84);
  CountKill();
  DropItem(2);
  SetSub(2);
  SetW(kObjPalette, 0);
  SetPy(Py() - 16);
  Score(0x0300);
  // kCount is the low byte of the kCycle word. It can be reused because Drive no longer runs in
  // this state.
  Explode(kCount, 37);
}

// The barrel sweeps the upper half from left (index 0) to right (10).
struct Barrel {
  // direction is the barrel's aim in 32 steps and picks its script; shot is the heading in 16
  // steps, about half of it, for the shot's 16-step table. dx and dy place the muzzle relative to
  // the turret: index 5 points straight up with direction 16, shot 8 and a muzzle 32 pixels
  // higher.
  uint8_t direction, shot;
  int8_t dx, dy;
};
constexpr Barrel kBarrels[11] = {{24, 12, -16, -22}, {22, 11, -16, -25}, {20, 10, -13, -28}, {19, 10, -9, -31},
                                 {18, 9, -5, -32},   {16, 8, 2, -32},    {14, 7, 7, -32},    {13, 6, 11, -31},
                                 {12, 6, 15, -28},   {10, 5, 18, -25},   {8, 4, 18, -22}};
// Offset 0x51 is the cycle count in the body and the wait in the turret. The two are separate
// objects, so the uses do not meet.
constexpr uint32_t kTurretWait = 0x51, kMeasured = 0x52, kBarrel = 0x60;

void SetBarrel() {
  const uint32_t b = B(kBarrel) <= 10 ? B(kBarrel) : 10;
  SetB(kObjDirection, kBarrels[b].direction);
  Script(alder_direction_script(kBarrels[b].direction));
}

void TurretFires() {
  // With no free object the shot is left out, but the sound and the spawned effect still follow.
  if (Take(alder_obj_alloc_d)) {
    static constexpr uint16_t kSpeeds[8] = {0x2c0, 0x300, 0x320, 0x340, 0x360, 0x380, 0x400, 0x430};
    const Barrel& b = kBarrels[B(kBarrel) <= 10 ? B(kBarrel) : 10];
    const uint32_t shot = cpu.a4;
    wr8(shot + kObjActive, 0x81);
    wr8(shot + kObjKind, 8);
    Place(shot, Px() + b.dx, Py() + b.dy);
    wr8(shot + kObjDirection, b.shot);
    // Eight speeds cover levels 0-15 in pairs: level 5 takes entry 2, 0x320. A level of 16 or more
    // would read past the table.
    SetTable(shot, alder_step_table16(kSpeeds[Level() / 2]));
  }
  Call(alder_se_52);
  Call(alder_spawn_a28_here);
  if (cpu.result != 0) SetPy(cpu.a4, Py(cpu.a4) + 24);
}

// Sub 0 turns the barrel, 2 waits 5 frames and fires, 4 waits 10, and 6 waits 40 before aiming
// starts again. The wait of 1 set on leaving 6 makes the next aim come at once.
void TurretAim() {
  switch (Sub()) {
    case 0:
      if (CountDown(kTurretWait)) {
        SetB(kTurretWait, 20);
        Call(alder_pick_player_c);
        SetB(kMeasured, AimAt(cpu.a1));
        if (B(kMeasured) != B(kObjDirection)) {
          // Directions fall as the barrel index rises, so a smaller target direction needs a
          // higher index. From index 0, direction 24, a target at 20 moves the barrel to index 1,
          // direction 22.
          if (B(kMeasured) < B(kObjDirection)) {
            if (B(kBarrel) < 10) SetB(kBarrel, B(kBarrel) + 1);
          } else if (B(kBarrel) > 0) {
            SetB(kBarrel, B(kBarrel) - 1);
          }
          SetBarrel();
        }
      }
      // At the target's direction or one step below it.
      if (((B(kObjDirection) - ((B(kMeasured) - 1) & 31)) & 0xff) <= 1) {
        // The one-step tolerance is needed because the barrel skips some directions: a target at
        // 23 is met by barrel 22. A target below the arc, such as 4, matches no barrel, so the
        // turret holds fire.
        SetSub(2);
        SetB(kTurretWait, 5);
      }
      return;
    case 2:
      if (CountDown(kTurretWait)) {
        SetSub(4);
        SetB(kTurretWait, 10);
        TurretFires();
      }
      return Anim();
    case 4:
      if (CountDown(kTurretWait)) {
        SetSub(6);
        SetB(kTurretWait, 40);
      }
      return Anim();
    case 6:
      if (CountDown(kTurretWait)) {
        SetSub(0);
        SetB(kTurretWait, 1);
        SetBarrel();
      }
      return;
  }
}

void Turret() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 31);
      SetB(kObjFlash, 0);
      SetB(kBarrel, 0);
      SetB(kTurretWait, 1);
      SetB(kMeasured, 0);
      return Script(alder_kind_script(19, 3));
    case 2: {
      const uint32_t body = Link(kObjLink);
      // Without its body the turret goes to state 6 and is freed on its next run.
      if (MainGone(body)) {
        SetState(6);
        SetSub(0);
        return;
      }
      Place(cpu.a6, Px(body) + SW(body, kTurretDx), Py(body) + SW(body, kTurretDy));
      // Wrapping lets one comparison cover both sides: the turret aims and can be hit only with x
      // from 56 to 456. It has already been moved with the body by then.
      if (((W(kObjXInt) - 56) & 0xffff) > 400) return;
      TurretAim();
      HitSmall();
      return Flash();
    }
    // The turret has its own hit points and can be shot off alone; it scores here, and the
    // vehicle's code does not look at it.
    case 4:
      if (Sub() != 0) return ExplodeTick(kCount);
      Call(alder_se_84);
      CountKill();
      SetSub(2);
      SetPy(Py() - 32);
      SetW(kObjPalette, 0);
      Score(0x0200);
      return Explode(kCount, 49);
    case 6:
      return alder_obj_free_c();
  }
}

}  // namespace

void alder_kind_c19() {
  if (B(kMode) != 0) return Turret();
  RunStates(VehicleSetUp, VehicleRun, VehicleDown);
}

// ---- Kind 20: hovering gunship -----------------------------------------------------------------

namespace {

// kTurnWait is the low byte of the kTimer word. The turns and the gun's firing use the byte,
// GunshipDown the word, so the two must not run at the same time in one object.
constexpr uint32_t kTimer = 0x20, kTurnWait = 0x21, kUntilAttack = 0x60, kBob = 0x62, kBurstOn = 0x6a,
                   kBurst = 0x6b, kFace = 0x6c, kHeldFace = 0x6d, kTargetDir = 0x6e, kDrift = 0x70, kBobWait = 0x74,
                   kBobPhase = 0x75, kShotDown = 0x76;
constexpr uint32_t kPatrolStep = 0x06, kAttackStep = 0x07;
// Facing: 0 left, 1 right, 2 turning on patrol, 3 turning in an attack.
constexpr uint32_t kLeft = 0, kRight = 1, kPatrolTurn = 2, kAttackTurn = 3;

uint32_t FaceScript(uint32_t which) { return alder_kind_script(20, which); }
constexpr uint32_t kFaceLeft = 0, kFaceRight = 1, kTurnRight = 2, kTurnLeft = 3, kCrippledLeft = 4, kCrippledRight = 5;

void GunshipSetUp() {
  // The gun is taken before the gunship changes its own state, so a failure leaves nothing to undo
  // but the gunship itself.
  if (!Take(alder_obj_alloc_c)) return alder_obj_free_c();
  const uint32_t gun = cpu.a4;
  wr8(gun + kObjActive, 2);
  wr8(gun + kObjKind, 20);
  wr8(gun + kObjSubKind, 1);
  CopyPos(gun, cpu.a6);
  wr16(gun + kObjLink, alder_link_of(cpu.a6));
  SetState(2);
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 32);
  SetL(kBob, 0);
  SetB(kBobPhase, 0);
  SetB(kBobWait, 10);
  SetW(kUntilAttack, 120);
  SetB(kObjFlash, 0);
  for (uint32_t at : {kBurstOn, kBurst, kFace, kShotDown}) SetB(at, 0);
  const uint32_t level = Level();
  SetW(kObjHitPoints, level <= 6 ? 200 : level <= 9 ? 240 : level <= 12 ? 280 : 300);
  Script(FaceScript(kFaceLeft));
}

// kBob is a vertical speed that phases 0 and 6 lower and phases 2 and 4 raise. Over full phases of
// 15 frames that is 15 down, 30 up and 15 down, which sums to zero; clearing it at the wrap
// removes what the shorter first phase of 10 leaves over.
void BobStep() {
  if (CountDown(kBobWait)) {
    SetB(kBobWait, 15);
    SetB(kBobPhase, B(kBobPhase) + 2);
    if (B(kBobPhase) == 8) {
      SetB(kBobPhase, 0);
      SetL(kBob, 0);
    }
  }
  AddY(int32_t(L(kBob)));
  const uint32_t phase = B(kBobPhase);
  SetL(kBob, L(kBob) + uint32_t(phase == 2 || phase == 4 ? 0x1000 : -0x1000));
}

void CountToAttack() {
  // Only Sub changes. kPatrolStep is kept, so the patrol resumes after the attack in the step it
  // was in.
  if (CountDownW(kUntilAttack)) SetSub(2);
}

void Patrol() {
  switch (B(kPatrolStep)) {
    case 0:
      CountToAttack();
      BobStep();
      AddX(-0xc000);
      if (Px() <= 96) {
        SetB(kPatrolStep, 2);
        SetB(kTurnWait, 31);
        SetB(kFace, kPatrolTurn);
        Script(FaceScript(kTurnRight));
      }
      break;
    // The attack count is held while the gunship turns.
    case 2:
      BobStep();
      if (CountDown(kTurnWait)) {
        SetB(kPatrolStep, 4);
        SetB(kFace, kRight);
        Script(FaceScript(kFaceRight));
      }
      break;
    // This step has no exit of its own: the gunship goes on to the right, broken only by attacks.
    case 4:
      CountToAttack();
      BobStep();
      AddX(0xc000);
      break;
  }
  Anim();
}

// The attack's target: the player in play, or of two the farther one
// horizontally (the first on a tie).
uint32_t AttackTarget() {
  // With the first player out, the second record is returned without testing whether it is in
  // play.
  if (!Playing(Record(0))) return Record(1);
  return ChoosePlaying([] { return Apart(Px(Record(1)), Px()) > Apart(Px(Record(0)), Px()); });
}

void TurnDone(uint32_t face, uint32_t script) {
  SetB(kFace, face);
  Script(FaceScript(script));
}

// Step 0 picks a target and a side, 2 and 4 turn left or right, 6 starts the burst, 8 waits for
// the gun, and 10 to 14 restore the earlier facing. The gun is a separate object that reads
// kBurst, kFace and kTargetDir here and reports back through kBurstOn.
void Attack() {
  switch (B(kAttackStep)) {
    case 0: {
      // Step 2, the turn to the left, is the preset; the other three outcomes overwrite it.
      SetB(kAttackStep, 2);
      SetB(kHeldFace, B(kFace));
      const uint32_t d = AimAt(AttackTarget());
      SetB(kTargetDir, d);
      if (B(kFace) != kLeft) {
        if (d < 16) {
          SetB(kAttackStep, 6);
        } else {
          SetB(kFace, kAttackTurn);
          SetB(kTurnWait, 31);
          Script(FaceScript(kTurnLeft));
        }
      } else if (d >= 16) {
        SetB(kAttackStep, 6);
      } else {
        SetB(kAttackStep, 4);
        SetB(kFace, kAttackTurn);
        SetB(kTurnWait, 31);
        Script(FaceScript(kTurnRight));
      }
      break;
    }
    case 2:
      if (CountDown(kTurnWait)) {
        SetB(kAttackStep, 6);
        TurnDone(kLeft, kFaceLeft);
      } else {
        Anim();
      }
      break;
    case 4:
      if (CountDown(kTurnWait)) {
        SetB(kAttackStep, 6);
        TurnDone(kRight, kFaceRight);
      } else {
        Anim();
      }
      break;
    // This takes a frame of its own after a turn. With kBurst still 0 the gun runs FollowFacing
    // once more and shows itself again, which SingleShot and Sweep do not do.
    case 6: {
      static constexpr uint8_t kEasy[16] = {2, 4, 6, 2, 4, 6, 2, 4, 2, 6, 2, 4, 2, 6, 2, 6};
      const uint32_t level = Level(), r = Random() & 15;
      SetB(kAttackStep, 8);
      // 2 is an aimed shot, 4 a random one and 6 the sweep. Up to level 4 they come up 7, 4 and 5
      // times in 16.
      SetB(kBurst, level <= 4 ? kEasy[r] : level <= 9 ? 4 : 6);
      SetB(kBurstOn, 1);
      break;
    }
    case 8:
      // The gun clears kBurstOn when it is back at rest. kBurst must then go to 0, or the gun
      // would begin another burst from its Sub 0.
      if (B(kBurstOn) == 0) {
        SetB(kAttackStep, 10);
        SetB(kBurst, 0);
        SetW(kUntilAttack, 160);
      }
      break;
    case 10:
      if (B(kHeldFace) == B(kFace)) {
        SetSub(0);
        SetB(kAttackStep, 0);
        break;
      }
      SetB(kFace, kAttackTurn);
      SetB(kTurnWait, 31);
      if (B(kHeldFace) != 0) {
        SetB(kAttackStep, 12);
        Script(FaceScript(kTurnRight));
      } else {
        SetB(kAttackStep, 14);
        Script(FaceScript(kTurnLeft));
      }
      break;
    case 12:
    case 14:
      if (CountDown(kTurnWait)) {
        // Both steps share the turn's end; step 12 turned right and step 14 left, in line with
        // kHeldFace.
        const uint32_t script = B(kAttackStep) == 12 ? kFaceRight : kFaceLeft;
        SetSub(0);
        SetB(kAttackStep, 0);
        TurnDone(B(kHeldFace), script);
      } else {
        Anim();
      }
      break;
  }
  BobStep();
}

void GunshipRun() {
  Sub() == 0 ? Patrol() : Attack();
  HitSmall();
  Flash();
  Cull32();
}

void GunshipExplodes() {
  SetSub(4);
  DropItem(2);
  SetW(kTimer, 51);
  Script(alder_explosion_script());
}

void GunshipDown() {
  switch (Sub()) {
    case 0:
      Call(alder_se_78);
      SetSub(2);
      SetW(kObjPalette, 0);
      // The first time down normally leads to a crippled drift with 10 hit points. kShotDown makes
      // a second pass through this step go straight to the explosion, as does being caught in the
      // patrol turn.
      if (B(kShotDown) == 0) {
        SetB(kShotDown, 2);
        Score(0x1000);
        if (B(kFace) != kPatrolTurn) {
          SetW(kTimer, 60);
          SetW(kObjHitPoints, 10);
          cpu.d0 = B(kFace);
          Call(alder_spawn_a22_linked);
          if (cpu.result != 0) {
            // The linked object gets the same 60 frames as the drift.
            wr16(cpu.a4 + 0x20, 60);
            wr8(cpu.a4 + kObjSubKind, 2);
          }
          // An attack turn, face 3, counts as right.
          const bool right = B(kFace) != 0;
          SetL(kDrift, right ? 0x8000 : uint32_t(-0x8000));
          Script(FaceScript(right ? kCrippledRight : kCrippledLeft));
          return;
        }
      }
      Score(0x1000);
      CountKill();
      return GunshipExplodes();
    case 2:
      AddX(int32_t(L(kDrift)));
      AddY(0x8000);
      // The drift ends in the explosion when its 60 frames are up, even if nothing hits the
      // gunship again.
      if (CountDownW(kTimer)) return GunshipExplodes();
      Anim();
      HitSmall();
      return Flash();
    case 4:
      if (CountDownW(kTimer)) SetState(6);
      return Anim();
  }
}

// ---- The gun ----------------------------------------------------------------------------------

constexpr uint32_t kGunFace = 0x6c, kGunTarget = 0x6e, kGunRate = 0x6f;

uint32_t GunScript(uint32_t direction) { return alder_direction_script(direction); }

void TurnStep() {
  if (!CountBelow(kGunRate)) return;
  SetB(kGunRate, 2);
  const uint32_t target = B(kGunTarget), direction = B(kObjDirection);
  if (target == direction) return;
  // The gun steps by plain comparison, not by the shorter way round. That works because it starts
  // at 8 with targets 0-15, or at 24 with targets 16-31, so its path does not cross from 31 to 0.
  SetB(kObjDirection, (target < direction ? direction - 1 : direction + 1) & 31);
  Script(GunScript(B(kObjDirection)));
}

void GunFires() {
  if (Take(alder_obj_alloc_d)) {
    struct Way {
      uint8_t last_direction, shot;
      int8_t dx, dy;
    };
    // The first entry whose last_direction is not below the gun's direction is used: direction 4
    // takes the second entry and fires at 5. Upward directions are flattened, 8-15 to 8 and 16-25
    // to 24. The final 31 ends the search for any masked direction.
    static constexpr Way kWays[8] = {{1, 3, 11, 24},    {3, 5, 12, 20},    {5, 7, 16, 16},    {15, 8, 16, 11},
                                     {25, 24, -16, 11}, {27, 25, -16, 16}, {29, 27, -12, 20}, {31, 28, -11, 24}};
    const uint32_t direction = B(kObjDirection) & 31;
    const Way* way = kWays;
    while (direction > way->last_direction) ++way;
    const uint32_t shot = cpu.a4, level = Level();
    wr8(shot + kObjActive, 0x81);
    wr8(shot + kObjKind, 11);
    wr8(shot + kObjPriority, 48);
    Place(shot, Px() + way->dx, Py() + way->dy);
    wr8(shot + kObjDirection, way->shot);
    SetTable(shot, alder_step_table32(level <= 3    ? 0x300
                                      : level <= 6  ? 0x320
                                      : level <= 9  ? 0x340
                                      : level <= 11 ? 0x360
                                      : level <= 13 ? 0x380
                                                    : 0x400));
  }
  Call(alder_se_51);
}

// Fires on its 11th frame; whether the step has run out.
bool FireStep() {
  // Compared before the countdown, so the wait has to start at 11 or more for a shot to leave;
  // both callers set 15.
  if (B(kTurnWait) == 11) GunFires();
  const bool done = CountDown(kTurnWait);
  Anim();
  return done;
}

// Aimed (2) and random (4) shots: turn, fire, turn back.
void SingleShot(uint32_t body, bool random) {
  const bool right = B(body, kFace) != 0;
  switch (Sub()) {
    case 0:
      SetSub(2);
      SetB(kGunRate, 2);
      if (random) {
        const uint32_t r = Random() & 15;
        SetB(kObjDirection, right ? 8 : 24);
        // Keeps the random direction on the side the body faces: 0-15 for right, 16-31 for left.
        SetB(kGunTarget, right ? r : r + 16);
      } else {
        SetB(kGunTarget, B(body, kTargetDir));
        SetB(kObjDirection, right ? 8 : 24);
      }
      return;
    case 2:
      TurnStep();
      if (B(kObjDirection) == B(kGunTarget)) {
        SetSub(4);
        SetB(kTurnWait, 15);
      }
      return;
    case 4:
      if (FireStep()) SetSub(6);
      // Sets the level direction as the target for the way back; TurnStep does not run in this
      // step, so writing it early moves nothing.
      SetB(kGunTarget, right ? 8 : 24);
      return;
    case 6:
      TurnStep();
      if (B(kObjDirection) == B(kGunTarget)) {
        // Tells the body's attack step 8 that the burst is over.
        SetB(body, kBurstOn, 0);
        SetSub(0);
      }
      return;
  }
}

// Four shots, the gun turning a little further down after each.
void Sweep(uint32_t body) {
  // Steps 2, 6, 10 and 14 fire, and 4, 8, 12 and 16 turn to the next entry. Facing right, the
  // shots leave with the gun at 8, 7, 5 and 3, and the last entry brings it back to 8.
  static constexpr uint8_t kNextRight[4] = {7, 5, 3, 8}, kNextLeft[4] = {25, 27, 28, 24};
  const bool right = B(body, kFace) != 0;
  const uint32_t step = Sub();
  if (step == 0) {
    SetSub(2);
    SetB(kGunRate, 2);
    SetB(kObjDirection, right ? 8 : 24);
    SetB(kGunTarget, right ? 8 : 24);
    SetB(kTurnWait, 15);
    return Script(GunScript(B(kObjDirection)));
  }
  if (step >= 18) {
    TurnStep();
    if (B(kObjDirection) == B(kGunTarget)) {
      SetB(body, kBurstOn, 0);
      SetSub(0);
    }
    return;
  }
  const uint32_t n = (step - 2) / 4;  // the shot 0-3
  if ((step - 2) % 4 == 0) {
    if (FireStep()) {
      SetSub(step + 2);
      SetB(kGunTarget, right ? kNextRight[n] : kNextLeft[n]);
    }
    return;
  }
  TurnStep();
  if (B(kObjDirection) == B(kGunTarget)) {
    SetSub(step + 2);
    SetB(kTurnWait, 15);
  }
}

void FollowFacing(uint32_t body) {
  if (B(body, kFace) == B(kGunFace)) return;
  SetB(kGunFace, B(body, kFace));
  // Faces 2 and 3 are turns, during which the gun is hidden; 0 and 1 show it again with script 6
  // or 7.
  if (B(kGunFace) > 1) return SetB(kObjVisible, 0);
  SetB(kObjVisible, 1);
  Script(alder_kind_script(20, 6 + B(kGunFace)));
}

void Gun() {
  const uint32_t body = Link(kObjLink);
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 32);
      SetB(kGunFace, 0);
      SetB(kObjFlash, 0);
      return Script(alder_kind_script(20, 6));
    case 2:
      if (body == 0) return SetState(4);
      CopyPos(cpu.a6, body);
      switch (B(body, kBurst)) {
        case 0:
          FollowFacing(body);
          break;
        case 2:
          SingleShot(body, false);
          break;
        case 4:
          SingleShot(body, true);
          break;
        default:
          Sweep(body);
          break;
      }
      // Once the body is down the gun moves to state 4 and is freed on its next run, so the
      // crippled gunship drifts without it.
      if (State(body) >= 4) SetState(State() + 2);
      SetW(kObjPalette, W(body, kObjPalette));
      return;
    default:
      return alder_obj_free_c();
  }
}

}  // namespace

void alder_kind_c20() {
  if (B(kObjSubKind) != 0) return Gun();
  RunStates(GunshipSetUp, GunshipRun, GunshipDown);
}
