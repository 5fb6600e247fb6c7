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

// Changes whenever the memories above do: what a caller learnt of them
// (where a memory ends) holds while it stays the same.
uint32_t GuestMapGeneration();

// From now on only video memory and the scratchpad: for the fuzz target of
// display lists, whose lists may walk an address into the program's image
// or the arena, where the sanitizers guard the bytes between blocks.
void KeepToVideoMemoryAndScratchpad();

}  // namespace pf::ge
