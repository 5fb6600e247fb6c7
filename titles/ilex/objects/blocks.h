// ILEX's blocks: the 30 records of platforms, walls and boxes (handles
// 0x1010 + 32k), each of a block type 0-5: 0 a box to collect (its
// `variant` the content: 0 the armour, 1 a high item, 2 and 3 points), 1 a
// standing block, 2 a platform on a path, 3 one on a path or (`variant`
// nonzero) one that gives way once stood on, 4 one that waits for the
// player to come far enough, 5 a moving wall that pushes him. A block acts
// only while in view; the player stands on them by the block landing.
#pragma once

#include <cstdint>

namespace ilexblock {

inline constexpr uint32_t kBlocks = 30, kFirstHandle = 0x1010, kRecordBytes = 32;
// A record's bytes: the move table, the path's pointer and countdown, the
// carry flag (the player stands on it), the hit count (15 at its set-up),
// the push of the frame (also the leaving's 30 frames), the turn flag.
inline constexpr uint32_t kMoves = 12, kPath = 22, kPathCount = 24, kCarried = 25, kHitCount = 26, kPush = 29,
                          kTurned = 31;
constexpr uint32_t Handle(uint32_t k) { return kFirstHandle + kRecordBytes * k; }

}  // namespace ilexblock

void BlockPoolFrame();
void ilex_block_step(uint32_t handle);
void ilex_block_push(uint32_t handle);
int32_t BlockInView(uint32_t handle);
void BlockWaitPlayer(uint32_t handle);
void BlockCollect(uint32_t handle);
void BlockDropArmourItem(uint32_t handle);
void BlockDropHighItem(uint32_t handle);
void BlockOpenPoints(uint32_t handle);
void BlockPathStep(uint32_t handle);
void BlockMove(uint32_t handle);
void AddVelocityXY(uint32_t handle, uint32_t entry);
void AddVelocityX(uint32_t handle, uint32_t entry);
void BlockLiftPlayer(uint32_t handle);
void BlockSideTest(uint32_t handle, uint32_t other);
void BlockTurnOther(uint32_t handle, uint32_t other);
// Even frames: the blocks that shots can hit against the player's shots.
void ilex_block_shot_test();
