// Which addresses the graphics engine may read and write: the memories a
// module can address (its own image, the scratchpad, video memory and the
// module arena). The engine touches nothing else, whatever a list says.
#pragma once

#include <cstdint>

namespace pf::ge {

// The host pointer of [addr, addr + size) when all of it lies in one such
// memory (writable, when `write`); null otherwise.
uint8_t* GuestSpan(uint32_t addr, uint64_t size, bool write);

// The end (exclusive) of the memory that holds addr, or 0 when none does.
uint64_t GuestRegionEnd(uint32_t addr, bool write);

namespace guest_detail {
extern uint32_t g_generation;
}

// Changes whenever the memories above do: what a caller learnt of them
// (where a memory ends) holds while it stays the same.
inline uint32_t GuestMapGeneration() { return guest_detail::g_generation; }

// The memory a kind of data was last found in (a list's vertices, its
// colour tables), [lo, hi) while the generation stays the same: data of one
// kind comes from one memory draw after draw, found again without a search.
struct GuestMemory {
  uint32_t lo = 1, hi = 0;  // (hi short of a memory's end where that is 2^32)
  uint32_t generation = 0;
};

// GuestSpan(addr, size, false), found first in `m`, which then holds the
// memory that holds addr.
uint8_t* GuestSpanAgain(GuestMemory& m, uint32_t addr, uint64_t size);
inline uint8_t* GuestSpanKept(GuestMemory& m, uint32_t addr, uint64_t size) {
  if (addr >= m.lo && uint64_t{addr} + size <= m.hi && m.generation == GuestMapGeneration()) {
    return reinterpret_cast<uint8_t*>(uintptr_t{addr});
  }
  return GuestSpanAgain(m, addr, size);
}

// From now on only video memory and the scratchpad: for the fuzz target of
// display lists, whose lists may walk an address into the program's image
// or the arena, where the sanitizers guard the bytes between blocks.
void KeepToVideoMemoryAndScratchpad();

}  // namespace pf::ge
