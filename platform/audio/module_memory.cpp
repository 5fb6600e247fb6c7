#include "platform/module_memory.h"

#include <cstdint>

#include "platform/memory_map.h"

// The module image as the linker lays it out (text, data and bss, mapped
// without gaps).
extern "C" char __executable_start[];
extern "C" char _end[];

namespace pf {
namespace {
size_t Left(uintptr_t a, uintptr_t base, uintptr_t end) { return a >= base && a < end ? size_t(end - a) : 0; }
}  // namespace

size_t ModuleBytesFrom(const void* p) {
  uintptr_t a = reinterpret_cast<uintptr_t>(p);
  if (size_t n = Left(a, kArenaBase, uintptr_t{kArenaBase} + kArenaSize)) return n;
  if (size_t n = Left(a, reinterpret_cast<uintptr_t>(__executable_start), reinterpret_cast<uintptr_t>(_end))) {
    return n;
  }
  if (size_t n = Left(a, kVramBase, uintptr_t{kVramBase} + kVramSize)) return n;
  return Left(a, kScratchpadBase, uintptr_t{kScratchpadBase} + kScratchpadSize);
}

}  // namespace pf
