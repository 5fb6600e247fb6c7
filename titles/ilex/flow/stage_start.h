// ILEX's stage start pieces: the player placed at the stage's restart
// point, the generators reset with the stage's list of enemies that stand
// ready, the camera's start, and the colour cycling of stages 0 and 3.
#pragma once

#include <cstdint>

namespace ilexstart {
// The restart tables: a big-endian address by restart point, and there 4
// bytes a stage {map position high byte, low byte, x low byte, y low byte}.
inline constexpr uint32_t kRestartTables = 0x6CEA;
// Bank 2: {start list address, block list address} a stage.
inline constexpr uint32_t kStageLists = 0x4B00;
inline constexpr uint32_t kGeneratorByte = 0x6DFB, kGeneratorTable = 0x6DFC;
inline constexpr uint32_t kPlayerStartScript = 0x9596;
inline constexpr uint32_t kSpawnBudget = 0x00B0, kArmourLost = 0x00AC, kAirborne = 0x0099;
inline constexpr uint32_t kMoveDir = 14, kFormTimer = 40;
// What the colour cycling copies from: the load buffer as the last load
// left it.
inline constexpr uint32_t kLoadBufferBytes = 786432;
}  // namespace ilexstart

void ilex_player_start_position();
void ilex_enemy_start_list();
// A stage list at `at` (a count, then entries {type, variant, 16-bit x,
// 16-bit y}) into records taken from the pool, each live, unseen, at its
// set-up: until the pool is empty, or after the entry that brought the
// count from 1 to 0 (a count of 0 runs until the pool is empty).
struct IlexPool;
void ilex_place_list(const IlexPool& pool, uint32_t at);
int32_t ilex_camera_start();
void ilex_stage_palette_anim();
// The colour rows of the cycling: 16-bit colours of the earlier console.
extern const uint16_t kIlexStage0Cycle[4][4];
extern const uint16_t kIlexStage3Cycle[4][7];
// The byte offset into the load buffer the cycling of stage 0 or 3 copies
// from, for the palette position (x, y); past the buffer when the colours
// would not lie inside it.
uint64_t ilex_cycle_source(uint32_t stage, uint32_t x, uint32_t y);
