// Enemy type 14 on foot, between and during its attacks: the entrance,
// the move state and its decisions by distance, the special moves, the
// stand and the wait without a target; the three close attacks, the fan
// and the aimed volley, the ground blast, the family of jumps with their
// stomp, shock-wave ring and screen shake, the counter guard and the
// push-back after a blocked blow.
#include "titles/birch/enemies/type14.h"

#include "shell/system/debug_print.h"
#include "titles/birch/objects/stages.h"

namespace birch::en::t14 {

using namespace birch::obj;

// Drives the general on foot as a state machine: RunState dispatches on the state byte, and within
// a state kStep4 goes up in twos. A starter such as AttackA or JumpTo writes the state, step,
// timer and kChain and starts an animation; the state's handler advances as frames end and
// finishes in BackToMoving. That runs Move in the same pass with a timer of 1, so Decide picks the
// next action at once from the distance to the target and the weighted tables. kChain carries a
// wish from one action to the next, such as a fan shot after attack A. The jumps share
// JumpOpening, Flight and Landing.
const std::array<Row32, 10> BirchEnemy14CloseActions = {
    Runs<32>({{10, 0}, {3, 2}, {2, 4}, {3, 6}, {8, 8}, {3, 10}, {3, 12}}),
    Runs<32>({{12, 0}, {2, 2}, {2, 4}, {2, 6}, {6, 8}, {4, 10}, {4, 12}}),
    Runs<32>({{14, 0}, {1, 2}, {2, 4}, {1, 6}, {4, 8}, {4, 10}, {6, 12}}),
    Runs<32>({{14, 0}, {1, 2}, {2, 4}, {1, 6}, {4, 8}, {4, 10}, {6, 12}}),
    Runs<32>({{14, 0}, {1, 2}, {2, 4}, {1, 6}, {4, 8}, {4, 10}, {6, 12}}),
    Runs<32>({{5, 0}, {2, 2}, {5, 4}, {3, 6}, {7, 8}, {7, 10}, {3, 12}}),
    Runs<32>({{4, 0}, {4, 2}, {5, 4}, {4, 6}, {6, 8}, {5, 10}, {4, 12}}),
    Runs<32>({{3, 0}, {5, 2}, {7, 4}, {5, 6}, {4, 8}, {4, 10}, {4, 12}}),
    Runs<32>({{3, 0}, {5, 2}, {7, 4}, {5, 6}, {4, 8}, {4, 10}, {4, 12}}),
    Runs<32>({{3, 0}, {5, 2}, {7, 4}, {5, 6}, {4, 8}, {4, 10}, {4, 12}})};
// One row per aggression level, 0 to 4, each with 32 columns. The stomp, code 6, rises from 7
// columns at level 0 to 9 from level 2 on, where the stand, code 14, no longer occurs.
const std::array<Row32, 5> BirchEnemy14LaneActions = {
    Runs<32>({{5, 0}, {5, 2}, {5, 4}, {7, 6}, {2, 8}, {3, 10}, {3, 12}, {2, 14}}),
    Runs<32>({{6, 0}, {6, 2}, {6, 4}, {8, 6}, {1, 8}, {2, 10}, {2, 12}, {1, 14}}),
    Runs<32>({{7, 0}, {7, 2}, {6, 4}, {9, 6}, {1, 8}, {1, 10}, {1, 12}}),
    Runs<32>({{7, 0}, {7, 2}, {6, 4}, {9, 6}, {1, 8}, {1, 10}, {1, 12}}),
    Runs<32>({{7, 0}, {7, 2}, {6, 4}, {9, 6}, {1, 8}, {1, 10}, {1, 12}})};
// Code 6 appears in two runs, so for variant 0 it has 2 + 14 = 16 of 32 columns and for variant 1
// it has 17.
const std::array<Row32, 2> BirchEnemy14OffLaneActions = {
    Runs<32>({{2, 2}, {2, 6}, {2, 4}, {14, 6}, {12, 0}}), Runs<32>({{1, 2}, {1, 6}, {4, 4}, {16, 6}, {10, 0}})};
// Code 0, the turning walk, fills two runs as well: 28 of 32 columns for variant 0 and 29 for
// variant 1.
const std::array<Row32, 2> BirchEnemy14FarActions = {Runs<32>({{2, 2}, {2, 0}, {2, 4}, {26, 0}}),
                                                     Runs<32>({{1, 2}, {1, 0}, {2, 4}, {28, 0}})};

namespace {

int32_t OwnX(uint32_t o) { return sx16(rd16(o + kXi)); }
bool FlaggedEnds(uint32_t o) { return rd8(o + kFrameB38) == 1 && FrameEnds(o); }
void Set4(uint32_t o, uint32_t v) { wr8(o + kStep4, v); }
// Decrements first and then tests, so a timer of 1 runs out on this very call, while a timer of 0
// would wrap to 255.
bool Step46(uint32_t o) {
  wr8(o + kTimer, rd8(o + kTimer) - 1);
  return rd8(o + kTimer) == 0;
}
void ClearHitState(uint32_t o) {
  for (uint32_t f : {uint32_t(kHitMark), uint32_t(kReaction), uint32_t(kStep5), uint32_t(kInReaction)})
    wr8(o + f, 0);
}

// ---- Spawns -------------------------------------------------------------------------------------

// Takes an object of pool B (or C) into a1; false when the pool is empty.
bool TakeB() {
  birch_obj_alloc_b();
  return cpu.d0 == 0;
}
bool TakeC() {
  birch_obj_alloc_c();
  return cpu.d0 == 0;
}

// The same object type as the rider's projectile, but with variant 0 where the rider's has 1.
void StrikeObject(uint32_t o) {
  if (TakeB()) {
    const uint32_t r = cpu.a1;
    wr8(r + kStatus, 1);
    wr8(r + kType, 10);
    wr8(r + kVariant, 0);
    wr8(r + kFacing, rd8(o + kFacing));
    wr16(r + kXi, rd16(o + kXi));
    wr16(r + kZi, rd16(o + kZi));
  }
  cpu.a0 = o;
}

// `count` objects of a pool B type, numbered from count - 1 down into the
// byte `number`, at the general's X, Z and facing.
template <typename Extra>
void Ring(uint32_t o, uint32_t type, uint32_t count, uint32_t number, Extra extra) {
  // Counting down means that a full pool costs the low numbers. The extra step runs last, so it
  // can overwrite what the common part has set.
  for (uint32_t n = count; n-- > 0;) {
    if (!TakeB()) break;
    const uint32_t r = cpu.a1;
    wr8(r + kStatus, 1);
    wr8(r + kType, type);
    wr8(r + number, n);
    wr32(r + kX, rd32(o + kX));
    wr32(r + kZ, rd32(o + kZ));
    wr8(r + kFacing, rd8(o + kFacing));
    extra(r, n);
  }
  cpu.a0 = o;
}

void ShockRing(uint32_t o) {
  Ring(o, 11, 13, kVariant, [](uint32_t r, uint32_t) { wr8(r + kSubvariant, 0); });
}
void MissileFan(uint32_t o) {
  // The timers are 8n + 1, from 57 for missile 7 down to 1 for missile 0, so the eight differ by 8
  // passes each.
  Ring(o, 2, 8, kSubvariant, [](uint32_t r, uint32_t n) { wr8(r + kTimer, 8 * n + 1); });
}
void BlastRing(uint32_t o) {
  Ring(o, 12, 14, kVariant, [](uint32_t, uint32_t) {});
}

// Copies the frame pointer of the moment along with the position, height included, so the image
// keeps the pose the general had when it was made.
void Afterimage(uint32_t o, uint32_t timer) {
  if (TakeC()) {
    const uint32_t r = cpu.a1;
    wr8(r + kStatus, 3);
    wr8(r + kType, 39);
    wr8(r + kSubvariant, 0);
    wr8(r + kFacing, rd8(o + kFacing));
    wr16(r + kXi, rd16(o + kXi));
    wr16(r + kYi, rd16(o + kYi));
    wr16(r + kZi, rd16(o + kZi));
    wr8(r + kTimer, timer);
    wr32(r + kWork80, rd32(o + kFrame));
  }
  cpu.a0 = o;
}

// During a jump, on every fourth pass.
void JumpAfterimage(uint32_t o) {
  if ((rd8(A5() + kPassCounter) & 3) == 0) Afterimage(o, 8);
}

void Shot(uint32_t o, uint32_t player, uint32_t group, uint32_t index, int32_t z) {
  const uint32_t p = A5() + kPlayers + player * kPlayerBytes;
  // A player out of play gets no shot, and a full pool loses this one without stopping the rest of
  // the volley. These early returns leave a0 as it is, and Volley sets it again at the end.
  if (!InPlay(p) || !TakeB()) return;
  const uint32_t r = cpu.a1;
  wr8(r + kStatus, 1);
  wr8(r + kType, 14);
  wr8(r + kFacing, rd8(o + kFacing));
  wr32(r + kX, rd32(o + kX));
  wr32(r + kZ, rd32(o + kZ) + uint32_t(z));
  wr16(r + kTarget, BirchHandleOf(p));
  wr8(r + kVariant, group);
  wr8(r + kSubvariant, index);
  cpu.a0 = o;
}

// birch_enemy14_spawn_shots_aimed: by the players present.
void Volley(uint32_t o) {
  // The group is the number of players less one, and the index is unique within it: three shots
  // for one player, two each for two or three. With bits 5, players 0 and 2 are present; player 0
  // gets shots 0 and 3, player 2 gets 1 and 2.
  const uint32_t bits = rd8(A5() + kPlayersIn) & 7;
  uint32_t present[3], n = 0;
  for (uint32_t i = 0; i < 3; ++i)
    if ((bits & (1u << i)) != 0) present[n++] = i;
  if (n == 1) {
    Shot(o, present[0], 0, 0, 0);
    Shot(o, present[0], 0, 1, 8);
    Shot(o, present[0], 0, 2, -8);
  } else if (n == 2) {
    Shot(o, present[0], 1, 0, 8);
    Shot(o, present[0], 1, 3, -8);
    Shot(o, present[1], 1, 1, -16);
    Shot(o, present[1], 1, 2, 16);
  } else if (n == 3) {
    Shot(o, 0, 2, 2, 16);
    Shot(o, 0, 2, 3, -16);
    Shot(o, 1, 2, 4, 24);
    Shot(o, 1, 2, 0, 8);
    Shot(o, 2, 2, 1, -8);
    Shot(o, 2, 2, 5, -24);
  }
  cpu.a0 = o;
}

// ---- Common steps ---------------------------------------------------------------------------------

// A landing: on the ground, dust, the shock-wave ring and the landing
// animation; the general climbs a free mount it lands on (not the one it
// has just left). True when it climbed.
bool Landing(uint32_t o, uint32_t sound) {
  // The flag is read and cleared together, so it covers one landing: the jump off a mount does not
  // climb back, but the next jump may. The height is set to exactly 0, as the last step of the
  // fall need not end there.
  const bool leaving = birch_t14_jumping_off != 0;
  birch_t14_jumping_off = 0;
  wr8(o + kAirborne, 0);
  wr32(o + kY, 0);
  const uint32_t m = leaving ? 0 : MountUnderfoot(o);
  if (m != 0) {
    cpu.a0 = o;
    cpu.a2 = m;
    birch_t14_climb();
    // By now the object belongs to the saddle form, so a caller must not write its step. That is
    // why each of them sets step 6 only after a false result.
    return true;
  }
  Sound(sound);
  Call(o, birch_spawn_type24_burst);
  ShockRing(o);
  Play(o, kLanding);
  Loaded(o);
  return false;
}

void LandingShake(uint32_t o) {
  // Shakes the screen while more than 6 ticks of the landing frame remain, so the shaking stops
  // before the frame does.
  if (rd16(o + kFrameTime) > 6) Shake();
  if (FrameEnds(o)) return BackToMoving(o);
  Finish(o);
}

// Sub-states 0 and 2 of the jumps: airborne with the animation, then the
// take-off frame's end.
bool JumpOpening(uint32_t o, uint32_t anim) {
  // The speeds were set when the jump was chosen, but they are not applied until step 4, after the
  // marked take-off frame has ended. False tells the caller that the step is one of its own.
  switch (rd8(o + kStep4)) {
    case 0:
      Set4(o, 2);
      wr8(o + kAirborne, 7);
      Play(o, anim);
      Loaded(o);
      return true;
    case 2:
      if (FlaggedEnds(o)) Set4(o, 4);
      Finish(o);
      return true;
    default: return false;
  }
}

// The flight of sub-state 4: true while in the air (the pass is done).
bool Flight(uint32_t o, bool held) {
  // The back jump and the leap pass false: the first does not test for a hold at all, the second
  // has done so already.
  if (held && BossHeld(o)) return true;
  JumpAfterimage(o);
  if (JumpStep(o)) {
    Finish(o);
    return true;
  }
  return false;
}

void Refuse(uint32_t o, const char* what, uint32_t value) {
  ++birch_enemy_diag.bad_dispatch;
  DebugPrint("BIRCH: enemy type 14 at %04X: %s %u outside its table\n", BirchHandleOf(o), what, value);
}

// ---- Moves ------------------------------------------------------------------------------------------

void Walk(uint32_t o, uint32_t quarters, uint32_t passes, uint32_t direction) {
  // Direction is one of 32 headings, where 8 is right, 24 is left and adding 16 turns about. The
  // timer is the number of passes before the next decision.
  SetStepTable(o, quarters);
  wr8(o + kTimer, passes);
  wr8(o + kDirection, direction & 31);
  wr8(o + kSub, 2);
  Set4(o, 0);
  // If the walk is already playing it is ticked on, since restarting it at each decision would
  // keep throwing it back to its first frame.
  if (rd8(o + kAttackId) == kWalkCode) {
    Tick(o);
  } else {
    Play(o, kWalk);
  }
  Loaded(o);
}

uint32_t AimAt(uint32_t o, uint32_t offset_field) {
  cpu.a0 = o;
  // A field of 0 means no offset, aiming at the target itself; otherwise the signed word in that
  // field shifts the point aimed at.
  cpu.d2 = offset_field == 0 ? 0 : uint32_t(sx16(rd16(o + offset_field)));
  birch_obj_aim_target();
  cpu.a0 = o;
  return rd8(o + kDirection);
}

// Flipping bit 4 of a heading reverses it: 8, to the right, becomes 24, to the left.
void BackOff(uint32_t o) { Walk(o, 12, 16, AimAt(o, 0) ^ 16); }
// Takes the side from the last heading without aiming anew: 0 to 15 runs right, the rest left.
void SideRun(uint32_t o) { Walk(o, 12, 20, rd8(o + kDirection) < 16 ? 8 : 24); }
void SlowApproach(uint32_t o) { Walk(o, 4, 40, AimAt(o, kApproachDx)); }
void QuickApproach(uint32_t o) { Walk(o, 6, 4, AimAt(o, kApproachDx)); }
void SecondPoint(uint32_t o) { Walk(o, 8, 20, AimAt(o, kApproachDx2)); }
void TurningWalk(uint32_t o) {
  cpu.a0 = o;
  cpu.d2 = uint32_t(sx16(rd16(o + kApproachDx)));
  birch_obj_turn_to_target();
  Walk(o, 6, 8, rd8(o + kDirection));
}
void ForwardRun(uint32_t o) { Walk(o, 8, 20, FacingLeft(o) ? 24 : 8); }
// The heading, 16 or 0, follows the parity of the pass counter, which serves as a cheap coin toss.
void DepthStep(uint32_t o) { Walk(o, 4, 16, (rd8(A5() + kPassCounter) & 1) != 0 ? 16 : 0); }

// ---- Jumps' starts ---------------------------------------------------------------------------------

void Enter(uint32_t o, uint32_t state) {
  wr8(o + kSub, state);
  Set4(o, 0);
}

void JumpTo(uint32_t o, uint32_t state, int32_t vx, int32_t gravity) {
  // Runs the new state at once, so its step 0 plays the take-off in the pass that chose the jump.
  // The motion is stored before that, although nothing uses it until the flight.
  wr8(o + kChain, 2);
  SetMotion(o, vx, Fx(8.0), gravity);
  Enter(o, state);
  RunState(o);
}

void StompJump(uint32_t o) { JumpTo(o, 14, Ahead(o, Fx(2.0)), Fx(-0.3125)); }
void CentreJump(uint32_t o) {
  // Always toward the middle of the view: with the scroll at 1000, an X of 1300 is beyond 1192 and
  // jumps left at 2 px a pass.
  JumpTo(o, 22, OwnX(o) > ScrollX() + 192 ? Fx(-2.0) : Fx(2.0), Fx(-0.3125));
}
// |X - target X| / 64 on the 16.16 values, toward the target.
void TargetJump(uint32_t o) {
  // Needs the target in a6. The farther the target, the faster the jump: 96 px away gives 1.5 px a
  // pass, 128 px gives 2.
  const int32_t d = int32_t(rd32(cpu.a6 + kX) - rd32(o + kX));
  const int32_t v = (d < 0 ? -d : d) / 64;
  JumpTo(o, 22, d < 0 ? -v : v, Fx(-0.3046875));
}
// Starts without speed, since LeapState aims when the take-off frame ends and so uses the target's
// position at that moment.
void Leap(uint32_t o) { JumpTo(o, 26, 0, Fx(-0.3125)); }
// Whole pixels a pass toward scroll X + 32 or + 352, the fraction 0.
void WideJump(uint32_t o) {
  // Goes to the edge of the half it stands in, not across. With the scroll at 1000 and X at 1100
  // the goal is 1032, and 68 / 64 gives 1 px a pass to the left. Less than 64 px from the goal the
  // division gives 0 and it jumps straight up.
  const int32_t x = OwnX(o), p = x < ScrollX() + 192 ? ScrollX() + 32 : ScrollX() + 352;
  const int32_t v = ((x > p ? x - p : p - x) / 64) << 16;
  JumpTo(o, 18, p < x ? -v : v, Fx(-0.3046875));
}

// Begins at step 2, after Enter has written 0, because the states that use it have no step 0. The
// counter guard waits 40 passes in the pose, the ground blast 60.
void GuardStart(uint32_t o, uint32_t state, uint32_t passes) {
  wr8(o + kChain, 2);
  Enter(o, state);
  Set4(o, 2);
  wr8(o + kTimer, passes);
  ClearHitState(o);
  Play(o, kGuard);
  Loaded(o);
}

void PushBack(uint32_t o) {
  Enter(o, 28);
  Set4(o, 2);
  wr8(o + kStatus, 3);
  ClearHitState(o);
  wr8(o + kTimer, 10);
  Call(o, birch_spawn_pair);
  // Away from the facing side at 4 px a pass. The timer of 10 moves it on nine passes, as the
  // tenth only changes the step, which makes 36 px in all.
  wr32(o + kVx, uint32_t(FacingLeft(o) ? Fx(4.0) : Fx(-4.0)));
  Play(o, kPushBack);
  Loaded(o);
}

void AttackC(uint32_t o) {
  wr8(o + kChain, 2);
  Enter(o, 12);
  Sound(66);
  // State 12 is run by the handler of attack A, so the two differ in animation and sound but
  // release their strike in the same way.
  Sound(40);
  Play(o, kAttackC);
  Set4(o, 2);
  Loaded(o);
}

void GroundBlast(uint32_t o) { GuardStart(o, 20, 60); }

// ---- Pickers ---------------------------------------------------------------------------------------

uint32_t Level(uint32_t o) {
  const uint32_t l = rd8(o + kLevel);
  // The action tables have five rows for a level, so a larger value is reported and read as 4
  // instead of indexing past them.
  if (l < 5) return l;
  Refuse(o, "aggression level", l);
  return 4;
}

void OffscreenPick(uint32_t o) {
  // Three of four counter values jump toward the middle; the fourth leaps at the target.
  if ((rd8(A5() + kPassCounter) & 3) != 0) return CentreJump(o);
  Leap(o);
}

// A player in the lane within 128 px: it becomes the target and the close
// choice follows; false when there is none.
bool LanePlayer(uint32_t o) {
  cpu.a0 = o;
  cpu.d1 = 128;
  birch_pick_player_c();
  cpu.a0 = o;
  if (cpu.d0 == 0) return false;
  // The picked player may not be the former target, so the offsets and the facing are worked out
  // again before the close choice uses them.
  Call(o, birch_t14_set_offsets);
  FaceTarget(o);
  Call(o, birch_obj_side_offsets);
  CloseChoice(o);
  return true;
}

void LanePick(uint32_t o) {
  switch (BirchEnemy14LaneActions[Level(o)][Rand() & 31]) {
    case 0: return AttackA(o, 2);
    case 2: return FanShot(o, 2);
    case 4: return AttackC(o);
    case 6: return StompJump(o);
    case 8: return ForwardRun(o);
    case 10: return CentreJump(o);
    case 12: return DepthStep(o);
    default: return Stand(o, 50, 2);
  }
}

void OffLanePick(uint32_t o) {
  // A player within reach in the lane comes before the roll, and the attack on them replaces it.
  if (LanePlayer(o)) return;
  switch (BirchEnemy14OffLaneActions[rd8(o + kVariant) & 1][Rand() & 31]) {
    case 0: return QuickApproach(o);
    case 2: return Stand(o, 50, 2);
    case 4: return TargetJump(o);
    default: return SecondPoint(o);
  }
}

void FarPick(uint32_t o) {
  if (rd16(o + kSpecial) == 0) {
    // The wait of 180 is set again before the pick, so a pick that gives no special move uses up
    // the chance too, and the ordinary choice below follows.
    wr16(o + kSpecial, 180);
    switch (BandPick(o, BirchEnemy14SpecialTable)) {
      case 2: return Leap(o);
      case 4: return WideJump(o);
      case 6: return GroundBlast(o);
      default: break;
    }
  }
  if (LanePlayer(o)) return;
  if (rd8(o + kReactClock) == 0) {
    wr8(o + kReactClock, 180);
    Call(o, birch_obj_random_reaction);
    // Saved before TargetOf, because the registers are shared between the calls. A reaction here
    // changes offsets and facing but does not end the pass; the roll still follows.
    const bool reacted = cpu.d0 != 0;
    TargetOf(o);
    if (reacted) {
      Call(o, birch_t14_set_offsets);
      FaceTarget(o);
    }
  }
  switch (BirchEnemy14FarActions[rd8(o + kVariant) & 1][Rand() & 31]) {
    case 2: return Stand(o, 40, 2);
    case 4: return CentreJump(o);
    default: return TurningWalk(o);
  }
}

bool OffScreen(uint32_t o) {
  Call(o, birch_obj_offscreen_x);
  return cpu.d0 != 0;
}

// The offset from the target picks the group of actions. With dz = 0, a dx of 60 leads to the
// close choice and 100 to the lane; at dx = 30 the general is too near and backs off, or runs
// sideways if dz is 20. A dx of 60 with a dz of 10 counts as off the lane, and beyond 128 px or 24
// in depth it is far.
void Decide(uint32_t o) {
  const uint32_t tg = TargetOf(o);
  FaceTarget(o);
  if (OffScreen(o)) return OffscreenPick(o);
  const int32_t dx = Dx(o, tg), dz = Dz(o, tg);
  if (Within(dx, -128, 128) && Within(dz, -24, 24)) {
    if (Within(dx, -48, 48)) return Within(dz, -12, 12) ? BackOff(o) : SideRun(o);
    if (!Within(dz, -7, 8)) return OffLanePick(o);
    Call(o, birch_obj_mirror_offsets);
    return Within(dx, -88, 80) ? CloseChoice(o) : LanePick(o);
  }
  FarPick(o);
}

// ---- States (+3) ----------------------------------------------------------------------------------

void Entrance(uint32_t o) {
  if (rd8(o + kStep4) == 0) {
    // Until the camera reaches 1808 the pass ends without ticking or drawing.
    if (rd16(A5() + kCameraX) < 1808) return;
    Set4(o, 2);
    Sound(40);
    Play(o, kEntrance);
    return Loaded(o);
  }
  if (EndOnB38(o)) return BackToMoving(o);
  Finish(o);
}

void StandState(uint32_t o) {
  if (!Step46(o)) return Finish(o);
  // A stand begun with chain 12 goes on to attack C; other values return to moving.
  if (rd8(o + kChain) == 12) return AttackC(o);
  BackToMoving(o);
}

void AttackAState(uint32_t o) {
  if (BossHeld(o)) return;
  if (FlaggedEnds(o)) StrikeObject(o);
  if (EndOnB38(o)) {
    // The state is tested too, because attack C shares this handler and must not take the fan that
    // attack A asks for with chain 10.
    if (rd8(o + kSub) == 8 && rd8(o + kChain) == 10) return FanShot(o, 2);
    return BackToMoving(o);
  }
  Finish(o);
}

void FanState(uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 2:
      // The eight missiles go out when the marked frame ends, and the step changes with them, so
      // they are released once.
      if (FlaggedEnds(o)) {
        Set4(o, 4);
        wr8(o + kTimer, 50);
        MissileFan(o);
      }
      return Finish(o);
    case 4: {
      cpu.a0 = o;
      cpu.d1 = 128;
      birch_pick_player_c();
      cpu.a0 = o;
      if (cpu.d0 != 0) {
        const int32_t px = sx16(rd16(cpu.a6 + kXi));
        // True for a player behind the general: to the right of it when it faces left. A player in
        // the lane within 128 px there cuts the 50-pass pause short, and the general turns and
        // picks a close action.
        if (FacingLeft(o) ? px > OwnX(o) : px <= OwnX(o)) {
          Call(o, birch_t14_set_offsets);
          FaceTarget(o);
          Call(o, birch_obj_side_offsets);
          return CloseChoice(o);
        }
      }
      if (BossHeld(o)) return;
      if (Step46(o)) {
        Set4(o, 6);
        Play(o, kAttackD);
        return Loaded(o);
      }
      return Finish(o);
    }
    case 6:
      if (!EndOnB38(o)) return Finish(o);
      if (rd8(o + kChain) == 12) return AttackC(o);
      wr8(o + kChain, 22);
      return BackToMoving(o);
    default:
      Refuse(o, "fan shot step", rd8(o + kStep4));
      return BackToMoving(o);
  }
}

void StompState(uint32_t o) {
  if (JumpOpening(o, kJump)) return;
  if (rd8(o + kStep4) == 4) {
    if (Flight(o, true)) return;
    // Turns before the landing is settled, so the shock ring, which copies the facing, gets the
    // new one.
    FaceTarget(o);
    if (!Landing(o, 90)) Set4(o, 6);
    return;
  }
  LandingShake(o);
}

void CounterGuardState(uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 2:
      // Each end of a guard frame clears the hit mark while the 40 passes run.
      if (FrameEnds(o)) wr8(o + kHitMark, 0);
      if (Step46(o)) {
        Set4(o, 4);
        Sound(97);
        Sound(40);
        Play(o, kSpin);
        return Loaded(o);
      }
      return Finish(o);
    case 4:
      if (BossHeld(o)) return;
      if (FrameEnds(o)) {
        // The last frame of the spin ends it; the end of any earlier frame leaves an afterimage
        // for 4 passes.
        if (LastFrame38(o)) {
          Set4(o, 6);
          wr8(o + kTimer, 40);
          Play(o, kLanding);
          return Loaded(o);
        }
        Afterimage(o, 4);
      }
      return Finish(o);
    default:
      if (Step46(o)) return BackToMoving(o);
      return Finish(o);
  }
}

void WideJumpState(uint32_t o) {
  if (JumpOpening(o, kJump)) return;
  switch (rd8(o + kStep4)) {
    case 4:
      if (Flight(o, true)) return;
      // Settles the landing itself instead of calling Landing, so this jump makes no shock ring
      // and climbs no mount.
      wr8(o + kAirborne, 0);
      wr32(o + kY, 0);
      FaceTarget(o);
      Sound(90);
      Call(o, birch_spawn_type24_burst);
      wr8(o + kTimer, 40);
      ClearHitState(o);
      Play(o, kGuard);
      Set4(o, 6);
      return Loaded(o);
    case 6:
    case 8:
      if (FrameEnds(o)) {
        // Step 6 shakes the screen and lasts until the first guard frame ends; step 8 is the same
        // pose without the shake. One timer of 40 runs through both, and then the volley is fired.
        if (rd8(o + kStep4) == 6) Set4(o, 8);
        wr8(o + kHitMark, 0);
      }
      if (rd8(o + kStep4) == 6) Shake();
      if (Step46(o)) {
        Set4(o, 10);
        Sound(66);
        Sound(40);
        Volley(o);
        Play(o, kAttackB);
        return Loaded(o);
      }
      return Finish(o);
    case 10:
      if (FlaggedEnds(o)) {
        Set4(o, 12);
        wr8(o + kTimer, 16);
      }
      return Finish(o);
    case 12:
      if (BossHeld(o)) return;
      if (Step46(o)) {
        Set4(o, 14);
        Play(o, kAttackD);
        return Loaded(o);
      }
      return Finish(o);
    default:
      if (FrameEnds(o)) return BackToMoving(o);
      return Finish(o);
  }
}

void BlastState(uint32_t o) {
  if (rd8(o + kStep4) == 2) {
    // The 60 passes of guard come first, then the ring of 14 objects goes out together with the
    // second animation.
    if (FrameEnds(o)) wr8(o + kHitMark, 0);
    if (Step46(o)) {
      Set4(o, 4);
      Sound(40);
      BlastRing(o);
      Play(o, kEntrance);
      return Loaded(o);
    }
    return Finish(o);
  }
  if (EndOnB38(o)) return BackToMoving(o);
  Finish(o);
}

void PointJumpState(uint32_t o) {
  if (JumpOpening(o, kJump)) return;
  if (rd8(o + kStep4) == 4) {
    if (Flight(o, true)) return;
    if (!Landing(o, 90)) Set4(o, 6);
    return;
  }
  if (FrameEnds(o)) {
    // The jump off a mount joins this state at step 4 with its own status, so the value is put
    // back to 1 before the general moves on.
    wr8(o + kStatus, 1);
    return BackToMoving(o);
  }
  LandingShake(o);
}

void BackJumpState(uint32_t o) {
  if (JumpOpening(o, kBackJump)) return;
  if (rd8(o + kStep4) == 4) {
    // Not stopped by a hold, unlike the stomp: the back jump goes on through it.
    if (Flight(o, false)) return;
    if (!Landing(o, 90)) Set4(o, 6);
    return;
  }
  LandingShake(o);
}

void LeapState(uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 0: JumpOpening(o, kJump); return;
    case 2:
      if (FlaggedEnds(o)) {
        Set4(o, 4);
        // Aims now and not at the start of the leap. The heading becomes a speed in X and Z, while
        // the rise set by JumpTo stays in use.
        SetStepTable(o, 24);
        AimAt(o, 0);
        Call(o, birch_obj_speed_dir);
      }
      return Finish(o);
    case 4:
      if (BossHeld(o)) return;
      // The depth is moved here in addition to what JumpStep does. The hold is tested above it, or
      // the leap would drift in depth while the rest of it stands still.
      wr32(o + kZ, rd32(o + kZ) + rd32(o + kVz));
      if (Flight(o, false)) return;
      if (!Landing(o, 90)) Set4(o, 6);
      return;
    default: return LandingShake(o);
  }
}

void PushBackState(uint32_t o) {
  if (rd8(o + kStep4) == 2) {
    if (BossHeld(o)) return;
    if (Step46(o)) {
      Set4(o, 4);
      wr8(o + kTimer, 8);
    } else {
      wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
    }
    return Finish(o);
  }
  if (!Step46(o)) return Finish(o);
  wr8(o + kStatus, 1);
  // After 8 more passes it strikes back, with the fan on even passes and attack A on odd ones.
  if ((rd8(A5() + kPassCounter) & 1) == 0) return FanShot(o, 2);
  AttackA(o, 2);
}

void CounterLeapState(uint32_t o) {
  switch (rd8(o + kStep4)) {
    case 2:
      if (BossHeld(o)) return;
      if (rd8(o + kFrameB38) == 2) {
        // The frame time equals 9 on one pass of the frame, which keeps the burst and its sound
        // from repeating while the shake goes on.
        if (rd16(o + kFrameTime) == 9) {
          Call(o, birch_spawn_type24_burst);
          Sound(94);
        }
        Shake();
        if (FrameEnds(o)) {
          Set4(o, 4);
          wr8(o + kAirborne, 7);
          // The leap goes forward at one of eight speeds picked at random, so its reach varies
          // from one counter to the next.
          SetMotion(o, Ahead(o, BirchEnemy14JumpSpeeds[Rand() & 7]), Fx(8.0), Fx(-0.3125));
        }
      }
      return Finish(o);
    case 4:
      if (Flight(o, true)) return;
      if (!Landing(o, 94)) Set4(o, 6);
      return;
    default:
      if (BossHeld(o)) return;
      if (FrameEnds(o)) return BackToMoving(o);
      Shake();
      return Finish(o);
  }
}

void WaitState(uint32_t o) {
  // Looks for a player on each pass. Once one is in play, the timer of 1 lets Move decide straight
  // away.
  TargetNearest(o);
  if (InPlay(cpu.a6)) {
    wr8(o + kTimer, 1);
    wr8(o + kSub, 2);
    Set4(o, 0);
    return Move(o);
  }
  if (rd8(o + kFrameB38) == 1 && FrameEnds(o)) Sound(40);
  Finish(o);
}

}  // namespace

// ---- Shared with type14.cpp ----------------------------------------------------------------------

bool JumpStep(uint32_t o) { return BossMoveAir(o); }

void BackToMoving(uint32_t o) {
  // With 1 in the timer, the Step46 in Move runs out at once, so no idle pass lies between one
  // action and the next decision.
  wr8(o + kTimer, 1);
  wr8(o + kSub, 2);
  Set4(o, 0);
  Move(o);
}

void Move(uint32_t o) {
  if (rd8(o + kReactClock) != 0) wr8(o + kReactClock, rd8(o + kReactClock) - 1);
  // The target is checked before anything uses it. If the nearest player is not in play either,
  // the general goes to state 30 and waits there.
  if (!TargetInPlay(o) || !InPlay(TargetOf(o))) {
    TargetNearest(o);
    if (!InPlay(cpu.a6)) {
      wr8(o + kSub, 30);
      Set4(o, 0);
      Play(o, kEntrance);
      return Loaded(o);
    }
    Call(o, birch_t14_set_offsets);
  }
  TargetOf(o);
  if (OffScreen(o)) return OffscreenPick(o);
  // Counts in this state alone, and not while off the screen, so the 180 between special moves are
  // passes spent moving, not time in attacks.
  if (rd16(o + kSpecial) != 0) wr16(o + kSpecial, rd16(o + kSpecial) - 1);
  if (Step46(o)) return Decide(o);
  FaceTarget(o);
  StepDir(o);
  Tick(o);
  Draw(o);
  // A touch sets the timer to 1, which brings the next decision forward to the following pass.
  if (Collide(o)) wr8(o + kTimer, 1);
}

void Stand(uint32_t o, uint32_t passes, uint32_t chain) {
  Enter(o, 4);
  wr8(o + kTimer, passes);
  wr8(o + kChain, chain);
  Play(o, kStanding);
  Loaded(o);
}

void CloseChoice(uint32_t o) {
  const uint32_t tg = TargetOf(o);
  const bool second = rd8(tg + kAttackId) == kTargetLeapCode;
  // Rows 0 to 4 serve most targets, and rows 5 to 9 one whose frame code is 17. At level 2 that
  // means row 2 or row 7, where code 4 has 2 or 7 of 32 columns and stands for attack A with a fan
  // after it or for attack C.
  const uint8_t code = BirchEnemy14CloseActions[Level(o) + (second ? 5 : 0)][Rand() & 31];
  switch (code) {
    case 0: return AttackA(o, 2);
    case 2: return FanShot(o, 2);
    case 4: return second ? AttackC(o) : AttackA(o, 10);
    case 6: return FanShot(o, 12);
    case 8:
      // Its back turned: no time to stand about.
      if (!second && rd8(tg + kFacing) == rd8(o + kFacing)) return AttackA(o, 2);
      return Stand(o, 50, 2);
    case 10: return BackJump(o);
    default: return SlowApproach(o);
  }
}

// The heading depends on the depth: 0 below a Z of 60, 16 from there on.
void DepthRun(uint32_t o) { Walk(o, 8, 16, sx16(rd16(o + kZi)) < 60 ? 0 : 16); }

void AttackA(uint32_t o, uint32_t chain) {
  wr8(o + kChain, chain);
  Enter(o, 8);
  Sound(66);
  Play(o, kAttackA);
  Set4(o, 2);
  Loaded(o);
}

void FanShot(uint32_t o, uint32_t chain) {
  wr8(o + kChain, chain);
  Enter(o, 10);
  Sound(66);
  Sound(40);
  Play(o, kAttackB);
  // Written after Enter has set 0, since FanState begins at step 2 and would refuse a step of 0.
  Set4(o, 2);
  Loaded(o);
}

void BackJump(uint32_t o) { JumpTo(o, 24, Behind(o, Fx(2.0)), Fx(-0.3125)); }

void CounterLeap(uint32_t o) {
  wr8(o + kChain, 2);
  Enter(o, 32);
  Set4(o, 2);
  wr8(o + kAirborne, 0);
  Call(o, birch_spawn_type24_burst);
  Sound(94);
  Shake();
  Play(o, kSpring);
  Loaded(o);
}

void StartState(uint32_t o, uint32_t state) {
  switch (state) {
    // Just two states can be started by number from outside, the counter guard and the push-back;
    // another number is reported and changes nothing.
    case 16: return GuardStart(o, 16, 40);
    case 28: return PushBack(o);
    default: Refuse(o, "state start", state);
  }
}

bool RunState(uint32_t o) {
  switch (rd8(o + kSub)) {
    case 0: Entrance(o); return true;
    case 2: Move(o); return true;
    case 4: StandState(o); return true;
    case 8:
    case 12: AttackAState(o); return true;
    case 10: FanState(o); return true;
    case 14: StompState(o); return true;
    case 16: CounterGuardState(o); return true;
    case 18: WideJumpState(o); return true;
    case 20: BlastState(o); return true;
    case 22: PointJumpState(o); return true;
    case 24: BackJumpState(o); return true;
    case 26: LeapState(o); return true;
    case 28: PushBackState(o); return true;
    case 30: WaitState(o); return true;
    case 32: CounterLeapState(o); return true;
    default:
      // A value without a case, such as 6 or an odd one, is passed on with an empty table, and the
      // result of Dispatch becomes the answer.
      return Dispatch(Type14Values(), o, rd8(o + kSub), nullptr, 0, "state");
  }
}

}  // namespace birch::en::t14

using namespace birch;
using namespace birch::en;
using namespace birch::en::t14;
using namespace birch::obj;

void birch_t14_jump_off() {
  const uint32_t o = cpu.a0;
  wr8(o + kSub, 22);
  // Joins the jump at its flight, skipping the take-off. The callers in the saddle form have
  // already raised Y by 48, so the path starts at saddle height, straight up with no sideways
  // speed.
  wr8(o + kStep4, 4);
  wr8(o + kChain, 2);
  wr8(o + kAirborne, 7);
  SetMotion(o, 0, Fx(8.0), Fx(-0.3125));
  birch_t14_jumping_off = 1;
  birch_obj_alloc_c();
  // The object left behind is an extra: with pool C empty, the jump goes on without it.
  if (cpu.d0 == 0) {
    const uint32_t r = cpu.a1;
    wr8(r + kStatus, 3);
    wr8(r + kType, 45);
    wr8(r + kFacing, rd8(o + kFacing));
    for (uint32_t f : {uint32_t(kX), uint32_t(kY), uint32_t(kZ)}) wr32(r + f, rd32(o + f));
  }
  Play(o, kJump);
  Loaded(o);
  cpu.a0 = o;
}
