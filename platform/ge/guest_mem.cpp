#include "ge/guest_mem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/memory_map.h"

extern "C" char __executable_start[];
extern "C" char _end[];

namespace pf::ge {
namespace guest_detail {
uint32_t g_generation = 1;
}
namespace {

#define GE_GUEST_INLINE inline __attribute__((always_inline))

struct Region {
  uint64_t begin, end;
  bool write;
};

// The image's mappings (text, read-only data, data, bss) as the host's
// kernel made them; the gaps between them are not mapped.
constexpr int kMaxRegions = 16;
Region g_regions[kMaxRegions];
int g_count = -1;
bool g_only_vram = false;

void AddRegion(uint64_t b, uint64_t e, bool w) {
  // Neighbouring mappings (data, then bss) make one memory.
  if (g_count > 0 && g_regions[g_count - 1].end == b && g_regions[g_count - 1].write == w) {
    g_regions[g_count - 1].end = e;
    return;
  }
  if (g_count < kMaxRegions) g_regions[g_count++] = Region{b, e, w};
}

void LoadRegions() {
  g_count = 0;
  AddRegion(kScratchpadBase, uint64_t{kScratchpadBase} + kScratchpadSize, true);
  AddRegion(kVramBase, uint64_t{kVramBase} + kVramSize, true);
  if (g_only_vram) return;
  AddRegion(kArenaBase, uint64_t{kArenaBase} + kArenaSize, true);
  const uint64_t img_b = reinterpret_cast<uintptr_t>(__executable_start);
  const uint64_t img_e = (reinterpret_cast<uintptr_t>(_end) + 4095) & ~uint64_t{4095};
  std::FILE* f = std::fopen("/proc/self/maps", "r");
  if (!f) return;
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    unsigned long long b = 0, e = 0;
    char perm[8] = {};
    if (std::sscanf(line, "%llx-%llx %7s", &b, &e, perm) != 3) continue;
    if (b < img_b || e > img_e || perm[0] != 'r') continue;
    AddRegion(b, e, perm[1] == 'w');
  }
  std::fclose(f);
}

// Lists, vertices, colour tables and textures come mostly from two or three
// memories, one after another: the last two found are tried first.
int g_last[2] = {0, 0};
using guest_detail::g_generation;

GE_GUEST_INLINE bool Holds(const Region& r, uint64_t addr, bool write) {
  return addr >= r.begin && addr < r.end && (!write || r.write);
}

const Region* Find(uint64_t addr, bool write) {
  if (g_count < 0) LoadRegions();
  for (int k = 0; k < 2; ++k) {
    const int i = g_last[k];
    if (i < g_count && Holds(g_regions[i], addr, write)) {
      if (k == 1) std::swap(g_last[0], g_last[1]);
      return &g_regions[i];
    }
  }
  for (int i = 0; i < g_count; ++i) {
    if (Holds(g_regions[i], addr, write)) {
      g_last[1] = g_last[0];
      g_last[0] = i;
      return &g_regions[i];
    }
  }
  return nullptr;
}

}  // namespace

uint8_t* GuestSpan(uint32_t addr, uint64_t size, bool write) {
  const Region* r = Find(addr, write);
  if (!r || uint64_t{addr} + size > r->end) return nullptr;
  return reinterpret_cast<uint8_t*>(uintptr_t{addr});
}

uint64_t GuestRegionEnd(uint32_t addr, bool write) {
  const Region* r = Find(addr, write);
  return r ? r->end : 0;
}

uint8_t* GuestSpanAgain(GuestMemory& m, uint32_t addr, uint64_t size) {
  const Region* r = Find(addr, false);
  if (!r || uint64_t{addr} + size > r->end) return nullptr;
  m = GuestMemory{uint32_t(r->begin), uint32_t(std::min<uint64_t>(r->end, 0xFFFFFFFFu)), g_generation};
  return reinterpret_cast<uint8_t*>(uintptr_t{addr});
}

void KeepToVideoMemoryAndScratchpad() {
  g_only_vram = true;
  g_count = -1;
  g_last[0] = g_last[1] = 0;
  ++g_generation;
}

}  // namespace pf::ge
