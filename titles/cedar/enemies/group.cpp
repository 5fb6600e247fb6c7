/*
 * Manages a parent's children through a row of 32-bit addresses in the parent's own record, where
 * 0 marks an empty slot. Take clears and fills the row, so it has to come before the rest; Run,
 * RunRoutines and DrawReverse then walk it and skip the empty slots. Free gives back the children
 * and last the parent that holds their addresses, so the row must not be used afterwards. Object
 * and pool routines get their arguments in the registers of cedar_cpu, which is why a1 is set
 * before each such call.
 */
#include "titles/cedar/enemies/group.h"

#include "shell/system/debug_print.h"

#include "titles/cedar/machine/objects.h"
#include "titles/cedar/neighbours.h"

namespace cedar_group {

namespace {

// Through the pools' own routines, which a test may stand in for.
constexpr CedarRoutine kTake[kCedarPoolsAE] = {cedar_obj_alloc_a, cedar_obj_alloc_b, cedar_obj_alloc_c, cedar_obj_alloc_d,
                                               cedar_obj_alloc_e};

uint32_t Slot(uint32_t parent, const Group& g, int i) { return parent + g.slots + 4 * uint32_t(i); }

void Return(const Group& g, uint32_t o) {
  cedar_cpu.a1 = o;
  cedar_obj_free_table[g.pool]();
}

}  // namespace

uint32_t Child(uint32_t parent, const Group& g, int i) { return rd32(Slot(parent, g, i)); }

bool Take(uint32_t parent, const Group& g, int need) {
  CedarCpuState& r = cedar_cpu;
  for (int i = 0; i < g.count; ++i) wr32(Slot(parent, g, i), 0);
  bool held = rd8(cedar_wram(kCedarPools[g.pool].free_count)) >= need;
  for (int i = 0; held && i < g.count; ++i) {
    kTake[g.pool]();
    // A low word of 0 in d0 means the pool gave nothing; otherwise a0 holds the new record.
    if ((r.d0 & 0xffff) == 0) {
      DebugPrint("cedar: the object at 0x%08x of type %u took %d of its %d children; they go back to pool %c\n",
                 unsigned(parent), unsigned(rd8(parent + kObjType)), i, g.count, kCedarPools[g.pool].letter);
      for (int k = 0; k < i; ++k) {
        Return(g, Child(parent, g, k));
        wr32(Slot(parent, g, k), 0);
      }
      held = false;
      break;
    }
    wr32(Slot(parent, g, i), r.a0);
  }
  r.a1 = parent;
  return held;
}

int16_t Lower(const Group& g) {
  // The result is a signed 16-bit value: a count of 1 with 3 children gives -2, and d7's high word
  // stays.
  const int16_t d7 = int16_t(int16_t(cedar_cpu.d7) - g.count);
  set_w(cedar_cpu.d7, uint16_t(d7));
  return d7;
}

void Run(uint32_t parent, const Group& g, bool count_down, void (*fn)(uint32_t child, uint32_t d7)) {
  CedarCpuState& r = cedar_cpu;
  const uint32_t d7 = r.d7;
  for (int i = 0; i < g.count; ++i) {
    const uint32_t child = Child(parent, g, i);
    if (child == 0) continue;
    const uint32_t count = count_down ? uint32_t(g.count - 1 - i) : d7;
    r.a1 = child;
    set_w(r.d0, 0);
    // Laid out anew for each child, since fn may change d7; three children see 2, 1, 0 when
    // counting down.
    r.d7 = count_down ? (d7 & ~0xffffu) | count : d7;
    fn(child, count);
  }
  r.a1 = parent;
  r.d7 = d7;
}

void RunRoutines(uint32_t parent, const Group& g) {
  Run(parent, g, true, [](uint32_t child, uint32_t) {
    cedar_cpu.a1 = child;
    cedar_routine_at(rd32(child + kObjRoutine))();
  });
}

void DrawReverse(uint32_t parent, const Group& g, uint32_t test) {
  for (int i = g.count - 1; i >= 0; --i) {
    const uint32_t child = Child(parent, g, i);
    if (child == 0 || (test != 0 && rd8(child + test) == 0)) continue;
    cedar_cpu.a1 = child;
    cedar_obj_draw();
  }
  cedar_cpu.a1 = parent;
}

void Free(uint32_t parent, const Group& g, void (*each_child)(uint32_t child)) {
  for (int i = 0; i < g.count; ++i) {
    const uint32_t child = Child(parent, g, i);
    if (child == 0) continue;
    if (each_child) each_child(child);
    Return(g, child);
  }
  Return(g, parent);
}

}  // namespace cedar_group
