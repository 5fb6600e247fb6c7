// What the front end's flows and screens share of work RAM: their 16-bit
// words and timers, the scroll positions with their copies, the title
// stage's number, the active player.
#pragma once

#include <cstdint>

#include "titles/cedar/cedar.h"
#include "titles/cedar/machine/program_ram.h"

namespace cedar_front {

inline CedarCpuState& C() { return cedar_cpu; }
inline uint32_t W(uint32_t at) { return cedar_wram(at); }
inline uint32_t Get(uint32_t at) { return rd16(W(at)); }
inline void Set(uint32_t at, uint32_t v) { wr16(W(at), v); }
// Counts a timer word down; true when it reached 0.
inline bool Tick(uint32_t at) {
  Set(at, Get(at) - 1);
  return Get(at) == 0;
}
// A scroll position word and its copy six bytes on.
inline void Position(uint32_t at, uint32_t value) {
  Set(at, value);
  Set(at + 6, value);
}
// Stage 10, area 0: the title stage.
inline void TitleStage() {
  wr8(W(kWrStage), 10);
  wr8(W(kWrArea), 0);
}
inline int32_t Player() { return int32_t(rd8(W(kWrPlayer2Active))); }

}  // namespace cedar_front
