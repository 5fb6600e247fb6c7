// List C kind 52: the missile that list-B enemies launch in salvos. It
// speeds up in steps and for a number of steps turns toward a player,
// trailing smoke; and the flight it shares with the steering missile.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

constexpr uint32_t kLate = 0x06, kPriorityWait = 0x21, kTurnWait = 0x61, kSpeedWait = 0x62,
                   kSpeedIndex = 0x63, kScripts = 0x64, kTopSpeed = 0x69, kTurns = 0x6a, kTurnFrames = 0x6b,
                   kTarget = 0x6c, kShownDirection = 0x6d;

}  // namespace

// Turns the speed index and the direction into a velocity, so it has to run again whenever either
// changes. An index past the table uses the last entry, and the direction is wrapped to 0-31 in
// the object itself.
void kit::SteeringVelocity(const uint16_t (&speeds)[13]) {
  const uint32_t index = B(kSpeedIndex);
  SetTable(alder_step_table32(speeds[index < 13 ? index : 12]));
  SetB(kObjDirection, B(kObjDirection) & 31);
  Velocity();
}

void kit::SteeringFlight(const uint16_t (&speeds)[13]) {
  if (CountDown(kSpeedWait)) {
    SetB(kSpeedWait, 10);
    // The test is for inequality, so the index must start at or below kTopSpeed to stop there.
    if (B(kSpeedIndex) != B(kTopSpeed)) {
      SetB(kSpeedIndex, B(kSpeedIndex) + 1);
      SteeringVelocity(speeds);
    }
  }
  // Once no turns are left the wait is not counted either, and the missile keeps its last
  // direction.
  if (B(kTurns) != 0 && CountDown(kTurnWait)) {
    SetB(kTurnWait, B(kTurnFrames));
    SetB(kTurns, B(kTurns) - 1);
    const uint32_t target =
        ChoosePlaying([] { return Apart(Py(Record(1)), Py()) > Apart(Py(Record(0)), Py()); });
    SetW(kTarget, alder_link_of(target));
    SetB(kObjDirection, Weave(B(kObjDirection), AimAt(target)));
    SteeringVelocity(speeds);
  }
  MoveVelocity();
  if (B(kObjDirection) != B(kShownDirection)) {
    SetB(kShownDirection, B(kObjDirection));
    ShowDirection();
  }
}

void kit::ShowDirection() {
  // The direction scripts must lie evenly spaced: direction 3 uses the address in kScripts plus
  // three strides.
  const uint32_t stride = alder_direction_script(1) - alder_direction_script(0);
  Script(L(kScripts) + stride * (B(kObjDirection) & 31));
}

namespace {

constexpr uint16_t kSpeeds[13] = {0x320, 0x340, 0x360, 0x380, 0x3c0, 0x400, 0x430,
                                  0x440, 0x460, 0x480, 0x4c0, 0x500, 0x530};

void MissileSetUp() {
  SetState(2);
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetB(kLate, 0);
  SetB(kSpeedWait, 10);
  SetB(kSpeedIndex, 0);
  SteeringVelocity(kSpeeds);
  SetB(kTurnWait, 6);
  SetB(kTurnFrames, 6);
  const bool scene6 = Scene() == 6;
  // Index 12 is speed 0x530 and index 8 is 0x460; with a step every 10 frames the lower top is
  // reached after 80 frames.
  SetB(kTopSpeed, scene6 ? 12 : 8);
  static constexpr uint8_t kTurnsByLevel[2][7] = {{10, 12, 14, 14, 16, 18, 20}, {18, 20, 22, 24, 24, 24, 26}};
  // The scene test picks the row and the level band the column, so LevelBand must give 0-6 here.
  // Ten turns, 6 frames apart, steer for 60 frames.
  SetB(kTurns, kTurnsByLevel[scene6][LevelBand({3, 7, 10, 11, 13, 14, 15})]);
  SetL(kScripts, alder_direction_script(0));
  SetB(kShownDirection, B(kObjDirection));
  ShowDirection();
  SetB(kObjPriority, B(kObjSubKind) <= 1 ? 47 : 2);
  cpu.d0 = B(kObjPriority) - 1;
  Call(alder_spawn_a23_4_here);
}

void MissileRun() {
  // The later salvo goes in front only after a while.
  if (B(kObjSubKind) >= 2 && B(kLate) == 0 && CountDown(kPriorityWait)) {
    SetB(kObjPriority, 47);
    // Marks the change as done, so kPriorityWait is not counted again.
    SetB(kLate, 2);
  }
  HitSmall();
  Anim();
  Cull32();
  SteeringFlight(kSpeeds);
}

void MissileDown() { MissileShotDown(alder_se_85); }

}  // namespace

void alder_kind_c52() { RunStates(MissileSetUp, MissileRun, MissileDown); }
