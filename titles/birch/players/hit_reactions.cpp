// How a player takes a hit: the stagger (broken by the special attack when
// it is allowed), the knock-back, the knock-down with its lying time and
// get-up, and the guard block's push; and the mount onto a ride object,
// which the hit check's reaction kind 6 runs too.
#include "titles/birch/players/character.h"

namespace birch::chr {

using namespace birch::obj;

namespace {

// The reaction thresholds T0-T2 of the player's power class.
uint32_t Threshold(uint32_t p, uint32_t i) {
  const uint32_t row = rd32(p + pl::kHitThresholds);
  // A player with no threshold row gets 0 for each threshold, so even an impact of 0 reaches T2:
  // Stagger then picks animation B, and KnockBack turns into a knock-down.
  return row != 0 ? rd8(row + i) : 0;
}

// Signs a speed against the facing: with facing 0, Fx(3) becomes -Fx(3), and with 0x20 it stays
// positive. kFacing must therefore be final before this is called.
int32_t Away(uint32_t p, int32_t speed) { return rd8(p + kFacing) != 0 ? speed : -speed; }

// Only loads the velocities and the gravity; the movement comes from the Fall calls on later
// ticks, and callers set kExtraDraw themselves.
void Fly(uint32_t p, int32_t vx, int32_t vy) {
  wr32(p + kVx, uint32_t(vx));
  wr32(p + kVy, uint32_t(vy));
  wr32(p + kGravity, uint32_t(Fx(-1, 0xB800)));
}

void ClearReaction(uint32_t p) {
  for (uint32_t at : {kHitTaken, kInReaction, kReaction, kSubstate, kStep, kStep2}) wr8(p + at, 0);
}

void Stagger(const Pl& x) {
  const uint32_t p = x.p;
  if (rd8(p + kExtraDraw) != 0) {
    // In the air the stagger knocks the player down, facing the attacker.
    wr8(p + kFacing, rd8(BirchHandleAddr(rd16(p + kPartner)) + kFacing) ^ 0x20);
    wr8(p + kReaction, 4);
    return KnockDownStart(x);
  }
  // Only buttons that went down this tick count, so attack and jump must be pressed on the same
  // tick. The test comes before the Frozen check, so the special can also break a frozen stagger.
  const uint32_t pressed = rd8(p + pl::kInput) & ~rd8(p + pl::kInputPrev);
  if ((pressed & (kAttack | kJump)) == (kAttack | kJump) && SpecialAllowed(p)) {
    for (uint32_t at : {kHitTaken, kInReaction, kReaction, kStep2, kHitEffect}) wr8(p + at, 0);
    return SpecialStart(x);
  }
  if (rd8(p + kStep2) == 0) {
    wr8(p + kStep2, 2);
    wr8(p + kStatus, 3);
    const uint32_t impact = rd8(p + kImpact);
    // The two animations alternate over the bands. With thresholds 10, 20 and 30, impact 5 gives
    // A, 15 gives B, 25 gives A and 30 gives B.
    const bool b = impact < Threshold(p, 0) ? false : impact < Threshold(p, 1) ? true : impact >= Threshold(p, 2);
    SelectAnim(x, b ? kAnimStaggerB : kAnimStaggerA);
    return Show(p);
  }
  if (Frozen(p)) return;
  if (ActionEnds(p)) return ReactionEnd(p, 8);
  TickShow(p);
}

void KnockBack(const Pl& x) {
  const uint32_t p = x.p;
  if (rd8(p + kStep2) == 0) {
    const uint32_t impact = rd8(p + kImpact);
    // The same bands that give Stagger its animation A stay a knock-back; the others become a
    // knock-down. With thresholds 10, 20 and 30, impacts 5 and 25 knock back, 15 and 30 knock
    // down.
    const bool back = impact < Threshold(p, 0) || (impact >= Threshold(p, 1) && impact < Threshold(p, 2));
    if (!back) {
      wr8(p + kReaction, 4);
      return KnockDownStart(x);
    }
    wr8(p + kStep2, 2);
    wr8(p + kStatus, 3);
    wr8(p + kExtraDraw, 1);
    Fly(p, Away(p, Fx(3)), Fx(2, 0x8000));
    SelectAnim(x, kAnimKnockBack);
    return Show(p);
  }
  if (Frozen(p)) return;
  if (Fall(p)) return TickShow(p);
  wr8(p + kExtraDraw, 0);
  ReactionEnd(p, 20);
}

void Dust(uint32_t p) {
  cpu.a0 = p;
  birch_spawn_type13();
  birch_sound(94);
}

// Steps run 2 (thrown), 4 (bounce), 6 (lying), 8 (getting up); character 0 adds step 10, the fall
// that ends its hop.
void KnockDown(const Pl& x) {
  const uint32_t p = x.p, c = x.c.character;
  switch (rd8(p + kStep2)) {
    case 0: return KnockDownStart(x);
    case 2:
      if (Frozen(p)) return;
      if (Fall(p)) return TickShow(p);
      wr8(p + kStep2, 4);
      // The bounce keeps the sideways speed of the throw and renews only the upward speed.
      Fly(p, int32_t(rd32(p + kVx)), Fx(2, 0x8000));
      Dust(p);
      SelectAnim(x, kAnimBounce);
      return Show(p);
    case 4: {
      if (Fall(p)) return TickShow(p);
      wr8(p + kStep2, 6);
      wr8(p + kExtraDraw, 0);
      Dust(p);
      birch_rand_byte();
      const uint32_t look = rd8(p + pl::kLook);
      // The low four bits of the random byte pick one of 16 lying times from the row for the
      // player's look; a look of 5 or more uses row 0.
      wr8(p + kTimer, x.c.down_time[look < 5 ? look : 0][cpu.d0 & 15]);
      SelectAnim(x, kAnimLying);
      return Show(p);
    }
    case 6: {
      // The count is a byte tested after the decrement: 1 ends on the next tick, while 0 would
      // wrap to 255 and last 256 ticks.
      const uint32_t t = (rd8(p + kTimer) - 1) & 0xFF;
      wr8(p + kTimer, t);
      if (t != 0) return TickShow(p);
      wr8(p + kStep2, 8);
      if (c == 0) {
        // Character 0 hops up, toward its facing.
        wr8(p + kExtraDraw, 1);
        Fly(p, -Away(p, Fx(1, 0x8000)), Fx(5));
      }
      SelectAnim(x, kAnimGetUp);
      return Show(p);
    }
    case 8:
      if (c == 0) {
        // Fall is not called in this step, so the hop speed loaded in step 6 waits until the frame
        // tagged 1 has ended.
        if (rd8(p + kFrameB38) == 1 && FrameEnds(p)) wr8(p + kStep2, 10);
        return TickShow(p);
      }
      if (!ActionEnds(p)) return TickShow(p);
      wr8(p + kFlashTimer, 60);
      wr8(p + kStatus, 1);
      ClearReaction(p);
      SelectAnim(x, kAnimStand);
      return Show(p);
    default:
      if (Fall(p)) return TickShow(p);
      wr8(p + kExtraDraw, 0);
      return ReactionEnd(p, 60);
  }
}

void GuardBlock(const Pl& x) {
  const uint32_t p = x.p;
  if (rd8(p + kStep2) == 0) {
    wr8(p + kStep2, 2);
    cpu.a0 = p;
    cpu.d1 = 7;
    cpu.d2 = uint32_t(int32_t(x.c.guard_spark_x));
    cpu.d3 = uint32_t(int32_t(x.c.guard_spark_y));
    birch_spawn_spark();
    cpu.a0 = p;
    birch_obj_post_hit2();
    birch_sound(61);
    wr32(p + kVx, uint32_t(Away(p, Fx(5))));
    wr8(p + kTimer, 7);
    wr8(p + kWork47, 0);
    if (rd8(p + kAttackId) == kPoseTurn) {
      SelectAnim(x, kAnimGuardImpact);
      return Show(p);
    }
    return TickShow(p);
  }
  if (Frozen(p)) return;
  // The timer starts at 7, so the push is applied on seven unfrozen ticks, 7 × Fx(5) in all; a
  // nonzero kWork47 holds the player in place while the count goes on.
  if (!(rd8(p + kWork47) != 0 && rd8(p + kTimer) <= 8)) wr32(p + kX, rd32(p + kX) + rd32(p + kVx));
  const uint32_t t = (rd8(p + kTimer) - 1) & 0xFF;
  wr8(p + kTimer, t);
  if (t != 0) return TickShow(p);
  wr8(p + kStatus, 1);
  ClearReaction(p);
  wr8(p + kFlashTimer, 80);
  ToIdle(p);
}

}  // namespace

void ReactionRun(const Pl& x) {
  const uint32_t p = x.p;
  if (x.c.character == 2) wr8(p + kSprintState, 0);
  switch (rd8(p + kReaction)) {
    case 0: return Stagger(x);
    case 2: return KnockBack(x);
    case 4: return KnockDown(x);
    case 6: return MountStep(x);
    case 8: return GuardBlock(x);
    default: return Show(p);
  }
}

void ReactionEnd(uint32_t p, uint32_t flash) {
  wr8(p + kStatus, 1);
  ClearReaction(p);
  wr8(p + kFlashTimer, flash);
  SelectAnim(PlayerOf(p), kAnimStand);
  Show(p);
}

// Does not write kReaction, so a caller coming from another reaction must set it to 4 first.
// Starting at step 2 lets KnockDown carry on with the fall on the next tick.
void KnockDownStart(const Pl& x) {
  const uint32_t p = x.p;
  wr8(p + kStep2, 2);
  wr8(p + kStatus, 3);
  wr8(p + kExtraDraw, 1);
  wr8(p + kImpact, 0);
  Fly(p, Away(p, Fx(3)), Fx(4, 0x8000));
  SelectAnim(x, kAnimKnockDown);
  Show(p);
}

void MountStep(const Pl& x) {
  const uint32_t p = x.p, r = BirchHandleAddr(rd16(p + kRideLink));
  // Character 0 has no take-off step: its step 2 is the others' step 4.
  uint32_t step = rd8(p + kStep2);
  // Without this mapping, character 0 would wait for a take-off frame to end before falling toward
  // the saddle.
  if (x.c.character == 0 && step == 2) step = 4;
  switch (step) {
    case 0:
      wr8(p + kStep2, 2);
      wr32(p + kVy, uint32_t(Fx(6)));
      wr32(p + kGravity, uint32_t(Fx(-1, 0xB800)));
      // The jump heads toward the ride object; at equal X it goes left.
      if (sx16(rd16(p + kXi)) < sx16(rd16(r + kXi))) {
        wr8(p + kFacing, 0);
        wr32(p + kVx, 0x4000);
      } else {
        wr8(p + kFacing, 0x20);
        wr32(p + kVx, uint32_t(Fx(-1, 0xC000)));
      }
      if (x.c.character == 0) wr8(p + kExtraDraw, 1);
      SelectAnim(x, kAnimMountJump);
      return Show(p);
    case 2:
      if (FrameEnds(p)) {
        wr8(p + kStep2, 4);
        wr8(p + kExtraDraw, 1);
      }
      return TickShow(p);
    default:
      break;
  }
  if (FallToSaddle(p)) return TickShow(p);
  wr8(p + kTopState, 2);
  wr8(p + kStatus, 1);
  wr8(p + kCarrier, 1);
  wr8(p + kExtraDraw, 0);
  wr8(p + kFacing, rd8(r + kFacing));
  for (uint32_t at : {kX, kY, kZ}) wr32(p + at, rd32(r + at));
  // The player already holds the ride object's handle; this completes the link in the other
  // direction.
  wr16(r + kRideLink, BirchHandleOf(p));
  // JumpStart accepts only a ride object whose variant and ride state are both 0, so these values
  // keep it from being mounted again while occupied.
  wr8(r + kVariant, 1);
  wr8(r + kRideState, 5);
  for (uint32_t at : {96u, 3u, 4u, 5u, 93u, 94u, 95u, 45u, 108u, 109u, 103u, 102u, 97u, 124u, 215u, 127u, 257u})
    wr8(p + at, 0);
  for (uint32_t at : {98u, 216u}) wr16(p + at, 0);
  wr8(p + kAttackIdLast, 255);
  wr8(p + kFlashTimer, 60);
  cpu.a0 = p;
  birch_player_sync_attached();
  RiderStart(x);
}

}  // namespace birch::chr
