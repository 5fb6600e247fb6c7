// List C kind 29: the land vehicle that drives in legs of 80 frames,
// re-aiming a few times before it drives off, and its turret that turns
// toward a player and fires bursts of aimed shots. The part mode +0x3b
// tells the body (0) from the turret (2).
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

// Body and turret are two list C objects of the same kind, each with its own state and hit points;
// state 0 sets up, 2 runs, 4 shows the destruction and 6 frees the object. The body creates the
// turret during its set-up and gives it a link back to itself. Through that link the turret copies
// the body's position on each running step and ends once the body is gone, while nothing flows the
// other way.
constexpr uint32_t kMode = 0x3b, kTarget = 0x54;
// Body.
constexpr uint32_t kBlast = 0x50, kTurning = 0x51, kFacing = 0x52, kReAims = 0x53, kLeg = 0x56, kTurnLeft = 0x57;
// Turret.
constexpr uint32_t kPause = 0x6a, kFiring = 0x6b, kAfterBurst = 0x6c, kShotsLeft = 0x6d, kAimWait = 0x6e,
                   kUntilRoll = 0x6f, kShotWait = 0x70, kWithBody = 0x71;

// Players in play count; of two, the one farther away vertically (the first
// on a tie). Kept as a link in +0x54.
uint32_t ChooseTarget() {
  const uint32_t target = ChoosePlaying([] { return Apart(Py(Record(1)), Py()) > Apart(Py(Record(0)), Py()); });
  SetW(kTarget, alder_link_of(target));
  return target;
}

void HitStep() {
  HitSmall();
  Flash();
}

// Turns the level into a column of the two tables below. Level 9, for example, falls in column 3,
// which gives 30 hit points and 3 re-aims; the turret takes its hit points from the same column.
uint32_t LevelColumn() {
  const uint32_t level = Level();
  return level <= 3 ? 0 : level <= 5 ? 1 : level == 6 ? 2 : level <= 11 ? 3 : level <= 13 ? 4 : 5;
}
constexpr int16_t kHp[6] = {10, 20, 20, 30, 30, 30};
constexpr uint8_t kReAimTable[6] = {2, 2, 3, 3, 4, 5};

void BodySetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 32);
  SetB(kLeg, 80);
  SetB(kTurning, 0);
  SetB(kFacing, 0);
  SetB(kTurnLeft, 0);
  SetB(kObjFlash, 0);
  SetW(kObjHitPoints, uint32_t(kHp[LevelColumn()]));
  SetB(kReAims, kReAimTable[LevelColumn()]);
  Script(alder_kind_script(29, 0));
  // With no free slot in list C the body simply drives on without a turret.
  if (!Take(alder_obj_alloc_c)) return;
  const uint32_t turret = cpu.a4;
  wr8(turret + kObjActive, 0x81);
  wr8(turret + kObjKind, 29);
  wr8(turret + kObjPriority, 33);
  wr8(turret + kMode, 2);
  CopyPos(turret, cpu.a6);
  wr16(turret + kObjLink, alder_link_of(cpu.a6));
}

void Turn(bool right) {
  SetB(kFacing, right ? 1 : 0);
  Script(alder_kind_script(29, right ? 3 : 2));
}

// A leg moves 2 pixels a frame, so 80 frames cover 160 pixels. At its end the vehicle either
// stands still for a turn of 42 frames or, if it already faces the right way, starts the next leg
// in the same frame.
void DriveStep() {
  if (B(kTurning) == 1) {
    if (CountDown(kTurnLeft)) {
      SetB(kTurning, 0);
      Script(alder_kind_script(29, B(kFacing) ? 1 : 0));
    }
    return;
  }
  if (B(kLeg) == 0) {
    SetB(kLeg, 80);
    SetB(kTurnLeft, 42);
    SetB(kTurning, 1);
    if (B(kReAims) > 0) {
      SetB(kReAims, B(kReAims) - 1);
      const int32_t x = Px(ChooseTarget());
      if (x < Px() && B(kFacing) != 0) return Turn(false);
      if (x >= Px() && B(kFacing) == 0) return Turn(true);
    } else if (B(kFacing) != 0) {
      // With the re-aims used up it turns left if needed and keeps that heading for good.
      return Turn(false);
    }
    // No turn was needed, so the flag set above is taken back and driving goes on.
    SetB(kTurning, 0);
  }
  SetB(kLeg, B(kLeg) - 1);
  SetPx(Px() + (B(kFacing) ? 2 : -2));
}

void BodyDown() {
  if (B(0x07) == 0) {
    SetB(0x07, 2);
    SetW(kObjPalette, 0);
    CountKill();
    SetB(kBlast, 50);
    Score(0x0200);
    DropItem(0);
    Call(alder_se_80);
    Script(alder_explosion_script());
  }
  ExplodeTick(kBlast);
}

void Body() {
  switch (State()) {
    case 0:
      return BodySetUp();
    case 2:
      Anim();
      Cull32();
      DriveStep();
      return HitStep();
    case 4:
      return BodyDown();
    case 6:
      return alder_obj_free_c();
  }
}

// ---- The turret ---------------------------------------------------------------------------------

struct Muzzle {
  uint8_t last_direction, shot;
  int8_t dx, dy;
};
constexpr Muzzle kMuzzles[9] = {{9, 8, 18, -15},   {11, 10, 15, -18}, {13, 12, 9, -21},
                                {15, 14, 6, -23},  {16, 16, 0, -25},  {18, 18, -6, -23},
                                {20, 20, -9, -21}, {22, 22, -17, -19}, {31, 24, -17, -15}};

// The shot is counted before the spawn, so a refused one is lost and the burst still ends on time.
void ShotStep() {
  if (!CountDown(kShotWait)) return;
  SetB(kShotWait, 20);
  SetB(kShotsLeft, B(kShotsLeft) - 1);
  if (B(kShotsLeft) == 0) SetB(kFiring, 0);
  Call(alder_spawn_d11_here);
  if (cpu.result == 0) return;
  // Picks the first entry whose last direction is not below the turret's. Direction 14 passes 9,
  // 11 and 13, stops at 15 and fires toward 14 from (6, -23). The final 31 guarantees that the
  // masked search ends.
  const Muzzle* m = kMuzzles;
  while ((B(kObjDirection) & 31) > m->last_direction) ++m;
  const uint32_t shot = cpu.a4;
  SetTable(shot, alder_level_shot_table());
  wr8(shot + kObjDirection, m->shot);
  Place(shot, Px() + m->dx, Py() + m->dy);
  Call(alder_se_71);
}

// Runs only on aim steps, every eighth frame outside bursts and pauses, so its counters are in
// those steps: 10 waits before a roll, plus 8 after a burst. A roll of 0 shots just starts the
// wait again.
void BurstRoll() {
  if (B(kShotsLeft) == 0) {
    if (B(kAfterBurst) > 0) return SetB(kAfterBurst, B(kAfterBurst) - 1);
    if (B(kUntilRoll) > 0) return SetB(kUntilRoll, B(kUntilRoll) - 1);
    SetB(kUntilRoll, 10);
    SetB(kShotsLeft, alder_burst_sizes[Level()][Random() & 15]);
    if (B(kShotsLeft) == 0) return;
    SetB(kFiring, 1);
    SetB(kAfterBurst, 8);
    SetB(kShotWait, 20);
    SetB(kPause, 40);
  }
  ShotStep();
}

void AimStep() {
  // While firing, the turret holds its direction, and the 40-frame pause starts counting only
  // after the last shot.
  if (B(kFiring) == 1) return ShotStep();
  if (B(kPause) > 0) return SetB(kPause, B(kPause) - 1);
  if (B(kAimWait) > 0) return SetB(kAimWait, B(kAimWait) - 1);
  SetB(kAimWait, 7);
  const uint32_t d = AimAt(ChooseTarget()), direction = B(kObjDirection);
  if (d != direction) {
    // One step per aim, compared as plain numbers, so it does not cross from 31 to 0: from 24 to 4
    // it takes twenty steps down.
    SetB(kObjDirection, (d < direction ? direction - 1 : direction + 1) & 31);
    Script(alder_direction_script(B(kObjDirection)));
  }
  BurstRoll();
}

void Turret() {
  const uint32_t body = Link(kObjLink);
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      for (uint32_t at : {kPause, kFiring, kAfterBurst, kShotsLeft, kShotWait, kWithBody}) SetB(at, 0);
      SetB(kObjFlash, 0);
      SetB(kObjDirection, 24);
      SetB(kAimWait, 7);
      SetB(kUntilRoll, 10);
      SetW(kObjHitPoints, uint32_t(kHp[LevelColumn()]));
      return Script(alder_kind_script(29, 4));
    case 2:
      // Going straight to state 6 skips the turret's own score and sound.
      if (MainGone(body)) {
        SetB(kWithBody, 1);
        return SetState(6);
      }
      // Copied before aiming, so that shots leave from the body's current place.
      CopyPos(cpu.a6, body);
      AimStep();
      return HitStep();
    case 4:
      // Done once; the wreck then rides along until the body is gone.
      if (B(0x07) == 0) {
        SetB(0x07, 2);
        SetW(kObjPalette, 0);
        SetB(kObjActive, 2);
        if (B(kWithBody) == 0) Score(0x0100);
        Call(alder_se_80);
        Script(alder_kind_script(29, 5));
      }
      if (MainGone(body)) return SetState(6);
      return CopyPos(cpu.a6, body);
    case 6:
      return alder_obj_free_c();
  }
}

}  // namespace

void alder_kind_c29() {
  if (B(kMode) != 0) return Turret();
  Body();
}
