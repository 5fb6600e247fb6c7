// ILEX's jumping guardian, type 8: it waits until its time comes (an
// escort until the player climbs near it in stage 5), then walks to and
// fro by its pose scripts, leaps (at random, away from the player when he
// comes too near, at him when he is far, or over a shot coming at it),
// charges past him, turns, and now and then stops in a pose that ends in a
// thrown fire ball. Escorts of a higher level first leap in with long
// leaps. Its arenas keep it in: the second stage's left edge, the right
// edge of the camera's stop, and the sixth stage's ledge, where a leap
// ends at the height it started from (one saved height all jumpers share).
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

// The record's bytes of the step routines: the step count to the next turn,
// the pose script's countdown and pointer, the turn flag, the distance
// class (the facing a turn takes), the vertical speed (24-bit, 8 bits of
// fraction, y upwards), the gravity row, the wait, the arena mode, the move
// byte (1 right, 2 left; a leap's move index), the escort level, the pose
// hold, the shot test's switch and the script table.
constexpr uint32_t kStepCount = 22, kPoseCount = 23, kPosePtr = 24, kTurn = 26, kDistance = 27, kSpeed = 28;
constexpr uint32_t kGravityRow = 32, kWait = 33, kArena = 34, kMove = 35, kEscort = 38, kPoseHold = 42;
constexpr uint32_t kShotTestOff = 43, kScripts = 46;
// Those of the state machine: the aimed flag, the chase's target x, the
// pose timer and flag, the pose byte list's position; its hit points
// (where the type table keeps them, handle + 24).
constexpr uint32_t kAimed = 31, kTargetX = 36, kPoseTimer = 39, kPoseFlag = 41, kPoseList = 44, kHitPoints = 40;
constexpr uint8_t kHits = 3, kFireBall = 1;
constexpr uint32_t kJumpSpeed = 0x0600, kStage5Landing = 0x06AF, kStage1Floor = 86;
// The arenas: the second stage's left limit and its leaps' left edge; the
// sixth stage's ledge (its guard's limits, its leaps' edges).
constexpr int32_t kStage1Left = 6681, kStage1LeapEdge = 6752;
constexpr int32_t kLedgeLeft = 7576, kLedgeLeapLeft = 7592, kLedgeLeapRight = 7736, kLedgeRight = 7752;
constexpr uint8_t kShotReach = 56, kTurnReach = 112;

// The height all jumpers share: a leap's start, where a leap on the sixth
// stage's ledge ends.
uint32_t g_save_slot = 0;

uint8_t Stage() { return ilex_rd8(ilexmap::kStage); }

uint32_t Speed(uint32_t handle) {
  const uint32_t r = R(handle) + kSpeed;
  return uint32_t(ilex_rd8(r)) << 16 | ilex_rd16(r + 1);
}
void SetSpeed(uint32_t handle, uint32_t speed) {
  const uint32_t r = R(handle) + kSpeed;
  ilex_wr8(r, uint8_t(speed >> 16));
  ilex_wr16(r + 1, uint16_t(speed));
}
// The jump speed's word (its low 16 bits).
uint16_t SpeedWord(uint32_t handle) { return ilex_rd16(R(handle) + kSpeed + 1); }
// The gravity row's {gravity, maximum} words.
uint32_t GravityEntry(uint32_t handle) { return ilex_rd16(kJumperGravity + 2u * Get(handle, kGravityRow)); }

// The script of a by-move table for the move byte, started at its first
// frame.
void FramesOf(uint32_t table, uint32_t handle) { SetScriptAndFrame(ilex_rd16(table + 2u * Get(handle, kMove)), handle); }

bool FacesPlayer(uint32_t handle) {
  const uint8_t f = Get(handle, kFacing);
  return (f == 1 && PlayerX() >= EnemyX(handle)) || (f == 2 && PlayerX() < EnemyX(handle));
}

// A leap's next move from a random entry of the table: the last four
// rightwards.
uint8_t RandomMove(uint8_t move) { return ilex_rd8(kJumperLeapMoves + (ArcadeRandom() & 3u) + (move == 1 ? 4u : 0u)); }

void SetUp(uint32_t handle) {
  for (uint32_t b = 22; b < 48; ++b) ilex_wr8(R(handle) + b, 0);
  uint8_t escort = Get(handle, kVariant);
  Set(handle, kKind, 4);
  Set(handle, kFacing, RightOfPlayer(handle) ? 2 : 1);
  ilex_wr16(R(handle) + kScripts, kJumperRest);
  ilex_anim_start_facing(handle, kJumperRest);
  ilex_wr16(R(handle) + kMoveTable, kJumperWalkMoves);
  ilex_wr16(R(handle) + kPoseList, ilex_rd16(kJumperPoseLists + (ilex_rd8(ilexmap::kRank) & 0x30u) / 8u));
  Set(handle, kPoseTimer, ilex_byte_list_next(R(handle) + kPoseList));
  Set(handle, kPoseHold, 10);
  Set(handle, kHitPoints, kHits);
  if (escort == 4 || escort == 3) {
    escort = escort == 4 ? 0 : 2;
    Set(handle, kWait, 10);
  } else {
    Set(handle, kWait, ilex_rd8(kJumperWaits + ((FrameLow() + LoopSlot()) & 3u)));
  }
  Set(handle, kEscort, escort);
  Set(handle, kStep, 1);
}

// The next pose after the pose timer, the pose's hold and its end (the
// landing's fire).
void PoseTimer(uint32_t handle) {
  if (Get(handle, kPoseFlag) == 0) {
    if (!CountDown(handle, kPoseTimer)) return;
    Set(handle, kPoseTimer, ilex_byte_list_next(R(handle) + kPoseList));
    Set(handle, kPoseFlag, 1);
    ilex_wr16(R(handle) + kScripts, kJumperPose);
    FramesOf(kJumperPose, handle);
    Set(handle, kPoseHold, 40);
    return;
  }
  if (!CountDown(handle, kPoseHold)) return;
  FramesOf(kJumperPoseEnd, handle);
  Set(handle, kPoseHold, 25);
  Set(handle, kPoseFlag, 0);
  ToStep(handle, 5);
}

}  // namespace

uint32_t& ilex_jumper_save_slot() { return g_save_slot; }

// ---- The step routines --------------------------------------------------------------------

void JumperWait(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    int32_t depth = 0;
    if (ilex_probe_floor(handle, &depth) != 0) ilex_wr16(R(handle) + kY, uint16_t(EnemyY(handle) + depth));
    Set(handle, kSub, 1);
  }
  if (Stage() == 5 && PlayerY() < EnemyY(handle) - 16) return;
  if (Get(handle, kEscort) != 6 && ((FrameLow() + 1u) & 15u) == 0) Set(handle, kWait, Get(handle, kWait) - 1u);
  if (Get(handle, kWait) != 0) return;
  ilex_wr8(kBigAlive, ilex_rd8(kBigAlive) + 1u);
  ToStep(handle, 1);
}

void JumperWalk(uint32_t handle) {
  const uint16_t dx = uint16_t(EnemyX(handle) - ilex_rd16(ilexmap::kScrollX) + 256);
  const uint16_t dy = uint16_t(EnemyY(handle) - ilex_rd16(ilexmap::kScrollY) + 160);
  if (dx > 1024 || dy > 576) {
    Set(handle, kState, 3);
    return;
  }
  if (Get(handle, kSub) != 0 || ilex_jumper_start_walk(handle) != 0) JumperWalkMove(handle);
  JumperTurnCheck(handle);
  ilex_jumper_pose_timer(handle);
}

void JumperWalkMove(uint32_t handle) {
  JumperGuard(handle);
  if (Get(handle, kFacing) != 0) {
    if ((FrameLow() & 0x1F) == 0x1F) ilex_sound_12();
    ilex_obj_move_by_own_table(handle);
  } else {
    Set(handle, kFacing, Get(handle, kMove));
    ilex_anim_start_facing(handle, ilex_rd16(R(handle) + kScripts));
    Set(handle, kFacing, 0);
    Set(handle, kAnimTimer, 0);
  }
  JumperWalkAnim(handle);
}

void JumperWalkAnim(uint32_t handle) {
  ilex_anim_step(handle);
  JumperHoldTimer(handle);
  uint8_t turn = 0;
  if (Get(handle, kPoseCount) == 0) {
    const int32_t d = PlayerX() - EnemyX(handle);
    if (d < 0) turn = -d > 119 ? 2 : -d < 57 ? 1 : 0;
    else turn = d < 33 ? 2 : d > 119 ? 1 : 0;
  }
  Set(handle, kDistance, turn);
}

void JumperHoldTimer(uint32_t handle) {
  if (CountDown(handle, kStepCount)) Set(handle, kTurn, 1);
}

void JumperGuard(uint32_t handle) {
  const int16_t x = EnemyX(handle);
  if (Get(handle, kArena) != 2) {
    if (Stage() == 1 ? x < kStage1Left : x > int16_t(ilex_rd16(ilexcam::kXMax) + 224)) {
      Set(handle, kFacing, Stage() == 1 ? 1 : 2);
      Set(handle, kPoseCount, 64);
      return;
    }
  } else if (x <= kLedgeLeft || x >= kLedgeRight) {
    Set(handle, kFacing, x > kLedgeLeft ? 2 : 1);
    Set(handle, kPoseCount, 64);
    return;
  }
  JumperPoseScript(handle);
}

void JumperPoseScript(uint32_t handle) {
  if (Get(handle, kPoseCount) != 0) {
    Set(handle, kPoseCount, Get(handle, kPoseCount) - 1u);
    return;
  }
  uint32_t at = ilex_rd16(R(handle) + kPosePtr);
  const uint8_t facing = ilex_rd8(at), frames = ilex_rd8(at + 1);
  at = (facing & 0x80) != 0 ? ilex_rd16(at + 2) : at + 2;
  ilex_wr16(R(handle) + kPosePtr, at);
  Set(handle, kFacing, facing & 0x7F);
  Set(handle, kPoseCount, frames);
}

void JumperLeapCheck(uint32_t handle) {
  const int16_t x = EnemyX(handle);
  const uint8_t move = Get(handle, kMove);
  bool leaps = true;
  if (Stage() == 5) {
    leaps = x > kLedgeLeapLeft ? x < kLedgeLeapRight || (move != 0 && move % 2 == 0) : move % 2 == 1;
  } else if (Stage() == 1 && x <= kStage1LeapEdge && move % 2 == 0) {
    leaps = false;
  }
  if (leaps) {
    NextSub(handle);
  } else {
    Set(handle, kStep, 2);
    Set(handle, kSub, 5);
  }
}

void JumperRise(uint32_t handle) {
  SetY24(handle, Y24(handle) + Speed(handle));
  SetSpeed(handle, Speed(handle) - ilex_rd16(GravityEntry(handle)));
}

void JumperFall(uint32_t handle) {
  SetY24(handle, Y24(handle) - Speed(handle));
  const uint32_t entry = GravityEntry(handle);
  if (Speed(handle) < ilex_rd16(entry + 2)) SetSpeed(handle, Speed(handle) + ilex_rd16(entry));
  if (Get(handle, kGravityRow) != 0) NextSub(handle);
}

void JumperMoveX(uint32_t handle) {
  AddX24(handle, uint32_t(int32_t(int16_t(ilex_rd16(kJumperLeapSpeeds + 2u * Get(handle, kMove))))));
}

void JumperTurnCheck(uint32_t handle) {
  if (Get(handle, kTurn) != 0) {
    if (Get(handle, kArena) != 2 && (ArcadeRandom() & 1) != 0) {
      Set(handle, kStep, 2);
      Set(handle, kSub, 7);
    } else {
      ToStep(handle, 3);
    }
    return;
  }
  if (Get(handle, kShotTestOff) == 0) {
    for (uint32_t n = 0; n < ilexplayer::kShots; ++n) {
      JumperShotCheck(handle, ilexplayer::kShotFirst + 16 + ilexplayer::kShotBytes * n);
      if (Get(handle, kStep) == 2) return;
    }
  }
  if (Get(handle, kDistance) != 0) ToStep(handle, 4);
}

void JumperShotCheck(uint32_t handle, uint32_t shot) {
  if (Get(shot, kActive) == 0 || Get(shot, kVisible) == 0) return;
  if (Get(shot, kFacing) == Get(handle, kMove)) return;
  if (uint16_t(ilex_rd16(R(shot) + kX) - EnemyX(handle) + kShotReach) > 2 * kShotReach) return;
  ToStep(handle, 2);
}

void JumperLand(uint32_t handle) {
  if (!CountDown(handle, kPoseHold)) {
    ilex_anim_step(handle);
    return;
  }
  const uint32_t ball = ilex_enemy_missile(handle, 0, 0, kFireBall);
  if (ball != 0) Set(ball, kFacing, Get(handle, kMove) - 1u);
  ilex_wr16(R(handle) + kScripts, kJumperRest);
  FramesOf(kJumperRest, handle);
  if (Get(handle, kTurn) != 0) {
    ToStep(handle, 3);
  } else {
    Set(handle, kStep, 1);
    Set(handle, kSub, 1);
  }
}

// ---- The state machine's helpers ----------------------------------------------------------

namespace {

// The start of a leap (sub 0, or 7 aimed at the player): its speed and
// script, the next move.
void LeapStart(uint32_t handle, bool aimed) {
  if (!aimed) ilex_jumper_save_slot() = Y24(handle);
  SetSpeed(handle, kJumpSpeed);
  const uint32_t scripts = Get(handle, kPoseFlag) != 0 ? kJumperPoseLeap : kJumperLeap;
  ilex_wr16(R(handle) + kScripts, scripts);
  FramesOf(scripts, handle);
  const uint8_t move = Get(handle, kMove), escort = Get(handle, kEscort);
  uint8_t next = 0;
  if (aimed) {
    const uint8_t d = uint8_t(move == 1 ? PlayerX() - EnemyX(handle) : EnemyX(handle) - PlayerX());
    const uint8_t v = (d >> 4) & 7;
    next = move == 1 ? (v <= 1 ? v : uint8_t(2 * v - 1)) : uint8_t(2 * v);
    Set(handle, kSub, 0);
  } else if (escort == 2) {
    next = RandomMove(move);
  } else if (escort != 0) {
    Set(handle, kEscort, escort - 1u);
    next = move == 1 ? 15 : 16;
  } else if (Get(handle, kAimed) != 0) {
    Set(handle, kAimed, 0);
    next = move == 1 ? 6 : 5;
  } else {
    next = RandomMove(move);
  }
  Set(handle, kMove, next);
  JumperLeapCheck(handle);
}

void Airborne(uint32_t handle, uint8_t row) {
  JumperMoveX(handle);
  Set(handle, kGravityRow, row);
}

void Landing(uint32_t handle) {
  ilex_sound_12();
  const uint8_t side = RightOfPlayer(handle) ? 2 : 1;
  Set(handle, kFacing, side);
  Set(handle, kMove, side);
  if (Get(handle, kPoseFlag) != 0) {
    FramesOf(kJumperPoseEnd, handle);
    Set(handle, kPoseHold, 25);
    Set(handle, kPoseFlag, 0);
    ToStep(handle, 5);
    return;
  }
  ilex_wr16(R(handle) + kScripts, kJumperRest);
  ilex_anim_start_facing(handle, kJumperRest);
  Set(handle, kWait, 15);
  Set(handle, kSub, 6);
}

}  // namespace

void ilex_jumper_leap(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0: LeapStart(handle, false); return;
    case 1:
    case 2: {
      const bool apex = Get(handle, kSub) == 2;
      Airborne(handle, apex ? 1 : 0);
      JumperRise(handle);
      if (SpeedWord(handle) < (apex ? 26 : 257)) NextSub(handle);
      else ilex_anim_step(handle);
      return;
    }
    case 3:
      Airborne(handle, 1);
      JumperFall(handle);
      ilex_anim_step(handle);
      return;
    case 4: {
      Airborne(handle, 0);
      JumperFall(handle);
      ilex_anim_step(handle);
      if (Stage() == 5) {
        if (SpeedWord(handle) == kStage5Landing) {
          SetY24(handle, ilex_jumper_save_slot());
          NextSub(handle);
        }
      } else {
        int32_t depth = 0;
        if (ilex_probe_floor(handle, &depth) != 0) {
          ilex_wr16(R(handle) + kY, uint16_t(EnemyY(handle) + depth));
          NextSub(handle);
        }
      }
      if (Stage() == 1 && EnemyY(handle) < int16_t(kStage1Floor)) {
        ilex_wr16(R(handle) + kY, kStage1Floor);
        Set(handle, kSub, 5);
      }
      return;
    }
    case 5: Landing(handle); return;
    case 6:
      if (!CountDown(handle, kWait)) return;
      Set(handle, kStep, 1);
      Set(handle, kSub, Get(handle, kTurn) == 0 ? 1 : 0);
      return;
    default: LeapStart(handle, true); return;
  }
}

void ilex_jumper_chase(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    const bool left = PlayerX() < EnemyX(handle);
    Set(handle, kFacing, left ? 2 : 1);
    ilex_wr16(R(handle) + kTargetX, uint16_t(PlayerX() + (left ? -16 : 16)));
    ilex_wr16(R(handle) + kMoveTable, kJumperChaseMoves);
    NextSub(handle);
    return;
  }
  if (((FrameLow() + 1u) & 15u) == 0) ilex_sound_12();
  ilex_obj_move_by_own_table(handle);
  ilex_anim_step(handle);
  ilex_anim_step(handle);
  const int16_t target = int16_t(ilex_rd16(R(handle) + kTargetX));
  if (Get(handle, kFacing) == 1 ? EnemyX(handle) >= target : target >= EnemyX(handle)) ToStep(handle, 1);
}

void ilex_jumper_turn(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0:
      Set(handle, kFacing, Get(handle, kDistance));
      Set(handle, kDistance, 0);
      Set(handle, kMove, RightOfPlayer(handle) ? 2 : 1);
      Set(handle, kSub, 2);
      if (FacesPlayer(handle)) {
        Set(handle, kSub, 1);
      } else if (Get(handle, kEscort) != 2 && (ArcadeRandom() & 1) == 0) {
        Set(handle, kAimed, 1);
        ToStep(handle, 2);
        return;
      }
      break;
    case 1:
      ilex_obj_move_by_own_table(handle);
      ilex_anim_step(handle);
      if (uint16_t(EnemyX(handle) - PlayerX() + kTurnReach) <= 2 * kTurnReach) {
        Set(handle, kStep, 1);
        Set(handle, kSub, 1);
      }
      break;
    default:
      ilex_obj_move_by_own_table(handle);
      ilex_anim_step(handle);
      Set(handle, kStep, 1);
      Set(handle, kSub, 1);
      break;
  }
  if (((FrameLow() + 1u) & 31u) == 0) ilex_sound_12();
  JumperTurnCheck(handle);
  ilex_jumper_pose_timer(handle);
}

void ilex_jumper_pose_timer(uint32_t handle) { PoseTimer(handle); }

uint32_t ilex_jumper_start_walk(uint32_t handle) {
  ilex_wr16(R(handle) + kPosePtr, ilex_rd16(kJumperWalks + 2u * ((FrameLow() + LoopSlot() + 1u) & 3u)));
  Set(handle, kPoseCount, 0);
  JumperGuard(handle);
  ilex_wr16(R(handle) + kMoveTable, kJumperWalkMoves);
  Set(handle, kMove, RightOfPlayer(handle) ? 2 : 1);
  FramesOf(ilex_rd16(R(handle) + kScripts), handle);
  Set(handle, kStepCount, ilex_rd8(kJumperStepCounts + (ArcadeRandom() & 7u)));
  Set(handle, kTurn, 0);
  Set(handle, kDistance, 0);
  const uint8_t escort = Get(handle, kEscort);
  if (escort != 0 && escort != 2) {
    ToStep(handle, 2);
    return 0;
  }
  NextSub(handle);
  return 1;
}

void ilex_enemy_type_8(uint32_t handle) {
  switch (Get(handle, kState)) {
    case 0:
      if (Get(handle, kStep) == 0) SetUp(handle);
      else if (Get(handle, kVisible) != 0) ilex_enter_state(handle, 1);
      return;
    case 1:
      if (Get(handle, kEscort) != 0 && PlayerY() - EnemyY(handle) > 127) return;
      switch (Get(handle, kStep)) {
        case 0: JumperWait(handle); return;
        case 1: JumperWalk(handle); return;
        case 2: ilex_jumper_leap(handle); return;
        case 3: ilex_jumper_chase(handle); return;
        case 4: ilex_jumper_turn(handle); return;
        default: JumperLand(handle); return;
      }
    case 2: ilex_enemy_dying(handle); return;
    default: ilex_enemy_release(handle); return;
  }
}
