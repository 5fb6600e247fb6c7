// ILEX's last guardian, type 13: once seen it holds the camera's middle
// (its limits 96 and 224 right of the stopped camera), walking between
// them and standing in turn, always turned to the player, who is turned
// to it while it lives; it fires low or high, more often while he is far
// off, and now and then stands firing in a fixed pose for a while. Its
// shield turns aside the player's shots above or below its mouth.
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/enemies/enemy_steps.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"

using namespace ilexenemy;
using namespace ilexrom;

namespace {

// The record's bytes: the fire countdown, the left limit (27-28), the
// pattern flag and time (30-31), the jump time (32-33), the aim-up flag,
// the right limit (35-36), the far flag, the side, the frame set, the rank
// row; of its own: its hit points (where the type table keeps them,
// handle + 21), the set-up's hold, the walk timer (43-44), the stand time.
constexpr uint32_t kFire = 25, kLeftLimit = 27, kPattern = 29, kPatternTime = 30, kJumpTime = 32, kAimUp = 34;
constexpr uint32_t kRightLimit = 35, kFar = 39, kSide = 40, kFrameSet = 41, kRankRow = 42;
constexpr uint32_t kHitPoints = 37, kSetUpHold = 38, kWalkTime = 43, kStandTime = 45;
constexpr uint32_t kScratch = 0x00E1;
constexpr uint8_t kHits = 10, kHitSound = 13, kStepSound = 12, kBolt = 10;

uint16_t Word(uint32_t handle, uint32_t field) { return ilex_rd16(R(handle) + field); }
void SetWord(uint32_t handle, uint32_t field, uint32_t v) { ilex_wr16(R(handle) + field, v); }
// A 16-bit countdown of the record; true when it reaches 0.
bool CountDownWord(uint32_t handle, uint32_t field) {
  const uint16_t n = uint16_t(Word(handle, field) - 1u);
  SetWord(handle, field, n);
  return n == 0;
}

void SetUp(uint32_t handle) {
  ilex_wr8(ilexplayer::kFaceTarget, 1);
  ilex_wr16(ilexplayer::kTargetHandle, handle);
  Set(handle, kKind, 6);
  Set(handle, kFacing, 1);
  Set(handle, kSide, 1);
  Set(handle, kFrameSet, 0);
  Set(handle, kPattern, 0);
  Set(handle, kAimUp, 0);
  // Rank bits 4 and 5 become a byte offset into tables of words: a rank of 0x25 gives 0x20 >> 3 =
  // 4, the third word. Tables of bytes, and the bolt, take half of it, here 2.
  Set(handle, kRankRow, (ilex_rd8(ilexmap::kRank) & 0x30) >> 3);
  SetWord(handle, kMoveTable, kGuardianMoves);
  Set(handle, kSetUpHold, 10);
  Set(handle, kHitPoints, kHits);
  GuardianJumpPattern(handle);
  // This reads the pattern flag and the rank row, so both have to be set before the call.
  GuardianNextFireTime(handle);
  Set(handle, kStep, 1);
}

// Step 0 draws a walk time, step 1 walks until it runs out, and the last step stands and then
// leads back to step 0. Walk and stand both run GuardianAttackStep, which keeps the pattern and
// fire timers going.
void Alive(uint32_t handle) {
  switch (Get(handle, kStep)) {
    case 0:
      SetWord(handle, kWalkTime, uint32_t(ArcadeRandom() & 3) << 8 | ArcadeRandom());
      Set(handle, kFrameSet, 0);
      GuardianFrames(handle);
      Set(handle, kStep, 1);
      break;
    case 1:
      if (!CountDownWord(handle, kWalkTime)) {
        GuardianAttackStep(handle);
        // Tested after the attack step, so a pattern that starts in this frame stops the walk at
        // once. The walk time still runs down while the pose is held.
        if (Get(handle, kPattern) == 0) {
          GuardianWalkLimits(handle);
          ilex_anim_step(handle);
        }
        ilex_obj_remove_far(handle);
        break;
      }
      ilex_wr8(kScratch, ilex_rd8(kGuardianStands + Get(handle, kRankRow) / 2));
      // The mask keeps bits 0 to 3 and bit 5, so 0 to 15 or 32 to 47 is added to the rank's base
      // time.
      Set(handle, kStandTime, ilex_rd8(kScratch) + (ArcadeRandom() & 0x2F));
      Set(handle, kFrameSet, 1);
      GuardianFrames(handle);
      Set(handle, kStep, 2);
      break;
    default:
      if (!CountDown(handle, kStandTime)) {
        GuardianAttackStep(handle);
        break;
      }
      GuardianPickMoveTable(handle);
      Set(handle, kStep, 0);
      // kFacing is the direction of the walk, while kSide follows the player. The flip sends the
      // next walk the other way.
      Set(handle, kFacing, Get(handle, kFacing) ^ 1u);
      break;
  }
}

}  // namespace

// The move comes first and the clamp after it, so a step past a limit is not kept. With a scroll
// of 1000 the limits are 1096 and 1224: an x of 1226 becomes 1224 and the facing 1. The left test
// includes the limit itself, the right one does not.
void GuardianWalkLimits(uint32_t handle) {
  if (((FrameLow() + LoopSlot()) & 31) == 0) ilex_sound_code(kStepSound);
  ilex_obj_move_by_own_table(handle);
  const int16_t x = EnemyX(handle), right = int16_t(Word(handle, kRightLimit)), left = int16_t(Word(handle, kLeftLimit));
  if (x > right) {
    SetWord(handle, kX, uint16_t(right));
    Set(handle, kFacing, 1);
  } else if (x <= left) {
    SetWord(handle, kX, uint16_t(left));
    Set(handle, kFacing, 0);
  }
}

void GuardianPickMoveTable(uint32_t handle) {
  // The picked byte is added unscaled, so the pick list holds byte offsets into a table of words,
  // not indexes.
  SetWord(handle, kMoveTable, ilex_rd16(kGuardianWalks + ilex_rd8(kGuardianWalkPicks + (ArcadeRandom() & 15))));
}

void GuardianAttackStep(uint32_t handle) {
  GuardianFaceCheck(handle);
  GuardianPatternTimer(handle);
  // While a pattern runs, GuardianJumpStep has already run the fire countdown; going on would
  // count it twice in one frame.
  if (Get(handle, kPattern) != 0) return;
  GuardianFarFlag(handle);
  if (Get(handle, kFar) != 0) GuardianFireMaybe(handle);
  else GuardianFireCountdown(handle);
}

void GuardianNextFireTime(uint32_t handle) {
  const uint32_t table =
      Get(handle, kPattern) != 0 ? kGuardianPatternFires : ilex_rd16(kGuardianFires + Get(handle, kRankRow));
  Set(handle, kFire, ilex_rd8(table + (ArcadeRandom() & 7)));
}

void GuardianJumpPattern(uint32_t handle) {
  // The high byte is 1 or 2 and the low byte 0, so the next pattern is 256 or 512 attack steps
  // away.
  Set(handle, kPatternTime, (ArcadeRandom() & 1) + 1u);
  Set(handle, kPatternTime + 1, 0);
  Set(handle, kJumpTime, ArcadeRandom());
}

void GuardianPatternTimer(uint32_t handle) {
  if (Get(handle, kPattern) == 0 && CountDownWord(handle, kPatternTime)) {
    // The flag goes up before GuardianFrames, which chooses the pose by it. The pattern's time is
    // 64 to 191 steps, and a fire count of 1 lets the GuardianJumpStep call below shoot without a
    // wait.
    Set(handle, kPattern, 1);
    GuardianFrames(handle);
    Set(handle, kJumpTime, 0);
    Set(handle, kJumpTime + 1, (ArcadeRandom() & 0x7F) + 64u);
    Set(handle, kFire, 1);
  }
  GuardianJumpStep(handle);
}

void GuardianJumpStep(uint32_t handle) {
  if (Get(handle, kPattern) == 0) return;
  GuardianFaceCheck(handle);
  if (!CountDownWord(handle, kJumpTime)) {
    Set(handle, kAimUp, ArcadeRandom() & 1);
    GuardianFireCountdown(handle);
    return;
  }
  GuardianPickMoveTable(handle);
  // The flag has to be down before GuardianFrames, or the pattern's frames would be chosen again.
  Set(handle, kPattern, 0);
  Set(handle, kAimUp, 0);
  GuardianFrames(handle);
  GuardianJumpPattern(handle);
}

void GuardianFireCountdown(uint32_t handle) {
  // The next time is drawn whether or not GuardianFire got a missile, so a bolt that finds no free
  // record is dropped, not held back.
  if (!CountDown(handle, kFire)) return;
  GuardianFire(handle);
  GuardianNextFireTime(handle);
}

void GuardianFarFlag(uint32_t handle) {
  const int32_t d = EnemyX(handle) - PlayerX();
  Set(handle, kFar, d < -80 || d > 79 ? 1 : 0);
}

void GuardianFaceCheck(uint32_t handle) {
  const uint8_t side = RightOfPlayer(handle) ? 1 : 0;
  ilex_wr8(kScratch, side);
  if (side == Get(handle, kSide)) return;
  Set(handle, kSide, side);
  GuardianFrames(handle);
}

void GuardianFrames(uint32_t handle) {
  const uint32_t set = Get(handle, kPattern) != 0 ? 2 : Get(handle, kFrameSet);
  // Two lookups: the side picks a list, the set a word in it. Standing with side 1 reads the
  // list's address at kGuardianFrames + 2, then the word 2 bytes into that list.
  const uint16_t frames = ilex_rd16(ilex_rd16(kGuardianFrames + 2u * Get(handle, kSide)) + 2u * set);
  ilex_anim_set(frames, handle);
}

void GuardianFireMaybe(uint32_t handle) {
  // Three draws in four aim high. The flag goes back to 0 afterwards because a near shot does not
  // set it and relies on finding it low.
  Set(handle, kAimUp, (ArcadeRandom() & 3) == 0 ? 0 : 1);
  GuardianFireCountdown(handle);
  Set(handle, kAimUp, 0);
}

void GuardianFire(uint32_t handle) {
  if (ilex_rd8(kMissileFree) == 0) return;
  const uint32_t m = ilex_enemy_missile(handle, 0, Get(handle, kAimUp) != 0 ? 12 : -5, kBolt);
  if (m == 0) return;
  ilex_wr8(R(m) + kFacing, Get(handle, kSide));
  ilex_wr8(R(m) + 22, Get(handle, kRankRow) / 2);
}

void GuardianShieldTest(uint32_t handle) {
  if (Get(handle, kVariant) == 1) {
    Set(handle, kVariant, 0);
    ilex_sound_code(kHitSound);
  }
  if (!ilex_live(handle)) return;
  for (uint32_t n = 0; n < ilexplayer::kShots; ++n) {
    const uint32_t s = ilexplayer::ShotHandle(n);
    if (!ilex_live(s)) continue;
    const int16_t dx = int16_t(EnemyX(handle) - EnemyX(s)), dy = int16_t(EnemyY(handle) - EnemyY(s));
    // Within 32 on both axes a shot is stopped unless it is level with the mouth. A dy of -9 to 8
    // passes, from 9 above to 8 below; a shot 10 above gives -10 and is turned aside.
    if (dx < -32 || dx > 32 || dy < -32 || dy > 32 || (dy >= -9 && dy <= 8)) continue;
    Set(s, kActive, Get(s, kActive) * 2u);
    Set(s, kState, 2);
    Set(s, kStep, 1);
    Set(s, kSub, 0);
    // One shot at most is turned aside in a call; a second one in the box is left for the next
    // call.
    return;
  }
}

void ilex_type13_shield_test(uint32_t handle) {
  if (Get(handle, kType) == 13) GuardianShieldTest(handle);
}

void ilex_enemy_type_13(uint32_t handle) {
  switch (Get(handle, kState)) {
    case 0:
      if (Get(handle, kStep) == 0) {
        SetUp(handle);
      } else if (Get(handle, kVisible) != 0) {
        const uint16_t scroll_x = ilex_rd16(ilexmap::kScrollX);
        SetWord(handle, kLeftLimit, scroll_x + 96u);
        SetWord(handle, kRightLimit, scroll_x + 224u);
        ilex_enter_state(handle, 1);
      }
      break;
    case 1: Alive(handle); break;
    case 2: ilex_enemy_dying(handle); break;
    default: ilex_enemy_release(handle); break;
  }
}
