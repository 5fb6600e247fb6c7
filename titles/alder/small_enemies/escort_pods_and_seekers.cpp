// List C kinds 25-28: the escort pods a large enemy launches in threes,
// the path gunner, the thrown rock and the seeker.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

// ---- Kind 25: escort pod ----------------------------------------------------------------------

namespace {

// Runs four list C kinds, each switching on State for set-up, run, death and freeing, with Sub or
// a second step byte for the phases inside. Pods and seekers keep links to the object that
// launched them and end when it, or what it rides on, is lost; the gunner instead follows path
// commands, and the rock just flies. Timers share bytes between phases, as the pod's word at 0x20
// does with two later byte counters, so each phase sets its own before counting. Helpers that
// allocate leave the new object in cpu.a4, which is filled in only after the result is checked.
constexpr uint32_t kAttached = 0x20, kSwingRate = 0x20, kWait = 0x21, kOffsetY0 = 0x28, kOffsetX0 = 0x2a,
                   kTurnWait = 0x50, kTurnsLeft = 0x51, kOffsetX = 0x52, kOffsetY = 0x56, kLaunchTime = 0x6a;

// Three rows by the launcher's time word: above 14400, above 1800, the rest.
struct EscortRow {
  uint16_t hp[16];
  uint8_t turns[16];
  uint8_t first_turn;
};
constexpr EscortRow kEscortRows[3] = {
    {{100, 120, 140, 140, 160, 160, 180, 180, 200, 200, 220, 220, 240, 260, 280, 320},
     {12, 12, 16, 16, 18, 18, 20, 20, 22, 22, 24, 24, 26, 26, 28, 32},
     24},
    {{140, 160, 180, 180, 200, 200, 220, 220, 240, 240, 260, 260, 280, 300, 320, 380},
     {16, 16, 20, 20, 24, 24, 24, 24, 28, 28, 30, 30, 32, 34, 36, 40},
     18},
    {{888, 888, 888, 888, 888, 888, 888, 888, 888, 888, 888, 888, 888, 888, 888, 888},
     {70, 70, 70, 70, 80, 80, 80, 80, 90, 90, 90, 90, 100, 100, 100, 120},
     8},
};
// Reads the pod's own copy of the launcher's time, which EscortRun refreshes before each step, so
// the pod changes pace when the launcher's time drops below 1800.
bool LateLaunch() { return W(kLaunchTime) < 1800; }

uint32_t EscortTarget() {
  switch (PlayersInPlay()) {
    case 3:
      // With both in play the player with the larger y is chosen, and the second on a tie.
      return Py(Record(0)) > Py(Record(1)) ? Record(0) : Record(1);
    case 1:
      return Record(0);
    default:
      return Record(1);
  }
}

void TurnTowardTarget() {
  const uint32_t d = AimAt(EscortTarget()), direction = B(kObjDirection);
  if (d == direction) return;
  const uint32_t diff = (direction - d) & 0xff;
  // Steps down when the wanted direction lies 1 to 15 below the current one, otherwise up: 24
  // toward 20 gives 23, and 4 toward 20 gives 5. The mask wraps 31 to 0.
  SetB(kObjDirection, (diff >= 1 && diff <= 15 ? direction - 1 : direction + 1) & 31);
}

void EscortSetUp() {
  SetState(2);
  // Paired with the decrement in state 6 of alder_kind_c25, so a pod must leave through that state
  // or the count stays too high.
  alder_c_vars.escort_pods++;
  SetW(kAttached, 165);
  // The starting offsets are whole pixels; shifting them up makes room for the 1/8 pixel drift
  // that EscortStep adds.
  SetL(kOffsetX, uint32_t(SW(kOffsetX0)) << 16);
  SetL(kOffsetY, uint32_t(SW(kOffsetY0)) << 16);
  SetW(kObjPalette, 0);
  const uint32_t launcher = Link(kObjLink);
  const uint32_t time = launcher != 0 ? W(launcher, kLaunchTime) : 0;
  // No launcher gives time 0 and so the last row. Times of 14401, 14400 and 1800 give the first,
  // second and third rows.
  const EscortRow& row = kEscortRows[time > 14400 ? 0 : time > 1800 ? 1 : 2];
  SetW(kObjHitPoints, row.hp[Level()]);
  SetB(kTurnsLeft, row.turns[Level()]);
  SetB(kTurnWait, row.first_turn);
  // 0x54 and 0x58 are the upper words, the whole pixels, of the longs at 0x52 and 0x56.
  if (launcher != 0) Place(cpu.a6, Px(launcher) + SW(0x54), Py(launcher) + SW(0x58));
  Script(alder_kind_script(25, 0));
}

void EscortMove() { MoveDir(); }

void EscortRing() {
  // Moved on before allocating, so a full list D costs the pod some shots and the sound but does
  // not stall it.
  SetSub(8);
  SetB(kWait, 60);
  // Four shots a quarter turn apart: sub-kind 2 fires at 0, 8, 16 and 24, the others at 4, 12, 20
  // and 28, between those.
  const uint32_t first = B(kObjSubKind) == 2 ? 0 : 4;
  for (uint32_t i = 0; i < 4; ++i) {
    if (!Take(alder_obj_alloc_d)) return;
    wr8(cpu.a4 + kObjActive, 0x81);
    wr8(cpu.a4 + kObjKind, 11);
    wr8(cpu.a4 + kObjSubKind, 13);
    CopyPos(cpu.a4, cpu.a6);
    SetTable(cpu.a4, alder_step_table32(0x340));
    wr8(cpu.a4 + kObjDirection, first + 8 * i);
  }
  Call(alder_se_106);
}

void EscortStep(uint32_t launcher) {
  switch (Sub()) {
    case 0:
      // While attached the pod is placed anew from the launcher each pass, and the offset grows by
      // 1/8 pixel, about 20 pixels over the 165 passes, so the three sub-kinds spread left, up and
      // right.
      Place(cpu.a6, Px(launcher) + SW(0x54), Py(launcher) + SW(0x58));
      switch (B(kObjSubKind)) {
        case 0:
          SetL(kOffsetX, L(kOffsetX) - 0x2000);
          break;
        case 2:
          SetL(kOffsetY, L(kOffsetY) - 0x2000);
          break;
        default:
          SetL(kOffsetX, L(kOffsetX) + 0x2000);
          break;
      }
      if (CountDownW(kAttached)) {
        SetB(kObjActive, 0x81);
        SetSub(2);
        SetTable(alder_step_table32(0x1c0));
        SetB(kObjDirection, 4);
        // From here the bytes at 0x20 and 0x21 are separate counters; the attached count that
        // filled both is finished.
        SetB(kSwingRate, 1);
        SetB(kWait, 1);
        Script(alder_kind_script(25, 1));
      }
      break;
    case 2:
      if (CountDown(kWait)) {
        SetB(kObjDirection, (B(kObjDirection) - 1) & 31);
        // The swing runs from 4 down through 0 and 31 to 26, ten steps. The waits grow 1, 2, then
        // stay at 3, so it takes 27 passes.
        if (B(kObjDirection) == 26) {
          SetSub(4);
          // Restarting at 24 and still stepping down, the pod needs 30 steps of 3 passes to meet
          // 26 again, which makes a nearly full loop of 90 passes.
          SetB(kObjDirection, 24);
          SetB(kWait, 3);
        } else {
          if (B(kSwingRate) < 3) SetB(kSwingRate, B(kSwingRate) + 1);
          SetB(kWait, B(kSwingRate));
        }
      }
      EscortMove();
      break;
    case 4:
      if (CountDown(kWait)) {
        SetB(kObjDirection, (B(kObjDirection) - 1) & 31);
        SetB(kWait, 3);
        if (B(kObjDirection) == 26) SetSub(6);
      }
      EscortMove();
      break;
    case 6:
      EscortRing();
      break;
    case 8:
      if (CountDown(kWait)) {
        SetSub(10);
        // The pod has stood still since the ring; this one full aim gives the direction that the
        // later turns correct step by step.
        SetB(kObjDirection, AimAt(EscortTarget()));
      }
      break;
    case 10:
      // Each homing turn spends one from the allowance set at launch. When it is used up the pod
      // flies straight on in sub 12.
      if (CountDown(kTurnWait) && B(kTurnsLeft) > 0) {
        static constexpr uint8_t kLate[16] = {10, 10, 10, 10, 8, 8, 8, 8, 6, 6, 6, 6, 5, 5, 5, 4};
        static constexpr uint8_t kEarly[16] = {26, 26, 24, 24, 22, 22, 20, 20, 18, 16, 16, 14, 14, 12, 12, 10};
        TurnTowardTarget();
        const uint8_t* waits = LateLaunch() ? kLate : kEarly;
        SetB(kTurnWait, waits[Level()]);
        SetB(kTurnsLeft, B(kTurnsLeft) - 1);
        if (B(kTurnsLeft) == 0) SetSub(12);
      }
      EscortMove();
      break;
    case 12:
      EscortMove();
      break;
  }
  Call(alder_obj_visible_32);
}

void EscortRun() {
  const uint32_t launcher = Link(kObjLink);
  if (launcher != 0) SetW(kLaunchTime, W(launcher, kLaunchTime));
  if (MainGone(launcher)) {
    Destroy(cpu.a6);
    // Enters EscortDown at case 4, so pods lost with their launcher explode without the parting
    // shot and the score.
    SetSub(4);
  } else {
    EscortStep(launcher);
    HitSmall();
    Flash();
  }
  Anim();
  Cull32();
}

void EscortDown() {
  switch (Sub()) {
    case 0:
      // A pod shot down answers with one aimed shot; the score is given only if that shot could be
      // made.
      if (Take(alder_obj_alloc_d)) {
        const uint32_t shot = cpu.a4;
        wr8(shot + kObjActive, 0x81);
        wr8(shot + kObjKind, 11);
        wr8(shot + kObjSubKind, 13);
        CopyPos(shot, cpu.a6);
        SetTable(shot, alder_step_table32(LateLaunch() ? 0x340 : 0x180));
        wr8(shot + kObjDirection, AimAt(EscortTarget()));
        Score(0x1000);
      }
      [[fallthrough]];
    case 4:
      // Entry through 0 gives 2 and through 4 gives 6; both fall to the default case, so this
      // block runs once.
      SetSub(Sub() + 2);
      SetB(kWait, 40);
      SetW(kObjPalette, 0);
      SetPx(Px() - 8);
      SetPy(Py() - 16);
      SetB(kObjActive, 2);
      Call(alder_se_76);
      return Script(alder_explosion_script());
    default:
      return ExplodeTick(kWait);
  }
}

}  // namespace

void alder_kind_c25() {
  switch (State()) {
    case 0:
      return EscortSetUp();
    case 2:
      return EscortRun();
    case 4:
      return EscortDown();
    case 6:
      alder_c_vars.escort_pods--;
      return alder_obj_free_c();
  }
}

// ---- Kind 26: path gunner ---------------------------------------------------------------------

namespace {

// kStance is a word over the bytes of kWounded and kSmokeWait. It belongs to the run state and
// they to the death state, so GunnerDown must set them before counting.
constexpr uint32_t kStance = 0x20, kWounded = 0x20, kSmokeWait = 0x21, kStaggerX = 0x2a, kEffect = 0x3b,
                   kLastAction = 0x60, kAction = 0x61, kFacing = 0x62, kShotDown = 0x63, kDropAt = 0x64;
// Separate from Sub, because Walk uses Sub for walking and stance while this byte tracks the leap
// or drop around it.
constexpr uint32_t kLeapStep = 0x06;

// Our scripts: a walk for each facing (every walking action of the path
// walks it), and a stance that stands still.
uint32_t WalkScript(uint32_t facing) { return alder_gunner_walk_script(facing); }
uint32_t WalkScript() { return WalkScript(B(kFacing) ? 1 : 0); }
uint32_t StanceScript() { return alder_kind_script(26, B(kFacing) ? 1 : 0); }
// The walking frame on which a dropped gunner takes its stance: its
// standing frame.
uint32_t FireFrame(uint32_t facing) { return kPatternSmallEnemy + 4 * 26 + facing; }
uint32_t FireFrame() { return FireFrame(B(kFacing) ? 1 : 0); }
// Path actions 1-4 walk facing left, 9-12 facing right.
bool Walking(uint32_t action) { return (action >= 1 && action <= 4) || (action >= 9 && action <= 12); }
uint32_t ActionScript(uint32_t action) { return WalkScript(action >= 8 ? 1 : 0); }

bool ShotsStopped() { return (alder_enemy_shot_stop >> 8) != 0; }

void ActionStep26() {
  const uint32_t v = PathCommand();
  SetB(kAction, v);
  // 7 and 15 are cues that the callers read from kAction, so they must not replace the last real
  // action. A repeated action is skipped, which keeps its walk from restarting on each pass.
  if (v == 0 || v == 7 || v == 15 || v == B(kLastAction)) return;
  SetB(kLastAction, v);
  // Actions past the table keep the facing, the effect and the animation.
  if (v > 15) return;
  SetB(kFacing, v >= 8 ? 1 : 0);
  const bool effect = v == 1 || v == 2 || v == 4 || v == 9 || v == 10 || v == 12;
  // One effect is made when a run of effect actions begins. The flag below is set even if the
  // spawn fails, so there is no new try until an action without the effect clears it.
  if (effect && B(kEffect) == 0) {
    Call(alder_spawn_a23_linked);
    if (cpu.result != 0) {
      wr8(cpu.a4 + 0x50, B(kFacing));
      wr16(cpu.a4 + 0x2a, 15);
      wr16(cpu.a4 + 0x28, 0);
    }
  }
  SetB(kEffect, effect ? 1 : 0);
  // Actions 5, 6, 8, 13 and 14 change the facing but leave the running script alone.
  if (Walking(v)) Script(ActionScript(v));
}

void FireStance(uint32_t launch_frame) {
  PathStep();
  SetW(kStance, W(kStance) - 1);
  // The stance counts down, so a stance of 71 with launch at 40 fires on its 31st pass, and the
  // leaper's 35 with 20 on its 15th.
  if (W(kStance) == launch_frame) {
    Call(alder_spawn_c55_here);
    if (cpu.result != 0) {
      const uint32_t c = cpu.a4;
      Place(c, Px(c) - 36, Py(c) + 1);
      wr8(c + 0x50, B(kFacing));
      Call(alder_se_106);
    }
  }
  if (W(kStance) == 0) {
    SetSub(0);
    Script(WalkScript());
  }
}

// The walk of sub-kinds 0-5 (and of 7-8 before and after the drop).
void Walk(uint32_t stance, bool stopped_by_shot_stop) {
  switch (Sub()) {
    case 0:
      PathStep();
      ActionStep26();
      // 15 asks for a stance. While shots are stopped the gunner walks on instead, except the
      // leaper, which passes false.
      if (B(kAction) == 15 && !(stopped_by_shot_stop && ShotsStopped())) {
        SetSub(2);
        SetW(kStance, stance);
        Script(StanceScript());
      }
      return;
    case 2:
      return FireStance(stance == 71 ? 40 : 20);
  }
}

void Leaper() {
  // Once it has leapt, the gunner no longer reads its path and moves by velocity alone.
  if (B(kLeapStep) != 0) return MoveVelocity();
  Walk(35, false);
  if (B(kAction) != 7) return;
  SetB(kLeapStep, 2);
  Call(alder_pick_player_a1);
  const uint32_t d = AimAt(cpu.a2);
  // Narrows the aim to directions 21 to 27: up to 16 becomes 24, then 19 becomes 21, 25 stays and
  // 30 becomes 27.
  SetB(kObjDirection, d <= 16 ? 24 : d <= 21 ? 21 : d <= 26 ? d : 27);
  SetTable(alder_step_table32(0x200));
  Velocity();
}

void Dropper() {
  switch (B(kLeapStep)) {
    case 0:
      Walk(71, true);
      if (B(kAction) == 7) {
        SetB(kLeapStep, 2);
        SetB(kObjDirection, B(kObjSubKind) == 7 ? 29 : 3);
        // During the drop kStance is reused as the timer for the speed steps, and kDropAt as their
        // index times 4.
        SetW(kStance, 10);
        SetW(kDropAt, 0);
        SetTable(alder_step_table32(0x300));
        Velocity();
      }
      return;
    case 2:
      MoveVelocity();
      // At y 160 the drop is over and the path takes charge again, with Sub back at the walk.
      if (Py() >= 160) {
        SetB(kLeapStep, 4);
        SetSub(0);
      }
      if (CountDownW(kStance)) {
        static constexpr uint16_t kSpeeds[3] = {0x300, 0x320, 0x340};
        SetW(kStance, 5);
        // The three steps come at passes 10, 15 and 20 of the drop and set 0x300, 0x320 and 0x340;
        // at 12 the index has run out and the speed stays.
        if (W(kDropAt) <= 8) {
          SetTable(alder_step_table32(kSpeeds[W(kDropAt) / 4]));
          SetW(kDropAt, W(kDropAt) + 4);
          Velocity();
        }
      }
      return;
    case 4:
      switch (Sub()) {
        case 0:
          PathStep();
          ActionStep26();
          // Here the stance is only requested. The walk's animation runs on in place until the
          // right frame comes up.
          if (B(kAction) == 15 && !ShotsStopped()) SetSub(2);
          return;
        case 2:
          // If the running walk lacked this frame the gunner would wait here for good, so
          // alder_c26_awaited_frames must list each walk that can be running with the frame it
          // needs.
          if (W(kObjPatternNumber) == FireFrame()) {
            SetSub(4);
            SetW(kStance, 71);
            Script(StanceScript());
          }
          return;
        case 4:
          return FireStance(40);
      }
  }
}

void GunnerSetUp() {
  SetState(2);
  SetB(kObjFlash, 0);
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetB(kLastAction, 0);
  SetB(kAction, 0);
  SetB(kShotDown, 0);
  SetB(kFacing, 0);
  SetB(kEffect, 0);
  SetW(kObjPathMode, 0);
  SetB(kObjPriority, 32);
  const uint32_t level = Level();
  SetW(kObjHitPoints, level <= 3 ? 80 : level <= 9 ? 100 : 150);
  Script(WalkScript());
}

void GunnerRun() {
  const uint32_t sub_kind = B(kObjSubKind);
  if (sub_kind == 6) {
    Leaper();
  } else if (sub_kind == 7 || sub_kind == 8) {
    Dropper();
  } else {
    Walk(71, true);
  }
  Anim();
  HitSmall();
  Flash();
  Cull32();
}

void GunnerExplodes() {
  SetSub(4);
  DropItem(0);
  SetW(kObjPalette, 0);
  SetB(kSmokeWait, 52);
  Script(alder_explosion_script());
}

void GunnerDown() {
  switch (Sub()) {
    case 0:
      Call(alder_se_75);
      // The first defeat does not kill: the gunner gets 10 hit points and staggers for up to 120
      // passes. Only a second one, found by kShotDown, counts as a kill and scores.
      if (B(kShotDown) == 0) {
        SetSub(2);
        SetB(kShotDown, 2);
        SetB(kSmokeWait, 10);
        SetB(kWounded, 120);
        SetW(kObjHitPoints, 10);
        const bool right = B(kFacing) != 0;
        SetW(kStaggerX, right ? 1 : uint32_t(-1));
        return Script(alder_kind_script(26, right ? 7 : 6));
      }
      CountKill();
      Score(0x1000);
      return GunnerExplodes();
    case 2:
      // A gunner left alone until the stagger ends explodes and drops its item, but brings no
      // score and no kill.
      if (CountDown(kWounded)) return GunnerExplodes();
      SetPx(Px() + SW(kStaggerX));
      AddY(0x8000);
      if (CountDown(kSmokeWait)) {
        SetB(kSmokeWait, 10);
        Puff(17, 33);
      }
      HitSmall();
      Flash();
      Anim();
      return Cull32();
    case 4:
      return ExplodeTick(kSmokeWait);
  }
}

}  // namespace

void alder_kind_c26() {
  RunStates(GunnerSetUp, GunnerRun, GunnerDown);
}

// A dropped gunner waits for the standing frame of its facing in whatever
// walk it is on: the walk it starts with or after a stance, or that of a
// walking action of its path.
void alder_c26_awaited_frames(std::vector<AwaitedFrame>& out) {
  for (uint32_t facing = 0; facing < 2; ++facing) out.push_back({WalkScript(facing), FireFrame(facing)});
  for (uint32_t action = 1; action < 16; ++action) {
    if (Walking(action)) out.push_back({ActionScript(action), FireFrame(action >= 8 ? 1 : 0)});
  }
}

// ---- Kind 27: thrown rock ----------------------------------------------------------------------

void alder_spawn_c27_here() {
  // The thrower must be the current object in cpu.a6. With list C full no rock is made and the
  // caller is not told.
  const uint32_t thrower = cpu.a6;
  if (!Take(alder_obj_alloc_c)) return;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, 27);
  Place(cpu.a4, Px(thrower) - 4, Py(thrower) - (rd8(thrower + 0x06) == 2 ? 0 : 32));
}

namespace {

void RockSetUp() {
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 48);
  SetB(kObjFlash, 0);
  const uint32_t r = Random(), s = rd8(cpu.a5 + kFrameCounter);
  // One random byte and the frame counter give four picks from 0 to 15. With r 10 and s 6 the
  // picks are 8, 11, 14 and 1; for sub-kind 0 that means speed 1536, acceleration 40, drift -5 and
  // size 0.
  auto k = [&](uint32_t n) { return (((r + n * s) & 0xff) >> 1) & 15; };
  uint32_t size;
  if (B(kObjSubKind) == 0) {
    static constexpr int16_t kSpeed[16] = {512,  640,  768,  896,  1024, 1152, 1280, 1408,
                                           1536, 1664, 1792, 1920, 1536, 1664, 1792, 1920};
    static constexpr int16_t kAccel[16] = {16, 24, 32, 40, 48, 56, 64, 72, 16, 24, 32, 40, 48, 56, 64, 72};
    static constexpr int16_t kDx[16] = {0, 1, 1, 2, 3, 4, 5, 6, 0, -1, -1, -2, -3, -4, -5, -6};
    SetW(kObjHitPoints, 10);
    SetW(0x28, uint32_t(kSpeed[k(1)]));
    SetW(0x2c, uint32_t(kAccel[k(2)]));
    SetW(0x2e, uint32_t(kDx[k(3)]));
    const uint32_t k4 = k(4);
    // Of the sixteen picks, 4 give size 0, 8 give size 1 and 4 give size 2; the size sets both the
    // hit points and the script.
    size = k4 <= 3 ? 0 : k4 <= 11 ? 1 : 2;
    static constexpr int16_t kHp[3] = {0, 30, 100};
    SetW(kObjHitPoints, uint32_t(kHp[size]));
  } else {
    static constexpr int16_t kDx[16] = {0, 1, 1, 1, 0, 1, 1, 1, 0, -1, -1, -1, 0, -1, -1, -1};
    // The other sub-kinds draw from a narrower range: speeds 512 to 896, accelerations 32 to 56
    // and a drift of at most one pixel.
    SetW(0x28, uint32_t(512 + 128 * (k(1) & 3)));
    SetW(0x2c, uint32_t(32 + 8 * (k(2) & 3)));
    SetW(0x2e, uint32_t(kDx[k(3)]));
    const uint32_t k4 = (((r + 4 * s) & 0xff) >> 2) & 15;
    size = k4 <= 3 ? 0 : k4 <= 7 ? 1 : 2;
  }
  Script(alder_kind_script(27, size));
}

}  // namespace

void alder_kind_c27() {
  switch (State()) {
    case 0:
      return RockSetUp();
    case 2:
      SetPx(Px() + SW(0x2e));
      Call(alder_obj_accel_y_sub);
      Call(alder_hit_check_small2);
      Flash();
      Cull32();
      return Anim();
    case 4:
      // Sub is 0 on the first pass of this state only, so the score, sound and script below run
      // once and later passes just count the explosion.
      if (Sub() != 0) return ExplodeTick(0x21);
      SetSub(2);
      SetB(kObjActive, 2);
      SetW(kObjPalette, 0);
      SetB(0x21, 49);
      Score(0x0100);
      Call(alder_se_76);
      return Script(alder_explosion_script());
    case 6:
      return alder_obj_free_c();
  }
}

// ---- Kind 28: seeker -----------------------------------------------------------------------------

namespace {

constexpr uint32_t kTarget = 0x34, kSeekWait = 0x50, kSeekTurns = 0x51, kWithLauncher = 0x54;

void SeekerSetUp() {
  Call(alder_sound_pan_from_x);
  const bool first = alder_c_vars.seeker_voice == 0;
  // Shared by all seekers, so successive launches alternate between the two sounds.
  alder_c_vars.seeker_voice = first ? 1 : 0;
  Sound(first ? 56 : 174, cpu.d2 * 256, 0);
  SetState(2);
  SetB(kObjVisible, 1);
  // Its hit check reads the hit points; its launcher gives none.
  SetW(kObjHitPoints, 0);
  SetB(kSeekWait, 10);
  SetB(kWithLauncher, 0);
  SetTable(alder_step_table32(0x200));
  Velocity();
  SetB(0x53, 1);
  Script(alder_kind_script(28, 0));
  // The linked companion is optional: if list A is full the seeker flies without it.
  if (Take(alder_obj_alloc_a)) {
    wr8(cpu.a4 + kObjActive, 1);
    wr8(cpu.a4 + kObjKind, 23);
    wr8(cpu.a4 + kObjSubKind, 6);
    wr16(cpu.a4 + kObjLink, alder_link_of(cpu.a6));
    CopyPos(cpu.a4, cpu.a6);
  }
  SetB(kSeekTurns, 32);
  const uint32_t players = PlayersInPlay();
  // With both players in play one is picked at random, and the seeker keeps that target for its
  // whole flight.
  const uint32_t target = players == 3 ? Record(Random() & 1) : Record(players == 2 ? 1 : 0);
  SetW(kTarget, alder_link_of(target));
}

void SeekerTurn() {
  if (CountDown(kSeekWait)) {
    SetB(kSeekWait, 3);
    if (B(kSeekTurns) > 0) {
      SetB(kSeekTurns, B(kSeekTurns) - 1);
      const uint32_t target = Link(kTarget);
      // With no target the current direction counts as a match, so the seeker speeds off straight
      // ahead.
      const uint32_t d = target != 0 ? AimAt(target) : B(kObjDirection);
      // Once it points at the target the seeker goes to the fast table and gives up its remaining
      // turns, so it does not follow a player who then moves.
      if (d == B(kObjDirection)) {
        SetTable(alder_step_table32(0x500));
        SetB(kSeekWait, 8);
        SetB(kSeekTurns, 0);
      } else {
        // The sub-kind alone fixes the way it turns, whichever side the target is on. The 32 turns
        // allow one full circle; after that it flies on at the slower speed.
        SetB(kObjDirection, (B(kObjDirection) + (B(kObjSubKind) == 0 ? 1 : uint32_t(-1))) & 31);
      }
      Velocity();
    }
  }
  MoveVelocity();
}

void SeekerRun() {
  SeekerTurn();
  Script(alder_direction_script(B(kObjDirection)));
  // The seeker goes with what its launcher rides on.
  if (const uint32_t launcher = Link(kObjLink)) {
    const uint32_t base = Link(launcher, kObjLink);
    // Follows two links, launcher and then its base, since the launcher itself may still stand
    // when its base is already dying.
    if (base != 0 && State(base) >= 4) {
      SetB(kWithLauncher, 1);
      Destroy(cpu.a6);
    }
  }
  HitSmall();
  Cull32();
}

}  // namespace

void alder_kind_c28() {
  switch (State()) {
    case 0:
      return SeekerSetUp();
    case 2:
      return SeekerRun();
    case 4:
      if (Sub() != 0) return ExplodeTick(0x21);
      Call(alder_se_75);
      SetSub(2);
      SetB(kObjActive, 2);
      // The flag set in SeekerRun withholds the score from seekers that went down with the base.
      if (B(kWithLauncher) == 0) Score(0x0100);
      return Explode(0x21, 49);
    case 6:
      return alder_obj_free_c();
  }
}
