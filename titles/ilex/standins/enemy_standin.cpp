// Stand-in until ILEX VII and ILEX VIII (the enemy types): the walker every
// stand-in type routine runs (enemy_standin.h).
#include "titles/ilex/standins/enemy_standin.h"

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"

using namespace ilexenemy;

namespace {

constexpr auto R = ilex_record_of;
constexpr auto Get = ilex_field;
constexpr auto Set = ilex_set_field;

// Runs once per enemy: the step set to 1 at the end sends later frames to the visibility test
// instead.
void SetUp(uint32_t handle, const IlexStandInEnemy& how) {
  const uint8_t type = Get(handle, kType);
  Set(handle, kKind, how.kind);
  ilex_anim_set(ilex_rd16(ilexrom::kStandInScripts + 2u * type), handle);
  ilex_anim_step(handle);
  // Where the hit points live depends on the type, hence the offset table; a count of 0 leaves the
  // field untouched.
  if (how.hit_points != 0) ilex_wr8(handle + ilex_rd8(ilexrom::kHitPointOffsets + type), how.hit_points);
  if (how.big) ilex_wr8(kBigAlive, ilex_rd8(kBigAlive) + 1u);
  if (type == 13) {
    ilex_wr8(ilexplayer::kFaceTarget, 1);
    ilex_wr16(ilexplayer::kTargetHandle, handle);
  }
  Set(handle, kStep, 1);
}

// Half a pixel a frame towards the player.
void WalkToPlayer(uint32_t handle) {
  // One pixel on every second frame makes the half-pixel speed.
  if ((ilex_rd8(ilexmap::kFrameCount + 1) & 1) != 0) return;
  // The signed 16-bit difference gives the direction even across the wrap: player 0x0010 and enemy
  // 0xFFF0 give +32.
  const int16_t dx = int16_t(ilex_rd16(ilexmap::kPlayerX) - ilex_rd16(R(handle) + kX));
  if (dx == 0) return;
  // Adding 0xFFFF is a step of -1 in 16 bits: 0x0100 becomes 0x00FF.
  ilex_wr16(R(handle) + kX, ilex_rd16(R(handle) + kX) + (dx > 0 ? 1u : 0xFFFFu));
}

}  // namespace

void ilex_standin_enemy(uint32_t handle, const IlexStandInEnemy& how) {
  switch (Get(handle, kState)) {
    case 0:
      // Set-up and the visibility test never share a call, so an enemy enters state 1 on its
      // second call at the earliest.
      if (Get(handle, kStep) == 0) {
        SetUp(handle, how);
      } else if (Get(handle, kVisible) != 0) {
        ilex_enter_state(handle, 1);
      }
      break;
    case 1:
      if (how.walks) WalkToPlayer(handle);
      ilex_anim_step(handle);
      ilex_obj_remove_far(handle);
      break;
    case 2:
      // A type with its own record uses it for both dying and release; the others take the shared
      // routines.
      if (how.own != nullptr) ilex_enemy_dying_as(handle, *how.own);
      else ilex_enemy_dying(handle);
      break;
    default:
      if (how.own != nullptr) ilex_enemy_release_as(handle, how.own->release);
      else ilex_enemy_release(handle);
      break;
  }
}
