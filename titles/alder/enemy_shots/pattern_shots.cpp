// List D kinds 31 and 32, the shots that draw patterns: the orbiting trio
// (three shots circling a common centre that travels, slowing lap by lap),
// bursting shots and homing bombs that burst into eight curving shots, the
// curving shots themselves, and the rising darter.
#include "titles/alder/enemy_shots/enemy_shots.h"

using namespace kit;

namespace {

void Contact() { Call(alder_hit_check_players); }
void Free() { alder_obj_free_d(); }

constexpr uint32_t kPatternKind = 31;
constexpr uint32_t kBurstStep = 0x07;
// Sub-kind 0.
constexpr uint32_t kRole = 0x50, kOrbitWait = 0x54, kPeriod = 0x55, kSteps = 0x56, kLaps = 0x57, kOrbitX = 0x58,
                   kOrbitY = 0x5c;
// Sub-kinds 1-3.
constexpr uint32_t kFirerGone = 0x51, kStage = 0x51, kRecompute = 0x52, kFuse = 0x54, kTurnWait = 0x55,
                   kTargetLink = 0x4e;

void Shot(uint32_t priority) {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, priority);
  SetW(kObjHitPoints, 0);
}
void PatternScript(uint32_t variant) { Script(alder_shot_script(kPatternKind, variant)); }

// The step-table entry of the direction, times 256, as a 16.16 step.
int32_t EntryX() { return sx16(rd16(L(kObjStepTable) + 4 * (B(kObjDirection) & 31))) * 256; }
// An entry is two signed words, x then y, so y lies 2 bytes on. An entry of 512 becomes 0x20000,
// or 2 pixels a frame.
int32_t EntryY() { return sx16(rd16(L(kObjStepTable) + 4 * (B(kObjDirection) & 31) + 2)) * 256; }
void OrbitStep() {
  AddX(EntryX());
  AddY(EntryY());
}

// The burst of kinds 31: 11 frames of the burst script, the slot freed
// after; bursting shots and bombs first leave eight curving shots unless
// their firer went first.
void Burst(bool children) {
  if (B(kBurstStep) == 0) {
    SetB(kBurstStep, 2);
    SetB(kObjActive, 2);
    if (children) {
      Call(alder_se_55);
      // Read for bursting shots and bombs alone, because a curving shot uses the same byte, 0x51,
      // as its stage. Directions 0, 4 and so on up to 28 then give eight children, fewer when list
      // D runs out.
      if (B(kFirerGone) == 0) {
        for (uint32_t direction = 0; direction < 32; direction += 4) {
          if (!Take(alder_obj_alloc_d)) break;
          wr8(cpu.a4 + kObjActive, 0x81);
          wr8(cpu.a4 + kObjKind, kPatternKind);
          wr8(cpu.a4 + kObjSubKind, 2);
          wr8(cpu.a4 + kObjDirection, direction);
          CopyPos(cpu.a4, cpu.a6);
        }
      }
    }
    SetB(kFuse, 10);
    return Script(alder_burst_script());
  }
  if (CountDown(kFuse)) return SetState(6);
  Anim();
}

// ---- Sub-kind 0: orbiting trio ----------------------------------------------------------------------

void TrioSetUp() {
  Shot(60);
  SetB(kObjActive, 0x81);
  SetB(kOrbitWait, 1);
  SetB(kPeriod, 1);
  SetB(kSteps, 0);
  SetB(kLaps, 0);
  if (B(kRole) != 0) return OrbitStep();
  // The centre is saved before the leader steps away from it, as the followers must start from the
  // same point.
  const int32_t x = Px(), y = Py();
  // Must run before the two lines below: it turns the direction and step table given at spawn into
  // the travel velocity, and both are then overwritten for the orbit.
  Velocity();
  SetB(kObjDirection, 10);
  SetTable(alder_step_table32(2048));
  OrbitStep();
  static constexpr uint8_t kFollowers[2][2] = {{1, 20}, {2, 30}};
  for (const auto& f : kFollowers) {
    if (!Take(alder_obj_alloc_d)) break;
    const uint32_t follower = cpu.a4;
    wr8(follower + kObjActive, 0x81);
    wr8(follower + kObjKind, kPatternKind);
    wr8(follower + kObjSubKind, 0);
    wr8(follower + kRole, f[0]);
    wr8(follower + kObjPriority, B(kObjPriority));
    wr32(follower + kObjVelX, L(kObjVelX));
    wr32(follower + kObjVelY, L(kObjVelY));
    wr32(follower + kObjStepTable, L(kObjStepTable));
    wr8(follower + kObjDirection, f[1]);
    Place(follower, x, y);
  }
}

void TrioRun() {
  MoveVelocity();
  if (CountDown(kOrbitWait)) {
    SetB(kOrbitWait, B(kPeriod));
    SetB(kObjDirection, (B(kObjDirection) + 1) & 31);
    SetB(kSteps, B(kSteps) + 1);
    if (B(kSteps) == 32) {
      SetB(kSteps, 0);
      if (B(kLaps) < 7) SetB(kLaps, B(kLaps) + 1);
      // After lap one the wait is 3, after lap two 5, and from lap seven on 15. The step is added
      // in every frame of that wait, so the circle widens as the turning slows.
      SetB(kPeriod, 2 * B(kLaps) + 1);
      SetB(kOrbitWait, B(kPeriod));
    }
    SetL(kOrbitX, uint32_t(EntryX()));
    SetL(kOrbitY, uint32_t(EntryY()));
  }
  AddX(int32_t(L(kOrbitX)));
  AddY(int32_t(L(kOrbitY)));
  Contact();
  Cull32();
}

// ---- Sub-kind 1: bursting shot ----------------------------------------------------------------------

bool FirerLives() {
  const uint32_t firer = Link(kObjLink);
  return firer != 0 && State(firer) < 4;
}

void BurstingRun() {
  if (!FirerLives()) {
    SetB(kFirerGone, 1);
    return SetState(4);
  }
  // Running out of fuse leaves kFirerGone at 0, so this burst sends out children; the one above
  // does not.
  if (CountDown(kFuse)) return SetState(4);
  MoveVelocity();
  Anim();
  Contact();
  Cull32();
}

// ---- Sub-kind 2: curving shot ----------------------------------------------------------------------

constexpr uint16_t kCurveSpeeds[16] = {512, 544, 576, 640, 704, 768, 832, 896,
                                       960, 1024, 1088, 1152, 1216, 1280, 1328, 1376};

void CurvingRun() {
  static constexpr uint8_t kPeriods[16] = {5, 7, 9, 12, 15, 18, 21, 24, 27, 30, 34, 38, 42, 46, 50, 54};
  SetB(kRecompute, 0);
  if (CountDown(kTurnWait)) {
    SetB(kTurnWait, kPeriods[B(kStage) & 15]);
    SetB(kRecompute, 1);
    SetB(kObjDirection, (B(kObjDirection) + 1) & 31);
  }
  // The stage test comes first, so the fuse stops at stage 15 and the index stays inside the
  // tables. Getting there takes 15 rises of 18 counts, 270 in all, while the turns spread from 5
  // to 54 counts apart.
  if (B(kStage) != 15 && CountDown(kFuse)) {
    SetB(kRecompute, 1);
    SetB(kFuse, 18);
    SetB(kStage, B(kStage) + 1);
  }
  if (B(kRecompute) != 0) {
    SetTable(alder_step_table32(kCurveSpeeds[B(kStage) & 15]));
    Velocity();
  }
  MoveVelocity();
  Anim();
  Contact();
  Call(alder_obj_cull_0);
}

// ---- Sub-kind 3: homing bomb ------------------------------------------------------------------------

uint32_t BombTarget() {
  const bool p1 = Playing(Record(0)), p2 = Playing(Record(1));
  if (p1 && p2) {
    const int32_t d1 = Py(Record(0)) - Py(), d2 = Py(Record(1)) - Py();
    // Distance is measured in y alone, and a tie goes to the second record. With neither player in
    // play, the line below returns the first.
    return (d1 < 0 ? -d1 : d1) < (d2 < 0 ? -d2 : d2) ? Record(0) : Record(1);
  }
  return p2 ? Record(1) : Record(0);
}

void BombRun() {
  static constexpr uint8_t kHoming[16] = {240, 240, 240, 240, 210, 210, 210, 180,
                                          180, 180, 150, 150, 120, 120, 90,  90};
  if (!FirerLives()) {
    SetB(kFirerGone, 1);
    return SetState(4);
  }
  Anim();
  Contact();
  Call(alder_obj_cull_0);
  switch (Sub()) {
    case 0:
      if (CountDown(kFuse)) {
        SetSub(2);
        SetB(kFuse, 30);
      }
      return MoveVelocity();
    case 2:
      if (!CountDown(kFuse)) return;
      SetSub(4);
      SetB(kFuse, 6);
      // Velocity is not called here, so the bomb leaves its pause at its old speed; the new table
      // counts from the first steering step, 6 counts later.
      SetTable(alder_step_table32(256));
      SetB(kTurnWait, kHoming[Level()]);
      return SetW(kTargetLink, alder_link_of(BombTarget()));
    default: {
      if (CountDown(kTurnWait)) return SetState(4);
      // The wait starts at 90 or more and drops by one a frame, so it meets 40 once and the script
      // starts once.
      if (B(kTurnWait) == 40) PatternScript(4);
      if (CountDown(kFuse)) {
        SetB(kFuse, 6);
        if (const uint32_t target = Link(kTargetLink)) {
          const uint32_t direction = B(kObjDirection);
          // Turns one step the shorter way round. Direction 30 with an aim of 2 gives (2 - 30) &
          // 31 = 4, so it goes to 31. A bomb already on target still turns, and so weaves.
          SetB(kObjDirection, (((AimAt(target) - direction) & 31) < 16 ? direction + 1 : direction - 1) & 31);
          Velocity();
        }
      }
      return MoveVelocity();
    }
  }
}

void BurstingSetUp(uint32_t fuse) {
  Shot(60);
  SetB(kFirerGone, 0);
  SetB(kFuse, fuse);
  Velocity();
  PatternScript(B(kObjSubKind));
}

}  // namespace

void alder_kind_d31() {
  static constexpr uint8_t kFuses[16] = {40, 40, 40, 40, 45, 45, 45, 50, 50, 50, 60, 60, 60, 65, 65, 65};
  const uint32_t sub_kind = B(kObjSubKind);
  if (sub_kind > 3) return Free();
  switch (State()) {
    case 0:
      switch (sub_kind) {
        case 0:
          return TrioSetUp();
        case 1:
          return BurstingSetUp(kFuses[Random() & 15]);
        case 2:
          Shot(60);
          SetB(kStage, 0);
          SetB(kFuse, 18);
          SetB(kTurnWait, 5);
          SetTable(alder_step_table32(kCurveSpeeds[0]));
          Velocity();
          return PatternScript(2);
        default:
          // BurstingSetUp works out the velocity, so the table has to be set first; sub-kind 1
          // relies on the one it was spawned with.
          SetTable(alder_step_table32(192));
          return BurstingSetUp(20);
      }
    case 2:
      switch (sub_kind) {
        case 0:
          return TrioRun();
        case 1:
          return BurstingRun();
        case 2:
          return CurvingRun();
        default:
          return BombRun();
      }
    case 4:
      // Curving shots burst without children, or each would start eight more.
      return Burst(sub_kind == 1 || sub_kind == 3);
    default:
      return Free();
  }
}

// ---- Kind 32, sub-kind 4: rising darter --------------------------------------------------------------

void alder_kind_d32() {
  constexpr uint32_t kRise = 0x20;
  if (B(kObjSubKind) / 2 != 2) return alder_d_kind_free();
  switch (State()) {
    case 0:
      Shot(60);
      SetB(kObjActive, 0x83);
      SetW(kRise, 10);
      return Script(alder_shot_script(32, 0));
    case 2:
      switch (Sub()) {
        case 0:
          SetW(kRise, W(kRise) - 1);
          // The count goes from 10 to -1 in 11 frames, and the step below also runs in the last,
          // so the rise is 11 x 1.5 = 16.5 pixels.
          if (SW(kRise) < 0) SetSub(2);
          AddY(-0x18000);
          break;
        case 2: {
          Call(alder_pick_player_a1);
          const uint32_t player = cpu.a1;
          const int32_t dy = Py(player) - Py();
          // The player must be within a 16-pixel band, from 8 above to 7 below. The dash then goes
          // to the player's side at 5 pixels a frame, or left when both share the same x.
          if (dy >= -8 && dy <= 7) {
            SetSub(4);
            SetL(kObjVelX, uint32_t(Px(player) > Px() ? 0x50000 : -0x50000));
          } else if (Py() > 48) {
            // It can only climb, 2 pixels a frame, so it does not go down to meet a lower player;
            // at y 48 or less it stops climbing and dashes left.
            AddY(-0x20000);
          } else {
            SetSub(4);
            SetL(kObjVelX, uint32_t(-0x50000));
          }
          break;
        }
        default:
          AddX(int32_t(L(kObjVelX)));
      }
      Anim();
      Cull32();
      return Contact();
    default:
      return alder_d_kind_free();
  }
}
