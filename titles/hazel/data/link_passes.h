// The three linking passes over the program data, which the module runs at
// every game start and the data builder runs to check what it made: each
// replaces the routine addresses it finds with the row's number within its
// part of the routine table.
//
// Region A (0x4041 up to 0x62A7) is read two bytes a step (the byte at
// 0x6232 alone, a control sequence 0x40, {0 or 0x80}, {< 8} as a whole);
// regions B (0x2CCD up to 0x9DE7) and C (0x9DE8 up to 0xB93F) byte by byte,
// a value followed by three zero bytes. `Memory` reads and writes bytes by
// 16-bit address; `find(part, value)` gives the row's index in its part or
// -1; `linked(address)`, when given, hears each place written.
#pragma once

#include <cstdint>

#include "titles/hazel/data/program_layout.h"

namespace hazel_link {

template <typename Memory, typename Find, typename Linked>
void Write(Memory& m, uint16_t p, int32_t index, Linked& linked) {
  m.Write8(p, uint8_t(index));
  m.Write8(uint16_t(p + 1), 0);
  linked(p);
}

template <typename Memory, typename Find, typename Linked>
void PassA(Memory& m, Find find, Linked linked) {
  using namespace hazel_program;
  for (uint32_t p = kRegionAStart; p < kRegionAEnd;) {
    const uint16_t a = uint16_t(p);
    if (a == kRegionASkip) {
      p += 1;
      continue;
    }
    if (m.Read8(a) == 0x40 && (m.Read8(uint16_t(a + 1)) & 0x7F) == 0 && m.Read8(uint16_t(a + 2)) < 8) {
      p += 3;  // a control sequence
      continue;
    }
    const int32_t i = find(0, m.Read16(a));
    if (i >= 0) Write<Memory, Find>(m, a, i, linked);
    p += 2;
  }
}

template <typename Memory, typename Find, typename Linked>
void PassBytes(Memory& m, int32_t part, uint16_t start, uint16_t end, Find find, Linked linked) {
  for (uint32_t p = start; p < end;) {
    const uint16_t a = uint16_t(p);
    if (m.Read8(uint16_t(a + 2)) == 0 && m.Read8(uint16_t(a + 3)) == 0 && m.Read8(uint16_t(a + 4)) == 0) {
      const int32_t i = find(part, m.Read16(a));
      if (i >= 0) {
        Write<Memory, Find>(m, a, i, linked);
        p += 5;
        continue;
      }
    }
    p += 1;
  }
}

// The three passes in order.
template <typename Memory, typename Find, typename Linked>
void LinkAll(Memory& m, Find find, Linked linked) {
  using namespace hazel_program;
  PassA(m, find, linked);
  PassBytes(m, 1, kRegionBStart, kRegionBEnd, find, linked);
  PassBytes(m, 2, kRegionCStart, kRegionCEnd, find, linked);
}

}  // namespace hazel_link
