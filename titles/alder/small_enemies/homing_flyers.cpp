// List C kinds 12, 13 and 14: the homing flyers, the parts that ride on a
// carrier (a wheel and two hit parts the carrier ends by clearing their
// bits) and the heavy flyer with its decorative part.
#include "titles/alder/small_enemies/small_enemies.h"

using namespace kit;

// ---- Kind 12: homing flyer --------------------------------------------------------------------

namespace {

// These are offsets into the current object's record, which B, W, L and their setters read and
// write. kWait paces the steering, times the pauses and, once the flyer is shot down, becomes the
// explosion timer, so each new phase has to load it afresh.
constexpr uint32_t kWait = 0x21, kTurns = 0x50, kChosen = 0x51, kSpeedSteps = 0x52, kPointX = 0x70, kPointY = 0x72;

// A value of 2 means the second player alone and 3 means both, where one random bit decides.
// Everything else, zero included, falls back to the first record, so the caller gets a record even
// with nobody in play and has to test the resolved link later.
uint32_t ChoosePlayer() {
  switch (PlayersInPlay()) {
    case 2:
      return Record(1);
    case 3:
      return Record(Random() & 1);
    default:
      return Record(0);
  }
}

// The argument is what remains of a count that starts at 14, so low numbers are the fast end.
// SpeedStep decrements before it looks up: the first six steps (13 down to 8) stay at 0x300, the
// seventh (7) gives 0x320, and the last two (1 and 0) give 0x380.
uint32_t SpeedOfStep(uint32_t step) {
  return step <= 1 ? 0x380 : step <= 3 ? 0x360 : step <= 5 ? 0x340 : step <= 7 ? 0x320 : 0x300;
}
// Selects a step table but leaves the velocity alone, so callers run Velocity() right after it.
// Once the count is zero the last table stays in force.
void SpeedStep() {
  if (B(kSpeedSteps) == 0) return;
  SetB(kSpeedSteps, B(kSpeedSteps) - 1);
  SetTable(alder_step_table32(SpeedOfStep(B(kSpeedSteps))));
}

void FlyerSetUp() {
  Call(alder_se_56);
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 32);
  // A count of 1 runs out on the next call, so the first homing frame steers at once instead of
  // waiting a full interval.
  SetB(kWait, 1);
  SetB(kSpeedSteps, 14);
  static constexpr uint8_t kTurnTable[5] = {16, 18, 20, 22, 24};
  const uint32_t level = Level();
  // The number of turns is what limits the homing. Level 10 gives 20 turns; at one turn every 4
  // frames in HomingStep that is 80 frames of pursuit, after which the flyer flies straight on.
  SetB(kTurns, kTurnTable[level <= 4 ? 0 : level <= 9 ? 1 : level <= 12 ? 2 : level <= 14 ? 3 : 4]);
  if (B(kObjSubKind) == 1) {
    SetW(kObjHitPoints, 100);
    SetB(kObjDirection, 21);
    SetTable(alder_step_table32(0x500));
    Velocity();
    // Sub-kind 1 fixes its player here, while the other sub-kinds leave kChosen at 0 and pick one
    // in HomingStep.
    SetW(kObjLink, alder_link_of(ChoosePlayer()));
  } else {
    SetW(kObjHitPoints, 20);
    SetB(kObjFlash, 0);
    SetB(kObjDirection, 22);
    SetB(kChosen, 0);
    SetTable(alder_step_table32(0x300));
    // Zero velocity holds the flyer still until HomingStep has aimed it for the first time.
    SetL(kObjVelX, 0);
    SetL(kObjVelY, 0);
  }
  Script(alder_kind_script(12, 0));
}

// Once every 4 frames while turns are left: toward the point, then the
// chosen player, one step at a time, speeding up.
void HomingStep() {
  if (CountDown(kWait)) {
    SetB(kWait, 4);
    if (B(kTurns) != 0) {
      // The stored point is the default target and is replaced below once a player has been
      // chosen.
      int32_t x = SW(kPointX), y = SW(kPointY);
      bool aim = true;
      if (B(kChosen) == 0) {
        // Passing to the left of the point ends the approach. The added 2 takes sub-kind 0 from
        // Sub 0 into its pause in Flyer0. kChosen stays set, so this happens once per flyer.
        if (Px() < x) {
          SetB(kChosen, 1);
          SetW(kObjLink, alder_link_of(ChoosePlayer()));
          SetSub(Sub() + 2);
        }
      }
      // Tested again rather than as an else, so the frame that picks a player already aims at that
      // player. Turns are spent from here on, not on the way to the point, and one is spent even
      // when the link resolves to nothing; the flyer then keeps its heading and speed.
      if (B(kChosen) != 0) {
        SetB(kTurns, B(kTurns) - 1);
        const uint32_t player = Link(kObjLink);
        aim = player != 0;
        if (aim) {
          x = Px(player);
          y = Py(player);
        }
      }
      if (aim) {
        // Direction and table must both be updated before Velocity(), which turns them into the
        // new speed.
        SetB(kObjDirection, TurnToward(B(kObjDirection), Aim(x, y)));
        SpeedStep();
        Velocity();
      }
    }
  }
  // Movement runs every frame, outside the steering interval, so the flyer carries on in a
  // straight line when its turns are used up.
  MoveVelocity();
  Script(alder_direction_script(B(kObjDirection)));
}

void FlyerEnd() {
  HitSmall();
  Flash();
  Call(alder_obj_cull_0);
}

// Sub 0 approaches the point, 2 sets up the pause, 4 waits 60 frames on the spot and 6 homes on
// the player. HomingStep makes the move from 0 to 2; it can't repeat in 6 because kChosen is
// already set.
void Flyer0() {
  switch (Sub()) {
    case 0:
    case 6:
      HomingStep();
      break;
    case 2:
      SetSub(4);
      SetB(kObjActive, 0x83);
      SetB(kWait, 60);
      Script(alder_kind_script(12, 1));
      break;
    case 4:
      Anim();
      if (CountDown(kWait)) {
        SetSub(6);
        SetB(kObjActive, 0x81);
        SetB(kWait, 1);
        // After the pause the flyer snaps straight to the player's direction instead of turning
        // one step. If the player is gone it keeps its old heading. The wait of 1 above makes
        // HomingStep steer on the next frame.
        if (const uint32_t player = Link(kObjLink)) SetB(kObjDirection, AimAt(player));
      }
      break;
  }
  FlyerEnd();
}

// Sub-kind 1 climbs off the top and drops back in above its player.
void Flyer1() {
  const uint32_t player = Link(kObjLink);
  switch (Sub()) {
    case 0:
      MoveVelocity();
      // Vertical positions grow downwards, so zero or less is the top edge. The flyer then waits
      // 30 frames without moving.
      if (Py() <= 0) {
        SetSub(2);
        SetB(kObjActive, 2);
        SetB(kWait, 30);
      }
      break;
    case 2:
      if (CountDown(kWait)) {
        SetSub(4);
        SetB(kObjActive, 0x81);
        SetB(kObjDirection, 0);
        SetTable(alder_step_table32(0x100));
        // Re-entry is at the top edge in line with the player, or at the flyer's own x if the
        // player is gone.
        Place(cpu.a6, player != 0 ? Px(player) : Px(), 0);
        SetB(kWait, 1);
      }
      break;
    case 4:
      if (CountDown(kWait)) {
        SetB(kWait, 6);
        if (B(kTurns) != 0 && player != 0) {
          SetB(kTurns, B(kTurns) - 1);
          const uint32_t d = AimAt(player);
          // Speed is gained only while the heading already matches the player. The first gain is a
          // big one, from the re-entry table 0x100 to 0x300. This branch moves, draws and checks
          // hits itself and returns, so that the MoveVelocity() further down doesn't move the
          // flyer twice in a frame.
          if (d == B(kObjDirection)) {
            SpeedStep();
            Velocity();
            MoveVelocity();
            Script(alder_direction_script(d));
            HitSmall();
            return Flash();
          }
          // Out of line with the player, it turns one step and keeps the current table, so a flyer
          // that has to keep correcting stays slow.
          SetB(kObjDirection, TurnToward(B(kObjDirection), d));
          Velocity();
        }
      }
      MoveVelocity();
      Call(alder_obj_cull_0);
      break;
  }
  Script(alder_direction_script(B(kObjDirection)));
  HitSmall();
  Flash();
}

// The one-off part needs Sub to be 0 on entry. It loads kWait with 49 and sets Sub to 2, and later
// calls just run the explosion on that timer.
void FlyerDown() {
  if (Sub() != 0) return ExplodeTick(kWait);
  SetSub(2);
  SetB(kObjActive, 2);
  SetB(kObjPriority, 39);
  SetW(kObjPalette, 0);
  Score(0x0100);
  SetB(kWait, 49);
  Call(alder_se_76);
  Script(alder_explosion_script());
}

}  // namespace

void alder_kind_c12() {
  switch (State()) {
    case 0:
      return FlyerSetUp();
    case 2:
      switch (B(kObjSubKind)) {
        case 0:
          return Flyer0();
        case 1:
          return Flyer1();
        default:
          // The remaining sub-kinds home without a pause. HomingStep still adds 2 to Sub when it
          // picks a player, but nothing on this path reads it.
          HomingStep();
          return FlyerEnd();
      }
    case 4:
      return FlyerDown();
    case 6:
      return alder_obj_free_c();
  }
}

// ---- Kind 13: carried parts ---------------------------------------------------------------------

namespace {

// kCarrierMode is used in two records: in the carrier it is the current mode, in a part it is the
// mode last seen, and a difference between them tells the part to restart its script. kPartBits is
// read from the carrier, not from the part.
constexpr uint32_t kMode = 0x3b, kCarrierMode = 0x50, kPartBits = 0x58, kLastPosition = 0x5a, kCount = 0x21;
// The video-memory word the wheel writes when it is set up.
constexpr uint32_t kWheelVideoWord = 0x4e7a6;

void WheelSetUp() {
  wr16(WorkRamAddr(kWheelVideoWord), 0x2dce);
  SetState(2);
  SetB(kObjActive, 2);
  SetB(kObjPriority, 0);
  SetB(kObjVisible, 1);
  SetB(kCount, 8);
  SetW(kLastPosition, uint32_t(Px()));
  SetB(kCarrierMode, 0);
  Script(alder_kind_script(13, 0));
}

// The wheel turns as it travels over the stage.
void Wheel() {
  const uint32_t carrier = Link(kObjLink);
  // State 4 is enough to remove a wheel, because alder_kind_c13 lets it fall through to the free.
  if (carrier == 0 || State(carrier) >= 6) return SetState(4);
  SetB(kObjVisible, B(carrier, kObjVisible));
  if (B(kObjVisible) == 0) return;
  CopyPos(cpu.a6, carrier);
  // Screen x plus stage progress gives a position on the stage, so the wheel turns when the
  // carrier moves and also when the stage scrolls under it. The mask keeps the sum in 16 bits.
  const uint32_t position = (W(kObjXInt) + rd16(cpu.a5 + kStageProgress)) & 0xffff;
  // The difference is unsigned. From 100, a move to 101 is too small and is left to add up, 102
  // animates, and 99 gives 0xffff and animates as well. The last position is stored only when the
  // wheel turns, so slow forward travel isn't lost.
  if (((position - W(kLastPosition)) & 0xffff) > 1) {
    Anim();
    SetW(kLastPosition, position);
  }
  if (B(carrier, kCarrierMode) != B(kCarrierMode)) {
    Script(alder_kind_script(13, 0));
    SetB(kCarrierMode, B(carrier, kCarrierMode));
  }
}

// Mode 2 is the front part, with carrier bit 8 and an explosion 64 to the right. Any other
// non-zero mode is the second part, with bit 4 and 64 to the left.
bool Front() { return B(kMode) == 2; }
uint32_t PartScript() { return alder_kind_script(13, Front() ? 1 : 2); }

void HitPartSetUp() {
  SetState(2);
  // The priority the part was created with is an input here. A value of 10 becomes 21 for the
  // front part and 22 for the other, which keeps the two apart.
  SetB(kObjPriority, (2 * B(kObjPriority) + (Front() ? 1 : 2)) & 0xff);
  SetB(kObjActive, 0x83);
  SetB(kObjVisible, 1);
  SetW(kObjPalette, 0);
  SetB(kCarrierMode, 0);
  Script(PartScript());
}

void HitPart() {
  const uint32_t carrier = Link(kObjLink);
  if (carrier == 0) return SetState(6);
  // The bit is checked before the carrier's state, so a part whose bit has been cleared explodes
  // even if the carrier is ending too. A part whose bit is still set goes to state 6 with its
  // carrier and is freed without explosion or score.
  if ((B(carrier, kPartBits) & (Front() ? 8 : 4)) == 0) {
    SetState(4);
    SetB(kObjOwner, B(carrier, kObjOwner));
    return;
  }
  if (State(carrier) >= 6) return SetState(6);
  SetB(kObjVisible, B(carrier, kObjVisible));
  if (B(kObjVisible) == 0) return;
  CopyPos(cpu.a6, carrier);
  if (B(carrier, kCarrierMode) != B(kCarrierMode)) {
    SetB(kCarrierMode, B(carrier, kCarrierMode));
    Script(PartScript());
  }
  // Copied on every visible frame, so a palette change on the carrier shows on its parts as well.
  SetW(kObjPalette, W(carrier, kObjPalette));
}

void HitPartDown() {
  const uint32_t carrier = Link(kObjLink);
  if (Sub() == 0) {
    Call(alder_se_75);
    SetSub(2);
    if (carrier != 0) SetB(kObjOwner, B(carrier, kObjOwner));
    Score(0x1000);
    SetW(kObjPalette, 0);
    return Explode(kCount, 49);
  }
  // The explosion rides along with the carrier: at carrier position 200, 150 the front part burns
  // at 264, 102. With the carrier gone it stays where it last was.
  if (carrier != 0) Place(cpu.a6, Px(carrier) + (Front() ? 64 : -64), Py(carrier) - 48);
  ExplodeTick(kCount);
}

}  // namespace

void alder_kind_c13() {
  const bool wheel = B(kMode) == 0;
  switch (State()) {
    case 0:
      return wheel ? WheelSetUp() : HitPartSetUp();
    case 2:
      return wheel ? Wheel() : HitPart();
    case 4:
      if (!wheel) return HitPartDown();
      [[fallthrough]];
    case 6:
      return alder_obj_free_c();
  }
}

// ---- Kind 14: heavy flyer ---------------------------------------------------------------------

namespace {

// kTimer20 is a word, so it also covers the byte at 0x21.
constexpr uint32_t kTimer20 = 0x20, kEntryEnd = 0x50, kOffsetX = 0x54, kOffsetY = 0x56;

void HeavySetUp() {
  SetB(kObjFlash, 0);
  SetState(2);
  SetB(kObjVisible, 1);
  SetB(kObjPriority, 44);
  const uint32_t level = Level();
  SetW(kObjHitPoints, level <= 4 ? 240 : level <= 9 ? 280 : level <= 13 ? 360 : 480);
  // The entry run ends 144 pixels left of the start: 400 gives 256. A start below 144 gives a
  // negative end, which is why HeavyFly reads it as signed.
  SetW(kEntryEnd, uint32_t(Px() - 144));
  SetB(kObjDirection, 24);
  SetTable(alder_step_table32(level <= 4    ? 0x260
                              : level <= 8  ? 0x280
                              : level <= 11 ? 0x2c0
                              : level <= 13 ? 0x300
                              : level == 14 ? 0x320
                                            : 0x340));
  Velocity();
  Script(alder_kind_script(14, 0));
  // Without a free object the flyer simply goes without its ornament. The non-zero kMode written
  // below is what sends the new object to Ornament() in alder_kind_c14, and the link is how it
  // finds its flyer.
  if (!Take(alder_obj_alloc_c)) return;
  const uint32_t part = cpu.a4;
  wr8(part + kObjActive, 0x83);
  wr8(part + kObjKind, 14);
  wr8(part + kMode, 2);
  wr8(part + kObjPriority, 0x2b);
  CopyPos(part, cpu.a6);
  wr16(part + kObjLink, alder_link_of(cpu.a6));
}

void HeavyFly() {
  if (Sub() == 0) {
    MoveVelocity();
    if (Px() <= SW(kEntryEnd)) {
      SetSub(2);
      SetW(kTimer20, 14);
      Script(alder_kind_script(14, 1));
    }
  } else {
    SetW(kTimer20, W(kTimer20) - 1);
    // The timer has to pass below zero, so a load of 14 gives a new aim every 15 frames.
    if (SW(kTimer20) < 0) {
      SetW(kTimer20, 14);
      Call(alder_pick_player_a1);
      const uint32_t d = AimAt(cpu.a1);
      // Direction 24 is straight left, and the heading is held to one step either side of it. A
      // player at direction 12 gives 23, slightly up; one at 30 or 3 gives 25, slightly down. The
      // flyer therefore keeps going left even after it has passed its target.
      SetB(kObjDirection, d == 24 ? 24 : (d >= 8 && d <= 23) ? 23 : 25);
      Velocity();
    }
    MoveVelocity();
    Call(alder_obj_cull_64);
    Anim();
  }
  HitSmall();
  Flash();
}

void HeavyDown() {
  if (Sub() == 0) {
    Call(alder_se_76);
    SetSub(2);
    SetW(kObjPalette, 0);
    // No points are given while the wipe flag is set; the explosion runs either way.
    if (alder_kind2_state.wipe == 0) Score(0x1000);
    SetW(kTimer20, 50);
    Script(alder_explosion_script());
  }
  if (CountDownW(kTimer20)) SetState(6);
  Anim();
}

void Ornament() {
  const uint32_t flyer = Link(kObjLink);
  switch (State()) {
    case 0:
      SetB(kObjActive, 2);
      SetB(kObjVisible, 1);
      SetState(2);
      SetW(kOffsetX, 16);
      SetW(kOffsetY, 12);
      // On this first frame the position still equals the flyer's, copied at creation, so the
      // offset can be added to it directly. Later frames start from the flyer's own position,
      // otherwise the offset would add up.
      Place(cpu.a6, Px() + 16, Py() + 12);
      return Script(alder_kind_script(14, 2));
    case 2:
      if (MainGone(flyer)) return SetState(6);
      Place(cpu.a6, Px(flyer) + SW(kOffsetX), Py(flyer) + SW(kOffsetY));
      return Anim();
    default:
      return alder_obj_free_c();
  }
}

}  // namespace

void alder_kind_c14() {
  if (B(kMode) != 0) return Ornament();
  RunStates(HeavySetUp, HeavyFly, HeavyDown);
}
