// ILEX's player movement: the start, walking and its wall and screen-edge
// stops, the ladders and their tops, crouching, falling, the jump's rise
// and fall, the landing, the altered form and the hit blink. A bit of the
// input is held when it was set this frame and the last one too, pressed
// when it is new.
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

constexpr uint32_t kCameraX = ilexmap::kScrollX, kCameraY = ilexmap::kScrollY;

constexpr auto R = ilex_record_of;
constexpr auto Get = ilex_field;
constexpr auto Set = ilex_set_field;

uint8_t Held() { return uint8_t(ilex_rd8(kPadNow) & ilex_rd8(kPadPrev)); }
uint8_t Pressed() { return uint8_t(ilex_rd8(kPadNow) & ~ilex_rd8(kPadPrev)); }
// The held direction: 2 left (before right), 1 right, 0 none.
uint8_t HeldDirection() {
  const uint8_t h = Held();
  return (h & kLeft) != 0 ? 2 : (h & kRight) != 0 ? 1 : 0;
}

// 24-bit values at three bytes.
constexpr auto Get24 = ilex_rd24;
constexpr auto Set24 = ilex_wr24;
// The sum is cut to 24 bits, so a subtraction can be passed in as its complement: AirX adds
// 0x1000000 - vx to move left.
void Add24(uint32_t at, uint32_t d) { Set24(at, (Get24(at) + d) & 0xFFFFFF); }

// The word at kX is the whole part of the 16.8 position; SetX and SetY leave the fraction byte
// behind it as it was.
uint16_t X(uint32_t handle) { return ilex_rd16(R(handle) + kX); }
uint16_t Y(uint32_t handle) { return ilex_rd16(R(handle) + kY); }
void SetX(uint32_t handle, uint32_t v) { ilex_wr16(R(handle) + kX, v); }
void SetY(uint32_t handle, uint32_t v) { ilex_wr16(R(handle) + kY, v); }

void Show(uint32_t handle, uint32_t script) { ilex_anim_set(script, handle); }

// The block probe bytes: x and y low bytes moved by dx and dy, and the
// test flag when `flag` is not negative.
void Probe(uint32_t handle, int32_t dx, int32_t dy, int32_t flag) {
  // Only low bytes are kept here; ilex_block_landing takes the high byte from the object's own x.
  // A set flag makes that test pass over blocks whose y is above the object's, and a test that
  // finds no block clears it.
  Set(handle, kProbeX, uint32_t(ilex_rd8(R(handle) + kX + 1) + dx));
  if (flag >= 0) Set(handle, kProbeFlag, uint32_t(flag));
  Set(handle, kProbeY, uint32_t(ilex_rd8(R(handle) + kY + 1) + dy));
}
bool FloorProbe(uint32_t handle, int32_t* depth) { return ilex_probe_floor(handle, depth) != 0; }

// ---- The pieces of the on-foot step --------------------------------------------------------

// The walk input: 0 while a direction is held, 1 without one.
int32_t WalkInput(uint32_t handle) {
  const uint8_t dir = HeldDirection();
  if (dir == 0) {
    if (Get(handle, kThrowTimer) == 0) ilex_player_stand_pose(handle);
    Set(handle, kMoveDir, 0);
    return 1;
  }
  if (dir != Get(handle, kMoveDir)) {
    Set(handle, kThrowTimer, 0);
    Set(handle, kFacingSide, dir);
    Set(handle, kMoveDir, dir);
    // The face target can overrule the side just written, and the walk pose is picked by that
    // side, so these steps depend on their order.
    ilex_player_face_target(handle);
    ilex_player_walk_pose(handle);
  }
  return 0;
}

void Walk(uint32_t handle, uint8_t dir) {
  if (Get(handle, kThrowTimer) != 0) return;
  // The field holds the address of two speed words, the right one first and the left one at + 2.
  const uint32_t speeds = ilex_rd16(R(handle) + kWalkSpeed);
  int32_t depth = 0;
  if (dir == 1) {
    // The probe lies one pixel ahead and one up; a block found there stops the step in x. The flag
    // stays as the last test left it.
    Probe(handle, 1, 1, -1);
    if (ilex_block_landing(handle) == 0) {
      if (ilex_probe_wall_right(handle, &depth) != 0) SetX(handle, X(handle) - uint32_t(depth));
      // He stops 9 pixels short of the view's right edge: with the camera at 0x100, x 0x1F6 leaves
      // 10 and he moves, 0x1F7 leaves 9 and he does not.
      if (uint16_t(ilex_rd16(kCameraX) + 256 - X(handle)) > 9) ilex_obj_add_x(handle, speeds);
    }
  } else {
    Probe(handle, -1, 1, -1);
    if (ilex_block_landing(handle) == 0) {
      if (ilex_probe_wall_left(handle, &depth) != 0) SetX(handle, X(handle) + uint32_t(depth));
      if (uint16_t(X(handle) - ilex_rd16(kCameraX)) > 9) ilex_obj_add_x(handle, speeds + 2);
    }
  }
  ilex_anim_step(handle);
}

void FloorCheck(uint32_t handle) {
  // The link to the block is dropped first and has to be earned again below, so a block he has
  // walked off does not keep its carried flag.
  if (Get(handle, kOnBlock) != 0) ilex_player_leave_block(handle);
  int32_t depth = 0;
  if (FloorProbe(handle, &depth)) {
    SetY(handle, Y(handle) + uint32_t(depth));
    return;
  }
  Probe(handle, 0, -1, 1);
  // With neither floor nor block under him step 0 becomes 1, which ilex_player_state runs as the
  // fall in states 1 and 4.
  if (ilex_block_landing(handle) == 0) Set(handle, kStep, Get(handle, kStep) + 1u);
}

void JumpInput(uint32_t handle) {
  if ((Pressed() & kJump) == 0) return;
  // Both forms share this: state 1 goes to 2 and state 4 to 5. The cleared step makes the new
  // state begin with its jump start.
  Set(handle, kState, Get(handle, kState) + 1u);
  Set(handle, kStep, 0);
  Set(handle, kSub, 0);
}

// The getting-off sequence at a ladder's top: its first frame, its second
// at 10, on foot at 17.
void LadderTopOff(uint32_t handle) {
  const uint8_t n = Get(handle, kLadderAnim);
  const uint32_t armour = 2u * ilex_rd8(kArmourLost);
  if (n == 0) Show(handle, ilex_rd16(ilexrom::kLadderTop1 + armour));
  if (n == 10) Show(handle, ilex_rd16(ilexrom::kLadderTop2 + armour));
  // Clearing on_ladder here lets ilex_player_on_foot go on to the throw, the walk and the floor
  // check in the same frame.
  if (n == 17) {
    Set(handle, kOnLadder, 0);
    Set(handle, kLadderAnim, 0);
    ilex_player_stand_pose(handle);
  } else {
    Set(handle, kLadderAnim, n + 1u);
  }
}

// The getting-on sequence from a ladder's top: its second frame for 7
// frames, then the first, then the ladder pose (0: on the rungs).
int32_t LadderTopOn(uint32_t handle) {
  uint8_t n = Get(handle, kLadderAnim);
  const uint32_t armour = 2u * ilex_rd8(kArmourLost);
  if (n == 0) {
    // Zero stands for both not started and finished. From 17 the count falls by one a call, is 10
    // on the 8th call and reaches 0 on the 17th. LadderTopOff counts the same byte up, so turning
    // back part way resumes from the count reached.
    n = 17;
    Show(handle, ilex_rd16(ilexrom::kLadderTop2 + armour));
  }
  if (n == 10) Show(handle, ilex_rd16(ilexrom::kLadderTop1 + armour));
  Set(handle, kLadderAnim, --n);
  if (n != 0) return 1;
  ilex_player_ladder_pose(handle);
  return 0;
}

// The ladder input: 1 when the player stays put this frame (or no ladder
// key is held), 0 when he moves on.
int32_t LadderInput(uint32_t handle) {
  const uint8_t held = Held();
  if ((held & kUp) != 0) {
    if (ilex_probe_ladder_feet(handle) != 0) {
      // The frame that gets him on only sets him up; on the next one the direction is already 3
      // and the caller climbs.
      if (Get(handle, kLadderDir) == 3) return 0;
      Set(handle, kLadderDir, 3);
      Set(handle, kOnLadder, 1);
      Set(handle, kThrowTimer, 0);
      Set(handle, kMoveDir, 0);
      ilex_player_ladder_pose(handle);
      return 1;
    }
    if (Get(handle, kOnLadder) == 0) {
      if (Get(handle, kLadderDir) != 3) {
        Set(handle, kLadderDir, 3);
        Set(handle, kCrouching, 0);
        if (Get(handle, kMoveDir) != 0) ilex_player_walk_pose(handle);
      }
      return 0;
    }
    LadderTopOff(handle);
    return 1;
  }
  if ((held & kDown) != 0) {
    if (ilex_probe_ladder_below(handle) != 0) {
      if (Get(handle, kLadderDir) == 4 || Get(handle, kOnLadder) == 1) {
        // A count of 0 means that no getting-on sequence is running, so he climbs down at once;
        // calling LadderTopOn here would start it over.
        if (Get(handle, kLadderAnim) == 0) return 0;
        return LadderTopOn(handle);
      }
      // Getting on from the top lowers him 14 pixels in one go; LadderTopOn then holds him there
      // until its count runs out.
      SetY(handle, Y(handle) - 14u);
      Set(handle, kLadderDir, 4);
      Set(handle, kOnLadder, 1);
      Set(handle, kMoveDir, 0);
      return LadderTopOn(handle);
    }
    Set(handle, kOnLadder, 0);
    // The direction keeps the crouch from being set again while Down stays held; it goes back to 0
    // when neither ladder key is held.
    if (Get(handle, kLadderDir) != 4) {
      Set(handle, kLadderDir, 4);
      Set(handle, kCrouching, 1);
      ilex_anim_set(ilex_player_pose_script(ilexrom::kCrouchPose, handle), handle);
    }
    return 0;
  }
  Set(handle, kLadderDir, 0);
  return 1;
}

// Up, or near the view's bottom, at the upward speed; down otherwise.
void LadderMove(uint32_t handle) {
  // kPlayerY is the copy that ilex_player_frame writes after the state has run, not the record's
  // y. With the camera at 100 and the copy at 122 the distance is 22, and he is moved up even with
  // Down held.
  const bool up = Get(handle, kLadderDir) == 3 || uint16_t(ilex_rd16(ilexmap::kPlayerY) - ilex_rd16(kCameraY)) < 23;
  ilex_anim_step(handle);
  ilex_obj_add_y(handle, up ? ilexrom::kLadderUp : ilexrom::kLadderDown);
}

// While crouched: a held direction turns the player, or ends the crouch
// when the timer runs out; released, the crouch ends 15 frames later.
void CrouchInput(uint32_t handle) {
  const uint8_t dir = HeldDirection();
  const bool throwing = Get(handle, kThrowTimer) != 0;
  if (dir != 0) {
    if (dir != Get(handle, kFacingSide)) {
      Set(handle, kFacingSide, dir);
      ilex_anim_set(ilex_player_pose_script(ilexrom::kCrouchPose, handle), handle);
      return;
    }
    if (throwing) return;
    const uint8_t t = Get(handle, kTimer);
    // A timer of 0 counts as run out instead of wrapping. From 7 it takes six frames to come down
    // to 1, and the seventh ends the crouch.
    if (t == 0 || t == 1) {
      Set(handle, kTimer, 7);
      Set(handle, kCrouching, 0);
      Set(handle, kStep, 0);
    } else {
      Set(handle, kTimer, t - 1u);
    }
    return;
  }
  if (throwing) return;
  // Sub marks a running countdown, so the timer is not loaded again. The first released frame
  // already takes 15 to 14, and the 15th reaches 0.
  if (Get(handle, kSub) == 0) {
    Set(handle, kTimer, 15);
    Set(handle, kSub, 1);
  }
  const uint8_t t = uint8_t(Get(handle, kTimer) - 1u);
  Set(handle, kTimer, t);
  if (t != 0) return;
  Set(handle, kSub, 0);
  Set(handle, kCrouching, Get(handle, kCrouching) - 1u);
}

// The held direction turns the player in the air (and picks the jump pose
// again), unless the face target turns him.
void AirTurn(uint32_t handle) {
  if (ilex_player_face_target(handle) != 0) return;
  const uint8_t dir = HeldDirection();
  if (dir == 0 || dir == Get(handle, kFacingSide)) return;
  // Only the facing side changes; AirX follows move_dir, so a jump to the right goes on to the
  // right after a turn to the left.
  Set(handle, kFacingSide, dir);
  Show(handle, ilex_player_pose_script(Get(handle, kMoveDir) != 0 ? ilexrom::kJumpMovingPose : ilexrom::kJumpPose, handle));
}

void AirX(uint32_t handle) {
  // The top three bytes of the 16.16 speed line up with the 16.8 position, and the lowest byte is
  // dropped: vx 0x00018000 gives 0x000180, one and a half pixels.
  const uint32_t vx = Get24(R(handle) + kVx);
  const uint8_t dir = Get(handle, kMoveDir);
  if (dir == 1) Add24(R(handle) + kX, vx);
  else if (dir == 2) Add24(R(handle) + kX, (0x1000000 - vx) & 0xFFFFFF);
}

// The form change into the altered form (form_timer 8), by sub.
void FormChange(uint32_t handle) {
  const uint8_t sub = Get(handle, kSub);
  if (sub == 0) {
    ilex_wr8(kFormFlag, kFormAltered);
    ilex_player_blink_start(handle, 0x0801);
    return;
  }
  // Sub 1 blinks the old frame and sub 2 the new one, 16 calls each; with the starting call the
  // change takes 33.
  if (!ilex_player_blink_tick(handle)) return;
  const uint32_t side = 2u * uint32_t(Get(handle, kFacingSide) - 1u);
  if (sub == 1) {
    Set(handle, kTimer, 16);
    ilex_wr16(R(handle) + kSavedFrame, ilex_rd16(ilexrom::kAlteredWalk + side));
    Set(handle, kSub, 2);
    return;
  }
  Set(handle, kSub, 0);
  // This takes the timer from 8 to 7; as long as it is 8, ilex_player_altered comes here instead
  // of walking.
  Set(handle, kFormTimer, Get(handle, kFormTimer) - 1u);
  ilex_wr16(R(handle) + kWalkSpeed, ilexrom::kWalkSpeeds);
  Show(handle, ilex_rd16(ilexrom::kAlteredWalk + side));
}

}  // namespace

// A block handle of 0 names no block (its "flag" would be the game mode's
// sub timer).
void ilex_player_leave_block(uint32_t handle) {
  const uint32_t block = ilex_rd16(R(handle) + kBlockHandle);
  // The handle lies 16 bytes past the block's record, so + 9 is record byte 25, kBlockCarried.
  if (block != 0) ilex_wr8(block + 9, 0);
  Set(handle, kOnBlock, 0);
}

// ---- Poses ---------------------------------------------------------------------------------

uint32_t ilex_player_pose_script(uint32_t table, uint32_t handle) {
  // The armour byte picks a set from the table, then the side picks a script from the set. The
  // side has to be 1 or 2; 0 would read the word before the set.
  const uint32_t set = ilex_rd16(table + 2u * ilex_rd8(kArmourLost));
  return ilex_rd16(set + 2u * uint32_t(Get(handle, kFacingSide) - 1u));
}

void ilex_player_stand_pose(uint32_t handle) {
  Show(handle, ilex_player_pose_script(Get(handle, kCrouching) != 0 ? ilexrom::kCrouchPose : ilexrom::kStandPose, handle));
}
void ilex_player_walk_pose(uint32_t handle) { Show(handle, ilex_player_pose_script(ilexrom::kWalkPose, handle)); }
void ilex_player_ladder_pose(uint32_t handle) {
  Show(handle, ilex_rd16(ilexrom::kLadderPose + 2u * ilex_rd8(kArmourLost)));
}

int32_t ilex_player_face_target(uint32_t handle) {
  if (ilex_rd8(kFaceTarget) == 0) return 0;
  const uint32_t target = ilex_rd16(kTargetHandle);
  // The target is given as a handle, 16 bytes past its record. On an equal x the player is turned
  // to side 2.
  const int16_t tx = int16_t(ilex_rd16(target - 16 + kX));
  Set(handle, kFacingSide, int16_t(X(handle)) < tx ? 1 : 2);
  return 1;
}

// ---- Speeds --------------------------------------------------------------------------------

void ilex_obj_load_speed(uint32_t handle, uint32_t table) {
  for (uint32_t i = 0; i < 8; ++i) ilex_wr8(R(handle) + kVx + i, ilex_rd8(table + i));
}
void ilex_player_reset_speed(uint32_t handle) { ilex_obj_load_speed(handle, ilexrom::kSpeedBlock); }

void ilex_gravity_step(uint32_t handle, uint32_t table) {
  const uint32_t r = R(handle);
  // Only the fraction words are compared, so with a step below one pixel the subtraction does not
  // borrow from the whole part: with 0x0400, vx 0x00010800 drops to 0x00010400, then to
  // 0x00010000, and stays there.
  if (ilex_rd16(r + kVx + 2) >= ilex_rd16(table + 2)) Set24(r + kVx + 1, (Get24(r + kVx + 1) - Get24(table + 1)) & 0xFFFFFF);
  // vy is a downward speed here, which the callers take off y. It grows while its whole part is 4
  // or less: with a step of 0x4000, 0x0004C000 becomes 0x00050000 and then stays.
  if (ilex_rd8(r + kVy + 1) <= 4) Add24(r + kVy + 1, Get24(table + 5));
}

void ilex_arc_step(uint32_t handle, uint32_t table) {
  const uint32_t r = R(handle);
  Add24(r + kVx + 1, Get24(table + 1));
  Set24(r + kVy + 1, (Get24(r + kVy + 1) - Get24(table + 5)) & 0xFFFFFF);
  // The rise ends when vy is smaller than one more step: with a step of 0x2000, vy 0x3000 drops to
  // 0x1000, and the compared words are 0x0010 and 0x0020.
  if (ilex_rd16(r + kVy + 1) < ilex_rd16(table + 5)) Set(handle, kStep, Get(handle, kStep) + 1u);
}

// ---- The frame and the states ----------------------------------------------------------------

void ilex_player_frame() {
  ilex_player_state(kHandle);
  // This has to follow the state, which may set the shown frame itself; on even frame counts the
  // empty frame then replaces it.
  if (ilex_rd8(kBlinkTimer) != 0) {
    const bool odd = (ilex_rd8(ilexmap::kFrameCount + 1) & 1) != 0;
    ilex_wr16(kRecord + kAnimFrame, odd ? ilex_rd16(kRecord + kAnimPtr) : ilexrom::kEmptyFrame);
  }
  ilex_wr16(ilexmap::kPlayerX, ilex_rd16(kRecord + kX));
  ilex_wr16(ilexmap::kPlayerY, ilex_rd16(kRecord + kY));
}

void ilex_player_start(uint32_t handle) {
  Set(handle, kActive, 1);
  Set(handle, kFacingSide, 1);
  for (uint32_t field : {kSub, kMoveDir, kOnBlock, kCrouching, kPieces, kThrowTimer}) Set(handle, field, 0);
  // These five bytes, 35 to 39, are the arc table's address and the three ladder fields.
  ilex_fill(R(handle) + kArcTable, kLadderAnim - kArcTable + 1, 0);
  ilex_wr8(kBlinkTimer, 0);
  Set(handle, kTimer, 10);
  if (Get(handle, kFormTimer) != 0) ilex_wr8(kFormFlag, kFormEnded);
  ilex_wr16(R(handle) + kWalkSpeed, ilexrom::kWalkSpeeds);
  Set(handle, kKind, 3);
  Set(handle, kState, Get(handle, kState) + 1u);
  ilex_player_reset_speed(handle);
}

void ilex_player_on_foot(uint32_t handle) {
  if (Get(handle, kCrouching) == 0) {
    // The ladder comes first and, once he is on it, takes the whole frame: no throw, walk, floor
    // check or jump.
    const int32_t stay = LadderInput(handle);
    if (Get(handle, kOnLadder) != 0) {
      if (stay == 0) LadderMove(handle);
      return;
    }
    ilex_player_throw_check(handle);
    if (WalkInput(handle) == 0) Walk(handle, Get(handle, kMoveDir));
    FloorCheck(handle);
    // Coming after the floor check, a jump clears the step that the check may have raised, so it
    // still begins at step 0 when the ground is lost in the same frame.
    JumpInput(handle);
    return;
  }
  Set(handle, kMoveDir, 0);
  const int32_t stay = LadderInput(handle);
  if (stay != 0) {
    CrouchInput(handle);
  } else if (Get(handle, kOnLadder) != 0) {
    // A release countdown may be half done; clearing sub makes the next crouch load its timer
    // afresh.
    Set(handle, kSub, 0);
    Set(handle, kCrouching, 0);
    LadderMove(handle);
    return;
  }
  JumpInput(handle);
  ilex_player_throw_check(handle);
  FloorCheck(handle);
}

void ilex_player_fall(uint32_t handle) {
  // This sets the direction and the pose only. Walk is not called, so the fall itself does not
  // move him in x.
  WalkInput(handle);
  ilex_player_throw_check(handle);
  // The block test comes before the move: a block one pixel below ends the fall without touching y
  // through the speed.
  Probe(handle, 0, -1, 1);
  bool held = ilex_block_landing(handle) != 0;
  if (!held) {
    Set24(R(handle) + kY, (Get24(R(handle) + kY) - Get24(R(handle) + kVy)) & 0xFFFFFF);
    ilex_anim_step(handle);
    int32_t depth = 0;
    if (FloorProbe(handle, &depth)) {
      SetY(handle, Y(handle) + uint32_t(depth));
      held = true;
    } else {
      ilex_gravity_step(handle, ilexrom::kJumpArc);
    }
  }
  if (!held) return;
  // Step 1 goes back to 0, the walking step of the state he fell in. The speeds are reset so that
  // the next fall starts slowly again.
  Set(handle, kStep, Get(handle, kStep) - 1u);
  ilex_player_reset_speed(handle);
}

void ilex_player_jump_start(uint32_t handle) {
  ilex_wr8(kAirborne, 1);
  Show(handle, ilex_player_pose_script(Get(handle, kMoveDir) != 0 ? ilexrom::kJumpMovingPose : ilexrom::kJumpPose, handle));
  ilex_sound_code(4);
  // The moves up and down read the table's address from the record, so they can serve other arcs
  // than the jump's.
  ilex_wr16(R(handle) + kArcTable, ilexrom::kJumpArc);
  Set(handle, kThrowTimer, 0);
  Set(handle, kStep, 1);
}

void ilex_player_jump_move_up(uint32_t handle) {
  AirX(handle);
  Add24(R(handle) + kY, Get24(R(handle) + kVy));
  if (Get(handle, kThrowTimer) == 0) ilex_anim_step(handle);
  ilex_arc_step(handle, ilex_rd16(R(handle) + kArcTable));
  // A moving player still linked to a block lets go of it in the air. If the link names no block,
  // the rise is cut short and the step goes on to the way down.
  if (Get(handle, kMoveDir) == 0 || Get(handle, kOnBlock) == 0) return;
  if (ilex_rd16(R(handle) + kBlockHandle) != 0) {
    ilex_player_leave_block(handle);
    return;
  }
  ilex_wr16(R(handle) + kArcTable, ilexrom::kJumpArc);
  Set(handle, kThrowTimer, 0);
  Set(handle, kStep, Get(handle, kStep) + 1u);
}

void ilex_player_jump_move_down(uint32_t handle) {
  AirX(handle);
  Set24(R(handle) + kY, (Get24(R(handle) + kY) - Get24(R(handle) + kVy)) & 0xFFFFFF);
  if (Get(handle, kThrowTimer) == 0) ilex_anim_step(handle);
  int32_t depth = 0;
  if (FloorProbe(handle, &depth)) {
    SetY(handle, Y(handle) + uint32_t(depth));
    ilex_player_land(handle);
    // Leaving here keeps gravity off the speeds that the landing may just have reset.
    return;
  }
  ilex_gravity_step(handle, ilex_rd16(R(handle) + kArcTable));
  Probe(handle, 0, -1, 1);
  if (ilex_block_landing(handle) != 0) ilex_player_land(handle);
}

void ilex_player_jump_up(uint32_t handle) {
  AirTurn(handle);
  ilex_player_throw_check(handle);
  ilex_player_jump_move_up(handle);
}

void ilex_player_jump_down(uint32_t handle) {
  AirTurn(handle);
  ilex_player_throw_check(handle);
  ilex_player_jump_move_down(handle);
}

void ilex_player_edge_right(uint32_t handle) {
  int32_t depth = 0;
  if (ilex_probe_wall_right(handle, &depth) != 0) SetX(handle, X(handle) - uint32_t(depth));
  // Clearing move_dir stops the flight in x, since AirX then adds nothing. With the camera at
  // 0x100, x 0x1F6 leaves 10 and stops him, while 0x1F5 leaves 11 and does not.
  if (uint16_t(ilex_rd16(kCameraX) + 256 - X(handle)) < 11) Set(handle, kMoveDir, 0);
  Set(handle, kLadderDir, 0);
  Set(handle, kCrouching, 0);
}

void ilex_player_edge_left(uint32_t handle) {
  int32_t depth = 0;
  if (ilex_probe_wall_left(handle, &depth) != 0) SetX(handle, X(handle) + uint32_t(depth));
  if (uint16_t(X(handle) - ilex_rd16(kCameraX)) < 11) Set(handle, kMoveDir, 0);
  Set(handle, kLadderDir, 0);
  Set(handle, kCrouching, 0);
}

void ilex_player_edge_by_side(uint32_t handle) {
  if (Get(handle, kFacingSide) == 1) ilex_player_edge_right(handle);
  else ilex_player_edge_left(handle);
}

void ilex_player_altered(uint32_t handle) {
  // The timer is also the phase: 8 changes the form, 7 to 2 walk, 1 changes it back.
  if (Get(handle, kFormTimer) == 0) Set(handle, kFormTimer, 8);
  const uint8_t timer = Get(handle, kFormTimer);
  if (timer == 8) {
    FormChange(handle);
    return;
  }
  if (timer == 1) {
    ilex_player_restore(handle);
    return;
  }
  JumpInput(handle);
  const uint8_t dir = HeldDirection();
  if (dir != 0 && dir != Get(handle, kMoveDir)) {
    Set(handle, kFacingSide, dir);
    Show(handle, ilex_rd16(ilexrom::kAlteredWalk + 2u * (dir - 1u)));
  }
  // Stored on a release too, as 0, so pressing the same direction again counts as a change and
  // shows the walk script.
  Set(handle, kMoveDir, dir);
  if (dir != 0) {
    Walk(handle, dir);
    if ((ilex_rd8(ilexmap::kFrameCount + 1) & 31) == 1) ilex_sound_code(30);
  }
  FloorCheck(handle);
  // The timer drops when the frame count's low byte is a multiple of 64. The fall step of this
  // state does not count it down.
  if ((ilex_rd8(ilexmap::kFrameCount + 1) & 63) == 0) Set(handle, kFormTimer, Get(handle, kFormTimer) - 1u);
}

void ilex_player_land(uint32_t handle) {
  ilex_sound_code(5);
  const uint8_t state = Get(handle, kState);
  // During a hit the landing only moves the reaction on to its next step, which does the rest.
  if (state == 3) {
    Set(handle, kStep, Get(handle, kStep) + 1u);
    return;
  }
  ilex_player_reset_speed(handle);
  Set(handle, kThrowTimer, 0);
  Set(handle, kMoveDir, 0);
  if (state != 4) {
    // State 2 goes back to 1 in the standing pose; state 5 goes back to 4 without it, since the
    // altered form has scripts of its own.
    if (state < 5) ilex_player_stand_pose(handle);
    Set(handle, kState, state - 1u);
  }
  Set(handle, kStep, 0);
  Set(handle, kSub, 0);
  ilex_wr8(kAirborne, 0);
}

void ilex_player_blink_frame(uint32_t handle) {
  const bool blank = (ilex_rd8(ilexmap::kFrameCount + 1) & 2) != 0;
  ilex_anim_show(handle, blank ? ilexrom::kEmptyFrame : ilex_rd16(R(handle) + kSavedFrame));
}

void ilex_player_blink_start(uint32_t handle, uint16_t request) {
  PushServiceRequest(request);
  ilex_wr16(R(handle) + kSavedFrame, ilex_rd16(R(handle) + kAnimPtr));
  Set(handle, kTimer, 16);
  ilex_sound_code(2);
  Set(handle, kSub, 1);
}

bool ilex_player_blink_tick(uint32_t handle) {
  // The timer has to be loaded before the first tick, as 0 would wrap to 255. From 16 there are 15
  // blinking frames, and the 16th call returns true without drawing.
  const uint8_t t = uint8_t(Get(handle, kTimer) - 1u);
  Set(handle, kTimer, t);
  if (t == 0) return true;
  ilex_player_blink_frame(handle);
  return false;
}
