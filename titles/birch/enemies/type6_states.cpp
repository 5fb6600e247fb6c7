// Enemy types 6 and 21 on foot: the states the sub-state, reaction and
// defeat bytes run. The ten entry modes; the action states (punches,
// combos, the jump kick and the leaps, the guard's wait, the get-up, the
// block and the taunt); the four reactions, among them the jump onto a
// mount; the defeat's launch, fall and vanishing. The moves and decisions
// they hand over to are type6.cpp's.
// (the animations first: the frame's names would shadow the chains' ends)
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/type6_foot.h"

#include <initializer_list>

#include "titles/birch/enemies/enemy_moves.h"
#include "titles/birch/enemies/type6.h"
#include "titles/birch/players/character.h"

namespace birch::en::t21::foot {

// ---- Entry modes ---------------------------------------------------------------------------

void WalkIn(uint32_t o) {
  TargetNearest(o);
  SetStepTable(o, 8);
  wr8(o + kWalkTimer, 32);
  AimOffset(o);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  wr8(o + kSub, 2);
  Walking(o);
  Draw(o);
}
void Mode0(const EnemyType&, uint32_t o) { WalkIn(o); }

// Modes 1 and 2: an approach that ends in a pose.
void ApproachThenPose(uint32_t o, uint32_t wait, Role pose) {
  // The first pass picks a target, aims and sets a walk of 40; later passes trudge until that
  // count is spent. The pose is then held by GuardWaitState (sub-state 14), which decides once
  // `wait` has run out.
  if (rd8(o + kStep4) == 0) {
    wr8(o + kStep4, 2);
    TargetNearest(o);
    AimOffset(o);
    SetStepTable(o, 8);
    wr8(o + kDirectionSaved, rd8(o + kDirection));
    wr8(o + kWalkTimer, 40);
    return SetOff(o);
  }
  if (Trudge(o, kWalkTimer)) return;
  // kStep4 is shared by the sub-states, and Combo, TakeOff, GetUp and TauntState take 0 as their
  // first step, so a state puts it back to 0 before handing over. A leftover 2 would make the next
  // state skip its opening.
  wr8(o + kStep4, 0);
  wr8(o + kGuardWait, wait);
  wr8(o + kSub, 14);
  Play(o, pose);
  Collide(o);
  Draw(o);
}
void Mode1(const EnemyType&, uint32_t o) { ApproachThenPose(o, 60, kReady); }
void Mode2(const EnemyType&, uint32_t o) { ApproachThenPose(o, 30, kTaunt); }

void Mode3(const EnemyType&, uint32_t o) {
  // Holds the guard, raised again on each pass, until a player comes within 100. The guard byte is
  // still set on leaving: GuardWaitState clears it when the 30 given here has run out.
  Play(o, kGuardPose);
  Draw(o);
  wr8(o + kGuard, 136);
  if (!PlayerWithin(o, 100)) return;
  wr8(o + kGuardWait, 30);
  wr8(o + kSub, 14);
  Retarget(o);
}

// Modes 4 and 5: a patrol walk, then a stand with acts, then the fight.
void Patrol(uint32_t o, bool guard) {
  // Step 0 sets off, 2 walks, 4 stands and 6 plays an act before going back to 4. kRest is counted
  // down in step 4 alone, so the walk and the acts come on top of it: an unguarded patrol facing
  // right has 240 standing passes.
  switch (rd8(o + kStep4)) {
    case 0: {
      wr8(o + kStep4, 2);
      const bool left = rd8(o + kFacing) != 0;
      wr8(o + kDirection, left ? 24 : 8);
      const uint32_t time = guard ? (left ? 960 : 720) : (left ? 420 : 240);
      wr16(o + kRest, time);
      SetStepTable(o, 8);
      wr8(o + kDirectionSaved, rd8(o + kDirection));
      wr8(o + kWalkTimer, guard ? 32 : 40);
      return SetOff(o);
    }
    case 2:
      if (Trudge(o, kWalkTimer)) return;
      wr8(o + kStep4, 4);
      wr8(o + kTimerA, 120);
      if (guard) {
        wr8(o + kGuard, 136);
        Play(o, kGuardPose);
      } else {
        Play(o, kStance);
      }
      Collide(o);
      return Draw(o);
    case 4: {
      // The stand's own count is tested before the act timer, so when both run out on one pass the
      // fight starts and no act is drawn. kRest is a word here; GetUp uses the same field as a
      // byte.
      const uint32_t left = (rd16(o + kRest) - 1) & 0xFFFF;
      wr16(o + kRest, left);
      if (left == 0) {
        Advance(o);
        if (guard) wr8(o + kGuard, 0);
        wr8(o + kStep4, 0);
        wr8(o + kSub, 2);
        return Retarget(o);
      }
      if (!CountDown(o, kTimerA)) return Advance(o);
      wr8(o + kTimerA, 120);
      const uint8_t act = BirchEnemy21PatrolActs[Rand() & 15];
      if (act == 0) return Advance(o);
      if (guard) wr8(o + kGuard, 0);
      wr8(o + kStep4, 6);
      wr8(o + kTimerB, 30);
      Play(o, act == 1 ? kReady : kTaunt);
      Collide(o);
      return Draw(o);
    }
    default:
      if (!CountDown(o, kTimerB)) {
        Swing(o, 66);
        return Advance(o);
      }
      wr8(o + kStep4, 4);
      if (guard) {
        wr8(o + kGuard, 136);
        Play(o, kGuardPose);
      } else {
        Play(o, kStance);
      }
      Collide(o);
      return Draw(o);
  }
}
void Mode4(const EnemyType&, uint32_t o) { Patrol(o, false); }
void Mode5(const EnemyType&, uint32_t o) { Patrol(o, true); }

// Mode 6: swinging behind a tethered companion until it falls or a player
// passes far enough right.
bool LeaveCompanion(uint32_t o) {
  // A companion that can't be found doesn't end the scene; one in routine 4 does, and so does a
  // player at least 96 to the right. With the enemy at X 200, a player at 296 gives 0 and counts,
  // one at 295 gives -1 and does not.
  const uint32_t c = Partner(o, rd16(o + kCompanion), 19, kCompanion);
  if (c != 0 && rd8(c + kRoutine) == 4) return true;
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = A5() + kPlayers + i * kPlayerBytes;
    if (InPlay(p) && int16_t(rd16(p + kXi) - 96 - rd16(o + kXi)) >= 0) return true;
  }
  return false;
}

// The count and the allocators report failure with a nonzero d0. When there are too many enemies,
// or no slot for the companion, this enemy is released too and the scene is given up.
void MakeCompanion(uint32_t o) {
  Call(o, birch_enemy_count_over);
  if (cpu.d0 != 0) return birch_enemy_release(kEnemy21, o);
  Call(o, birch_obj_alloc_a);
  if (cpu.d0 != 0) return birch_enemy_release(kEnemy21, o);
  const uint32_t c = cpu.a1;
  wr8(c + kStatus, 1);
  wr16(c + kRoutine, 0);
  wr16(c + kWork4, 0);
  wr8(c + kType, 19);
  wr8(c + kVariant, 0);
  wr8(c + kSubvariant, 0);
  wr8(c + kDirection, 0);
  wr8(c + kFacing, 0);
  wr16(c + kXi, rd16(o + kXi) - 58);
  wr16(c + kYi, rd16(o + kYi));
  wr16(c + kZi, rd16(o + kZi));
  wr16(c + kCompanion, BirchHandleOf(o));
  wr16(o + kCompanion, BirchHandleOf(c));
  Call(o, birch_obj_alloc_c);
  // The second object is optional: without a slot for it, the enemy and its companion carry on as
  // a pair.
  if (cpu.d0 != 0) return;
  const uint32_t p = cpu.a1;
  wr8(p + kStatus, 1);
  wr16(p + kRoutine, 0);
  wr8(p + kType, 12);
  wr8(p + kVariant, 3);
  wr16(p + kXi, rd16(o + kXi) - 58);
  wr16(p + kYi, rd16(o + kYi) + 76);
  wr16(p + kZi, rd16(o + kZi) - 1);
  wr16(p + kCompanion, BirchHandleOf(o));
}

void Mode6(const EnemyType&, uint32_t o) {
  // Step 0 is kept out of the leaving test because the companion is made there. The loop is punch
  // A twice, punch B, a taunt of 30 to 61 passes, then step 2 again, until LeaveCompanion ends it.
  const uint32_t step = rd8(o + kStep4);
  if (step != 0 && LeaveCompanion(o)) {
    Advance(o);
    wr8(o + kStep4, 0);
    wr8(o + kSub, 2);
    return Retarget(o);
  }
  switch (step) {
    case 0:
      wr8(o + kStep4, 2);
      Play(o, kPunchA);
      Draw(o);
      TargetNearest(o);
      return MakeCompanion(o);
    case 2:
    case 4:
      if (!LastFrame(o)) {
        Swing(o, 66);
        return Advance(o);
      }
      wr8(o + kStep4, step + 2);
      Play(o, step == 2 ? kPunchA : kPunchB);
      return Draw(o);
    case 6:
      if (!LastFrame(o)) {
        Swing(o, 97);
        return Advance(o);
      }
      wr8(o + kTimerA, 30 + (Rand() & 31));
      wr8(o + kStep4, 8);
      Play(o, kTaunt);
      return Draw(o);
    case 8:
      if (!CountDown(o, kTimerA)) return Advance(o);
      wr8(o + kStep4, 2);
      Play(o, kPunchA);
      return Draw(o);
    default:
      Dispatch(kEnemy21, o, step, nullptr, 0, "entry step");
  }
}

void Mode7(const EnemyType&, uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    wr8(o + kStatus, 3);
    wr8(o + kStep4, 2);
    wr8(o + kDirection, 24);
    SetStepTable(o, 10);
    wr8(o + kDirectionSaved, 24);
    Walking(o);
    return Draw(o);
  }
  StepDir(o);
  Advance(o);
  // Walks left until it is no more than 288 right of the camera: with the camera at 1000 it walks
  // on at X 1289 and stops at 1288. Status 3 covers the walk and goes back to 1 here.
  if (int16_t(rd16(o + kXi) - rd16(A5() + kCameraX)) > 288) return;
  wr8(o + kStatus, 1);
  wr8(o + kStep4, 0);
  wr8(o + kSub, 2);
  Retarget(o);
}

void Mode8(const EnemyType&, uint32_t o) {
  Call(o, birch_enter_offscreen);
  WalkIn(o);
}

void Mode9(const EnemyType&, uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0:
      wr8(o + kStep4, 2);
      SetStepTable(o, 6);
      wr8(o + kDirection, 24);
      wr8(o + kTimerA, 110);
      wr16(o + kVitalityMax, 8);
      wr16(o + kVitality, 8);
      wr16(o + kVitalityShown, 8);
      return;
    case 2:
      if (!CountDown(o, kTimerA)) return;
      wr8(o + kStep4, 4);
      wr8(o + kTimerA, 120);
      return SetOff(o);
    case 4:
      if (Trudge(o, kTimerA)) return;
      wr8(o + kStep4, 6);
      Play(o, kPunchA);
      return Draw(o);
    default:
      if (!LastFrame(o)) {
        Swing(o, 66);
        return Advance(o);
      }
      wr8(o + kStep4, 0);
      wr8(o + kSub, 2);
      Retarget(o);
  }
}

constexpr EnemyStep kModes[10] = {Mode0, Mode1, Mode2, Mode3, Mode4, Mode5, Mode6, Mode7, Mode8, Mode9};
void Entry(const EnemyType& t, uint32_t o) { DispatchMode(t, o, kModes, 10); }

// ---- Action states -------------------------------------------------------------------------

void PunchA(const EnemyType&, uint32_t o) {
  if (LastFrame(o)) return AfterAttack(o);
  Swing(o, 66);
  Advance(o);
}
void PunchB(const EnemyType&, uint32_t o) {
  if (LastFrame(o)) {
    wr8(o + kBlockLock, 0);
    return AfterAttack(o);
  }
  Swing(o, 97);
  Advance(o);
}

// Combos: A then B (10), and A, A, then the low jump kick (12).
void Combo(uint32_t o, bool kick) {
  // Each further blow needs the last one to have connected. A first punch that misses leaves at
  // step 0 with a new decision, and a knock-out turns into the taunt. The second punch ends in
  // AfterAttack for the plain combo; the kicking one makes both checks again before JumpKick.
  if (rd8(o + kStep4) == 0) {
    if (!LastFrame(o)) {
      Swing(o, 66);
      return Advance(o);
    }
    if (rd8(o + kConnected) == 0) return DecideNow(o);
    if (KnockOut(o)) return Taunt(o);
    wr8(o + kStep4, 2);
    Play(o, kick ? kPunchA : kPunchB);
    return Draw(o);
  }
  if (!LastFrame(o)) {
    Swing(o, kick ? 66 : 97);
    return Advance(o);
  }
  wr8(o + kStep4, 0);
  if (!kick) return AfterAttack(o);
  if (KnockOut(o)) return Taunt(o);
  if (rd8(o + kConnected) != 0) return JumpKick(o, false);
  DecideNow(o);
}
void ComboAB(const EnemyType&, uint32_t o) { Combo(o, false); }
void ComboAAK(const EnemyType&, uint32_t o) { Combo(o, true); }

// The take-off shared by the jump kick and the leaps: the crouch (+39 = 14)
// plays out first.
bool TakeOff(uint32_t o) {
  // True means the crouch has used up this pass and the caller must return. Advance comes first,
  // so the test sees the frame now showing; once it no longer carries 14 the enemy is marked
  // airborne, and its flight begins on the next pass at step 2.
  if (rd8(o + kStep4) != 0) return false;
  Advance(o);
  if (rd8(o + kFrameB39) != 14) {
    wr8(o + kStep4, 2);
    wr8(o + kAirborne, 1);
  }
  return true;
}
void SwingInAir(uint32_t o) {
  if (rd16(o + kAttackBox) != 0 && rd16(o + kFrameTime) == 6) Sound(97);
}
// 0xFFE9 is -23 as a word: X 100 becomes 0x1004D, of which the low word, 0x4D, is kept, and that
// is 77.
void Forward23(uint32_t o) { wr16(o + kXi, rd16(o + kXi) + (FacingLeft(o) ? 0xFFE9 : 23)); }

void JumpKickState(const EnemyType&, uint32_t o) {
  if (TakeOff(o)) return;
  switch (rd8(o + kStep4)) {
    case 2:
      SwingInAir(o);
      if (MoveFall(o)) {
        Collide(o);
        return Advance(o);
      }
      Sound(76);
      wr8(o + kAirborne, 0);
      // A kick that connected lands 23 further on and goes to AfterAttack. A miss costs time: a
      // stumble counted from 6 (step 4), a backward hop (step 6) and the landing animation (step
      // 8) come before the next decision.
      if (rd8(o + kConnected) != 0) {
        Forward23(o);
        Collide(o);
        wr8(o + kStep4, 0);
        return AfterAttack(o);
      }
      wr8(o + kStep4, 4);
      wr8(o + kTimerA, 6);
      Play(o, kStumble);
      Draw(o);
      return Dust(o);
    case 4:
      Advance(o);
      if (!CountDown(o, kTimerA)) return;
      wr8(o + kStep4, 6);
      wr8(o + kAirborne, 1);
      return SetMotion(o, Behind(o, Fx(2.25)), Fx(4.0), -Fx(0.40625));
    case 6:
      if (MoveFall(o)) {
        Collide(o);
        AnimTick(o);
      } else {
        Sound(94);
        wr8(o + kAirborne, 0);
        wr8(o + kStep4, 8);
        Play(o, kKickLanding);
      }
      return Draw(o);
    case 8:
      if (LastFrame(o)) {
        wr8(o + kStep4, 0);
        return DecideNow(o);
      }
      return Advance(o);
    default:
      Dispatch(kEnemy21, o, rd8(o + kStep4), nullptr, 0, "jump kick step");
  }
}

bool AirStep(uint32_t o) {
  Call(o, birch_enemy21_air_step);
  return cpu.d0 != 0;
}

void LeapState(const EnemyType&, uint32_t o) {
  if (TakeOff(o)) return;
  SwingInAir(o);
  if (AirStep(o)) {
    StepDir(o);
    Collide(o);
    return Advance(o);
  }
  Sound(76);
  Dust(o);
  wr8(o + kAirborne, 0);
  Forward23(o);
  Collide(o);
  wr8(o + kStep4, 0);
  AfterAttack(o);
}

void BigLeapState(const EnemyType&, uint32_t o) {
  if (TakeOff(o)) return;
  if (rd8(o + kStep4) == 2) {
    if (AirStep(o)) {
      StepDir(o);
      Collide(o);
      return AnimTick(o);
    }
    KnockOut(o);
    wr8(o + kStep4, 4);
    Sound(76);
    Dust(o);
    Collide(o);
    wr8(o + kAirborne, 0);
    Play(o, kBigLeapLanding);
    return Draw(o);
  }
  // LastFrame alone is true as soon as the last frame comes up; with FrameEnds the state waits
  // until that frame has been shown in full.
  if (LastFrame(o) && FrameEnds(o)) {
    wr8(o + kStep4, 0);
    if (rd8(o + kKnockOut) != 0) return Taunt(o);
    return DecideNow(o);
  }
  Collide(o);
  Advance(o);
}

void GuardWaitState(const EnemyType&, uint32_t o) {
  if (CountDown(o, kGuardWait)) {
    wr8(o + kGuard, 0);
    return DecideNow(o);
  }
  Swing(o, 66);
  Advance(o);
}

void GetUp(const EnemyType&, uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    // Frames with the top bit of +39 set slide the enemy by kVx, which Land sets to 0.5 backward
    // after a low fall.
    if ((rd8(o + kFrameB39) & 0x80) != 0) wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
    if (LastFrame(o)) {
      wr8(o + kStep4, 2);
      wr8(o + kRest, kChoices.get_up[Variant(o)][Rand() & 15]);
      Play(o, kStand);
    } else {
      AnimTick(o);
    }
    return Draw(o);
  }
  // The rest is counted while the enemy is visible. Off screen the test fails before CountDown
  // runs, and the enemy decides at once.
  if (rd8(o + kVisible) != 0 && !CountDown(o, kRest)) return Advance(o);
  wr8(o + kStep4, 0);
  DecideNow(o);
}

void BlockState(const EnemyType&, uint32_t o) {
  if (!(LastFrame(o) && FrameEnds(o))) {
    if (!LastFrame(o)) wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
    Collide(o);
    Draw(o);
    return AnimTick(o);
  }
  wr8(o + kStatus, 1);
  TargetOf(o);
  // TargetOf must run first, as the carrier test reads the target through a6. An effect of 4 is
  // answered with punch B, sub-state 6; otherwise a nonzero variant, or a target with kCarrier
  // set, brings a leap or a jump kick.
  const bool jump = rd8(o + kEffect) != 4 && (Variant(o) != 0 || rd8(cpu.a6 + kCarrier) != 0);
  if (!jump) return StartState(o, 6, kPunchB);
  if (Kind(o) == 1) return Leap(o, true, Fx(7.0), 10);
  JumpKick(o, true);
}

void TauntState(const EnemyType&, uint32_t o) {
  // kGuardWait serves as the taunt's length, 160 from Taunt. Step 2 then has no time limit: the
  // taunt goes on until some player is active.
  if (rd8(o + kStep4) == 0) {
    if (CountDown(o, kGuardWait)) wr8(o + kStep4, 2);
    return Advance(o);
  }
  Call(o, birch_any_player_active);
  if (cpu.d0 == 0) return Advance(o);
  TargetNearest(o);
  wr8(o + kStep4, 0);
  DecideNow(o);
}

// The sub-state byte is even and twice the place in this table: 14 is GuardWaitState at 7, 24 is
// TauntState at 12. Moving an entry means changing each place that writes its code.
const EnemyStep kSubstates[13] = {Entry,    Approach,       PunchA,   PunchB,    JumpKickState,
                                      ComboAB,  ComboAAK,       GuardWaitState, GetUp, BlockState,
                                      LeapState, BigLeapState, TauntState};

void Taunt(uint32_t o) {
  wr8(o + kKnockOut, 0);
  wr8(o + kStep4, 0);
  wr8(o + kSub, 24);
  wr8(o + kGuardWait, 160);
  Play(o, kTaunt);
  Draw(o);
}

void Block(uint32_t o) {
  wr8(o + kStatus, 3);
  wr8(o + kSub, 18);
  EndReaction(o, {kGuardWait, kGuard, kCircling, kKnockOut});
  Spark(o, 7, 40, 32);
  Dust(o);
  wr32(o + kVx, uint32_t(Behind(o, Fx(3.0))));
  Play(o, kBlock);
  Draw(o);
}

// ---- Reactions -----------------------------------------------------------------------------

void Held(const EnemyType& t, uint32_t o);
void Launched(const EnemyType& t, uint32_t o);

void TargetHitter(uint32_t o) {
  Call(o, birch_obj_target_player);
  RandomOffsets(o);
}

void Held(const EnemyType& t, uint32_t o) {
  // A hit taken in the air can't play a standing hold, so the reaction changes to 4 and Launched
  // runs in the same pass.
  if (rd8(o + kAirborne) != 0) {
    wr8(o + kReaction, 4);
    return Launched(t, o);
  }
  if (rd8(o + kStep5) == 0) {
    TargetHitter(o);
    wr8(o + kStep5, 2);
    Play(o, HeavyStun(o) ? kHeavyHold : kLightHold);
    return Draw(o);
  }
  if (LastFrame(o) && FrameEnds(o)) {
    EndReaction(o, {kCircling, kKnockOut, kGuardWait});
    return DecideNow(o);
  }
  Advance(o);
}

void LaunchPick(uint32_t o) {
  // Thrown calls this as reaction 2, but the steps set below are Launched's, so the reaction has
  // to become 4 here.
  wr8(o + kReaction, 4);
  wr8(o + kStun, 0);
  // Below 40 vitality the second row applies. Code 0 is the low launch, 1 the high one, and others
  // the stagger on the ground; an airborne enemy takes the high launch instead of the stagger,
  // because step 6 has no fall in it.
  const uint32_t row = int16_t(rd16(o + kVitality)) < 40 ? 1 : 0;
  const uint8_t code = kChoices.launch[row][Rand() & 15];
  if (code == 0) {
    wr8(o + kAirborne, 1);
    wr8(o + kStep5, 2);
    SetMotion(o, Behind(o, Fx(3.0)), Fx(5.0), -Fx(0.4140625));
    Play(o, kLaunch);
    return Draw(o);
  }
  if (code == 1 || rd8(o + kAirborne) != 0) {
    wr8(o + kAirborne, 1);
    wr8(o + kStep5, 4);
    SetMotion(o, Behind(o, Fx(2.875)), Fx(5.75), -Fx(0.4296875));
    Play(o, kHighLaunch);
    return Draw(o);
  }
  Dust(o);
  wr8(o + kStep5, 6);
  Play(o, kStagger);
  Draw(o);
}

void Thrown(const EnemyType&, uint32_t o) {
  if (rd8(o + kStep5) == 0) {
    TargetHitter(o);
    if (HeavyStun(o)) return LaunchPick(o);
    wr8(o + kStep5, 2);
    wr8(o + kAirborne, 1);
    SetMotion(o, Behind(o, Fx(3.375)), Fx(4.5), -Fx(0.4765625));
    Play(o, kKnock);
    return Draw(o);
  }
  if (MoveFall(o)) {
    Collide(o);
    return Advance(o);
  }
  Sound(76);
  Dust(o);
  EndReaction(o, {kAirborne, kGuardWait, kCircling, kKnockOut});
  DecideNow(o);
}

void Land(uint32_t o, bool high) {
  if (MoveFall(o)) {
    Collide(o);
    AnimTick(o);
    return Draw(o);
  }
  Sound(high ? 76 : 94);
  Dust(o);
  EndReaction(o, {kGuardWait, kAirborne, kCircling, kKnockOut});
  wr8(o + kSub, 16);
  if (!high) wr32(o + kVx, uint32_t(Behind(o, Fx(0.5))));
  Play(o, high ? kLieHigh : kLie);
  if (high) LongerByChance(o);
  Draw(o);
}

void Launched(const EnemyType&, uint32_t o) {
  switch (rd8(o + kStep5)) {
    case 0:
      // On the ground an effect of 4 becomes a block instead of a launch. The facing flips first,
      // 0 and 0x20 changing places, because Block takes its backward slide from it.
      if (rd8(o + kEffect) == 4 && rd8(o + kAirborne) == 0) {
        wr8(o + kFacing, rd8(o + kFacing) ^ 0x20);
        return Block(o);
      }
      return LaunchPick(o);
    case 2: return Land(o, false);
    case 4: return Land(o, true);
    case 6:
      if (LastFrame(o) && FrameEnds(o)) {
        EndReaction(o, {kGuardWait, kCircling, kKnockOut});
        wr8(o + kSub, 16);
        Play(o, kGetUp);
        LongerByChance(o);
        return Draw(o);
      }
      Collide(o);
      return Advance(o);
    default:
      Dispatch(kEnemy21, o, rd8(o + kStep5), nullptr, 0, "launch step");
  }
}

// Reaction 6: the jump onto the mount at +60.
void MountJump(const EnemyType&, uint32_t o) {
  // Looked up by handle on each pass, because the mount may go away between two passes. The branch
  // below undoes what the steps have set by then, height included.
  const uint32_t m = MountOf(o, false);
  if (m == 0) {
    // The mount is gone (or never was one): the jump is called off.
    EndReaction(o, {});
    wr8(o + kStatus, 1);
    wr8(o + kCarrier, 0);
    wr8(o + kAirborne, 0);
    wr32(o + kY, 0);
    wr16(o + kMount, 0);
    return DecideNow(o);
  }
  switch (rd8(o + kStep5)) {
    case 0:
      // Variant 2 marks the mount as claimed: landing turns it into 1, FreeClaimedMount back into
      // 0. The speeds are set here but not used until step 4, after a stand counted from 30.
      wr8(m + kVariant, 2);
      wr8(o + kStatus, 3);
      wr8(o + kCarrier, 2);
      wr8(o + kStep5, 2);
      wr8(o + kTimerA, 30);
      wr32(o + kVy, uint32_t(Fx(6.0)));
      wr32(o + kGravity, uint32_t(-Fx(0.28125)));
      if (int16_t(rd16(o + kXi)) < int16_t(rd16(m + kXi))) {
        wr8(o + kFacing, 0);
        wr32(o + kVx, 0x4000);
      } else {
        wr8(o + kFacing, 0x20);
        wr32(o + kVx, uint32_t(-0x4000));
      }
      Play(o, kStance);
      Collide(o);
      return Draw(o);
    case 2:
      if (CountDown(o, kTimerA)) {
        wr8(o + kStep5, 4);
        wr8(o + kAirborne, 1);
        Play(o, kJumpOn);
      }
      Collide(o);
      return Draw(o);
    case 4: {
      // The jump is moved by hand because it ends 48 above the ground. From Y 0, rising at 6.0 and
      // losing 0.28125 a pass, it peaks near 67, is at 49.5 on the 33rd pass and lands on the 34th
      // at 46.2. At 0.25 a pass it has by then moved 8.5 sideways.
      wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
      wr32(o + kY, rd32(o + kY) + rd32(o + kVy));
      const int32_t vy = int32_t(rd32(o + kVy));
      // Airborne while rising, or while Z + Y is not below Z + 48.0.
      if (vy >= 0 || rd32(o + kZ) + rd32(o + kY) >= rd32(o + kZ) + 0x300000u) {
        int32_t v = vy + int32_t(rd32(o + kGravity));
        if (v < -Fx(8.0)) v = -Fx(8.0);
        wr32(o + kVy, uint32_t(v));
        AnimTick(o);
        Collide(o);
        return Draw(o);
      }
      EndReaction(o, {kAirborne, kSub});
      wr8(o + kStatus, 1);
      wr8(o + kCarrier, 1);
      wr8(o + kSubvariant, 2);
      wr8(o + kFacing, rd8(m + kFacing));
      for (uint32_t at : {kX, kY, kZ}) wr32(o + at, rd32(m + at));
      wr8(m + birch::chr::kRideState, 5);
      wr8(m + kVariant, 1);
      wr16(m + kLink, BirchHandleOf(o));
      return Call(o, birch_rider6_start);
    }
    default:
      Dispatch(kEnemy21, o, rd8(o + kStep5), nullptr, 0, "mount jump step");
  }
}

const EnemyStep kReactions[4] = {Held, Thrown, Launched, MountJump};

void React(uint32_t o) {
  // Read before the dispatch, since a handler can change kReaction. A mount jump that ends in this
  // pass is therefore still exempt from the culling that follows other reactions.
  const uint32_t r = rd8(o + kReaction);
  if (Dispatch(kEnemy21, o, r, kReactions, 4, "reaction") && r != 6) Call(o, birch_obj_cull_far);
}

void StartMount(uint32_t o, uint32_t m) {
  wr16(o + kMount, BirchHandleOf(m));
  wr8(o + kInReaction, 1);
  wr8(o + kReaction, 6);
  wr8(o + kStep5, 0);
  React(o);
}

// ---- Defeat --------------------------------------------------------------------------------

void DefeatLaunch(const EnemyType&, uint32_t o) {
  wr8(o + kStatus, 3);
  wr8(o + kAirborne, 1);
  SetMotion(o, Behind(o, Fx(1.5)), Fx(4.5), -Fx(0.2109375));
  wr8(o + kSub, 2);
  Play(o, kDefeatFall);
  Draw(o);
}
void DefeatFall(const EnemyType&, uint32_t o) {
  if (MoveFall(o)) {
    Collide(o);
    AnimTick(o);
  } else {
    Sound(94);
    Dust(o);
    wr8(o + kAirborne, 0);
    wr8(o + kSub, 4);
    Play(o, kDefeatLie);
  }
  Draw(o);
}
void DefeatVanish(const EnemyType& t, uint32_t o) {
  // The first frame of the lying animation to end releases the enemy, so that frame's length is
  // the vanishing time. Drawing on odd passes alone makes the enemy flicker.
  if (FrameEnds(o)) return birch_enemy_release(t, o);
  AnimTick(o);
  if ((rd8(A5() + kPassCounter) & 1) != 0) Draw(o);
}
const EnemyStep kDefeat[3] = {DefeatLaunch, DefeatFall, DefeatVanish};
uint32_t NoDefeatAnim(uint32_t) { return 0; }

// A screen clear frees a mount claimed by a jump in progress first.
void FreeClaimedMount(uint32_t o) {
  if (rd8(o + kInReaction) == 0 || rd8(o + kReaction) != 6) return;
  const uint32_t m = MountOf(o, false);
  if (m != 0) wr8(m + kVariant, 0);
}

}  // namespace birch::en::t21::foot
