// List C kinds 32-34: the banking gunship that fires missiles or spreads
// where its path says so (and brings a column of its own kind), the splash
// hopper, and the flyer that answers a player's height with a fan of shots.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

// ---- Kind 32: banking gunship --------------------------------------------------------------------

namespace {

// Steps three enemy kinds through set-up, run and end. The gunship is armed by a path command; a
// missile or spread routine, chosen by sub-kind, then counts down over later passes and disarms
// itself, while the pose follows the flight direction. The hopper cycles through a timed advance,
// hop and rest. The flyer comes in, may fire a fan, and then follows a path, flees or stops for
// more fans, depending on its sub-kind. A single step byte drives the flyer, and FanSteps is
// reused by giving it another base step.
constexpr uint32_t kNoItem = 0x4e, kBlast = 0x60, kFireDelay = 0x61, kArmed = 0x62, kMissileWait = 0x63,
                   kMissiles = 0x64, kBank = 0x65, kBanking = 0x66, kSpreadTable = 0x6a, kMissileTarget = 0x6e;
// Script variants: the seven bank poses (3 is level flight), then firing.
constexpr uint32_t kLevelPose = 3, kFiringPose = 7, kThirdPose = 6;

void GunshipSetUp() {
  SetState(2);
  SetB(kObjActive, 0x81);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 0x20);
  SetB(kBank, 48);
  SetB(kBanking, 1);
  const uint32_t level = Level();
  SetW(kObjHitPoints, level <= 6 ? 100 : level <= 12 ? 120 : 150);
  SetB(kArmed, 0);
  SetB(kFireDelay, 0);
  SetB(kMissileWait, 0);
  SetB(kMissiles, 0);
  SetB(kObjFlash, 0);
  SetW(kObjPathMode, 0);
  wr8(cpu.a5 + kHitFlag, 0);
  Script(alder_kind_script(32, kLevelPose));
  struct Member {
    uint8_t sub_kind;
    int8_t dy;
  };
  static constexpr Member kFour[4] = {{7, -32}, {8, 32}, {0, 0}, {0, 0}}, kSix[4] = {{6, -64}, {7, -32}, {8, 32}, {9, 64}};
  const uint32_t sub_kind = B(kObjSubKind);
  // Only 4 and 5 bring others. The members get sub-kinds 6 to 9, so their own set-up returns here
  // and the group cannot multiply.
  if (sub_kind != 4 && sub_kind != 5) return;
  const Member* members = sub_kind == 4 ? kFour : kSix;
  for (uint32_t i = 0; i < (sub_kind == 4 ? 2u : 4u); ++i) {
    // Without a free slot the group just stays smaller. Sub-kind 4 stops after two rows, so the
    // zero rows of kFour are not read.
    if (!Take(alder_obj_alloc_c)) return;
    wr8(cpu.a4 + kObjActive, 0x81);
    wr8(cpu.a4 + kObjKind, 32);
    wr8(cpu.a4 + kObjSubKind, members[i].sub_kind);
    Place(cpu.a4, Px(), Py() + members[i].dy);
    wr16(cpu.a4 + kNoItem, W(kNoItem));
  }
}

// The missiles' player: of two in play, the second only when its measure
// (own y against the player's x, as the program measures it) is larger.
uint32_t MissileTarget() {
  return ChoosePlaying([] { return Apart(Py(), Px(Record(1))) > Apart(Py(), Px(Record(0))); });
}

// Command 2 loads 44, 4 and 3, so the missiles leave in passes 49, 54 and 59, and pass 64 disarms
// the ship. A missile is counted off before the shot stop and the allocation are checked, so a
// blocked one is lost.
void MissileStep() {
  if (B(kFireDelay) != 0) return SetB(kFireDelay, B(kFireDelay) - 1);
  if (B(kMissileWait) != 0) return SetB(kMissileWait, B(kMissileWait) - 1);
  SetB(kMissileWait, 4);
  if (B(kMissiles) == 0) return SetB(kArmed, 0);
  SetB(kMissiles, B(kMissiles) - 1);
  if ((alder_enemy_shot_stop >> 8) != 0) return;
  SetW(kMissileTarget, alder_link_of(MissileTarget()));
  if (!Take(alder_obj_alloc_c)) return;
  wr8(cpu.a4 + kObjActive, 0x81);
  wr8(cpu.a4 + kObjKind, 23);
  wr16(cpu.a4 + 0x52, W(kMissileTarget));
  Place(cpu.a4, Px() - 12, Py() + 5);
  Call(alder_se_56);
}

void SpreadStep() {
  if (B(kFireDelay) != 0) return SetB(kFireDelay, B(kFireDelay) - 1);
  for (uint32_t d : {22u, 24u, 26u}) {
    Call(alder_spawn_d11_here);
    // A failed spawn ends the spread at once: shots already made fly on, but the sound is skipped.
    if (cpu.result == 0) return SetB(kArmed, 0);
    wr8(cpu.a4 + kObjSubKind, 0);
    SetTable(cpu.a4, L(kSpreadTable));
    wr8(cpu.a4 + kObjDirection, d);
    Place(cpu.a4, Px() - 12, Py() + 5);
  }
  Call(alder_se_98);
  SetB(kArmed, 0);
}

// The bank follows the path's 64-step direction: down lowers it, up
// raises it, level flight brings it back to 48.
void BankStep() {
  const uint32_t d = B(kObjDirection);
  int32_t bank = int32_t(B(kBank));
  if (d < 16 || d > 48) {
    bank = bank - 2 < 0 ? 0 : bank - 2;
  } else if (d == 16 || d == 48) {
    bank += bank < 48 ? 2 : bank > 48 ? -2 : 0;
  } else {
    bank = bank + 2 > 96 ? 96 : bank + 2;
  }
  SetB(kBank, uint32_t(bank));
  // The bank moves by 2 from 48 and so stays even, which lets it settle exactly on 48. Dividing by
  // 16 gives poses 0 to 6: one step down to 46 already shows pose 2, while going up needs 8 steps
  // to 64 for pose 4.
  Script(alder_kind_script(32, uint32_t(bank) / 16));
}

void PathCommands() {
  PathStep();
  const uint32_t command = PathCommand();
  if (command == 0 || command > 3) return;
  SetB(kBanking, command == 1 ? 1 : 0);
  if (command == 2) {
    SetB(kArmed, 1);
    if (B(kObjSubKind) == 0) {
      SetB(kFireDelay, 44);
      SetB(kMissileWait, 4);
      SetB(kMissiles, 3);
    } else {
      SetB(kFireDelay, 64);
      // The table is picked when the order comes, not 64 passes later when the shots leave.
      SetL(kSpreadTable, alder_level_shot_table());
    }
  }
  // Starts again from level, so that a later command 1 does not resume an old bank. The script set
  // next also replaces the pose BankStep chose in this pass.
  SetB(kBank, 48);
  Script(alder_kind_script(32, command == 1 ? kLevelPose : command == 2 ? kFiringPose : kThirdPose));
}

void GunshipRun() {
  HitSmall();
  HitFlash(0);
  Anim();
  Cull32();
  // Runs before PathCommands, so a new fire order begins its countdown in the next pass.
  if (B(kArmed) != 0) B(kObjSubKind) == 0 ? MissileStep() : SpreadStep();
  if (B(kBanking) != 0) BankStep();
  PathCommands();
}

void GunshipDown() {
  if (B(0x07) == 0) {
    SetB(0x07, 2);
    SetW(kObjPalette, 0);
    CountKill();
    Score(0x0800);
    if (W(kNoItem) == 0) DropItem(2);
    Call(alder_se_76);
    SetB(kBlast, 56);
    Script(alder_explosion_script());
  }
  ExplodeTick(kBlast);
}

}  // namespace

void alder_kind_c32() {
  RunStates(GunshipSetUp, GunshipRun, GunshipDown);
}

// ---- Kind 33: splash hopper ----------------------------------------------------------------------

namespace {

constexpr uint32_t kSplashWait = 0x20, kStepWait = 0x21, kHopStep = 0x06;

// The advance takes x down by 2 a step and the hop gives back 1, so a full cycle of 120 and 65
// steps still gains ground; the rest of 60 does not move x. The first advance is shorter, as
// set-up loads 60.
void Hop() {
  switch (B(kHopStep)) {
    case 0:
      SetPx(Px() - 2);
      if (CountDown(kStepWait)) {
        SetB(kHopStep, 2);
        SetW(0x2c, 0x20);
        SetW(0x28, 0x400);
        SetB(kStepWait, 65);
        Script(alder_kind_script(33, 1));
      }
      return;
    case 2:
      SetPx(Px() + 1);
      Call(alder_obj_accel_y_sub);
      if (CountDown(kStepWait)) {
        SetB(kHopStep, 4);
        SetB(kStepWait, 60);
        Script(alder_kind_script(33, 2));
      }
      return;
    case 4:
      if (CountDown(kStepWait)) {
        SetB(kHopStep, 0);
        SetB(kStepWait, 120);
        Script(alder_kind_script(33, 0));
      }
      return;
  }
}

}  // namespace

void alder_kind_c33() {
  switch (State()) {
    case 0:
      SetB(kObjFlash, 0);
      SetState(2);
      SetB(kObjActive, 0x81);
      SetB(kObjVisible, 1);
      SetW(kObjHitPoints, 1);
      SetB(kObjPriority, 0x20);
      SetW(kObjPathMode, 0);
      SetB(kStepWait, 60);
      SetB(kSplashWait, 0);
      return Script(alder_kind_script(33, 0));
    case 2:
      HitSmall();
      Anim();
      Cull32();
      Hop();
      return SplashCheck(kSplashWait);
    case 4:
      // The hop timer serves as the explosion timer from here on, since Hop no longer runs in this
      // state.
      if (Sub() != 0) return ExplodeTick(kStepWait);
      CountKill();
      Call(alder_se_84);
      DropItem(0);
      SetSub(2);
      Score(0x0200);
      return Explode(kStepWait, 49);
    case 6:
      return alder_obj_free_c();
  }
}

// ---- Kind 34: fan-shot flyer ---------------------------------------------------------------------

namespace {

constexpr uint32_t kCount = 0x20, kFanBlast = 0x21, kShotsLeft = 0x60, kFanAt = 0x61, kLastCommand = 0x62,
                   kCommand = 0x63, kAccelAt = 0x66, kFanStep = 0x06;
constexpr uint32_t kFlightAnim = 0, kHoverAnim = 1, kFiringAnim = 2;

bool Counted() { return CountDownW(kCount); }
void SetCount(uint32_t n) { SetW(kCount, n); }

uint32_t FanShots() {
  static constexpr uint8_t kFrom[4] = {8, 6, 3, 1};
  // Up to level 3 a fan comes in 8 of 16 draws, from level 12 in 15 of 16. The level must stay
  // below 16 to keep the index inside kFrom.
  return (Random() & 15) >= kFrom[Level() / 4] ? 3 : 0;
}

// The fan's three steps from `base`: decide, aim, fire.
void FanSteps(uint32_t base) {
  // Callers pass only steps from base to base + 4, so this cannot wrap. Both ways out lead to base
  // + 6 with a count of 8 still running, which Flee waits out before it aims.
  const uint32_t step = B(kFanStep) - base;
  if (step == 0) {
    if (!Counted()) return;
    SetB(kFanStep, base + 2);
    Call(alder_find_player_close);
    const uint32_t shots = cpu.flag_c != 0 ? 0 : FanShots();
    if (shots == 0) {
      SetCount(8);
      SetB(kFanStep, base + 6);
      return Script(alder_kind_script(34, kFlightAnim));
    }
    SetB(kShotsLeft, shots);
    return;
  }
  if (step == 2) {
    SetB(kFanStep, base + 4);
    SetCount(8);
    Call(alder_pick_player_a1);
    const int32_t dy = Py() - Py(cpu.a1);
    // Picks a row of three directions. A player 16 or more above gives 0 (24, 23, 22), one more
    // than 16 below gives 6 (24, 25, 26), and heights in between give 3 (25, 24, 23).
    SetB(kFanAt, (dy < 16 ? 3 : 0) + (dy < -16 ? 3 : 0));
    return Script(alder_kind_script(34, kHoverAnim));
  }
  if (!Counted()) return;
  static constexpr uint8_t kFan[12] = {24, 23, 22, 25, 24, 23, 24, 25, 26, 24, 24, 24};
  Script(alder_kind_script(34, kFiringAnim));
  if (Take(alder_obj_alloc_d)) {
    wr8(cpu.a4 + kObjActive, 0x81);
    wr8(cpu.a4 + kObjKind, 11);
    Place(cpu.a4, Px() - 16, Py() + 2);
    wr8(cpu.a4 + kObjDirection, kFan[B(kFanAt) < 12 ? B(kFanAt) : 11]);
    SetTable(cpu.a4, alder_level_shot_table());
    Call(alder_se_71);
  }
  SetCount(8);
  SetB(kFanAt, B(kFanAt) + 1);
  SetB(kShotsLeft, B(kShotsLeft) - 1);
  if (B(kShotsLeft) == 0) SetB(kFanStep, base + 6);
}

// The path, and the animation of its command (1-5 and 9-13 have one).
void FanPathStep() {
  PathStep();
  const uint32_t command = PathCommand();
  // Stored before the early return, because Stops has to see command 15. kLastCommand keeps a
  // repeated command from restarting its animation.
  SetB(kCommand, command);
  if (command == 0 || command == 15 || command == B(kLastCommand)) return;
  SetB(kLastCommand, command);
  if ((command >= 1 && command <= 5) || (command >= 9 && command <= 13)) {
    Script(alder_kind_script(34, 3 + (command & 3)));
  }
}

void AccelStep() {
  MoveVelocity();
  if (!Counted()) return;
  SetCount(5);
  static constexpr uint16_t kSpeeds[12] = {0xc0, 0x100, 0x140, 0x180, 0x1c0, 0x200,
                                           0x240, 0x280, 0x2c0, 0x300, 0x340, 0x380};
  // kAccelAt goes up by 4 for each table entry, so 44 reads the last one, 0x380. At 48 the changes
  // end and the flyer keeps that speed.
  if (W(kAccelAt) > 44) return;
  SetTable(alder_step_table32(kSpeeds[W(kAccelAt) / 4]));
  SetW(kAccelAt, W(kAccelAt) + 4);
  Velocity();
}

void Flee() {
  switch (B(kFanStep)) {
    case 8:
      SetB(kFanStep, 10);
      SetTable(alder_step_table32(0x40));
      return Script(alder_kind_script(34, kFlightAnim));
    case 10: {
      if (!Counted()) return;
      SetB(kFanStep, 12);
      SetCount(10);
      SetW(kAccelAt, 0);
      Call(alder_pick_player_a1);
      const uint32_t d = AimAt(cpu.a1);
      // Keeps the escape within 20 to 28. Directions 28 to 31 and 0 to 7 become 28, and 8 to 20
      // become 20, so an aim of 2 flies off at 28.
      SetB(kObjDirection, (d >= 21 && d <= 27) ? d : (d >= 28 || d < 8) ? 28 : 20);
      SetTable(alder_step_table32(0x40));
      return Velocity();
    }
    case 12:
      AccelStep();
      // Close to the top or bottom it turns to 24 and moves to step 14, where the height is no
      // longer tested.
      if (Py() <= 32 || Py() >= 224) {
        SetB(kFanStep, 14);
        SetB(kObjDirection, 24);
        Velocity();
      }
      return;
    case 14:
      return AccelStep();
  }
}

// Sub-kind 2: a fan at the start and at each stop (command 15) of its path.
void Stops() {
  const uint32_t step = B(kFanStep);
  if (step == 8) {
    SetB(kFanStep, 10);
    return Script(alder_kind_script(34, kFlightAnim));
  }
  if (step == 10 || step == 18) {
    FanPathStep();
    if (B(kCommand) == 15) {
      SetB(kFanStep, step + 2);
      SetCount(10);
      Script(alder_kind_script(34, kHoverAnim));
    }
    return;
  }
  // The two ranges end at steps 18 and 26. Step 18 waits for one more stop, but 26 only follows
  // the path, so there are at most three fans counting the one at the start.
  if (step >= 12 && step <= 16) return FanSteps(12);
  if (step >= 20 && step <= 24) return FanSteps(20);
  FanPathStep();
}

void FanFlyerRun() {
  const uint32_t step = B(kFanStep);
  if (step == 0) {
    MoveVelocity();
    if (Counted()) {
      SetB(kFanStep, 2);
      SetCount(10);
      Script(alder_kind_script(34, kHoverAnim));
    }
  } else if (step <= 6) {
    FanSteps(2);
  } else {
    switch (B(kObjSubKind)) {
      case 0:
        FanPathStep();
        break;
      case 1:
        Flee();
        break;
      default:
        Stops();
        break;
    }
  }
  HitSmall();
  Flash();
  Anim();
  Cull32();
}

}  // namespace

void alder_kind_c34() {
  switch (State()) {
    case 0: {
      static constexpr uint8_t kExtra[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 10, 10};
      // Only sub-kinds 0-2 exist; a larger one runs as sub-kind 2.
      if (B(kObjSubKind) > 2) SetB(kObjSubKind, 2);
      SetState(2);
      SetB(kObjVisible, 1);
      SetW(kObjHitPoints, 0);
      SetB(kObjPriority, 0x20);
      SetW(kObjPalette, 0);
      SetB(kObjFlash, 0);
      SetW(kObjPathMode, 0);
      SetB(kLastCommand, 0);
      SetB(kCommand, 0);
      SetB(kShotsLeft, 0);
      SetB(kFanAt, 0);
      SetW(kAccelAt, 0);
      // Comes in for 20 to 30 counts; 30 is the likeliest, with 6 of 16 draws.
      SetCount(20 + kExtra[Random() & 15]);
      SetTable(alder_step_table32(0x380));
      SetB(kObjDirection, 26);
      Velocity();
      return Script(alder_kind_script(34, kFlightAnim));
    }
    case 2:
      return FanFlyerRun();
    case 4:
      if (Sub() != 0) return ExplodeTick(kFanBlast);
      CountKill();
      Call(alder_se_75);
      DropItem(0);
      SetSub(2);
      Score(0x0100);
      // This byte is the low half of the kCount word, which is free to reuse because FanFlyerRun
      // no longer runs.
      SetB(kFanBlast, 49);
      SetW(kObjPalette, 0);
      return Script(alder_explosion_script());
    case 6:
      return alder_obj_free_c();
  }
}
