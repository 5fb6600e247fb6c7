// The mounted enemies' frame (see mounted_frame.h).
#include "titles/birch/enemies/mounted_frame.h"

#include "titles/birch/enemies/enemy_moves.h"
#include "titles/birch/players/mount.h"

namespace birch::en::ride {

using namespace birch::obj;

namespace {


// The hurt frame (0-4) that matches the frame index +39 a flinch
// interrupts.
uint32_t FrameHurt(uint32_t index) {
  // An index missing from the four lists, such as 22, 28 or 37, shows hurt frame 0. The pairs do
  // not rise together: 36 gives 3 but 35 gives 4.
  if (index == 23 || index == 38) return 1;
  if ((index >= 24 && index <= 27) || index == 39) return 2;
  if (index == 36 || index == 40) return 3;
  if (index == 35 || index == 41) return 4;
  return 0;
}

// Replaces the low five bits and keeps the top three: attribute 0xE3 with own palette 0x0A becomes
// 0xEA. It runs again after each frame set here, so a frame's own palette does not stay.
void Palette(const MountedType& t, uint32_t o) {
  if (t.own_palette) wr8(o + kAttribute, (rd8(o + kAttribute) & 0xE0) | (rd8(o + kOwnPalette) & 0x1F));
}

// Without `retarget` this is whatever cpu.a6 holds, so a Target or TargetNearest call must come
// first in the pass; Behaviour makes one before it runs a state.
uint32_t TargetOf(const MountedType& t, uint32_t o) { return t.retarget ? Target(o) : cpu.a6; }

// Both offsets change sign together, so the near and the far approach stay on the same side of the
// target: 110 and 70 become -110 and -70.
void Negate(uint32_t o) {
  wr16(o + kApproachDx, -rd16(o + kApproachDx));
  wr16(o + kApproachDx2, -rd16(o + kApproachDx2));
}

// Directions run 0-31 and the facing decides which half is forward. Facing right, direction 12 is
// forward (gait 1) and 24 is backward (gait 2), so the rider can back away without turning.
void WalkCommand(const MountedType& t, uint32_t o) {
  const uint32_t d = rd8(o + kDirection);
  const bool forward = FacingLeft(o) ? d >= 17 : d < 17;
  // The attack id tells which walk is running already; that walk goes on without a restart, and
  // the gait stays as it was set.
  if (forward && rd8(o + kAttackId) != 42) {
    wr8(o + kGait, 1);
    Start(t, o, kForward);
  } else if (!forward && rd8(o + kAttackId) != 43) {
    wr8(o + kGait, 2);
    Start(t, o, kBackward);
  }
  DrawStep(t, o);
}

// Heads for the middle of the depth: a low Z takes 4, a high Z takes 12, and 48-71 takes either by
// chance. Facing left, the XOR with 24 mirrors them to 28 and 20. All four count as forward in
// WalkCommand, so the rider leaves in the direction it faces.
void Diagonal(const MountedType& t, uint32_t o) {
  const int32_t z = sx16(rd16(o + kZi));
  uint32_t d = z < 48 ? 4 : z >= 72 ? 12 : (Rand() & 1) != 0 ? 12 : 4;
  if (FacingLeft(o)) d ^= 24;
  wr8(o + kDirection, d);
  WalkCommand(t, o);
}

// The tests narrow step by step, so their order matters. With dz 0, dx 60 is near and dx 100 the
// middle distance; with dz 10, dx 60 is off the line; dz 30 is far whatever dx is.
void Decision(const MountedType& t, uint32_t o) {
  const uint32_t tg = TargetOf(t, o);
  const int32_t dx = Dx(o, tg), dz = Dz(o, tg);
  // Testing -dx moves the open end of the range: at dx 40 the rider does not turn, at dx -40 it
  // turns if it faces away.
  if (!InRange(-dx, -40, 40) && FacesAway(o, tg)) return Turn(t, o, 2);
  if (!InRange(dz, -24, 24) || !InRange(dx, -120, 120)) return t.far(o);
  if (InRange(dx, -40, 40)) return Go(t, o, t.close_in);
  if (!Within(dz, -7, 8)) return t.off_line(o);
  if (InRange(dx, -80, 80)) return t.near(o);
  t.middle(o);
}

// One step along the direction, then the tick step: true on contact.
bool StepAlong(const MountedType& t, uint32_t o) {
  StepDir(o);
  return TickStep(t, o);
}

}  // namespace

void MoveState(const MountedType& t, uint32_t o) {
  const uint32_t tg = TargetOf(t, o);
  // A target that is out of play, and not in status 4, is replaced by the nearest player; the
  // offsets then get a new side and the rider a new aim before it moves on.
  if (InPlay(tg) || rd8(tg + kStatus) == 4) {
    BandCheck(o);
  } else {
    TargetNearest(o);
    SideOffsets(o);
    cpu.a0 = o;
    cpu.d2 = rd16(o + kApproachDx);
    birch_obj_aim_target();
  }
  // The edge comes before the timer, so a rider outside screen X 32-351 turns or returns before it
  // makes any decision by distance.
  if (!InRange(OwnX(o) - ScrollX(), 32, 352)) return Edge(t, o);
  if (CountDown(o, kTimer)) return Decision(t, o);
  if (t.before_step != nullptr && t.before_step(o)) return;
  StepAlong(t, o);
}

namespace {

// DrawStep does not tick the animation, so the stand frame is held for the whole wait.
void WaitState(const MountedType& t, uint32_t o) {
  if (CountDown(o, kTimer)) return Go(t, o, t.after_wait);
  DrawStep(t, o);
}

}  // namespace

// Turn has flipped the facing already, so these 2 pixels a pass go towards the new side.
void TurnState(const MountedType& t, uint32_t o) {
  if (EndOnB38(o)) return t.follow_up(o);
  wr16(o + kXi, uint32_t(OwnX(o) + (FacingLeft(o) ? -2 : 2)));
  TickStep(t, o);
}

namespace {

// One state runs both phases: the first end sets kStep4 to 2 and asks the mount for phase 2, the
// second end leaves through the type's hook or its follow-up.
void MountAttackState(const MountedType& t, uint32_t o) {
  if (!EndOnB38(o)) {
    TickStep(t, o);
    return;
  }
  if (rd8(o + kStep4) == 0) {
    wr8(o + kStep4, 2);
    wr8(o + kPhase, 2);
    Start(t, o, kSecondPhase);
    DrawStep(t, o);
    return;
  }
  if (t.mount_attack_done != nullptr && t.mount_attack_done(o)) return;
  t.follow_up(o);
}

void RiderAttackState(const MountedType& t, uint32_t o) {
  // A hold stops the attack on its current frame, and the end mark is not looked at until the hold
  // has run out.
  if (Frozen(t, o)) return;
  if (EndOnB38(o)) return t.follow_up(o);
  TickStep(t, o);
}

}  // namespace

// There is no timer here: the state lasts until Collide reports true. TargetOf is then called for
// cpu.a6, which SideOffsets reads, and not for its result.
void ReturnState(const MountedType& t, uint32_t o) {
  if (!StepAlong(t, o)) return;
  TargetOf(t, o);
  SideOffsets(o);
  t.follow_up(o);
}

int32_t OwnX(uint32_t o) { return sx16(rd16(o + kXi)); }

// At equal X the comparison is false, so a rider facing right counts as facing away and one facing
// left does not.
bool FacesAway(uint32_t o, uint32_t t) { return (OwnX(o) < sx16(rd16(t + kXi))) == FacingLeft(o); }

// With the target at screen X 300, an offset of 110 aims at 410, outside the band, and becomes
// -110 (190). The other side is not tested in turn.
void BandCheck(uint32_t o) {
  if (!InRange(sx16(rd16(cpu.a6 + kXi)) + sx16(rd16(o + kApproachDx)) - ScrollX(), 32, 352)) Negate(o);
}

// A rider at X 100 with its target at 200 needs a negative offset to stay on its own side, so 110
// becomes -110. BandCheck may flip it back, since staying on screen outranks keeping the side.
void SideOffsets(uint32_t o) {
  const bool below = OwnX(o) < sx16(rd16(cpu.a6 + kXi)), positive = sx16(rd16(o + kApproachDx)) >= 0;
  if (below == positive) Negate(o);
  BandCheck(o);
}

// More than a test: when the far side is on screen it also moves the offsets there, so calling it
// twice would undo the change.
bool FarSideOff(uint32_t o) {
  if (InRange(sx16(rd16(cpu.a6 + kXi)) - sx16(rd16(o + kApproachDx)) - ScrollX(), 32, 352)) {
    Negate(o);
    return false;
  }
  return true;
}

bool OnLineWithin(uint32_t o, uint32_t w) {
  const bool r = PlayerInReach(o, w);
  cpu.a0 = o;
  return r;
}

bool OnLineBeyond(uint32_t o, int32_t w) {
  for (uint32_t i = 0; i < 3; ++i) {
    const uint32_t p = A5() + kPlayers + i * kPlayerBytes;
    if (!InPlay(p)) continue;
    // The range is half open: with w 128, a dx of -128 is still within reach and 128 is beyond it.
    if (Within(Dz(o, p), -7, 8) && !InRange(Dx(o, p), -w, w)) return true;
  }
  return false;
}

// ---- Animation and drawing --------------------------------------------------------------------

void ShowHurt(const MountedType& t, uint32_t o) {
  cpu.a0 = o;
  const uint32_t index = rd8(o + kFrameB39);
  // The remainder keeps a type's own answer inside the five hurt roles; 5 would otherwise reach
  // the first of the type's own roles.
  cpu.a4 = t.chain(o, kHurt0 + (t.hurt != nullptr ? t.hurt(index) : FrameHurt(index)) % 5);
  birch_anim_set_frame_short();
  Palette(t, o);
}

// While a flinch runs, the chain's cues advance under the hurt frame.
void Start(const MountedType& t, uint32_t o, uint32_t role) {
  cpu.a0 = o;
  cpu.a4 = t.chain(o, role);
  if (rd8(o + kInReaction) != 0) {
    birch_anim_set_frame_sub();
    return ShowHurt(t, o);
  }
  birch_anim_restart();
  Palette(t, o);
}

bool DrawStep(const MountedType& t, uint32_t o) {
  Palette(t, o);
  Draw(o);
  return Collide(o);
}

// The hurt frame is chosen after the tick, from the frame index as it then stands, so it follows
// the action running underneath.
bool TickStep(const MountedType& t, uint32_t o) {
  if (rd8(o + kInReaction) != 0) {
    Call(o, birch_anim_tick_alt);
    ShowHurt(t, o);
  } else {
    Tick(o);
  }
  return DrawStep(t, o);
}

// A hold of 3 costs three passes. On true the pass has been drawn already, so the caller must
// return at once.
bool Frozen(const MountedType& t, uint32_t o) {
  if (rd8(o + kHold) == 0) return false;
  wr8(o + kHold, rd8(o + kHold) - 1);
  DrawStep(t, o);
  return true;
}

// ---- Moves and actions ------------------------------------------------------------------------

void StandCommand(const MountedType& t, uint32_t o) {
  if (rd8(o + kAttackId) != 41) {
    wr8(o + kGait, 0);
    Start(t, o, kStand);
  }
  DrawStep(t, o);
}

// `a.offset` is a field's place in the record, not a distance: the aim takes the value stored
// there. The pass ends with the walk command; the first step comes with MoveState.
void Go(const MountedType& t, uint32_t o, const Approach& a, bool keep_table) {
  if (!keep_table) SetStepTable(o, a.quarters);
  wr8(o + kTimer, a.time);
  wr8(o + kSub, 2);
  wr8(o + kStep4, 0);
  cpu.a0 = o;
  cpu.d2 = rd16(o + a.offset);
  if (a.turn) {
    birch_obj_turn_to_target();
  } else {
    birch_obj_aim_target();
  }
  WalkCommand(t, o);
}

void Wait(const MountedType& t, uint32_t o, uint32_t passes) {
  wr8(o + kTimer, passes);
  wr8(o + kSub, 4);
  wr8(o + kFollowUp, 2);
  wr8(o + kStep4, 0);
  StandCommand(t, o);
}

// The facing flips before the animation starts, so a hit during the turn meets the new facing.
// Phase 0 is a turn to the right and 1 a turn to the left.
void Turn(const MountedType& t, uint32_t o, uint32_t follow_up) {
  wr8(o + kFollowUp, follow_up);
  wr8(o + kSub, 6);
  wr8(o + kStep4, 0);
  wr8(o + kWork93, 0);
  wr8(o + kGait, 3);
  if (t.turn_clears_hold) wr8(o + kHold, 0);
  const bool to_right = FacingLeft(o);
  wr8(o + kFacing, to_right ? 0 : 0x20);
  wr8(o + kPhase, to_right ? 0 : 1);
  Start(t, o, kTurn);
  DrawStep(t, o);
}

void RiderAttack(const MountedType& t, uint32_t o, uint32_t role, uint32_t follow_up) {
  wr8(o + kSub, 10);
  wr8(o + kStep4, 0);
  wr8(o + kFollowUp, follow_up);
  wr8(o + kGait, 0);
  Sound(66);
  Start(t, o, role);
  DrawStep(t, o);
}

void AttackOr(const MountedType& t, uint32_t o, uint32_t role, uint32_t follow_up) {
  // Reads cpu.a6 directly, so the target must have been fetched in this pass.
  if (FacesAway(o, cpu.a6)) return Go(t, o, t.close_in);
  RiderAttack(t, o, role, follow_up);
}

void MountAttack(const MountedType& t, uint32_t o, uint32_t follow_up) {
  wr8(o + kSub, 8);
  wr8(o + kFollowUp, follow_up);
  wr8(o + kStep4, 0);
  wr8(o + kGait, 4);
  wr8(o + kPhase, 1);
  Start(t, o, kMountAttack);
  DrawStep(t, o);
}

void SideStep(const MountedType& t, uint32_t o, const Approach& fallback) {
  if (FarSideOff(o)) return Go(t, o, fallback);
  wr8(o + kSub, 2);
  wr8(o + kStep4, 0);
  wr8(o + kTimer, 60);
  Diagonal(t, o);
}

// Diagonal goes forward, so the rider must face inward first. At screen X 20 facing left it turns;
// facing right it starts the return.
void Edge(const MountedType& t, uint32_t o) {
  const bool left_half = OwnX(o) < ScrollX() + 192;
  if (FacingLeft(o) == left_half) return Turn(t, o, t.edge_follow_up);
  wr8(o + kSub, t.return_state);
  wr8(o + kFollowUp, 2);
  wr8(o + kStep4, 0);
  SetStepTable(o, 8);
  Diagonal(t, o);
}

// With a timer of 1, the countdown in MoveState runs out in this same call, unless the edge takes
// over first.
void Resume(const MountedType& t, uint32_t o) {
  wr8(o + kWork93, 0);
  wr8(o + kTimer, 1);
  wr8(o + kSub, 2);
  wr8(o + kFollowUp, 2);
  wr8(o + kStep4, 0);
  MoveState(t, o);
}

// ---- States and reactions ---------------------------------------------------------------------

void EntryRide(const MountedType& t, uint32_t o, bool from_right) {
  TargetNearest(o);
  const uint32_t tg = cpu.a6;
  wr32(o + kZ, InPlay(tg) ? rd32(tg + kZ) : uint32_t(Fx(64.0)));
  // Both starting points lie outside the 32-351 band, so the first MoveState goes to Edge, which
  // finds the rider facing inward and starts the return state.
  wr16(o + kXi, uint32_t(ScrollX() + (from_right ? 456 : -72)));
  wr8(o + kFacing, from_right ? 0x20 : 0);
  SideOffsets(o);
  Go(t, o, Approach{0, 40, kApproachDx, false}, true);
}

void Entry(const MountedType& t, uint32_t o) {
  switch (rd8(o + kSubvariant)) {
    case 0: return EntryRide(t, o, false);
    case 1: return t.entry_one(o);
    case 2:
      TargetNearest(o);
      SideOffsets(o);
      return Go(t, o, Approach{0, 1, kApproachDx, false}, true);
    default: return t.bad_entry(o);
  }
}

void Behaviour(const MountedType& t, uint32_t o) {
  Call(o, birch_obj_counter_step);
  Target(o);
  if (t.states != nullptr && t.states(o)) return;
  switch (rd8(o + kSub)) {
    case 0: return Entry(t, o);
    case 2: return MoveState(t, o);
    case 4: return WaitState(t, o);
    case 6: return TurnState(t, o);
    case 8: return MountAttackState(t, o);
    case 10: return RiderAttackState(t, o);
    case 12: return ReturnState(t, o);
    case 14:
      if (t.own_state != nullptr) return t.own_state(o);
      return t.bad_state(o);
    default: return t.bad_state(o);
  }
}

// A mount in gait 0-2 is sent to gait 4, phase 0; one that is turning or striking keeps its gait.
// The rider's own fields are cleared even when no mount is found.
void ReleaseMount(const MountedType& t, uint32_t o) {
  const uint32_t m = t.mount(o);
  if (m != 0) {
    wr16(m + kLink, 0);
    wr8(m + kVariant, 0);
    if (rd8(m + kGait) < 3) {
      wr8(m + kGait, 4);
      wr8(m + kPhase, 0);
      wr8(m + kWork4, 0);
    }
  }
  wr16(o + kMountLink, 0);
  wr8(o + kCarrier, 0);
  wr16(o + kYi, rd16(o + kYi) + 48);
}

void FreeRider(const MountedType& t, uint32_t o) {
  const uint32_t m = t.mount(o);
  if (m != 0) {
    wr16(m + kLink, 0);
    birch_mount_release_at(m);
  }
  wr16(o + kMountLink, 0);
  wr8(o + kPoolId, 1);
  cpu.a0 = o;
  ::birch_enemy_release();
}

void RemoveRider(const MountedType& t, uint32_t o) {
  // The mount must be looked up before the link is cleared below, or it would stay behind without
  // a rider.
  const uint32_t m = t.mount(o);
  wr8(o + kRoutine, 6);
  if (m != 0) {
    wr8(m + kStatus, 0);
    wr16(m + kRoutine, 0);
    wr16(m + kStep4, 0);
  }
  wr8(o + kCarrier, 0);
  wr16(o + kMountLink, 0);
}

bool LeftTheField(const MountedType& t, uint32_t o) {
  if (InRange(OwnX(o) - ScrollX(), -128, 512)) return false;
  RemoveRider(t, o);
  cpu.a0 = o;
  return true;
}

void KnockedOff(const MountedType& t, uint32_t o) {
  ReleaseMount(t, o);
  t.knocked_off(o);
}

void Flinch(const MountedType& t, uint32_t o) {
  if (rd8(o + kFlinchStep) == 0) {
    wr8(o + kFlinchStep, 2);
    wr8(o + kFlinchTime, 12);
    // The frame is saved before ShowHurt replaces it, and put back when the 12 passes are over. A
    // hold stops this count too.
    wr32(o + kSavedFrame, rd32(o + kFrame));
    ShowHurt(t, o);
    return Behaviour(t, o);
  }
  if (Frozen(t, o)) return;
  if (CountDown(o, kFlinchTime)) {
    // The reaction flags go before Behaviour runs, so an action begun in this pass starts with its
    // normal animation.
    for (uint32_t f : {uint32_t(kInReaction), uint32_t(kHitMark), uint32_t(kReaction), kFlinchStep}) wr8(o + f, 0);
    cpu.a0 = o;
    cpu.a4 = rd32(o + kSavedFrame);
    wr32(o + kFrame, cpu.a4);
    if (cpu.a4 != 0) birch_anim_set_frame_short();
    Palette(t, o);
  }
  Behaviour(t, o);
}

void HitReaction(const MountedType& t, uint32_t o) {
  switch (rd8(o + kReaction)) {
    case 0: Flinch(t, o); break;
    case 2: {
      // A heavy hit knocks the rider off when its stun is at the first
      // limit or more, but not in the band from the second to the third.
      const uint32_t row = rd32(o + kLimitRow), stun = rd8(o + kStun);
      // With limits 10, 20 and 30, a stun of 9 flinches, 15 knocks off, 25 flinches and 30 knocks
      // off.
      const bool off = row != 0 ? stun >= rd8(row) && (stun < rd8(row + 1) || stun >= rd8(row + 2))
                                : !t.limitless_flinch;
      if (off) {
        KnockedOff(t, o);
      } else {
        // Storing 0 turns the heavy hit into a light one for the passes that follow, so the limits
        // are not tested again.
        wr8(o + kReaction, 0);
        Flinch(t, o);
      }
      break;
    }
    case 4: KnockedOff(t, o); break;
    default: t.bad_reaction(o); break;
  }
  if (t.after_reaction != nullptr) t.after_reaction(o);
}

// Clearing kSub makes Entry the next state. The offsets start out positive, and an entry calls
// SideOffsets to choose their side. The two rows are kept as addresses, so they must outlive the
// rider.
void FieldReset(uint32_t o, const uint8_t* hits, const uint8_t* stuns) {
  wr8(o + kSpriteState, 255);
  for (uint32_t f : {kWork93, uint32_t(kInReaction), kGait, kPhase, kChanged, uint32_t(kDamage), kStun, kGrab,
                     kAirborne, kTimer, kHold, kSub})
    wr8(o + f, 0);
  wr16(o + kConnected, 0);
  wr32(o + kY, 0);
  wr16(o + kZOffset, 0);
  wr16(o + kStep4, 0);
  wr8(o + kFollowUp, 2);
  wr8(o + kReactClock, 180);
  SetStepTable(o, 8);
  wr16(o + kApproachDx, 110);
  wr16(o + kApproachDx2, 70);
  wr32(o + kHitRow, Addr(hits));
  wr32(o + kStunRow, Addr(stuns));
}

}  // namespace birch::en::ride
