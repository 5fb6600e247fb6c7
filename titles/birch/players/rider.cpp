// The mounted rider: while a player sits on a mount its record runs here
// instead of on foot. The rider reads the pad and moves, and the mount
// copies its place and plays the gait the rider asks for (+94, +95); the
// rider runs the mounted attacks, the leap of a double tap, the turn, a
// level-up earned while mounted, the stun, and every way off the mount.
// One skeleton serves the three characters over their own data.
#include "shell/system/debug_print.h"
#include "titles/birch/players/char_anims.h"
#include "titles/birch/players/character.h"

// By frame index the stun frame and spark offset (a byte offset, 4 an entry).
const uint8_t BirchRiderFrameRemap[3][52] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 8, 8,
     8, 8, 0, 0, 0, 0, 0, 0, 0, 16, 12, 0, 4, 8, 12, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 8, 8,
     8, 8, 0, 0, 0, 0, 0, 0, 0, 16, 12, 0, 4, 8, 12, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 8, 8, 8, 8,
     0, 0, 0, 0, 16, 12, 0, 4, 8, 12, 16, 0, 4, 8, 12, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

const int16_t BirchRiderSparkOffsets[3][5][2] = {
    {{14, 48}, {20, 48}, {20, 48}, {27, 48}, {17, 58}},
    {{19, 48}, {26, 48}, {26, 48}, {19, 48}, {14, 48}},
    {{14, 56}, {20, 56}, {20, 56}, {20, 56}, {18, 56}},
};

// 2 where the power class changes, 4 where the look does, else 0.
const uint8_t BirchRiderLevelSteps[3][16] = {
    {0, 0, 2, 4, 0, 2, 0, 0, 4, 2, 0, 0, 4, 0, 2, 4},
    {0, 2, 4, 0, 2, 4, 0, 2, 4, 0, 0, 0, 0, 0, 2, 4},
    {0, 0, 2, 4, 0, 0, 2, 4, 0, 0, 2, 4, 0, 0, 2, 4},
};

namespace birch::chr {

using namespace birch::obj;
using namespace birch::pl;

namespace {

// The rider's fields besides the skeleton's.
constexpr uint32_t kAttackFlag = 93, kGait = kRideState, kPhase = kRideStep, kXAccel = kWork80, kStunTimer = 205;
// The rider's states (+3).
enum : uint8_t { kRide = 0, kAttack1 = 2, kAttack2 = 4, kLeap = 6, kForwardAttack = 8, kTurn = 10 };
// The mount's gaits the rider asks for.
enum : uint8_t { kGaitStand, kGaitForward, kGaitBackward, kGaitTurn, kGaitRear, kGaitLeap, kGaitLevel, kGaitBolt };

uint32_t A5() { return BirchA5(); }
bool Split(uint32_t p) { return rd8(p + kInReaction) != 0; }
uint32_t Look(uint32_t p) {
  const uint32_t look = rd8(p + kLook);
  return look < 5 ? look : 0;
}

// The entry (0-4) of the stun frames and spark offsets for the frame shown.
uint32_t RemapEntry(const Pl& x) {
  const uint32_t i = rd8(x.p + kFrameB39);
  return i < 52 ? BirchRiderFrameRemap[x.c.character][i] / 4 : 0;
}

// In a reaction the sprite shows a short frame of the stun set while the
// animation's frame bytes go on underneath.
void StunFrame(const Pl& x) {
  cpu.a0 = x.p;
  cpu.a4 = BirchRiderStunTable(x.c.character, RemapEntry(x));
  cpu.d0 = Look(x.p);
  birch_anim_select_short();
}

void Anim(const Pl& x, uint32_t role) {
  cpu.a0 = x.p;
  cpu.a4 = BirchRiderAnimTable(x.c.character, role);
  cpu.d0 = Look(x.p);
  if (!Split(x.p)) return birch_anim_select();
  birch_anim_select_sub();
  StunFrame(x);
}

void DrawTick(const Pl& x) {
  cpu.a0 = x.p;
  if (Split(x.p)) {
    birch_anim_tick_alt();
    StunFrame(x);
  } else {
    birch_anim_tick();
  }
  Show(x.p);
}

void Start(const Pl& x, uint32_t role) {
  Anim(x, role);
  Show(x.p);
}

// A countdown of the step timer: true while it runs.
bool Counting(uint32_t p) {
  const uint32_t t = (rd8(p + kTimer) - 1) & 0xFF;
  wr8(p + kTimer, t);
  return t != 0;
}

void AddX(uint32_t p, int32_t v) { wr32(p + kX, rd32(p + kX) + uint32_t(v)); }
int32_t Speed(uint32_t p, uint32_t field) { return int32_t(rd32(p + field)); }
int32_t Forward(uint32_t p, int32_t v) { return rd8(p + kFacing) != 0 ? -v : v; }

// ---- Leaving the mount -----------------------------------------------------------------------

enum class Exit { kJumpOff, kStopOff, kGrabbed, kKnockedOff };

void RaiseToSaddle(uint32_t p) { wr16(p + kYi, rd16(p + kYi) + 48); }

void Dismount(uint32_t p) {
  wr16(p + kRideLink, 0);
  for (uint32_t f : {kCarrier, kHitEffect, kSprintState, kInReaction, kHitTaken, kReaction, kStep2}) wr8(p + f, 0);
  RaiseToSaddle(p);
}

// The character's own way on: a jump off (6.5 up, sideways by the held
// bits), the launched knock-down, the grabbed state.
void JumpOff(const Pl& x) { JumpInit(x, Fx(6, 0x8000)); }

void Leave(const Pl& x, Exit how) {
  const uint32_t p = x.p, m = BirchHandleAddr(rd16(p + kRideLink));
  wr8(m + kVariant, 0);
  wr8(m + kHitEffect, 0);
  if (rd8(m + kGait) <= kGaitBackward) {
    if (how == Exit::kKnockedOff) {
      cpu.a0 = p;
      birch_attached_random_state();
    } else {
      wr8(m + kGait, how == Exit::kJumpOff ? kGaitBolt : how == Exit::kStopOff ? kGaitStand : kGaitRear);
      wr8(m + kPhase, 0);
      wr8(m + kStep, 0);
    }
  }
  switch (how) {
    case Exit::kJumpOff:
    case Exit::kStopOff:
      Dismount(p);
      return JumpOff(x);
    case Exit::kGrabbed:
      wr16(p + kRideLink, 0);
      for (uint32_t f : {kCarrier, kHitEffect, kSprintState}) wr8(p + f, 0);
      return HeldRun(x);
    case Exit::kKnockedOff:
      wr16(p + kRideLink, 0);
      wr8(p + kCarrier, 0);
      wr8(p + kHitEffect, 0);
      RaiseToSaddle(p);
      wr8(p + kReaction, 4);
      return KnockDownStart(x);
  }
}

// Out of vitality or out of time: the knock-out, which frees the mount.
void FallDead(const Pl& x) {
  RaiseToSaddle(x.p);
  KnockoutStart(x);
}

// A link that no longer leads to a mount ridden by this player ends the
// ride on the rider's side alone: the mount is somebody else's or free.
void StaleRide(const Pl& x) {
  const uint32_t p = x.p;
  DebugPrint("BIRCH: rider %04X: its mount link %04X is stale\n", BirchHandleOf(p), rd16(p + kRideLink));
  wr8(p + kStatus, 1);
  for (uint32_t f : {kLevelUpActive, kAttackFlag}) wr8(p + f, 0);
  Dismount(p);
  cpu.d5 = rd8(p + kInput);
  JumpOff(x);
}

// ---- Moving ------------------------------------------------------------------------------------

void Move(const Pl& x, uint32_t held) {
  const uint32_t p = x.p;
  const int32_t sx = Speed(p, kWalkSpeedX), sz = Speed(p, kWalkSpeedZ);
  const bool left = rd8(p + kFacing) != 0;
  uint32_t gait = kGaitStand;
  if (held & (kRight | kLeft)) {
    const bool right = (held & kRight) != 0;
    gait = right != left ? kGaitForward : kGaitBackward;
    AddX(p, right ? sx : -sx);
  } else if (held & (kDepthDown | kDepthUp)) {
    gait = kGaitForward;
  }
  if (held & kDepthDown) {
    wr32(p + kZ, rd32(p + kZ) + uint32_t(sz));
  } else if (held & kDepthUp) {
    wr32(p + kZ, rd32(p + kZ) - uint32_t(sz));
  }
  wr8(p + kGait, gait);
  const bool attacking = rd8(p + kAttackFlag) != 0;
  const uint32_t code = rd8(p + kAttackId);
  if (gait == kGaitStand) {
    if (!attacking && code != kCodeRideStand) return Start(x, kRideStand);
  } else if (!attacking && code != (gait == kGaitForward ? kCodeGait1 : kCodeGait2)) {
    Anim(x, gait == kGaitForward ? kRideForward : kRideBackward);
  }
  DrawTick(x);
}

// The double tap: the first tap the only new bit, toward the facing.
bool DoubleTap(uint32_t p, uint32_t held, uint32_t pressed) {
  return SprintDetect(p, held, pressed == FacingBit(p) ? pressed : 0);
}

// ---- The states ----------------------------------------------------------------------------------

void AttackStart(const Pl& x, uint32_t state, uint32_t role, uint32_t held) {
  wr8(x.p + kSubstate, state);
  wr8(x.p + kAttackFlag, 1);
  birch_sound(66);
  Anim(x, role);
  Move(x, held);
}

// A state's start: its step, the attack flag down, the gait and phase the
// mount is to take.
void Enter(uint32_t p, uint32_t state, uint32_t gait, uint32_t phase) {
  wr8(p + kSubstate, state);
  wr8(p + kStep, 0);
  wr8(p + kAttackFlag, 0);
  wr8(p + kGait, gait);
  wr8(p + kPhase, phase);
}

void ForwardAttackStart(const Pl& x) {
  Enter(x.p, kForwardAttack, kGaitRear, 1);
  Start(x, kRideForwardStart);
}

void LeapStart(const Pl& x) {
  const uint32_t p = x.p;
  Enter(p, kLeap, kGaitLeap, 0);
  wr8(p + kSprintState, 0);
  wr32(p + kVx, uint32_t(Forward(p, Fx(4))));
  wr32(p + kXAccel, 0);
  wr32(p + kVy, uint32_t(Fx(8)));
  Start(x, kRideLeap);
}

void TurnStart(const Pl& x) {
  const uint32_t p = x.p;
  const bool to_left = rd8(p + kFacing) == 0;
  Enter(p, kTurn, kGaitTurn, to_left ? 1 : 0);
  wr8(p + kFacing, to_left ? 0x20 : 0);
  Start(x, kRideTurn);
}

void LevelStart(const Pl& x);

void Ride(const Pl& x, uint32_t held, uint32_t pressed) {
  const uint32_t p = x.p, a5 = A5();
  if (rd8(p + kLevelUpPending) != 0) return LevelStart(x);
  if ((rd8(a5 + kStageTransition) & 1) || (rd8(a5 + kRoundEndByte) & 1)) return Leave(x, Exit::kStopOff);
  if (pressed & kSpecial) return Leave(x, Exit::kJumpOff);
  if (pressed & kAttack) {
    if (pressed & kJump) return Leave(x, Exit::kJumpOff);
    return AttackStart(x, kAttack1, kRideAttack1, held);
  }
  if (pressed & kJump) return TurnStart(x);
  if (DoubleTap(p, held, pressed)) return LeapStart(x);
  Move(x, held);
}

// Ends the attack on its last frame.
void AttackEnd(uint32_t p) {
  if (!ActionEnds(p)) return;
  wr8(p + kSubstate, kRide);
  wr8(p + kAttackFlag, 0);
}

void Attack1(const Pl& x, uint32_t held, uint32_t pressed) {
  const uint32_t p = x.p, tag = rd8(p + kFrameB38);
  // A second blow follows on a hit; the second button's at any opening.
  if (pressed & kAttack) {
    if (rd8(p + kHitGiven) != 0) return AttackStart(x, kAttack2, kRideAttack2, held);
  } else if ((pressed & kJump) && tag == 0) {
    return AttackStart(x, kAttack2, kRideAttack2, held);
  }
  if (pressed & kRight) {
    if (tag == 0 && rd8(p + kFacing) == 0) return ForwardAttackStart(x);
  } else if (pressed & kLeft) {
    if (tag == 0 && rd8(p + kFacing) != 0) return ForwardAttackStart(x);
  }
  if (Frozen(p)) return;
  AttackEnd(p);
  Move(x, held);
}

void Attack2(const Pl& x, uint32_t held) {
  if (Frozen(x.p)) return;
  AttackEnd(x.p);
  Move(x, held);
}

void Leap(const Pl& x, uint32_t pressed) {
  const uint32_t p = x.p;
  switch (rd8(p + kStep)) {
    case 0:
      if (FrameEnds(p)) wr8(p + kStep, 2);
      return DrawTick(x);
    case 2: {
      if (Frozen(p)) return;
      if (rd8(p + kAttackId) != 0) {
        if (pressed & kAttack) {
          birch_sound(66);
          Anim(x, kRideAttack1);
        }
      } else if (ActionEnds(p)) {
        Anim(x, kRideLeap);
      }
      AddX(p, Speed(p, kVx));
      wr32(p + kY, rd32(p + kY) + rd32(p + kVy));
      if (Speed(p, kVy) < 0 && Landed(p)) {
        wr8(p + kStep, 4);
        wr8(p + kPhase, 1);
        wr32(p + kY, 0);
        wr8(p + kTimer, 9);
        return Start(x, kRideLanding);
      }
      wr32(p + kVx, uint32_t(Speed(p, kVx) + Speed(p, kXAccel)));
      wr32(p + kVy, uint32_t(Speed(p, kVy) - 0x8000));
      FallLimit(p);
      return DrawTick(x);
    }
    case 4: {
      if (Frozen(p)) return;
      if (!Counting(p)) {
        wr8(p + kStep, 6);
        wr8(p + kTimer, 9);
      }
      const int32_t v = Speed(p, kVx) < 0 ? -Fx(1) : Fx(1);
      wr32(p + kVx, uint32_t(v));
      AddX(p, v);
      return DrawTick(x);
    }
    default:
      if (Frozen(p)) return;
      if (Counting(p)) {
        AddX(p, Speed(p, kVx));
      } else {
        wr8(p + kSubstate, kRide);
        wr8(p + kStep, 0);
      }
      return DrawTick(x);
  }
}

void ForwardAttack(const Pl& x, uint32_t pressed) {
  const uint32_t p = x.p, tag = rd8(p + kFrameB38);
  if (rd8(p + kStep) != 0) {
    if (Frozen(p)) return;
    if (ActionEnds(p)) {
      wr8(p + kSubstate, kRide);
      wr8(p + kStep, 0);
      wr8(p + kAttackFlag, 0);
    }
    return DrawTick(x);
  }
  if (pressed & kAttack) {
    // The first two characters' start takes blow A on its last frame alone.
    bool a = tag == 1, b = tag >= 2;
    if (x.c.character != 1 && rd8(p + kAttackId) == kCodeRideForwardStart) {
      a = (tag & 0x80) != 0;
      b = false;
    }
    if (a || b) {
      wr8(p + kStep, 2);
      wr8(p + kAttackFlag, 1);
      wr8(p + kPhase, 3);
      birch_sound(a ? 66 : 97);
      return Start(x, a ? kRideForwardA : kRideForwardB);
    }
  }
  if (ActionEnds(p)) {
    wr8(p + kStep, 2);
    wr8(p + kPhase, 2);
    return Start(x, kRideClose);
  }
  DrawTick(x);
}

void Turn(const Pl& x) {
  const uint32_t p = x.p;
  if (ActionEnds(p)) {
    wr8(p + kSubstate, kRide);
    wr8(p + kAttackFlag, 0);
  } else {
    AddX(p, Forward(p, Speed(p, kWalkSpeedX)));
  }
  DrawTick(x);
}

void StateStep(const Pl& x, uint32_t held, uint32_t pressed) {
  const uint32_t p = x.p, state = rd8(p + kSubstate);
  if (state != kRide) wr8(p + kSprintState, 0);
  switch (state) {
    case kRide: return Ride(x, held, pressed);
    case kAttack1: return Attack1(x, held, pressed);
    case kAttack2: return Attack2(x, held);
    case kLeap: return Leap(x, pressed);
    case kForwardAttack: return ForwardAttack(x, pressed);
    case kTurn: return Turn(x);
    default: return Show(p);
  }
}

// ---- The level-up while mounted --------------------------------------------------------------

void LevelEnd(const Pl& x) {
  const uint32_t p = x.p;
  wr8(p + kStatus, 1);
  wr8(p + kFlashTimer, 40);
  for (uint32_t f : {kLevelUpActive, kInReaction, kReaction, kSubstate, kStep, kStep2, kAttackFlag, kHitTaken})
    wr8(p + f, 0);
  RiderStart(x);
}

// The pose by +4: 0 a plain level-up, 2 where the power class changes
// (one long pose), 4 where the look does.
void LevelStep(const Pl& x) {
  const uint32_t p = x.p, pose = rd8(p + kStep);
  switch (rd8(p + kStep2)) {
    case 0:
      wr8(p + kStep2, 2);
      LevelUpCues(p, pose);
      wr8(p + kGait, kGaitLevel);
      wr8(p + kPhase, 0);
      wr8(p + kTimer, pose == 2 ? 33 : 37);
      return Start(x, kRideLevel1);
    case 2:
      if (Counting(p)) return DrawTick(x);
      wr8(p + kStep2, 4);
      LevelGain(x);
      if (pose == 2) {
        wr8(p + kTimer, 45);
        return DrawTick(x);
      }
      wr8(p + kTimer, 25);
      return Start(x, kRideLevel2);
    case 4:
      if (Counting(p)) return DrawTick(x);
      wr8(p + kStep2, 6);
      wr8(p + kPhase, 2);
      return Start(x, kRideClose);
    default:
      if (ActionEnds(p)) return LevelEnd(x);
      return DrawTick(x);
  }
}

void LevelStart(const Pl& x) {
  const uint32_t p = x.p;
  wr8(p + kSprintState, 0);
  LevelUpBegin(p, BirchRiderLevelSteps[x.c.character][(rd8(p + kLevel) + 1) & 15], true);
  LevelStep(x);
}

// ---- Hits ----------------------------------------------------------------------------------------

// The stun: 16 passes out of the hit passes in the stun frames; false
// while the hit stop holds the pass.
bool Stun(const Pl& x) {
  const uint32_t p = x.p;
  if (rd8(p + kStep2) == 0) {
    wr8(p + kStep2, 2);
    wr8(p + kStunTimer, 16);
    wr8(p + kStatus, 3);
    wr32(p + kFrameSub, rd32(p + kFrame));
    StunFrame(x);
    return true;
  }
  if (Frozen(p)) return false;
  const uint32_t t = (rd8(p + kStunTimer) - 1) & 0xFF;
  wr8(p + kStunTimer, t);
  if (t != 0) return true;
  wr8(p + kStatus, 1);
  for (uint32_t f : {kInReaction, kHitTaken, kReaction, kStep2}) wr8(p + f, 0);
  cpu.a0 = p;
  cpu.a4 = rd32(p + kFrameSub);
  birch_anim_set_frame_short();
  wr8(p + kFlashTimer, 10);
  return true;
}

}  // namespace

void RiderStart(const Pl& x) {
  wr8(x.p + kGait, kGaitStand);
  Start(x, kRideStand);
}

void RiderMain(const Pl& x) {
  const uint32_t p = x.p, a5 = A5();
  if (birch_rider_mount(p) == 0) return StaleRide(x);
  cpu.a0 = p;
  birch_player_portrait_step();
  if (rd8(a5 + kBanner) == 0) {
    cpu.a0 = p;
    birch_player_substate_step();
  }
  const int16_t* spark = BirchRiderSparkOffsets[x.c.character][RemapEntry(x)];
  if (VitalityDrop(p, spark[0], spark[1])) return FallDead(x);
  if (rd8(p + kLevelUpActive) != 0) return LevelStep(x);
  if (rd8(p + kHeld) != 0) return Leave(x, Exit::kGrabbed);
  if (rd8(p + kInReaction) != 0) {
    wr16(p + kInput, 0);
    wr8(p + kSprintState, 0);
    switch (rd8(p + kReaction)) {
      case 0:
        if (!Stun(x)) return;
        break;
      case 2:
      case 4: return Leave(x, Exit::kKnockedOff);
      default: return Show(p);
    }
  }
  const uint32_t clock = rd16(a5 + kFlowClock);
  if (clock == 8 || clock == 10) return FallDead(x);
  if (rd16(a5 + kStageTransition) != 0) wr16(p + kInput, 0);
  const uint32_t held = rd8(p + kInput), pressed = held & ~rd8(p + kInputPrev) & 0xFF;
  cpu.d5 = held;
  cpu.d6 = pressed;
  StateStep(x, held, pressed);
  const uint32_t flash = rd8(p + kFlashTimer);
  if (flash != 0) wr8(p + kFlashTimer, flash - 1);
}

}  // namespace birch::chr

uint32_t birch_rider_mount(uint32_t rider) {
  using namespace birch::obj;
  const uint32_t m = birch::chr::AuxObjectAt(rd16(rider + birch::chr::kRideLink));
  if (m == 0 || rd8(m + kStatus) == 0 || (rd8(m + kVariant) & 1) == 0) return 0;
  return rd16(m + kLink) == BirchHandleOf(rider) ? m : 0;
}

void birch_rider_start_c0() { birch::chr::RiderStart({cpu.a0, BirchCharData[0]}); }
void birch_rider_start_c1() { birch::chr::RiderStart({cpu.a0, BirchCharData[1]}); }
void birch_rider_start_c2() { birch::chr::RiderStart({cpu.a0, BirchCharData[2]}); }
void birch_rider_main_c0() { birch::chr::RiderMain({cpu.a0, BirchCharData[0]}); }
void birch_rider_main_c1() { birch::chr::RiderMain({cpu.a0, BirchCharData[1]}); }
void birch_rider_main_c2() { birch::chr::RiderMain({cpu.a0, BirchCharData[2]}); }
