// ILEX's diver, type 2: a flier that dives in, turns through 16 directions
// towards the player a few times, rising away between the strikes, fires
// sideways or down while a missile record is free, and leaves; never
// below y 54. Variant 0 first searches a path of points for one in view
// (consecutive ones from opposite ends), appears there and dives from it;
// variant 1 comes straight down and never fires.
#include <initializer_list>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/enemies/enemy_steps.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/helpers.h"

using namespace ilexenemy;

namespace {

// The phase's frames (the path's side for a cycler), the turn counter,
// the turn interval (16-bit for a cycler: its next leg), the path's points
// left, the turn mode (16-bit for a cycler: its point), the fired flag,
// the fire-allowed flag (a cycler's legs left), the fire countdown, the
// dive-fire block, the missile's facing, the target direction, the target
// y (16-bit), the strike count, the phase's start, the second move table
// (16-bit), the shape flag (slow turns), the copy of the variant.
constexpr uint32_t kPhase = 22, kTurnCount = 23, kTurnInterval = 24, kNextLeg = 24, kPoints = 26, kTurnMode = 27,
                   kPoint = 27, kFired = 28, kFireAllowed = 29, kLegsLeft = 29, kFireCount = 30, kDiveBlock = 31,
                   kMissileFacing = 33, kTarget = 34, kTargetY = 35, kStrikes = 37, kPhaseStart = 40,
                   kSecondMoves = 41, kShape = 43, kVariantCopy = 44;
// These lie outside the records and are shared by all divers: the end the last search started from
// and the point where the last one appeared.
constexpr uint32_t kLastSide = 0x1577, kLastPointY = 0x1574, kLastPointX = 0x1578;
constexpr int16_t kFloorY = 54;
constexpr uint8_t kLegs = 9, kStrikeCount = 4, kFastTurn = 10, kHum = 11, kMissileKind = 8;

void SetScript(uint32_t handle, uint32_t script) { ilex_anim_set(script, handle); }
// Variants 0 and 2: no collisions yet, the common set-up, facing away
// from the player's side with the script for it, the turns' moves second.
void FromTheSide(uint32_t handle, uint32_t right_script, uint32_t left_script) {
  // Doubling turns an active value of 1 into 2; Type2Dive puts it back to 1 after 32 frames.
  Set(handle, kActive, Get(handle, kActive) * 2u);
  Type2InitCommon(handle);
  const bool right = RightOfPlayer(handle);
  Set(handle, kFacing, right ? 1 : 0);
  SetScript(handle, right ? left_script : right_script);
  ilex_wr16(R(handle) + kSecondMoves, ilexrom::kDiverTurns);
  Set(handle, kShape, 0);
}
// A strike's hold: the frames its four turns take at its turn interval.
void StrikeHold(uint32_t handle) { Set(handle, kPhase, 4u * Get(handle, kTurnInterval) + 1u); }

}  // namespace

// Gives 80 to 111 frames, so the dive always outlasts the 32 frames after which Type2Dive switches
// collisions on.
void Type2PickDiveTime(uint32_t handle) { Set(handle, kPhase, (ArcadeRandom() & 31) + 80u); }

void Type2PickRiseTime(uint32_t handle) {
  // The mask 0x2F leaves out bit 4, so the random part is 0 to 15 or 32 to 47, and the rank adds
  // its high nibble: random 0x3A and rank 0x25 read entry 42 + 2 = 44.
  Set(handle, kPhase, ilex_rd8(ilexrom::kDiverRiseTimes + (ArcadeRandom() & 0x2F) + ilex_rd8(ilexmap::kRank) / 16));
}

void Type2InitCommon(uint32_t handle) {
  // ilex_enemy_shot_test writes 1 into kVariant when a hit costs points, so later steps must ask
  // the copy which variant this is.
  Set(handle, kVariantCopy, Get(handle, kVariant));
  Set(handle, kKind, 0);
  ilex_wr16(R(handle) + kMoveTable, ilexrom::kDiverEntry);
  Set(handle, kStrikes, kStrikeCount);
  Set(handle, kTurnMode, 2);
  ilex_wr16(R(handle) + kTargetY, ilex_rd16(ilexmap::kPlayerY));
  ilex_enter_state(handle, 1);
}

void Type2Drift(uint32_t handle) {
  ilex_obj_move_by_own_table(handle);
  // The clamp comes after the move, so whichever step called, y is back at 54 before the frame is
  // over.
  if (EnemyY(handle) < kFloorY) ilex_wr16(R(handle) + kY, uint16_t(kFloorY));
  if (Get(handle, kVariantCopy) != 0) return;
  // Only variant 0 gets here. Once past x 4586 and still left of the player it breaks off whatever
  // it was doing and leaves, with turn mode 0 choosing the facing for it.
  if (EnemyX(handle) > 4586 && EnemyX(handle) < PlayerX()) {
    Set(handle, kTurnMode, 0);
    ToStep(handle, 3);
  }
}

void Type2Move(uint32_t handle) {
  Type2Drift(handle);
  ilex_anim_step(handle);
  ilex_obj_remove_far(handle);
}

void Type2Turn(uint32_t mode, uint32_t handle, uint32_t base) {
  if (CountDown(handle, kTurnCount)) {
    Set(handle, kTurnCount, Get(handle, kTurnInterval));
    if (Get(handle, kFacing) != Get(handle, kTarget)) {
      // Adding 15 and masking is one step back: modes 0 and 2 go from 15 to 0, the others from 0
      // to 15. The turning stops at the target, while the move below goes on every call.
      const uint8_t step = (mode == 0 || mode == 2) ? 1 : 15;
      Set(handle, kFacing, (Get(handle, kFacing) + step) & 15);
    }
  }
  if (base != 0) ilex_wr16(R(handle) + kMoveTable, base);
  Type2Move(handle);
}

void Type2TurnFast(uint32_t handle) {
  const int32_t x = EnemyX(handle), px = PlayerX();
  if (x >= px - 30 && x >= px + 30 && EnemyY(handle) >= PlayerY()) Set(handle, kTurnInterval, kFastTurn);
}

void Type2Aim(uint32_t handle) {
  // Only the low bytes of the two heights are compared, so the distance lies between 0 and 255
  // before the 10 is added.
  const uint8_t y = uint8_t(ilex_rd16(R(handle) + kY)), py = uint8_t(ilex_rd16(ilexmap::kPlayerY));
  uint32_t dy = y >= py ? uint32_t(y - py) : uint32_t(py - y);
  if (EnemyY(handle) > PlayerY()) dy += 10;
  // The higher the diver, the longer it waits between turns: 90 above the player gives (90 + 10) /
  // 4 = 25 frames, or 12 with the shape flag. Above the player the added 10 keeps this from being
  // 0, so the fallback below is for a diver level with the player or slightly under.
  const uint32_t interval = (dy / (Get(handle, kShape) != 0 ? 8u : 4u)) & 0xFF;
  uint32_t entry = 0;
  if (interval != 0) {
    Set(handle, kTurnCount, interval);
    Set(handle, kTurnInterval, interval);
    entry = ilex_rd16(ilexrom::kDiverAims + 2u * (ilex_aim_at_player(handle) & 15));
  } else {
    Set(handle, kTurnCount, 5);
    Set(handle, kTurnInterval, 5);
    entry = PlayerX() < EnemyX(handle) ? ilexrom::kDiverAimLeft : ilexrom::kDiverAimRight;
  }
  // An aim entry is three bytes: turn mode, starting facing, facing to stop at.
  Set(handle, kTurnMode, ilex_rd8(entry));
  Set(handle, kFacing, ilex_rd8(entry + 1));
  Set(handle, kTarget, ilex_rd8(entry + 2));
  Type2TurnFast(handle);
  // A diver whose fired flag is set uses the second group of scripts, four entries on.
  const uint32_t index = Get(handle, kTurnMode) + (Get(handle, kFired) != 0 ? 4u : 0u);
  SetScript(handle, ilex_rd16(ilexrom::kDiverScripts + 2 * index));
}

// The caller must have set the missile's facing already, since it is copied back into the diver
// here. Afterwards the diver is marked as having fired and goes to step 2, the rise.
void Type2LaunchMissile(uint32_t handle, uint32_t missile) {
  const uint32_t m = R(missile);
  // Two bits of the rank's high nibble go to the missile: rank 0x35 gives 3.
  ilex_wr8(m + 22, (ilex_rd8(ilexmap::kRank) >> 4) & 3);
  ilex_wr16(m + kX, ilex_rd16(R(handle) + kX));
  ilex_wr16(m + kY, uint16_t(ilex_rd16(R(handle) + kY) - 10));
  for (uint32_t field : {kState, kStep, kSub, kVisible}) ilex_wr8(m + field, 0);
  ilex_wr8(m + kActive, 1);
  ilex_wr8(m + kType, kMissileKind);
  Set(handle, kFired, 1);
  Set(handle, kMissileFacing, ilex_rd8(m + kFacing));
  ToStep(handle, 2);
}

namespace {

void Fire(uint32_t handle, uint8_t facing) {
  uint32_t m = 0;
  // With no missile record to be had nothing has changed yet, and the diver flies on without
  // counting as having fired.
  if (ilex_pool_pop_missile(&m) != 0) return;
  ilex_wr8(R(m) + kFacing, facing);
  Type2LaunchMissile(handle, m);
}

}  // namespace

void Type2FireSideways(uint32_t handle) { Fire(handle, PlayerX() >= EnemyX(handle) ? 0 : 1); }
void Type2FireDown(uint32_t handle) { Fire(handle, 2); }

void Type2FireDecision(uint32_t handle) {
  if (Get(handle, kFireAllowed) == 0 || ilex_rd8(kMissileFree) == 0) return;
  const int32_t x = EnemyX(handle), y = EnemyY(handle), px = PlayerX(), py = PlayerY();
  // With the player at 1000, 100, a diver at 1060, 110 fires sideways and one at 1003, 165 fires
  // down. One at 1030, 110 is too near for the first and too far aside for the second, so it holds
  // fire.
  if (py <= y && y < py + 16 && (x < px - 50 || x > px + 50)) {
    Type2FireSideways(handle);
  } else if (x >= px - 5 && x <= px + 5 && y > py + 60) {
    Type2FireDown(handle);
  }
}

void Type2FireTimer(uint32_t handle) {
  if (CountDown(handle, kFireCount)) Set(handle, kFireAllowed, 1);
  // The fired flag stays set once a missile is away, which limits a diver to one.
  if (Get(handle, kFired) == 0) Type2FireDecision(handle);
}

void Type2Dive(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    Type2PickDiveTime(handle);
    Set(handle, kPhaseStart, Get(handle, kPhase));
    Set(handle, kSub, 1);
  }
  const uint8_t was = Get(handle, kPhase);
  Set(handle, kPhase, was - 1u);
  // The one chance to fire in the dive, on a single frame shortly before its end, and only if the
  // block byte is 0. A shot moves the diver to step 2, so the attack is then reached by way of the
  // rise.
  if (was == 5 && Get(handle, kDiveBlock) == 0) {
    Set(handle, kFireAllowed, 1);
    Type2FireTimer(handle);
  }
  if (Get(handle, kStep) == 0 && was == 1) ToStep(handle, 1);
  // True on the 32nd frame: a dive of 90 gets here with 58 left. Until then the diver flies by the
  // entry table; from now on it can collide and uses the dive table.
  if (Get(handle, kPhaseStart) == uint8_t(Get(handle, kPhase) + 32)) {
    Set(handle, kActive, 1);
    ilex_wr16(R(handle) + kMoveTable, ilexrom::kDiverDive);
  }
  Type2Move(handle);
}

// ---- The path of variant 0 ------------------------------------------------------------------

void Type2PathStart(uint32_t handle, uint32_t list) {
  const uint32_t leg = ilex_rd16(list);
  ilex_wr16(R(handle) + kNextLeg, list + 2);
  const uint8_t count = ilex_rd8(leg);
  Set(handle, kPoints, count);
  // A leg is a count byte followed by 4-byte points. Side 1 starts at the first, leg + 1, and side
  // 0 at the last: with 5 points that is leg + 17. kPhase must hold the side before this is
  // called.
  ilex_wr16(R(handle) + kPoint, Get(handle, kPhase) != 0 ? leg + 1 : leg + 4u * count - 3);
}

void Type2PathPlace(uint32_t handle, uint32_t point) {
  const uint16_t x = ilex_rd16(point), y = ilex_rd16(point + 2);
  ilex_wr16(R(handle) + kX, x);
  ilex_wr16(R(handle) + kY, y);
  // Remembered so that the next search passes over this very point.
  ilex_wr16(kLastPointX, x);
  ilex_wr16(kLastPointY, y);
  Set(handle, kStep, 1);
}

void ilex_type2_cycle(uint32_t handle) {
  const uint32_t r = R(handle);
  if (Get(handle, kSub) == 0) {
    ilex_anim_show(handle, ilexrom::kEmptyFrame);
    ilex_wr8(r + kX, 0);
    ilex_wr8(r + kY, 0);
    Set(handle, 23, 0);
    // Flips the shared side, so this diver walks the path from the other end than the one before
    // it.
    const uint8_t side = (ilex_rd8(kLastSide) & 1) == 0 ? 1 : 0;
    Set(handle, kPhase, side);
    ilex_wr8(kLastSide, side);
    Set(handle, kLegsLeft, kLegs);
    Type2PathStart(handle, ilexrom::kDiverPath);
    Set(handle, kSub, 1);
  }
  const uint32_t point = ilex_rd16(r + kPoint);
  const uint16_t x = ilex_rd16(point), y = ilex_rd16(point + 2);
  const uint16_t sx = ilex_rd16(ilexmap::kScrollX), sy = ilex_rd16(ilexmap::kScrollY);
  // Unsigned differences test both edges at once: with the scroll at 1000, x from 1000 to 1256
  // passes, while 999 wraps to 65535 and fails. The y band runs from 32 to 224 above the scroll
  // position.
  const bool inside = uint16_t(x - sx) <= 256 && uint16_t(y - sy - 32) <= 192;
  if (inside && (x != ilex_rd16(kLastPointX) || y != ilex_rd16(kLastPointY))) {
    Type2PathPlace(handle, point);
    return;
  }
  // One point is tried per call, so a long search takes many frames.
  ilex_wr16(r + kPoint, Get(handle, kPhase) != 0 ? point + 4 : point - 4);
  if (!CountDown(handle, kPoints)) return;
  // When the legs run out too, no point was in view and the diver is released without having
  // appeared.
  if (CountDown(handle, kLegsLeft)) {
    ilex_enter_state(handle, 3);
    return;
  }
  Type2PathStart(handle, ilex_rd16(r + kNextLeg));
}

void Type2Appear(uint32_t handle) {
  if (Get(handle, kStep) == 0) {
    ilex_type2_cycle(handle);
    return;
  }
  // Variant 0 is released in state 1 as soon as kVisible is 0, and the dispatcher refreshes that
  // only every fourth frame, so it has to be brought up to date at the new position first.
  ilex_obj_test_visible(handle);
  FromTheSide(handle, ilexrom::kDiverAppearRight, ilexrom::kDiverAppearLeft);
  // Set in advance, this keeps Type2FireTimer from ever deciding to fire. It can be written only
  // now, because during the search the byte is the upper half of kPoint.
  Set(handle, kFired, 1);
}

// ---- The type routine -------------------------------------------------------------------------

void ilex_type2_attack(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0:
      // A strike is two aimed halves, subs 0 and 1, then 2 and 3, after which sub 0 counts it off.
      // With the count used up the diver leaves by step 3.
      if (CountDown(handle, kStrikes)) {
        ToStep(handle, 3);
        break;
      }
      Type2Aim(handle);
      ilex_wr16(R(handle) + kMoveTable, ilexrom::kDiverStrike);
      ilex_wr16(R(handle) + kTargetY, ilex_rd16(ilexmap::kPlayerY));
      Type2TurnFast(handle);
      // Replaces the script Type2Aim has just chosen; the second half, in sub 2, keeps that
      // choice.
      SetScript(handle, Get(handle, kShape) != 0 ? ilexrom::kDiverDown : ilexrom::kDiverStrikes);
      // Has to follow Type2TurnFast, which may change the interval: at 10 the hold is 41 frames.
      StrikeHold(handle);
      NextSub(handle);
      break;
    case 1:
    case 3:
      if (CountDown(handle, kPhase)) {
        if (Get(handle, kSub) == 3) {
          Set(handle, kSub, 0);
          break;
        }
        // The first half moved by the strike table; the second goes on with the variant's own, set
        // when it appeared.
        ilex_wr16(R(handle) + kMoveTable, ilex_rd16(R(handle) + kSecondMoves));
        NextSub(handle);
      }
      // Two movements add up here: the speed for the current facing, then the move table through
      // Type2Turn.
      ilex_obj_move_by_facing(handle, ilexrom::kDiverSpeeds);
      Type2Turn(Get(handle, kTurnMode), handle, 0);
      break;
    case 2:
      Type2Aim(handle);
      ilex_wr16(R(handle) + kTargetY, ilex_rd16(ilexmap::kPlayerY));
      Type2TurnFast(handle);
      StrikeHold(handle);
      NextSub(handle);
      break;
    default: break;
  }
}

void ilex_type2_rise(uint32_t handle) {
  const bool even = (FrameLow() & 1) == 0;
  switch (Get(handle, kSub)) {
    case 0: {
      ilex_wr16(R(handle) + kMoveTable, ilex_rd16(R(handle) + kSecondMoves));
      Set(handle, kPhase, 2);
      const uint8_t index = Get(handle, kTurnMode);
      // Mode 0 swings from 15 down to 8 on even frames, mode 1 from 9 up to 15 on every frame, and
      // the rest flip from 12 to 4 on the first even frame. Each then returns to step 1 for
      // another strike.
      const uint8_t facing = index == 0 ? 15 : index == 1 ? 9 : 12;
      Set(handle, kFacing, facing);
      SetScript(handle, index == 0 ? ilexrom::kDiverRiseRight : index == 1 ? ilexrom::kDiverRiseLeft : ilexrom::kDiverDown);
      Set(handle, kSub, index == 0 ? 1 : index == 1 ? 2 : 3);
      break;
    }
    case 1:
    case 3: {
      if (!even) break;
      const uint8_t sub = Get(handle, kSub);
      const uint8_t facing = (Get(handle, kFacing) - (sub == 1 ? 1u : 8u)) & 15;
      Set(handle, kFacing, facing);
      if (facing == (sub == 1 ? 8 : 4)) {
        ToStep(handle, 1);
        return;
      }
      break;
    }
    case 2: {
      const uint8_t facing = (Get(handle, kFacing) + 1u) & 15;
      Set(handle, kFacing, facing);
      if (facing == 15) {
        ToStep(handle, 1);
        return;
      }
      break;
    }
    default: break;
  }
  Type2Move(handle);
}

void ReleaseWhenHidden(uint32_t handle) {
  if (Get(handle, kVisible) == 0) ilex_enter_state(handle, 3);
}

void ilex_enemy_type_2(uint32_t handle) {
  switch (Get(handle, kState)) {
    case 0:
      switch (Get(handle, kVariant)) {
        case 0: Type2Appear(handle); break;
        case 1:
          Type2InitCommon(handle);
          Set(handle, kFacing, 2);
          SetScript(handle, ilexrom::kDiverDown);
          ilex_wr16(R(handle) + kSecondMoves, ilexrom::kDiverFall);
          Set(handle, kShape, 1);
          Set(handle, kFired, 1);
          break;
        default: {
          FromTheSide(handle, ilexrom::kDiverRight, ilexrom::kDiverLeft);
          // A random entry of 16; any value but 0 stops this diver from firing at the end of its
          // dive.
          Set(handle, kDiveBlock, ilex_rd8(ilexrom::kDiverFireBlocks + (ArcadeRandom() & 15)));
          Set(handle, kFireCount, (ArcadeRandom() & 31) | 64);
          Set(handle, kFireAllowed, 0);
          Set(handle, kFired, 0);
          break;
        }
      }
      break;
    case 1:
      // Once in 32 frames, shifted by the slot number so that several divers do not sound
      // together.
      if (((ilex_rd8(ilexmap::kFrameCount + 1) + LoopSlot()) & 31) == 0) ilex_sound_code(kHum);
      switch (Get(handle, kStep)) {
        case 0: Type2Dive(handle); break;
        case 1: ilex_type2_attack(handle); break;
        case 2: ilex_type2_rise(handle); break;
        case 3:
          if (Get(handle, kSub) == 0) {
            // The turn mode left by the last aim picks the way out; the leaving flight itself
            // starts on the next call.
            Set(handle, kFacing, ilex_rd8(ilexrom::kDiverLeave + Get(handle, kTurnMode)));
            ilex_wr16(R(handle) + kMoveTable, ilex_rd16(R(handle) + kSecondMoves));
            Set(handle, kSub, 1);
          } else {
            Type2Move(handle);
          }
          break;
        default: break;
      }
      // The state is checked again because the step just run may already have ended the flight.
      if (Get(handle, kVariantCopy) == 0 && Get(handle, kState) == 1) ReleaseWhenHidden(handle);
      break;
    case 2: ilex_enemy_dying(handle); break;
    default: ilex_enemy_release(handle); break;
  }
}
