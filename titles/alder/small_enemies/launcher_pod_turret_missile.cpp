// List C kinds 8, 9 and 10: the launcher pod and the carried gun turret of
// the large enemies (hit through list B kind 2's part routine), and the
// small missile that chases the first player.
#include "titles/alder/small_enemies/small_enemies.h"
#include "titles/alder/board/references.h"

using namespace kit;

// ---- Kind 8: launcher pod ------------------------------------------------------------------------
// Every step is a timed continuation: a step that goes on in the next frame
// arms the timer for one frame with its successor; the step counter +0x4e
// rises by 1 each time one runs, so a step waits n frames from -n.

namespace {

constexpr uint32_t kLaunches = 0x2a, kPause = 0x2c, kPerBurst = 0x2e, kPodNumber = 0x6c;

void Next(Routine step) {
  alder_timer_next = step;
  alder_timer_set_1();
}
void CountFrom(int32_t frames) { SetW(kRepeat, uint32_t(-frames)); }

// The pod's slot goes back to the list that holds it (the large enemy's
// pods live in list B).
void FreePod() {
  const uint32_t offset = cpu.a6 - cpu.a5;
  if (offset >= kListB.first_slot && offset < kListB.first_slot + kListB.slots * kListB.slot_bytes) {
    return alder_obj_free_b();
  }
  alder_obj_free_c();
}

bool Vulnerable() { return alder_kind2_state.vulnerable_pod == B(kPodNumber); }

void DamageGate() {
  SetB(kObjActive, Vulnerable() ? 0x81 : 0x83);
  Call(alder_pick_target_player);
}

void HpRow(uint32_t offset) {
  cpu.d0 = offset;
  Call(alder_set_hp_by_rank);
}

void PodStep2();
void PodStep3();
void PodStep3Test();
void PodStep4();
void PodStep6();
void PodStep6Test();
void PodStep7();
void PodStep8();
void PodStep8Test();

void PodFirstRun() {
  SetW(0x28, 0);
  SetW(0x2a, 0);
  HpRow(230);
  SetW(kPerBurst, W(kObjHitPoints));
  HpRow(240);
  SetW(kPause, W(kObjHitPoints));
  HpRow(200);
  SetB(kObjActive, 0x81);
  Place(cpu.a6, 448, 224);
  Call(alder_obj_follow_parent);
  Call(alder_spawn_a68_linked);
  PodStep2();
}

void PodStep2() {
  Script(alder_kind_script(8, 0));
  CountFrom(30);
  Next(PodStep3);
}

void PodStep3() {
  Call(alder_obj_follow_parent);
  DamageGate();
  Anim();
  if (B(kPodNumber) == 6 && alder_kind2_state.vulnerable_pod != 6) {
    HpRow(200);
    return Next(PodStep2);
  }
  if (W(kObjHitPoints) == 0) return PodStep7();
  Next(PodStep3Test);
}

void PodStep3Test() {
  if (W(kRepeat) != 0) return PodStep3();
  SetW(kLaunches, 0);
  PodStep4();
}

void PodStep4() {
  bool ended = false;
  if ((W(kRepeat) & 15) == 0 && Take(alder_obj_alloc_c)) {
    const uint32_t flyer = cpu.a4;
    SetB(kObjVisible, 0);
    wr8(flyer + kObjActive, rd8(flyer + kObjActive) + 1);
    wr8(flyer + kObjKind, 45);
    alder_c_vars.launch_alternation++;
    wr8(flyer + kObjSubKind, alder_c_vars.launch_alternation & 1);
    Place(flyer, Px() + 32, Py() + 24);
    SetW(kLaunches, W(kLaunches) + 1);
    ended = W(kLaunches) >= W(kPerBurst);
  }
  Call(alder_obj_follow_parent);
  DamageGate();
  Anim();
  if (W(kObjHitPoints) == 0) return PodStep7();
  if (!ended) return Next(PodStep4);
  Script(alder_kind_script(8, 1));
  CountFrom(int32_t(W(kPause)));
  Next(PodStep6);
}

void PodStep6() {
  Call(alder_obj_visible_or_remove_x);
  Call(alder_obj_follow_parent);
  DamageGate();
  Anim();
  if (W(kObjHitPoints) == 0) return PodStep7();
  Next(PodStep6Test);
}

void PodStep6Test() {
  if (W(kRepeat) != 0) return PodStep6();
  PodStep2();
}

void PodStep7() {
  SetB(kObjActive, B(kObjActive) & 0x7f);
  AlderKind2State& k = alder_kind2_state;
  if (k.timer_elapsed < k.timer_limit && rd16(cpu.a5 + kStageProgress) <= 4210) k.timer_elapsed = k.timer_limit;
  Call(alder_spawn_effect_if_room);
  Script(alder_kind_script(8, 4));
  cpu.d1 = 0x1000;
  Call(alder_award_score_to_hitter);
  if (Vulnerable()) k.destroyed_pods++;
  Next(PodStep8);
}

void PodStep8() {
  if (alder_kind2_state.vulnerable_pod == 5) AddY(0x8000);
  SetW(kObjPalette, 0);
  Call(alder_obj_visible_or_remove_x);
  Call(alder_obj_scroll_kind2);
  Anim();
  Next(PodStep8Test);
}

void PodStep8Test() {
  if (Px() < 0) return FreePod();
  PodStep8();
}

}  // namespace

void alder_kind_c8() {
  const uint32_t a7 = cpu.a7;
  const bool running = W(kTimer) != 0;
  alder_timer_wait();
  cpu.a7 = a7;
  if (!running) PodFirstRun();
}

// ---- Kind 9: carried gun turret ---------------------------------------------------------------

namespace {

constexpr uint32_t kChosen = 0x2a, kTurnWait = 0x61, kReady = 0x62, kScriptAt = 0x63, kAimPause = 0x65,
                   kTargetDirection = 0x66, kFireWait = 0x67;

constexpr int8_t kMuzzle[16][2] = {{0, 0},    {0, 0},     {0, 0},     {0, 0},   {32, -4}, {16, -8},
                                   {16, -16}, {4, -20},   {0, -20},   {-16, -20}, {-32, -16}, {-32, -8},
                                   {0, 0},    {0, 0},     {0, 0},     {0, 0}};

// The direction toward a random player (24 once the turret is at x 448 or
// beyond), with the player's record in a4.
uint32_t TurretAim() {
  Call(alder_aim_at_random_player);
  const uint32_t d = cpu.d0 & 31;
  return Px() >= 448 ? 24 : d;
}

uint32_t TurretPan() {
  const uint32_t pan = (W(kObjXInt) / 8 - 16) & 0xffff;
  return pan >= 32 ? 32 : pan;
}

void TurretSetUp() {
  SetB(0x3d, 2);
  cpu.d0 = 210;
  Call(alder_set_hp_by_rank);
  SetState(2);
  SetB(kObjActive, 0x81);
  SetB(kObjDirection, 24);
  SetB(kTurnWait, 30);
  SetB(kReady, 60);
  SetB(kAimPause, 0);
  SetB(kFireWait, 0);
  SetB(kScriptAt, 0);
  SetW(kChosen, 0);
  const uint32_t d = TurretAim();
  SetB(kTargetDirection, d);
  SetB(kObjDirection, d);
  Script(alder_direction_script(d));
}

void TurretTurn() {
  if (B(kAimPause) != 0) return SetB(kAimPause, B(kAimPause) - 1);
  if (B(kObjDirection) == B(kTargetDirection)) {
    SetB(kTargetDirection, TurretAim());
    SetW(kChosen, alder_link_of(cpu.a4));
  }
  if (!CountDown(kTurnWait)) return;
  SetB(kTurnWait, 6);
  const uint32_t direction = B(kObjDirection);
  uint32_t next = B(kTargetDirection) < direction ? direction - 1 : direction + 1;
  next = next > 31 ? (direction == 0 ? 0 : 31) : next;
  SetB(kObjDirection, next);
  SetB(kScriptAt, (next & 31) * 4);
  Script(alder_direction_script(next));
}

void TurretFire() {
  const uint32_t chosen = Link(kChosen);
  if (B(kReady) != 0) {
    if (chosen != 0 && Py(chosen) < 160) SetB(kReady, B(kReady) - 1);
  } else if (B(kObjDirection) == B(kTargetDirection)) {
    Script(alder_kind_script(9, 2 + (B(kObjDirection) >= 16)));
    SetB(kReady, 60);
    SetB(kAimPause, 30);
    SetB(kFireWait, 16);
  }
  if (B(kFireWait) == 0 || !CountDown(kFireWait)) return;
  Call(alder_spawn_a36_here);
  if (!Take(alder_obj_alloc_d)) return;
  const uint32_t shot = cpu.a4;
  Call(alder_set_rank_step_table);
  SetB(kObjVisible, 0);
  wr8(shot + kObjActive, 1);
  wr16(shot + kObjHitPoints, 1);
  wr8(shot + kObjKind, 1);
  // It fires within directions 8-24, from the muzzle of the direction it fires in.
  const uint32_t raw = B(kObjDirection), direction = raw < 8 ? 8 : raw > 24 ? 24 : raw;
  wr8(shot + kObjDirection, direction);
  const int8_t* muzzle = kMuzzle[(direction / 2) & 15];
  Place(shot, Px() + muzzle[0], Py() + muzzle[1]);
  Sound((FrameByte() & 1) ? 51 : 170, TurretPan() * 256, 0);
}

void TurretRun() {
  Call(alder_obj_visible_or_remove_x);
  SetState(2);
  Call(alder_obj_follow_parent);
  Call(alder_pick_target_player);
  Anim();
  TurretTurn();
  TurretFire();
}

void TurretDown() {
  if (Sub() != 0) return ExplodeTick(0x21);
  alder_kind2_state.turret_count++;
  Sound((FrameByte() & 1) ? 83 : 186, 0x60000 + TurretPan() * 256 + 0x0a, 0x2d007a);
  SetW(kObjPalette, 0);
  Score(0x0600);
  Score(0x0100);
  SetSub(2);
  Explode(0x21, 42);
}

}  // namespace

void alder_kind_c9() {
  RunStates(TurretSetUp, TurretRun, TurretDown);
}

// ---- Kind 10: first-player missile --------------------------------------------------------------

namespace {

constexpr uint32_t kTurnEvery = 0x60, kChase = 0x61;

uint32_t MissileVariant() {
  const uint32_t v = B(kObjSubKind) / 2;
  return v < 3 ? v : 2;
}

void MissileSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  // Its hit check reads the hit points: none (one hit destroys it), not
  // what the slot's last object left.
  SetW(kObjHitPoints, 0);
  SetTable(alder_step_table32(0x320));
  SetB(kTurnEvery, 6);
  SetB(kChase, 240);
  if (B(kObjSubKind) == 0) {
    SetB(kObjActive, 0x81);
    SetB(kObjDirection, B(kObjDirection) & 31);
  }
  // It moves by its velocity before its first turn: the velocity of its
  // direction, not what the slot's last object left.
  Velocity();
  if (Take(alder_obj_alloc_a)) {
    wr8(cpu.a4 + kObjActive, 1);
    wr8(cpu.a4 + kObjKind, 23);
    wr8(cpu.a4 + kObjSubKind, 4 + 2 * MissileVariant());
    wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
    CopyPos(cpu.a4, cpu.a6);
  }
  Script(alder_kind_script(10, MissileVariant()));
}

// The turn test takes the difference as a byte: a target more than 15
// steps clockwise is turned toward the long way round.
void MissileChase() {
  HitSmall();
  Cull32();
  if (B(kChase) != 0) {
    SetB(kChase, B(kChase) - 1);
    if (CountDown(kTurnEvery)) {
      SetB(kTurnEvery, 6);
      const uint32_t d = AimAt(Record(0)), direction = B(kObjDirection);
      if (d != direction) {
        const uint32_t diff = (d - direction) & 0xff;
        SetB(kObjDirection, diff >= 1 && diff <= 15 ? direction + 1 : direction - 1);
        Velocity();
      }
    }
  }
  SetB(kObjDirection, B(kObjDirection) & 31);
  MoveVelocity();
  Script(alder_direction_script(B(kObjDirection)));
}

void MissileDown() {
  if (Sub() == 0 || MissileVariant() == 2) Call(alder_se_84);
  if (Sub() != 0) return ExplodeTick(0x21);
  SetSub(2);
  Score(0x0100);
  Explode(0x21, 49);
}

}  // namespace

void alder_kind_c10() {
  RunStates(MissileSetUp, MissileChase, MissileDown);
}

// The routines this file arms as timed continuations.
ALDER_ROUTINE(PodStep2);
ALDER_ROUTINE(PodStep3);
ALDER_ROUTINE(PodStep3Test);
ALDER_ROUTINE(PodStep4);
ALDER_ROUTINE(PodStep6);
ALDER_ROUTINE(PodStep6Test);
ALDER_ROUTINE(PodStep8);
ALDER_ROUTINE(PodStep8Test);
