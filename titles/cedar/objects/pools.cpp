/*
 * Each pool keeps the addresses of its free records as a stack in work RAM that grows down from
 * StackEnd. A build clears the records and fills the stack, a take reads the top and moves the
 * pointer up 4 bytes, and a return writes 4 bytes below it and moves it back down. The pointer and
 * the free count change together, so a pool must be built before its first take. Takes and returns
 * also leave results in the registers of cedar_cpu.
 */
#include "titles/cedar/objects/pools.h"

#include <cstring>

#include "shell/system/debug_print.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/program_ram.h"

static_assert(kCedarPools[kPoolH].objects == kWrPoolH && kCedarPools[kPoolH].count == int(kCedarTriggerRecords) &&
              kCedarPools[kPoolH].record_bytes == kCedarTriggerRecordBytes);

namespace {

uint32_t StackEnd(const CedarObjPool& p) { return cedar_wram(p.stack_low + 4 * uint32_t(p.count)); }

// Whether o is already on the pool's free stack.
bool OnStack(const CedarObjPool& p, uint32_t o) {
  // Slots below the pointer still hold addresses handed out earlier, so the search covers only the
  // part from the pointer to the end.
  for (uint32_t e = rd32(cedar_wram(p.pointer)), end = StackEnd(p); e < end; e += 4) {
    if (rd32(e) == o) return true;
  }
  return false;
}

void Refuse(const CedarObjPool& p, uint32_t o, const char* why) {
  DebugPrint("cedar pool %c: the record at 0x%08x is not returned: %s\n", p.letter ? p.letter : '-', unsigned(o), why);
}

}  // namespace

void cedar_pool_take(const CedarObjPool& p) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t free = cedar_wram(p.free_count);
  if (rd8(free) == 0) {
    set_w(c.d0, 0);
    return;
  }
  const uint32_t top = rd32(cedar_wram(p.pointer));
  c.a0 = rd32(top);
  c.a4 = top + 4;
  wr32(cedar_wram(p.pointer), top + 4);
  wr8(free, rd8(free) - 1u);
  if (p.used_count != 0) wr8(cedar_wram(p.used_count), rd8(cedar_wram(p.used_count)) + 1u);
  set_w(c.d0, 1);
}

bool cedar_pool_return(const CedarObjPool& p, uint32_t o) {
  const uint32_t first = cedar_wram(p.objects);
  if (o < first || o >= first + p.record_bytes * uint32_t(p.count) || (o - first) % p.record_bytes != 0) {
    Refuse(p, o, "not a record of the pool");
    return false;
  }
  const uint32_t free = cedar_wram(p.free_count);
  // With the count full the pointer stands at stack_low, and one more push would write below the
  // stack.
  if (rd8(free) >= uint32_t(p.count)) {
    Refuse(p, o, "the pool is whole");
    return false;
  }
  if (OnStack(p, o)) {
    Refuse(p, o, "it is free already");
    return false;
  }
  for (int k = 0; k < p.cleared_count; ++k) {
    const CedarClearedField f = p.cleared[k];
    if (f.bytes == 1) wr8(o + f.offset, 0);
    else wr16(o + f.offset, 0);
  }
  const uint32_t top = rd32(cedar_wram(p.pointer)) - 4;
  wr32(top, o);
  wr32(cedar_wram(p.pointer), top);
  cedar_cpu.a4 = top;
  wr8(free, rd8(free) + 1u);
  if (p.used_count != 0) wr8(cedar_wram(p.used_count), rd8(cedar_wram(p.used_count)) - 1u);
  return true;
}

void cedar_pool_build(const CedarObjPool& p, bool highest_first) {
  uint32_t top = StackEnd(p);
  for (int i = 0; i < p.count; ++i) {
    // The record pushed last is handed out first: for 3 records and highest_first false, k runs 2,
    // 1, 0 and record 0 ends on top.
    const int k = highest_first ? i : p.count - 1 - i;
    const uint32_t r = cedar_wram(p.objects + p.record_bytes * uint32_t(k));
    std::memset(Mem(r), 0, p.record_bytes);
    if (p.letter != 0) wr8(r + kObjPool, uint8_t(p.letter));
    top -= 4;
    wr32(top, r);
  }
  wr32(cedar_wram(p.pointer), top);
  wr8(cedar_wram(p.free_count), uint32_t(p.count));
  if (p.used_count != 0) wr8(cedar_wram(p.used_count), 0);
}

void cedar_draw_list_reset(const CedarDrawList& l) {
  wr32(cedar_wram(l.top), cedar_wram(l.end));
  wr8(cedar_wram(l.count), 0);
}
