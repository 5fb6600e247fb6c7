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
};

// Free room of the fixed data that the builder fills with what the tables
// point at, from here on, past every table above.
inline constexpr uint16_t kFreeRoom = 0x7000;

}  // namespace ilexrom
