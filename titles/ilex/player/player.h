// ILEX's player: one record at 0x0500 (handle 0x0510) stepped once a game
// frame by its state machine (0 start, 1 on foot, 2 jump, 3 hit, 4 the
// altered form on foot, 5 its jump); the four shot records it throws,
// which also carry the armour pieces a hit knocks off; and the test that
// stands an object on a block. Positions are 16.8 fixed point with y
// upwards, speeds 16.16; the pose, speed and arc tables are the data
// image's (data/rom_layout.h).
#pragma once

#include <cstdint>

namespace ilexplayer {

inline constexpr uint32_t kRecord = 0x0500, kHandle = 0x0510;
// The player record's fields (from its first byte).
inline constexpr uint32_t kActive = 0, kVisible = 1, kState = 3, kStep = 4, kSub = 5, kX = 6, kY = 9;
inline constexpr uint32_t kWalkSpeed = 12, kMoveDir = 14, kKind = 15, kAnimPtr = 16, kAnimTimer = 18, kAnimFrame = 19;
inline constexpr uint32_t kOnBlock = 21, kVx = 22, kVy = 26, kFacingSide = 30, kCrouching = 31, kTimer = 32;
inline constexpr uint32_t kSavedFrame = 33, kArcTable = 35, kLadderDir = 37, kOnLadder = 38, kLadderAnim = 39;
inline constexpr uint32_t kFormTimer = 40, kPieces = 41, kThrowTimer = 42, kProbeX = 43, kProbeFlag = 44,
                          kProbeY = 45, kBlockHandle = 46;

// The image's fields.
inline constexpr uint32_t kPadNow = 0x004B, kPadPrev = 0x004C, kAirborne = 0x0099;
inline constexpr uint32_t kFaceTarget = 0x00A4, kTargetHandle = 0x00A5;
inline constexpr uint32_t kArmourLost = 0x00AC, kBlinkTimer = 0x00AD, kHitOffset = 0x00AE, kFormFlag = 0x00DF;
inline constexpr uint8_t kFormAltered = 0x81, kFormEnded = 0x80;
// The input bits.
inline constexpr uint8_t kRight = 0x01, kLeft = 0x02, kDown = 0x04, kUp = 0x08, kThrow = 0x10, kJump = 0x20;

// The shot records: 4 of 64 bytes from 0x0530 (handles 0x0540 + 64 n).
inline constexpr uint32_t kShots = 4, kShotFirst = 0x0530, kShotBytes = 64;
inline constexpr uint32_t kWeapon = 21, kStartX = 30, kRange = 33, kShotTimer = 39, kHitMarks = 48, kHitMarkBytes = 6;
inline constexpr uint32_t kPieceWeapon = 5;
constexpr uint32_t ShotRecord(uint32_t n) { return kShotFirst + kShotBytes * n; }
constexpr uint32_t ShotHandle(uint32_t n) { return ShotRecord(n) + 16; }

// The block records: 30 of 32 bytes from 0x1000.
inline constexpr uint32_t kBlockRecords = 30, kBlockFirst = 0x1000, kBlockBytes = 32, kBlockType = 21,
                          kBlockCarried = 25;

}  // namespace ilexplayer

// ---- The state machine, the hit, the shot pass and the block landing ------------------------

void ilex_player_state(uint32_t handle);
void ilex_player_hit(uint32_t step, uint32_t handle);
void ilex_player_restore(uint32_t handle);
void ilex_shot_dispatch();
int32_t ilex_block_landing(uint32_t handle);

// ---- Movement -----------------------------------------------------------------------------

void ilex_player_frame();
void ilex_player_start(uint32_t handle);
void ilex_player_on_foot(uint32_t handle);
void ilex_player_fall(uint32_t handle);
void ilex_player_jump_start(uint32_t handle);
void ilex_player_jump_up(uint32_t handle);
void ilex_player_jump_down(uint32_t handle);
void ilex_player_jump_move_up(uint32_t handle);
void ilex_player_jump_move_down(uint32_t handle);
void ilex_player_edge_right(uint32_t handle);
void ilex_player_edge_left(uint32_t handle);
void ilex_player_edge_by_side(uint32_t handle);
void ilex_player_altered(uint32_t handle);
void ilex_player_land(uint32_t handle);
void ilex_player_reset_speed(uint32_t handle);
// Off the block stood on: its carrying flag and on_block cleared.
void ilex_player_leave_block(uint32_t handle);
// The standing pose (or the crouched one while crouching), the walking
// pose, the ladder's; and a pose table's script for the armour and side.
void ilex_player_stand_pose(uint32_t handle);
void ilex_player_walk_pose(uint32_t handle);
void ilex_player_ladder_pose(uint32_t handle);
uint32_t ilex_player_pose_script(uint32_t table, uint32_t handle);
// 1 when the face target turned the player (facing_side by its x).
int32_t ilex_player_face_target(uint32_t handle);
// The arc and gravity steps of a record's vx and vy with the constants at
// `table`.
void ilex_arc_step(uint32_t handle, uint32_t table);
void ilex_gravity_step(uint32_t handle, uint32_t table);
// vx and vy := the 8 bytes at `table`.
void ilex_obj_load_speed(uint32_t handle, uint32_t table);

// ---- Throwing, the shots, the hit and the death --------------------------------------------

void ilex_player_throw_check(uint32_t handle);
void ilex_player_spawn_shot(uint32_t handle);
// The first free shot record among the weapon's allowance: 1 and its
// handle, or 0.
int32_t ilex_shot_find_free(uint32_t* count, uint32_t* handle);
void ilex_shot_launch(uint32_t handle);
void ilex_shot_fly(uint32_t handle);
int32_t ilex_shot_fall(uint32_t handle);
void ilex_shot_impact(uint32_t step, uint32_t handle);
void ilex_shot_burn(uint32_t step, uint32_t handle);
void ilex_shot_free(uint32_t handle);
void ilex_armour_piece_start(uint32_t player, uint32_t entry, uint32_t shot);
void ilex_player_knockback_start(uint32_t handle);
void ilex_player_death_start(uint32_t handle);
void ilex_player_state_reset(uint32_t handle);
// The death's steps 3-5 (step 5 ends with player_dead).
void ilex_player_death_step(uint32_t step, uint32_t handle);
// The blink of a form change: the shown frame saved_frame, or the empty
// picture when bit 1 of the frame count is set; its start (the service
// request, the frame shown now saved, 16 frames, a sound, sub 1) and its
// tick (true the frame the 16 run out).
void ilex_player_blink_frame(uint32_t handle);
void ilex_player_blink_start(uint32_t handle, uint16_t request);
bool ilex_player_blink_tick(uint32_t handle);
