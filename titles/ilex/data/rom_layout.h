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

inline constexpr RomTable kTables[] = {
    {kLivesBySwitch, kFixed, 4, "lives by switch"},
    {kExtendPointers, kFixed, 8, "extend pointers"},
    {kRankFloors, kFixed, 4, "rank floors"},
    {kStartupMark, kFixed, 1, "the start-up's mark (left free)"},
};

// Free room of the fixed data that the builder fills with what the tables
// point at, from here on, past every table above.
inline constexpr uint16_t kFreeRoom = 0x7000;

}  // namespace ilexrom
