// ILEX's blocks: the 30 records of platforms, walls and boxes (handles
// 0x1010 + 32k), each of a block type 0-5. Built so far: their test
// against the player's shots.
#pragma once

#include <cstdint>

namespace ilexblock {

inline constexpr uint32_t kBlocks = 30, kFirstHandle = 0x1010, kRecordBytes = 32;
// A record's hit count (15 at its set-up).
inline constexpr uint32_t kHitCount = 26;
constexpr uint32_t Handle(uint32_t k) { return kFirstHandle + kRecordBytes * k; }

}  // namespace ilexblock

// Even frames: the blocks that shots can hit against the player's shots.
void ilex_block_shot_test();
