// ILEX's player state machine, the hit reaction (the armour knocked off,
// or the death), the change back from the altered form, the pass over the
// four shot records by weapon, state and step, and the test that stands an
// object on a block.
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

// The jump's first frame in the altered form.
void AlteredJumpStart(uint32_t handle) {
  ilex_wr8(kAirborne, 1);
  // This table has one script for each side and is not indexed by the armour, unlike the jump
  // poses on foot.
  ilex_anim_set(ilex_rd16(ilexrom::kAlteredJump + 2u * uint32_t(Get(handle, kFacingSide) - 1u)), handle);
  ilex_sound_code(4);
  ilex_wr16(R(handle) + kArcTable, ilexrom::kJumpArc);
  Set(handle, kThrowTimer, 0);
  Set(handle, kStep, 1);
}

void ArmourOff(uint32_t step, uint32_t handle) {
  switch (step) {
    case 0:
      ilex_sound_1();
      ilex_wr8(kBlinkTimer, 120);
      // A hit ends the altered form at once, without the blinking of ilex_player_restore, so the
      // timer, the flag, the walk speeds and the service request are settled here.
      if (Get(handle, kFormTimer) != 0) {
        Set(handle, kFormTimer, 0);
        ilex_wr8(kFormFlag, kFormEnded);
        ilex_wr16(R(handle) + kWalkSpeed, ilexrom::kWalkSpeeds);
        PushServiceRequest(0x0800);
      }
      // All four shot records are handed to the armour pieces, with one 5-byte table entry for
      // each.
      for (uint32_t i = 0; i < kShots; ++i) ilex_armour_piece_start(handle, ilexrom::kArmourPieces + 5 * i, ShotHandle(i));
      ilex_obj_load_speed(handle, ilexrom::kSpeedBlock);
      Next(handle);
      break;
    case 1: ilex_player_knockback_start(handle); break;
    case 2: ilex_player_jump_move_up(handle); break;
    case 3: ilex_player_jump_move_down(handle); break;
    case 4:
      Set(handle, kActive, 1);
      // ilex_player_hit reads this byte every frame to choose between this reaction and the death,
      // so it is set in the last step; set earlier, it would send the remaining steps to Death. It
      // has to come before the poses, which are picked by it.
      ilex_wr8(kArmourLost, 1);
      if (Get(handle, kOnLadder) != 0) ilex_player_ladder_pose(handle);
      else ilex_player_stand_pose(handle);
      // Cleared after the pose has been chosen, because that choice reads it.
      Set(handle, kOnLadder, 0);
      ilex_wr8(kAirborne, 0);
      ilex_player_reset_speed(handle);
      ilex_player_state_reset(handle);
      break;
    default: break;
  }
}

// The jump's movers are reused one step number lower than in ArmourOff: the end of the rise takes
// step 1 to 2, and the landing takes 2 to 3, where the death's own steps begin.
void Death(uint32_t step, uint32_t handle) {
  switch (step) {
    case 0: ilex_player_death_start(handle); break;
    case 1: ilex_player_jump_move_up(handle); break;
    case 2: ilex_player_jump_move_down(handle); break;
    case 3:
    case 4:
    case 5: ilex_player_death_step(step, handle); break;
    default: break;
  }
}

// The shot records' behaviours by weapon, state and step.
// Weapons 0 and 2: straight, then the speeds of the drop and the fall to
// the floor; there weapon 2 is gone (weapon 0 burns, below).
void StraightThenDrop(uint32_t handle) {
  switch (Get(handle, kStep)) {
    case 0: ilex_shot_fly(handle); break;
    case 1:
      ilex_obj_load_speed(handle, ilexrom::kShotFallSpeeds);
      Next(handle);
      break;
    case 2:
      if (ilex_shot_fall(handle) != 0) Next(handle);
      break;
    // Weapon 2 alone gets here, since Shot sends weapon 0 to Burning from step 3 on. State 3 frees
    // the record.
    default:
      ilex_enter_state(handle, 3);
      break;
  }
}

// Weapon 0 on the floor: the fire, then the embers, then gone.
void Burning(uint32_t handle) {
  const uint8_t step = Get(handle, kStep);
  if (step == 3) {
    ilex_sound_code(14);
    ilex_obj_set_kind(3, handle);
    ilex_anim_set(ilexrom::kBurnScript, handle);
    ilex_anim_step(handle);
    // The next step counts this down once a call and goes on when it reaches 0, so the fire and
    // the embers last 32 calls each.
    Set(handle, kShotTimer, 32);
    Next(handle);
    return;
  }
  if (step != 4 && step != 5) return;
  ilex_anim_step(handle);
  const uint8_t t = uint8_t(Get(handle, kShotTimer) - 1u);
  Set(handle, kShotTimer, t);
  if (t != 0) return;
  if (step == 4) {
    ilex_obj_set_kind(0, handle);
    ilex_anim_set(ilexrom::kEmberScript, handle);
    ilex_anim_step(handle);
    Set(handle, kShotTimer, 32);
    Next(handle);
    return;
  }
  ilex_enter_state(handle, 3);
}

// The flight of weapon 1 and the armour pieces: straight, then the impact
// (its step 0: gone).
void FlyThenImpact(uint32_t handle) {
  if (Get(handle, kStep) == 0) {
    ilex_shot_fly(handle);
    return;
  }
  ilex_enter_state(handle, 2);
}

void Shot(uint32_t handle) {
  const uint8_t weapon = Get(handle, kWeapon), state = Get(handle, kState);
  if (weapon > kPieceWeapon) return;
  if (state == 0) {
    ilex_shot_launch(handle);
    return;
  }
  if (state == 2) {
    ilex_shot_impact(Get(handle, kStep), handle);
    return;
  }
  if (state == 3) {
    // A piece takes itself off the player's count before its record is freed.
    if (weapon == kPieceWeapon) ilex_wr8(kRecord + kPieces, ilex_rd8(kRecord + kPieces) - 1u);
    ilex_shot_free(handle);
    return;
  }
  if (state != 1) return;
  switch (weapon) {
    case 0:
      if (Get(handle, kStep) < 3) StraightThenDrop(handle);
      else Burning(handle);
      break;
    case 2: StraightThenDrop(handle); break;
    case 3:
    case 4: ilex_shot_burn(Get(handle, kStep), handle); break;
    // Weapons 1 and 5 are what is left, as larger numbers were turned away at the top.
    default: FlyThenImpact(handle); break;
  }
}

}  // namespace

void ilex_player_state(uint32_t handle) {
  if (Get(handle, kActive) == 0) return;
  // Read once before any handler runs, so a step raised during this frame takes effect on the next
  // one.
  const uint8_t step = Get(handle, kStep);
  switch (Get(handle, kState)) {
    case 0: ilex_player_start(handle); break;
    case 1:
      if (step == 0) ilex_player_on_foot(handle);
      else ilex_player_fall(handle);
      break;
    case 2: {
      const uint8_t dir = Get(handle, kMoveDir);
      // The walls and the view's edge are tested before the move, so a cleared move_dir already
      // stops this frame's flight in x.
      if (dir == 1) ilex_player_edge_right(handle);
      else if (dir != 0) ilex_player_edge_left(handle);
      if (step == 0) ilex_player_jump_start(handle);
      else if (step == 1) ilex_player_jump_up(handle);
      else if (step == 2) ilex_player_jump_down(handle);
      break;
    }
    case 3: ilex_player_hit(step, handle); break;
    case 4:
      if (step == 0) ilex_player_altered(handle);
      else ilex_player_fall(handle);
      break;
    case 5:
      if (Get(handle, kMoveDir) == 1) ilex_player_edge_right(handle);
      else ilex_player_edge_left(handle);
      if (step == 0) AlteredJumpStart(handle);
      else if (step == 1) ilex_player_jump_move_up(handle);
      else if (step == 2) ilex_player_jump_move_down(handle);
      // The altered form's time runs on during its jump, at the same rate as on foot.
      if ((ilex_rd8(ilexmap::kFrameCount + 1) & 63) == 0) Set(handle, kFormTimer, Get(handle, kFormTimer) - 1u);
      break;
    default: break;
  }
}

void ilex_player_hit(uint32_t step, uint32_t handle) {
  if (ilex_rd8(kArmourLost) != 0) Death(step, handle);
  else ArmourOff(step, handle);
  // The test follows the step's own movement, so a wall he was thrown into pushes him back out in
  // the same frame.
  ilex_player_edge_by_side(handle);
}

void ilex_player_restore(uint32_t handle) {
  const uint8_t sub = Get(handle, kSub);
  if (sub == 0) {
    Set(handle, kOnLadder, 0);
    ilex_player_blink_start(handle, 0x0800);
    return;
  }
  if (sub == 1) {
    if (!ilex_player_blink_tick(handle)) return;
    Set(handle, kTimer, 16);
    ilex_wr16(R(handle) + kSavedFrame, ilex_player_pose_script(ilexrom::kStandPose, handle));
    Set(handle, kSub, 2);
  }
  // The call that ends sub 1 also makes the first tick of sub 2, so the standing frame blinks over
  // 15 further calls; with the starting call the change back takes 32.
  if (!ilex_player_blink_tick(handle)) return;
  // The timer stays at 1 until here, which is what keeps ilex_player_altered calling this
  // function.
  Set(handle, kFormTimer, 0);
  ilex_wr16(R(handle) + kWalkSpeed, ilexrom::kWalkSpeeds);
  ilex_wr8(kFormFlag, kFormEnded);
  ilex_player_stand_pose(handle);
  ilex_player_state_reset(handle);
}

void ilex_shot_dispatch() {
  for (uint32_t n = 0; n < kShots; ++n) {
    // The slot byte counts down from 4 to 1 and is written for inactive records too.
    ilex_wr8(ilexmap::kLoopSlot, kShots - n);
    const uint32_t handle = ShotHandle(n);
    if (Get(handle, kActive) == 0) continue;
    ilex_obj_test_visible(handle);
    Shot(handle);
  }
}

int32_t ilex_block_landing(uint32_t handle) {
  const uint32_t r = R(handle);
  const uint32_t probe_x = uint32_t(ilex_rd8(r + kX)) << 8 | ilex_rd8(r + kProbeX);
  const uint8_t probe_y = ilex_rd8(r + kProbeY);
  for (uint32_t k = 0; k < kBlockRecords; ++k) {
    const uint32_t b = kBlockFirst + kBlockBytes * k;
    const uint8_t type = ilex_rd8(b + kBlockType);
    if (ilex_rd8(b + kVisible) == 0 || type == 0) continue;
    const uint32_t box = ilexrom::kBlockBoxes + 4u * type;
    const uint16_t bx = ilex_rd16(b + kX), by = ilex_rd16(b + kY);
    // Passes distances from -128 to 128. The box tests below work on low bytes, where a block 300
    // pixels away would look like one at 44.
    if (uint16_t(probe_x - bx + 128) >= 257) continue;
    // The first box byte is the reach to the left and the second the whole width: with 8 and 16
    // and a block at 100, probes from 92 to 108 pass, while 91 wraps to 255 and fails.
    if (uint8_t(ilex_rd8(r + kProbeX) + ilex_rd8(box) - uint8_t(bx)) > ilex_rd8(box + 1)) continue;
    if (uint8_t(probe_y + ilex_rd8(box + 2) - uint8_t(by)) > ilex_rd8(box + 3)) continue;
    // With the flag set, an object lower than the block's y is not caught: y 90 against 100 gives
    // 0xFFF6.
    if (ilex_rd8(r + kProbeFlag) != 0 && uint16_t(ilex_rd16(r + kY) - by) >= 0x8000) continue;
    // Standing on it (more than 2 above its low y byte: put on its top).
    if (uint8_t(ilex_rd8(r + kY + 1) - uint8_t(by)) > 2) ilex_wr16(r + kY, by + ilex_rd8(box + 2));
    // A type without a carry entry still holds the object up, but leaves the handle, on_block and
    // the carried flag alone.
    if (ilex_rd8(ilexrom::kBlockCarry + type) == 0) return 1;
    const uint32_t before = ilex_rd16(r + kBlockHandle);
    // The old block is let go before the new one is marked; when both are the same block, the
    // write below sets its flag again.
    if (before != 0) ilex_wr8(before + 9, 0);
    ilex_wr16(r + kBlockHandle, b + 16);
    ilex_wr8(r + kOnBlock, 1);
    ilex_wr8(b + kBlockCarried, 1);
    return 1;
  }
  ilex_wr8(r + kProbeFlag, 0);
  return 0;
}
