// ILEX's dropper, type 11: it falls from where it was let go, unseen,
// until it meets the ground, waits a moment (unless its variant lets it
// start at once), drops into shape through a list of kinds, walks the floor
// towards the player and, after its time, swells through six kinds and is
// gone. One that finds no ground when it drops is released at once.
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/enemies/enemy_steps.h"
#include "titles/ilex/objects/helpers.h"

using namespace ilexenemy;

namespace {

// Its kinds left and its fall's wait, its walk time, its kind list's read
// position (16-bit), its wait countdown (the walk's, on even frames), its
// number in the wave.
constexpr uint32_t kKindsLeft = 22, kFallWait = 22, kWalkTime = 23, kKindList = 24, kWaitCount = 26, kInWave = 27;
constexpr uint8_t kPause = 180, kDropKinds = 7, kGrowKinds = 6, kDropSound = 21;

// y - 2 and the floor under it (y corrected by the depth); false when none.
bool SinkToFloor(uint32_t handle) {
  ilex_wr16(R(handle) + kY, uint16_t(ilex_rd16(R(handle) + kY) - 2));
  int32_t depth = 0;
  if (ilex_probe_floor(handle, &depth) == 0) return false;
  ilex_wr16(R(handle) + kY, uint16_t(ilex_rd16(R(handle) + kY) + depth));
  return true;
}

// The next kind of its list, the list's position on.
void NextKind(uint32_t handle) {
  const uint32_t at = ilex_rd16(R(handle) + kKindList);
  ilex_obj_set_kind(ilex_rd8(at), handle);
  ilex_wr16(R(handle) + kKindList, at + 1);
}

}  // namespace

void Type11SideCheck(uint32_t handle) {
  const bool player_left = PlayerX() < EnemyX(handle);
  if ((Get(handle, kFacing) == 0 && player_left) || (Get(handle, kFacing) != 0 && !player_left)) NextSub(handle);
}

void Type11WaitTimer(uint32_t handle) {
  if ((FrameLow() & 1) != 0) return;
  if (CountDown(handle, kWaitCount)) ToStep(handle, 1);
}

void Type11WalkFloor(uint32_t handle) {
  if (!SinkToFloor(handle)) ToStep(handle, 1);
}

void Type11Grow(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    Set(handle, kActive, 2);
    ilex_anim_start_facing(handle, ilexrom::kDropperGrowScripts);
    ilex_obj_set_kind(ilex_rd8(ilexrom::kDropperGrowKind), handle);
    ilex_wr16(R(handle) + kKindList, ilexrom::kDropperGrowKinds);
    Set(handle, kKindsLeft, kGrowKinds);
    Set(handle, kSub, 1);
  } else if (Get(handle, kAnimTimer) == 0) {
    NextKind(handle);
    if (CountDown(handle, kKindsLeft)) {
      ilex_enter_state(handle, 3);
      return;
    }
  }
  ilex_anim_step(handle);
}

void ilex_type11_fall(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0:
      Set(handle, kActive, 2);
      Set(handle, kKind, 0);
      ilex_anim_show(handle, ilexrom::kEmptyFrame);
      NextSub(handle);
      [[fallthrough]];
    case 1:
      if (!SinkToFloor(handle)) break;
      if (Get(handle, kVariant) != 0) {
        ilex_enter_state(handle, 1);
        break;
      }
      Set(handle, kFallWait, ilex_rd8(ilexrom::kDropperWaits + ((FrameLow() + LoopSlot()) & 15)));
      Set(handle, kWaitCount, kPause);
      NextSub(handle);
      break;
    case 2:
      if (CountDown(handle, kFallWait)) NextSub(handle);
      break;
    default:
      Set(handle, kFacing, RightOfPlayer(handle) ? 1 : 0);
      Set(handle, kKind, 0);
      ilex_anim_set(ilexrom::kDropperDrop, handle);
      ToStep(handle, 1);
      break;
  }
}

void ilex_type11_drop(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    Set(handle, kActive, 2);
    if (!SinkToFloor(handle)) {
      ilex_enter_state(handle, 3);
      return;
    }
    Set(handle, kKindsLeft, kDropKinds);
    ilex_obj_set_kind(ilex_rd8(ilexrom::kDropperDropKind), handle);
    ilex_wr16(R(handle) + kKindList, ilexrom::kDropperDropKinds);
    ilex_sound_code(kDropSound);
    NextSub(handle);
    return;
  }
  if (Get(handle, kAnimTimer) == 0) {
    NextKind(handle);
    if (CountDown(handle, kKindsLeft)) {
      // Dropped into shape: alive, walking.
      ilex_enter_state(handle, 1);
      Set(handle, kActive, 1);
    }
  }
  ilex_anim_step(handle);
}

void ilex_type11_walk(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0: {
      Set(handle, kActive, 1);
      Set(handle, kKind, 3);
      Set(handle, kFacing, RightOfPlayer(handle) ? 1 : 0);
      ilex_anim_start_facing(handle, ilexrom::kDropperWalkScripts);
      Set(handle, kWalkTime, ilex_rd8(ilexrom::kDropperWalkTimes + ((FrameLow() + LoopSlot()) & 7)));
      const uint32_t faster = ((Get(handle, kInWave) + 1u) & 3) == 0 ? 2u : 0u;
      ilex_wr16(R(handle) + kMoveTable,
                ilex_rd16(ilexrom::kDropperMoves + ((ilex_rd8(ilexmap::kRank) & 0x30u) >> 2) + faster));
      NextSub(handle);
      break;
    }
    case 1:
      ilex_obj_move_by_own_table(handle);
      ilex_anim_step(handle);
      if (SinkToFloor(handle)) {
        Type11SideCheck(handle);
        Type11WaitTimer(handle);
      } else {
        ToStep(handle, 1);
      }
      break;
    default:
      ilex_obj_move_by_own_table(handle);
      Type11WalkFloor(handle);
      if (Get(handle, kStep) != 0) break;
      ilex_anim_step(handle);
      if (CountDown(handle, kWalkTime)) ToStep(handle, 1);
      break;
  }
}

void ilex_enemy_type_11(uint32_t handle) {
  switch (Get(handle, kState)) {
    case 0:
      if (Get(handle, kStep) == 0) ilex_type11_fall(handle);
      else ilex_type11_drop(handle);
      break;
    case 1:
      if (Get(handle, kStep) == 0) ilex_type11_walk(handle);
      else Type11Grow(handle);
      if (Get(handle, kState) == 1) ilex_obj_remove_far(handle);
      break;
    case 2: ilex_enemy_dying(handle); break;
    default: ilex_enemy_release(handle); break;
  }
}
