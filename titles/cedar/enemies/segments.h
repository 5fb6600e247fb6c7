// What the multi-part enemies' segments share: the random draws that keep
// the current object, and the ring of past directions a segment keeps so
// that the one behind it can retrace its way.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"
#include "titles/cedar/objects/services.h"

namespace cedar_segments {

// The next random byte AND mask, a1 kept.
inline uint8_t Draw(uint8_t mask) {
  const uint32_t a1 = cedar_cpu.a1;
  cedar_rand_next();
  cedar_cpu.a1 = a1;
  return uint8_t(cedar_cpu.d0 & mask);
}
// Bit n of the mask, n = a draw AND 15.
inline bool Drawn(uint16_t mask) { return (mask >> Draw(15)) & 1; }

// A ring of n direction bytes at o + ring, its write index the word at
// o + at: filled with dir, or dir written and the index moved on.
inline void HistoryFill(uint32_t o, uint32_t ring, uint32_t n, uint8_t dir) {
  for (uint32_t i = 0; i < n; ++i) wr8(o + ring + i, dir);
}
inline void HistoryPush(uint32_t o, uint32_t at, uint32_t ring, uint32_t n, uint8_t dir) {
  const uint32_t w = rd16(o + at);
  wr8(o + ring + (w & (n - 1)), dir);
  wr16(o + at, (w + 1u) & (n - 1));
}

}  // namespace cedar_segments
