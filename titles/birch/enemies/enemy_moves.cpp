// Moves the foot-fighting enemy types share.
#include "titles/birch/enemies/enemy_moves.h"

#include "titles/birch/enemies/enemy_kit.h"

namespace birch::en {

using namespace birch::obj;

void WalkStep(uint32_t o) {
  // Saved before the step, so TurnedApproach later turns from the direction last walked.
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  StepDir(o);
  Collide(o);
  Draw(o);
  Tick(o);
}

void AimOffset(uint32_t o, uint32_t quarters, uint32_t timer) {
  SetStepTable(o, quarters);
  wr8(o + timer, 1);
  Call(o, birch_obj_aim_offset);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
}

void Retarget(uint32_t o, uint32_t quarters, uint32_t timer) {
  TargetNearest(o);
  AimOffset(o, quarters, timer);
}

void TurnedApproach(uint32_t o, uint32_t quarters, uint32_t timer, uint32_t time) {
  SetStepTable(o, quarters);
  wr8(o + timer, time);
  Call(o, birch_obj_aim_offset);
  // Both are read before WalkStep overwrites +166. Directions run 0-31 and wrap: from 30 with the
  // aim at 2, the turn on the screen gives 31, not 29.
  const uint32_t aimed = rd8(o + kDirection), prev = rd8(o + kDirectionSaved);
  // On the screen it turns a step a decision; off it, it takes the aim.
  if (rd8(o + kVisible) != 0 && aimed != prev) wr8(o + kDirection, TurnToward(prev, aimed));
  WalkStep(o);
}

// Takes the target from a6 as it stands, so a call that sets a6, such as TargetNearest, has to
// come first. XOR 16 is half a turn: a target at direction 24 gives 8.
void FaceAway(uint32_t o) {
  const uint32_t t = cpu.a6;
  const uint32_t d = DirectionTo(o, rd16(t + kXi), rd16(t + kZi)) ^ 16;
  wr8(o + kDirection, d);
  wr16(o + kXi, rd16(o + kXi) + (d < 16 ? uint32_t(-1) : 1));
}

bool PlayerInReach(uint32_t o, uint32_t reach) {
  cpu.a0 = o;
  cpu.d1 = reach;
  birch_pick_player_b();
  return (cpu.d0 & 0xFF) != 0;
}

bool PlayerWithin(uint32_t o, uint32_t distance) {
  cpu.a0 = o;
  cpu.d0 = distance;
  birch_target_in_x_range();
  return (cpu.d0 & 0xFF) != 0;
}

void WalkInStart(uint32_t o, uint32_t quarters, uint32_t timer, uint32_t time, uint32_t walk) {
  wr8(o + kStep4, 2);
  SetStepTable(o, quarters);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  wr8(o + timer, time);
  Anim(o, walk);
  Collide(o);
  Draw(o);
}

// The timer also tells the two phases apart: non-zero is the walk, 0 the blow. CountDown leaves 0
// on the pass that starts the blow, and the blow's last frame reloads the timer, so w.time must
// not be 0 or the walk would not resume.
void WalkInStep(uint32_t o, const WalkIn& w) {
  if (rd8(o + w.timer) != 0) {
    Call(o, birch_any_player_active);
    const bool someone = (cpu.d0 & 0xFF) != 0;
    // The walk-in lasts only while some player is active and none is within reach; otherwise, or
    // on a collision below, control falls through to the retarget.
    if (someone && !PlayerWithin(o, w.reach)) {
      if (CountDown(o, w.timer)) {
        Anim(o, w.attack(o));
        Collide(o);
        return Draw(o);
      }
      StepDir(o);
      if (!Collide(o)) {
        Draw(o);
        return Tick(o);
      }
    }
    WalkStep(o);
    wr16(o + kStep4, 0);
    wr8(o + kSub, 2);
    return Retarget(o, w.aim_quarters, w.aim_timer);
  }
  if (!LastFrame39(o)) {
    w.swing_sound(o);
    Collide(o);
    Draw(o);
    return Tick(o);
  }
  wr8(o + w.timer, w.time);
  Anim(o, w.walk(o));
  Collide(o);
  Draw(o);
}

void EdgeWalkStart(uint32_t o, uint32_t walk) {
  wr8(o + kStatus, 3);
  wr8(o + kStep4, 2);
  wr8(o + kDirection, 24);
  SetStepTable(o, 10);
  wr8(o + kDirectionSaved, 24);
  Anim(o, walk);
}

bool EdgeWalkArrived(uint32_t o) {
  StepDir(o);
  Draw(o);
  Tick(o);
  // A signed compare made after the step: with scroll X at 100 the walk goes on at 389 and ends at
  // 388. The arrival pass is already drawn and ticked.
  if (int16_t(rd16(o + kXi)) > int16_t(rd16(BirchA5() + kCameraX) + 288)) return false;
  wr8(o + kStatus, 1);
  wr8(o + kStep4, 0);
  wr8(o + kSub, 2);
  return true;
}

bool Resting(uint32_t o, uint32_t field) {
  // Counts off the screen too. A count of 3 rests two passes and ends on the third; one more call
  // would wrap 0 to 255, so the caller must leave the rest then.
  const bool resting = !CountDown(o, field);
  if (rd8(o + kVisible) == 0 || !resting) return false;
  Tick(o);
  Draw(o);
  return true;
}

void EndReaction(uint32_t o, uint32_t field_a, uint32_t field_b) {
  wr8(o + kHitMark, 0);
  wr8(o + kReaction, 0);
  // The word covers +4 and +5, so the next reaction begins at its step 0.
  wr16(o + kStep4, 0);
  wr8(o + kInReaction, 0);
  wr8(o + field_a, 0);
  wr8(o + field_b, 0);
}

bool LiesBlinking(uint32_t o) {
  // Tested before the tick: the pass that returns false neither ticks nor draws, which is left to
  // the caller.
  if (rd16(o + kFrameTime) == 2) return false;
  Collide(o);
  Tick(o);
  if ((rd8(A5() + kPassCounter) & 1) == 0) Draw(o);
  return true;
}

namespace {

void FootStart(const FootReactions& r, uint32_t o) {
  if (r.drop_grip) wr8(o + kGrab, 0);
  TargetPlayer(o);
  wr8(o + kStep5, 2);
}

void FootLaunchStart(const FootReactions& r, uint32_t o) {
  if (r.drop_grip) wr8(o + kGrab, 0);
  // Adds 2 because there are two ways in: FootLaunch arrives with 0 and leaves 2, while
  // FootKnockBack arrives with 2 from FootStart and leaves 4, which its switch sends to the
  // flight.
  wr8(o + kStep5, rd8(o + kStep5) + 2);
  wr8(o + kStun, 0);
  Fly(o, 1, 0x49000, uint32_t(-0x6000), 0x30000);
  FlightDirection(o);
  Anim(o, r.anim(kFootLaunch));
  Draw(o);
}

void InAir(uint32_t o) {
  Collide(o);
  Tick(o);
}

void FootLaunchFlight(const FootReactions& r, uint32_t o) {
  if (!FallLands(o, InAir)) return Draw(o);
  r.ends(o);
  wr8(o + kSub, r.down_state);
  Anim(o, r.anim(kFootDown));
  wr16(o + kFrameTime, rd16(o + kFrameTime) + (Rand() & 15));
  Draw(o);
}

}  // namespace

void FootLaunch(const FootReactions& r, uint32_t o) {
  if (rd8(o + kStep5) == 0) return FootLaunchStart(r, o);
  FootLaunchFlight(r, o);
}

void FootFlinch(const FootReactions& r, uint32_t o) {
  if (rd8(o + kAirborne) != 0) {
    wr8(o + kReaction, 4);
    return FootLaunch(r, o);
  }
  if (rd8(o + kStep5) == 0) {
    FootStart(r, o);
    Anim(o, r.anim(HeavyStun(o) ? kFootFlinchHeavy : kFootFlinchLight));
    return Draw(o);
  }
  if (!EndOnB38(o)) return DrawTick(o);
  // The flinch's last pass is neither drawn nor ticked here; what follows is up to decide.
  r.ends(o);
  r.decide(o);
}

void FootKnockBack(const FootReactions& r, uint32_t o) {
  switch (rd8(o + kStep5)) {
    case 0:
      FootStart(r, o);
      // The stun has to be judged before the launch starts, since FootLaunchStart clears it.
      if (HeavyStun(o)) return FootLaunchStart(r, o);
      Fly(o, 1, 0x30000, uint32_t(-0x3800), 0x2C000);
      FlightDirection(o);
      Anim(o, r.anim(kFootKnockBack));
      return Draw(o);
    case 2:
      if (MoveFall(o)) {
        Collide(o);
        return DrawTick(o);
      }
      Sound(76);
      Dust(o);
      r.ends(o);
      return r.decide(o);
    default: return FootLaunchFlight(r, o);
  }
}

}  // namespace birch::en
