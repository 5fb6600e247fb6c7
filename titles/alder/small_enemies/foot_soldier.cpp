// List C kind 54: the foot soldier on the floor line that runs the action
// list of its sub-kind (standing, hops, jumps, leaps, waits) and, every few
// actions, fires a fan of three shots instead when it faces the player.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

constexpr uint32_t kStep = 0x06, kCount = 0x21, kVSpeed = 0x28, kHSpeed = 0x2a, kVDecel = 0x2c, kHDecel = 0x2e,
                   kTarget = 0x36, kRunning = 0x50, kNext = 0x51, kListByte = 0x52, kFacing = 0x53,
                   kTargetRight = 0x54, kLeft = 0x55, kPose = 0x56, kChecksLeft = 0x57;
constexpr uint32_t kFireLeft = 16, kFireRight = 18;
// Scripts by facing (0 left, 1 right): standing, firing (the poses), the
// waits' second script; and the fall.
constexpr uint32_t kStanding = 0, kFiring = 2, kWaiting = 4, kFalling = 6;

// Action lists by sub-kind: 0xff ends a list (its last action repeats),
// 0xfe starts it again.
constexpr uint8_t kActions[6][14] = {
    {8, 8, 8, 0, 14, 10, 10, 10, 14, 14, 14, 0xff},
    {4, 20, 0, 14, 10, 10, 10, 2, 8, 8, 8, 0xff},
    {14, 10, 10, 10, 14, 10, 10, 10, 2, 8, 8, 8, 8, 0xff},
    {4, 4, 4, 0, 6, 6, 6, 6, 6, 0xff},
    {20, 20, 4, 8, 4, 8, 4, 4, 4, 0xff},
    {26, 22, 2, 14, 22, 0xff},
};

void Script54(uint32_t variant) { Script(alder_kind_script(54, variant + B(kFacing))); }

uint32_t ChecksByLevel() {
  static constexpr uint8_t kChecks[4] = {4, 3, 2, 1};
  return kChecks[LevelBand({3, 6, 14, 15})];
}

uint32_t ReadList() {
  const uint8_t* list = kActions[B(kObjSubKind) < 6 ? B(kObjSubKind) : 5];
  if (B(kNext) >= sizeof kActions[0]) SetB(kNext, 0);
  if (list[B(kNext)] == 0xfe) SetB(kNext, 0);
  return list[B(kNext)];
}

void ChooseAction() {
  SetB(kRunning, 1);
  const uint32_t byte = ReadList();
  SetB(kListByte, byte);
  if (byte != 0xff) {
    SetSub(byte);
    SetB(kNext, B(kNext) + 1);
  }
  if (!CountDown(kChecksLeft)) return;
  SetB(kChecksLeft, ChecksByLevel());
  const uint32_t target = Record((PlayersInPlay() & 2) ? 1 : 0);
  SetW(kTarget, alder_link_of(target));
  SetB(kTargetRight, Px(target) >= Px() ? 1 : 0);
  const uint32_t sum = B(kFacing) + B(kTargetRight);
  if (sum == 0) SetSub(kFireLeft);
  if (sum == 2) SetSub(kFireRight);
}

void End() {
  SetB(kStep, 0);
  SetB(kRunning, 0);
}

// Lands on the floor line (y 232) unless the floor is missing there.
bool Landed() {
  const uint32_t progress = rd16(cpu.a5 + kStageProgress);
  const uint32_t ahead = (progress + W(kObjXInt)) & 0xffff;
  if (Scene() == 5 && ahead >= 3648 && progress <= 3460) return false;
  if (Scene() == 7 && ((ahead >= 1792 && progress <= 1792) || (ahead >= 3072 && progress <= 3072))) return false;
  if (Py() <= 231) return false;
  SetL(kObjY, 0xe80000);
  SetB(kStep, B(kStep) + 2);
  SetB(kCount, 3);
  return true;
}

// A timed step: true when its countdown ends (and the step advances).
bool Timed() {
  if (!CountDown(kCount)) return false;
  SetB(kStep, B(kStep) + 2);
  return true;
}

void Stand(uint32_t facing) {
  if (B(kStep) == 0) {
    SetB(kFacing, facing);
    SetB(kCount, 80);
    SetB(kStep, 2);
    return Script54(kStanding);
  }
  if (Timed()) End();
}

// Jumps, hops and high jumps: a crouch, the flight with a drift across
// (16.16 a frame), and three frames on the floor.
void Jump(uint32_t facing, uint32_t speed, uint32_t decel, uint32_t crouch, int32_t drift) {
  switch (B(kStep)) {
    case 0:
      SetB(kFacing, facing);
      SetW(kVSpeed, speed);
      SetW(kVDecel, decel);
      SetB(kCount, crouch);
      SetB(kStep, 2);
      return Script54(kStanding);
    case 2:
      Timed();
      return;
    case 4:
      AddX(drift);
      Call(alder_obj_accel_y_sub);
      Landed();
      return;
    default:
      if (CountDown(kCount)) End();
      return;
  }
}

void Leap(uint32_t facing) {
  switch (B(kStep)) {
    case 0:
      SetB(kFacing, facing);
      SetW(kHSpeed, facing ? uint32_t(-1536) : 1536);
      SetW(kHDecel, facing ? uint32_t(-16) : 16);
      SetW(kVSpeed, 768);
      SetW(kVDecel, 32);
      SetB(kCount, 15);
      SetB(kStep, 2);
      return Script54(kStanding);
    case 2:
      Timed();
      return;
    case 4:
      Call(alder_obj_accel_x_sub);
      Call(alder_obj_accel_y_sub);
      Landed();
      return;
    default: {
      // The slide after landing, by the countdown: 3: 0, 2: 1, 1: 0 pixels.
      const int32_t slide = B(kCount) == 2 ? 1 : 0;
      SetPx(Px() + (facing ? slide : -slide));
      if (CountDown(kCount)) End();
      return;
    }
  }
}

void Wait(uint32_t facing) {
  switch (B(kStep)) {
    case 0:
      SetB(kFacing, facing);
      SetB(kCount, 196);
      SetB(kStep, 2);
      return Script54(kStanding);
    case 2:
      if (Timed()) {
        SetB(kCount, 32);
        Script54(kWaiting);
      }
      return;
    default:
      if (CountDown(kCount)) End();
      return;
  }
}

// A fan of three shots at the target, aimed by the facing's table, each a
// pose lower; a shot list D refuses still turns the aim and counts.
void Fire(uint32_t facing) {
  struct Muzzle {
    int8_t dx, dy;
  };
  static constexpr Muzzle kMuzzles[5] = {{0, -35}, {4, -34}, {6, -32}, {9, -29}, {10, -25}};
  switch (B(kStep)) {
    case 0: {
      SetB(kFacing, facing);
      SetB(kCount, 1);
      SetB(kLeft, 3);
      Script54(kFiring);
      const uint32_t target = alder_link_resolve(W(kTarget));
      const uint32_t wanted = AimAt(target != 0 ? target : Record(0));
      uint32_t d = wanted <= 7 ? 24 : wanted <= 20 ? 20 : wanted <= 23 ? 22 : 24;
      if (facing) d = 32 - d;
      SetB(kObjDirection, d);
      const uint32_t left_d = facing ? 32 - d : d;
      SetB(kPose, left_d == 24 ? 4 : left_d == 22 ? 3 : 2);
      SetB(kStep, 2);
      return;
    }
    case 2: {
      if (!CountDown(kCount)) return;
      SetB(kCount, 6);
      Call(alder_se_105);
      const Muzzle& m = kMuzzles[B(kPose) < 5 ? B(kPose) : 4];
      if (FireShot(11, 0, Px() + (facing ? m.dx : -m.dx), Py() + m.dy, B(kObjDirection), alder_level_shot_table())) {
        Script(alder_kind_script(54, kFiring + facing));
        SetB(kPose, B(kPose) - 1);
      }
      SetB(kObjDirection, (B(kObjDirection) - 2) & 31);
      if (CountDown(kLeft)) {
        SetB(kStep, 4);
        SetB(kCount, 1);
        SetB(kLeft, 5);
      }
      return;
    }
    case 4:
      if (!CountDown(kCount)) return;
      SetB(kCount, 6);
      SetB(kPose, (B(kPose) + 1) & 0xff);
      if (B(kPose) > 4) SetB(kPose, 4);
      Script(alder_kind_script(54, kFiring + facing));
      if (CountDown(kLeft)) {
        SetB(kStep, 6);
        SetB(kCount, 2);
      }
      return;
    default:
      if (CountDown(kCount)) End();
      return;
  }
}

void Act() {
  switch (Sub()) {
    case 0:
      return Stand(1);
    case 2:
      return Stand(0);
    case 4:
      return Jump(0, 1024, 64, 12, 0);
    case 6:
      return Jump(1, 1024, 64, 12, 0);
    case 8:
      return Jump(0, 1024, 48, 15, -0x10000);
    case 10:
      return Jump(1, 1024, 48, 15, 0x10000);
    case 12:
      return Leap(0);
    case 14:
      return Leap(1);
    case kFireLeft:
      return Fire(0);
    case kFireRight:
      return Fire(1);
    case 20:
      return Jump(0, 1536, 32, 46, -0x8000);
    case 22:
      return Jump(1, 1536, 32, 46, 0x8000);
    case 24:
      return Wait(0);
    case 26:
      return Wait(1);
  }
}

void SoldierSetUp() {
  SetState(2);
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 32);
  static constexpr uint8_t kHp[3] = {20, 30, 40};
  SetW(kObjHitPoints, kHp[LevelBand({6, 12, 15})]);
  for (uint32_t at = kRunning; at <= kTargetRight; ++at) SetB(at, 0);
  SetB(kPose, 0);
  SetB(kStep, 0);
  SetB(kChecksLeft, ChecksByLevel());
  Script54(kStanding);
}

void SoldierRun() {
  if (B(kRunning) == 0) ChooseAction();
  Act();
  HitSmall();
  Call(alder_obj_scroll_xy);
  Call(alder_obj_cull_64);
  Anim();
}

void SoldierDown() {
  if (Sub() == 0) {
    SetSub(2);
    SetB(kObjActive, 0x02);
    SetW(kObjPalette, 0);
    Score(0x0200);
    CountKill();
    SetPy(Py() - 16);
    DropItem(0);
    Call(alder_se_75);
    SetB(kCount, 49);
    return Script(alder_kind_script(54, kFalling));
  }
  ExplodeTick(kCount);
}

}  // namespace

void alder_kind_c54() { RunStates(SoldierSetUp, SoldierRun, SoldierDown); }
