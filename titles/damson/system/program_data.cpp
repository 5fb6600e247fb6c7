/*
 * Loads numbered program files into fixed areas of one static block, and keeps a table of address
 * ranges that tells how much room is left from an address. program_memory_register enters the
 * areas and data banks in that table. The two clears wipe runs that cross from one area into the
 * next, so they depend on the field order of ProgramAreas.
 */
#include "titles/damson/system/program_data.h"

#include <cstring>

#include "platform/ptr32.h"
#include "portlayer/damson_links.h"
#include "shell/system/debug_print.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/scratch_work.h"

ProgramAreas program_areas;
DataBanks data_banks;

namespace {

// Covers begin up to but not including end. The name pointer is kept as given, so its string must
// live as long as the table.
struct LoadBuffer {
  uint32_t begin, end;
  const char* name;
};
constexpr int kMaxLoadBuffers = 24;
LoadBuffer g_buffers[kMaxLoadBuffers];
int g_buffer_count = 0;

void (*g_observer)(int32_t) = nullptr;

// The same area for entries n and n + 3 of the game programs.
uint8_t* Destination(int32_t n) {
  ProgramAreas& a = program_areas;
  if (n >= 0 && n <= 5) return a.game_program;
  if (n >= 6 && n <= 8) return a.demo_program;
  if (n == 9) return a.test_program;
  if (n >= 10 && n <= 12) return a.backup_program;
  if (n >= 13 && n <= 15) return a.game2_program;
  return nullptr;
}

}  // namespace

// Row order is tied to Destination's index ranges and to the 10 + i of load_version_program_data:
// a moved row could load into another area. Rows 1 and 4 both go to game_program, so the later
// load overwrites the earlier.
const ProgramDataEntry kProgramDataTable[kProgramDataEntries] = {
    {"host0:damson\\prog\\bin\\gamet.bin"},   {"host0:aspen\\prog\\bin\\gamed.bin"},
    {"host0:rowan\\prog\\bin\\games.bin"},    {"host0:damson\\prog\\bin\\gamet.bin"},
    {"host0:aspen\\prog\\bin\\gamed.bin"},    {"host0:rowan\\prog\\bin\\games.bin"},
    {"host0:damson\\prog\\bin\\demot.bin"},   {"host0:aspen\\prog\\bin\\demod.bin"},
    {"host0:rowan\\prog\\bin\\demos.bin"},    {"host0:rowan\\prog\\bin\\test.bin"},
    {"host0:damson\\prog\\bin\\backupt.bin"}, {"host0:aspen\\prog\\bin\\backupd.bin"},
    {"host0:rowan\\prog\\bin\\backups.bin"},  {"host0:damson\\prog\\bin\\game2t.bin"},
    {"host0:aspen\\prog\\bin\\game2d.bin"},   {"host0:rowan\\prog\\bin\\game2s.bin"},
};

uint8_t* program_data_destination(int32_t n) { return Destination(n); }

void load_buffer_add(const void* begin, uint32_t bytes, const char* name) {
  const uint32_t b = pf::Addr32(begin);
  // A start address already in the table is skipped and keeps its first size, so registering an
  // area twice takes no second row.
  for (int i = 0; i < g_buffer_count; ++i) {
    if (g_buffers[i].begin == b) return;
  }
  if (g_buffer_count == kMaxLoadBuffers) {
    FaultPrint("damson: no room to register the buffer %s\n", name);
    return;
  }
  g_buffers[g_buffer_count++] = LoadBuffer{b, b + bytes, name};
}

uint32_t load_capacity(const void* at) {
  const uint32_t a = pf::Addr32(at);
  // An address exactly at a range's end is outside it. An address 1000 bytes into test_program
  // gives 525312 - 1000 = 524312.
  for (int i = 0; i < g_buffer_count; ++i) {
    if (a >= g_buffers[i].begin && a < g_buffers[i].end) return g_buffers[i].end - a;
  }
  return 0;
}

void program_memory_register() {
  ProgramAreas& a = program_areas;
  load_buffer_add(a.data_arena, sizeof a.data_arena, "the data arena");
  load_buffer_add(a.demo_program, sizeof a.demo_program, "the demo-program area");
  load_buffer_add(a.game_program, sizeof a.game_program, "the game-program area");
  load_buffer_add(a.game2_program, sizeof a.game2_program, "the second game-program area");
  load_buffer_add(a.backup_program, sizeof a.backup_program, "the backup-program area");
  load_buffer_add(a.test_program, sizeof a.test_program, "the test-program area");
  load_buffer_add(data_banks.bank[0], kDataBankBytes, "the first data bank");
  load_buffer_add(data_banks.bank[1], kDataBankBytes, "the second data bank");
  // The game's packets may lie in loaded program data and graphics.
  PacketAreas& packets = PortPacketAreas();
  packets.Add(&program_areas, sizeof program_areas);
  packets.Add(&data_banks, sizeof data_banks);
}

void load_program_data(int32_t n) {
  if (n < 0 || n >= kProgramDataEntries) return;
  // The observer is told before the read, so it also hears of a load that then fails.
  if (g_observer != nullptr) g_observer(n);
  DebugPrint("damson: program data %d\n", int(n));
  // A file that cannot be opened or read leaves its area as it was.
  load_file_into(kProgramDataTable[n].name, Destination(n));
}

void load_version_program_data() {
  const int8_t i = demo_version.index;
  if (i >= 0 && i <= 2) load_program_data(10 + i);
}

namespace {

// The block's bytes from an area on: the clears cross area borders.
uint8_t* BlockFrom(size_t offset) { return reinterpret_cast<uint8_t*>(&program_areas) + offset; }

}  // namespace

// 231424 bytes of game_program plus 118784 of game2_program; the last 14336 bytes of game2_program
// stay.
void program_area_clear() { std::memset(BlockFrom(offsetof(ProgramAreas, game_program)), 0, 350208); }

void game_memory_clear() {
  // The first clear runs 88064 bytes past data_arena into demo_program; the second covers
  // game_program, game2_program and 172032 bytes of backup_program. The 382976 bytes of
  // demo_program between them are kept.
  std::memset(BlockFrom(offsetof(ProgramAreas, data_arena)), 0, 1095680);
  std::memset(BlockFrom(offsetof(ProgramAreas, game_program)), 0, 536576);
  draw_areas_fill();
}

void SetProgramDataObserver(void (*observer)(int32_t entry)) { g_observer = observer; }
