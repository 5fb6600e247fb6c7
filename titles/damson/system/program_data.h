// DAMSON's fixed memory: the program areas (one static block: the data
// arena and the five program areas after it, so that the clears which cross
// area borders stay inside it), the two data banks, and the program-data
// files loaded whole into the areas. Every destination a file is read into
// is a registered buffer, and a read never passes its end.
#pragma once

#include <cstddef>
#include <cstdint>

struct ProgramAreas {
  uint8_t data_arena[1007616];   // loaded graphics, sound and table files
  uint8_t demo_program[471040];
  uint8_t game_program[231424];
  uint8_t game2_program[133120]; // the second game program
  uint8_t backup_program[712704];
  uint8_t test_program[525312];
};
static_assert(sizeof(ProgramAreas) == 3081216);
extern ProgramAreas program_areas;

// The two data banks, the second 0x70000 bytes above the first.
inline constexpr uint32_t kDataBankBytes = 0x70000;
struct DataBanks {
  uint8_t bank[2][kDataBankBytes];
};
extern DataBanks data_banks;

// ---- Destinations ------------------------------------------------------------------------------

// The buffers files are read into: where each begins and how many bytes it
// holds. The areas above register themselves; other buffers (the palette
// and shadow buffers) with load_buffer_add.
void load_buffer_add(const void* begin, uint32_t bytes, const char* name);
// The bytes from `at` to the end of the registered buffer holding it; 0
// when no buffer holds it.
uint32_t load_capacity(const void* at);
// Registers the program areas and data banks with the capacity table and
// the packet walk (once).
void program_memory_register();

// ---- Program-data files ------------------------------------------------------------------------

inline constexpr int kProgramDataEntries = 16;
struct ProgramDataEntry {
  char name[48];  // the development path; its base name is looked up
};
extern const ProgramDataEntry kProgramDataTable[kProgramDataEntries];
// Entry n's destination.
uint8_t* program_data_destination(int32_t n);

// Reads entry n whole into its destination (never past the area's end).
void load_program_data(int32_t n);
// The backup program of DemoVersionIndex 0, 1, 2 (entries 10, 11, 12).
void load_version_program_data();
// Zeroes the game-program area and the first 118,784 bytes of the second.
void program_area_clear();
// Zeroes 1,095,680 bytes from the data arena and 536,576 from the game-program
// area, then fills the primitive regions of both draw areas with ones.
void game_memory_clear();

// Told of every program-data load (the entry), for tests and the log; null:
// nobody.
void SetProgramDataObserver(void (*observer)(int32_t entry));
