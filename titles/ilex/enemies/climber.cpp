// ILEX's climber, type 10: it walks its floor by a list of walk counts,
// pausing now and then, climbs towards the player when he is near its
// height (by a list of climb counts, shooting from the climb), and shoots
// down at him from straight above. A variant waits first until the player
// comes within 16 units of its height. It acts only while seen.
#include <initializer_list>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/enemies/enemy_steps.h"
#include "titles/ilex/objects/helpers.h"

using namespace ilexenemy;

namespace {

// Its wait, wait flag, walk count, climb count, pause, the walk list's and
// the climb list's read positions (16-bit), its edge flag (its turn flag),
// the facing it had at the edge (the hit pause's count), its turn byte.
constexpr uint32_t kWait = 22, kWaitFlag = 23, kWalkCount = 24, kClimbCount = 25, kPause = 26, kWalkList = 27,
                   kClimbList = 29, kEdge = 31, kEdgeFacing = 36, kHitCount = 36, kTurn = 37;
constexpr uint8_t kHitFrames = 6, kHitSound = 13, kRock = 3;

// True with the player from 10 below to 45 above: for an enemy at Y 100, a player from 90 to 145.
bool NearItsHeight(uint32_t handle) {
  const int32_t d = int32_t(PlayerY()) - EnemyY(handle) + 10;
  return d >= 0 && d <= 55;
}
// Within 10 units either way counts as straight above or below.
bool ToTheSide(uint32_t handle) {
  const int32_t dx = int32_t(PlayerX()) - EnemyX(handle);
  return dx > 10 || dx < -10;
}
// Passes the address of the stored read position, not the position itself, so the list helper can
// move it on. The static flag is shared by all climbers and both lists.
uint8_t NextCount(uint32_t handle, uint32_t list) {
  static bool reported = false;
  return ilex_jump_list_next(R(handle) + list, 1, reported, "a climber's walk or climb list");
}
void FacePlayer(uint32_t handle) { Set(handle, kFacing, RightOfPlayer(handle) ? 1 : 0); }
// A pause counting down with animation; true on the frame it ends.
bool PauseEnds(uint32_t handle) {
  ilex_anim_step(handle);
  return CountDown(handle, kPause);
}

}  // namespace

void Type10HitPause(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    // The count shares byte 36 with the facing kept at an edge, so starting a hit pause overwrites
    // that facing.
    Set(handle, kHitCount, kHitFrames);
    ilex_sound_code(kHitSound);
    Set(handle, kSub, 1);
  }
  if (!CountDown(handle, kHitCount)) {
    ilex_anim_step(handle);
    return;
  }
  // The dispatcher tests the variant after this call, so clearing it here keeps a hit signalled
  // during the last frame from starting the pause again.
  Set(handle, kVariant, 0);
  ToStep(handle, 0);
}

// Probes from 2 units lower, then settles on the floor found: Y 50 probes at 48, and a depth of 3
// gives 51. With no floor, Y goes back to 50 and the edge flag is set. The facing is stored only
// when the flag was clear, so it stays the one it first ran out of floor with.
void Type10WalkFloor(uint32_t handle) {
  const uint32_t r = R(handle);
  ilex_wr16(r + kY, uint16_t(ilex_rd16(r + kY) - 2));
  int32_t depth = 0;
  if (ilex_probe_floor(handle, &depth) != 0) {
    ilex_wr16(r + kY, uint16_t(ilex_rd16(r + kY) + depth));
    Set(handle, kEdge, 0);
    Set(handle, kTurn, 0);
    return;
  }
  ilex_wr16(r + kY, uint16_t(ilex_rd16(r + kY) + 2));
  if (Get(handle, kEdge) != 0) return;
  Set(handle, kEdgeFacing, Get(handle, kFacing));
  Set(handle, kEdge, 1);
}

// The step tells the two shots apart: from the climb it leaves 16 units ahead, level, with the
// climber's facing; otherwise 8 below with facing 2. With no free record nothing is fired, and the
// callers carry on as usual.
void ilex_spawn_missile(uint32_t handle) {
  if (ilex_rd8(kMissileFree) == 0) return;
  const bool climbing = Get(handle, kStep) == 1;
  const int32_t dx = !climbing ? 0 : Get(handle, kFacing) == 1 ? -16 : 16;
  const uint32_t m = ilex_enemy_missile(handle, dx, climbing ? 0 : -8, kRock);
  if (m != 0) ilex_wr8(R(m) + kFacing, climbing ? Get(handle, kFacing) : 2);
}

void ilex_type10_walk(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0:
      ilex_anim_set(ilexrom::kClimberWalk, handle);
      // The flag is cleared on first use, so later returns to sub 0 go straight to walking.
      if (Get(handle, kWaitFlag) != 0) {
        ilex_anim_set(ilexrom::kClimberAim, handle);
        Set(handle, kWait, ilex_rd8(ilexrom::kClimberWaits + (ArcadeRandom() & 3)));
        Set(handle, kSub, 3);
        Set(handle, kWaitFlag, 0);
      } else {
        NextSub(handle);
      }
      break;
    case 1:
      // Being near its height comes first. Shooting down is what remains: the player within 10
      // units sideways and not above it.
      if (NearItsHeight(handle)) {
        ToStep(handle, 1);
      } else if (ToTheSide(handle) || EnemyY(handle) < PlayerY()) {
        if (((FrameLow() + 1u) & 31) == 0) ilex_sound_12();
        if ((FrameLow() & 15) == 0) {
          Type10WalkFloor(handle);
          // Turns only while still facing the way it met the edge. After facing 1 flips to 0, a
          // probe 16 frames later that still finds no floor leaves it walking away instead of
          // flipping it back.
          if (Get(handle, kEdge) != 0 && Get(handle, kFacing) == Get(handle, kEdgeFacing)) {
            Set(handle, kFacing, Get(handle, kFacing) ^ 1u);
            ilex_anim_set(ilexrom::kClimberWalk, handle);
          }
        }
        ilex_obj_move_by_own_table(handle);
        ilex_anim_step(handle);
        if (CountDown(handle, kWalkCount)) {
          // The next count is loaded before the rest, ready for the walk after it.
          Set(handle, kWalkCount, NextCount(handle, kWalkList));
          const bool long_pause = (ArcadeRandom() & 1) != 0;
          ilex_anim_set(long_pause ? ilexrom::kClimberRestLong : ilexrom::kClimberRest, handle);
          Set(handle, kPause, long_pause ? 100 : 70);
          NextSub(handle);
        }
      } else {
        ToStep(handle, 2);
      }
      break;
    case 2:
      if (PauseEnds(handle)) {
        Set(handle, kFacing, ArcadeRandom() & 1);
        Set(handle, kSub, 0);
      }
      break;
    case 3: {
      const int32_t d = int32_t(PlayerY()) - EnemyY(handle);
      if (d >= -16 && d <= 16) NextSub(handle);
      break;
    }
    default:
      // The frame test comes first, so the wait drops once every 64 frames: a wait of 3 lasts from
      // 129 to 192 frames.
      if ((FrameLow() & 63) == 0 && CountDown(handle, kWait)) Set(handle, kSub, 1);
      break;
  }
}

// Subs 1 and 2 alternate, one checking height and facing, the other moving, so it moves every
// second frame and a climb count of 20 takes about 40 frames. When the count ends, it pauses,
// shoots and returns to sub 1.
void ilex_type10_climb(uint32_t handle) {
  const uint32_t r = R(handle);
  switch (Get(handle, kSub)) {
    case 0:
      Type10WalkFloor(handle);
      FacePlayer(handle);
      ilex_anim_set(ilexrom::kClimberWalk, handle);
      NextSub(handle);
      break;
    case 1:
      if (!NearItsHeight(handle)) {
        Set(handle, kTurn, 0);
        ToStep(handle, 0);
        break;
      }
      if (Get(handle, kEdge) == 0) {
        // Positive when the player is behind it, as facing 1 looks left. At X 100 facing 1, a
        // player at 141 gives 41 and turns it; the margin of 40 stops it from flipping as he
        // passes close by.
        const int32_t behind = (int32_t(PlayerX()) - EnemyX(handle)) * (Get(handle, kFacing) == 1 ? 1 : -1);
        if (behind > 40) {
          FacePlayer(handle);
          ilex_anim_set(ilexrom::kClimberWalk, handle);
        }
      }
      Set(handle, kSub, 2);
      break;
    case 2: {
      Type10WalkFloor(handle);
      if (Get(handle, kEdge) != 0) FacePlayer(handle);
      // Entries are 4 bytes, an X word then a Y word. The climb uses the third and fourth: facing
      // 0 reads at offset 8, facing 1 at 12.
      const uint32_t entry = ilex_rd16(r + kMoveTable) + 4u * (Get(handle, kFacing) + 2u);
      ilex_obj_add_x(handle, entry);
      ilex_obj_add_y(handle, entry + 2);
      if ((FrameLow() & 15) == 0) ilex_sound_12();
      for (int k = 0; k < 3; ++k) ilex_anim_step(handle);
      if (!CountDown(handle, kClimbCount)) {
        Set(handle, kSub, 1);
        break;
      }
      Set(handle, kClimbCount, NextCount(handle, kClimbList));
      Set(handle, kPause, 10);
      NextSub(handle);
      break;
    }
    case 3:
      if (CountDown(handle, kPause)) {
        Set(handle, kPause, 8);
        ilex_anim_set(ilexrom::kClimberShoot, handle);
        NextSub(handle);
      }
      break;
    default:
      if (PauseEnds(handle)) {
        ilex_spawn_missile(handle);
        Set(handle, kSub, 1);
      }
      break;
  }
}

// While the player stays below, it loops through subs 1 to 3, one shot in each round of 51 calls:
// 1 to decide, 30 aiming and 20 resting.
void ilex_type10_shoot(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0:
      FacePlayer(handle);
      ilex_anim_set(ilexrom::kClimberAim, handle);
      NextSub(handle);
      break;
    case 1:
      if (NearItsHeight(handle)) {
        ToStep(handle, 1);
      } else if (ToTheSide(handle) || PlayerY() > EnemyY(handle)) {
        ToStep(handle, 0);
      } else {
        Set(handle, kPause, 30);
        ilex_anim_set(ilexrom::kClimberAim, handle);
        NextSub(handle);
      }
      break;
    case 2:
      // Tested before this frame's countdown, so the value 20 is seen once, on the eleventh call
      // of the pause.
      if (Get(handle, kPause) == 20) ilex_spawn_missile(handle);
      if (PauseEnds(handle)) {
        Set(handle, kPause, 20);
        NextSub(handle);
      }
      break;
    default:
      if (CountDown(handle, kPause)) Set(handle, kSub, 1);
      break;
  }
}

void ilex_enemy_type_10(uint32_t handle) {
  const uint32_t r = R(handle);
  switch (Get(handle, kState)) {
    case 0:
      if (Get(handle, kStep) == 0) {
        // The variant must be moved out and cleared, because from here on a variant of 1 means a
        // hit.
        Set(handle, kWaitFlag, Get(handle, kVariant));
        Set(handle, kVariant, 0);
        FacePlayer(handle);
        Set(handle, kKind, 3);
        ilex_anim_set(ilexrom::kClimberWalk, handle);
        Set(handle, kWait, 10);
        for (uint32_t b : {kWalkCount, kClimbCount, kPause, kEdge, kTurn}) Set(handle, b, 0);
        // Rank bits 4 and 5 become the byte offset of a 16-bit list address: rank 0x20 gives 4,
        // the third list. Each read position must be written before the first count is taken
        // through it.
        const uint32_t quarter = (ilex_rd8(ilexmap::kRank) & 0x30u) >> 3;
        ilex_wr16(r + kWalkList, ilex_rd16(ilexrom::kClimberWalkLists + quarter));
        Set(handle, kWalkCount, NextCount(handle, kWalkList));
        ilex_wr16(r + kClimbList, ilex_rd16(ilexrom::kClimberClimbLists + quarter));
        Set(handle, kClimbCount, NextCount(handle, kClimbList));
        ilex_wr16(r + kMoveTable, ilexrom::kClimberMoves);
        ilex_next_step(handle);
      } else if (Get(handle, kVisible) != 0) {
        ilex_enter_state(handle, 1);
      }
      break;
    case 1:
      // Unseen, it skips the hit test as well, so a hit signal waits in the variant until it is
      // seen again.
      if (Get(handle, kVisible) == 0) break;
      switch (Get(handle, kStep)) {
        case 0: ilex_type10_walk(handle); break;
        case 1: ilex_type10_climb(handle); break;
        case 2: ilex_type10_shoot(handle); break;
        case 3: Type10HitPause(handle); break;
        default: break;
      }
      // Tested after the step has run, so a hit overrides whatever step was just chosen.
      if (Get(handle, kVariant) == 1) {
        ToStep(handle, 3);
        Set(handle, kVariant, 0);
        ilex_anim_set(ilexrom::kClimberHit, handle);
      }
      break;
    case 2: ilex_enemy_dying(handle); break;
    default: ilex_enemy_release(handle); break;
  }
}
