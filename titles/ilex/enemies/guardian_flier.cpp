// ILEX's flying guardian, type 6: it waits for the view (a nonzero
// variant six 64-frame ticks more), then hovers over the player, drifting,
// turning to him, closing in when he is near, firing aimed orbs and now and
// then going untouchable for 30 frames; when its hover time ends it swoops:
// an arc down onto him and up again (or, level with him, a straight pass
// and the arc's second half), or a straight dive when it is below him. It
// never stays more than 32 units outside the camera's window.
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/enemies/enemy_steps.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"

using namespace ilexenemy;
using namespace ilexrom;

namespace {

// The record's bytes of its own. Those of the step routines: the approach
// flag, hover mode, fire countdown, re-entry direction and approach
// countdown, mode and untouchable countdowns, re-entry countdown and flag.
constexpr uint32_t kApproaching = 30, kMode = 32, kFire = 34, kReenterDir = 38, kApproachTime = 39;
constexpr uint32_t kModeTime = 42, kUntouchable = 43, kReenterTime = 46, kReentering = 47;
// Those of the state machine: the hold target, the held and swoop-pause
// flags, the appearance count, the rank row, the hover time, the straight
// flag and the move direction; the swoop's phase, phase step, amplitude,
// kept direction, speed table (40-41), base y (44-45) and target x (12-13,
// the move table it does not use).
constexpr uint32_t kHoldTarget = 22, kHeld = 23, kSwoopPause = 24, kAppearance = 25, kRankRow = 26, kHoverTime = 27;
constexpr uint32_t kStraight = 28, kMoveDir = 29, kPhase = 31, kPhaseStep = 33, kAmplitude = 35, kDiveDir = 36;
constexpr uint32_t kSpeed = 40, kBaseY = 44, kTargetX = 12;
// Its hit points (where the type table keeps them, handle + 21).
constexpr uint32_t kHitPoints = 37;
constexpr uint8_t kHits = 6;

constexpr uint8_t kUntouchableFrames = 30, kFirstFire = 5, kOrb = 11;

uint16_t Word(uint32_t handle, uint32_t field) { return ilex_rd16(R(handle) + field); }
void SetWord(uint32_t handle, uint32_t field, uint32_t v) { ilex_wr16(R(handle) + field, v); }
uint16_t ScrollX() { return ilex_rd16(ilexmap::kScrollX); }
uint16_t ScrollY() { return ilex_rd16(ilexmap::kScrollY); }

void Start(uint32_t handle) {
  Set(handle, kHoldTarget, 4);
  Set(handle, kState, 1);
  ToStep(handle, 0);
  Set(handle, kActive, 1);
}

void SetUp(uint32_t handle) {
  Set(handle, kHoldTarget, 4);
  Set(handle, kKind, 4);
  Set(handle, kFacing, RightOfPlayer(handle) ? 1 : 0);
  ilex_anim_start_facing(handle, kFlierUntouchable);
  Set(handle, kHeld, 0);
  Set(handle, kSwoopPause, 0);
  Set(handle, kAppearance, 6);
  Set(handle, kRankRow, ilex_rd8(ilexmap::kRank) >> 4);
  Set(handle, kHitPoints, kHits);
  Set(handle, kStep, 1);
}

void Appear(uint32_t handle) {
  Set(handle, kActive, 0x81);
  if (uint16_t(EnemyX(handle) - ScrollX()) > 256 || uint16_t(EnemyY(handle) - ScrollY()) > 240) return;
  if (Get(handle, kVariant) == 0) return Start(handle);
  Set(handle, kActive, 1);
  if (Get(handle, kHoldTarget) == 1 || (FrameLow() & 0x3F) != 0x3F) return;
  if (CountDown(handle, kAppearance)) Start(handle);
}

// A move direction of the drift: down when the player is more than 64
// below, else any of the four.
void PickMoveDir(uint32_t handle) {
  Set(handle, kMoveDir, PlayerY() < EnemyY(handle) - 64 ? 3 : ArcadeRandom() & 3);
}

void MoveByEntry(uint32_t handle, uint32_t entry) {
  ilex_obj_add_x(handle, entry);
  ilex_obj_add_y(handle, entry + 2);
}

void Hover(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0:
      ilex_wr8(kBigAlive, ilex_rd8(kBigAlive) + 1u);
      NextSub(handle);
      return;
    case 1:
      Set(handle, kHoverTime, ilex_rd8(kFlierHoverTimes + Get(handle, kRankRow)));
      Set(handle, kMode, 0);
      Set(handle, kUntouchable, kUntouchableFrames);
      PickMoveDir(handle);
      Set(handle, kStraight, 0);
      Set(handle, kMoveDir, 0);
      Set(handle, kFacing, PlayerX() > EnemyX(handle) ? 1 : 0);
      NextSub(handle);
      return;
    case 2:
      ilex_anim_start_facing(handle, kFlierHover);
      NextSub(handle);
      [[fallthrough]];
    default:
      ilex_anim_step(handle);
      FlierKeepWindow(handle);
      if (Get(handle, kHeld) == 0) {
        FlierApproach(handle);
        if (Get(handle, kSwoopPause) != 0) {
          if (CountDown(handle, kHoverTime)) ToStep(handle, 1);
        } else {
          FlierTurnCheck(handle);
          FlierHoverCycle(handle);
          if (CountDown(handle, kHoverTime)) {
            ToStep(handle, 1);
          } else {
            if ((FrameLow() & 0x7F) == 0x7F) PickMoveDir(handle);
            MoveByEntry(handle, kFlierDrift + 4u * Get(handle, kMoveDir));
            FlierFloorLine(handle);
            return;
          }
        }
      }
      Set(handle, kActive, 1);
      return;
  }
}

// The swoop's aim: the arc's speed and phase step from the distance, its
// amplitude from the player's height (crouched or not), or the straight
// pass when he is level with it.
void Aim(uint32_t handle) {
  SetWord(handle, kTargetX, uint16_t(PlayerX()));
  uint8_t direction = ilex_aim_at_player(handle);
  if ((direction & 7) != 0 && EnemyY(handle) < PlayerY()) {
    Set(handle, kDiveDir, ilex_aim_at_player(handle));
    Set(handle, kSub, 3);
    return;
  }
  if ((direction & 7) == 0) Set(handle, kStraight, 1);
  const int32_t dx = EnemyX(handle) - PlayerX();
  const uint16_t d = uint16_t(dx < 0 ? -dx : dx);
  const uint16_t speed = ilex_rd16(kFlierSwoopSpeeds + 2u * Get(handle, kRankRow));
  SetWord(handle, kSpeed, speed);
  // The distance's low byte as 8.8 over the speed: the frames the arc
  // takes; 127 phase steps over them (a distance below one frame's move
  // leaves 0x7F00 whole).
  SetWord(handle, kBaseY, uint16_t((d << 8) | (d >> 8)));
  uint16_t divisor = ilex_rd16(speed + 2);
  DivideWord(R(handle) + kBaseY, &divisor);
  divisor = Word(handle, kBaseY);
  SetWord(handle, kBaseY, 0x7F00);
  DivideWord(R(handle) + kBaseY, &divisor);
  Set(handle, kPhaseStep, Word(handle, kBaseY) >> 8);
  Set(handle, kFacing, EnemyX(handle) < PlayerX() ? 1 : 0);
  ilex_anim_start_facing(handle, kFlierSwoop);
  const bool crouched = ilex_rd8(ilexplayer::kRecord + ilexplayer::kCrouching) != 0;
  const uint32_t heights = crouched ? kFlierCrouchHeights : kFlierHeights;
  const int16_t to = int16_t(ilex_rd16(heights + 2u * (ArcadeRandom() & 3)) + PlayerY() - EnemyY(handle));
  Set(handle, kAmplitude, uint16_t(to < 0 ? -to : to));
  SetWord(handle, kBaseY, uint16_t(EnemyY(handle)));
  if (Get(handle, kStraight) != 0) {
    SetWord(handle, kBaseY, Word(handle, kBaseY) + 96u);
    Set(handle, kPhase, 128);
    Set(handle, kAmplitude, 96);
    Set(handle, kSub, 2);
  } else {
    Set(handle, kPhase, 0);
    Set(handle, kSub, 1);
  }
}

void Arc(uint32_t handle) {
  const uint8_t phase = Get(handle, kPhase);
  const uint16_t speed = Get(handle, kStraight) == 0 && phase >= 127
                             ? ilex_rd16(kFlierReturnSpeeds + 2u * Get(handle, kRankRow))
                             : Word(handle, kSpeed);
  FlierMoveAlong(speed, handle);
  ilex_anim_step(handle);
  SelectRomBank(4);
  const uint8_t offset = uint8_t((uint32_t(ilex_rd8(kSine + phase)) * Get(handle, kAmplitude)) >> 7);
  ilex_wr16(R(handle) + kY, Word(handle, kBaseY) - offset);
  FlierFloorLine(handle);
  const uint32_t next = uint32_t(phase) + Get(handle, kPhaseStep);
  if (next > 255) {
    Set(handle, kStep, 0);
    Set(handle, kSub, 1);
  } else {
    Set(handle, kPhase, next);
  }
}

}  // namespace

uint8_t FlierTableByte(uint32_t table) {
  // The random generator moves on; the table's first byte is the value.
  ArcadeRandom();
  return ilex_rd8(table);
}

uint8_t FlierModeTime() { return FlierTableByte(kFlierModeTimes); }

void SetScriptAndFrame(uint32_t script, uint32_t handle) { ilex_anim_set(script, handle); }

void FlierScriptByDirection(uint32_t handle) {
  const uint8_t d = Get(handle, kFacing);
  SetScriptAndFrame(ilex_rd16(d >= 5 && d <= 12 ? kFlierSwoop : kFlierSwoop + 2), handle);
}

void AddXVelocity(uint32_t index, uint32_t table, uint32_t handle) { ilex_obj_add_x(handle, table + 2u * index); }
void AddYVelocity(uint32_t index, uint32_t table, uint32_t handle) { ilex_obj_add_y(handle, table + 2u * index); }
void FlierMoveAlong(uint32_t table, uint32_t handle) { AddXVelocity(Get(handle, kFacing), table, handle); }

void FlierTurnCheck(uint32_t handle) {
  const uint8_t side = RightOfPlayer(handle) ? 1 : 0;
  if (side == Get(handle, kFacing)) return;
  Set(handle, kFacing, side);
  Set(handle, kSub, 2);
}

void FlierFire(uint32_t handle) {
  if (ilex_rd8(kMissileFree) == 0) return;
  const uint32_t m = ilex_enemy_missile(handle, 0, 0, kOrb);
  if (m != 0) ilex_wr8(R(m) + kFacing, ilex_aim_at_player(handle));
}

void FlierHoverCycle(uint32_t handle) {
  switch (Get(handle, kMode)) {
    case 1: {
      ilex_anim_start_facing(handle, kFlierUntouchable);
      Set(handle, kActive, 0x81);
      if (CountDown(handle, kUntouchable)) {
        Set(handle, kMode, 2);
        Set(handle, kActive, 1);
      }
      return;
    }
    case 2:
      ilex_anim_start_facing(handle, kFlierHover);
      Set(handle, kMode, 0);
      Set(handle, kUntouchable, kUntouchableFrames);
      Set(handle, kModeTime, FlierModeTime());
      Set(handle, kFire, kFirstFire);
      return;
    default: {
      if (Get(handle, kVisible) != 0) {
        if (CountDown(handle, kFire)) {
          FlierFire(handle);
          Set(handle, kFire, FlierTableByte(kFlierFireTimes));
        }
      }
      if (CountDown(handle, kModeTime)) Set(handle, kMode, 1);
      return;
    }
  }
}

void FlierFloorLine(uint32_t handle) {
  const int16_t scroll_y = int16_t(ScrollY());
  if (scroll_y > 46) return;
  const int16_t line = int16_t(71 - scroll_y);
  if (EnemyY(handle) < line) ilex_wr16(R(handle) + kY, uint16_t(line));
}

void FlierMoveDir(uint32_t direction, uint32_t table, uint32_t handle) {
  if (direction < 2) ilex_obj_add_x(handle, table + 2u * direction);
  else ilex_obj_add_y(handle, table + 2u * direction);
}

void FlierReenter(uint32_t handle) {
  if (Get(handle, kReentering) == 0) return;
  if (!CountDown(handle, kReenterTime)) {
    FlierMoveDir(Get(handle, kReenterDir), kFlierReentry, handle);
    return;
  }
  Set(handle, kStep, 0);
  Set(handle, kSub, 1);
  Set(handle, kReentering, 0);
}

void FlierKeepWindow(uint32_t handle) {
  if (Get(handle, kReentering) == 0) {
    const int16_t x = EnemyX(handle), y = EnemyY(handle), sx = int16_t(ScrollX()), sy = int16_t(ScrollY());
    if (x < sx - 32) {
      Set(handle, kReenterDir, 0);
      SetScriptAndFrame(kFlierInFromLeft, handle);
    } else if (x > sx + 288) {
      Set(handle, kReenterDir, 1);
      SetScriptAndFrame(kAbductorSwoop, handle);
    } else if (y >= sy && y <= sy + 256) {
      return FlierReenter(handle);
    } else {
      Set(handle, kReenterDir, y < sy ? 2 : 3);
    }
    Set(handle, kReenterTime, ilex_rd8(kFlierReentryTimes + (FrameLow() & 3)));
    Set(handle, kReentering, 1);
  }
  FlierReenter(handle);
}

void FlierApproachStep(uint32_t handle, bool approaching) {
  if (approaching) {
    if (!CountDown(handle, kApproachTime)) {
      AddXVelocity(PlayerX() < EnemyX(handle) ? 1 : 0, kFlierApproach, handle);
      return;
    }
    Set(handle, kApproaching, 0);
  }
  if (uint16_t(EnemyX(handle) - PlayerX() + 48) >= 96) return;
  Set(handle, kApproachTime, FlierTableByte(kFlierApproachTimes));
  Set(handle, kApproaching, 1);
  ilex_anim_start_facing(handle, kFlierHover);
}

void FlierApproach(uint32_t handle) { FlierApproachStep(handle, Get(handle, kApproaching) != 0); }

void DivideWord(uint32_t address, uint16_t* divisor) {
  if (*divisor == 0) return;
  const uint16_t dividend = ilex_rd16(address);
  ilex_wr16(address, dividend / *divisor);
  *divisor = uint16_t(dividend % *divisor);
}

void ilex_flier_hover(uint32_t handle) { Hover(handle); }

void ilex_flier_swoop(uint32_t handle) {
  FlierKeepWindow(handle);
  if (Get(handle, kHeld) != 0 || Get(handle, kStep) == 0) return;
  switch (Get(handle, kSub)) {
    case 0: Aim(handle); break;
    case 1: Arc(handle); break;
    case 2:
      FlierMoveAlong(Word(handle, kSpeed), handle);
      ilex_anim_step(handle);
      if (uint16_t(EnemyX(handle) - Word(handle, kTargetX) + 16) < 32) Set(handle, kSub, 1);
      break;
    default:
      MoveByEntry(handle, kFlierDive + 4u * Get(handle, kDiveDir));
      Set(handle, kFacing, Get(handle, kDiveDir));
      FlierScriptByDirection(handle);
      break;
  }
  ilex_obj_remove_far(handle);
}

void ilex_enemy_type_6(uint32_t handle) {
  switch (Get(handle, kState)) {
    case 0:
      if (Get(handle, kStep) == 0) SetUp(handle);
      else Appear(handle);
      break;
    case 1:
      if (Get(handle, kStep) == 0) ilex_flier_hover(handle);
      else ilex_flier_swoop(handle);
      break;
    case 2: ilex_enemy_dying(handle); break;
    default: ilex_enemy_release(handle); break;
  }
}
