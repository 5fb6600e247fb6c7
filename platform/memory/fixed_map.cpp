// Fixed mappings of the console's memories and of the module arena.
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/memory_map.h"

namespace pf {
namespace {

bool g_mapped = false;

void MapAt(uint32_t base, uint32_t size, const char* what, bool noreserve) {
  int flags = MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE;
  if (noreserve) flags |= MAP_NORESERVE;
  void* want = reinterpret_cast<void*>(uintptr_t{base});
  void* got = mmap(want, size, PROT_READ | PROT_WRITE, flags, -1, 0);
  if (got != want) {
    int err = errno;
    if (got != MAP_FAILED) munmap(got, size);
    // Nothing can run without the fixed map: module records would hold
    // addresses that do not mean the same thing from run to run.
    std::fprintf(stderr, "fatal: cannot map %s at 0x%08x (%u bytes): %s\n", what, base, size,
                 std::strerror(err));
    if (std::FILE* m = std::fopen("/proc/self/maps", "r")) {
      char line[512];
      while (std::fgets(line, sizeof line, m)) std::fputs(line, stderr);
      std::fclose(m);
    }
    _exit(70);
  }
}

}  // namespace

void MapFixedMemory() {
  if (g_mapped) return;
  g_mapped = true;
  MapAt(kScratchpadBase, kScratchpadSize, "the scratchpad", false);
  MapAt(kVramBase, kVramSize, "video memory", false);
  MapAt(kArenaBase, kArenaSize, "the module arena", true);
}

// Runs before the static initialisers of module code, which may allocate.
__attribute__((constructor(101))) static void MapAtStartup() { MapFixedMemory(); }

}  // namespace pf
