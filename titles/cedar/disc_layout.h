// Where CEDAR's start-up finds its data on the disc, and how the program
// data image lays out its tables: what the module reads and the data
// builder (tools/cedar_data) writes.
#pragma once

#include <cstdint>

// The disc-position table: sector numbers of the numbered files in the
// packed area, each file running to the next entry. Entries 0-9 are the
// start-up's; 9-10 the stand-in program's own data.
inline constexpr int kCedarDiscPositions = 11;
inline constexpr uint32_t kCedarDiscPositionTable[kCedarDiscPositions] = {0,     0x6c,  0xa9,  0xba,  0x10a, 0x10f,
                                                                          0x1a7, 0x1ee, 0x225, 0x262, 0x274};
enum : int {
  kPosProgramData = 0,   // the program data image, 108 sectors
  kPosSoundBank = 5,     // the sound-bank data, 152 sectors
  kPosStartupImage = 8,  // the start-up image, 61 sectors
  kPosStandinData = 9,   // the stand-in program's own data
};
inline constexpr uint32_t cedar_disc_sectors(int entry) {
  return kCedarDiscPositionTable[entry + 1] - kCedarDiscPositionTable[entry];
}

// The rows of the disc-name table the start-up reads: the numbered files,
// the row file read into the load buffer (60 sectors of it), and the disc
// music's position.
inline constexpr int kCedarRowNumbered = 20;
inline constexpr int kCedarRowStartup = 31;
inline constexpr int32_t kCedarRowStartupSectors = 60;
inline constexpr int kCedarRowDiscMusic = 35;

// The program data image: 0x36000 bytes read to image offset 0x180000,
// holding seven tables at fixed image offsets (relocated in this order).
// Each is a 16-bit word, a 16-bit count n, n 32-bit offsets from the end of
// the offsets, then the items. The fourth table's -1 entries name no item.
inline constexpr uint32_t kCedarProgramData = 0x180000;
inline constexpr uint32_t kCedarProgramDataBytes = 0x36000;
inline constexpr int kCedarRomTables = 7;
inline constexpr uint32_t kCedarRomTableOffsets[kCedarRomTables] = {0x180000, 0x181c88, 0x185c9c, 0x18687c,
                                                                    0x1972d8, 0x1a93d4, 0x1ab228};
inline constexpr int kCedarRomTableNoItem = 3;
