// The ground attacks: the chain of three attacks and a finisher, the
// forward attack and the guard chosen by a direction, the turn attack, the
// guard's recovery stance, character 1's rising attack, character 0's hop
// attack, character 2's sprint with its attack, and the special attack that
// costs vitality only when it hits.
#include "shell/title/title_settings.h"
#include "titles/birch/players/character.h"

namespace birch::chr {

using namespace birch::obj;

namespace {

// Each move has a start, which sets kSubstate, kStep and the animation, and a run routine, which
// ticks it until it ends in idle or another move. Held buttons come in cpu.d5 and new presses in
// cpu.d6. In the attack chain a press only notes the follow-up in kStep, and the follow-up starts
// when the current animation is over; it also needs kHitGiven, so a miss breaks the chain. The
// special attack runs beside the effect object it starts.
void Begin(const Pl& x, uint32_t substate, Anim role, bool swing) {
  wr8(x.p + kSubstate, substate);
  wr8(x.p + kStep, 0);
  if (swing) birch_sound(66);
  SelectAnim(x, role);
  Show(x.p);
}

void FinisherStart(const Pl& x) { Begin(x, 8, kAnimFinisher, true); }
void RisingStart(const Pl& x) { Begin(x, 20, kAnimRising, true); }

// A right or left press chooses by the facing: toward it the forward
// attack, away from it the guard.
void DirectionMove(const Pl& x, uint32_t pressed) {
  const bool toward = (pressed & FacingBit(x.p)) != 0;
  if (toward) return ForwardStart(x);
  GuardStart(x);
}

bool Hit(uint32_t p) { return rd8(p + kHitGiven) != 0; }

// Takes input before the Frozen test, so a press counts even while the player is frozen. The chain
// is open on any frame once a hit is given, but the changes to another move need tag 0, the frames
// before the blow.
void Attack1Step0(const Pl& x) {
  const uint32_t p = x.p, held = cpu.d5, pressed = cpu.d6, tag = rd8(p + kFrameB38);
  bool rule3 = false;
  if (pressed & kAttack) {
    if (Hit(p)) {
      const bool facing_held = (held & FacingBit(p)) != 0;
      wr8(p + kStep, facing_held ? 4 : 2);
      // Enters again with the new step, so the follow-up is handled in this same pass.
      return Attack1(x);
    }
    // An attack press without a hit rules out the special in this pass, even if jump is pressed
    // with it.
    rule3 = true;
  }
  if (!rule3 && (pressed & kJump) && tag == 0 && SpecialAllowed(p)) return SpecialStart(x);
  bool rule5 = false;
  if (pressed & (kRight | kLeft)) {
    if (tag == 0) return DirectionMove(x, pressed);
    rule5 = true;
  }
  if (!rule5 && (pressed & kDepthDown) && x.c.character != 2 && tag == 0) {
    if (x.c.character == 1) return RisingStart(x);
    return HopStart(x);
  }
  if (Frozen(p)) return;
  if (tag == 2 && FrameEnds(p)) return ToIdle(p);
  TickShow(p);
}

// Waits for the attack's end, then goes on as `next`.
void ThenAtEnd(const Pl& x, void (*next)(const Pl&)) {
  // A frozen player neither ticks nor moves on to the next attack.
  if (Frozen(x.p)) return;
  if (ActionEnds(x.p)) return next(x);
  TickShow(x.p);
}

void Attack2Start(const Pl& x) { Begin(x, 4, kAnimAttack2, true); }
void Attack3Start(const Pl& x) { Begin(x, 6, kAnimAttack3, true); }

}  // namespace

void AttackStart(const Pl& x) {
  const uint32_t p = x.p, pressed = cpu.d6;
  // Attack together with jump asks for the special, which needs at least 2 points here; with 1
  // point the player walks instead of attacking.
  if (pressed & kJump) {
    if (int16_t(rd16(p + kVitality)) >= 2) return SpecialStart(x);
    return Walk(x);
  }
  // Checked before the directions, so an attack out of a turn is the turn attack whatever
  // direction is pressed.
  if (rd8(p + kAttackId) == kPoseTurn) return Begin(x, 12, kAnimTurnAttack, true);
  if (pressed & (kRight | kLeft)) return DirectionMove(x, pressed);
  if (x.c.character == 1 && (pressed & kDepthDown)) return RisingStart(x);
  Begin(x, 2, kAnimAttack1, true);
}

void ForwardStart(const Pl& x) { Begin(x, 10, kAnimForward, false); }

void GuardStart(const Pl& x) {
  // Guarding gives up what is left of the flash timer, and with it the weapon's blinking.
  wr8(x.p + kFlashTimer, 0);
  Begin(x, 16, kAnimGuard, false);
}

void Attack1(const Pl& x) {
  switch (rd8(x.p + kStep)) {
    case 0: return Attack1Step0(x);
    case 2: return ThenAtEnd(x, Attack2Start);
    default: return ThenAtEnd(x, FinisherStart);
  }
}

void Attack23(const Pl& x) {
  const uint32_t p = x.p, held = cpu.d5, pressed = cpu.d6;
  switch (rd8(p + kStep)) {
    case 0:
      if ((pressed & kAttack) && Hit(p)) {
        // Attack 3 (id 2) leads only to the finisher.
        const bool finisher = rd8(p + kAttackId) == 2 || (held & FacingBit(p)) != 0;
        wr8(p + kStep, finisher ? 4 : 2);
        return Attack23(x);
      }
      if (Frozen(p)) return;
      // After a hit the whole animation plays out, which leaves more time to press for the
      // follow-up. After a miss the end of the tag 2 frame is enough.
      if (Hit(p) ? ActionEnds(p) : rd8(p + kFrameB38) == 2 && FrameEnds(p)) return ToIdle(p);
      return TickShow(p);
    case 2: return ThenAtEnd(x, Attack3Start);
    default: return ThenAtEnd(x, FinisherStart);
  }
}

void Finisher(const Pl& x) {
  if (Frozen(x.p)) return;
  if (ActionEnds(x.p)) return ToIdle(x.p);
  TickShow(x.p);
}

void ForwardAttack(const Pl& x) {
  const uint32_t p = x.p;
  if (Frozen(p)) return;
  // The sound comes at the end of the tag 1 frame, since this move starts without the swing sound.
  if (rd8(p + kFrameB38) == 1 && FrameEnds(p)) birch_sound(97);
  if (ActionEnds(p)) {
    if (Hit(p)) {
      cpu.a0 = p;
      birch_player_face_expr2();
    }
    return ToIdle(p);
  }
  TickShow(p);
}

// The guard lasts only while attack and the direction away from the facing are both held; letting
// go of either returns to idle at once. Held through to the animation's end, it becomes the
// recovery stance for 80 passes.
void Guard(const Pl& x) {
  const uint32_t p = x.p, held = cpu.d5, pressed = cpu.d6;
  if (pressed & kJump) return JumpStart(x);
  const uint32_t away = FacingBit(p) == kRight ? kLeft : kRight;
  if ((held & kAttack) && (held & away)) {
    if (!ActionEnds(p)) return TickShow(p);
    wr8(p + kSubstate, 24);
    wr8(p + kTimer, 80);
    SelectAnim(x, kAnimGuardRecovery);
    return Show(p);
  }
  ToIdle(p);
}

void GuardRecovery(const Pl& x) {
  const uint32_t p = x.p;
  // Both buttons have to be newly pressed in the same pass; holding one and pressing the other
  // does not count.
  if ((cpu.d6 & (kAttack | kJump)) == (kAttack | kJump) && SpecialAllowed(p)) return SpecialStart(x);
  const uint32_t t = (rd8(p + kTimer) - 1) & 0xFF;
  wr8(p + kTimer, t);
  if (t == 0) return ToIdle(p);
  TickShow(p);
}

void RisingAttack(const Pl& x) {
  if (Frozen(x.p)) return;
  if (ActionEnds(x.p)) return JumpInit(x, Fx(5));
  TickShow(x.p);
}

void HopStart(const Pl& x) {
  const uint32_t p = x.p;
  wr8(p + kSubstate, 16);
  wr8(p + kStep, 2);
  wr32(p + kVy, uint32_t(Fx(5)));
  // The whole part -1 plus the fraction 0xC000 (0.75) makes -0.25, a slow fall against the upward
  // speed of 5.
  wr32(p + kGravity, uint32_t(Fx(-1, 0xC000)));
  wr32(p + kVx, uint32_t(rd8(p + kFacing) != 0 ? -Fx(1) : Fx(1)));
  wr8(p + kExtraDraw, 1);
  SelectAnim(x, kAnimHop);
  Show(p);
}

// Step 2 is the flight and step 4 the bounce after a hit. The step change lets the bounce happen
// only once, and only the bounce is held up by Frozen.
void Hop(const Pl& x) {
  const uint32_t p = x.p;
  if (rd8(p + kStep) == 2) {
    if (Hit(p) && rd8(p + kHitKind) != 5) {
      // Bounced off what it hit, back away from the facing.
      wr8(p + kStep, 4);
      cpu.a0 = p;
      cpu.d1 = 10;
      cpu.d2 = 24;
      cpu.d3 = 30;
      birch_spawn_spark();
      birch_sound(61);
      wr32(p + kVy, uint32_t(Fx(5)));
      wr32(p + kGravity, uint32_t(Fx(-1, 0xB800)));
      wr32(p + kVx, uint32_t(rd8(p + kFacing) != 0 ? Fx(1) : -Fx(1)));
      SelectAnim(x, kAnimHopBounce);
      return Show(p);
    }
  } else if (Frozen(p)) {
    return;
  }
  if (Fall(p)) return TickShow(p);
  // Only a bounced hop has its status set back to 1.
  if (rd8(p + kStep) != 2) wr8(p + kStatus, 1);
  wr8(p + kExtraDraw, 0);
  ToIdleTick(p);
}

void SprintStart(const Pl& x) {
  const uint32_t p = x.p;
  wr8(p + kSubstate, 20);
  wr8(p + kStep, 0);
  wr8(p + kTimer, 30);
  wr32(p + kVx, uint32_t(rd8(p + kFacing) != 0 ? -Fx(4, 0x8000) : Fx(4, 0x8000)));
  SelectAnim(x, kAnimSprint);
  Show(p);
}

void Sprint(const Pl& x) {
  const uint32_t p = x.p, held = cpu.d5, pressed = cpu.d6;
  if (rd8(p + kStep) != 0) {
    if (Fall(p)) return TickShow(p);
    wr8(p + kExtraDraw, 0);
    return ToIdleTick(p);
  }
  if (Hit(p)) {
    const uint32_t hit = BirchHandleAddr(rd16(p + kPartner));
    const uint32_t type = rd8(hit + kType);
    // Small pool C things (types 6-10) do not stop the sprint.
    if (rd8(hit + kPoolId) != kPoolIdC || type < 6 || type > 10) {
      wr8(p + kInReaction, 1);
      wr8(p + kReaction, 0);
      wr8(p + kStep2, 2);
      wr8(p + kStatus, 3);
      SelectAnim(x, kAnimStaggerA);
      return Show(p);
    }
  }
  if (pressed & kAttack) return Begin(x, 8, kAnimSprintAttack, true);
  if (pressed & kJump) return JumpInit(x, x.c.jump_vy);
  // The held buttons have to equal the sprint direction exactly, so one more button or direction
  // ends the sprint.
  if (held == rd8(p + kSprintDir)) {
    const uint32_t t = (rd8(p + kTimer) - 1) & 0xFF;
    wr8(p + kTimer, t);
    // The count drops before the move, so a timer of 30 gives 29 moves, at 4.5 each 130.5 in all.
    if (t != 0) {
      if ((rd8(BirchA5() + kGameFrameCounter) & 7) == 0) birch_sound(80);
      wr32(p + kX, rd32(p + kX) + rd32(p + kVx));
      const int32_t scroll = sx16(rd16(BirchA5() + kCameraX)), at = sx16(rd16(p + kXi));
      // With the camera at 100, the sprint goes on from 117 to 467. The move is already made when
      // this is tested, so the step over the border stays.
      if (at > scroll + 16 && at < scroll + 368) return TickShow(p);
    }
  }
  ToIdleTick(p);
}

void SpecialStart(const Pl& x) { SpecialBegin(x, 1, 0); }

void SpecialBegin(const Pl& x, uint32_t variant, uint32_t step) {
  const uint32_t p = x.p;
  // The effect copies the player's place and facing in this call; a0 and d1 are its arguments.
  cpu.a0 = p;
  cpu.d1 = variant;
  birch_player_attached_start();
  wr8(p + kStep, step);
  wr8(p + kSubstate, 22);
  wr8(p + kStatus, 3);
  birch_sound(81);
  SelectAnim(x, kAnimSpecial);
  Show(p);
}

void SpecialAttack(const Pl& x) {
  const uint32_t p = x.p;
  if (Frozen(p)) return;
  if (FrameEnds(p)) birch_sound(81);
  if (!ActionEnds(p)) return TickShow(p);
  // A step other than 0 marks a special that costs nothing and flashes for 120 passes. With step
  // 0, a miss costs nothing and sets no flash.
  if (rd8(p + kStep) != 0) {
    wr8(p + kFlashTimer, 120);
  } else if (Hit(p)) {
    wr8(p + kByte224, 255);
    wr8(p + kByte223, 0);
    if (!(rd8(BirchA5() + kGameKind) != 0 && IsUnlockableOn(7))) {
      // Never below 1 point.
      int32_t v = int16_t(rd16(p + kVitality)) - 12;
      if (v <= 0) v = 1;
      wr16(p + kVitality, uint32_t(v));
    }
    // The shown value follows at once, before the bar is drawn.
    wr16(p + kVitalityShown, rd16(p + kVitality));
    cpu.a0 = p;
    birch_hud_draw_vitality();
    wr8(p + kFlashTimer, 60);
    const uint32_t n = rd8(p + kSpecialCount);
    if (n != 0) wr8(p + kSpecialCount, n - 1);
  }
  wr8(p + kStatus, 1);
  ToIdleTick(p);
}

void Pose26(const Pl& x) {
  if (!ActionEnds(x.p)) return TickShow(x.p);
  wr8(x.p + kFlashTimer, 0);
  ToIdle(x.p);
}

}  // namespace birch::chr
