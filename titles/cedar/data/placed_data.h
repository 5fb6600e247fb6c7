// The tables of the stages' small placed objects and shared effects: the
// solid blocks' and ledges' sizes, the tread platforms' tops, the rising
// floor's slots, the sinking column's start table, the rings and drift
// pairs of the flash, the sparks and the debris, and the work-RAM places
// these families share. The numbers are the game's; the frame lists' and
// frame tables' pictures are ours (placed_tables.cpp).
#pragma once

#include <array>
#include <cstdint>

#include "titles/cedar/objects/frame_lists.h"

namespace cedar_placed {

// ---- Work RAM ---------------------------------------------------------------------------

enum : uint32_t {
  kWrPlayerOnFloor = 0xd5a6,  // byte: the player stands on the floor, a column's top block
  kWrStackBroken = 0xd5b6,    // bytes by stack position (0 top, 1 middle, 2 bottom)
  kWrAltLook = 0xd044,        // word: the floor's pieces show their alternate pattern
  kWrSolidEnd17 = 0xd885,     // byte: subtype 17 of the solid block ends
  kWrSolidEnd16 = 0xc6f1,     // byte: 2 ends subtype 16
  kWrLeftLimit = 0xd864,      // word: the left scroll limit + 576
  kWrFreeze = 0x95c,          // byte: the column's head and stacked blocks hold still
  kWrPlayerRoutine2 = 0x966,  // 32-bit: the player's second routine
  kWrColumnCount = 0xb438,    // byte: live columns
  kWrFloorCount = 0xb41c,     // byte: live type-40 objects
};

// The player's byte +17: bit 2 while he crouches; his run state +8: bit 4
// on a surface, bit 0 in the air, bit 3 struck.
inline constexpr uint8_t kCrouched = 0x04, kOnSurface = 0x10, kInAir = 0x01, kStruckBit = 0x08;

// ---- Solid blocks, ledges, tread platforms ----------------------------------------------------

struct BoxSize {
  int16_t half_w, w, half_h, h;
};
inline constexpr int kSolidSizes = 18;
extern const BoxSize cedar_solid_sizes[kSolidSizes];
inline constexpr int kLedgeSizes = 3;
extern const BoxSize cedar_ledge_sizes[kLedgeSizes];
inline constexpr int kTreadTops = 3;
extern const int16_t cedar_tread_tops[kTreadTops];
// The stack's fixed box.
inline constexpr BoxSize kStackBox{16, 32, 16, 32};

// ---- The rising floor ---------------------------------------------------------------------------

inline constexpr int kFloorPieces = 12, kFloorBands = 16, kFloorSlots = 40;
// Slot of piece k in band b: entry b x 12 + k.
extern const uint8_t cedar_floor_slots[kFloorBands * kFloorPieces];
constexpr int16_t FloorSlotX(int s) { return int16_t(24 + 48 * s); }

// ---- The sinking column -------------------------------------------------------------------------

struct ColumnStart {
  uint8_t speed_class, blocks;
  int16_t top_y;
};
inline constexpr int kColumnStarts = 8;
extern const ColumnStart cedar_column_starts[kColumnStarts];

// ---- Bridge planks (stage 0) ---------------------------------------------------------------------

inline constexpr int kPlanks = 10;
enum : uint32_t {
  kWrPlankContact = 0xd59e,  // byte: 2 while the player stands on a plank
  kWrPlankUnder = 0xd59f,    // byte: the plank under the player, 0 none
};
// Frames after the trigger by plank number (0 counts 256).
extern const uint8_t cedar_plank_delays[kPlanks];
// Pixels plank s sinks with the player on plank k: row s, column k.
extern const uint8_t cedar_plank_sag[kPlanks][kPlanks];
extern const uint8_t cedar_plank_leave_frames[];
extern const uint8_t* const cedar_plank_gfx;
inline constexpr uint16_t kPlanksFallX = 2888, kPlanksHoldFrom = 2736, kPlanksHoldTo = 2879;

// ---- The collapsing bridge of stage 9 -------------------------------------------------------------

inline constexpr int kBridgeLinks = 15, kBridgeSequences = 6;
enum : uint32_t {
  kWrCollapseMask = 0xd5be,   // byte (the word there set to 0x8000 at the start): bit i, link i collapsing
  kWrBridgeFooting = 0xd5c0,  // byte: a link holds the player this frame
  kWrCollapseGroup = 0xd820,  // byte: the group the stage's objects collapse
  kWrCollapseDelay = 0xd821,  // byte: its delay
  kWrContactOnly = 0xd83c,    // byte: the links only hold, nothing collapses
};
struct BridgeLink {
  int16_t block_x, rows_minus_1;
  uint8_t group, sequence;
};
extern const BridgeLink cedar_bridge_links[kBridgeLinks];
// Links 0-2's +70.
inline constexpr int16_t cedar_bridge_waits[3] = {60, 90, 120};
// The six picture sequences: the 32-bit addresses of tile blocks (the
// strips' form), each ending with 0.
extern const uint32_t* const cedar_bridge_sequences[kBridgeSequences];

// ---- Rings and drift pairs ----------------------------------------------------------------------

inline constexpr auto cedar_ring24 = cedar_dir_table_by_circle<64>(24);
inline constexpr auto cedar_ring16 = cedar_dir_table_by_circle<64>(16);
inline constexpr auto cedar_dir32_336 = cedar_dir_table_by_circle<32>(336);
inline constexpr auto cedar_dir16_512 =
    cedar_dir_table_by_quarters<16>({{{0, 512}, {195, 472}, {362, 362}, {472, 195}}});

// The debris burst's eleven points about (1672, 1192), each one 32-bit
// value: the x offset in the low half, the y offset in the high half.
inline constexpr int kDebrisPoints = 11;
inline constexpr int16_t kDebrisBaseX = 1672, kDebrisBaseY = 1192;
constexpr uint32_t DebrisPoint(int16_t x, int16_t y) { return uint32_t(uint16_t(y)) << 16 | uint16_t(x); }
inline constexpr uint32_t cedar_debris_points[kDebrisPoints] = {
    DebrisPoint(16, 16),  DebrisPoint(16, -16), DebrisPoint(16, -48), DebrisPoint(16, -80),
    DebrisPoint(96, 32),  DebrisPoint(96, 0),   DebrisPoint(96, -32), DebrisPoint(96, -64),
    DebrisPoint(144, 64), DebrisPoint(144, 32), DebrisPoint(144, 0)};

// ---- Lunger waves and sinking platforms --------------------------------------------------------------

inline constexpr int kLungerWaves = 8, kLungerPoints = 12, kSinkers = 5;
// Per wave: points - 1, then up to five point numbers x 4.
extern const uint8_t cedar_lunger_waves[kLungerWaves][6];
extern const CedarDirVector cedar_lunger_points[kLungerPoints];
// Out from the left column, out from the right, back to the left, back to
// the right.
inline constexpr CedarDirVector cedar_lunger_pairs[4] = {{768, 0}, {-768, 0}, {-1024, 0}, {1024, 0}};
extern const uint8_t cedar_lunger_out_frames[];
extern const uint8_t cedar_lunger_back_frames[];
extern const uint8_t cedar_sinker_delays[kSinkers];
extern const uint8_t cedar_sinker_sag[kSinkers][10];
extern const uint8_t cedar_sinker_vanish_frames[];
enum : uint32_t {
  kWrSinkerFooting = 0xd5c2,  // byte: 2 while the player stands on a platform
  kWrSinkerUnder = 0xd5c3,    // byte: the platform under him (its subtype), 0 none
};
inline constexpr uint16_t kSinkersFrom = 32, kSinkersTo = 95;
extern const uint8_t* const cedar_lunger_gfx;
extern const uint8_t* const cedar_sinker_gfx;

// ---- Moving platforms and the scroll prop -------------------------------------------------------------

enum : uint32_t {
  kWrSpawnToggle = 0xd5fe,  // byte: the platforms' spawn toggle (the word cleared with +0xd600's)
  kWrReached = 0xd600,      // bytes +0xd600..+0xd603: the stations' reached flags
  kWrTouched = 0xd604,      // bytes +0xd604..+0xd607: the stations' touched flags
  kWrPlatformStop = 0xd608, // byte: stops the spawners, the platforms and the stations
};
inline constexpr int16_t kDropPointX = 2944, kDropPointY = 1608;
// The animation scripts (a frame held, repeating) of the platform and the
// prop, and their frame tables.
extern const uint8_t cedar_platform_script[];
extern const uint8_t cedar_scroll_prop_script[];
extern const uint8_t* const cedar_platform_gfx;
extern const uint8_t* const cedar_scroll_prop_gfx;

// ---- Switch stations ------------------------------------------------------------------------------

inline constexpr int kStations = 4;
inline constexpr uint16_t kCourseEndX = 4048;
extern const uint8_t cedar_station_facing[kStations];
// Per subtype the idle script (its first frame the idle look, then the
// working animation) and the companion's.
extern const uint8_t* const cedar_station_scripts[kStations];
extern const uint8_t* const cedar_station_marker_scripts[kStations];
extern const uint8_t* const cedar_station_gfx;

// ---- Shots and sparks ---------------------------------------------------------------------------------

// The dropping shot's one direction: 2 units a frame downward.
inline constexpr CedarDirVector cedar_drop_dirs[1] = {{0, -512}};
extern const uint8_t cedar_spark_dir_sets[8][4];
inline constexpr CedarDirVector cedar_spark_start[8] = {{0, 16},  {16, 16},  {16, 0},  {16, -16},
                                                        {0, -16}, {-16, -16}, {-16, 0}, {-16, 16}};
inline constexpr CedarDirVector cedar_spark_drift[8] = {{0, 96},  {67, 67},   {96, 0},  {67, -67},
                                                        {0, -96}, {-67, -67}, {-96, 0}, {-67, 67}};
// Per direction four {pattern, flag bits} pairs.
extern const uint8_t cedar_spark_pictures[8][4][2];
extern const uint8_t cedar_ashot_frames[];
extern const uint8_t* const cedar_shot_gfx;
extern const uint8_t* const cedar_spark_gfx[2];  // stage 7, the others

// ---- Frame lists ({duration, pattern}, a jump back to repeat or to stay) ---------------------------

extern const uint8_t cedar_anim_deco_frames[];  // six frames of 15, repeating
extern const uint8_t cedar_puff_frames[];       // 0-4, 15 frames each, staying
extern const uint8_t cedar_flash_frames[];      // 6-11 for 5, 20-22 for 10, staying
extern const uint8_t cedar_burst_frames[];      // 4, 3, 2, 1, 0 for 8, staying
extern const uint8_t cedar_debris_frames[];     // 0, 1, 2, 1, 2, 1, 2, 3 for 5, staying
extern const uint8_t* const cedar_column_idle;  // the head: 20 x 6, then 7, 8, 7 for 15 repeating
extern const uint8_t* const cedar_column_pull;  // the head after the pull-in starts
extern const uint8_t cedar_column_top[];        // the top block
extern const uint8_t* const cedar_column_stacked[4];

// ---- Frame tables (the families' graphics, ours) -----------------------------------------------------

extern const uint8_t* const cedar_anim_deco_gfx;
extern const uint8_t* const cedar_deco_gfx;
extern const uint8_t* const cedar_stack_gfx;
extern const uint8_t* const cedar_cue_gfx;
extern const uint8_t* const cedar_tread_gfx;
extern const uint8_t* const cedar_puff_gfx;
extern const uint8_t* const cedar_floor_gfx;
extern const uint8_t* const cedar_column_gfx;
extern const uint8_t* const cedar_flash_gfx[2];   // variants 0 and 2, variants 4 and 6
extern const uint8_t* const cedar_burst_gfx;
extern const uint8_t* const cedar_debris_gfx[2];  // stage 7, the others

}  // namespace cedar_placed
