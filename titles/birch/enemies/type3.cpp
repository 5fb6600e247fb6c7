// Enemy type 3: the brawler (variant 0) and the stage boss of the same
// build (variant 1, with the banner, its music, three companions at its
// entry, reinforcement calls and a round-ending defeat). Its approach,
// choices and attacks; the hits, guard, reactions and defeat are in
// type3_hits.cpp.
#include "titles/birch/enemies/type3.h"

namespace birch::en::t3 {

namespace {

// ---- Tables -------------------------------------------------------------------------

constexpr uint8_t kMidMoves[2][16] = {{0, 0, 1, 1, 3, 3, 3, 3, 0, 0, 1, 2, 3, 3, 3, 3},
                                      {0, 0, 0, 0, 1, 3, 3, 3, 0, 0, 0, 0, 1, 3, 3, 3}};
// Columns are the odds in sixteenths. Variant 0 walks in 8 cases, waits in 1, taunts in 1 and runs
// in 6; variant 1 has 9, 1, 2 and 4.
constexpr uint8_t kLaneMoves[2][16] = {{0, 0, 0, 0, 1, 3, 3, 3, 0, 0, 0, 0, 2, 3, 3, 3},
                                       {0, 0, 0, 0, 0, 2, 3, 3, 0, 0, 0, 0, 1, 2, 3, 3}};

// Close actions by set (first, target at frame code 18 or 17, mounted
// target), aggression row and a random column.
constexpr uint8_t kCloseActions[3][4][32] = {
    {{0, 0, 2, 2, 3, 4, 5, 5, 0, 0, 2, 2, 3, 4, 5, 5, 0, 1, 2, 2, 4, 4, 5, 5, 0, 1, 2, 2, 4, 5, 5, 5},
     {0, 0, 1, 2, 2, 3, 4, 5, 0, 0, 1, 2, 2, 3, 4, 5, 0, 0, 2, 2, 3, 4, 4, 5, 0, 1, 2, 2, 3, 4, 5, 5},
     {0, 0, 1, 2, 2, 3, 3, 4, 0, 0, 1, 2, 2, 3, 4, 4, 0, 0, 1, 2, 2, 3, 4, 5, 0, 0, 1, 2, 2, 3, 4, 5},
     {0, 0, 1, 2, 2, 3, 3, 4, 0, 0, 1, 2, 2, 3, 3, 4, 0, 0, 1, 2, 2, 3, 4, 4, 0, 0, 1, 2, 2, 3, 4, 5}},
    {{0, 4, 4, 4, 4, 4, 4, 5, 0, 4, 4, 4, 4, 4, 4, 5, 1, 4, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4, 4, 4, 5, 5},
     {0, 1, 4, 4, 4, 4, 5, 5, 0, 2, 4, 4, 4, 4, 5, 5, 0, 4, 4, 4, 4, 4, 5, 5, 1, 4, 4, 4, 4, 4, 5, 5},
     {0, 1, 2, 4, 4, 4, 5, 5, 0, 1, 3, 4, 4, 5, 5, 5, 0, 1, 4, 4, 4, 5, 5, 5, 0, 2, 4, 4, 4, 5, 5, 5},
     {0, 0, 1, 3, 4, 5, 5, 5, 0, 1, 2, 4, 4, 5, 5, 5, 0, 1, 2, 4, 4, 5, 5, 5, 0, 1, 2, 4, 4, 5, 5, 5}},
    {{6, 0, 0, 1, 2, 2, 5, 5, 6, 0, 1, 1, 2, 2, 5, 5, 6, 0, 1, 1, 2, 2, 5, 5, 6, 0, 1, 1, 2, 2, 5, 5},
     {6, 0, 0, 1, 1, 2, 4, 5, 6, 0, 0, 1, 1, 2, 4, 5, 6, 0, 1, 1, 2, 2, 5, 5, 6, 0, 1, 1, 2, 2, 5, 5},
     {6, 0, 0, 1, 1, 2, 4, 5, 6, 0, 0, 1, 1, 2, 4, 5, 6, 0, 0, 1, 1, 2, 4, 5, 6, 0, 1, 1, 1, 2, 4, 5},
     {6, 0, 0, 1, 1, 1, 4, 4, 6, 0, 0, 1, 1, 1, 4, 4, 6, 0, 0, 1, 1, 2, 4, 5, 6, 0, 0, 1, 1, 2, 4, 5}}};
// Far actions by set (normal, mounted target).
constexpr uint8_t kFarActions[2][4][32] = {
    {{0, 2, 3, 4, 4, 4, 4, 7, 1, 2, 3, 4, 4, 4, 7, 7, 1, 2, 3, 4, 4, 4, 7, 7, 1, 3, 3, 4, 4, 4, 7, 7},
     {0, 1, 2, 3, 4, 4, 4, 7, 0, 1, 2, 3, 4, 4, 4, 7, 1, 2, 3, 4, 4, 4, 7, 7, 1, 2, 3, 4, 4, 4, 7, 7},
     {0, 1, 2, 2, 4, 4, 4, 7, 0, 1, 2, 3, 4, 4, 4, 7, 0, 1, 2, 3, 4, 4, 4, 7, 1, 1, 2, 3, 4, 4, 4, 7},
     {0, 1, 1, 2, 3, 4, 4, 4, 0, 1, 1, 2, 3, 4, 4, 4, 0, 1, 2, 2, 4, 4, 4, 7, 0, 1, 2, 2, 4, 4, 4, 7}},
    {{6, 1, 1, 2, 3, 3, 3, 4, 6, 1, 1, 2, 3, 3, 3, 4, 6, 1, 1, 2, 3, 3, 4, 4, 6, 1, 1, 2, 3, 3, 4, 4},
     {6, 6, 1, 2, 3, 3, 4, 4, 6, 6, 1, 2, 3, 3, 4, 4, 6, 1, 1, 2, 3, 3, 4, 4, 6, 1, 1, 2, 3, 3, 4, 4},
     {6, 6, 1, 2, 3, 3, 4, 4, 6, 6, 1, 2, 3, 3, 4, 4, 6, 6, 1, 2, 3, 4, 4, 4, 6, 6, 1, 2, 3, 4, 4, 4},
     {6, 6, 6, 2, 3, 4, 4, 4, 6, 6, 6, 2, 3, 4, 4, 4, 6, 6, 1, 2, 3, 4, 4, 4, 6, 6, 1, 2, 3, 4, 4, 4}}};

// Read with the same random number as the counter rows below, so a stance's length and its counter
// are tied together.
constexpr uint8_t kStanceTimes[2][16] = {{16, 32, 32, 64, 64, 128, 128, 128, 32, 32, 64, 64, 64, 128, 128, 128},
                                         {16, 32, 64, 64, 128, 128, 128, 128, 32, 32, 64, 64, 128, 128, 128, 128}};
// The columns that arm the counter (a bit a column), by 2 x variant + (1
// below 81 vitality).
constexpr uint16_t kCounterRows[4] = {1 << 3 | 1 << 12, 1 << 2 | 1 << 4 | 1 << 6 | 1 << 8 | 1 << 10 | 1 << 13,
                                      1 << 1 | 1 << 3 | 1 << 12 | 1 << 14,
                                      1 << 0 | 1 << 2 | 1 << 4 | 1 << 6 | 1 << 7 | 1 << 8 | 1 << 10 | 1 << 12 | 1 << 13 |
                                          1 << 15};

// ---- Small steps ---------------------------------------------------------------------

void AnimUnless(uint32_t o, uint32_t code, Clip a) {
  // A clip whose code already shows is left running, so repeated short moves do not restart its
  // steps.
  if (rd8(o + kAttackId) != code) StartAnim(o, a);
}
void WalkAnim(uint32_t o) { AnimUnless(o, kCodeWalk, kWalk); }
void SidestepAnim(uint32_t o) { AnimUnless(o, kCodeSidestep, kSidestep); }
void RunAnim(uint32_t o) { AnimUnless(o, kCodeRun, kRun); }

// Sets up 12 passes of walking without taking a step; the caller must leave the record in state 2,
// where Walk does the moving.
void Aim(uint32_t o) {
  SetStepTable(o, 6);
  wr8(o + kWalkTimer, 12);
  AimOffset(o);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
}

// Runs for 3 passes before deciding again, so a fast approach overshoots little when the target
// turns.
void FarApproach(uint32_t o) {
  RunAnim(o);
  SetStepTable(o, 10);
  wr8(o + kWalkTimer, 3);
  AimOffset(o);
  WalkStep(o);
}

// Retreats for 15 passes in the sidestep clip. Walk turns it back to the target on the passes that
// follow.
void BackOff(uint32_t o) {
  wr8(o + kWalkTimer, 15);
  SetStepTable(o, 7);
  Target(o);
  FaceAway(o);
  SidestepAnim(o);
  WalkStep(o);
}

void Wait(uint32_t o, uint32_t passes) {
  wr8(o + kWaitTimer, passes);
  wr8(o + kSubroutine, 16);
  StartAnim(o, kIdle);
  Draw(o);
}

// Changes state and clip but not kWork4. States that have steps open at whatever it holds, so it
// should be 0 on the way in.
void Begin(uint32_t o, uint32_t state, Clip a) {
  wr8(o + kSubroutine, state);
  StartAnim(o, a);
  Draw(o);
}

void Taunt(uint32_t o) {
  Sound(39);
  StartAnim(o, kTaunt);
}

// Off the screen: back toward it at a walk.
void WalkBackIn(uint32_t o) {
  // The side it left by decides both values: off the left edge it faces 0 and walks direction 8,
  // off the right 0x20 and 24. The 39 passes keep it from deciding again too early.
  const bool left = ScreenX(o) < 0;
  wr8(o + kFacing, left ? 0 : 0x20);
  wr8(o + kDirection, left ? 8 : 24);
  SetStepTable(o, 6);
  WalkAnim(o);
  wr8(o + kWalkTimer, 39);
  WalkStep(o);
}

void CloseAction(uint32_t o, uint32_t action);

// Several far actions are close actions under another number: 1 is the single kBlow3, 3 the
// 30-pass wait, 5 the aimed walk. Renumbering CloseAction would therefore change this one as well.
void FarAction(uint32_t o, uint32_t action) {
  switch (action) {
    case 0: return Begin(o, 4, kBlow1);
    case 1: return CloseAction(o, 1);
    case 2: return BackOff(o);
    case 3: return CloseAction(o, 5);
    case 4:
      SetStepTable(o, 7);
      wr8(o + kWalkTimer, 7);
      AimOffset2(o);
      SidestepAnim(o);
      return WalkStep(o);
    case 5: return CloseAction(o, 4);
    case 6: return CloseAction(o, 6);
    default: return LaneChange(o);
  }
}

// The numbers come from kCloseActions. 0 grabs, 3 opens the combo that ends in a grab, and 6, by
// way of the default, is a lone kBlow1, unlike far action 0, which starts the full combo with the
// same clip.
void CloseAction(uint32_t o, uint32_t action) {
  switch (action) {
    case 0: return Begin(o, 10, kGrabAnim);
    case 1: return Begin(o, 12, kBlow3);
    case 2: return Begin(o, 14, kBlow5);
    case 3: return Begin(o, 6, kBlow2);
    case 4:
      SetStepTable(o, 7);
      wr8(o + kWalkTimer, 7);
      AimOffset(o);
      SidestepAnim(o);
      return WalkStep(o);
    case 5: return Wait(o, 30);
    default: return Begin(o, 8, kBlow1);
  }
}

bool Swing(uint32_t o, uint32_t sound, uint32_t time = 1) {
  // Tied to a frame with an attack box and one exact frame time, so the sound falls once in such a
  // frame rather than on each tick of it.
  if (rd16(o + kAttackBox) != 0 && rd16(o + kFrameTime) == time) Sound(sound);
  return false;
}


// ---- Entry -----------------------------------------------------------------------------------

void CreateCompanions(uint32_t o) {
  constexpr int16_t kPlaces[3][2] = {{-58, -14}, {-72, 4}, {-54, 14}};
  for (const auto& at : kPlaces) {
    cpu.a0 = o;
    birch_obj_alloc_a();
    // A failed allocation skips that place and goes on to the next, so fewer than three may
    // appear.
    if (cpu.d0 != 0) continue;
    const uint32_t c = cpu.a1;
    wr8(c + kStatus, 1);
    wr16(c + kRoutine, 0);
    wr16(c + kWork4, 0);
    wr8(c + kType, 20);
    wr8(c + kVariant, 0);
    wr8(c + kSubvariant, 0);
    wr8(c + kDirection, 0);
    wr8(c + kFacing, 0);
    // The offset is shifted into the integer half of the 16.16 position: -58 becomes 0xFFC60000,
    // and the entry's own fraction is kept.
    wr32(c + kX, rd32(o + kX) + (uint32_t(int32_t(at[0])) << 16));
    wr32(c + kY, rd32(o + kY));
    wr32(c + kZ, rd32(o + kZ) + (uint32_t(int32_t(at[1])) << 16));
    // Each companion keeps a handle to the one that called it.
    wr16(c + kWork58, Handle(o));
  }
}

// Taunts until a player is within 144, then swings kBlow4 once and goes to walking. Step 0 runs on
// into step 2, so the distance is already tested on the first pass.
void BossEntry(uint32_t o) {
  switch (rd8(o + kWork4)) {
    case 0:
      wr8(o + kWork4, 2);
      Taunt(o);
      Collide(o);
      Draw(o);
      CreateCompanions(o);
      [[fallthrough]];
    case 2:
      TickCollideDraw(o);
      if (PlayerWithin(o, 144)) {
        wr8(o + kWork4, 4);
        StartAnim(o, kBlow4);
        Draw(o);
      }
      return;
    default:
      Swing(o, 97);
      if (EndOnB38(o)) {
        wr8(o + kWork4, 0);
        wr8(o + kSubroutine, 2);
        StartAnim(o, kWalk);
        return Retarget(o);
      }
      return TickCollideDraw(o);
  }
}

void WalkIn(uint32_t o) {
  if (rd8(o + kWork4) == 0) {
    wr8(o + kWork4, 2);
    PickNearest(o);
    // Takes the player's Z before setting out, so it walks in on the same lane.
    wr16(o + kZi, rd16(Target(o) + kZi));
    SetStepTable(o, 6);
    wr8(o + kWalkTimer, 80);
    wr8(o + kDirectionSaved, rd8(o + kDirection));
    StartAnim(o, kWalk);
    return Draw(o);
  }
  Tick(o);
  Draw(o);
  StepDir(o);
  Collide(o);
  // After 80 passes the straight entry walk is over; clearing kWork4 matters, because the combat
  // states use it for their own steps.
  if (CountDown(o, kWalkTimer)) {
    wr8(o + kWork4, 0);
    wr8(o + kSubroutine, 2);
    Aim(o);
  }
}

// Waits for a player within 96, holds back 30 more passes, then strikes. The blow's sound comes at
// frame time 4 here, not at the usual 1.
void WaitAndStrike(uint32_t o) {
  switch (rd8(o + kWork4)) {
    case 0:
      wr8(o + kWork4, 2);
      Taunt(o);
      Collide(o);
      return Draw(o);
    case 2:
      TickCollideDraw(o);
      if (PlayerWithin(o, 96)) {
        wr8(o + kWork4, 4);
        wr8(o + kWaitTimer, 30);
      }
      return;
    case 4:
      if (CountDown(o, kWaitTimer)) {
        wr8(o + kWork4, 6);
        StartAnim(o, kBlow3);
      } else {
        Tick(o);
      }
      Collide(o);
      return Draw(o);
    default:
      Swing(o, 97, 4);
      if (EndOnB38(o)) {
        wr8(o + kWork4, 0);
        wr8(o + kSubroutine, 2);
        StartAnim(o, kWalk);
        return Retarget(o);
      }
      return TickCollideDraw(o);
  }
}

void Entry(uint32_t o) {
  if (rd8(o + kVariant) != 0) return BossEntry(o);
  // Variant 0 chooses its entry by mode, and the third mode is the boss's entry, companions
  // included.
  static constexpr EnemyStep kModes[3] = {Step<WalkIn>, Step<WaitAndStrike>, Step<BossEntry>};
  DispatchMode(kEnemy3, o, kModes, 3);
}

// ---- States ------------------------------------------------------------------------------------

void Walk(uint32_t o) {
  // Counted down in this state alone and held at 0, so the pause LanePick sets covers 180 walking
  // passes, not 180 passes of the fight.
  if (rd8(o + kReactionTimer) != 0) wr8(o + kReactionTimer, rd8(o + kReactionTimer) - 1);
  if (CountDown(o, kWalkTimer)) return Decide(o);
  FaceTarget(o);
  WalkStep(o);
}

// Last step of both combos. Decide also enters it directly, with state 4 and step 6, to taunt when
// no player can be fought.
void TauntWait(uint32_t o) {
  if (CountDown(o, kTimer)) {
    wr8(o + kWork4, 0);
    return Decide(o);
  }
  DrawTick(o);
}

// A blow of a combo: at its end the next blow when it landed, else the
// decision.
void Combo(uint32_t o) {
  // Steps 0, 2 and 4 are the three blows; a miss at any of them drops the rest and decides afresh.
  // Step 6 is the taunt that ComboEnd sets up.
  switch (rd8(o + kWork4)) {
    case 0:
      Swing(o, 66);
      if (!EndOnB38(o)) return DrawTick(o);
      if (rd8(o + kConnected) == 0) return Decide(o);
      wr8(o + kWork4, 2);
      return StartAnim(o, kBlow2);
    case 2:
      Swing(o, 66);
      if (!EndOnB38(o)) return DrawTick(o);
      if (rd8(o + kConnected) == 0) {
        wr8(o + kWork4, 0);
        return Decide(o);
      }
      wr8(o + kWork4, 4);
      return StartAnim(o, kBlow3);
    case 4:
      Swing(o, 97);
      if (!EndOnB38(o)) return DrawTick(o);
      if (rd8(o + kConnected) == 0) {
        wr8(o + kWork4, 0);
        return Decide(o);
      }
      return ComboEnd(o);
    default: return TauntWait(o);
  }
}

// The grab's window: a catch starts the hold, the window's last frame
// closes it empty.
bool GrabWindow(uint32_t o) {
  if (rd8(o + kGrab) != 0) {
    const uint32_t caught = Hitter(o);
    const bool player = caught != 0 && rd8(caught + kPoolId) == kPoolIdPlayer;
    // A catch counts for a player alone, and a player at frame code 14 who faces the other way
    // from it slips the grab. Either case clears kGrab before deciding.
    if (!player || (rd8(caught + kAttackId) == 14 && rd8(caught + kFacing) != rd8(o + kFacing))) {
      wr8(o + kGrab, 0);
      Decide(o);
      return false;
    }
    // Moving on by 2 suits both callers: GrabState goes from 0 to 2 and ComboGrab from 2 to 4,
    // each its own hold step.
    wr8(o + kWork4, rd8(o + kWork4) + 2);
    wr8(o + kTurnPending, 1);
    wr8(caught + kGrab, 1);
    // The player is given a handle to its holder and its grabbed state starts from 0, so both
    // records agree from the same pass on.
    wr16(caught + kPlGrabber, Handle(o));
    wr8(caught + kPlGrabbedState, 0);
    return true;
  }
  if (rd8(o + kFrameB38) == 2 && LastTick(o)) {
    wr8(o + kGrab, 0);
    Decide(o);
    return false;
  }
  Tick(o);
  Draw(o);
  return false;
}

// The hold: the turn about on the frame of cue 4, the player let go on the
// last tick of cue +39 = 2; true at the grab's end.
bool Hold(uint32_t o) {
  if (EndOnB38(o)) return true;
  Tick(o);
  Draw(o);
  if (rd8(o + kTurnPending) != 0) {
    if (rd8(o + kFrameB38) == 4) {
      // Facing and the picture's attribute flip the same bit together, so the clip already running
      // turns at once. kTurnPending then makes sure this happens once in a hold.
      wr8(o + kFacing, rd8(o + kFacing) ^ 0x20);
      wr16(o + kAttribute, rd16(o + kAttribute) ^ 0x20);
      wr8(o + kTurnPending, 0);
      Sound(66);
    }
  } else if (rd8(o + kFrameB39) == 2 && LastTick(o)) {
    wr8(o + kGrab, 0);
  }
  return false;
}

void ComboGrab(uint32_t o) {
  switch (rd8(o + kWork4)) {
    case 0:
      Swing(o, 66);
      if (!EndOnB38(o)) return DrawTick(o);
      if (rd8(o + kConnected) == 0) {
        wr8(o + kWork4, 0);
        return Decide(o);
      }
      wr8(o + kWork4, 2);
      return StartAnim(o, kGrabAnim);
    case 2:
      if (!GrabWindow(o) && rd8(o + kSubroutine) == 2) wr8(o + kWork4, 0);
      return;
    case 4:
      if (Hold(o)) {
        // Cleared here as well, for a clip that ends without the letting-go cue having been met.
        wr8(o + kGrab, 0);
        ComboEnd(o);
      }
      return;
    default: return TauntWait(o);
  }
}

void GrabState(uint32_t o) {
  if (rd8(o + kWork4) == 0) {
    GrabWindow(o);
    if (rd8(o + kSubroutine) == 2) wr8(o + kWork4, 0);
    return;
  }
  if (Hold(o)) {
    wr8(o + kGrab, 0);
    wr8(o + kWork4, 0);
    Decide(o);
  }
}

void SingleBlow(uint32_t o, uint32_t sound) {
  Swing(o, sound);
  if (EndOnB38(o)) return Decide(o);
  DrawTick(o);
}

void WaitState(uint32_t o) {
  if (CountDown(o, kWaitTimer)) return Decide(o);
  DrawTick(o);
}

// Expects the caller to have set kTimer and started the taunt, as LanePick does with 40 passes.
// After it comes one kBlow3, then a decision.
void TauntAndBlow(uint32_t o) {
  if (rd8(o + kWork4) == 0) {
    if (CountDown(o, kTimer)) {
      wr8(o + kWork4, 2);
      StartAnim(o, kBlow3);
    } else {
      Tick(o);
    }
    return Draw(o);
  }
  Swing(o, 97);
  if (EndOnB38(o)) {
    wr8(o + kWork4, 0);
    return Decide(o);
  }
  DrawTick(o);
}

// Entered from Stance with kBlow4 running. When the blow is over it taunts for 60 passes if it is
// on the screen, and otherwise decides at once.
void CounterAttack(uint32_t o) {
  if (rd8(o + kWork4) == 0) {
    if (!EndOnB38(o)) return DrawTick(o);
    if (!OnScreen(o)) return Decide(o);
    wr8(o + kWork4, 2);
    wr8(o + kTimer, 60);
    Taunt(o);
    return Draw(o);
  }
  if (CountDown(o, kTimer)) {
    wr8(o + kWork4, 0);
    return Decide(o);
  }
  Tick(o);
  Draw(o);
}

void Stance(uint32_t o) {
  switch (rd8(o + kWork4)) {
    case 0:
      if (EndOnB38(o)) return StanceStart(o);
      return DrawTick(o);
    case 2:
      // An armed counter goes off when the target comes within X -72..71 and Z -7..8. It is
      // disarmed here, so one stance gives at most one.
      if (rd8(o + kCounterArmed) != 0 && Within(Dx(o), -72, 71) && Within(Dz(o), -7, 8)) {
        wr8(o + kStanceTime, 0);
        wr16(o + kWork4, 0);
        wr8(o + kCounterArmed, 0);
        Sound(97);
        return Begin(o, 20, kBlow4);
      }
      // Visibility is tested first, so leaving the view ends the stance at once, whatever time is
      // left.
      if (Visible(o) && !CountDown(o, kStanceTime)) return DrawTick(o);
      wr8(o + kWork4, 4);
      StartAnim(o, kStanceEnd);
      return Draw(o);
    default:
      if (EndOnB38(o)) {
        wr8(o + kWork4, 0);
        return Decide(o);
      }
      return DrawTick(o);
  }
}

void Rush(uint32_t o) {
  // It moves along the direction PickAttack set until a frame with bit 0x80 shows. That frame is
  // held to its last tick, then the guard lock comes off and it walks on the same way for 29
  // passes.
  if (!(rd8(o + kFrameB38) & 0x80)) {
    StepDir(o);
    return DrawTick(o);
  }
  if (!LastTick(o)) return DrawTick(o);
  wr8(o + kGuardLock, 0);
  StartAnim(o, kWalk);
  SetStepTable(o, 7);
  wr8(o + kWalkTimer, 29);
  wr8(o + kSubroutine, 2);
  WalkStep(o);
}

void MidPick(uint32_t o) {
  if (PlayerInReach(o, 96)) return PickAttack(o);
  SetStepTable(o, 6);
  switch (kMidMoves[rd8(o + kVariant) & 1][Rand() & 15]) {
    case 0:
      WalkAnim(o);
      wr8(o + kWalkTimer, 7);
      AimOffset(o);
      return WalkStep(o);
    case 1: return Wait(o, 12);
    case 2: return BackOff(o);
    default:
      wr8(o + kWalkTimer, 7);
      AimOffset2(o);
      WalkAnim(o);
      return WalkStep(o);
  }
}

void LanePick(uint32_t o) {
  if (PlayerInReach(o, 96)) return PickAttack(o);
  // The random reaction is called at most once in the 180 passes the timer covers; Walk counts it
  // down.
  if (rd8(o + kReactionTimer) == 0) {
    wr8(o + kReactionTimer, 180);
    Call(o, birch_obj_random_reaction);
  }
  switch (kLaneMoves[rd8(o + kVariant) & 1][Rand() & 15]) {
    case 0:
      WalkAnim(o);
      SetStepTable(o, 6);
      wr8(o + kWalkTimer, 11);
      AimOffset(o);
      return WalkStep(o);
    case 1: return Wait(o, 40);
    case 2:
      wr8(o + kTimer, 40);
      wr8(o + kSubroutine, 18);
      Taunt(o);
      return Draw(o);
    default: return FarApproach(o);
  }
}

void Blow1State(uint32_t o) { SingleBlow(o, 66); }
void Blow3State(uint32_t o) { SingleBlow(o, 97); }

}  // namespace


void Retarget(uint32_t o) {
  PickNearest(o);
  Aim(o);
}

void LaneChange(uint32_t o) {
  // Heads toward one Z side or the other by its own place: 0 below 60, 16 from 60 up, for 15
  // passes.
  SetStepTable(o, 8);
  wr8(o + kWalkTimer, 15);
  SidestepAnim(o);
  wr8(o + kDirection, S16(o, kZi) < 60 ? 0 : 16);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  WalkStep(o);
}

void Grab(uint32_t o) { Begin(o, 10, kGrabAnim); }

// Off the screen it rushes back in through state 26 instead of attacking. Otherwise the distance
// picks close or far, the target's condition the set and kCounter the row.
void PickAttack(uint32_t o) {
  if (!OnScreen(o)) {
    const bool left = ScreenX(o) < 0;
    Sound(97);
    wr8(o + kFacing, left ? 0 : 0x20);
    wr8(o + kDirection, left ? 8 : 24);
    wr8(o + kDirectionSaved, left ? 8 : 24);
    SetStepTable(o, 12);
    return Begin(o, 26, kRush);
  }
  MirrorOffsets(o);
  const uint32_t t = Target(o);
  const uint32_t row = rd8(o + kCounter) & 3;
  if (Within(Dx(o), -64, 63)) {
    // Equal facings mean it stands behind its target. Variant 0 then grabs without a draw, while
    // variant 1 goes to the tables.
    if (rd8(o + kVariant) == 0 && rd8(t + kFacing) == rd8(o + kFacing)) return CloseAction(o, 0);
    const uint32_t code = rd8(t + kAttackId);
    const uint32_t set = rd8(t + kCarrier) != 0 ? 2 : code == 18 || code == 17 ? 1 : 0;
    // Example: target on foot with an ordinary code, row 0, column 7 reads 5, a 30-pass wait.
    return CloseAction(o, kCloseActions[set][row][Rand() & 31]);
  }
  FarAction(o, kFarActions[rd8(t + kCarrier) != 0 ? 1 : 0][row][Rand() & 31]);
}

// Three ways out of a finished combo: another attack if a player is within 96, a 40-pass taunt
// through step 6 if it is on the screen, or a walk back in. The first and last clear the step,
// since they leave the combo state.
void ComboEnd(uint32_t o) {
  if (PlayerInReach(o, 96)) {
    wr8(o + kSubroutine, 2);
    wr8(o + kWork4, 0);
    return PickAttack(o);
  }
  if (OnScreen(o)) {
    wr8(o + kWork4, 6);
    wr8(o + kTimer, 40);
    Taunt(o);
    return Draw(o);
  }
  wr8(o + kWork4, 0);
  wr8(o + kSubroutine, 2);
  WalkBackIn(o);
}

void Decide(uint32_t o) {
  // State 2 is written first; the walking choices below rely on it and the attacks replace it.
  wr8(o + kSubroutine, 2);
  FaceTarget(o);
  if (!InPlay(Target(o))) PickNearest(o);
  // The nearest player may still be one that is not in its main routine. Then it taunts for 120
  // passes, and a taunt already showing is carried on rather than restarted.
  if (rd8(Target(o) + kRoutine) != 2) {
    if (!OnScreen(o)) return WalkBackIn(o);
    wr8(o + kSubroutine, 4);
    wr8(o + kWork4, 6);
    wr8(o + kTimer, 120);
    if (rd8(o + kAttackId) != kCodeTaunt) Taunt(o);
    else Tick(o);
    return Draw(o);
  }
  // Zones from the outside in. At dx 100 with dz 0 it goes to MidPick, at dx 50 to PickAttack and
  // at dx 10 it backs off. With dx 10 and dz 20 it walks out along X for 39 passes to make room.
  const int32_t dx = Dx(o), dz = Dz(o);
  if (!Within(dx, -144, 143)) return FarApproach(o);
  if (!Within(dx, -120, 119) || !Within(dz, -24, 23)) return LanePick(o);
  if (!Within(dx, -96, 95)) return MidPick(o);
  if (Within(dx, -32, 31)) {
    if (Within(dz, -12, 11)) return BackOff(o);
    wr8(o + kDirection, rd8(o + kDirection) >= 16 ? 24 : 8);
    WalkAnim(o);
    SetStepTable(o, 6);
    wr8(o + kWalkTimer, 39);
    return WalkStep(o);
  }
  if (Within(dz, -7, 8)) return PickAttack(o);
  MidPick(o);
}

void StanceStart(uint32_t o) {
  wr8(o + kSubroutine, 24);
  wr8(o + kWork4, 2);
  const uint32_t k = Rand() & 15, variant = rd8(o + kVariant) & 1;
  wr8(o + kStanceTime, kStanceTimes[variant][k]);
  // Example: variant 1 with 80 vitality uses row 3, where ten of the sixteen columns arm the
  // counter. A draw of 0 then gives a 16-pass stance with the counter armed.
  const uint32_t row = 2 * variant + (rd16(o + kVitality) < 81 ? 1 : 0);
  wr8(o + kCounterArmed, (kCounterRows[row] >> k) & 1);
  StartAnim(o, kStance);
  Draw(o);
}

// Indexed by half of kSubroutine, so 4 is the combo, 16 the wait and 26 the rush. Blow1State
// stands twice, for states 8 and 14, which differ in the clip Begin starts.
const EnemyStep kSubstates[14] = {Step<Entry>,      Step<Walk>,         Step<Combo>,         Step<ComboGrab>,
                                  Step<Blow1State>, Step<GrabState>,    Step<Blow3State>,    Step<Blow1State>,
                                  Step<WaitState>,  Step<TauntAndBlow>, Step<CounterAttack>, Step<GuardState>,
                                  Step<Stance>,     Step<Rush>};

}  // namespace birch::en::t3
