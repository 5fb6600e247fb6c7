// Fixed memory map of a module process and the module heap.
//
// Every address a module can store lies below 4 GB and is the same in every run
// of the same build: the console's memories are mapped at fixed addresses before
// any module code runs, and the module heap is served from a fixed arena by a
// deterministic allocator.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pf {

inline constexpr uint32_t kScratchpadBase = 0x00010000u;
inline constexpr uint32_t kScratchpadSize = 16u * 1024u;
inline constexpr uint32_t kVramBase = 0x04000000u;
inline constexpr uint32_t kVramSize = 2u * 1024u * 1024u;
// The console's load address, where the module image starts (lower in the
// sanitizers' builds, whose image is larger: cmake/ConsoleBuild.cmake).
inline constexpr uint32_t kModuleTextBase = 0x08804000u;
// The arena lies above the module image and above the C library's heap,
// whose start the host's kernel places at random up to 1 GB past the image,
// and below 0x7FFF8000, where the address sanitizer's shadow begins.
inline constexpr uint32_t kArenaBase = 0x60000000u;
inline constexpr uint32_t kArenaSize = 0x1FF00000u;
// The console's user-memory budget, tracked and reported, not enforced.
inline constexpr uint32_t kUserMemoryBudget = 24u * 1024u * 1024u;

// Maps the scratchpad, video memory and the arena. Idempotent; runs from a
// start-up constructor before any static initialiser of module code. Ends the
// process with a diagnostic when an address is taken.
void MapFixedMemory();

inline uint8_t* Scratchpad() { return reinterpret_cast<uint8_t*>(uintptr_t{kScratchpadBase}); }
inline uint8_t* Vram() { return reinterpret_cast<uint8_t*>(uintptr_t{kVramBase}); }

inline bool InArena(const void* p) {
  uintptr_t a = reinterpret_cast<uintptr_t>(p);
  return a >= kArenaBase && a < uintptr_t{kArenaBase} + kArenaSize;
}

// The arena allocator. Payloads are 16-byte aligned (align up to 4096 is
// honoured). Single-threaded: only the host's main thread calls it.
void* ArenaAlloc(size_t size, size_t align = 16);
void ArenaFree(void* p);
// The bytes a block can hold (under the sanitizer: the bytes asked for;
// the rest of the block is poisoned).
size_t ArenaBlockSize(const void* p);

struct ArenaStats {
  uint64_t bytes_in_use;
  uint64_t peak_bytes;
  uint64_t allocations;
  uint64_t arena_top;  // highest arena address handed out so far
};
ArenaStats GetArenaStats();

// Moves the in-use count by `delta` without allocating: the kernel counts a
// thread's stack at the size the module asked for, not at the host's size.
void ArenaAdjustAccounting(int64_t delta);

// Releases every arena block and starts over from the arena's base. Only for
// tests and tools that run several independent modules in one process; nothing
// may hold an arena pointer across it.
void ArenaResetForTests();

// Which heap global new/delete use on the calling thread. The host's main
// thread serves the module heap by default; host code that allocates on its
// own behalf (option parsing, frame dumps) wraps itself in HostHeapScope so
// that its allocations never move the module's addresses. Other host threads
// (audio device) always use the C library's heap.
class HostHeapScope {
 public:
  HostHeapScope();
  ~HostHeapScope();
  HostHeapScope(const HostHeapScope&) = delete;
  HostHeapScope& operator=(const HostHeapScope&) = delete;

 private:
  bool prev_;
};

class ModuleHeapScope {
 public:
  ModuleHeapScope();
  ~ModuleHeapScope();
  ModuleHeapScope(const ModuleHeapScope&) = delete;
  ModuleHeapScope& operator=(const ModuleHeapScope&) = delete;

 private:
  bool prev_;
};

bool UsingModuleHeap();
void SetUsingModuleHeap(bool module);  // on the main thread only

}  // namespace pf
