// Where module memory is: the module image, the arena, video memory and the
// scratchpad. Services that read module data at an address the module gives
// check it against these before they read.
#pragma once

#include <cstddef>

namespace pf {

// Bytes from p to the end of the module-memory region that holds p; 0 when
// p is not in module memory.
size_t ModuleBytesFrom(const void* p);

inline bool InModuleMemory(const void* p, size_t size) {
  size_t avail = ModuleBytesFrom(p);
  return avail > 0 && avail >= size;
}

}  // namespace pf
