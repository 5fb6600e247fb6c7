// The pools' own routines over their entries of kCedarPools: the builds,
// the takes and returns of every pool, and the deferred start of a record
// just taken.
#include <cstring>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/pools.h"

namespace {

constexpr uint32_t kWrPoolFCounters = 0x992, kPoolFCounterBytes = 16;

// A return of pools A-E: nothing for a record of another letter (d0
// kept), so that calling all five returns the record once.
void FreeByLetter(int p) {
  if (rd8(cedar_cpu.a1 + kObjPool) != uint8_t(kCedarPools[p].letter)) return;
  if (cedar_pool_return(kCedarPools[p], cedar_cpu.a1)) set_w(cedar_cpu.d0, 0);
}

}  // namespace

void cedar_obj_pools_init() {
  for (int p = 0; p < kCedarPoolsAE; ++p) cedar_pool_build(kCedarPools[p], false);
  cedar_pool_build(kCedarPools[kPoolH], true);
  for (const CedarDrawList& l : cedar_draw_lists) cedar_draw_list_reset(l);
  cedar_cpu.d0 = 0;
}

void cedar_obj_pools_init2() {
  for (int p : {kPoolF, kPoolG, kPool96}) cedar_pool_build(kCedarPools[p], false);
  for (const CedarDrawList& l : cedar_draw_lists_g) cedar_draw_list_reset(l);
  for (const CedarDrawList& l : cedar_draw_lists_96) cedar_draw_list_reset(l);
  for (const CedarDrawList& l : cedar_draw_lists_f) cedar_draw_list_reset(l);
  wr8(cedar_wram(kWrPoolFSerial), 0);
  std::memset(Mem(cedar_wram(kWrPoolFCounters)), 0, kPoolFCounterBytes);
  // What the build's loops leave behind.
  set_w(cedar_cpu.d0, 0xffff);
  cedar_cpu.d1 = 0;
}

void cedar_obj_alloc_a() { cedar_pool_take(kCedarPools[kPoolA]); }
void cedar_obj_alloc_b() { cedar_pool_take(kCedarPools[kPoolB]); }
void cedar_obj_alloc_c() { cedar_pool_take(kCedarPools[kPoolC]); }
void cedar_obj_alloc_d() { cedar_pool_take(kCedarPools[kPoolD]); }
void cedar_obj_alloc_e() { cedar_pool_take(kCedarPools[kPoolE]); }
void cedar_obj_alloc_g() { cedar_pool_take(kCedarPools[kPoolG]); }
void cedar_obj_alloc_96() { cedar_pool_take(kCedarPools[kPool96]); }
void cedar_obj_alloc_h() { cedar_pool_take(kCedarPools[kPoolH]); }

void cedar_obj_alloc_f() {
  cedar_pool_take(kCedarPools[kPoolF]);
  if ((cedar_cpu.d0 & 0xffff) == 0) return;
  const uint32_t serial = cedar_wram(kWrPoolFSerial);
  uint8_t next = uint8_t(rd8(serial) + 1u);
  if (next == 0) next = 1;
  wr8(serial, next);
  wr8(cedar_cpu.a0 + 39, next);
}

void cedar_obj_free_a() { FreeByLetter(kPoolA); }
void cedar_obj_free_b() { FreeByLetter(kPoolB); }
void cedar_obj_free_c() { FreeByLetter(kPoolC); }
void cedar_obj_free_d() { FreeByLetter(kPoolD); }
void cedar_obj_free_e() { FreeByLetter(kPoolE); }
const CedarRoutine cedar_obj_free_table[5] = {cedar_obj_free_a, cedar_obj_free_b, cedar_obj_free_c, cedar_obj_free_d,
                                              cedar_obj_free_e};

void cedar_obj_free_f() {
  if (cedar_pool_return(kCedarPools[kPoolF], cedar_cpu.a1)) set_w(cedar_cpu.d0, 0);
}
void cedar_obj_free_g() { cedar_pool_return(kCedarPools[kPoolG], cedar_cpu.a1); }
void cedar_obj_free_96() { cedar_pool_return(kCedarPools[kPool96], cedar_cpu.a1); }
void cedar_obj_free_h() {
  if (cedar_pool_return(kCedarPools[kPoolH], cedar_cpu.a1)) set_w(cedar_cpu.d0, 0);
}

void cedar_spawn_mark_new() {
  CedarCpuState& c = cedar_cpu;
  // A record the pass has still to reach waits for the next pass, and the
  // pass counts it.
  if (c.a0 >= c.a1) {
    wr8(c.a0 + kObjState, kObjNextPass);
    set_w(c.d7, c.d7 + 1);
  } else {
    wr8(c.a0 + kObjState, kObjActive);
  }
}
