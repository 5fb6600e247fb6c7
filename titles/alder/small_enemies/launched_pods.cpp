// List C kinds 15-18: the pods a large launcher sends out (the homing pod
// that bursts into darts, the waypoint pod that flies its launcher's
// formation), the lobbed bomb and the load carrier.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

// Runs four enemy kinds as per-frame state machines: state 0 sets up, 2 flies, 4 plays the end and
// 6 leaves. Kinds 15 and 18 each use two objects of the same kind, where kMode 0 is the pod and 2
// the part drawn on it. In a part kObjLink leads to the pod, while in a pod it leads to the
// launcher. A pod steers by its launcher's fields and, in state 6, gives its count and slot bit
// back through ReportEnd. The bomb and the carrier need no launcher; the carrier follows a path
// whose commands set its pose and release its load.
constexpr uint32_t kMode = 0x3b, kPartAt = 0x34;

// The direction part (mode 2) of a pod: it rides on the pod and shows its
// heading (kind 15) or aim (kind 18), a 16-step direction.
void PodPart(uint32_t shown_at) {
  const uint32_t pod = Link(kObjLink);
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 2);
      SetB(kObjDirection, pod != 0 ? B(pod, shown_at) & 15 : 0);
      return Script(alder_direction_script(2 * B(kObjDirection)));
    case 2:
      if (pod == 0) return SetState(6);
      CopyPos(cpu.a6, pod);
      // The part leaves by itself once its pod reaches state 4, so it is not drawn over the burst.
      // State 6 falls to the default case on the next call, which frees the slot.
      if (State(pod) >= 4) SetState(6);
      Anim();
      Cull32();
      // The script is restarted only when the direction changes; restarting it each frame would
      // keep it at its beginning. Doubling turns a 16-step direction into the 32-step index the
      // scripts use.
      if ((B(pod, shown_at) & 15) != B(kObjDirection)) {
        SetB(kObjDirection, B(pod, shown_at) & 15);
        Script(alder_direction_script(2 * B(kObjDirection)));
      }
      return;
    default:
      return alder_obj_free_c();
  }
}

// The 16-step form of the direction toward a player, one step from `now`.
uint32_t TurnTowardPlayer16(uint32_t now) {
  Call(alder_pick_player_a1);
  // Rounds a 32-step aim to 16 steps, and the mask wraps the top: aim 31 gives 16, then 0. The
  // turn takes the shorter way round: from 15 toward 1 the difference is 2, so the result is 16 &
  // 15 = 0. A difference of exactly 8 turns downward.
  const uint32_t h = ((AimAt(cpu.a1) + 1) / 2) & 15;
  if (h == now) return now;
  return (((h - now) & 15) < 8 ? now + 1 : now - 1) & 15;
}

void MakePart(uint32_t kind) {
  if (!Take(alder_obj_alloc_c)) return;
  const uint32_t part = cpu.a4;
  wr8(part + kObjActive, 2);
  wr8(part + kObjKind, kind);
  wr8(part + kMode, 2);
  wr8(part + kObjPriority, 2);
  CopyPos(part, cpu.a6);
  wr16(part + kObjLink, alder_link_of(cpu.a6));
  // The link goes both ways: the part finds its pod through kObjLink, and the pod finds its part
  // through kPartAt.
  SetW(kPartAt, alder_link_of(part));
}

// A pod reports its end to its launcher (a list-B kind 9): one fewer of
// its kind, its slot's bit cleared.
void ReportEnd(uint32_t count_at, uint32_t mask_at, uint32_t slot_at) {
  const uint32_t launcher = Link(kObjLink);
  // The launcher is written only if the link still leads to a kind 9 object. With slot 2, a mask
  // of 7 becomes 3.
  if (launcher == 0 || B(launcher, kObjKind) != 9) return;
  SetB(launcher, count_at, B(launcher, count_at) - 1);
  SetB(launcher, mask_at, B(launcher, mask_at) & ~(1u << (B(slot_at) & 7)));
}

// A pod's end after its burst: 12 frames, then a 50-frame explosion.
constexpr uint32_t kBlast = 0x62;
// Expects sub-state 2 with kBlast already loaded. The same byte then times the explosion, so it is
// reloaded with 50 as sub-state 4 begins.
void PodBurstTail() {
  if (Sub() == 2) {
    if (CountDown(kBlast)) {
      SetSub(4);
      SetB(kBlast, 50);
      Script(alder_explosion_script());
    }
    return;
  }
  ExplodeTick(kBlast);
}

}  // namespace

// ---- Kind 15: homing pod ----------------------------------------------------------------------

namespace {

constexpr uint32_t kTurnsLeft = 0x50, kWait = 0x61, kSelfEnded = 0x6a, kSlot15 = 0x5e;

void HomingPodSetUp() {
  SetState(2);
  SetB(kSelfEnded, 0);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 1);
  SetTable(alder_step_table16(0x400));
  SetB(kObjDirection, 12);
  // Allows 30 turns. The count is read as signed and the pod ends when it drops below zero, so the
  // 31st wait of 10 frames destroys it, about 310 frames after homing starts.
  SetW(kTurnsLeft, 30);
  SetB(kWait, 40);
  const uint32_t level = Level();
  SetW(kObjHitPoints, level <= 4 ? 120 : level <= 9 ? 140 : level <= 13 ? 180 : 240);
  Script(alder_kind_script(15, 0));
  MakePart(15);
}

void HomingPodRun() {
  const uint32_t launcher = Link(kObjLink);
  if (Sub() == 0) {
    if (CountDown(kWait)) {
      SetSub(2);
      SetB(kWait, 10);
      SetB(kObjPriority, 47);
      if (const uint32_t part = Link(kPartAt)) wr8(part + kObjPriority, 46);
      SetTable(alder_step_table16(0x280));
    }
    // While it emerges, the pod is held 6 pixels below its launcher's y, so it follows the
    // launcher's vertical movement and flies free only from sub-state 2.
    if (launcher != 0) SetPy(Py(launcher) + 6);
    Cull32();
    MoveDir();
  } else {
    Cull32();
    if (CountDown(kWait)) {
      SetW(kTurnsLeft, W(kTurnsLeft) - 1);
      if (SW(kTurnsLeft) < 0) {
        SetB(kSelfEnded, 1);
        return Destroy(cpu.a6);
      }
      SetB(kWait, 10);
      SetB(kObjDirection, TurnTowardPlayer16(B(kObjDirection) & 15));
    }
    MoveDir();
    Script(alder_direction_script(2 * (B(kObjDirection) & 15)));
  }
  HitSmall();
  Flash();
}

void HomingPodDown() {
  switch (Sub()) {
    case 0: {
      // A pod that ran out of turns gives no points, nor does one that ends while the wipe flag is
      // set.
      if (B(kSelfEnded) == 0 && alder_kind2_state.wipe == 0) Score(0x0100);
      Call(alder_spawn_a73_here);
      if (cpu.result != 0) {
        SetB(kObjSubKind, 2);
        SetW(0x28, 0);
        SetW(0x2a, 0);
      }
      SetSub(2);
      SetW(kObjPalette, 0);
      SetB(kBlast, 12);
      const uint32_t heading = 2 * (B(kObjDirection) & 15);
      // Darts leave at the heading and 4 of 32 steps to either side. The subtraction may wrap
      // below zero, which the later & 31 corrects: heading 0 gives 28, 0 and 4. A full list cuts
      // the spread short.
      for (uint32_t d : {heading - 4, heading, heading + 4}) {
        if (!Take(alder_obj_alloc_c)) break;
        wr8(cpu.a4 + kObjKind, 6);
        wr8(cpu.a4 + kObjActive, 0x81);
        CopyPos(cpu.a4, cpu.a6);
        wr8(cpu.a4 + kMode, 0);
        wr8(cpu.a4 + kObjSubKind, 0);
        wr8(cpu.a4 + kObjDirection, d & 31);
      }
      [[fallthrough]];
    }
    default:
      return PodBurstTail();
  }
}

}  // namespace

void alder_kind_c15() {
  if (B(kMode) != 0) return PodPart(kObjDirection);
  // The report reads the pod's own link and slot, so it comes before RunStates handles state 6.
  if (State() == 6) ReportEnd(0x5b, 0x5e, kSlot15);
  RunStates(HomingPodSetUp, HomingPodRun, HomingPodDown);
}

// ---- Kind 16: lobbed bomb ----------------------------------------------------------------------

void alder_kind_c16() {
  constexpr uint32_t kVx = 0x50;
  switch (State()) {
    case 0:
      Call(alder_sound_pan_from_x);
      Sound(124, cpu.d2 * 256, 0);
      SetState(2);
      SetB(kObjActive, 0x81);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 48);
      SetW(kObjHitPoints, 1);
      // Widens a signed 8.8 speed to 16.16: 0x0180 becomes 0x18000, or 1.5 pixels a frame. Sign
      // extension keeps leftward speeds negative.
      SetL(kVx, uint32_t(SW(0x2e) * 256));
      return Script(alder_kind_script(16, 0));
    case 2:
      AddX(int32_t(L(kVx)));
      Call(alder_obj_accel_y_sub);
      HitSmall();
      Cull32();
      return Anim();
    case 4:
      if (Sub() != 0) return ExplodeTick(0x21);
      SetSub(2);
      SetB(kObjActive, 2);
      SetW(kObjPalette, 0);
      Score(0x0100);
      return Explode(0x21, 49);
    case 6:
      return alder_obj_free_c();
  }
}

// ---- Kind 17: load carrier ---------------------------------------------------------------------

namespace {

constexpr uint32_t kWreckWait = 0x20, kCount = 0x21, kCommand = 0x61, kPose = 0x62, kFacing = 0x63, kReleased = 0x64,
                   kDrift = 0x66, kFallen = 0x68, kNoItem = 0x4e;
constexpr uint32_t kRelease = 13;

bool PoseFacesRight(uint32_t pose) {
  return pose == 3 || pose == 5 || pose == 7 || pose == 8 || pose == 10 || pose == 12;
}
// Twelve poses share four scripts through the low two bits: pose 5 uses script 1 and pose 12
// script 0. Scripts 4 and 5 are used for the falling wreck.
uint32_t PoseScript(uint32_t pose) { return alder_kind_script(17, pose & 3); }

void ReleaseLoad() {
  if (alder_c_vars.load_block == 0 && Take(alder_obj_alloc_c)) {
    const uint32_t load = cpu.a4;
    wr8(load + kObjActive, 0x81);
    wr8(load + kObjKind, 24);
    wr8(load + kObjPriority, 32);
    wr16(load + kObjLink, alder_link_of(cpu.a6));
    CopyPos(load, cpu.a6);
    wr8(load + kFacing, B(kFacing));
  }
  // Set even when no load could be made, so a carrier shot down later does not try again.
  SetB(kReleased, 1);
}

void CarrierSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjFlash, 0);
  SetW(kObjHitPoints, 0);
  SetB(kObjPriority, 33);
  SetB(kPose, 1);
  SetB(kFacing, 0);
  SetB(kCommand, 0);
  SetW(kObjPathMode, 0);
  SetB(kFallen, 0);
  SetB(kReleased, 0);
  Script(PoseScript(1));
}

void CarrierFly() {
  PathStep();
  const uint32_t command = PathCommand();
  SetB(kCommand, command);
  // Commands 1-12 are poses and 13 releases the load; other values leave pose and script as they
  // are.
  if (command >= 1 && command <= 12) {
    SetB(kPose, command);
    SetB(kFacing, PoseFacesRight(command) ? 1 : 0);
    Script(PoseScript(command));
  } else if (command == kRelease) {
    ReleaseLoad();
  }
  HitSmall();
  Flash();
  Anim();
  Cull32();
}

void WreckExplodes() {
  SetSub(4);
  SetB(kCount, 50);
  Script(alder_explosion_script());
}

void CarrierDown() {
  switch (Sub()) {
    case 0:
      Call(alder_se_80);
      SetW(kObjPalette, 0);
      if (alder_kind2_state.wipe != 0) return WreckExplodes();
      // The carrier can be shot twice. The first hit starts the fall and sets kFallen; a hit on
      // the falling wreck comes back here with it set, counts the kill and explodes at once.
      if (B(kFallen) == 0) {
        SetSub(2);
        SetB(kFallen, 2);
        SetW(kObjHitPoints, 0);
        SetB(kCount, 20);
        SetB(kWreckWait, 120);
        Score(0x0100);
        if (B(kReleased) == 0) ReleaseLoad();
        const bool left = B(kFacing) != 0;
        // Read back as a signed 16.16 fraction: 0xc000 is -0x4000, a quarter pixel left each
        // frame, and 0x4000 a quarter pixel right.
        SetW(kDrift, left ? 0xc000 : 0x4000);
        Script(alder_kind_script(17, left ? 5 : 4));
        return;
      }
      CountKill();
      Score(0x0100);
      if (W(kNoItem) == 0) DropItem(0);
      return WreckExplodes();
    case 2:
      // A wreck nobody hits again explodes after 120 frames, having sunk about 60 pixels at half a
      // pixel a frame. This path does not count a kill.
      if (CountDown(kWreckWait)) {
        Call(alder_se_80);
        if (W(kNoItem) == 0) DropItem((FrameByte() & 1) ? 3 : 0);
        return WreckExplodes();
      }
      AddX(sx16(W(kDrift)));
      AddY(0x8000);
      // kCount spaces the puffs here, first after 20 frames and then every 10; WreckExplodes
      // reloads it as the explosion timer.
      if (CountDown(kCount)) {
        SetB(kCount, 10);
        Puff(Scene() == 2 && Py() >= sx16(SurfaceLine()) ? 15 : 17, 34);
      }
      HitSmall();
      Flash();
      Anim();
      return Cull32();
    case 4:
      return ExplodeTick(kCount);
  }
}

}  // namespace

void alder_kind_c17() {
  RunStates(CarrierSetUp, CarrierFly, CarrierDown);
}

// ---- Kind 18: waypoint pod ----------------------------------------------------------------------

namespace {

constexpr uint32_t kAim = 0x50, kWaypointX = 0x52, kWaypointY = 0x54, kSlot18 = 0x61, kStepWait = 0x64;
// The launcher's waypoint index (0xff: leave), arrivals pending and fire
// permission.
constexpr uint32_t kLauncherWaypoint = 0x5d, kLauncherPending = 0x5e, kLauncherFire = 0x5f;

// Waypoints {x, y} by the pod's slot and the launcher's waypoint index.
constexpr int16_t kWaypoints[3][7][2] = {
    {{384, 32}, {96, 32}, {96, 32}, {80, 128}, {96, 192}, {384, 32}, {96, 192}},
    {{400, 128}, {384, 32}, {384, 192}, {96, 32}, {384, 32}, {384, 192}, {96, 32}},
    {{384, 192}, {96, 192}, {96, 192}, {96, 192}, {384, 192}, {96, 192}, {384, 192}},
};

void WaypointPodSetUp() {
  SetState(2);
  SetB(kObjActive, 0x83);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 3);
  SetTable(alder_step_table16(0x2c0));
  SetB(kAim, 12);
  SetB(kObjDirection, 12);
  SetB(kStepWait, 34);
  SetW(kObjHitPoints, 1000);
  Script(alder_kind_script(18, 0));
  SetW(kObjPalette, 14);
  SetB(kObjFlash, 0);
  MakePart(18);
}

// Its own flash: the palette word is 14 at rest.
void WaypointPodHit() {
  HitSmall();
  if (HitFlags() != 0 && B(kObjFlash) == 0) SetB(kObjFlash, 8);
  if (B(kObjFlash) == 0) return;
  const uint32_t n = B(kObjFlash) - 1;
  SetB(kObjFlash, n);
  // Blinks in pairs of frames: from 8, n runs 7, 6 (palette 8), 5, 4 (14), 3, 2 (8), 1, 0 (14), so
  // it finishes on the resting palette.
  SetW(kObjPalette, (n & 2) ? 8 : 14);
}

void Formation(uint32_t launcher) {
  Cull32();
  if (CountDown(kStepWait)) {
    SetB(kStepWait, 4);
    const uint32_t aim = TurnTowardPlayer16(B(kAim) & 15);
    if (aim != B(kAim)) {
      SetB(kAim, aim);
      Script(alder_direction_script(2 * aim));
    }
  }
  const uint32_t index = launcher != 0 ? B(launcher, kLauncherWaypoint) : 0xff;
  // A missing launcher counts as an order to leave. The pod aims at a player once, then sub-state
  // 4 flies it straight on without further turns.
  if (index == 0xff) {
    SetSub(4);
    Call(alder_pick_player_a1);
    SetB(kObjDirection, AimAt(cpu.a1));
    return;
  }
  // Slots above 2 use the last row and indexes from 7 to 0xfe the last column, so the lookup stays
  // inside the table.
  const int16_t* waypoint = kWaypoints[B(kSlot18) < 3 ? B(kSlot18) : 2][index < 7 ? index : 6];
  SetW(kWaypointX, uint32_t(waypoint[0]));
  SetW(kWaypointY, uint32_t(waypoint[1]));
  const int32_t dx = waypoint[0] - Px(), dy = waypoint[1] - Py();
  if (dx >= -2 && dx <= 2 && dy >= -2 && dy <= 1) {
    // The launcher is nonzero here, because a missing one gave index 0xff and returned above.
    SetB(launcher, kLauncherPending, B(launcher, kLauncherPending) - 1);
    if (B(launcher, kLauncherFire) != 0 && Take(alder_obj_alloc_d)) {
      const uint32_t shot = cpu.a4;
      wr8(shot + kObjActive, 0x83);
      wr8(shot + kObjKind, 8);
      CopyPos(shot, cpu.a6);
      wr8(shot + kObjPriority, 48);
      wr8(shot + kObjDirection, B(kAim) & 15);
      SetTable(shot, alder_step_table16(0x400));
    }
  } else {
    // In formation kObjDirection holds a 32-step direction, matching the table chosen on entering
    // sub-state 2; kAim stays in 16 steps.
    SetB(kObjDirection, Aim(waypoint[0], waypoint[1]));
    MoveDir();
  }
  WaypointPodHit();
}

void WaypointPodRun() {
  const uint32_t launcher = Link(kObjLink);
  switch (Sub()) {
    case 0:
      if (CountDown(kStepWait)) {
        SetSub(2);
        SetB(kObjActive, 0x81);
        SetB(kStepWait, 4);
        SetB(kObjPriority, 47);
        SetTable(alder_step_table32(0x360));
      }
      if (launcher != 0) SetPy(Py(launcher) + 6);
      Cull32();
      MoveDir();
      WaypointPodHit();
      break;
    case 2:
      Formation(launcher);
      break;
    case 4:
      MoveDir();
      Cull32();
      WaypointPodHit();
      break;
  }
  // Checked after the move and hit, so a lost launcher overrides any state they set: the pod
  // leaves without burst or points.
  if (launcher == 0 || State(launcher) >= 6) SetState(6);
}

void WaypointPodDown() {
  switch (Sub()) {
    case 0: {
      Call(alder_spawn_a73_here);
      if (cpu.result != 0) {
        SetB(kObjSubKind, 2);
        SetW(0x28, 0);
        SetW(0x2a, 0);
      }
      SetSub(2);
      SetB(kBlast, 12);
      SetW(kObjPalette, 0);
      SetB(kObjPriority, 16);
      const uint32_t aim = 2 * (B(kAim) & 15);
      // The missiles fan out by 2 of 32 steps, half the homing pod's spread: kAim 15 gives 28, 30
      // and 0. Mode 0 and sub-kind 1 select the kind 64 missile's overlay and its turning and
      // speed limits.
      for (uint32_t d : {aim - 2, aim, aim + 2}) {
        Call(alder_spawn_c64_here);
        if (cpu.result == 0) break;
        wr8(cpu.a4 + kMode, 0);
        wr8(cpu.a4 + kObjSubKind, 1);
        wr8(cpu.a4 + kObjDirection, d & 31);
      }
      Score(0x0100);
      return;
    }
    default:
      return PodBurstTail();
  }
}

}  // namespace

void alder_kind_c18() {
  if (B(kMode) != 0) return PodPart(kAim);
  if (State() == 6) ReportEnd(0x60, 0x61, kSlot18);
  RunStates(WaypointPodSetUp, WaypointPodRun, WaypointPodDown);
}
