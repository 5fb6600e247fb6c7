// List B kind 12: the crawler's twelve parts. Two doors open for the drop
// attack and the pod hangs from the first and lets small enemies fall
// while the screen shakes; the cluster mount carries two armour plates, the
// hatch, the beam gun and the sweep gun; the side block, the launcher and
// the top gun ride on the body. Each serves its request from the body and
// clears it when its action is done.
#include "titles/alder/large_enemies/armoured_crawler.h"

using namespace kit;

namespace {

// Part fields.
constexpr uint32_t kStep2 = 0x06, kShots = 0x20, kExtension = 0x70, kExhaustTimer = 0x74, kExhaustIndex = 0x75,
                   kShakeStep = 0x76, kShakeCounter = 0x78, kLimit = 0x58, kLimitTable = 0x5a, kPhase = 0x70,
                   kSweepIndex = 0x70, kStepCounter = 0x72, kAimTimer = 0x70, kTopShots = 0x71, kTarget = 0x72;
// These are offsets from cpu.a5, not fields of a part. The pod overwrites both while it shakes the
// screen, and its wreck has to put them back.
constexpr uint32_t kScrollY1 = 0x8032, kDeltaYHigh = 0x83fa;

// ---- Tables ------------------------------------------------------------------------------------

constexpr uint16_t alder_b12_pod_hp_table[2][5] = {{3200, 3600, 4000, 4400, 4800}, {4800, 5400, 6000, 6600, 7200}};
// Each limit is an eighth of the pod's hit points in the same cell, such as 400 of 3200.
constexpr uint16_t alder_b12_pod_limit_table[2][5] = {{400, 450, 500, 550, 600}, {600, 675, 750, 825, 900}};
constexpr uint16_t alder_b12_armour_hp_table[2][5] = {{1000, 1400, 1800, 2200, 2600}, {1600, 2200, 2800, 3400, 4000}};
constexpr uint16_t alder_b12_launcher_hp_table[2][5] = {{1800, 2200, 2600, 3000, 3400},
                                                        {2600, 3400, 4000, 4600, 5200}};
constexpr uint16_t alder_b12_beam_hp_table[2][5] = {{400, 600, 800, 1000, 1200}, {600, 1000, 1200, 1800, 1800}};
constexpr uint16_t alder_b12_sweep_gun_hp_table[5] = {5200, 5600, 6000, 6400, 6800};
// The side block: levels 0-3, 4-9, 10-15.
uint32_t BlockHp() {
  static constexpr uint16_t kHp[2][3] = {{400, 600, 1000}, {600, 1000, 1600}};
  return kHp[BothPlayers() ? 1 : 0][Level() <= 3 ? 0 : Level() <= 9 ? 1 : 2];
}
constexpr uint8_t alder_b12_cluster_child_table[5][2] = {{10, 1}, {12, 2}, {14, 5}, {20, 3}, {22, 4}};
// This table and the next are read with the same index, which runs downwards and wraps from 0 to
// 6, so both must keep seven entries.
constexpr uint8_t alder_b12_exhaust_dir_table[7] = {13, 17, 14, 18, 15, 19, 16};
constexpr uint8_t alder_b12_exhaust_dx_table[7] = {10, 6, 10, 6, 10, 6, 8};
// The four steps add up to 0, so a full round leaves the scroll where it began: from 5120 it goes
// to 5118, 5118, 5120, 5120.
constexpr int16_t alder_b12_shake_table[4] = {-2, 0, 2, 0};
constexpr uint8_t alder_b12_launch_height_table[5] = {160, 128, 96, 64, 48};
// Beam reach by the gun's phase value: the program's eight for a gun at x
// 256 and more, and a group of ours for a gun left of that.
constexpr uint16_t alder_b12_beam_reach_table[2][8] = {{48, 64, 80, 96, 112, 128, 144, 256},
                                                       {32, 40, 48, 56, 64, 72, 80, 96}};
// Directions swing between 20 and 28 around 24. At four passes an entry, a full swing takes 64
// passes.
constexpr uint8_t alder_b12_sweep_dir_table[16] = {24, 25, 26, 27, 28, 27, 26, 25, 24, 23, 22, 21, 20, 21, 22, 23};
struct Offset {
  int8_t dx, dy;
};
// The middle table covers directions 8 to 24 and the ends are held outside it. Direction 16 reads
// entry 8, which puts the muzzle at (0, -18).
Offset alder_b12_muzzle_table(uint32_t d) {
  static constexpr Offset kMiddle[17] = {{10, -6},  {10, -8},  {10, 0},   {10, -10}, {8, -12},  {6, -14},
                                         {6, -14},  {4, -16},  {0, -18},  {-4, -16}, {-4, -16}, {-6, -14},
                                         {-8, -12}, {-10, -10}, {-10, -8}, {-10, -8}, {-10, -6}};
  if (d < 8) return {10, -6};
  if (d > 24) return {-10, -6};
  return kMiddle[d - 8];
}
// Thirteen scripts serve the directions, so some neighbours share one: 9 and 10 both give 11,
// while 16 reads entry 7 and gives 6.
uint32_t alder_b12_aim_script_table(uint32_t d) {
  static constexpr uint8_t kMiddle[16] = {11, 11, 10, 9, 8, 8, 7, 6, 5, 5, 4, 3, 2, 1, 1, 0};
  if (d <= 8) return 12;
  if (d >= 24) return 0;
  return kMiddle[d - 9];
}

uint32_t Two() { return BothPlayers() ? 1 : 0; }

// A part's points, what it sets on destruction and its wreck offset.
struct PartData {
  uint16_t points;
  uint8_t* score_unless;
  uint8_t* sets[2];
  int8_t dx, dy;
};
// Losing armour plate 10 also sets the lost variables of the hatch and the beam gun, which forces
// both out. Plate 12 takes nothing with it.
PartData PartOf(uint32_t part) {
  switch (part) {
    case 10:
      return {0x400, &alder_b12_armour_a_lost, {&alder_b12_hatch_lost, &alder_b12_beam_gun_lost}, 0, -80};
    case 12:
      return {0x400, &alder_b12_armour_b_lost, {}, 16, -80};
    case 14:
      return {0, nullptr, {}, 16, -80};
    case 16:
      return {0x300, &alder_b12_body_lost, {}, -64, 0};
    case 18:
      return {0x2000, &alder_b12_launcher_lost, {&alder_b12_launcher_lost}, -64, -32};
    case 20:
      return {0x500, &alder_b12_beam_gun_lost, {&alder_b12_beam_gun_lost}, -48, -96};
    case 22:
      return {0x400, &alder_b12_sweep_gun_lost, {&alder_b12_sweep_gun_lost}, -48, -64};
    default:
      return {0x1000, &alder_b12_top_gun_lost, {&alder_b12_top_gun_lost}, 0, 0};
  }
}
// The lost variable a part is forced out by (and sets when its parent goes).
uint8_t* LostOf(uint32_t part) {
  switch (part) {
    case 10:
      return &alder_b12_armour_a_lost;
    case 12:
      return &alder_b12_armour_b_lost;
    case 14:
      return &alder_b12_hatch_lost;
    case 20:
      return &alder_b12_beam_gun_lost;
    case 22:
      return &alder_b12_sweep_gun_lost;
    default:
      return nullptr;
  }
}

// ---- The conventions -------------------------------------------------------------------------------

void SetUp(uint32_t hp, uint32_t script) {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjFlash, 0);
  SetW(kObjHitPoints, hp);
  LargeScript(script);
}

// After the action step: forced out by its lost variable, at its parent,
// out with its parent, the hit check, the flash and the animation.
void Conventions(bool flash = true) {
  // This is tested on each pass, so a variable set by the body or by another part's wreck takes
  // effect without any call to this part.
  uint8_t* lost = LostOf(Part());
  if (lost != nullptr && *lost != 0) SetStateLong(4);
  const uint32_t parent = Parent();
  if (parent != 0) CopyPos(cpu.a6, parent);
  const uint32_t parent_state = ParentState(parent);
  if (parent_state >= 4) {
    // A parent in its wreck gives this part a wreck too, while a parent at 6 or more removes it
    // without one. Setting the variable as well stops Wreck from scoring a part that merely
    // followed its parent.
    SetStateLong(parent_state >= 6 ? 6 : 4);
    if (lost != nullptr) *lost = 1;
  }
  HitLarge();
  if (flash) Flash();
  Anim();
}

void Wreck() {
  if (Sub() == 0) {
    const PartData p = PartOf(Part());
    SetSub(2);
    SetB(kObjActive, 2);
    SetB(kObjPriority, 39);
    SetW(kObjPalette, 0);
    // The score must come before the loop below. For parts 18, 20, 22 and 24 both use the same
    // variable, so setting it first would withhold the points each time.
    if (p.score_unless != nullptr && *p.score_unless == 0) Score(p.points);
    for (uint8_t* v : p.sets)
      if (v != nullptr) *v = 1;
    Call(alder_se_77);
    // Conventions keeps a part at its parent's own position, so this offset moves the explosion
    // away from that shared point.
    SetPx(Px() + p.dx);
    SetPy(Py() + p.dy);
    SetB(kObjTimer, 49);
    return LargeScript(kScExplosion);
  }
  if (CountDown(kObjTimer)) SetState(6);
  Anim();
}

// The usual states: set-up, active (the action step, then the
// conventions), the wreck and the removal.
void Run(Routine set_up, Routine active) { RunStatesB(set_up, active, Wreck); }

bool Counted() { return CountDown(kObjTimer); }

// ---- Doors ---------------------------------------------------------------------------------------------

void DoorAction(bool first) {
  // The opening and closing scripts are reached as closed + 1 and closed + 2, so each door's three
  // script numbers must stay consecutive.
  const uint32_t scripts = first ? kScDoorAClosed : kScDoorBClosed;
  switch (Sub()) {
    case 0:
      if (alder_b12_doors_open == 0) return;
      SetSub(2);
      SetB(kObjTimer, 80);
      return LargeScript(scripts + 1);
    case 2:
      if (!Counted()) return;
      SetSub(4);
      // One door gives the pod its signal, but both wait below for the pod to clear it. Neither
      // starts to close while the pod is out.
      if (first) alder_b12_pod_go = 1;
      return;
    case 4:
      if (alder_b12_pod_go != 0) return;
      SetSub(6);
      SetB(kObjTimer, 80);
      return LargeScript(scripts + 2);
    case 6:
      if (Counted()) SetSub(8);
      return;
    default:
      SetSub(0);
      // This is the signal DropAttack waits for in the body, so it comes after the closing count.
      alder_b12_doors_open = 0;
  }
}

void Door(bool first) {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjActive, 2);
      SetB(kObjVisible, 1);
      LargeScript(first ? kScDoorAClosed : kScDoorBClosed);
      // The pod is made from the first door, which makes that door its parent: PodAnchor hangs it
      // there and PodActive follows the door's state.
      if (first) NewPart(0x81, 12, 6, 7);
      return;
    case 2: {
      DoorAction(first);
      const uint32_t body = Parent();
      if (body != 0) CopyPos(cpu.a6, body);
      const uint32_t body_state = ParentState(body);
      if ((first ? alder_b12_door_a_off : alder_b12_door_b_off) != 0 || body_state >= 4) SetStateLong(4);
      // The pod reads this door's state to choose between its wreck and plain removal, so a body
      // at 6 has to be passed on as 6. The second door has no child and can stay at 4.
      if (first && body_state >= 6) SetStateLong(6);
      return Anim();
    }
    default:
      return FreeB();
  }
}

// ---- The pod -------------------------------------------------------------------------------------------

// At the first door's anchor: the first two words of its pattern's data.
void PodAnchor() {
  const uint32_t door = Parent();
  if (door == 0) return;
  cpu.a4 = door;
  Call(alder_pattern_data_a4);
  SetPx(Px(door) + sx16(rd16be(cpu.a0)) + 6);
  SetPy(Py(door) + sx16(rd16be(cpu.a0 + 2)) - 8);
}

// PodAnchor puts the pod back at the door on each pass, so the whole extension is added again each
// time, even while its length is not changing.
void Extend() { AddY(int32_t(L(kExtension))); }

void alder_b12_pod_extend() {
  if (!CountDown(kExhaustTimer)) return;
  SetB(kExhaustTimer, 5);
  const uint32_t pod = cpu.a6, i = B(kExhaustIndex) % 7;
  if (Take(alder_obj_alloc_c)) {
    wr8(cpu.a4 + kObjActive, 2);
    wr8(cpu.a4 + kObjKind, 27);
    wr8(cpu.a4 + kObjSubKind, 2);
    Place(cpu.a4, Px(pod) - alder_b12_exhaust_dx_table[i], Py(pod) + 44);
    wr8(cpu.a4 + kObjDirection, alder_b12_exhaust_dir_table[i]);
  }
  // The index moves on even when no object could be allocated. From the starting 1 it runs 1, 0,
  // 6, 5 and so on.
  SetB(kExhaustIndex, i == 0 ? 6 : i - 1);
}

void DropSound(uint32_t code) { PannedRequest(code, 0x20004, 0x200); }

// Grows (or shrinks) the hang by `step`; whether it reached `pixels`.
bool Hang(int32_t step, int32_t pixels) {
  SetL(kExtension, L(kExtension) + uint32_t(step));
  Extend();
  // The whole-pixel part is compared for equality, so a step has to stay below one pixel. At
  // 0x2000 the first 4 pixels take 32 calls from 0. Shrinking from 8 at -0x4000 ends after 29
  // calls, with 0xc000 still held.
  return int32_t(L(kExtension)) >> 16 == pixels;
}

void PodDrop() {
  switch (Sub()) {
    case 0:
      if (alder_b12_pod_go == 0) return;
      SetSub(2);
      // The hold is released in the last case of this switch, or in PodWreck if the pod is
      // destroyed during the drop.
      alder_scene_event_hold = 1;
      wr16(cpu.a5 + kLoopSound, 60);
      return DropSound(60);
    case 2:
      if (Hang(0x2000, 4)) {
        SetSub(4);
        SetB(kObjTimer, 60);
        alder_b12_shaking = 1;
        SetB(kShakeCounter, 255);
      }
      break;
    case 4:
      Extend();
      if (Counted()) SetSub(6);
      break;
    case 6:
      if (Hang(0x2000, 8)) {
        SetSub(8);
        SetB(kObjTimer, 30);
      }
      break;
    case 8:
      Extend();
      if (Counted()) SetSub(10);
      break;
    case 10: {
      // An undamaged pod spawns on even timer values, a damaged one on multiples of 8. With the
      // timer starting at 44 that is 22 spawns against 5.
      const uint32_t m = B(kStep2) == 0 ? 1 : 7;
      if ((alder_b12_phase_timer & m) == 0) Call(alder_spawn_c27_here);
      if ((alder_b12_phase_timer & 3) == 0) Call(alder_se_123);
      Extend();
      if (--alder_b12_phase_timer == 0) {
        SetSub(12);
        alder_b12_shaking = 0;
      }
      break;
    }
    case 12:
      if (Hang(-0x4000, 0)) SetSub(14);
      break;
    default:
      SetSub(0);
      // Clearing this lets the doors begin to close. The loop word goes back to 65, the number the
      // drive sound uses.
      alder_b12_pod_go = 0;
      alder_scene_event_hold = 0;
      wr16(cpu.a5 + kLoopSound, 65);
      return DropSound(209);
  }
  alder_b12_pod_extend();
}

void ShakeStep() {
  switch (B(kShakeStep)) {
    case 0:
      if (alder_b12_shaking == 0) return;
      SetB(kShakeStep, 2);
      wr16(cpu.a5 + kScrollY1, 5120);
      wr16(cpu.a5 + kDeltaYHigh, 0);
      return SetB(kShakeCounter, 255);
    case 2: {
      if (alder_b12_shaking == 0) {
        SetB(kShakeStep, 4);
        wr16(cpu.a5 + kScrollY1, 5120);
        return wr16(cpu.a5 + kDeltaYHigh, 2);
      }
      // The counter was left at 255 and wraps to 0 on the first pass, so the shake begins with the
      // table's first entry, -2.
      SetB(kShakeCounter, B(kShakeCounter) + 1);
      const int32_t d = alder_b12_shake_table[B(kShakeCounter) & 3];
      wr16(cpu.a5 + kScrollY1, rd16(cpu.a5 + kScrollY1) + uint32_t(d));
      wr16(cpu.a5 + kDeltaYHigh, uint32_t(d));
      return Call(alder_obj_scroll_xy);
    }
    default:
      SetB(kShakeStep, 0);
      wr16(cpu.a5 + kDeltaYHigh, 0);
  }
}

void PodSetUp() {
  const uint32_t two = Two();
  SetUp(alder_b12_pod_hp_table[two][Group5()], kScPod);
  SetW(kLimitTable, alder_b12_pod_limit_table[two][Group5()]);
  SetW(kLimit, W(kLimitTable));
  alder_b12_shaking = 0;
  SetB(kShakeStep, 0);
  SetL(kExtension, 0);
  SetB(kExhaustTimer, 1);
  SetB(kExhaustIndex, 1);
}

void PodActive() {
  // The anchor has to come before PodDrop, which adds the extension to the position set here.
  PodAnchor();
  PodDrop();
  // kStep2 makes the damage happen once and also selects the slower spawn rate in PodDrop. It is
  // not undone when the drop ends.
  if (B(kStep2) == 0 && W(kObjHitPoints) < W(kLimit)) {
    SetB(kStep2, 2);
    StopVoice(14);
    wr16(cpu.a5 + kDeltaYHigh, 0);
    LargeScript(kScPodDamaged);
  }
  ShakeStep();
  const uint32_t door_state = ParentState(Parent());
  if (door_state >= 4) {
    SetStateLong(door_state >= 6 ? 6 : 4);
    alder_b12_pod_lost = 1;
  }
  HitLarge();
  Flash();
  Anim();
}

void PodWreck() {
  if (Sub() == 0) {
    SetSub(2);
    SetB(kObjActive, 2);
    SetW(kObjPalette, 0);
    // PodActive sets this variable when the pod goes with its door, so points are given when the
    // pod itself was shot down.
    if (alder_b12_pod_lost == 0) Score(0x2000);
    // A pod can be destroyed in mid-drop, so its wreck ends the drop by hand. The body would wait
    // for the doors without this line, and ShakeStep no longer runs here to restore the scroll.
    alder_b12_doors_open = 0;
    alder_b12_pod_lost = 1;
    SetB(kObjTimer, 10);
    alder_b12_shaking = 0;
    wr16(cpu.a5 + kScrollY1, 5120);
    wr16(cpu.a5 + kDeltaYHigh, 0);
    alder_scene_event_hold = 0;
    StopVoice(14);
    ExplosionGenerator(120);
  }
  PodAnchor();
  if (Counted()) {
    SetState(6);
    // The doors go after the pod's short count, because PodAnchor still needs the first door until
    // then.
    alder_b12_door_a_off = alder_b12_door_b_off = 1;
  }
}

void Pod() { RunStatesB(PodSetUp, PodActive, PodWreck); }

// ---- The cluster mount and its parts -------------------------------------------------------------------

void Cluster() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjActive, 0x83);
      SetB(kObjVisible, 1);
      SetB(kObjTimer, 240);
      LargeScript(kScCluster);
      for (const auto& child : alder_b12_cluster_child_table) {
        if (!NewPart(0x81, 12, child[0], child[1])) break;
      }
      return;
    case 2: {
      switch (Sub()) {
        case 0:
        case 4:
          if (Counted()) {
            SetSub(Sub() + 2);
            SetB(kObjTimer, 120);
          }
          break;
        default:
          // 0x1000 is a sixteenth of a pixel, so 120 passes move the mount 7.5 pixels. The return
          // uses the same count, which brings it back to the same y.
          AddY(Sub() == 2 ? 0x1000 : -0x1000);
          if (Counted()) {
            SetSub(Sub() == 2 ? 4 : 0);
            SetB(kObjTimer, 120);
          }
      }
      const uint32_t body = Parent();
      // Only x is taken from the body; copying y as well would wipe out the slow movement above.
      // The plates, hatch and guns copy the mount's position and so move with it.
      if (body != 0) SetPx(Px(body));
      const uint32_t body_state = ParentState(body);
      if (body_state >= 4) SetStateLong(body_state >= 6 ? 6 : 4);
      HitLarge();
      return Anim();
    }
    default:
      return FreeB();
  }
}

void ArmourA() { SetUp(alder_b12_armour_hp_table[Two()][Group5()], kScArmourA); }
void ArmourB() { SetUp(alder_b12_armour_hp_table[Two()][Group5()], kScArmourB); }
void Plain() { Conventions(); }

void HatchSetUp() {
  SetState(2);
  SetB(kObjActive, 0x83);
  SetB(kObjVisible, 1);
  LargeScript(kScHatchClosing);
}

// The hatch opens for the beam gun and closes again; it is hit-tested (the
// shots are spent) but takes no damage and does not flash.
void HatchActive() {
  // The hatch sits between the body and the beam gun: it opens for 12 counts, passes the request
  // on, waits for the gun to clear it, then closes and clears its own request.
  if (alder_b12_hatch_fire != 0) {
    switch (Sub()) {
      case 0:
        SetSub(2);
        SetB(kObjTimer, 12);
        LargeScript(kScHatchOpening);
        break;
      case 2:
        if (Counted()) {
          SetSub(4);
          alder_b12_beam_fire = 1;
        }
        break;
      case 4:
        // The second test lets the hatch close even when the beam gun gives no answer. The timer
        // is not reloaded on the way into this case.
        if (alder_b12_beam_fire == 0 || Counted()) {
          SetSub(6);
          SetB(kObjTimer, 12);
          LargeScript(kScHatchClosing);
        }
        break;
      case 6:
        if (Counted()) SetSub(8);
        break;
      default:
        alder_b12_hatch_fire = 0;
        SetSub(0);
    }
  }
  Conventions(false);
}

void SideBlockSetUp() { SetUp(BlockHp(), kScSideBlock); }

void LauncherSetUp() {
  SetUp(alder_b12_launcher_hp_table[Two()][Group5()], kScLauncherIdle);
  alder_b12_launch_index = 4;
}

void LauncherActive() {
  if (alder_b12_launch != 0) {
    switch (Sub()) {
      case 0:
        SetSub(2);
        SetB(kObjTimer, 8);
        LargeScript(kScLauncherFiring);
        break;
      case 2: {
        if (!Counted()) break;
        SetSub(4);
        const uint32_t self = cpu.a6;
        if (Take(alder_obj_alloc_c)) {
          wr8(cpu.a4 + kObjActive, 0x81);
          wr8(cpu.a4 + kObjKind, 12);
          wr8(cpu.a4 + kObjSubKind, 2);
          Place(cpu.a4, Px(self) - 85, Py(self) - 54);
          wr16(cpu.a4 + 0x70, uint32_t(Px(self) - 144));
          // The index starts at 4 and runs down, so successive launches get 48, 64, 96, 128 and
          // 160, then 48 again. It stays put when the allocation fails, so no entry is skipped.
          wr16(cpu.a4 + 0x72, alder_b12_launch_height_table[alder_b12_launch_index % 5]);
          alder_b12_launch_index = alder_b12_launch_index == 0 ? 4 : alder_b12_launch_index - 1;
        }
        break;
      }
      default:
        alder_b12_launch = 0;
        SetSub(0);
    }
  }
  Conventions();
}

void BeamGunSetUp() {
  SetUp(alder_b12_beam_hp_table[Two()][Group5()], kScBeamIdle);
  SetB(kObjActive, 0x83);
  // The phase is drawn once, so a gun keeps the same column of the reach table for life. Offset
  // 0x70 also serves as kExtension, kSweepIndex and kAimTimer, each in a different part's record.
  SetB(kPhase, FrameByte() & 7);
}

void BeamGunActive() {
  if (alder_b12_beam_fire != 0) {
    switch (Sub()) {
      case 0:
        SetSub(2);
        SetB(kObjActive, 0x81);
        SetB(kObjTimer, 12);
        LargeScript(kScBeamFiring);
        break;
      case 2: {
        if (!Counted()) break;
        SetSub(4);
        Call(alder_se_105);
        const uint32_t self = cpu.a6;
        if (NewShot(0x81, 31, -44, -84)) {
          wr8(cpu.a4 + kObjSubKind, 1);
          wr16(cpu.a4 + kObjLink, alder_link_of(self));
          wr8(cpu.a4 + kObjDirection, 24);
          SetTable(cpu.a4, alder_step_table32(0x200));
          // With phase 3, a gun at x 300 gets a reach of 96 and one at x 200 gets 56.
          alder_b12_beam_reach = alder_b12_beam_reach_table[Px(self) >= 256 ? 0 : 1][B(kPhase) & 7];
        }
        break;
      }
      default:
        SetB(kObjActive, 0x83);
        // This also releases the hatch, which stays open until it reads 0 here.
        alder_b12_beam_fire = 0;
        SetSub(0);
    }
  }
  Conventions();
}

void SweepGunSetUp() {
  SetUp(alder_b12_sweep_gun_hp_table[Group5()], kScSweepGun);
  SetW(kSweepIndex, 10);
  SetB(kStepCounter, 4);
}

void SweepGunActive() {
  // The swing goes on whether or not the gun is firing, so a burst starts at whatever direction
  // the swing has reached.
  if (CountDown(kStepCounter)) {
    SetB(kStepCounter, 4);
    SetW(kSweepIndex, SW(kSweepIndex) <= 0 ? 15 : W(kSweepIndex) - 1);
  }
  if (alder_b12_sweep_gun_fire != 0) {
    switch (Sub()) {
      case 0:
        // The timer of 1 lets the fallthrough fire the first of five shots in this same pass. With
        // 8 passes between shots the swing moves two entries each time, so a burst from entry 10
        // goes 22, 24, 26, 28, 26.
        SetSub(2);
        SetB(kObjTimer, 1);
        SetB(kShots, 5);
        [[fallthrough]];
      case 2: {
        if (!Counted()) break;
        SetB(kObjTimer, 8);
        // The count is taken before the shot is made, so the last shot still goes out in the pass
        // that ends the burst, and a shot that could not be made uses up its turn.
        if (CountDown(kShots)) SetSub(4);
        const uint32_t self = cpu.a6;
        if (NewShot(0x81, 11, -48, -68)) {
          Call(alder_set_rank_step_table);
          wr8(cpu.a4 + kObjDirection, alder_b12_sweep_dir_table[W(kSweepIndex) & 15]);
          // Conventions below works on the object in cpu.a6, so the gun has to be back there
          // first.
          cpu.a6 = self;
          Call(alder_se_105);
        }
        break;
      }
      default:
        alder_b12_sweep_gun_fire = 0;
        SetSub(0);
    }
  }
  Conventions();
}

// ---- The top gun -------------------------------------------------------------------------------------

void TopGunTarget() {
  Call(alder_pick_player_a4);
  SetW(kTarget, alder_link_of(cpu.a4));
}

uint32_t TopGunRecord() {
  const uint32_t record = Link(kTarget);
  // An empty link falls back to record 0, so the callers have a record to read.
  return record != 0 ? record : Record(0);
}

void alder_b12_top_gun_aim() {
  if (CountDown(kAimTimer)) {
    SetB(kAimTimer, 5);
    const uint32_t record = TopGunRecord(), aim = AimAt(record), d = B(kObjDirection);
    if (aim != d) {
      // The gun turns one direction every 5 passes, the short way round a circle of 32. From 24
      // with aim 12 the difference is 20, so it goes to 23.
      uint32_t next = ((aim - d) & 31) < 16 ? d + 1 : d - 1;
      next &= 31;
      // The clamp can also hold the gun still: from 24 with aim 4 the short way leads to 25, which
      // is cut back to 24.
      next = next < 8 ? 8 : next > 24 ? 24 : next;
      SetB(kObjDirection, next);
      LargeScript(kScTopGunAim + alder_b12_aim_script_table(next));
    }
  }
  // A target whose state has reached 4 is replaced at once, without waiting for the next turn.
  if (rd8(TopGunRecord() + kObjState) >= 4) TopGunTarget();
}

void TopGunFire() {
  switch (Sub()) {
    case 0:
      SetSub(2);
      // Unlike the sweep gun, this burst waits 8 counts before its first shot.
      SetB(kObjTimer, 8);
      SetB(kTopShots, 3);
      [[fallthrough]];
    case 2: {
      if (Counted()) {
        SetB(kObjTimer, 8);
        if (CountDown(kTopShots)) SetSub(4);
        Call(alder_se_51);
        const Offset m = alder_b12_muzzle_table(B(kObjDirection));
        const uint32_t direction = B(kObjDirection);
        if (NewShot(0x81, 11, m.dx, m.dy)) {
          wr8(cpu.a4 + kObjDirection, direction);
          Call(alder_set_rank_step_table);
        }
      }
      // TopGun has no Anim call of its own, so the gun's script advances during a burst and not
      // between bursts.
      return Anim();
    }
    default:
      alder_b12_top_gun_fire = 0;
      SetSub(0);
  }
}

void TopGun() {
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kObjFlash, 0);
      SetW(kObjHitPoints, 3000);
      SetB(kObjDirection, 24);
      SetB(kAimTimer, 1);
      TopGunTarget();
      return LargeScript(kScTopGunAim);
    case 2: {
      const uint32_t body = Parent();
      // The offsets were written into this record by the body's set-up when it made the gun, so
      // case 0 must leave them alone. The place is set before aiming, which works from the gun's
      // position.
      if (body != 0) Place(cpu.a6, Px(body) + SW(crawler::kTopGunDx), Py(body) + SW(crawler::kTopGunDy));
      alder_b12_top_gun_aim();
      if (alder_b12_top_gun_fire != 0) TopGunFire();
      const uint32_t body_state = ParentState(body);
      if (body_state >= 4) {
        SetStateLong(body_state >= 6 ? 6 : 4);
        // Set before Wreck runs, this withholds the points for a gun that goes out with the body.
        alder_b12_top_gun_lost = 1;
      }
      HitLarge();
      return Flash();
    }
    case 4:
      return Wreck();
    default:
      return FreeB();
  }
}

}  // namespace

void crawler::alder_b12_part() {
  switch (Part()) {
    case 2:
      return Door(true);
    case 4:
      return Door(false);
    case 6:
      return Pod();
    case 8:
      return Cluster();
    case 10:
      return Run(ArmourA, Plain);
    case 12:
      return Run(ArmourB, Plain);
    case 14:
      return Run(HatchSetUp, HatchActive);
    case 16:
      return Run(SideBlockSetUp, Plain);
    case 18:
      return Run(LauncherSetUp, LauncherActive);
    case 20:
      return Run(BeamGunSetUp, BeamGunActive);
    case 22:
      return Run(SweepGunSetUp, SweepGunActive);
    default:
      return TopGun();
  }
}
