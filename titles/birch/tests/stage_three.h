// What the test modules that play in stage 3 share: a credited game taken
// to stage 3's first round as it starts, and the records of its pools.
#pragma once

#include "titles/birch/birch.h"
#include "titles/birch/objects/object_library.h"
#include "translate68k/runtime/cpu_state.h"

namespace birchtest {

// Once the stage start of a credited game has run (the flow's stage intro
// comes next), its stage becomes 3: the route screen, the set-up and the
// stage events are stage 3's from then on. True on the blank it does so.
inline bool TakeToStageThree() {
  using namespace birch;
  const uint32_t a5 = BirchA5();
  if (rd8(a5 + kGameKind) != 2 || rd16(a5 + kFlowState) != 6 || rd8(a5 + kStage) != 0) return false;
  wr8(a5 + kStage, 3);
  wr8(a5 + kRound, 0);
  return true;
}

inline bool InPlay() {
  using namespace birch;
  return rd16(BirchA5() + kFlowState) == 12;
}

// Record i of pool C (30) or pool B (16).
inline uint32_t PoolC(uint32_t i) { return BirchA5() + birch::kPoolC + i * birch::kObjectBytes; }
inline uint32_t PoolB(uint32_t i) { return BirchA5() + birch::kPoolB + i * birch::kObjectBytes; }

// The game's routines called from the vertical blank keep the registers of
// the task they interrupt.
class KeepRegisters {
 public:
  KeepRegisters() : saved_(cpu) {}
  ~KeepRegisters() { cpu = saved_; }
  KeepRegisters(const KeepRegisters&) = delete;
  KeepRegisters& operator=(const KeepRegisters&) = delete;

 private:
  CpuState saved_;
};

}  // namespace birchtest
