// The boss of types 9 and 18 (variant 4): reinforcement waves and phases
// armed at each quarter of its vitality, the three phases (a rush with
// after-images ending in charges, a leaping run ending in a shower from
// above, a rush to a point ending in a straight leap) and the clock that
// repeats the last phase (type9.h).
#include "titles/birch/enemies/type9.h"
#include "titles/birch/enemies/type9_tables.h"
#include "titles/birch/objects/pool_c.h"

// Two check routines compare vitality with falling thresholds; one asks for reinforcements, the
// other arms a phase by setting status 3 and the mark at +185. The mark is taken up later, when a
// reaction ends or the boss gets up, and from then on birch_enemy9_phase runs one step a pass,
// picked by kPhase and then kStep4. Every phase shares the trail: its start launches the
// after-image objects, moving passes push the boss's place into the slots, and PhaseEnd stops them
// and restores status 1. The phases finish through birch_enemy9_decide, and the last one also sets
// the repeat mark that lets the clock arm it again.
BirchBossClockVars BirchBossClock;

namespace birch::en::t9 {

namespace {

int32_t X(uint32_t o) { return sx16(rd16(o + kXi)); }
int32_t Z(uint32_t o) { return sx16(rd16(o + kZi)); }

// ---- The trail of after-images (BirchAfterimageSlots: the stop byte, the
// visible byte at 9, slot k at 2 + 8k: X, Y, Z words and the frame code).

constexpr uint32_t kTrailStop = 0, kTrailVisible = 9;
uint8_t* Trail() { return BirchAfterimageSlots; }
// Words go in low byte first. Slots lie 8 bytes apart but use only 7: the eighth byte of slot 0 is
// offset 9, the visible byte, so a write or copy of 8 would overwrite it.
void PutSlot(uint32_t k, int32_t x, int32_t y, int32_t z, uint8_t code) {
  uint8_t* s = Trail() + 2 + 8 * k;
  const int32_t v[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    s[2 * i] = uint8_t(v[i]);
    s[2 * i + 1] = uint8_t(v[i] >> 8);
  }
  s[6] = code;
}

// Gathers all five slots at the boss's X and Z but keeps each slot's old Y. With code false the
// old frame codes stay too; with true they come from the boss. The rushes call it on both sides of
// birch_enemy9_walk_anim, so the second call picks up the frame code of the animation just
// started.
void TrailFill(uint32_t o, bool code) {
  for (uint32_t k = 0; k < 5; ++k) {
    uint8_t* s = Trail() + 2 + 8 * k;
    PutSlot(k, X(o), s[2] | s[3] << 8, Z(o), code ? rd8(o + kAttackId) : s[6]);
  }
  Trail()[kTrailVisible] = 1;
}

void TrailPush(uint32_t o) {
  // Runs from the oldest slot down so that each slot is copied before it is overwritten; slot 4's
  // old contents drop out and slot 0 is left for the new place.
  for (uint32_t k = 4; k > 0; --k)
    for (uint32_t i = 0; i < 7; ++i) Trail()[2 + 8 * k + i] = Trail()[2 + 8 * (k - 1) + i];
  PutSlot(0, X(o), sx16(rd16(o + kYi)), Z(o), rd8(o + kAttackId));
  Trail()[kTrailVisible] = rd8(o + kVisible);
}

void AfterimagesOn(uint32_t o) {
  Trail()[kTrailStop] = 0;
  for (uint32_t v = 0; v < 5; ++v) {
    const uint32_t c = Spawn(o, birch_obj_alloc_c, 3, 26, v);
    // An empty pool just leaves a shorter trail; the phase goes on without the missing images.
    if (c == 0) break;
    wr8(c + kFacing, rd8(o + kFacing));
    wr16(c + kWork58, Handle(o));
  }
}

void PhaseEnd(uint32_t o) {
  wr8(o + kStatus, 1);
  Trail()[kTrailStop] = 88;
}

void RushSound() {
  if ((rd8(A5() + kPassCounter) & 7) == 0) Sound(80);
}

// Toward a point: the direction (angle + 4) / 8.
void Toward(uint32_t o, int32_t x, int32_t z) { wr8(o + kDirection, DirectionTo(o, uint32_t(x), uint32_t(z))); }

// Status 3 lasts until PhaseEnd puts 1 back. The mark only requests the phase: EndReaction and
// GetUp clear it and move the boss to kSub 30.
void Flags(uint32_t o, uint32_t mark) {
  wr8(o + kStatus, 3);
  wr8(o + kPhaseMark, mark);
}

// A pool A object of the shadow rusher's type at the boss's place.
void Clone(uint32_t o) {
  const uint32_t c = Spawn(o, birch_obj_alloc_a, 1, 22, 0);
  if (c == 0) return;
  // Copies eight bytes from kHitRow on as four words, so the clone starts with the boss's own
  // values there.
  for (uint32_t f = kHitRow; f < kHitRow + 8; f += 2) wr16(c + f, rd16(o + f));
  wr16(c + kTarget, rd16(o + kTarget));
  wr16(c + kWork58, Handle(o));
}

// A moving pass of the rushes: true when it ended the pass (no contact and
// shown).
bool RushStep(uint32_t o) {
  RushSound();
  StepDir(o);
  AnimTick(o);
  Draw(o);
  // Collide runs on every moving pass, even when the boss is not shown. False therefore means
  // contact or out of sight, and the callers take either as the end of this run.
  return !Collide(o) && rd8(o + kVisible) != 0;
}

// ---- Phase 0: the rush and the charges -------------------------------------------------

void ChargeAim(uint32_t o) {
  wr8(o + kStep4, 4);
  const uint32_t t = Target(o);
  Face(o);
  Toward(o, X(t), Z(t));
}

// The handle and both index bytes must change together, since the projectiles copy the handle and
// the index separately.
void SetTarget(uint32_t o, uint32_t index) {
  wr16(o + kTarget, Handle(PlayerAt(index)));
  wr8(o + kTargetIndex, index);
  wr8(o + kPlayerRef, index);
}

// Walks through the players by counting down from 3: 2 tries player index 1, 1 tries index 2, 0
// ends the phase. If index 1 is not in play the count drops to 1 at once, so index 2 is tried in
// the same pass. With only index 0 in play, the call after its charge goes 3, 2, 1 and ends.
void NextCharge(uint32_t o) {
  uint32_t left = (rd8(o + kCount46) - 1) & 0xFF;
  wr8(o + kCount46, left);
  if (left == 2) {
    if (InPlay(PlayerAt(1))) {
      SetTarget(o, 1);
      return ChargeAim(o);
    }
    wr8(o + kCount46, left = 1);
  }
  if (left == 1 && InPlay(PlayerAt(2))) {
    SetTarget(o, 2);
    return ChargeAim(o);
  }
  PhaseEnd(o);
  wr8(o + kDirectionSaved, rd8(o + kDirection));
  wr8(o + kSub, 2);
  wr8(o + kStep4, 0);
  birch_enemy9_decide(o);
}

// The first run goes to the nearer side: from 100 pixels into the screen it heads for 16, from 250
// for 368. The lane is 40 or 96, whichever lies on the boss's side of 56.
void RushFirst(uint32_t o) {
  const int32_t d = X(o) - ScrollX();
  const bool left_half = d < 192;
  wr8(o + kFacing, left_half ? 0x20 : 0);
  Toward(o, ScrollX() + (left_half ? 16 : 368), Z(o) < 56 ? 40 : 96);
}

// Each bounce picks the next corner from the half and lane the boss is in. Starting at (16, 40)
// the runs go to (368, 96), (368, 40), (16, 96) and back to (16, 40), so crossings of the screen
// alternate with lane changes along one side.
void RushBounce(uint32_t o) {
  const int32_t d = X(o) - ScrollX();
  const bool low = Z(o) < 56;
  if (d < 192) {
    wr8(o + kFacing, 0);
    Toward(o, ScrollX() + (low ? 368 : 16), low ? 96 : 40);
  } else {
    wr8(o + kFacing, 0x20);
    Toward(o, ScrollX() + (low ? 16 : 368), low ? 96 : 40);
  }
}

void Phase0(uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0:
      Trail()[kTrailStop] = 0;
      RushFirst(o);
      AfterimagesOn(o);
      wr8(o + kStep4, 2);
      // Nine or ten, used up by one each time a run ends in contact or out of sight, before the
      // charges begin.
      wr8(o + kCount47, 9 + (Rand() & 1));
      SetStepTable(o, 42);
      TrailFill(o, false);
      birch_enemy9_walk_anim(o);
      TrailFill(o, true);
      return Draw(o);
    case 2:
      TrailPush(o);
      if (RushStep(o)) return;
      if (!CountDown(o, kCount47)) return RushBounce(o);
      wr8(o + kCount46, 3);
      if (InPlay(PlayerAt(0))) {
        SetTarget(o, 0);
        return ChargeAim(o);
      }
      return NextCharge(o);
    case 4: {
      const uint32_t t = Target(o);
      // Until the target is this close, the direction is aimed afresh each pass. Once the jump
      // starts it is no longer changed, so the boss flies on along its last aim.
      if (Within(Dz(o, t), -12, 11) && Within(Dx(o, t), -100, 99)) {
        wr8(o + kStep4, 6);
        SetStepTable(o, 12);
        // From the ground this rises for 21 passes to a height of about 71, since
        // birch_enemy9_vert_fall adds the speed before applying gravity.
        wr32(o + kVy, uint32_t(Fx(6.5)));
        wr32(o + kGravity, uint32_t(Fx(-0.3125)));
        StartSet(o, kJumpForward);
        Draw(o);
        return Clone(o);
      }
      Toward(o, X(t), Z(t));
      if (RushStep(o)) return TrailPush(o);
      return NextCharge(o);
    }
    case 6:
      // While this frame byte is set the boss is still on the ground: neither the fall nor the
      // step runs.
      if (rd8(o + kFrameB39) != 0) {
        wr8(o + kAirborne, 0);
      } else if (!birch_enemy9_vert_fall(o)) {
        TrailPush(o);
        Land(o);
        wr8(o + kStep4, 8);
        SetStepTable(o, 42);
        StartSet(o, kLanding);
        Draw(o);
        return Clone(o);
      } else {
        wr8(o + kAirborne, 1);
        StepDir(o);
      }
      Collide(o);
      Draw(o);
      AnimTick(o);
      return TrailPush(o);
    case 8:
      TrailPush(o);
      if (FrameEnds(o)) {
        wr8(o + kStep4, 10);
        birch_enemy9_walk_anim(o);
      } else {
        AnimTick(o);
      }
      return Draw(o);
    // Step 10 runs straight on after the landing without aiming again, until contact or leaving
    // sight hands over to the next player.
    default:
      TrailPush(o);
      if (RushStep(o)) return;
      return NextCharge(o);
  }
}

// ---- Phase 2: the leaping run ------------------------------------------------------------

// Jumps: 0 A right, 1 A left, 2 B right, 3 B left, 4 the leap.
enum Jump2 : uint8_t { kAR, kAL, kBR, kBL, kLeap };
// Each row is one run of jumps. The entries after kLeap are zero, which reads as kAR, but they are
// not reached because landing the leap ends the phase.
constexpr Jump2 kChains[8][4] = {{kAR, kAR, kLeap}, {kBR, kLeap},      {kAL, kBR, kLeap}, {kAL, kAR, kLeap},
                                 {kAR, kAL, kLeap}, {kAR, kBL, kLeap}, {kBL, kLeap},      {kAL, kAL, kLeap}};

// kStep4 holds 2 to 16 for rows 0 to 7, because 0 is kept for the phase's start; kStep5 holds
// twice the jump's number in the row.
uint32_t ChainAt(uint32_t o) { return (rd8(o + kStep4) / 2 - 1) & 7; }
Jump2 JumpAt(uint32_t o) { return kChains[ChainAt(o)][(rd8(o + kStep5) / 2) & 3]; }

void SetUpJump(uint32_t o) {
  const Jump2 j = JumpAt(o);
  if (j == kLeap) {
    Face(o);
    wr32(o + kVx, uint32_t(rd8(o + kFacing) != 0 ? -Fx(0.5) : Fx(0.5)));
    wr32(o + kVy, uint32_t(Fx(9.125)));
    wr32(o + kGravity, uint32_t(Fx(-0.34375)));
    StartSet(o, kJumpAttack);
    return Draw(o);
  }
  const bool b = j == kBR || j == kBL, right = j == kAR || j == kBR;
  const int32_t vx = Fx(b ? 3.625 : 3.125);
  wr32(o + kVx, uint32_t(right ? vx : -vx));
  wr32(o + kVy, uint32_t(Fx(b ? 7.125 : 6.75)));
  wr32(o + kGravity, uint32_t(Fx(b ? -0.328125 : -0.3125)));
  // Compares the way of travel with the facing: a jump to the right while facing right, or to the
  // left while facing left, uses the forward set.
  StartSet(o, right == (rd8(o + kFacing) == 0) ? kJumpForward : kJumpBack);
  Draw(o);
}

// High in the air the boss is hidden and follows its target's lane.
bool Show(uint32_t o, bool shown) {
  if (shown) {
    wr8(o + kAirborne, 1);
    wr8(o + kVisible, 1);
  } else {
    wr16(o + kZi, rd16(Target(o) + kZi));
    wr8(o + kAirborne, 0);
    wr8(o + kVisible, 0);
  }
  return shown;
}
// The limits differ by direction: hidden from 64 on the way up, shown again only below 48 on the
// way down. At 56 the boss is visible rising and hidden falling.
bool HideHigh(uint32_t o) {
  const int32_t y = sx16(rd16(o + kYi));
  return Show(o, int32_t(rd32(o + kVy)) < 0 ? y < 48 : y < 64);
}
// Hides the leap only while rising from 56 to 103. Above that and all the way down the boss is
// shown.
bool HideRising(uint32_t o) {
  const int32_t y = sx16(rd16(o + kYi));
  return Show(o, !(int32_t(rd32(o + kVy)) >= 0 && y >= 56 && y < 104));
}

void Shower(uint32_t o) {
  const int32_t ahead = rd8(o + kFacing) != 0 ? -76 : 76;
  // Counts variants from 4 down to 0, so a pool that runs empty loses the low variants first.
  for (uint32_t v = 5; v-- > 0;) {
    const uint32_t b = Spawn(o, birch_obj_alloc_b, 3, 5, v, ahead, 48);
    if (b == 0) break;
    wr8(b + kTargetIndex, rd8(o + kTargetIndex));
    wr8(b + kPlayerRef, rd8(o + kTargetIndex));
    wr16(b + kTarget, rd16(o + kTarget));
    wr8(b + kDamage, 10);
    wr8(b + kFacing, rd8(o + kFacing));
  }
}

// One pass of the current jump. Landing a plain jump advances kStep5 and sets up the next one at
// once; landing the leap ends the phase and decides in the same pass.
void FlyJump(uint32_t o) {
  const bool leap = JumpAt(o) == kLeap;
  if (rd8(o + kFrameB39) != 0) {
    Draw(o);
  } else if (MoveFall(o)) {
    if (leap && rd16(o + kAttackBox) != 0 && FrameEnds(o)) Shower(o);
    if (leap ? HideRising(o) : HideHigh(o)) Draw(o);
  } else {
    Sound(76);
    DustMoving(o);
    if (leap) {
      PhaseEnd(o);
      wr8(o + kSub, 2);
      wr8(o + kAirborne, 0);
      wr16(o + kStep4, 0);
      return birch_enemy9_decide(o);
    }
    wr8(o + kStep5, rd8(o + kStep5) + 2);
    SetUpJump(o);
  }
  Tick(o);
}

// A player not in play counts as 0, so an old score left in the record cannot draw the boss.
int32_t Score(uint32_t index) {
  const uint32_t p = PlayerAt(index);
  return InPlay(p) ? int32_t(rd32(p + kPlScore)) : 0;
}

void Phase2(uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    // The target: the best score (player 3's record when none beats it).
    const int32_t s1 = Score(0), s2 = Score(1), s3 = Score(2);
    SetTarget(o, s2 > s1 && s2 > s3 ? 1 : s1 > s3 ? 0 : 2);
    const uint32_t t = Target(o);
    const int32_t base = X(t) <= ScrollX() + 192 ? 2 : 10;
    const int32_t d = X(o) - ScrollX();
    const int32_t band = d <= 96 ? 0 : d <= 192 ? 2 : d <= 288 ? 4 : 6;
    // Picks the row from the target's half and the boss's quarter of the screen. With the target
    // at 150 and the boss at 200, base 2 and band 4 give 6, which is row 2: A left, B right, leap.
    wr8(o + kStep4, base + band);
    wr8(o + kStep5, 0);
    TrailFill(o, false);
    Trail()[kTrailStop] = 0;
    AfterimagesOn(o);
    return SetUpJump(o);
  }
  TrailPush(o);
  FlyJump(o);
}

// ---- Phase 4: the rush to a point and the leap --------------------------------------------

void LeapHigh(uint32_t o) {
  // Vx is zero and step 10 takes no sideways step, so the boss comes down where it went up.
  Face(o);
  wr8(o + kStep4, 10);
  wr32(o + kVx, 0);
  wr32(o + kVy, uint32_t(Fx(10.0)));
  wr32(o + kGravity, uint32_t(Fx(-0.34375)));
  StartSet(o, kJumpAttack);
  Draw(o);
}

// A running pass toward the point; contact leads to the leap.
void Run4(uint32_t o) {
  TrailPush(o);
  StepDir(o);
  AnimTick(o);
  RushSound();
  if (Collide(o)) return LeapHigh(o);
  Draw(o);
}

// Holds the boss in its landing pose until the count of 30 runs out. Setting repeat here is what
// allows birch_enemy9_check_phase to arm this phase again.
void Recover(uint32_t o) {
  TrailPush(o);
  if (CountDown(o, kCount46)) {
    PhaseEnd(o);
    BirchBossClock.repeat = kRepeating;
    wr8(o + kDirectionSaved, rd8(o + kDirection));
    wr8(o + kSub, 2);
    wr8(o + kStep4, 0);
    return birch_enemy9_decide(o);
  }
  if ((rd8(A5() + kPassCounter) & 7) == 0) Sound(64);
  AnimTick(o);
  Draw(o);
}

void Phase4Start(uint32_t o) {
  const int32_t d = X(o) - ScrollX();
  // The first time, the boss runs to the side if that leads away from the target and to the centre
  // otherwise. On repeats it takes the nearer point: 112 lies midway between 32 and 192, and 272
  // midway between 192 and 352.
  const bool repeat = BirchBossClock.repeat != 0;
  const bool behind = X(o) < X(Target(o));
  uint32_t step;
  if (d < 192) step = (repeat ? d < 112 : behind) ? 2 : 4;
  else step = (repeat ? d < 272 : behind) ? 8 : 6;
  const int32_t side_z = Z(o) < 60 ? 32 : 85;
  const int32_t px = step == 2 ? 32 : step == 6 ? 352 : 192, pz = (step == 2 || step == 6) ? side_z : 60;
  Toward(o, ScrollX() + px, pz);
  wr8(o + kFacing, rd8(o + kDirection) < 16 ? 0 : 0x20);
  wr8(o + kStep4, step);
  Trail()[kTrailStop] = 0;
  AfterimagesOn(o);
  SetStepTable(o, 40);
  TrailFill(o, false);
  birch_enemy9_walk_anim(o);
  TrailFill(o, true);
  Draw(o);
}

void Phase4(uint32_t o) {
  const int32_t d = X(o) - ScrollX();
  const bool right = rd8(o + kFacing) == 0;
  switch (rd8(o + kStep4)) {
    case 0: return Phase4Start(o);
    case 2:
      // The point at 32 can be approached from either side, so the facing decides which way the
      // crossing is tested.
      if (right ? d - 32 >= 0 : d - 32 <= 0) return LeapHigh(o);
      return Run4(o);
    case 4:
      if (X(o) <= ScrollX() + 192) return Run4(o);
      return LeapHigh(o);
    case 6:
      if (right ? d - 352 <= 0 : d - 352 >= 0) return LeapHigh(o);
      return Run4(o);
    case 8:
      if (X(o) > ScrollX() + 192) return Run4(o);
      return LeapHigh(o);
    case 10:
      TrailPush(o);
      if (rd8(o + kFrameB39) != 0) {
        wr8(o + kAirborne, 0);
      } else if (!birch_enemy9_vert_fall(o)) {
        Land(o);
        wr8(o + kCount46, 30);
        wr8(o + kStep4, 12);
        StartSet(o, kLanding);
        Draw(o);
        return Recover(o);
      } else {
        if (rd16(o + kAttackBox) != 0 && FrameEnds(o)) Spawn(o, birch_obj_alloc_b, 3, 8, 0);
        wr8(o + kAirborne, 1);
      }
      Collide(o);
      AnimTick(o);
      return Draw(o);
    default: return Recover(o);
  }
}

}  // namespace

// The countdown alone arms nothing: the repeat mark must also be set, and it is cleared here.
void ClockReset() {
  BirchBossClock.countdown = 480;
  BirchBossClock.repeat = 0;
}

// The threshold drops by a quarter of the maximum each time it is reached: with a maximum of 400,
// by 100. A blow that passes two thresholds gives one request in this call and the next in a later
// call.
void birch_enemy9_check_reinforce(uint32_t o) {
  if (rd16(o + kVitality) > rd16(o + kWaveAt)) return;
  wr16(o + kWaveAt, rd16(o + kWaveAt) - rd16(o + kVitalityMax) / 4);
  wr8(A5() + kReinforce, 136);
}

void birch_enemy9_check_phase(uint32_t o) {
  if (rd8(o + kPhase) != 4) {
    if (rd16(o + kVitality) > rd16(o + kPhaseAt)) return;
    wr16(o + kPhaseAt, rd16(o + kPhaseAt) - rd16(o + kVitalityMax) / 4);
    Flags(o, kArmed);
    // Starting from kNoPhase, 254, adding 2 wraps in the byte to phase 0; later thresholds give 2
    // and then 4, after which only the clock arms the phase.
    wr8(o + kPhase, rd8(o + kPhase) + 2);
    return;
  }
  if (BirchBossClock.repeat == 0 || BirchBossClock.countdown != 0) return;
  BirchBossClock.countdown = 480;
  Flags(o, kArmed);
}

void birch_enemy9_phase(uint32_t o) {
  Target(o);
  switch (rd8(o + kPhase)) {
    case 0: return Phase0(o);
    case 2: return Phase2(o);
    case 4: return Phase4(o);
    default: Dispatch(Type9(), o, rd8(o + kPhase), nullptr, 0, "phase");
  }
}

void PhaseState(const EnemyType&, uint32_t o) { birch_enemy9_phase(o); }

}  // namespace birch::en::t9
