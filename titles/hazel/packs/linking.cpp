/*
 * Pairs routines with their program addresses in one table and uses it in both directions: the
 * link passes look addresses up through Find and get part-relative row numbers, and the call
 * functions turn such numbers back into routines after a range check. The passes, the patch and
 * the blanking edit the work image in place, so the copy of the program data has to come before
 * them.
 */
#include "titles/hazel/packs/linking.h"

#include "shell/system/debug_print.h"
#include "titles/hazel/data/link_passes.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/packs/packs.h"
#include "titles/hazel/play/rows.h"
#include "titles/hazel/system/task_kernel.h"
#include "titles/hazel/system/work_memory.h"

namespace {

struct Table {
  HazelRoutineRow rows[kHazelRoutineRows + 1];
};

// The table may be filled during dynamic initialisation, so a static initialiser in another source
// file must not count on finding it ready.
Table MakeTable() {
  Table t{};
  for (int32_t row = 0; row < kHazelRoutineRows; ++row) {
    t.rows[row] = HazelRoutineRow{hazel_row_routine(row), hazel_rows::AddressOf(row), 0};
  }
  t.rows[kHazelRoutineRows] = HazelRoutineRow{pf::RoutineRef<void()>::FromRaw(0xFFFFFFFFu), 0, 0};
  return t;
}

const Table kTable = MakeTable();

using namespace hazel_program;

// The index of the value among the part's rows (first row first), or -1.
int32_t Find(int32_t part, uint16_t value) {
  const int32_t first = kHazelPartFirst[part];
  for (int32_t i = 0; i < kHazelPartRows[part]; ++i) {
    // The result is relative to the part, so a caller adds kHazelPartFirst again to reach the row;
    // of equal addresses the lowest row wins.
    if (kTable.rows[first + i].address == value) return i;
  }
  return -1;
}

void Nothing(uint16_t) {}

uint32_t g_refused = 0;
bool g_told[3] = {false, false, false};

}  // namespace

const HazelRoutineRow (&kHazelRoutineTable)[kHazelRoutineRows + 1] = kTable.rows;

void hazel_routine_nothing() {}

void hazel_link_routines_a() { hazel_link::PassA(hazel_work, Find, Nothing); }
void hazel_link_routines_b() { hazel_link::PassBytes(hazel_work, 1, kRegionBStart, kRegionBEnd, Find, Nothing); }
void hazel_link_routines_c() { hazel_link::PassBytes(hazel_work, 2, kRegionCStart, kRegionCEnd, Find, Nothing); }

void hazel_program_patch_pointers() {
  for (uint16_t at : kPatchedWords) hazel_work.Write16(at, kPatchedValue);
}

void hazel_program_blank_text() { hazel_work.Fill(kBlankedText, kBlankedBytes, 0x24); }

void hazel_program_prepare() {
  // This reads whichever pack the shared buffer holds, so PACKPS2.BIN must be loaded by then.
  hazel_pack_copy(0x0000, 2);
  hazel_link_routines_a();
  hazel_link_routines_b();
  hazel_link_routines_c();
  hazel_program_patch_pointers();
  hazel_program_blank_text();
}

namespace {

// The number is inside its part; a number outside is reported (once a
// part) and counted.
bool Inside(int32_t part, uint16_t number) {
  // A part outside 0 to 2 would index past g_told, so it is refused first, with neither count nor
  // message.
  if (part < 0 || part > 2) return false;
  if (number < kHazelPartRows[part]) return true;
  ++g_refused;
  if (!g_told[part]) {
    g_told[part] = true;
    FaultPrint("hazel: the program data names routine %u of part %c, which has %d; nothing is called\n",
               unsigned(number), char('A' + part), int(kHazelPartRows[part]));
  }
  return false;
}

}  // namespace

bool hazel_call_routine(int32_t part, uint16_t number) {
  if (!Inside(part, number)) return false;
  kTable.rows[kHazelPartFirst[part] + number].routine();
  return true;
}

bool hazel_start_routine_task(int32_t slot, uint16_t number) {
  if (!Inside(0, number)) return false;
  // The number serves as a table row directly, which relies on part A beginning at row 0.
  hazel_task_create(slot, kTable.rows[number].routine.get(), 0);
  return true;
}

uint32_t hazel_refused_routine_calls() { return g_refused; }

HazelTaskEntry hazel_routine_entry(int32_t part, uint16_t number) {
  if (part < 0 || part > 2 || number >= kHazelPartRows[part]) return nullptr;
  return kTable.rows[kHazelPartFirst[part] + number].routine.get();
}
