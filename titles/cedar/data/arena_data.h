// The numbers of stage 5's boss arena: the targets' spots and plans and the
// closing sparks' places, the launchers' spots with the chain master's
// pick waits, rows, offsets and launch waits, the risers' waits, rows,
// offsets, spots, script starts and movement scripts with their speed
// circles by the rank, the arch's and the flat floor's heights and the
// closing bridge's palette and block places. The numbers are the game's
// (arena_tables.cpp); the scripts and frame tables are ours
// (arena_frames.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "titles/cedar/objects/frame_lists.h"

namespace cedar_arena {

inline constexpr uint8_t kTargetType = 83, kRiserType = 87, kLauncherType = 88, kBridgeType = 89, kSparkType = 91;
inline constexpr int kTargets = 5, kSparks = 16, kLaunchers = 14, kRiserSpots = 16, kRiserScanSpots = 10,
                     kBridgeBlocks = 11;

struct Spot {
  int16_t x, y;
};
// A plan entry: ticks (one every second frame), then the action (0 shut,
// 2 open).
struct PlanEntry {
  uint8_t ticks, action;
};

// ---- Master, targets and sparks ------------------------------------------------------------

extern const Spot cedar_arena_target_spots[kTargets];
// Five word offsets from the table's start, then the five plans of 8
// entries; entry 0 only starts a plan, which then runs 1..7 and wraps to 0.
extern const uint8_t cedar_arena_target_plans[10 + kTargets * 16];
// Sixteen word offsets from the table's start, then the sixteen lists of
// four places.
extern const uint8_t cedar_arena_spark_spots[32 + kSparks * 16];
// The flying item's place: the middle target's spot, 16 higher.
inline constexpr int16_t kItemX = 3784, kItemY = 88 + 16;
inline constexpr uint16_t kPlayerArrives = 3513;
inline constexpr uint8_t kIntroFrames = 90, kQuakeFrames = 90, kTargetHp = 4, kHurtFrames = 20, kBurstFrames = 24,
                         kWreckFrames = 100;
// The quake's actuator: motor, frames, level.
inline constexpr int32_t kQuakeMotor = 1, kQuakeFrames2 = 2, kQuakeLevel = 120;

// ---- Chain master and launchers -------------------------------------------------------------

extern const Spot cedar_launcher_spots[kLaunchers];
// Pairs of waits by (rank AND 0x78) >> 3; the master takes them in turn,
// the second first.
extern const uint8_t cedar_chain_pick_waits[16][2];
// Two rows of offset codes (0 or 2) by a channel-2 nibble.
extern const uint8_t cedar_chain_pick_rows[2][16];
extern const int16_t cedar_chain_pick_offsets[2];
// By (rank AND 0x70) >> 4.
extern const uint8_t cedar_launch_waits[8];
inline constexpr uint8_t kLauncherOpening = 40, kLauncherClosing = 90;

// ---- Riser master and risers -----------------------------------------------------------------

extern const uint8_t cedar_riser_waits[2];
// Four rows of offset codes (0, 2, 4) by a channel-0 nibble, taken in turn.
extern const uint8_t cedar_riser_pick_rows[4][16];
extern const int16_t cedar_riser_pick_offsets[3];
extern const Spot cedar_riser_spots[kRiserSpots];
// Four byte offsets into cedar_riser_scripts per spot.
extern const uint16_t cedar_riser_script_starts[kRiserSpots * 4];
// 2-byte entries {direction 0..31, ticks}; a first byte with bit 7 set
// starts a 4-byte control entry: byte 1 0 jumps to the offset in its word
// 2, any other byte 1 stores word 2 into the state (low byte) and the
// sub-state (high byte).
inline constexpr int kRiserScriptBytes = 242;
extern const uint8_t cedar_riser_scripts[kRiserScriptBytes];
// The five 32-direction circles (radius 25, 51, 76, 102, 153) and the
// circle's byte offset (circle x 128) by (rank AND 0x78) >> 3.
using Circle32 = std::array<CedarDirVector, 32>;
extern const std::array<Circle32, 5> cedar_riser_speeds;
extern const uint16_t cedar_riser_speed_select[16];
inline constexpr uint8_t kRiserEmergeFrames = 69, kRiserLandFrames = 3, kRiserBurstFrames = 30;
inline constexpr int16_t kRiserRun = 307, kRiserDrop = -1280;
// A circle whose entry i is (T(i), T(i + 8)), T(16 - j) = T(j) and
// T(j + 16) = -T(j), from T(0..8).
constexpr Circle32 CircleByT(const std::array<int16_t, 9>& t) {
  std::array<CedarDirVector, 8> q{};
  for (int i = 0; i < 8; ++i) q[std::size_t(i)] = {t[std::size_t(i)], t[std::size_t(8 - i)]};
  return cedar_dir_table_by_quarters<32>(q);
}

// ---- Arch surface and closing bridge ----------------------------------------------------------

inline constexpr uint16_t kArchX = 3520, kArchWidth = 560, kFlatWidth = 704;
inline constexpr int kArchHeights = 72, kFlatHeights = 89;
extern const uint8_t cedar_arch_heights[kArchHeights];
extern const uint8_t cedar_flat_heights[kFlatHeights];
extern const uint16_t cedar_bridge_palette[16];
extern const uint16_t cedar_bridge_start_x[kBridgeBlocks];
extern const uint16_t cedar_bridge_stop_x[kBridgeBlocks];
inline constexpr int16_t kArchObjectX = 4008, kArchObjectY = 88, kBlockY = 50, kBlockSpeed = -2048;
inline constexpr uint8_t kArchVariant = 70, kArchFlattenFrames = 30, kStandHeight = 24, kBridgePalette = 5;

// ---- Scripts and frame tables (ours) -----------------------------------------------------------

extern const uint8_t cedar_script_target_shut[], cedar_script_target_open[], cedar_script_arena_burst[],
    cedar_script_target_wreck[];
extern const uint8_t* const cedar_frames_target;
extern const uint8_t* const cedar_frames_arena_burst;
// The close goes on into the open's start.
extern const uint8_t* const cedar_script_launcher_open;
extern const uint8_t* const cedar_script_launcher_close;
extern const uint8_t* const cedar_frames_launcher;
// By direction 0..31: up (0, 1, 31), tilting right (2-7), running right
// (8), emerging (9-23), running left (24), tilting left (25-30).
extern const uint8_t* const cedar_riser_anims[32];
extern const uint8_t cedar_script_riser_emerge[], cedar_script_riser_burst[];
extern const uint8_t* const cedar_frames_riser;
extern const uint8_t* const cedar_frames_riser_burst;
extern const uint8_t cedar_script_arch[], cedar_script_bridge_block[];
extern const uint8_t* const cedar_frames_arch;
extern const uint8_t* const cedar_frames_bridge_block;

}  // namespace cedar_arena
