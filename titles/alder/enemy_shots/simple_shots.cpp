// The single shots of list D (kinds 1-3, 5, 6 and 8-12) and the spawn
// routines of kinds 11 and 12. A shot flies, tests contact with the
// players, bursts or leaves the screen.
#include "titles/alder/enemy_shots/enemy_shots.h"

using namespace kit;

namespace {

void Contact() { Call(alder_hit_check_players); }
void Free() { alder_obj_free_d(); }

// A set-up's usual part: state 2 and visible.
void Live() {
  SetState(2);
  SetB(kObjVisible, 1);
}

bool SpawnShot(uint32_t kind) {
  const uint32_t from = cpu.a6;
  Call(alder_obj_alloc_d);
  if (cpu.result == 0) return false;
  wr8(cpu.a4 + kObjKind, kind);
  CopyPos(cpu.a4, from);
  wr8(cpu.a4 + kObjActive, 0x81);
  return true;
}

}  // namespace

void alder_spawn_d11_here() { SpawnShot(11); }
void alder_spawn_d12_here() { SpawnShot(12); }

// ---- Kind 1: fast straight shot ----------------------------------------------------------------

void alder_kind_d1() {
  switch (State()) {
    case 0:
      SetB(kObjPriority, 60);
      Live();
      SetB(kObjActive, 0x81);
      SetTable(alder_step_table32(1024));
      return Script(alder_shot_script(1, 0));
    case 2:
      Contact();
      MoveDir();
      Cull32();
      return Anim();
    case 4:
      SetB(kObjPriority, 60);
      return alder_d_standard_burst(10, alder_burst_script());
    default:
      return Free();
  }
}

// ---- Kind 2: horizontal shot (its speed in the long +0x2c) ----------------------------------

void alder_kind_d2() {
  switch (State()) {
    case 0:
      Live();
      SetW(kObjHitPoints, 0);
      SetB(kObjPriority, 60);
      return Script(alder_shot_script(2, B(kObjSubKind)));
    case 2:
      Contact();
      AddX(int32_t(L(kObjVelY)));
      Cull32();
      return Anim();
    case 4:
      SetB(kObjPriority, 39);
      return alder_d_standard_burst(9, alder_burst_script());
    default:
      return Free();
  }
}

// ---- Kind 3: laser segment --------------------------------------------------------------------

void alder_kind_d3() {
  constexpr uint32_t kScriptAt = 0x50, kLiveSegment = 0x51;
  const bool trailing = B(kLiveSegment) == 0;
  switch (State()) {
    case 0:
      Live();
      if (!trailing) {
        SetB(kObjActive, 0x83);
        return Script(alder_shot_script(3, B(kScriptAt) / 4));
      }
      SetB(kObjActive, 2);
      SetW(kObjPalette, 8);
      Script(alder_shot_script(3, 7));
      return SetB(kObjVisible, FrameByte() & 1);
    case 2: {
      // A trailing image shows on every other frame.
      if (trailing) SetB(kObjVisible, FrameByte() & 1);
      SetPx(Px() - 24);
      if (const uint32_t enemy = Link(kObjLink)) SetPy(Py(enemy) + 20);
      Contact();
      Cull32();
      return Anim();
    }
    default:
      return Free();
  }
}

// ---- Kind 5: delayed creeping shot -------------------------------------------------------------

void alder_kind_d5() {
  constexpr uint32_t kWait = 0x21, kMoving = 0x50;
  switch (State()) {
    case 0:
      Call(alder_se_48);
      Live();
      SetB(kObjPriority, 60);
      SetB(kWait, 43);
      SetB(kMoving, 0);
      return Script(alder_shot_script(5, 0));
    case 2:
      Contact();
      Anim();
      if (B(kMoving) == 0) {
        if (CountDown(kWait)) SetB(kMoving, 1);
        return;
      }
      SetPx(Px() - 4);
      return Call(alder_obj_cull_0);
    default:
      return Free();
  }
}

// ---- Kind 6: homing shot -------------------------------------------------------------------------

namespace {

constexpr uint32_t kArming = 0x21, kSteerWait = 0x50, kSteers = 0x51, kSpeedStage = 0x52;

void HomingShotSetUp() {
  static constexpr uint8_t kSteerSteps[16] = {16, 16, 16, 16, 16, 18, 18, 18, 18, 18, 20, 20, 20, 22, 22, 24};
  Live();
  SetB(kArming, 20);
  SetB(kSteerWait, 10);
  SetB(kSpeedStage, 0);
  SetTable(alder_step_table32(512));
  Velocity();
  Script(alder_shot_script(6, B(kObjSubKind) & 1));
  SetB(kSteers, kSteerSteps[Level()]);
  const uint32_t players = PlayersInPlay();
  const uint32_t target = players == 3 ? Record(Random() & 1) : Record(players == 2 ? 1 : 0);
  SetW(kObjLink, alder_link_of(target));
}

// Each steering step turns one direction step, also when it already points
// at its target: it weaves about the line to it.
void Steer() {
  static constexpr uint16_t kSpeeds[15] = {512, 512, 576, 576, 640, 640, 704, 704, 768, 768, 832, 832, 896, 896, 960};
  if (!CountDown(kSteerWait)) return;
  SetB(kSteerWait, 10);
  if (B(kSteers) == 0) return;
  SetB(kSteers, B(kSteers) - 1);
  if (B(kSpeedStage) < 15) {
    SetTable(alder_step_table32(kSpeeds[B(kSpeedStage)]));
    SetB(kSpeedStage, B(kSpeedStage) + 1);
  }
  const uint32_t target = Link(kObjLink);
  const uint32_t direction = B(kObjDirection);
  const uint32_t diff = target != 0 ? (AimAt(target) - direction) & 0xff : 0;
  SetB(kObjDirection, (diff == 0 || (diff & 31) < 16 ? direction + 1 : direction - 1) & 31);
  Velocity();
}

}  // namespace

void alder_kind_d6() {
  switch (State()) {
    case 0:
      return HomingShotSetUp();
    case 2:
      Steer();
      MoveVelocity();
      if (B(kObjSubKind) == 0 && SB(kArming) >= 0) {
        if (B(kArming) == 0) SetB(kObjActive, 0x81);
        SetB(kArming, B(kArming) - 1);
      }
      Contact();
      Call(alder_obj_cull_0);
      return Anim();
    case 4:
      return alder_d_standard_burst(9, alder_burst_script());
    default:
      return Free();
  }
}

// ---- Kind 8: directional shot (a sprite per direction) ----------------------------------------

void alder_kind_d8() {
  switch (State()) {
    case 0:
      Live();
      Velocity();
      if (B(kObjSubKind) <= 1) {
        // The sprite repeats every 16 directions; sub-kind 1 has the other set.
        SetB(kObjPriority, 60);
        SetW(kObjHitPoints, 0);
        return Script(alder_direction_script((B(kObjDirection) & 15) + 16 * (B(kObjSubKind) != 0)));
      }
      return Script(alder_direction_script(B(kObjDirection) & 31));
    case 2:
      Contact();
      MoveVelocity();
      return Cull32();
    case 4:
      return alder_d_standard_burst(9, alder_burst_script());
    default:
      return Free();
  }
}

// ---- Kind 9: shot to the left ---------------------------------------------------------------------

void alder_kind_d9() {
  switch (State()) {
    case 0:
      Live();
      SetB(kObjActive, 0x81);
      return Script(alder_shot_script(9, 0));
    case 2:
      Contact();
      SetPx(Px() - 5);
      Anim();
      return Cull32();
    case 4:
      if (Sub() == 0) {
        SetSub(2);
        SetB(0x21, 39);
        Script(alder_burst_script());
      }
      if (CountDown(0x21)) SetState(6);
      return Anim();
    default:
      return Free();
  }
}

// ---- Kinds 10 and 11: shots that fly by their velocity ------------------------------------------

namespace {

// Set up by `set_up`, they fly until they touch a player or leave.
void VelocityShot(Routine set_up) {
  switch (State()) {
    case 0:
      Live();
      SetB(kObjPriority, 60);
      SetW(kObjHitPoints, 0);
      return set_up();
    case 2:
      MoveVelocity();
      Contact();
      Cull32();
      return Anim();
    case 4:
      return alder_d_standard_burst(9, alder_burst_script());
    default:
      return Free();
  }
}

// Kind 10 aims at the object it is linked to.
void AimAtLinked() {
  Script(alder_shot_script(10, 0));
  if (const uint32_t target = Link(kObjLink)) SetB(kObjDirection, AimAt(target));
  Velocity();
}

// Kind 11, the general bullet: its spawner gave it a direction.
void Bullet() {
  Velocity();
  Script(alder_shot_script(11, B(kObjSubKind)));
}

}  // namespace

void alder_kind_d10() { VelocityShot(AimAtLinked); }
void alder_kind_d11() { VelocityShot(Bullet); }

// ---- Kind 12: contact-proof shot to the left ------------------------------------------------------

void alder_kind_d12() {
  switch (State()) {
    case 0:
      Live();
      SetB(kObjActive, 0x83);
      SetB(kObjPriority, 56);
      return Script(alder_shot_script(12, 0));
    case 2:
      Contact();
      AddX(-0x45000);
      Anim();
      return Cull32();
    case 4:
      if (Sub() == 0) Call(alder_se_80);
      return alder_d_standard_burst(37, alder_burst_script());
    default:
      return Free();
  }
}
