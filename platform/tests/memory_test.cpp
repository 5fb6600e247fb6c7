// Fixed memory map, the arena allocator and 32-bit references.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/memory_map.h"
#include "platform/ptr32.h"

namespace {

struct Node {
  int value;
};

int Twice(int x) { return 2 * x; }

TEST(Memory, FixedMappingsAreWhereTheConsoleHasThem) {
  // Writable at their fixed addresses.
  pf::Scratchpad()[0] = 0x5A;
  pf::Vram()[pf::kVramSize - 1] = 0xA5;
  EXPECT_EQ(pf::Scratchpad()[0], 0x5A);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(pf::Vram()), 0x04000000u);
  // Module code is linked at the load address of the build.
  uintptr_t code = reinterpret_cast<uintptr_t>(&Twice);
  EXPECT_GE(code, uintptr_t{AC_TEXT_ADDRESS});
  EXPECT_LT(code, 0x100000000u);
}

TEST(Memory, NewServesTheArenaBelow4GB) {
  auto* n = new Node{7};
  EXPECT_TRUE(pf::InArena(n));
  EXPECT_LT(reinterpret_cast<uintptr_t>(n), 0x100000000u);
  delete n;
  std::vector<int> big(1 << 20, 3);  // a large block
  EXPECT_TRUE(pf::InArena(big.data()));
}

TEST(Memory, HostHeapScopeKeepsHostAllocationsOutOfTheArena) {
  pf::HostHeapScope host;
  auto* n = new Node{1};
  EXPECT_FALSE(pf::InArena(n));
  delete n;
}

TEST(Memory, Ptr32AndRoutineRefRoundTrip) {
  auto* n = new Node{41};
  pf::Ptr32<Node> p = n;
  EXPECT_EQ(p.get(), n);
  EXPECT_EQ(p->value, 41);
  EXPECT_EQ(pf::Ptr32<Node>::FromRaw(p.raw()).get(), n);
  static_assert(sizeof(p) == 4);
  pf::RoutineRef<int(int)> r = &Twice;
  EXPECT_EQ(r(21), 42);
  EXPECT_TRUE(r == &Twice);
  EXPECT_EQ(pf::RoutineRef<int(int)>::FromRaw(r.raw())(5), 10);
  delete n;
}

// Freed blocks are reused in place, and freed large neighbours coalesce.
// (That the same calls give the same addresses from run to run is shown by
// the whole-module test, which compares two processes.)
TEST(Memory, ArenaReusesAndCoalescesFreedBlocks) {
  void* a = pf::ArenaAlloc(40);
  pf::ArenaFree(a);
  EXPECT_EQ(pf::ArenaAlloc(33), a);  // same size class
  pf::ArenaFree(a);
  void* x = pf::ArenaAlloc(200000);
  void* y = pf::ArenaAlloc(200000);
  pf::ArenaFree(x);
  pf::ArenaFree(y);
  void* z = pf::ArenaAlloc(400000);
  EXPECT_EQ(z, x);
  pf::ArenaFree(z);
  for (size_t n : {1u, 16u, 17u, 64u, 65u, 1000u, 65536u, 65537u}) {
    void* p = pf::ArenaAlloc(n);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_GE(pf::ArenaBlockSize(p), n);
    std::memset(p, 0xCD, n);
    pf::ArenaFree(p);
  }
}

TEST(Memory, AlignedAllocationsHonourTheirAlignment) {
  for (size_t align : {32u, 256u, 4096u}) {
    void* p = pf::ArenaAlloc(100, align);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u) << align;
    pf::ArenaFree(p);
  }
}

#if defined(AC_SANITIZE)
// Under the sanitizer module memory is watched as the host's heap is: a
// write past a block's request (exact fit, large, aligned), before
// its start, or into a freed block is reported.
TEST(MemoryDeathTest, SanitizerSeesOverrunsAndUsesAfterFreeInTheArena) {
  struct Case {
    const char* what;
    size_t size, align;
    ptrdiff_t at;  // from the block's start
    bool freed;
  };
  const Case cases[] = {
      {"past an exact fit", 16, 16, 16, false},
      {"past a large block", 200000, 16, 200000, false}, {"past an aligned block", 100, 256, 100, false},
      {"before a block", 40, 16, -1, false},           {"into a freed small block", 40, 16, 0, true},
      {"into a freed large block", 200000, 16, 4096, true},
  };
  for (const Case& c : cases) {
    EXPECT_DEATH(
        {
          volatile char* p = static_cast<char*>(pf::ArenaAlloc(c.size, c.align));
          for (size_t i = 0; i < c.size; ++i) p[i] = 1;  // the block itself is open
          if (c.freed) pf::ArenaFree(const_cast<char*>(p));
          p[c.at] = 2;
        },
        "AddressSanitizer: use-after-poison")
        << c.what;
  }
}
#endif

}  // namespace
