// ALDER's object lists: each hands out slots from a stack of free slot
// addresses and takes them back. Lists B and C keep their free stack sorted,
// so they always hand out their lowest free slot; the others hand out the
// slot returned last.
#include <algorithm>

#include "titles/alder/objects/object_library.h"

namespace {

// The place of the top entry: the stack pointer names it as slots are
// named (the offset XOR 0x8000).
uint32_t StackTop(const ObjectListGeometry& l) { return cpu.a5 + (rd16(cpu.a5 + l.stack_pointer) ^ 0x8000); }

template <uint32_t... kCleared>
void Take(const ObjectListGeometry& l) {
  const uint32_t count = cpu.a5 + l.free_count;
  if (rd8(count) == 0) {
    cpu.result = 0;
    cpu.flag_c = 0;
    return;
  }
  wr8(count, rd8(count) - 1);
  cpu.a4 = alder_object_at(rd16(StackTop(l)));
  const uint32_t sp = (rd16(cpu.a5 + l.stack_pointer) + 2) & 0xffff;
  wr16(cpu.a5 + l.stack_pointer, sp);
  ((wr16(cpu.a4 + kCleared, 0)), ...);
  cpu.result = sx16(sp);
  cpu.flag_c = 0;
}

// The top n free entries, lowest address on top.
void SortFree(const ObjectListGeometry& l) {
  const uint32_t top = StackTop(l), n = rd8(cpu.a5 + l.free_count);
  uint16_t entries[256];
  for (uint32_t i = 0; i < n; ++i) entries[i] = uint16_t(rd16(top + 2 * i));
  std::sort(entries, entries + n);
  for (uint32_t i = 0; i < n; ++i) wr16(top + 2 * i, entries[i]);
}

enum class Count { kAlways, kUnlessHeld };

void Return(const ObjectListGeometry& l, Count rule = Count::kAlways) {
  const uint32_t slot = cpu.a6;
  wr32(slot + 0x00, 0);
  wr32(slot + 0x04, 0);
  wr8(slot + kObjPriority, 0);
  wr32(slot + kObjPalette, 0);
  wr16(slot + 0x3a, 0);
  wr16(slot + 0x3c, 0);
  const uint32_t sp = (rd16(cpu.a5 + l.stack_pointer) - 2) & 0xffff;
  wr16(cpu.a5 + l.stack_pointer, sp);
  wr16(StackTop(l), alder_short_address(slot - cpu.a5));
  if (rule == Count::kUnlessHeld && rd8(cpu.a5 + kShotReturnHold) != 0) {
    wr8(cpu.a5 + kShotReturnsHeld, rd8(cpu.a5 + kShotReturnsHeld) + 1);
  } else {
    wr8(cpu.a5 + l.free_count, rd8(cpu.a5 + l.free_count) + 1);
  }
}

}  // namespace

void alder_obj_alloc_a() { Take<kObjLink, 0x48, kObjPatternNumber>(kListA); }
void alder_obj_alloc_b() { Take<0x48, kObjPatternNumber>(kListB); }
void alder_obj_alloc_c() { Take<0x48, kObjPatternNumber, kObjLink>(kListC); }
void alder_obj_alloc_e() { Take<>(kListE); }
void alder_obj_alloc_f() { Take<kObjPatternNumber>(kListF); }
void alder_obj_alloc_aux() { Take<>(kListAux); }

// No enemy shot while the hold counter runs.
void alder_obj_alloc_d() {
  if (rd8(cpu.a5 + kListD.free_count) != 0 && alder_enemy_shot_stop != 0) {
    set_b(cpu.d0, 0);
    cpu.result = 0;
    return;
  }
  Take<>(kListD);
}

void alder_obj_free_a() { Return(kListA); }
void alder_obj_free_b() {
  Return(kListB);
  SortFree(kListB);
}
void alder_obj_free_c() {
  Return(kListC);
  SortFree(kListC);
}
void alder_obj_free_d() { Return(kListD, Count::kUnlessHeld); }
void alder_obj_free_e() { Return(kListE); }
void alder_obj_free_f() { Return(kListF); }
void alder_obj_free_aux() { Return(kListAux); }
