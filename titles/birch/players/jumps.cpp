// The jumps: the jump start with its choice between mounting a ride
// object, the jump and the back move; the jump with its air steering, jump
// attack and landing (each character its own form); the back jump of
// characters 0 and 1 and character 2's back step.
#include "titles/birch/players/character.h"

namespace birch::chr {

using namespace birch::obj;

namespace {

int32_t SpeedByHeld(const int32_t (&table)[3], uint32_t held) {
  // Right and left together give none.
  const uint32_t i = held & 3;
  return i == 3 ? 0 : table[i];
}

void FacingFromHeld(uint32_t p, uint32_t held) {
  if (held & kRight) {
    wr8(p + kFacing, 0);
  } else if (held & kLeft) {
    wr8(p + kFacing, 0x20);
  }
}

void Fly(uint32_t p) {
  wr32(p + kX, rd32(p + kX) + rd32(p + kVx));
  wr32(p + kY, rd32(p + kY) + rd32(p + kVy));
}

// Falling and landed: back on the ground.
bool Touchdown(uint32_t p) {
  if (int32_t(rd32(p + kVy)) >= 0 || !Landed(p)) return false;
  wr32(p + kY, 0);
  wr8(p + kExtraDraw, 0);
  return true;
}

void Rise(uint32_t p, int32_t gravity, int32_t extra = 0) {
  wr32(p + kVy, rd32(p + kVy) - uint32_t(gravity) + uint32_t(extra));
  FallLimit(p);
}

// When the frame ends, back to idle; the frame ticks either way.
void IdleWhenFrameEnds(uint32_t p) {
  if (FrameEnds(p)) {
    wr8(p + kSubstate, 0);
    wr8(p + kStep, 0);
  }
  TickShow(p);
}

void TakeOff(uint32_t p) {
  if (FrameEnds(p)) {
    wr8(p + kStep, 2);
    wr8(p + kExtraDraw, 1);
  }
  TickShow(p);
}

// A ride object in reach: the aux array's record at the link.
uint32_t RideInReach(uint32_t p) { return rd8(p + kWork103) == 0 ? 0 : AuxObjectAt(rd16(p + kRideLink)); }

void JumpChar0(const Pl& x) {
  const uint32_t p = x.p, held = cpu.d5, pressed = cpu.d6;
  if (rd8(p + kStep) != 0) return ToIdle(p);
  if (Frozen(p)) return;
  FacingFromHeld(p, held);
  if (rd8(p + kAttackId) != 7 && (pressed & kAttack)) SelectAnim(x, kAnimJumpAttack);
  int32_t f = 0;
  if (rd8(p + kAttackId) == 7) {
    const uint32_t tag = rd8(p + kFrameB38);
    if (tag == 0 && FrameEnds(p)) birch_sound(66);
    // The last frame floats: it slows the rise and the fall alike.
    if (tag & 0x80) f = int32_t(rd32(p + kVy)) < 0 ? 6144 : -6144;
  }
  Fly(p);
  if (Touchdown(p)) {
    birch_sound(76);
    return ToIdle(p);
  }
  Rise(p, x.c.jump_gravity, f);
  TickShow(p);
}

void JumpChar1(const Pl& x) {
  const uint32_t p = x.p, held = cpu.d5, pressed = cpu.d6;
  switch (rd8(p + kStep)) {
    case 0: return TakeOff(p);
    case 2:
      if (Frozen(p)) return;
      FacingFromHeld(p, held);
      if (rd8(p + kAttackId) != 6 && (pressed & kAttack)) {
        birch_sound(66);
        SelectAnim(x, kAnimJumpAttack);
      }
      Fly(p);
      if (Touchdown(p)) {
        wr8(p + kStep, 4);
        birch_sound(76);
        SelectAnim(x, kAnimJumpLand);
        return Show(p);
      }
      Rise(p, x.c.jump_gravity);
      return TickShow(p);
    default: return IdleWhenFrameEnds(p);
  }
}

void JumpChar2(const Pl& x) {
  const uint32_t p = x.p, pressed = cpu.d6;
  switch (rd8(p + kStep)) {
    case 0:
      if (FrameEnds(p)) wr8(p + kTimer, 0);
      return TakeOff(p);
    case 2:
      // An attack in the air is kept for the landing.
      if (rd8(p + kTimer) == 0 && (pressed & kAttack)) wr8(p + kTimer, 1);
      Fly(p);
      if (Touchdown(p)) {
        cpu.a0 = p;
        birch_spawn_type13();
        birch_sound(76);
        if (rd8(p + kTimer) == 0) return ToIdleTick(p);
        wr8(p + kStep, 4);
        birch_sound(97);
        SelectAnim(x, kAnimLandAttack);
        return Show(p);
      }
      Rise(p, x.c.jump_gravity);
      return TickShow(p);
    default:
      if (Frozen(p)) return;
      if (ActionEnds(p)) return ToIdle(p);
      return TickShow(p);
  }
}

void BackJump(const Pl& x) {
  const uint32_t p = x.p;
  switch (rd8(p + kStep)) {
    case 0: return TakeOff(p);
    case 2:
      Fly(p);
      if (Touchdown(p)) {
        if (x.c.character == 0) {
          birch_sound(76);
          return ToIdle(p);
        }
        wr8(p + kStep, 4);
        birch_sound(66);
        birch_sound(76);
        SelectAnim(x, kAnimBackLand);
        return Show(p);
      }
      Rise(p, x.c.back_gravity);
      return TickShow(p);
    default:
      if (x.c.character == 0) return ToIdle(p);
      return IdleWhenFrameEnds(p);
  }
}

void BackStep(const Pl& x) {
  const uint32_t p = x.p;
  if (rd8(p + kStep) == 0) {
    if ((rd8(p + kFrameB38) & 0x80) == 0) {
      wr32(p + kX, rd32(p + kX) + rd32(p + kVx));
      return TickShow(p);
    }
    wr8(p + kStep, 2);
  }
  IdleWhenFrameEnds(p);
}

}  // namespace

uint32_t AuxObjectAt(uint32_t handle) {
  const uint32_t r = BirchHandleAddr(handle);
  const uint32_t first = BirchA5() + kAuxObjects;
  if (r < first || r >= first + 2 * kObjectBytes || (r - first) % kObjectBytes != 0) return 0;
  return r;
}

void JumpStart(const Pl& x) {
  const uint32_t p = x.p, held = cpu.d5;
  const uint32_t r = RideInReach(p);
  if (r != 0 && rd8(r + kVariant) == 0 && rd8(r + kRideState) == 0) {
    wr8(r + kRideSlot, rd8(p + kType));
    wr8(r + kVariant, 2);
    wr8(p + kCarrier, 2);
    wr8(p + kStatus, 3);
    wr8(p + kFlashTimer, 0);
    wr8(p + kInReaction, 1);
    wr8(p + kReaction, 6);
    wr8(p + kStep2, 0);
    return MountStep(x);
  }
  const uint32_t side = held & (kRight | kLeft);
  const bool back = (side == kRight && rd8(p + kFacing) != 0) || (side == kLeft && rd8(p + kFacing) == 0);
  if (back) return BackStart(x);
  JumpInit(x, x.c.jump_vy);
}

void JumpInit(const Pl& x, int32_t vy) {
  const uint32_t p = x.p, held = cpu.d5;
  wr8(p + kSubstate, 14);
  wr8(p + kStep, 0);
  FacingFromHeld(p, held);
  wr32(p + kVx, uint32_t(SpeedByHeld(x.c.jump_x, held)));
  wr32(p + kVy, uint32_t(vy));
  // Character 0 leaves the ground at once; the others after a take-off frame.
  if (x.c.character == 0) wr8(p + kExtraDraw, 1);
  SelectAnim(x, kAnimJump);
  Show(p);
}

void BackStart(const Pl& x) {
  const uint32_t p = x.p;
  wr8(p + kSubstate, 18);
  wr8(p + kStep, 0);
  if (x.c.character == 2) {
    wr32(p + kVx, uint32_t(rd8(p + kFacing) != 0 ? Fx(4) : -Fx(4)));
    SelectAnim(x, kAnimBackStep);
  } else {
    wr32(p + kVx, uint32_t(SpeedByHeld(x.c.back_x, cpu.d5)));
    wr32(p + kVy, uint32_t(x.c.back_vy));
    SelectAnim(x, kAnimBackJump);
  }
  Show(p);
}

void Jump(const Pl& x) {
  const uint32_t p = x.p;
  // A straight jump takes the first direction held in the air, and keeps it.
  if (rd32(p + kVx) == 0) wr32(p + kVx, uint32_t(SpeedByHeld(x.c.jump_x, cpu.d5)));
  switch (x.c.character) {
    case 0: return JumpChar0(x);
    case 1: return JumpChar1(x);
    default: return JumpChar2(x);
  }
}

void BackMove(const Pl& x) {
  if (x.c.character == 2) return BackStep(x);
  BackJump(x);
}

}  // namespace birch::chr
