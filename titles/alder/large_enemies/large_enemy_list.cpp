// List B, the large enemies: the manager that runs each live slot's kind
// once a frame (the 32 slots, then the first eight auxiliary slots), the
// program variables the kinds share, and the list's own small kinds as far
// as the program's text describes them: kind 2 hands its launcher pods to
// list C kind 8, kind 3 carries the kind-21 guns, kind 5's part 38 makes
// the scene-7 boss's second form, and kind 5's body is our guardian that
// holds and ends the stages. Kinds the text does not describe free their
// object.
#include "titles/alder/large_enemies/large_enemies.h"

uint8_t alder_boss_flags[2];
uint8_t alder_boss_phase_flag;
uint16_t alder_status_mode;
uint8_t alder_status_request;
int32_t alder_boss_scroll_vx, alder_boss_scroll_vy;

namespace {

constexpr Routine kKindTable[kLargeEnemyKinds] = {
    alder_kind_b0,           alder_kind_b1,           alder_kind_b2,           alder_kind_b3,
    alder_kind_b4,           alder_kind_b5,           alder_kind_b6,           alder_kind_b7,
    alder_list_b_empty_kind, alder_kind_b9,           alder_list_b_empty_kind, alder_kind_b11,
    alder_kind_b12,          alder_kind_b13,          alder_kind_b14,          alder_kind_b15,
    alder_list_b_empty_kind, alder_list_b_empty_kind, alder_kind_b18,          alder_kind_b19,
    alder_kind_b20,          alder_kind_b21,          alder_kind_b22,          alder_kind_b23,
    alder_kind_b24,          alder_kind_b25,          alder_kind_b26,          alder_kind_b27,
    // Kinds 28-52.
    alder_list_b_unknown_kind, alder_list_b_unknown_kind, alder_list_b_unknown_kind, alder_list_b_unknown_kind,
    alder_list_b_unknown_kind, alder_list_b_unknown_kind, alder_list_b_unknown_kind, alder_list_b_unknown_kind,
    alder_list_b_unknown_kind, alder_list_b_unknown_kind, alder_list_b_unknown_kind, alder_list_b_unknown_kind,
    alder_list_b_unknown_kind, alder_list_b_unknown_kind, alder_list_b_unknown_kind, alder_list_b_unknown_kind,
    alder_list_b_unknown_kind, alder_list_b_unknown_kind, alder_list_b_unknown_kind, alder_list_b_unknown_kind,
    alder_list_b_unknown_kind, alder_list_b_unknown_kind, alder_list_b_unknown_kind, alder_list_b_unknown_kind,
    alder_list_b_unknown_kind,
};

void RunKind() {
  const uint32_t kind = kit::B(kObjKind);
  if (kind >= kLargeEnemyKinds) {
    alder_report_bad_kind('B', kind);
    return alder_list_b_unknown_kind();
  }
  cpu.d0 = 0;
  kKindTable[kind]();
}

}  // namespace

void alder_list_b_update() {
  if (alder_lists_held()) return;
  alder_walk_flag = 1;
  for (uint32_t i = 0; i < kListB.slots; ++i) {
    const uint32_t slot = cpu.a5 + kListB.first_slot + i * kListB.slot_bytes;
    cpu.a6 = slot;
    if (kit::B(kObjActive) == 0) continue;
    // The walk counter the handlers see (31 for the first slot down to 0).
    set_w(cpu.d7, kListB.slots - 1 - i);
    // Read for each slot: a handler earlier in the walk may end the timer.
    if (kit::Scene() == 2 && alder_boss_time_over()) kit::SetW(kObjHitPoints, 0);
    if (rd8(cpu.a5 + kObjectClear) != 0) {
      alder_obj_free_b();
      continue;
    }
    RunKind();
    cpu.a6 = slot;
    if (kit::B(kObjVisible) != 0) alder_obj_draw_b();
  }
  alder_walk_flag = 0;
  alder_periodic_spawn_check();
  for (uint32_t i = 0; i < kAuxSlotsRun; ++i) {
    const uint32_t slot = cpu.a5 + kListAux.first_slot + i * kListAux.slot_bytes;
    cpu.a6 = slot;
    if (kit::B(kObjActive) == 0) continue;
    set_w(cpu.d7, kAuxSlotsRun - 1 - i);
    RunKind();
  }
}

void alder_list_b_empty_kind() {}

// Freed to the list whose slot it is (the auxiliary slots run here too).
void alder_list_b_unknown_kind() {
  const uint32_t aux = cpu.a5 + kListAux.first_slot;
  if (cpu.a6 >= aux && cpu.a6 < aux + kListAux.slots * kListAux.slot_bytes) return kit::Call(alder_obj_free_aux);
  kit::FreeB();
}
void alder_kind_b0() { alder_list_b_unknown_kind(); }
void alder_kind_b1() { alder_list_b_unknown_kind(); }
void alder_kind_b4() { alder_list_b_unknown_kind(); }

// ---- Kind 2: the launcher pods of its module run list C kind 8 ----------------------------------

void alder_kind_b2() {
  switch (kit::B(kObjSubKind)) {
    case 30:
    case 44:
    case 58:
      return alder_kind_c8();
    default:
      return alder_list_b_unknown_kind();
  }
}

// ---- Kind 5: the guardians, and part 38 that makes the scene-7 boss's second form -------------------
// The program's text describes kind 5 only as far as its part 38 goes. Its
// body (part byte 0) is ours, so that every stage the stage lists give one
// goes on and ends: it flies in from the right, stops the scroll where it
// stands, bobs and fires aimed pairs of shots, and when shot down (or when
// its time runs out) lets the scroll go again. Sub-kind 1 holds the view on
// the way (scene 7's stop); sub-kind 0 is the scene's last guardian: it ends the stage, or in scene 7 leaves part 38 behind,
// which brings the second form. Its numbers are ours.

namespace {

constexpr uint32_t kGuardFire = 0x50, kGuardTime = 0x52, kGuardBob = 0x56;
constexpr int32_t kGuardStopX = 352;
constexpr uint16_t kGuardHp[2][5] = {{600, 700, 800, 900, 1000}, {300, 350, 400, 450, 500}};
constexpr uint8_t kGuardFireDelay[5] = {70, 60, 50, 42, 36};
constexpr uint16_t kGuardFrames = 3600;  // a minute: then it leaves all the same
constexpr uint32_t kGuardScore[2] = {0x30000, 0x10000};

bool LastGuardian() { return kit::B(kObjSubKind) == 0; }
uint32_t GuardKind() { return LastGuardian() ? 0 : 1; }

void GuardSetUp() {
  using namespace kit;
  Show();
  SetB(kObjActive, 0x81);
  SetB(kObjPriority, 4);
  SetB(kObjTargetPriority, 4);
  SetW(kObjHitPoints, kGuardHp[GuardKind()][Group5()]);
  SetW(kGuardFire, kGuardFireDelay[Group5()]);
  SetW(kGuardTime, kGuardFrames);
  SetB(kGuardBob, 0);
  LargeScript(kScGuard + GuardKind());
}

// Two shots from its cannons at a player, a little apart.
void GuardFire() {
  using namespace kit;
  if (!CountDownW(kGuardFire)) return;
  SetW(kGuardFire, kGuardFireDelay[Group5()]);
  Call(alder_pick_player_a4);
  const uint32_t direction = AimAt(cpu.a4);
  const int32_t spread = LastGuardian() ? 24 : 13;
  for (int32_t dy : {-spread, spread}) {
    if (!NewShot(0x81, 11, -40, dy)) break;
    wr8(cpu.a4 + kObjDirection, direction);
    SetTable(cpu.a4, alder_step_table32(0x280));
  }
  Call(alder_se_105);
  LargeScript(kScGuardFiring + GuardKind());
}

void GuardActive() {
  using namespace kit;
  if (Sub() == 0) {
    // In from the right, then it holds the view where it stands.
    SetPx(Px() - 1);
    if (Px() <= kGuardStopX) {
      SetSub(2);
      Call(alder_scroll_deltas_stop);
      if (LastGuardian()) {
        alder_boss_active = 1;
        alder_boss_fight_frames = 0;
      }
    }
  } else {
    SetB(kGuardBob, B(kGuardBob) + 1);
    const uint32_t phase = B(kGuardBob) & 0x7f;
    if ((phase & 7) == 0) SetPy(Py() + (phase < 0x40 ? 1 : -1));
    GuardFire();
    if (CountDownW(kGuardTime)) {
      SetB(kObjOwner, 2);  // nobody's kill
      return Destroy(cpu.a6);
    }
  }
  HitAndFlash();
  Anim();
}

void GuardDestroyed() {
  using namespace kit;
  if (Sub() == 0) {
    SetSub(2);
    SetB(kObjActive, 2);
    SetW(kObjPalette, 0);
    const bool killed = B(kObjOwner) != 2;
    if (killed) {
      Score(kGuardScore[GuardKind()]);
      CountKill();
      DropItem(5);
    }
    // The stage's end comes from the last guardian, save in scene 7, where
    // the second form does it.
    if (LastGuardian() && Scene() != 7) {
      alder_boss_over = 1;
      alder_boss_killer = killed ? B(kObjOwner) : 2;
    }
    SetB(kObjTimer, 90);
    ExplosionGenerator(90);
    return;
  }
  SetPy(Py() + 1);  // it sinks as it burns
  if (!CountDown(kObjTimer)) return;
  if (LastGuardian() && Scene() == 7) {
    if (NewPart(2, 5, 38, 0)) {
      wr8(cpu.a4 + kObjVisible, 0);
      wr32(cpu.a4 + kObjState, 0);
    }
  } else if (LastGuardian()) {
    for (uint32_t p = 0; p < 2; ++p)
      if (Playing(Record(p))) wr8(Record(p), 18);
  }
  SetState(6);
}

void GuardRemove() {
  kit::Call(alder_scroll_deltas_resume);
  kit::FreeB();
}

}  // namespace

void alder_kind_b5() {
  if (kit::Part() == 0) return kit::RunStatesB(GuardSetUp, GuardActive, GuardDestroyed, GuardRemove);
  if (kit::Part() != 38) return alder_list_b_unknown_kind();
  switch (kit::State()) {
    case 4:
      return alder_b5_spawn_kind9();
    case 6:
      return kit::FreeB();
    default: {
      const uint32_t first_form = kit::Parent();
      if (first_form == 0 || kit::State(first_form) == 0) kit::SetStateLong(4);
      return;
    }
  }
}

// ---- Kind 3: the carrier of three kind-21 guns -----------------------------------------------------
// Its phase byte (+0x59) runs 0, 1, 2, 3 (2 the guns' firing phase) and its
// pattern byte (+0x68) picks the guns' delays; the guns flash with it and
// explode after it. The rest of its behaviour is not the program's text.

namespace {

constexpr uint32_t kCarrierPhase = 0x59, kCarrierPattern = 0x68, kCarrierPhaseTimer = 0x50;
constexpr int16_t kGunOffsets[3][2] = {{-40, -12}, {0, -20}, {40, -12}};
constexpr uint8_t kPhaseFrames[4] = {60, 30, 200, 30};

void CarrierSetUp() {
  using namespace kit;
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 2);
  SetW(kObjHitPoints, 600);
  SetB(kCarrierPhase, 0);
  SetB(kCarrierPattern, 0);
  SetB(kCarrierPhaseTimer, kPhaseFrames[0]);
  LargeScript(kScCarrier);
  for (uint32_t gun = 0; gun < 3; ++gun) {
    if (!NewPart(0x83, 21, 0, 3)) return;
    wr8(cpu.a4 + kObjSubKind, gun);
    wr16(cpu.a4 + 0x2a, uint32_t(kGunOffsets[gun][0]));
    wr16(cpu.a4 + 0x28, uint32_t(kGunOffsets[gun][1]));
  }
}

void CarrierActive() {
  using namespace kit;
  if (CountDown(kCarrierPhaseTimer)) {
    const uint32_t phase = (B(kCarrierPhase) + 1) & 3;
    SetB(kCarrierPhase, phase);
    if (phase == 0) SetB(kCarrierPattern, (B(kCarrierPattern) + 1) & 3);
    SetB(kCarrierPhaseTimer, kPhaseFrames[phase]);
  }
  Call(alder_obj_scroll_xy);
  HitLarge();
  Flash();
  Call(alder_obj_cull_128);
}

void CarrierDestroyed() {
  using namespace kit;
  if (Sub() == 0) {
    SetSub(2);
    SetW(kObjPalette, 0);
    SetB(kObjTimer, 30);
    ExplosionGenerator(30);
  }
  Call(alder_obj_scroll_xy);
  if (CountDown(kObjTimer)) SetState(6);
}

}  // namespace

void alder_kind_b3() { kit::RunStatesB(CarrierSetUp, CarrierActive, CarrierDestroyed); }

// ---- The shared variables ----------------------------------------------------------------------------

void alder_large_enemy_vars_clear() {
  alder_b11_gun_lost = 0;
  alder_b11_move_pause = 0;
  alder_b11_pod_count = 0;
  alder_b12_beam_reach = 0;
  alder_b15_budget = 0;
}
