// List C kind 11: the heavy walker and its rider. Walker A (sub-kinds 0,
// 1) walks, turns and fires volleys; walker B (2, 3) walks, turns once at
// the screen edge and walks off; the low bit starts it walking right. Hits
// on the rider (sub-kind 4) knock the walker back; a walker knocked to the
// edge is pinned for a while.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

namespace {

// kCount is shared by the walk, the knock-back, the firing steps and the explosion, so a change of
// phase can inherit what the last one left in it.
constexpr uint32_t kPhase = 0x05, kFireStep = 0x06, kStep = 0x07, kCount = 0x21, kNoItem = 0x4e, kPush = 0x50,
                   kVelocity = 0x52, kUntilFire = 0x56, kVolleys = 0x57, kPushRequest = 0x58, kFacing = 0x59,
                   kBusy = 0x5a, kDownPhase = 0x5b, kGaugeWait = 0x5c, kGauge = 0x5d, kTurned = 0x5e, kPattern = 0x5f,
                   kHeld = 0x60;
constexpr int32_t kWalkSpeed = 0x18000;

// Script variants by the facing (1 = the sprite faces left).
uint32_t FacingScript(uint32_t base, uint32_t facing) { return alder_kind_script(11, base + (facing ? 0 : 1)); }
constexpr uint32_t kWalkScript = 0, kTurnScript = 2, kAimScript = 2, kPoseScript = 4, kRiderScript = 6;

bool WalkerB() { return B(kObjSubKind) >= 2; }
void Walk() { AddX(int32_t(L(kVelocity))); }
// The walker's x moves by 26 pixels while it turns (only facing left).
void ShiftWhileFacingLeft(int32_t dx) {
  if (B(kFacing) != 0) SetPx(Px() + dx);
}
void FlipFacing() { SetB(kFacing, B(kFacing) ^ 1); }

void FaceLeft(bool left) {
  SetB(kFacing, left ? 1 : 0);
  // The push is opposite to the walk: a walker going left is knocked 4 pixels a frame to the
  // right.
  SetW(kPush, left ? 4 : uint32_t(-4));
  SetL(kVelocity, uint32_t(left ? -kWalkSpeed : kWalkSpeed));
}

void WalkerSetUp() {
  SetState(2);
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 32);
  static constexpr int16_t kHp[5] = {100, 125, 150, 175, 200};
  const uint32_t level = Level();
  SetW(kObjHitPoints, uint32_t(kHp[level <= 3 ? 0 : level <= 6 ? 1 : level <= 9 ? 2 : level <= 12 ? 3 : 4]));
  SetB(kObjFlash, 0);
  SetB(kDownPhase, 0);
  SetB(kPhase, 4);
  SetB(kFireStep, 0);
  SetB(kStep, 0);
  SetB(kUntilFire, 40);
  for (uint32_t at : {kPushRequest, kBusy, kGaugeWait, kGauge, kTurned, kPattern, kHeld}) SetB(at, 0);
  FaceLeft((B(kObjSubKind) & 1) == 0);
  Script(FacingScript(kWalkScript, B(kFacing)));
  // With no free object the walker carries on without a rider. It then gets no push requests,
  // since only the rider makes them.
  if (!Take(alder_obj_alloc_c)) return;
  const uint32_t rider = cpu.a4;
  wr8(rider + kObjActive, 0x83);
  wr8(rider + kObjKind, 11);
  wr8(rider + kObjSubKind, 4);
  CopyPos(rider, cpu.a6);
  wr16(rider + kObjLink, alder_link_of(cpu.a6));
}

// The knock-back (6 frames, walker B 4) and the rest after it.
void KnockBack(uint32_t rest_step) {
  // kHeld stops the movement but not the count, so a held knock-back lasts as long as a moving
  // one. Unheld, 6 frames move the walker 24 pixels and 4 frames 16.
  if (B(kHeld) == 0) SetPx(Px() + SW(kPush));
  if (CountDown(kCount)) {
    SetB(kStep, rest_step);
    SetB(kCount, 4);
    SetB(kHeld, 0);
  }
  // Tested after the count, so being pinned overrides a step change made on the same frame. Only
  // the edge in the push direction matters: 88 to the left, 440 to the right.
  const bool pinned = SW(kPush) < 0 ? Px() <= 88 : SW(kPush) > 0 && Px() >= 440;
  if (pinned) {
    SetB(kPhase, 6);
    SetB(kStep, 0);
    SetB(kPushRequest, 0);
  }
}
void Recover() {
  if (CountDown(kCount)) {
    SetB(kStep, 0);
    SetB(kPushRequest, 0);
  }
}

// Push requests are not looked at in these 20 frames, but they stay set and take effect once the
// normal walk begins.
void FirstWalk() {
  if (B(kStep) == 0) {
    SetB(kStep, 2);
    SetB(kCount, 20);
  }
  Walk();
  if (CountDown(kCount)) {
    SetB(kPhase, 0);
    SetB(kStep, 0);
  }
}

void WalkA() {
  // The count to the next volleys also runs during a knock-back, so firing can cut one short; Fire
  // sets kStep back to 0 at its end.
  if (CountDown(kUntilFire)) {
    SetB(kUntilFire, 40);
    SetB(kPhase, 2);
    SetB(kFireStep, 0);
  }
  switch (B(kStep)) {
    case 0:
      Walk();
      if (B(kPushRequest) != 0) {
        SetB(kStep, 2);
        SetB(kCount, 6);
      }
      return;
    case 2:
      return KnockBack(4);
    case 4:
      return Recover();
  }
}

void WalkB() {
  switch (B(kStep)) {
    case 0: {
      Walk();
      const bool even = (B(kObjSubKind) & 1) == 0;
      // kTurned allows a single turn, so after it the walker passes the far edge instead of
      // turning again.
      if (B(kTurned) == 0 && (even ? Px() <= 96 : Px() >= 432)) {
        // Turning from left to right lowers x by 26 at the start, and turning from right to left
        // raises it by 26 at the end, so two opposite turns cancel out.
        if (even) SetPx(Px() - 26);
        Script(FacingScript(kTurnScript, B(kFacing)));
        SetB(kStep, 2);
        SetB(kTurned, 1);
        SetB(kCount, 19);
        SetB(kBusy, 1);
        return;
      }
      if (B(kPushRequest) != 0) {
        SetB(kStep, 4);
        SetB(kCount, 4);
        SetB(kPushRequest, 0);
      }
      return;
    }
    case 2:
      if (CountDown(kCount)) {
        SetB(kStep, 0);
        SetB(kBusy, 0);
        FlipFacing();
        // Called with the flipped facing to reverse the velocity and the push as well.
        FaceLeft(B(kFacing) != 0);
        if (B(kFacing) != 0) SetPx(Px() + 26);
        Script(FacingScript(kWalkScript, B(kFacing)));
      }
      return;
    case 4:
      return KnockBack(6);
    case 6:
      return Recover();
  }
}

// Two shots a volley: the pattern's pair of directions for the facing.
void Volley() {
  // Fire has already flipped kFacing, so a walker going left uses row 0, with directions around
  // 24, and fires left, the way it was walking.
  static constexpr uint8_t kPairs[2][4][2] = {{{23, 25}, {22, 26}, {23, 25}, {24, 24}},
                                              {{7, 9}, {6, 10}, {7, 9}, {8, 8}}};
  const uint32_t facing = B(kFacing) != 0;
  const uint8_t* pair = kPairs[facing][B(kPattern) & 3];
  // The pattern runs 3, 2, 1, 0 and back to 3. Three volleys facing row 0 leave at 24/24, 23/25
  // and 22/26.
  SetB(kPattern, B(kPattern) == 0 ? 3 : B(kPattern) - 1);
  Call(alder_se_105);
  for (uint32_t i = 0; i < 2; ++i) {
    if (!Take(alder_obj_alloc_d)) return;
    wr8(cpu.a4 + kObjActive, 0x81);
    wr8(cpu.a4 + kObjKind, 11);
    Place(cpu.a4, Px() + (facing ? 12 : -8), Py() + 12);
    wr8(cpu.a4 + kObjDirection, pair[i]);
    SetTable(cpu.a4, alder_level_shot_table());
  }
}

void Fire() {
  const bool hard = Level() >= 10;
  const uint32_t pause = hard ? 14 : 22;
  switch (B(kFireStep)) {
    case 0:
      // Adds to whatever an interrupted knock-back left: 3 frames left over make the turn last 22
      // instead of 19.
      SetB(kCount, B(kCount) + 19);
      SetB(kPattern, 3);
      ShiftWhileFacingLeft(-26);
      Script(FacingScript(kTurnScript, B(kFacing)));
      // Only the facing flips here; velocity and push keep the walking direction. The second flip,
      // in step 8, restores the match.
      FlipFacing();
      SetB(kBusy, 1);
      SetB(kFireStep, 2);
      return;
    case 2:
      if (CountDown(kCount)) {
        SetB(kFireStep, 4);
        SetB(kCount, pause);
        // Tests the facing after the flip, so this shift belongs to a turn that ends facing left.
        ShiftWhileFacingLeft(26);
      }
      return;
    case 4:
      if (CountDown(kCount)) {
        SetB(kFireStep, 6);
        SetB(kBusy, 0);
        SetB(kVolleys, hard ? 5 : 3);
        SetB(kCount, 6);
        Script(FacingScript(kAimScript, B(kFacing)));
      }
      return;
    case 6:
      // The volleys leave 7 frames apart.
      if (CountBelow(kCount)) {
        SetB(kCount, 6);
        const uint32_t volleys = B(kVolleys);
        SetB(kVolleys, volleys - 1);
        // The count is lowered before the test, so the last volley still leaves on the frame that
        // moves on to step 8.
        if (volleys == 1) {
          SetB(kFireStep, 8);
          SetB(kCount, pause);
        }
        Volley();
      }
      return;
    case 8:
      if (CountDown(kCount)) {
        SetB(kFireStep, 10);
        SetB(kBusy, 1);
        SetB(kCount, 19);
        ShiftWhileFacingLeft(-26);
        Script(FacingScript(kTurnScript, B(kFacing)));
        FlipFacing();
      }
      return;
    case 10:
      if (CountDown(kCount)) {
        ShiftWhileFacingLeft(26);
        SetB(kPhase, 0);
        SetB(kFireStep, 0);
        SetB(kStep, 0);
        SetB(kBusy, 0);
      }
      return;
  }
}

void ShowGauge() {
  // The pinned poses: one per gauge value (placeholders share a script).
  Script(FacingScript(kPoseScript, B(kFacing)));
}

// The gauge starts at 1, gains one per frame with a hit up to 9, and loses one when 10 frames pass
// without a hit. Unhit from the start, the walker is free after 6 frames; a gauge of 3 takes about
// 30.
void Pinned() {
  if (B(kStep) == 0) {
    SetB(kStep, 2);
    SetB(kBusy, 1);
    SetB(kGaugeWait, 6);
    SetB(kGauge, 1);
    ShiftWhileFacingLeft(-26);
    return ShowGauge();
  }
  if (HitFlags() != 0) {
    SetB(kGaugeWait, 10);
    if (B(kGauge) < 9) SetB(kGauge, B(kGauge) + 1);
  }
  if (CountDown(kGaugeWait)) {
    SetB(kGaugeWait, 10);
    SetB(kGauge, B(kGauge) - 1);
    if (B(kGauge) == 0) {
      SetB(kPhase, 0);
      SetB(kStep, 0);
      SetB(kBusy, 0);
      ShiftWhileFacingLeft(26);
      return Script(FacingScript(kWalkScript, B(kFacing)));
    }
  }
  ShowGauge();
}

void WalkerRun() {
  // Runs before the phases because Pinned reads the hit flags.
  HitSmall();
  switch (B(kPhase)) {
    case 0:
      WalkerB() ? WalkB() : WalkA();
      break;
    case 2:
      if (!WalkerB()) Fire();
      break;
    case 4:
      FirstWalk();
      break;
    case 6:
      Pinned();
      break;
  }
  Flash();
  Cull32();
  Anim();
}

void WalkerDown() {
  if (B(kDownPhase) != 0) return ExplodeTick(kCount);
  Call(alder_se_86);
  SetB(kDownPhase, 2);
  SetB(kObjActive, 2);
  SetW(kObjPalette, 0);
  Score(0x1500);
  CountKill();
  SetB(kCount, 51);
  // A nonzero kNoItem holds the item back; score and kill count are unaffected.
  if (W(kNoItem) == 0) DropItem(2);
  Script(alder_explosion_script());
}

// ---- The rider ---------------------------------------------------------------------------------

void RiderRide(uint32_t walker) {
  Place(cpu.a6, Px(walker), Py(walker) - 4);
  if (B(walker, kFacing) != B(kFacing)) {
    Script(FacingScript(kRiderScript, B(walker, kFacing)));
    SetB(kFacing, B(walker, kFacing));
  }
  // While the walker turns, pauses or is pinned, kBusy puts the rider's active byte at 2 instead
  // of 0x81.
  SetB(kObjActive, B(walker, kBusy) != 0 ? 2 : 0x81);
  HitSmall();
  if (HitFlags() != 0) {
    wr8(cpu.a5 + kHitFlag, 0);
    // The rider does not move the walker itself; WalkA or WalkB starts the knock-back from this
    // request when next in step 0.
    SetB(walker, kPushRequest, 1);
  }
  if (State(walker) >= 4) SetState(6);
}

void Rider() {
  const uint32_t walker = Link(kObjLink);
  switch (State()) {
    case 0:
      SetState(2);
      SetB(kObjActive, 0x81);
      SetB(kObjVisible, 1);
      SetB(kObjPriority, 1);
      SetW(kObjHitPoints, 1);
      SetB(kFacing, walker != 0 ? B(walker, kFacing) : 0);
      return Script(FacingScript(kRiderScript, B(kFacing)));
    case 2:
      if (walker == 0) return SetState(6);
      return RiderRide(walker);
    // Hit points go back to 1 every frame, so the rider can be hit and pass on pushes again and
    // again.
    case 4: {
      // Once shot down the rider stays in this state: a shooter on the side
      // the walker is pushed toward no longer moves it.
      SetW(kObjHitPoints, 1);
      if (walker == 0) return SetState(6);
      const int32_t shooter_x = Px(Record(B(kObjOwner) != 0));
      // A push to the left is held when the shooter is at or left of the rider, a push to the
      // right when at or right of it.
      const bool toward = SW(walker, kPush) < 0 ? shooter_x <= Px() : shooter_x >= Px();
      if (toward) SetB(walker, kHeld, 1);
      RiderRide(walker);
      // Only state 2 is turned back into 4; a 6 set by RiderRide because the walker is down must
      // stand so that the rider is freed.
      if (State() == 2) SetState(4);
      return;
    }
    case 6:
      return alder_obj_free_c();
  }
}

}  // namespace

void alder_kind_c11() {
  if (B(kObjSubKind) >= 4) return Rider();
  RunStates(WalkerSetUp, WalkerRun, WalkerDown);
}
