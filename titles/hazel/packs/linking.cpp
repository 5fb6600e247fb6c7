#include "titles/hazel/packs/linking.h"

#include "shell/system/debug_print.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/packs/packs.h"
#include "titles/hazel/standins/hazel_three.h"
#include "titles/hazel/play/waves.h"
#include "titles/hazel/system/work_memory.h"

namespace {

// The two rows no routine describes.
bool EmptyRow(int32_t row) { return row == 88 || row == 89; }

struct Table {
  HazelRoutineRow rows[kHazelRoutineRows + 1];
};

Table MakeTable() {
  Table t{};
  for (int32_t row = 0; row < kHazelRoutineRows; ++row) {
    void (*routine)() = hazel_row_standin_three;
    if (HazelTaskEntry play = hazel_play_row(row)) routine = play;
    if (EmptyRow(row)) routine = hazel_routine_nothing;
    t.rows[row] = HazelRoutineRow{routine, hazel_rows::AddressOf(row), 0};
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
    if (kTable.rows[first + i].address == value) return i;
  }
  return -1;
}

void Write(uint16_t p, int32_t index) {
  hazel_work.Write8(p, uint8_t(index));
  hazel_work.Write8(uint16_t(p + 1), 0);
}

void LinkByBytes(int32_t part, uint16_t start, uint16_t end) {
  const HazelWorkImage& w = hazel_work;
  for (uint32_t p = start; p < end;) {
    const uint16_t a = uint16_t(p);
    if (w.Read8(uint16_t(a + 2)) == 0 && w.Read8(uint16_t(a + 3)) == 0 && w.Read8(uint16_t(a + 4)) == 0) {
      const int32_t i = Find(part, w.Read16(a));
      if (i >= 0) {
        Write(a, i);
        p += 5;
        continue;
      }
    }
    p += 1;
  }
}

uint32_t g_refused = 0;
bool g_told[3] = {false, false, false};

}  // namespace

const HazelRoutineRow (&kHazelRoutineTable)[kHazelRoutineRows + 1] = kTable.rows;

void hazel_routine_nothing() {}

void hazel_link_routines_a() {
  const HazelWorkImage& w = hazel_work;
  for (uint32_t p = kRegionAStart; p < kRegionAEnd;) {
    const uint16_t a = uint16_t(p);
    if (a == kRegionASkip) {
      p += 1;
      continue;
    }
    if (w.Read8(a) == 0x40 && (w.Read8(uint16_t(a + 1)) & 0x7F) == 0 && w.Read8(uint16_t(a + 2)) < 8) {
      p += 3;  // a control sequence
      continue;
    }
    const int32_t i = Find(0, w.Read16(a));
    if (i >= 0) Write(a, i);
    p += 2;
  }
}

void hazel_link_routines_b() { LinkByBytes(1, kRegionBStart, kRegionBEnd); }
void hazel_link_routines_c() { LinkByBytes(2, kRegionCStart, kRegionCEnd); }

void hazel_program_patch_pointers() {
  for (uint16_t at : kPatchedWords) hazel_work.Write16(at, kPatchedValue);
}

void hazel_program_blank_text() { hazel_work.Fill(kBlankedText, kBlankedBytes, 0x24); }

void hazel_program_prepare() {
  hazel_pack_copy(0x0000, 2);
  hazel_link_routines_a();
  hazel_link_routines_b();
  hazel_link_routines_c();
  hazel_program_patch_pointers();
  hazel_program_blank_text();
}

bool hazel_call_routine(int32_t part, uint16_t number) {
  if (part < 0 || part > 2) return false;
  if (number >= kHazelPartRows[part]) {
    ++g_refused;
    if (!g_told[part]) {
      g_told[part] = true;
      FaultPrint("hazel: the program data names routine %u of part %c, which has %d; nothing is called\n",
                 unsigned(number), char('A' + part), int(kHazelPartRows[part]));
    }
    return false;
  }
  kTable.rows[kHazelPartFirst[part] + number].routine();
  return true;
}

uint32_t hazel_refused_routine_calls() { return g_refused; }

HazelTaskEntry hazel_routine_entry(int32_t part, uint16_t number) {
  if (part < 0 || part > 2 || number >= kHazelPartRows[part]) return nullptr;
  return kTable.rows[kHazelPartFirst[part] + number].routine.get();
}
