// The ROM part of ILEX's work-RAM image: every fixed address the game
// program reads, by role and bank (a window table under bank 2, 3 or 4 at
// 0x4000-0x5FFF, or the fixed data at 0x6000-0xFFFF). The module's code reads
// these addresses; tools/ilex_data places our tables at them, refuses
// overlaps and tables that run into the next fixed address, and puts what
// does not fit (the records the tables point at) into free room of the
// fixed data. Each piece of the game program adds the tables it reads.
#pragma once

#include <cstdint>

namespace ilexrom {

// Where a table lies: a bank of the window, or the fixed data.
inline constexpr uint8_t kFixed = 0xFF;

struct RomTable {
  uint16_t address;
  uint8_t bank;    // 2, 3, 4 or kFixed
  uint16_t bytes;  // what the code reads there
  const char* role;
};

// ---- Fixed data ---------------------------------------------------------------------

// Lives by setting switch: four bytes, by dip_b bits 0-1.
inline constexpr uint16_t kLivesBySwitch = 0x61C8;
// The extend tables: four big-endian pointers, by dip_b bits 3-4, each to a
// record {flag byte, three 4-byte packed-decimal scores}.
inline constexpr uint16_t kExtendPointers = 0x61CC;
inline constexpr uint16_t kExtendRecordBytes = 13;
// Rank floors: four bytes, by dip_b bits 5-6.
inline constexpr uint16_t kRankFloors = 0x6228;
// The byte the start-up sets to 5; no table of ours lies there.
inline constexpr uint16_t kStartupMark = 0xF046;

// ---- The texts and the status display (bank 3) -------------------------------------------

// A big-endian pointer a message id (0-50) to its record: cell (big-endian),
// colour, characters; a slash starts the next line, a 0 ends the record.
inline constexpr uint16_t kMessageTable = 0x48DD;
inline constexpr uint16_t kMessageIds = 51;
// A big-endian pointer a point id (0-23); the 4-byte packed-decimal value
// lies in the 4 bytes before it.
inline constexpr uint16_t kPointTable = 0x5492;
inline constexpr uint16_t kPointIds = 24;
// The weapon panel: its frame (4 rows of 4 tiles) and 4 tiles a weapon.
inline constexpr uint16_t kPanelTiles = 0x52D0;
inline constexpr uint16_t kWeaponTiles = 0x52E0;
inline constexpr uint16_t kWeaponCount = 5;
// The service page's cells of the three extend values.
inline constexpr uint16_t kExtendCells = 0x5841;
// The name entry: the prompt (count, cell, characters), the cell the cursor
// wraps to from the end cell, the default name (length, characters).
inline constexpr uint16_t kPromptCount = 0x5C0D, kPromptCell = 0x5C0E, kPromptText = 0x5C10;
inline constexpr uint16_t kWrapCell = 0x5CBA;
inline constexpr uint16_t kDefaultName = 0x5E39;

// ---- The object helpers ----------------------------------------------------------------------

inline constexpr uint16_t kSpriteKinds = 11;
inline constexpr uint16_t kSecondFloorProbe = 0x8BDD;  // fixed: 4 a kind, 16-bit v
inline constexpr uint16_t kFloorProbe = 0x8C09;        // fixed: 4 a kind, dx and dy
inline constexpr uint16_t kVisibilityBox = 0x8CCA;     // fixed: 8 a kind, dx, width, dy, height
inline constexpr uint16_t kKindRows = 0x8D38;          // fixed: 2 a kind, a row's address
inline constexpr uint16_t kEntrySizes = 0x8EC3;        // fixed: 1 a kind
// Bank 4: 256 signed bytes each, by tile code around the middle.
inline constexpr uint16_t kFloorHeights = 0x440E, kRightWalls = 0x450E, kLeftWalls = 0x460E;

// ---- The stages, the map and the flow -------------------------------------------------------------

// Bank 2: the world map (16 rows of 32 screen numbers), the block-set bases
// by screen number, the map events (4 bytes a map position), the stage
// lists {start list, block list} a stage; the lists and the demonstration
// streams in bank 2's free room after them.
inline constexpr uint16_t kWorldMap = 0x4000, kBlockSetBases = 0x4200, kMapEvents = 0x4300, kStageLists = 0x4B00;
inline constexpr uint16_t kBank2Room = 0x4B1C;
inline constexpr uint16_t kStages = 7, kScreenNumbers = 128;
// Fixed: the blocks (8 bytes each, from a set's base on).
inline constexpr uint16_t kBlocks = 0xE000, kBlocksEnd = 0xF000;
// Fixed: the demonstration streams' pointers, the title backgrounds, the
// camera limits, the restart tables' pointers (by restart point), the
// generators' reset byte and table, the clocks, the guardian counts.
inline constexpr uint16_t kDemoStreams = 0x6AF2, kTitleBackgrounds = 0x6B88, kCameraLimits = 0x6CAC;
inline constexpr uint16_t kRestartTables = 0x6CEA, kRestartPoints = 4;
inline constexpr uint16_t kGeneratorByte = 0x6DFB, kGeneratorTable = 0x6DFC;
inline constexpr uint16_t kClocks = 0x6EB5, kRestartClocks = 0x6EC3, kGuardians = 0x6ED1;
// The camera's vertical speeds, the copies' destinations, the aiming
// tables, the sprite offsets by kind.
inline constexpr uint16_t kVerticalSpeeds = 0x7FAD;
inline constexpr uint16_t kColumnDestinations = 0x84D6, kRowDestinations = 0x8951;
inline constexpr uint16_t kAimTables = 0x8EAF;
inline constexpr uint16_t kSpriteOffsets = 0xF7C0;
// The player: the ladder pose, the walk speeds, the walking pose, the start
// script (the armoured hero standing), the jump and standing poses; the
// stand-in's shot script.
inline constexpr uint16_t kLadderPose = 0x922F, kWalkSpeeds = 0x93B6, kWalkPose = 0x958E, kPlayerStartScript = 0x9596;
inline constexpr uint16_t kJumpPose = 0x9702, kStandPose = 0x989F;
inline constexpr uint16_t kShotScript = 0xDF00;
// Bank 4: the enemy quotas' pointers (a stage), 16 bytes a rank step in
// bank 4's free room.
inline constexpr uint16_t kQuotas = 0x4240, kBank4Room = 0x4800;
// Free room of the fixed data for ILEX's stage records (scripts, frames,
// restart tables), apart from the texts' room.
inline constexpr uint16_t kStageRoom = 0xA000, kStageRoomEnd = 0xDF00;

inline constexpr RomTable kTables[] = {
    {kLivesBySwitch, kFixed, 4, "lives by switch"},
    {kExtendPointers, kFixed, 8, "extend pointers"},
    {kRankFloors, kFixed, 4, "rank floors"},
    {kStartupMark, kFixed, 1, "the start-up's mark (left free)"},
    {kMessageTable, 3, 2 * kMessageIds, "message table"},
    {kPanelTiles, 3, 16, "weapon panel frame"},
    {kWeaponTiles, 3, 4 * kWeaponCount, "weapon panel tiles"},
    {kPointTable, 3, 2 * kPointIds, "point values"},
    {kExtendCells, 3, 6, "extend cells"},
    {kPromptCount, 3, 3 + 24, "name prompt"},
    {kWrapCell, 3, 2, "cursor wrap cell"},
    {kDefaultName, 3, 4, "default name"},
    {kFloorHeights, 4, 256, "floor heights"},
    {kRightWalls, 4, 256, "right-wall depths"},
    {kLeftWalls, 4, 256, "left-wall depths"},
    {kSecondFloorProbe, kFixed, 4 * kSpriteKinds, "second floor probes"},
    {kFloorProbe, kFixed, 4 * kSpriteKinds, "floor probes"},
    {kVisibilityBox, kFixed, 8 * kSpriteKinds, "visibility boxes"},
    {kKindRows, kFixed, 2 * kSpriteKinds, "kind change rows"},
    {kEntrySizes, kFixed, kSpriteKinds, "animation entry sizes"},
    {kWorldMap, 2, 0x200, "world map"},
    {kBlockSetBases, 2, 2 * kScreenNumbers, "block-set bases"},
    {kMapEvents, 2, 0x800, "map events"},
    {kStageLists, 2, 4 * kStages, "stage lists"},
    {kDemoStreams, kFixed, 8, "demonstration streams"},
    {kTitleBackgrounds, kFixed, 8, "title backgrounds"},
    {kCameraLimits, kFixed, 4 * kStages, "camera limits"},
    {kRestartTables, kFixed, 2 * kRestartPoints, "restart tables"},
    {kGeneratorByte, kFixed, 3, "generators' reset"},
    {kClocks, kFixed, 2 * kStages, "stage clocks"},
    {kRestartClocks, kFixed, 2 * kStages, "restart clocks"},
    {kGuardians, kFixed, kStages, "guardian counts"},
    {kVerticalSpeeds, kFixed, 12, "vertical speeds"},
    {kColumnDestinations, kFixed, 4, "column copy destinations"},
    {kRowDestinations, kFixed, 4, "row copy destinations"},
    {kAimTables, kFixed, 20, "aiming tables"},
    {kLadderPose, kFixed, 4, "ladder pose"},
    {kWalkSpeeds, kFixed, 4, "walk speeds"},
    {kWalkPose, kFixed, 4, "walking pose"},
    {kPlayerStartScript, kFixed, 8, "player start script"},
    {kJumpPose, kFixed, 4, "jumping pose"},
    {kStandPose, kFixed, 4, "standing pose"},
    {kShotScript, kFixed, 8, "the stand-in's shot script"},
    {kBlocks, kFixed, kBlocksEnd - kBlocks, "blocks"},
    {kSpriteOffsets, kFixed, 2 * kSpriteKinds, "sprite offsets"},
    {kQuotas, 4, 2 * kStages, "enemy quotas"},
};

// Free room of the fixed data that the builder fills with what the tables
// point at, from here on, past every table above.
inline constexpr uint16_t kFreeRoom = 0x7000;

}  // namespace ilexrom
