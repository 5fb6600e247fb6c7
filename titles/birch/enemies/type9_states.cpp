// Enemy types 9 and 18: the behaviour states the actions start, the three
// hit reactions, the defeat start with its drop and the defeat sequence, in
// which the boss flees the screen and ends the round (type9.h).
#include "titles/birch/board/board_memory.h"
#include "titles/birch/enemies/type9.h"
#include "titles/birch/enemies/type9_tables.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/players.h"

// The stage's boss counter and the victory texts the round bosses share
// (boss.h, whose helpers' names the enemy kit's would shadow here).
extern int8_t& birch_stage_boss_count;
namespace birch::en {
void BossVictoryTexts(uint32_t o, uint32_t closing);
}  // namespace birch::en

namespace birch::en::t9 {

namespace {

// Inside this file the flag also separates reactions: a hit taken in the air goes to the
// knock-down, not to a standing flinch.
bool Airborne(uint32_t o) { return rd8(o + kAirborne) != 0; }

// The boss's Y speed and X speed away from its facing.
void Launch(uint32_t o, double vy, double gravity, double back) {
  wr8(o + kAirborne, 1);
  wr32(o + kVy, uint32_t(Fx(vy)));
  wr32(o + kGravity, uint32_t(Fx(gravity)));
  SpeedBack(o, uint32_t(Fx(back)));
}

void DrawTickAnim(uint32_t o) {
  Draw(o);
  AnimTick(o);
}

// A state that runs its animation out and decides.
void UntilEnd(uint32_t o) {
  if (EndOnB38(o)) return Decide(o);
  DrawTickAnim(o);
}

// A pool B projectile at offsets along the facing.
uint32_t Projectile(uint32_t o, uint32_t variant, int32_t ahead, uint32_t damage, int32_t vx) {
  // A facing other than zero means left, so both the offset and the X speed change sign. With an
  // empty pool it returns 0 and the throw is simply lost.
  const bool left = rd8(o + kFacing) != 0;
  const uint32_t b = Spawn(o, birch_obj_alloc_b, 1, 3, variant, left ? -ahead : ahead, 46);
  if (b == 0) return 0;
  wr8(b + kTargetIndex, rd8(o + kTargetIndex));
  wr8(b + kPlayerRef, rd8(o + kTargetIndex));
  wr8(b + kDamage, damage);
  wr8(b + kFacing, rd8(o + kFacing));
  wr32(b + kVx, uint32_t(left ? -vx : vx));
  return b;
}

void ThrowLob(uint32_t o) {
  const uint32_t b = Projectile(o, 1, 72, 16, Fx(2.0));
  if (b == 0) return;
  // kDoubleLob selects the higher, steeper arc, so it must stay set until the second lob has been
  // thrown.
  const bool steep = rd8(o + kDoubleLob) != 0;
  wr32(b + kVy, uint32_t(Fx(steep ? 7.5 : 5.5)));
  wr32(b + kGravity, uint32_t(Fx(steep ? -0.328125 : -0.28125)));
}

// The sound of a blow on the pass its attack box is out at the given time.
void BlowSound(uint32_t o, uint32_t time) {
  if (rd16(o + kAttackBox) != 0 && rd16(o + kFrameTime) == time) Sound(66);
}

// ---- Behaviour states --------------------------------------------------------------------

void Swing(const EnemyType&, uint32_t o) { UntilEnd(o); }

// The knife leaves on the pass the animation ends, not at its start, so a reaction that interrupts
// the throw also prevents the knife. Variants 0 and 1 deal 8, the others 12.
void KnifeThrow(const EnemyType& t, uint32_t o) {
  if (!EndOnB38(o)) return DrawTickAnim(o);
  const uint32_t damage = rd8(o + kVariant) < 2 ? 8 : 12;
  Projectile(o, 0, 89, damage, Fx(3.0));
  (void)t;
  Decide(o);
}

// Runs the lob animation twice, with kStep4 telling the runs apart, and throws at the end of each.
// The flags are cleared only after the second throw, because ThrowLob reads kDoubleLob.
void DoubleLob(const EnemyType&, uint32_t o) {
  if (!EndOnB38(o)) return DrawTickAnim(o);
  ThrowLob(o);
  if (rd8(o + kStep4) == 0) {
    wr8(o + kStep4, 2);
    StartSet(o, kLob);
    return Draw(o);
  }
  wr8(o + kStep4, 0);
  wr8(o + kDoubleLob, 0);
  birch_enemy9_do_action(o, 10);
}

void Kick(const EnemyType&, uint32_t o) {
  BlowSound(o, 5);
  UntilEnd(o);
}

// The jump attack (with a step along the direction) and the vertical jump.
void JumpAttack(uint32_t o, bool step) {
  // While the frame byte is set the attack is still winding up on the ground, so nothing moves
  // yet.
  if (rd8(o + kFrameB39) == 0) {
    BlowSound(o, 2);
    if (step) StepDir(o);
    if (!birch_enemy9_vert_fall(o)) {
      Land(o);
      wr8(o + kSub, 26);
      StartSet(o, kLanding);
      return Draw(o);
    }
    wr8(o + kAirborne, 1);
  }
  Collide(o);
  DrawTickAnim(o);
}
void JumpAttackState(const EnemyType&, uint32_t o) { JumpAttack(o, true); }
void VerticalJump(const EnemyType&, uint32_t o) { JumpAttack(o, false); }

// Each further swing needs the one before to have connected. A first hit leads to swing B within
// this state; a second moves to kSub 4, where swing C plays out and decides. A miss at either end
// goes straight to the decision.
void Combo(const EnemyType&, uint32_t o) {
  if (!EndOnB38(o)) return DrawTickAnim(o);
  const bool connected = rd8(o + kConnected) != 0;
  if (rd8(o + kStep4) == 0) {
    if (!connected) return Decide(o);
    Sound(66);
    wr8(o + kStep4, 2);
    StartSet(o, kSwingB);
    return Draw(o);
  }
  wr8(o + kStep4, 0);
  if (!connected) return Decide(o);
  Sound(66);
  wr8(o + kSub, 4);
  StartSet(o, kSwingC);
  Draw(o);
}

void Wait(const EnemyType&, uint32_t o) {
  if (CountDown(o, kWaitTimer)) return Decide(o);
  DrawTickAnim(o);
}

// Step 0 plays out the lying frames; step 2 is the get-up with a random wait from the variant's
// row of sixteen times.
void GetUp(const EnemyType&, uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    if (LastFrame38(o)) {
      wr8(o + kAirborne, 0);
      wr8(o + kStep4, 2);
      wr8(o + kGetUpWait, kGetUpTimes[rd8(o + kVariant) % 5][Rand() & 15]);
      if (IsBoss(o)) Sound(44);
      StartSet(o, kGetUp);
      Collide(o);
    } else {
      AnimTick(o);
    }
    return Draw(o);
  }
  // Tested before the wait and the visibility, so an armed phase starts on the first pass after
  // lying. kStep4 must be 0, since each phase sets itself up from that step.
  if (IsBoss(o) && rd8(o + kPhaseMark) != 0) {
    wr8(o + kPhaseMark, 0);
    wr8(o + kStep4, 0);
    wr8(o + kSub, 30);
    return birch_enemy9_phase(o);
  }
  if (rd8(o + kVisible) == 0) {
    wr8(o + kStep4, 0);
    return Decide(o);
  }
  if (!CountDown(o, kGetUpWait)) return DrawTickAnim(o);
  wr8(o + kStep4, 0);
  if (!IsBoss(o)) return Decide(o);
  Face(o);
  // The boss answers a knock-down with two steep lobs. kStep4 was cleared above so that DoubleLob
  // begins with its first throw.
  wr8(o + kDoubleLob, 1);
  wr8(o + kSub, 10);
  StartSet(o, kLob);
  Draw(o);
}

void JumpState(const EnemyType&, uint32_t o) {
  if (rd8(o + kFrameB39) != 0) {
    wr8(o + kAirborne, 0);
  } else if (!birch_enemy9_vert_fall(o)) {
    wr8(o + kStatus, 1);
    Land(o);
    wr8(o + kDirectionSaved, rd8(o + kDirection));
    // A jump with the guard mark set skips the landing pose and goes straight into action 2; the
    // mark is used up by this.
    if (rd8(o + kGuardMark) != 0) {
      wr8(o + kGuardMark, 0);
      return birch_enemy9_do_action(o, 2);
    }
    wr8(o + kSub, 26);
    StartSet(o, kLanding);
    return Draw(o);
  } else {
    wr8(o + kAirborne, 1);
    StepDir(o);
  }
  Collide(o);
  DrawTickAnim(o);
}

void Landing(const EnemyType&, uint32_t o) {
  if (FrameEnds(o)) return Decide(o);
  AnimTick(o);
  Draw(o);
}

// Two hops make one run: steps 0 and 4 wait on the ground for the cue to drop, 2 and 6 are in the
// air. The first hop ends on the animation's cue, the second on the real landing.
void HopRun(const EnemyType&, uint32_t o) {
  const bool cue = rd8(o + kFrameB39) != 0;
  switch (rd8(o + kStep4)) {
    case 0:
    case 4:
      if (!cue) {
        const bool first = rd8(o + kStep4) == 0;
        wr8(o + kStep4, first ? 2 : 6);
        // The first hop, at 3.0 with gravity -0.375, peaks at 13.5 and is back at the ground on
        // its 17th pass.
        wr32(o + kVy, uint32_t(Fx(first ? 3.0 : 3.125)));
        wr32(o + kGravity, uint32_t(Fx(first ? -0.375 : -0.390625)));
        wr8(o + kAirborne, 1);
        if (first) wr8(o + kDirectionSaved, rd8(o + kDirection));
      }
      return DrawTickAnim(o);
    case 2:
      if (cue) {
        wr8(o + kStep4, 4);
        wr32(o + kY, 0);
        wr8(o + kAirborne, 0);
      } else {
        // The result is ignored on purpose of the cue: if the hop touches down early, Y is held at
        // 0 while the step continues until the cue comes.
        birch_enemy9_vert_fall(o);
        StepDir(o);
      }
      Collide(o);
      return DrawTickAnim(o);
    default:
      if (birch_enemy9_vert_fall(o)) {
        StepDir(o);
        Collide(o);
        return DrawTickAnim(o);
      }
      Land(o);
      wr8(o + kStep4, 0);
      wr32(o + kY, 0);
      // With a follow-up pending, the landing pose is replaced by a slow walk, its first step
      // taken in this same pass. Otherwise kSub becomes 26, which Flight also watches for as the
      // sign that a run has ended.
      if (rd8(o + kFollowUp) != 0) {
        wr8(o + kFollowUp, 0);
        wr8(o + kSub, 2);
        birch_enemy9_slow_walk_anim(o);
        SetStepTable(o, 8);
        wr8(o + kWalkTimer, 11);
        Target(o);
        AimOffset2(o);
        return birch_enemy9_walk_step(o);
      }
      wr8(o + kSub, 26);
      StartSet(o, kLanding);
      return Draw(o);
  }
}

void Entry(const EnemyType& t, uint32_t o) { EnterModes(t, o); }

// ---- Reactions ---------------------------------------------------------------------------

// The stun band of the variant's limits: 1 to 4.
uint32_t StunBand(uint32_t o) {
  // The row holds three limits tested from the first on, so they are expected in falling order.
  // With limits 30, 20 and 10, a stun of 25 gives band 2 and one of 5 gives band 4. A zero row
  // counts as band 4 and is not read.
  const uint32_t row = rd32(o + kLimitRow);
  const uint32_t s = rd8(o + kStun);
  if (row == 0) return 4;
  return s >= rd8(row) ? 1 : s >= rd8(row + 1) ? 2 : s >= rd8(row + 2) ? 3 : 4;
}

void Reaction4(const EnemyType&, uint32_t o);

void Flinch(const EnemyType& t, uint32_t o) {
  // A hit during the hop run always knocks down. kStep5 is set to 2 and birch_enemy9_knock_up adds
  // 2, so Reaction2 continues at 4, its falling branch.
  if (rd8(o + kSub) == 28) {
    wr8(o + kReaction, 2);
    wr8(o + kStep5, 2);
    return birch_enemy9_knock_up(o);
  }
  if (Airborne(o)) {
    wr8(o + kReaction, 4);
    return Reaction4(t, o);
  }
  if (rd8(o + kStep5) != 0) {
    if (EndOnB38(o)) return EndReaction(o);
    return DrawTickAnim(o);
  }
  TargetPlayer(o);
  wr8(o + kStep5, 2);
  const uint32_t band = StunBand(o);
  StartSet(o, band == 1 || band == 3 ? kFlinchB : kFlinchA);
  Draw(o);
}

void Reaction2(const EnemyType&, uint32_t o) {
  switch (rd8(o + kStep5)) {
    case 0: {
      wr8(o + kStep5, 2);
      const uint32_t band = StunBand(o);
      // Bands 2 and 4 on the ground give a hop back that ends standing, handled by step 2. In all
      // other cases birch_enemy9_knock_up raises kStep5 from 2 to 4 and the enemy ends up lying.
      if (!Airborne(o) && rd8(o + kSub) != 28 && (band == 2 || band == 4)) {
        TargetPlayer(o);
        Launch(o, 3.875, -0.296875, 2.5);
        StartSet(o, kHopBackSet);
        return Draw(o);
      }
      return birch_enemy9_knock_up(o);
    }
    case 2:
      if (MoveFall(o)) {
        Collide(o);
        AnimTick(o);
        return Draw(o);
      }
      Sound(76);
      Dust(o);
      wr8(o + kAirborne, 0);
      return EndReaction(o);
    default: return birch_enemy9_fall_down(o);
  }
}

void Reaction4(const EnemyType&, uint32_t o) {
  // The knock-up moves kStep5 from 0 to 2, so every later pass goes to the fall.
  if (rd8(o + kStep5) == 0) return birch_enemy9_knock_up(o);
  birch_enemy9_fall_down(o);
}

// ---- Defeat ------------------------------------------------------------------------------

void DefeatLaunch(const EnemyType&, uint32_t o) {
  wr8(o + kStatus, 3);
  Launch(o, 3.5, -0.234375, 2.5);
  wr8(o + kSub, 2);
  StartSet(o, kKnockUp);
  Draw(o);
}

// The characters' victory messages come with the closing message 73.
constexpr uint32_t kClosingMessage = 73;

void DefeatFall(const EnemyType&, uint32_t o) {
  if (MoveFall(o)) {
    Collide(o);
    AnimTick(o);
    return Draw(o);
  }
  Sound(94);
  Dust(o);
  wr8(o + kAirborne, 0);
  wr8(o + kSub, 4);
  // A boss outside stage 6 goes to kSub 6 and begins its escape; the others, and the boss in stage
  // 6, stay at 4 and vanish.
  if (IsBoss(o) && rd8(A5() + kStage) != 6) {
    wr8(o + kSub, 6);
    wr8(o + kCount46, 90);
    Sound(30);
    BossVictoryTexts(o, kClosingMessage);
  }
  StartSet(o, kDefeatPose);
  Draw(o);
}

void DefeatVanish(const EnemyType& t, uint32_t o) {
  if (!FrameEnds(o)) {
    AnimTick(o);
    // Drawing only on odd passes makes the body flicker until its last frame ends.
    if ((rd8(A5() + kPassCounter) & 1) != 0) Draw(o);
    return;
  }
  if (IsBoss(o)) {
    wr8(A5() + kBanner, 0);
    wr8(A5() + kBannerShow, 0);
    for (uint32_t i = 0; i < 3; ++i) wr8(PlayerAt(i) + 204, 0);
    // The boss stays the record released across the clear.
    birch_hit_lists_clear();
    cpu.a0 = o;
  }
  Release(t, o);
}

void DefeatPause(const EnemyType&, uint32_t o) {
  if (CountDown(o, kCount46)) {
    wr8(o + kSub, 8);
    wr8(A5() + kRoundWon, 1);
    StartSet(o, kLying);
  } else {
    AnimTick(o);
  }
  Draw(o);
}

void EscapeLeap(const EnemyType&, uint32_t o) {
  if (LastFrame38(o)) {
    wr8(o + kSub, 10);
    SetStepTable(o, 12);
    wr32(o + kGravity, uint32_t(Fx(-0.25)));
    const int32_t behind = ScrollX() - sx16(rd16(o + kXi));
    // The further the boss lies left of the screen's edge, the later the table entry: 150 pixels
    // behind gives 150 & 0x1C0 = 128, entry 2. On the screen or to its right the distance is taken
    // as 0.
    wr32(o + kVy, uint32_t(kEscapeSpeeds[((behind < 0 ? 0 : behind) & 0x1C0) / 64]));
    wr8(o + kFacing, sx16(rd16(o + kXi)) > ScrollX() + 320 ? 0x20 : 0);
    wr8(o + kDirection, DirectionTo(o, uint32_t(ScrollX() + 320), 64));
    wr8(o + kAirborne, 1);
    StartSet(o, kJumpForward);
  } else {
    AnimTick(o);
  }
  Draw(o);
}

// Direction and step table were fixed at take-off, so this only follows the arc. On landing the
// boss turns left and gets up for a count of 40.
void EscapeLanding(const EnemyType&, uint32_t o) {
  if (birch_enemy9_vert_fall(o)) {
    StepDir(o);
    Collide(o);
    AnimTick(o);
  } else {
    wr8(o + kAirborne, 0);
    wr8(o + kFacing, 0x20);
    wr8(o + kSub, 12);
    Sound(44);
    wr8(o + kCount46, 40);
    StartSet(o, kGetUp);
  }
  Draw(o);
}

void GettingUp(const EnemyType&, uint32_t o) {
  if (CountDown(o, kCount46)) {
    wr8(o + kSub, 14);
    wr8(o + kStep4, 0);
    // HopRun must find both fields at 0: it starts from step 0, and a pending follow-up would set
    // kSub to 2, which in the defeat table is DefeatFall.
    wr8(o + kFollowUp, 0);
    SetStepTable(o, 16);
    // Direction 8 leads to the right while the facing stays left, so the boss hops off the screen
    // backwards.
    wr8(o + kDirection, 8);
    StartSet(o, kHopBack);
  } else {
    AnimTick(o);
  }
  Draw(o);
}

void Flight(const EnemyType& t, uint32_t o) {
  if (sx16(rd16(o + kXi)) > ScrollX() + 400) {
    wr8(o + kSub, 16);
    cpu.d0 = 75;
    birch_msg_print();
    cpu.a0 = o;
    return;
  }
  HopRun(t, o);
  // HopRun leaves by setting kSub to 26, beyond the last defeat entry at 16. It has to be turned
  // back to 14 in the same pass; kStep4 is already 0, so another run follows until the boss is
  // past 400.
  if (rd8(o + kSub) == 26) {
    wr8(o + kSub, 14);
    StartSet(o, kHopBack);
    Draw(o);
  }
}

// Once every player in play is ready: the round ends, once (the pool id
// marks it done, since the play state's passes stop only with the flow's
// change).
void RoundEnd(const EnemyType&, uint32_t o) {
  if (rd8(o + kPoolId) != kBossPool) return;
  birch_all_players_flag();
  cpu.a0 = o;
  // A result other than 0 means waiting: the test is made again on the next pass, with nothing
  // counted yet.
  if (cpu.d0 != 0) return;
  --birch_stage_boss_count;
  wr8(o + kPoolId, 1);
  birch_round_end();
  cpu.a0 = o;
}

}  // namespace

bool birch_enemy9_vert_fall(uint32_t o) {
  const int32_t vy = int32_t(rd32(o + kVy));
  wr32(o + kY, rd32(o + kY) + uint32_t(vy));
  if (vy < 0 && int32_t(rd32(o + kY)) < Fx(1.0)) {
    wr32(o + kY, 0);
    return false;
  }
  int32_t v = vy + int32_t(rd32(o + kGravity));
  if (v < Fx(-4.5)) v = Fx(-4.5);
  wr32(o + kVy, uint32_t(v));
  return true;
}

// Advances kStep5 by 2 for whichever reaction called it, so that the reaction's next pass reaches
// birch_enemy9_fall_down.
void birch_enemy9_knock_up(uint32_t o) {
  wr8(o + kStep5, rd8(o + kStep5) + 2);
  wr8(o + kStun, 0);
  TargetPlayer(o);
  Launch(o, 4.5, -0.2734375, 2.875);
  StartSet(o, kKnockUp);
  Draw(o);
}

void birch_enemy9_fall_down(uint32_t o) {
  if (MoveFall(o)) {
    Collide(o);
    AnimTick(o);
  } else {
    Collide(o);
    Sound(94);
    Dust(o);
    wr8(o + kHitMark, 0);
    wr8(o + kReaction, 0);
    wr16(o + kStep4, 0);
    wr8(o + kInReaction, 0);
    // An action cut off by the hit may have left these set; carried over, they would change the
    // next jump, lob or run.
    for (uint32_t f : {kFollowUp, kGuardMark, kDoubleLob, kThrowRun}) wr8(o + f, 0);
    wr8(o + kSub, 22);
    StartSet(o, kLying);
    // Up to 15 extra passes on the first lying frame, added after StartSet to the time of the new
    // set, so enemies knocked down together need not rise together.
    wr16(o + kFrameTime, rd16(o + kFrameTime) + (Rand() & 15));
  }
  Draw(o);
}

void EndReaction(uint32_t o) {
  wr8(o + kHitMark, 0);
  wr8(o + kReaction, 0);
  wr16(o + kStep4, 0);
  wr8(o + kInReaction, 0);
  for (uint32_t f : {kFollowUp, kGuardMark, kDoubleLob, kThrowRun}) wr8(o + f, 0);
  wr8(o + kSub, 2);
  // A phase armed by the blow starts here, as soon as the reaction is over, in place of the normal
  // decision. A knock-down does not come this way; GetUp makes the same test for it.
  if (IsBoss(o) && rd8(o + kPhaseMark) != 0) {
    wr8(o + kPhaseMark, 0);
    wr8(o + kSub, 30);
    return birch_enemy9_phase(o);
  }
  birch_enemy9_decide(o);
}

void DefeatStart(const EnemyType& t, uint32_t o) {
  // The frame's start: the award, the sound, the count and the drop (none
  // for the boss), then the defeat sequence at once.
  birch_enemy_defeat_start(t, o);
  // In stage 6 the boss is defeated like a common enemy, so the round-ending flags are left alone.
  if (!IsBoss(o) || rd8(A5() + kStage) == 6) return;
  const uint32_t hitter = Hitter(o);
  if (IsPlayer(hitter)) wr8(hitter + kPlBossSlayer, 1);
  wr8(A5() + kSweepFlag, 2);
  wr8(A5() + kClockStop, 1);
}

// The entry is half of kSub: 22 is entry 11, GetUp, and 30 is entry 15, PhaseState. Moving an
// entry means changing every kSub value written for it.
const EnemyStep kStates[16] = {Entry, WalkState, Swing,     Swing, KnifeThrow, DoubleLob, Kick,   JumpAttackState,
                               VerticalJump, Combo, Wait, GetUp, JumpState, Landing, HopRun, PhaseState};
const EnemyStep kReactions[3] = {Flinch, Reaction2, Reaction4};
// The same kSub byte selects here once the defeat begins, counted from 0 again, so 2 is DefeatFall
// and no longer the walk.
const EnemyStep kDefeat[9] = {DefeatLaunch, DefeatFall,  DefeatVanish, DefeatPause, EscapeLeap,
                              EscapeLanding, GettingUp, Flight,       RoundEnd};

}  // namespace birch::en::t9
