// List C kinds 64-66: the steering missile that speeds up in steps and
// turns toward a player a number of times, the bobbing flyer's straight
// missile, and the mortar shell that a large enemy lobs and that ends with
// its launcher; and the routines that create them.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

// A list-C object of a kind at the current object's whole pixels (a4).
void SpawnHere(uint32_t kind) { Make(alder_obj_alloc_c, 0x81, kind, 0, Px(), Py()); }

}  // namespace

void alder_spawn_c64_here() { SpawnHere(64); }
void alder_spawn_c65_here() { SpawnHere(65); }
void alder_spawn_c66_linked() {
  if (!Make(alder_obj_alloc_c, 0x81, 66, 0, Px(), Py())) return;
  wr8(cpu.a4 + kObjPriority, 48);
  LinkNew();
}

// ---- Kind 64: steering missile --------------------------------------------------------------------

namespace {

constexpr uint32_t kMode = 0x3b, kTurnWait = 0x61, kSpeedWait = 0x62, kSpeedIndex = 0x63,
                   kScripts = 0x64, kTopSpeed = 0x69, kTurns = 0x6a, kTurnFrames = 0x6b, kShownDirection = 0x6d;

constexpr uint16_t kSpeeds[13] = {768, 800, 832, 864, 896, 960, 1024, 1072, 1088, 1120, 1152, 1216, 1280};

void SteeringSetUp() {
  // Sub-kinds 0-3; the turn table has no row for sub-kind 3, which takes
  // sub-kind 2's (its quick turns then steer it about as long as the
  // others steer).
  static constexpr uint8_t kTurnFramesBySubKind[4] = {20, 15, 10, 7};
  static constexpr uint8_t kTopBySubKind[4] = {6, 12, 12, 0};
  static constexpr uint8_t kTurnsByLevel[4][5] = {{5, 6, 7, 8, 9}, {8, 9, 10, 12, 14}, {12, 14, 16, 18, 20},
                                                  {12, 14, 16, 18, 20}};
  const uint32_t sub_kind = B(kObjSubKind) < 4 ? B(kObjSubKind) : 3;
  SetState(2);
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 47);
  SetB(kSpeedWait, 10);
  SetB(kSpeedIndex, 0);
  SetW(kObjHitPoints, 0);
  SteeringVelocity(kSpeeds);
  SetB(kTurnWait, kTurnFramesBySubKind[sub_kind]);
  SetB(kTurnFrames, kTurnFramesBySubKind[sub_kind]);
  SetB(kTopSpeed, kTopBySubKind[sub_kind]);
  SetB(kTurns, kTurnsByLevel[sub_kind][LevelBand({4, 9, 12, 14, 15})]);
  SetL(kScripts, alder_direction_script(0));
  SetB(kShownDirection, B(kObjDirection));
  ShowDirection();
  static constexpr Routine kOverlays[3] = {alder_spawn_a23_4_prio32, alder_spawn_a23_6_here, alder_spawn_a23_8_here};
  Call(kOverlays[B(kMode) < 3 ? B(kMode) : 2]);
}

void SteeringRun() {
  HitSmall();
  Anim();
  Cull32();
  SteeringFlight(kSpeeds);
}

// Its 100 points count also while a stage's large enemy falls; no kill,
// item or sound.
void SteeringDown() { MissileShotDown(nullptr); }

}  // namespace

void alder_kind_c64() { RunStates(SteeringSetUp, SteeringRun, SteeringDown); }

// ---- Kind 65: straight missile ---------------------------------------------------------------------

void alder_kind_c65() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 48);
      // Its creator gives it no hit points: the first damaging hit ends it,
      // as it does its sister kinds.
      SetW(kObjHitPoints, 0);
      return Script(alder_kind_script(65, 0));
    case 2:
      SetPx(Px() - 4);
      Anim();
      Cull32();
      return HitSmall();
    case 4:
      // No points, no kill, no sound.
      if (B(0x07) == 0) {
        SetB(0x07, 2);
        Explode(0x60, 50);
      }
      return ExplodeTick(0x60);
    case 6:
      return alder_obj_free_c();
  }
}

// ---- Kind 66: mortar shell -------------------------------------------------------------------------

void alder_kind_c66() {
  constexpr uint32_t kShellBlast = 0x20;
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(0x3d, 15);
      SetW(kObjHitPoints, 80);
      SetW(0x2a, 0x570);
      SetW(0x2e, 9);
      SetW(0x28, 0x310);
      SetW(0x2c, 9);
      return Script(alder_kind_script(66, 0));
    case 2:
      // It ends with its launcher.
      if (MainGone(Link(kObjLink))) return SetState(4);
      Cull32();
      Anim();
      Call(alder_obj_accel_x_sub);
      Call(alder_obj_accel_y_sub);
      return HitSmall();
    case 4:
      if (B(0x07) == 0) {
        SetB(0x07, 2);
        SetW(kShellBlast, 50);
        return Script(alder_explosion_script());
      }
      if (CountDownW(kShellBlast)) SetState(6);
      return Anim();
    case 6:
      return alder_obj_free_c();
  }
}
