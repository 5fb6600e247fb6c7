// ILEX's thrower, type 7: it appears blinking in place for 60 frames,
// harmless, then for 20 frames makes ready, turns away from the player
// and throws the spell (missile kind 0) over its shoulder, and 20 frames
// later goes in a burst of its own.
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/enemies/enemy_steps.h"
#include "titles/ilex/objects/helpers.h"

using namespace ilexenemy;

namespace {

// Its wait countdown and its throw countdown.
constexpr uint32_t kWait = 22, kThrowCount = 40;
constexpr uint8_t kAppearFrames = 60, kThrowFrames = 20, kAppearSound = 19, kSpell = 0;

}  // namespace

// A player at exactly the thrower's x counts as being on the right, so equal positions give facing
// 0.
void FaceAwayFromPlayer(uint32_t handle) { Set(handle, kFacing, PlayerX() >= EnemyX(handle) ? 0 : 1); }

// Bit 1 of the frame count is set for two counts in every four, so the empty frame is asked for in
// pairs of frames, which makes the blink.
void Type7Blink(uint32_t handle) {
  if ((FrameLow() & 2) != 0) ilex_anim_show(handle, ilexrom::kEmptyFrame);
  ilex_anim_step(handle);
  ilex_obj_remove_far(handle);
}

void Type7FireMissile(uint32_t handle) {
  // With no missile free the throw is lost: the caller goes on to its last wait all the same and
  // never tries again.
  if (ilex_rd8(kMissileFree) == 0) return;
  const uint32_t m = ilex_enemy_missile(handle, 0, -10, kSpell);
  // Handle 0 means no missile was made. The missile copies the thrower's facing, so
  // FaceAwayFromPlayer must have run first.
  if (m != 0) ilex_wr8(R(m) + kFacing, Get(handle, kFacing));
}

void Type7Wait(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    Set(handle, kWait, kAppearFrames);
    ilex_sound_code(kAppearSound);
    Set(handle, kSub, 1);
  }
  // The set-up above falls through to here, so its frame already counts towards the wait.
  if (CountDown(handle, kWait)) ToStep(handle, 1);
  else Type7Blink(handle);
}

void Type7Throw(uint32_t handle) {
  switch (Get(handle, kSub)) {
    case 0:
      Set(handle, kThrowCount, kThrowFrames);
      Set(handle, kSub, 1);
      break;
    case 1: {
      // The old value is tested, so a count of 20 runs through 20, 19 and down to 1, and the throw
      // comes on the 20th frame of this sub-step.
      const uint8_t was = Get(handle, kThrowCount);
      Set(handle, kThrowCount, was - 1u);
      if (was == 1) {
        Set(handle, kActive, 1);
        Set(handle, kKind, 9);
        FaceAwayFromPlayer(handle);
        ilex_anim_start_facing(handle, ilexrom::kThrowerThrows);
        Type7FireMissile(handle);
        // The same field is loaded again to time the 20 frames between the throw and the burst.
        Set(handle, kThrowCount, kThrowFrames);
        Set(handle, kSub, 2);
      }
      ilex_anim_step(handle);
      break;
    }
    default: {
      const uint8_t was = Get(handle, kThrowCount);
      Set(handle, kThrowCount, was - 1u);
      // State 2 hands the thrower to ilex_enemy_dying from the next call on.
      if (was == 1) ilex_enter_state(handle, 2);
      break;
    }
  }
}

void Type7Leave(uint32_t handle) {
  if (Get(handle, kSub) == 0) {
    Set(handle, kWait, kAppearFrames);
    Set(handle, kActive, 2);
    Set(handle, kKind, 3);
    FaceAwayFromPlayer(handle);
    ilex_anim_start_facing(handle, ilexrom::kThrowerScripts);
    ilex_sound_code(kAppearSound);
    Set(handle, kSub, 1);
  }
  const uint8_t was = Get(handle, kWait);
  Set(handle, kWait, was - 1u);
  if (was == 1) ilex_enter_state(handle, 3);
  else Type7Blink(handle);
}

void ilex_enemy_type_7(uint32_t handle) {
  switch (Get(handle, kState)) {
    case 0:
      Set(handle, kActive, 2);
      Set(handle, kKind, 3);
      FaceAwayFromPlayer(handle);
      ilex_anim_start_facing(handle, ilexrom::kThrowerScripts);
      ilex_enter_state(handle, 1);
      break;
    case 1:
      switch (Get(handle, kStep)) {
        case 0: Type7Wait(handle); break;
        case 1: Type7Throw(handle); break;
        case 2: Type7Leave(handle); break;
        default: break;
      }
      break;
    case 2: ilex_enemy_dying(handle); break;
    default: ilex_enemy_release(handle); break;
  }
}
