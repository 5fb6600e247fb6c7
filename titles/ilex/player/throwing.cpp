// ILEX's player throwing and the shots' routines: the throw and its pose,
// a shot record taken within the weapon's allowance, the launch, the
// straight flight within its range, the arced fall, the impact sparks, the
// flare, the armour pieces a hit turns the shot records into; the
// knock-back and the death.
#include <initializer_list>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/data/rom_layout.h"
#include "titles/ilex/objects/helpers.h"
#include "titles/ilex/player/player.h"

using namespace ilexplayer;

namespace {

constexpr auto R = ilex_record_of;
constexpr auto Get = ilex_field;
constexpr auto Set = ilex_set_field;
constexpr auto Next = ilex_next_step;

constexpr auto Get24 = ilex_rd24;
constexpr auto Set24 = ilex_wr24;

// State 3 ends a shot's life, so a shot must not be stepped further in its old state after this.
void Remove(uint32_t handle) {
  ilex_enter_state(handle, 3);
}

// A spark by `script` for `timer` frames; drawn as kind 0 when the weapon
// held now says so.
void Spark(uint32_t handle, uint32_t script, bool by_facing, uint8_t timer) {
  if (ilex_rd8(ilexrom::kImpactKindFlags + ilex_rd8(ilexmap::kWeaponNow)) != 0) Set(handle, kKind, 0);
  if (by_facing) {
    ilex_anim_start_facing(handle, script);
  } else {
    ilex_anim_set(script, handle);
    ilex_anim_step(handle);
  }
  Set(handle, kShotTimer, timer);
  ilex_sound_code(13);
  Next(handle);
}

// shot_timer down with the animation: true when it ran out.
bool CountDown(uint32_t handle) {
  ilex_anim_step(handle);
  // A timer set to 15 gives true on the 15th call. One that is already 0 wraps to 255, so it has
  // to be set before the first call.
  const uint8_t t = uint8_t(Get(handle, kShotTimer) - 1u);
  Set(handle, kShotTimer, t);
  return t == 0;
}

}  // namespace

// kThrowTimer is both the length of the pose and the gap between throws. A throw sets it to 15 and
// the same call counts it to 14, so it reads 5 at the start of the 11th call, the first to take a
// new press. Sub step 0 restarts the pose, also when a new throw cuts a running one short.
void ilex_player_throw_check(uint32_t handle) {
  if (Get(handle, kActive) != 1) return;
  const uint8_t pressed = uint8_t(ilex_rd8(kPadNow) & ~ilex_rd8(kPadPrev));
  if (Get(handle, kThrowTimer) < 6 && (pressed & kThrow) != 0) {
    ilex_player_spawn_shot(handle);
    Set(handle, kSub, 0);
  }
  // Zero here means that no throw is running and none could start: without a free record
  // ilex_player_spawn_shot leaves the timer alone.
  if (Get(handle, kThrowTimer) == 0) return;
  if (Get(handle, kSub) == 0) {
    ilex_player_face_target(handle);
    Set(handle, kThrowTimer, 15);
    // Tables of 16-bit addresses in a row: by armour lost, by side, by crouching. Sides count from
    // 1, so side 2 reads the word 2 bytes in.
    const uint32_t by_armour = ilex_rd16(ilexrom::kThrowPoses + 2u * ilex_rd8(kArmourLost));
    const uint32_t by_side = ilex_rd16(by_armour + 2u * uint32_t(Get(handle, kFacingSide) - 1u));
    ilex_anim_set(ilex_rd16(by_side + 2u * Get(handle, kCrouching)), handle);
    ilex_sound_6();
    Set(handle, kSub, 1);
  }
  ilex_anim_step(handle);
  const uint8_t t = uint8_t(Get(handle, kThrowTimer) - 1u);
  Set(handle, kThrowTimer, t);
  if (t != 0) return;
  Set(handle, kSub, 0);
  if (Get(handle, kState) != 2) ilex_player_stand_pose(handle);
}

// Looks no further than the first `allowance` records: with an allowance of 2 and records 0 and 1
// taken it returns 0 even if record 2 is free. An armour piece has kActive 2 and counts as taken.
// On 0 neither output is written.
int32_t ilex_shot_find_free(uint32_t* count, uint32_t* handle) {
  const uint32_t allowance = ilex_rd8(ilexrom::kShotAllowances + ilex_rd8(ilexmap::kWeaponNow));
  for (uint32_t n = 0; n < allowance && n < kShots; ++n) {
    if (ilex_rd8(ShotRecord(n) + kActive) != 0) continue;
    *count = n;
    *handle = ShotHandle(n);
    return 1;
  }
  return 0;
}

void ilex_player_spawn_shot(uint32_t handle) {
  uint32_t n = 0, shot = 0;
  if (ilex_shot_find_free(&n, &shot) == 0) return;
  const uint32_t s = R(shot);
  ilex_wr8(s + kActive, 1);
  ilex_wr8(s + kVisible, 1);
  ilex_wr8(s + kState, 0);
  ilex_wr8(s + kStep, 0);
  ilex_wr8(s + kWeapon, ilex_rd8(ilexmap::kWeaponNow));
  const int8_t height = int8_t(ilex_rd8(ilexrom::kShotHeights + Get(handle, kCrouching)));
  ilex_wr16(s + kY, uint32_t(ilex_rd16(R(handle) + kY) + height));
  // Coordinates are 24 bits with the fraction in the third byte; clearing it keeps a former shot's
  // fraction out of the sums in ilex_shot_fall.
  ilex_wr8(s + kY + 2, 0);
  const bool right = Get(handle, kFacingSide) == 1;
  ilex_wr16(s + kX, ilex_rd16(R(handle) + kX) + (right ? 15u : 0u));
  ilex_wr8(s + kX + 2, 0);
  ilex_wr8(s + ilexobj::kFacing, right ? 1 : 2);
  Set(handle, kThrowTimer, 15);
}

void ilex_shot_launch(uint32_t handle) {
  const uint8_t weapon = Get(handle, kWeapon);
  Set(handle, kKind, weapon == 1 ? 2 : 0);
  ilex_fill(R(handle) + kHitMarks, kHitMarkBytes, 0xFF);
  ilex_wr16(R(handle) + kStartX, ilex_rd16(R(handle) + kX));
  ilex_wr16(R(handle) + 12, ilex_rd16(ilexrom::kShotMoves + 2u * weapon));
  const uint32_t scripts = ilex_rd16(ilexrom::kShotAnimations + 2u * weapon);
  ilex_anim_set(ilex_rd16(scripts + 2u * uint32_t(Get(handle, ilexobj::kFacing) - 1u)), handle);
  ilex_anim_step(handle);
  ilex_enter_state(handle, 1);
}

void ilex_shot_fly(uint32_t handle) {
  const uint16_t r = ilex_rd8(ilexrom::kShotRanges + Get(handle, kWeapon));
  ilex_wr16(R(handle) + kRange, r);
  ilex_wr16(R(handle) + kRange + 2, 2u * r);
  ilex_obj_move_by_own_table(handle);
  // One unsigned comparison tests both directions. With r = 100, 99 pixels right gives 199 and
  // flies on, 100 right gives 200 and ends the flight; 100 left gives 0 and flies on, 101 left
  // wraps to 65535 and ends it.
  if (uint16_t(r + ilex_rd16(R(handle) + kX) - ilex_rd16(R(handle) + kStartX)) < 2u * r) ilex_anim_step(handle);
  else Next(handle);
}

// Moves by the present speed first, then runs the gravity step. Returns 1 once the floor probe
// hits, with y corrected by the depth it found.
int32_t ilex_shot_fall(uint32_t handle) {
  const uint32_t r = R(handle);
  const uint32_t vx = Get24(r + kVx);
  const uint32_t x = Get24(r + kX);
  Set24(r + kX, (Get(handle, ilexobj::kFacing) == 1 ? x + vx : x - vx) & 0xFFFFFF);
  Set24(r + kY, (Get24(r + kY) - Get24(r + kVy)) & 0xFFFFFF);
  ilex_anim_step(handle);
  ilex_gravity_step(handle, ilexrom::kShotFallArc);
  int32_t depth = 0;
  if (ilex_probe_floor(handle, &depth) == 0) return 0;
  ilex_wr16(r + kY, ilex_rd16(r + kY) + uint32_t(depth));
  return 1;
}

// The step at entry picks the spark: 1 sets one up for 15 frames that step 2 counts down, 3 sets
// one up for 8 that step 4 counts down, and 0 removes the shot without a spark.
void ilex_shot_impact(uint32_t step, uint32_t handle) {
  switch (step) {
    case 0: Remove(handle); break;
    case 1: Spark(handle, ilexrom::kImpactBySide, true, 15); break;
    case 3: Spark(handle, ilexrom::kImpactScript, false, 8); break;
    case 2:
    case 4:
      if (CountDown(handle)) Remove(handle);
      break;
    default: break;
  }
}

// ilex_shot_fly moves on to step 1 by itself when the range is used up; the flare then lasts for
// 15 calls of step 2.
void ilex_shot_burn(uint32_t step, uint32_t handle) {
  switch (step) {
    case 0: ilex_shot_fly(handle); break;
    case 1:
      ilex_anim_set(ilexrom::kFlareScript, handle);
      ilex_anim_step(handle);
      Set(handle, kShotTimer, 15);
      Next(handle);
      break;
    case 2:
      if (!CountDown(handle)) break;
      ilex_enter_state(handle, 2);
      break;
    default: break;
  }
}

void ilex_shot_free(uint32_t handle) {
  for (uint32_t field : {kState, kStep, kSub, kActive, kVisible}) Set(handle, field, 0);
}

// An entry is five bytes: the facing, then the x and y offsets as 16-bit words at 1 and 3. A
// kActive of 2 keeps ilex_shot_find_free from handing the record out as a shot.
void ilex_armour_piece_start(uint32_t player, uint32_t entry, uint32_t shot) {
  Set(shot, kActive, 2);
  Set(shot, kVisible, 0);
  for (uint32_t field : {kState, kStep, kSub}) Set(shot, field, 0);
  Set(shot, ilexobj::kFacing, ilex_rd8(entry));
  ilex_wr16(R(shot) + kX, ilex_rd16(R(player) + kX) + ilex_rd16(entry + 1));
  ilex_wr16(R(shot) + kY, ilex_rd16(R(player) + kY) + ilex_rd16(entry + 3));
  Set(shot, kWeapon, kPieceWeapon);
}

// Knocked away from the enemy: bit 7 of hit_offset's high byte is the
// sign of the enemy's x less the player's.
void ilex_player_knockback_start(uint32_t handle) {
  // Side 1 is right and 2 is left. An enemy at x 80 and a player at 100 give -20, so bit 7 is set
  // and the player goes right.
  uint8_t side = 1;
  if ((ilex_rd8(kHitOffset) & 0x80) == 0) {
    Set(handle, kActive, 2);
    side = 2;
  }
  Set(handle, kFacingSide, side);
  Set(handle, kMoveDir, side);
  ilex_anim_set(ilex_player_pose_script(ilexrom::kKnockPose, handle), handle);
  ilex_wr16(R(handle) + kArcTable, ilexrom::kKnockArc);
  ilex_wr8(kAirborne, 1);
  ilex_player_reset_speed(handle);
  Next(handle);
}

void ilex_player_death_start(uint32_t handle) {
  if (ilex_rd8(ilexmap::kLives) == 1) ilex_sound_game_over();
  else ilex_sound_all_over();
  if (Get(handle, kFormTimer) != 0) {
    Set(handle, kFormTimer, 0);
    ilex_wr8(kFormFlag, kFormEnded);
  }
  ilex_player_knockback_start(handle);
}

void ilex_player_state_reset(uint32_t handle) {
  ilex_enter_state(handle, 1);
}

// Step 3 sets up the fall and runs on as step 4 in the same call. The 20th call starts the lying
// pose with 40 on the timer and counts its first frame through the inner call, so kPlayerDead is
// set on the 59th call. The inner call goes no deeper, as the timer is then 39.
void ilex_player_death_step(uint32_t step, uint32_t handle) {
  const uint32_t side = 2u * uint32_t(Get(handle, kFacingSide) - 1u);
  if (step == 3) {
    ilex_player_leave_block(handle);
    ilex_anim_set(ilex_rd16(ilexrom::kDeathFall + side), handle);
    Set(handle, kTimer, 20);
    Set(handle, kStep, 4);
    step = 4;
  }
  ilex_anim_step(handle);
  const uint8_t t = uint8_t(Get(handle, kTimer) - 1u);
  Set(handle, kTimer, t);
  if (t != 0) return;
  if (step == 4) {
    ilex_anim_set(ilex_rd16(ilexrom::kDeathLying + side), handle);
    Set(handle, kTimer, 40);
    ilex_obj_set_kind(2, handle);
    Set(handle, kStep, 5);
    ilex_player_death_step(5, handle);
    return;
  }
  ilex_wr8(kAirborne, 0);
  ilex_wr8(ilexmap::kPlayerDead, 1);
}
