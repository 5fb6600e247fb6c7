// The character modules' skeleton: the display tails and the helpers every
// state uses, the top states with the five ways into play, the in-play
// frame's order of checks, the idle state with walking, turning and
// character 2's double-tap detector, the action states' table, and the
// three characters' instances over their own data.
#include "shell/title/title_settings.h"
#include "titles/birch/players/character.h"

namespace birch::chr {

using namespace birch::obj;

namespace {

// Start depths and walk-in targets are indexed by the record's type modulo 3, so each of the three
// slots walks to its own spot.
constexpr uint16_t kStartZ[3] = {36, 60, 84};
constexpr uint16_t kWalkInX[3] = {128, 160, 192};
// Pairs of X and Z by slot. X is relative to the scroll position, unlike the walk-in's targets,
// which are written as they stand.
constexpr uint16_t kDropInPlace[3][2] = {{176, 36}, {200, 60}, {224, 84}};
// Pairs of X and Z indexed by character, not by slot.
constexpr uint16_t kScenePlace[3][2] = {{208, 80}, {272, 68}, {312, 49}};

uint32_t A5() { return BirchA5(); }
uint32_t ScrollX() { return rd16(A5() + kCameraX); }

// Replaces only the low five bits of the attribute word and keeps the rest.
void SetPalette(uint32_t p, uint32_t palette) { wr16(p + kAttribute, (rd16(p + kAttribute) & ~0x1Fu) | (palette & 31)); }

bool AnyVisible() {
  for (uint32_t i = 0; i < 3; ++i)
    if (rd8(A5() + kPlayers + i * kPlayerBytes + kVisible) != 0) return true;
  return false;
}

// ---- Top state 0: into play ------------------------------------------------------------------

void WalkIn(const Pl& x, bool keep_vitality) {
  // The entry counts kStep through 0, 2, 4 and 6: set up, walk to the target, wait for the
  // standing animation's frame with tag 1, then wait out the timer. Status is 3 on the way and
  // becomes 1 only when top state 2 takes over. With `keep_vitality` the refill and the linked
  // spawn are left out and the final wait is 40 ticks instead of 120.
  const uint32_t p = x.p, slot = rd8(p + kType) % 3;
  switch (rd8(p + kStep)) {
    case 0:
      wr8(p + kStep, 2);
      wr8(p + kStatus, 3);
      wr8(p + kVisible, 1);
      ResetState(x);
      if (!keep_vitality) VitalityFull(p);
      PanelFull(p);
      if (!keep_vitality) {
        cpu.a0 = p;
        birch_spawn_type17_linked();
      }
      wr32(p + kStepTable, Addr(BirchWalkStepTable.data()));
      wr8(p + kDirection, 8);
      wr32(p + kY, 0);
      // Just left of 0, so that steps of 2.0 meet the target's snap window.
      wr32(p + kX, 0xFFFFFFE8u);
      wr32(p + kZ, uint32_t(kStartZ[slot]) << 16);
      // The target lies in the X speed's integer word, so nothing may write the X speed until the
      // walk has arrived.
      wr16(p + kWalkTargetX, kWalkInX[slot]);
      cpu.a0 = p;
      birch_player_attach_obj();
      WalkStart(x);
      return;
    case 2: {
      cpu.a0 = p;
      birch_obj_step_dir();
      const uint32_t target = rd16(p + kWalkTargetX);
      // The 16-bit wrap makes one unsigned test of a range on both sides: with target 128, X from
      // 125 to 131 gives 0 to 6 and snaps, while 124 wraps to 65535 and walks on.
      if (((rd16(p + kXi) - target + 3) & 0xFFFF) < 7) {
        wr32(p + kX, target << 16);
        wr8(p + kStep, 4);
        SelectAnim(x, kAnimStand);
        return Show(p);
      }
      return TickShow(p);
    }
    case 4:
      if (rd8(p + kFrameB38) == 1) {
        wr8(p + kStep, 6);
        wr8(p + kTimer, keep_vitality ? 40 : 120);
        return Show(p);
      }
      return TickShow(p);
    default: {
      const uint32_t t = (rd8(p + kTimer) - 1) & 0xFF;
      wr8(p + kTimer, t);
      if (t != 0) return Show(p);
      wr8(p + kTopState, 2);
      wr8(p + kSubstate, 0);
      wr8(p + kStep, 0);
      wr8(p + kStatus, 1);
      return TickShow(p);
    }
  }
}

// Falls from height 208 with an opening speed of -8.0 and -0.5 more each tick, without the fall
// limit. 17 steps cover 204, which leaves Y at 4; the 18th, of 16.5, takes Y to -12.5, where the
// landing test fires for each of the three start depths. The landing animation's end leads into
// the special attack instead of idle.
void DropIn(const Pl& x) {
  const uint32_t p = x.p, slot = rd8(p + kType) % 3;
  switch (rd8(p + kStep)) {
    case 0:
      wr8(p + kStep, 2);
      wr8(p + kStatus, 3);
      wr8(p + kVisible, 1);
      wr8(p + kSpecialCount, 5);
      ResetState(x);
      VitalityFull(p);
      PanelFull(p);
      wr8(p + kExtraDraw, 1);
      wr32(p + kX, (ScrollX() + kDropInPlace[slot][0]) << 16);
      wr32(p + kZ, uint32_t(kDropInPlace[slot][1]) << 16);
      wr32(p + kY, uint32_t(Fx(208)));
      wr32(p + kVy, uint32_t(Fx(-8)));
      wr32(p + kGravity, uint32_t(Fx(-1, 0x8000)));
      wr32(p + kVx, 0);
      birch_sound(102);
      SelectAnim(x, kAnimFall);
      return EntryShow(p);
    case 2:
      wr32(p + kY, rd32(p + kY) + rd32(p + kVy));
      // The test comes after the move and before gravity, and Y is set back to 0 because the last
      // step ends below the ground.
      if (Landed(p)) {
        wr8(p + kStep, 4);
        wr32(p + kY, 0);
        birch_sound(101);
        SelectAnim(x, kAnimDropLand);
        return EntryShow(p);
      }
      wr32(p + kVy, rd32(p + kVy) + rd32(p + kGravity));
      cpu.a0 = p;
      birch_anim_tick();
      return EntryShow(p);
    default:
      // Both end tests must run before the tick below, since they look for a frame time of 1, the
      // last tick before the frame changes.
      if (rd8(p + kFrameB38) == 1 && FrameEnds(p)) birch_sound(67);
      if (ActionEnds(p)) {
        wr8(p + kTopState, 2);
        wr8(p + kExtraDraw, 0);
        cpu.a0 = p;
        birch_player_attach_obj();
        cpu.a0 = p;
        birch_spawn_type17_linked();
        wr32(p + kWalkSpeedX, uint32_t(x.c.drop_x));
        wr32(p + kWalkSpeedZ, uint32_t(x.c.drop_z));
        wr8(p + kWalkCount, x.c.drop_count);
        // Play begins inside the special attack at step 2. The walk speeds and count are loaded
        // just before from the character's drop values.
        return SpecialBegin(x, 0, 2);
      }
      cpu.a0 = p;
      birch_anim_tick();
      return EntryShow(p);
  }
}

// Straight into play, idle, with the state reset.
void InPlayAt(const Pl& x, uint32_t status) {
  const uint32_t p = x.p;
  wr8(p + kStatus, status);
  wr8(p + kVisible, 1);
  wr8(p + kTopState, 2);
  wr8(p + kSubstate, 0);
  wr8(p + kStep, 0);
  ResetState(x);
}

// Sets neither a place nor the vitality: the player starts with what the record already holds.
void StartInPlace(const Pl& x) {
  const uint32_t p = x.p;
  InPlayAt(x, 1);
  PanelFull(p);
  cpu.a0 = p;
  birch_player_attach_obj();
  WalkStart(x);
  Show(p);
}

// Home and current place get the same values, by character. Only the integer words of X and Z are
// written.
void FixedPlace(const Pl& x) {
  const uint32_t p = x.p, c = x.c.character;
  InPlayAt(x, 3);
  VitalityFull(p);
  wr8(p + kTimer, 180);
  wr8(p + kFacing, 0x20);
  wr16(p + kXi, kScenePlace[c][0]);
  wr16(p + kZi, kScenePlace[c][1]);
  wr16(p + kHomeX, kScenePlace[c][0]);
  wr16(p + kHomeZ, kScenePlace[c][1]);
  cpu.a0 = p;
  birch_player_attach_obj();
  SelectAnim(x, kAnimDemoStand);
  Show(p);
}

void EnterPlay(const Pl& x) {
  const uint32_t p = x.p, kind = rd8(p + kSubstate);
  // During a stage change the entries wait off screen, at scroll X + 192.
  const bool first_step = kind == 6 || rd8(p + kStep) == 0;
  // A drop-in (kind 2) waits only while some player is visible; with none visible it starts even
  // during the stage change. Kind 8 does not wait at all.
  if (rd16(A5() + kStageTransition) != 0 && kind <= 6 && first_step && (kind != 2 || AnyVisible())) {
    wr16(p + kXi, ScrollX() + 192);
    return;
  }
  switch (kind) {
    case 0: return WalkIn(x, false);
    case 2: return DropIn(x);
    case 4: return WalkIn(x, true);
    case 6: return StartInPlace(x);
    case 8: return FixedPlace(x);
    default: return;
  }
}

// ---- Walking --------------------------------------------------------------------------------

void WalkAccel(const Pl& x) {
  const uint32_t p = x.p;
  // In any pose but walking, such as the turn, the slow speeds and the count are loaded again each
  // tick, so acceleration starts over after a turn.
  if (rd8(p + kAttackId) != kPoseWalk) {
    wr32(p + kWalkSpeedX, uint32_t(x.c.reset_x));
    wr32(p + kWalkSpeedZ, uint32_t(x.c.reset_z));
    wr8(p + kWalkCount, x.c.reset_count);
    return;
  }
  const uint32_t n = rd8(p + kWalkCount);
  if (n == 0) return;
  wr8(p + kWalkCount, n - 1);
  if (n - 1 == 20) {
    wr32(p + kWalkSpeedX, uint32_t(Fx(2)));
    wr32(p + kWalkSpeedZ, uint32_t(Fx(0, 0xC000)));
  } else if (n - 1 == 0) {
    wr32(p + kWalkSpeedX, uint32_t(x.c.top_x));
    wr32(p + kWalkSpeedZ, uint32_t(x.c.top_z));
  }
}

// With both depth bits held the two moves cancel out.
void MoveDepth(uint32_t p, uint32_t held) {
  if (held & kDepthDown) wr32(p + kZ, rd32(p + kZ) + rd32(p + kWalkSpeedZ));
  if (held & kDepthUp) wr32(p + kZ, rd32(p + kZ) - rd32(p + kWalkSpeedZ));
}

void ActionDispatch(const Pl& x) {
  const uint32_t p = x.p, c = x.c.character, s = rd8(p + kSubstate);
  // Any sub-state but idle forgets a double tap, so the detector starts from 0 when the player is
  // idle again.
  if (c == 2 && s != 0) wr8(p + kSprintState, 0);
  switch (s) {
    case 0: return Idle(x);
    case 2: return Attack1(x);
    case 4:
    case 6: return Attack23(x);
    case 8:
    case 12: return Finisher(x);
    case 10: return ForwardAttack(x);
    case 14: return Jump(x);
    // Character 0 uses sub-state 16 for two moves: step 0 goes to Guard and later steps to Hop.
    case 16: return c == 0 && rd8(p + kStep) != 0 ? Hop(x) : Guard(x);
    case 18: return BackMove(x);
    // The same sub-state number means a different move for each character, so code that writes 20
    // must know whose record it holds.
    case 20: return c == 0 ? BackMove(x) : c == 1 ? RisingAttack(x) : Sprint(x);
    case 22: return SpecialAttack(x);
    case 24: return GuardRecovery(x);
    case 26:
      if (c == 2) return Pose26(x);
      return Show(p);
    default: return Show(p);
  }
}

}  // namespace

// ---- Display tails and helpers ----------------------------------------------------------------

Pl PlayerOf(uint32_t p) { return {p, BirchCharData[rd8(p + pl::kCharacter) % 3]}; }

// While the flash timer runs, palette 0 replaces the body's on one frame in four. a0 is loaded
// again before the second call, so the collision routine need not keep it.
void Show(uint32_t p) {
  const bool blink = rd8(p + kFlashTimer) != 0 && (rd8(A5() + kGameFrameCounter) & 3) == 0;
  SetPalette(p, blink ? 0 : rd8(p + pl::kBodyPalette));
  cpu.a0 = p;
  birch_bg_collide();
  cpu.a0 = p;
  birch_obj_link_display3();
}

void TickShow(uint32_t p) {
  // A record that never had a frame has nothing to count.
  if (rd32(p + kFrame) != 0) {
    cpu.a0 = p;
    birch_anim_tick();
  }
  Show(p);
}

// Unlike Show, this runs no background collision and ignores the flash timer.
void EntryShow(uint32_t p) {
  SetPalette(p, 31);
  cpu.a0 = p;
  birch_obj_link_display3();
}

bool SelectAnim(const Pl& x, Anim role) {
  const uint32_t table = BirchCharAnimTables[x.c.character][role];
  if (table == 0) return false;
  const uint32_t look = rd8(x.p + pl::kLook);
  cpu.a0 = x.p;
  cpu.a4 = table;
  // The tables have five links, so a look of 5 or more falls back to the first.
  cpu.d0 = look < 5 ? look : 0;
  birch_anim_select();
  return true;
}

// The time is 1 on the frame's last tick, so ask before birch_anim_tick and not after it.
bool FrameEnds(uint32_t p) { return rd16(p + kFrameTime) == 1; }
bool ActionEnds(uint32_t p) { return (rd8(p + kFrameB38) & 0x80) != 0 && FrameEnds(p); }

void ToIdle(uint32_t p) {
  wr8(p + kSubstate, 0);
  Show(p);
}

void ToIdleTick(uint32_t p) {
  wr8(p + kSubstate, 0);
  TickShow(p);
}

// Spends one tick of the hit stop and has already shown the player when it returns true, so the
// caller must return without showing again.
bool Frozen(uint32_t p) {
  const uint32_t n = rd8(p + kHitEffect);
  if (n == 0) return false;
  wr8(p + kHitEffect, n - 1);
  Show(p);
  return true;
}

// Clears the flags that would divert InPlay or Idle, among them 92 (riding), 124 (held), 212 and
// 219 (level-up), and the links at 60 and 216 as words. Offsets 2, 3 and 4 are not in the lists,
// and callers that set the state first depend on that.
void ResetState(const Pl& x) {
  const uint32_t p = x.p;
  for (uint32_t at : {5u, 31u, 219u, 212u, 93u, 45u, 108u, 109u, 103u, 102u, 92u, 204u, 213u, 177u, 97u, 124u, 215u,
                      222u, 223u, 225u, 127u})
    wr8(p + at, 0);
  for (uint32_t at : {98u, 60u, 216u}) wr16(p + at, 0);
  wr8(p + kByte224, 255);
  // 0 is a real attack id, the chain's first, so 255 stands for none here.
  wr8(p + kAttackIdLast, 255);
  if (x.c.character == 2) wr8(p + kSprintState, 0);
}

// All three words must change together: InPlay takes any difference between the vitality and its
// shown copy as a hit and would spawn a spark after a refill.
void VitalityFull(uint32_t p) {
  for (uint32_t at : {kVitalityMax, kVitality, kVitalityShown}) wr16(p + at, kVitalityFull);
}

void PanelFull(uint32_t p) {
  for (Routine r : {birch_hud_draw_face, birch_hud_draw_name, birch_hud_draw_label, birch_hud_draw_strip,
                    birch_hud_draw_score, birch_hud_draw_vitality, birch_hud_draw_counter2, birch_hud_draw_counter}) {
    cpu.a0 = p;
    r();
  }
}

void WalkStart(const Pl& x) {
  wr32(x.p + kWalkSpeedX, uint32_t(x.c.walk_x));
  wr32(x.p + kWalkSpeedZ, uint32_t(x.c.walk_z));
  wr8(x.p + kWalkCount, x.c.walk_count);
  SelectAnim(x, kAnimWalk);
}

// The carry out of 32 bits tells that Y is below 0 but not further below than Z is deep. With Z
// 60, Y -3.0 gives 0x003C0000 + 0xFFFD0000, which carries; Y +3.0 does not. A step that took Y
// below -Z would miss the landing.
bool Landed(uint32_t p) { return uint64_t(rd32(p + kZ)) + rd32(p + kY) > 0xFFFFFFFFull; }

void FallLimit(uint32_t p) {
  // The word at +2 is the integer part, rounded down: -8.5 reads as -9 and is limited, while
  // exactly -8.0 passes.
  if (sx16(rd16(p + kVy + 2)) < -8) wr32(p + kVy, uint32_t(Fx(-8)));
}

namespace {

bool FallWith(uint32_t p, bool saddle) {
  wr32(p + kX, rd32(p + kX) + rd32(p + kVx));
  wr32(p + kY, rd32(p + kY) + rd32(p + kVy));
  // Landing is tested only on the way down, so a jump that starts at or below the landing height
  // can leave it.
  if (int32_t(rd32(p + kVy)) < 0) {
    if (!saddle && Landed(p)) {
      wr32(p + kY, 0);
      return false;
    }
    // The saddle is 48 above the ground.
    if (saddle && rd32(p + kZ) + rd32(p + kY) < rd32(p + kZ) + uint32_t(Fx(48))) return false;
  }
  wr32(p + kVy, rd32(p + kVy) + rd32(p + kGravity));
  FallLimit(p);
  return true;
}

}  // namespace

bool Fall(uint32_t p) { return FallWith(p, false); }
bool FallToSaddle(uint32_t p) { return FallWith(p, true); }

bool SpecialAllowed(uint32_t p) {
  // The unlockable counts only when the game kind is not 0. Vitality is compared as signed, so a
  // negative value fails.
  return (rd8(A5() + kGameKind) != 0 && IsUnlockableOn(7)) || int16_t(rd16(p + kVitality)) >= 2;
}

uint32_t FacingBit(uint32_t p) { return rd8(p + kFacing) != 0 ? kLeft : kRight; }

// ---- The top states ----------------------------------------------------------------------------

void CharMain(const Pl& x) {
  const uint32_t p = x.p;
  // The input word is copied before the dispatch, so every top state sees this tick's input.
  wr16(p + pl::kInput, rd16(cpu.a1));
  switch (rd8(p + kTopState)) {
    case 0: return EnterPlay(x);
    case 2: return InPlay(x);
    case 4: return Knockout(x);
    case 6: return OutOfPlay(x);
    case 8: return Parked(x);
    default: return;
  }
}

// The order of the checks is the priority: ending, riding, vitality, level-up, round end, hold,
// reaction, the flow clock, and only then the player's own actions. Each sequence returns at once,
// so the flow clock's knock-out waits until those above it are over.
void InPlay(const Pl& x) {
  const uint32_t p = x.p, a5 = A5();
  if (rd8(a5 + kEndingFlag) != 0) return EndingRun(x);
  if (rd8(p + kCarrier) == 1) return Ride(x);
  cpu.a0 = p;
  birch_player_portrait_step();
  if (rd8(a5 + kBanner) == 0) {
    cpu.a0 = p;
    birch_player_substate_step();
  }
  if (rd16(p + kVitality) != rd16(p + kVitalityShown)) {
    // The shown copy is brought level first, so one change sets off its spark, sounds and panel
    // update only once.
    wr16(p + kVitalityShown, rd16(p + kVitality));
    const bool first_look = rd8(p + pl::kLook) == 0;
    cpu.a0 = p;
    cpu.d1 = first_look ? 2 : 0;
    cpu.d2 = 0;
    cpu.d3 = 41;
    birch_spawn_spark();
    for (Routine r : {birch_obj_post_hit2, birch_hud_draw_vitality, birch_player_face_expr1}) {
      cpu.a0 = p;
      r();
    }
    birch_sound(first_look ? 60 : 59);
    // The knock-out comes before the checks below, so a player hit to 0 during a level-up or a
    // hold still falls. Sound 35 plays only for a survivor.
    if (rd16(p + kVitality) == 0) return KnockoutStart(x);
    birch_sound(35);
  }
  if (rd8(p + kLevelUpActive) != 0) return LevelUpRun(x);
  if (rd8(p + pl::kRoundEndActive) != 0) return RoundEndRun(x);
  if (rd8(p + pl::kHeld) != 0) return HeldRun(x);
  if (rd8(p + kInReaction) != 0) return ReactionRun(x);
  const uint32_t clock = rd16(a5 + kFlowClock);
  if (clock == 8 || clock == 10) return KnockoutStart(x);
  // Clearing the input during a stage change makes an idle player stand instead of walk or attack.
  if (rd16(a5 + kStageTransition) != 0) wr16(p + pl::kInput, 0);
  cpu.d5 = rd8(p + pl::kInput);
  // Keeps bits held now but not on the last tick: held 0x11 after 0x01 gives 0x10, a fresh attack
  // press with right still held.
  cpu.d6 = cpu.d5 & ~rd8(p + pl::kInputPrev) & 0xFF;
  ActionDispatch(x);
  const uint32_t flash = rd8(p + kFlashTimer);
  // Counts down after the states have shown the player with this tick's value, and only on ticks
  // that get as far as the dispatch.
  if (flash != 0) wr8(p + kFlashTimer, flash - 1);
}

void Idle(const Pl& x) {
  // The display tail's collision may use d5 and d6: the detector after the
  // walk reads them as they came.
  const uint32_t p = x.p, a5 = A5(), held = cpu.d5 & 0xFF, pressed = cpu.d6;
  if (rd8(p + kLevelUpPending) != 0) return LevelUpStart(x);
  if (rd16(a5 + kStageTransition) & 1) return RoundEndStart(x, 0);
  if (rd8(a5 + kRoundEndByte) & 1) return RoundEndStart(x, 1);
  // Special wins over attack, and attack over jump. Without 2 points of vitality the press only
  // walks, and an attack or jump pressed on the same tick is dropped.
  if (pressed & kSpecial) {
    if (int16_t(rd16(p + kVitality)) >= 2) return SpecialStart(x);
    return Walk(x);
  }
  if (pressed & kAttack) return AttackStart(x);
  if (pressed & kJump) return JumpStart(x);
  Walk(x);
  if (x.c.character == 2 && SprintDetect(p, held, pressed)) SprintStart(x);
}

void Walk(const Pl& x) {
  const uint32_t p = x.p, held = cpu.d5;
  // Right wins when both sides are held.
  const uint32_t side = (held & kRight) ? kRight : (held & kLeft) ? kLeft : 0;
  if (side != 0) {
    const uint32_t facing = side == kRight ? 0 : 0x20;
    if (rd8(p + kFacing) != facing) {
      wr8(p + kFacing, facing);
      SelectAnim(x, kAnimTurn);
    }
    const uint32_t pose = rd8(p + kAttackId);
    // The turn is left to play out; starting the walk here would cut it off on the next tick.
    if (pose != kPoseWalk && pose != kPoseTurn) WalkStart(x);
    WalkAccel(x);
    const uint32_t speed = rd32(p + kWalkSpeedX);
    wr32(p + kX, side == kRight ? rd32(p + kX) + speed : rd32(p + kX) - speed);
    MoveDepth(p, held);
    return TickShow(p);
  }
  if (held & (kDepthDown | kDepthUp)) {
    if (rd8(p + kAttackId) != kPoseWalk) WalkStart(x);
    WalkAccel(x);
    // Without a side held, down wins over up instead of cancelling it as in the sideways walk.
    MoveDepth(p, (held & kDepthDown) ? kDepthDown : kDepthUp);
    return TickShow(p);
  }
  if (rd8(p + kAttackId) != kPoseStand) {
    SelectAnim(x, kAnimStand);
    return Show(p);
  }
  TickShow(p);
}

// State 0 waits for a tap, 2 for its release, 4 for the second tap, and 6 means found. A
// `continue` always follows a return to state 0, whose case returns, so the loop ends and the same
// tick's press can open a new tap.
bool SprintDetect(uint32_t p, uint32_t held, uint32_t pressed) {
  for (;;) {
    const uint32_t state = rd8(p + kSprintState);
    const uint32_t dir = rd8(p + kSprintDir);
    const uint32_t timer = rd8(p + kSprintTimer);
    switch (state) {
      case 0:
        // The press must be the direction alone; right pressed together with attack (0x11) does
        // not count.
        if (pressed == kRight || pressed == kLeft) {
          wr8(p + kSprintState, 2);
          wr8(p + kSprintDir, pressed);
          wr8(p + kSprintTimer, 16);
        }
        return false;
      case 2:
        if (held == 0) {
          wr8(p + kSprintState, 4);
          wr8(p + kSprintTimer, 16);
          return false;
        }
        if (held == dir) {
          // A first tap held for 16 further ticks is dropped as a plain walk.
          wr8(p + kSprintTimer, timer - 1);
          if (timer - 1 == 0) wr8(p + kSprintState, 0);
          if (timer - 1 != 0) return false;
          continue;
        }
        wr8(p + kSprintState, 0);
        continue;
      case 4:
        // After the release tick, up to 15 neutral ticks may pass before the direction is held
        // again; the 16th drops the tap.
        if (held == dir) {
          wr8(p + kSprintState, 6);
          return true;
        }
        if (held != 0) {
          wr8(p + kSprintState, 0);
          continue;
        }
        wr8(p + kSprintTimer, timer - 1);
        if (timer - 1 == 0) wr8(p + kSprintState, 0);
        return false;
      default: return true;
    }
  }
}

void OutOfPlay(const Pl& x) {
  const uint32_t p = x.p;
  // Sub-state 2 is the signal to come back; until then the player is kept at scroll X + 192.
  if (rd8(p + kSubstate) != 2) {
    wr16(p + kXi, ScrollX() + 192);
    return;
  }
  // Picks the way back: the walk-in of kind 4 if a stage change runs with someone visible,
  // otherwise the drop-in. Kind 4 does not refill the vitality itself, so it is filled here.
  const uint32_t kind = rd16(A5() + kStageTransition) != 0 && AnyVisible() ? 4 : 2;
  ResetState(x);
  VitalityFull(p);
  PanelFull(p);
  wr8(p + kTopState, 0);
  // A 16-bit write, so it clears both the step and the second step after it.
  wr16(p + kStep, 0);
  wr8(p + kSubstate, kind);
}

void Parked(const Pl&) {}

}  // namespace birch::chr

// Each instance takes its data from the entry called, not from the record's character byte as
// PlayerOf does.
void birch_player_char_main_c0() { birch::chr::CharMain({cpu.a0, BirchCharData[0]}); }
void birch_player_char_main_c1() { birch::chr::CharMain({cpu.a0, BirchCharData[1]}); }
void birch_player_char_main_c2() { birch::chr::CharMain({cpu.a0, BirchCharData[2]}); }

const Routine BirchPlayerModuleTable[3] = {birch_player_char_main_c0, birch_player_char_main_c1,
                                           birch_player_char_main_c2};

void birch_player_show() { birch::chr::Show(cpu.a0); }
void birch_player_tick_show() { birch::chr::TickShow(cpu.a0); }
