// Deterministic allocator of the module arena.
//
// Small blocks come from segregated free lists of 64 size classes (four per
// power of two), large blocks from an address-ordered first-fit list with
// coalescing. Fresh memory is taken from a bump pointer. The same sequence of
// calls gives the same addresses, run after run.
//
// Under the sanitizer the arena is as visible as the host's heap: every
// block gets guard bytes after its request, and the headers, the guard and
// slack bytes and every free block stay poisoned, so that an overrun, an
// underrun or a use after free in module memory is reported. The allocator
// opens a header or a free block's link only while it reads or writes it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "platform/memory_map.h"

#if defined(AC_SANITIZE)
#include <sanitizer/asan_interface.h>
#define AC_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define AC_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define AC_POISON(p, n) ((void)(p), (void)(n))
#define AC_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace pf {
namespace {

constexpr size_t kHeader = 16;
constexpr size_t kLargeMin = 64 * 1024;  // payloads above this use the large list
constexpr size_t kPage = 4096;
constexpr uint32_t kLargeClass = 0xFFFFu;
constexpr uint32_t kAlignedTag = 0xFFFEu;
constexpr uint32_t kMagic = 0xA11C;
#if defined(AC_SANITIZE)
constexpr size_t kGuard = 16;
#else
constexpr size_t kGuard = 0;
#endif

// Block header, 16 bytes before the payload.
struct Header {
  uint32_t size;   // payload bytes the block can hold
  uint16_t cls;    // size class, kLargeClass or kAlignedTag
  uint16_t magic;  // kMagic while allocated
  uint32_t offset; // kAlignedTag: bytes back to the real payload
  uint32_t request;  // bytes asked for
};
static_assert(sizeof(Header) == kHeader);

Header* OpenHeader(const void* payload) {
  Header* h = reinterpret_cast<Header*>(const_cast<void*>(payload)) - 1;
  AC_UNPOISON(h, kHeader);
  return h;
}
void CloseHeader(Header* h) { AC_POISON(h, kHeader); }

struct FreeSmall {
  FreeSmall* next;
};

// A free large region: header at its start, spanning `size` bytes in all.
struct FreeLarge {
  size_t size;
  FreeLarge* prev;
  FreeLarge* next;
};

constexpr int kClasses = 64;

struct Arena {
  uintptr_t bump = kArenaBase;
  uintptr_t end = uintptr_t{kArenaBase} + kArenaSize;
  FreeSmall* small[kClasses] = {};
  FreeLarge* large = nullptr;  // address-ordered
  int64_t in_use = 0;
  int64_t peak = 0;
  uint64_t allocs = 0;
};

Arena g_arena;

// Class sizes: 16, 32, 48, 64, then four steps per power of two.
size_t ClassSize(int c) {
  if (c < 4) return size_t(c + 1) * 16;
  int k = (c - 4) / 4;   // power index from 64
  int s = (c - 4) % 4;   // step within it
  size_t base = size_t{64} << k;
  return base + (base / 4) * size_t(s + 1);
}

int ClassOf(size_t n) {
  if (n <= 64) return n == 0 ? 0 : int((n + 15) / 16) - 1;
  // n > 64: find power k with 64<<k < n <= 128<<k
  int k = 0;
  while ((size_t{128} << k) < n) ++k;
  size_t base = size_t{64} << k;
  size_t step = base / 4;
  int s = int((n - base + step - 1) / step) - 1;
  return 4 + 4 * k + s;
}

[[noreturn]] void OutOfMemory(size_t n) {
  std::fprintf(stderr, "out of memory (arena request of %zu bytes)\n", n);
  _exit(71);
}

void* Bump(size_t bytes, size_t align) {
  uintptr_t p = (g_arena.bump + align - 1) & ~(uintptr_t(align) - 1);
  if (p + bytes > g_arena.end || p + bytes < p) OutOfMemory(bytes);
  g_arena.bump = p + bytes;
  return reinterpret_cast<void*>(p);
}

void Account(int64_t delta) {
  g_arena.in_use += delta;
  if (g_arena.in_use > g_arena.peak) g_arena.peak = g_arena.in_use;
}

void LargeInsert(FreeLarge* b) {
  // The block's own bytes go dark; the regions it joins are dark already,
  // but for their links, which become the inside of one region.
  AC_POISON(reinterpret_cast<char*>(b) + sizeof(FreeLarge), b->size - sizeof(FreeLarge));
  FreeLarge* prev = nullptr;
  FreeLarge* cur = g_arena.large;
  while (cur && cur < b) {
    prev = cur;
    cur = cur->next;
  }
  b->prev = prev;
  b->next = cur;
  if (prev) prev->next = b; else g_arena.large = b;
  if (cur) cur->prev = b;
  // Coalesce with the next, then the previous region.
  if (cur && reinterpret_cast<uintptr_t>(b) + b->size == reinterpret_cast<uintptr_t>(cur)) {
    b->size += cur->size;
    b->next = cur->next;
    if (cur->next) cur->next->prev = b;
    AC_POISON(cur, sizeof(FreeLarge));
  }
  if (prev && reinterpret_cast<uintptr_t>(prev) + prev->size == reinterpret_cast<uintptr_t>(b)) {
    prev->size += b->size;
    prev->next = b->next;
    if (b->next) b->next->prev = prev;
    AC_POISON(b, sizeof(FreeLarge));
  }
}

// Makes the pages at base a large block in use and returns its payload.
void* StampLarge(uintptr_t base, size_t total) {
  AC_UNPOISON(reinterpret_cast<void*>(base), total);
  Header* h = reinterpret_cast<Header*>(base);
  h->size = uint32_t(total - kHeader);
  h->cls = kLargeClass;
  h->magic = kMagic;
  h->offset = 0;
  return reinterpret_cast<void*>(base + kHeader);
}

void* LargeAlloc(size_t payload) {
  size_t total = (payload + kHeader + kPage - 1) & ~(kPage - 1);
  for (FreeLarge* b = g_arena.large; b; b = b->next) {
    if (b->size < total) continue;
    uintptr_t base = reinterpret_cast<uintptr_t>(b);
    size_t rest = b->size - total;
    if (rest >= kPage) {
      // Keep the tail free in place of b.
      FreeLarge* t = reinterpret_cast<FreeLarge*>(base + total);
      AC_UNPOISON(t, sizeof(FreeLarge));
      t->size = rest;
      t->prev = b->prev;
      t->next = b->next;
      if (b->prev) b->prev->next = t; else g_arena.large = t;
      if (b->next) b->next->prev = t;
    } else {
      total = b->size;
      if (b->prev) b->prev->next = b->next; else g_arena.large = b->next;
      if (b->next) b->next->prev = b->prev;
    }
    return StampLarge(base, total);
  }
  return StampLarge(reinterpret_cast<uintptr_t>(Bump(total, kPage)), total);
}

// Poisons what follows the request (guard and slack) and the header.
void* Seal(void* p, size_t n, size_t block) {
  AC_POISON(static_cast<char*>(p) + n, block - n);
  Header* h = reinterpret_cast<Header*>(p) - 1;
  h->request = uint32_t(n);
  CloseHeader(h);
  return p;
}

void* AllocAligned16(size_t n) {
  g_arena.allocs++;
  if (n > kLargeMin) {
    void* p = LargeAlloc(n + kGuard);
    const size_t block = reinterpret_cast<Header*>(p)[-1].size;
    Account(int64_t(block));
    return Seal(p, n, block);
  }
  int c = ClassOf(n + kGuard);
  size_t cs = ClassSize(c);
  void* p;
  if (FreeSmall* f = g_arena.small[c]) {
    AC_UNPOISON(f, sizeof(FreeSmall));
    g_arena.small[c] = f->next;
    p = f;
    AC_UNPOISON(reinterpret_cast<char*>(p) - kHeader, cs + kHeader);
  } else {
    char* raw = static_cast<char*>(Bump(cs + kHeader, 16));
    AC_UNPOISON(raw, cs + kHeader);
    p = raw + kHeader;
  }
  Header* h = reinterpret_cast<Header*>(p) - 1;
  h->size = uint32_t(cs);
  h->cls = uint16_t(c);
  h->magic = kMagic;
  h->offset = 0;
  Account(int64_t(cs));
  return Seal(p, n, cs);
}

// The header of a block in use, opened.
Header* HeaderOf(void* p) {
  Header* h = OpenHeader(p);
  if (h->magic != kMagic) {
    std::fprintf(stderr, "fatal: arena free of a bad pointer %p\n", p);
    abort();
  }
  return h;
}

}  // namespace

void* ArenaAlloc(size_t size, size_t align) {
  MapFixedMemory();
  if (size > (size_t{1} << 31)) OutOfMemory(size);
  if (align <= 16) return AllocAligned16(size);
  if (align > kPage || (align & (align - 1)) != 0) OutOfMemory(size);
  const size_t raw_size = size + align + kHeader;
  char* raw = static_cast<char*>(AllocAligned16(raw_size));
  uintptr_t p = (reinterpret_cast<uintptr_t>(raw) + kHeader + align - 1) & ~(uintptr_t(align) - 1);
  Header* h = reinterpret_cast<Header*>(p) - 1;
  h->size = uint32_t(size);
  h->cls = kAlignedTag;
  h->magic = kMagic;
  h->offset = uint32_t(p - reinterpret_cast<uintptr_t>(raw));
  // The bytes before the header are the block's too: poisoned with it.
  AC_POISON(raw, uintptr_t(h) - uintptr_t(raw));
  return Seal(reinterpret_cast<void*>(p), size, raw_size - (p - uintptr_t(raw)));
}

void ArenaFree(void* p) {
  if (!p) return;
  Header* h = HeaderOf(p);
  if (h->cls == kAlignedTag) {
    void* real = static_cast<char*>(p) - h->offset;
    h->magic = 0;
    ArenaFree(real);
    return;
  }
  h->magic = 0;
  Account(-int64_t(h->size));
  if (h->cls == kLargeClass) {
    size_t total = h->size + kHeader;
    FreeLarge* b = reinterpret_cast<FreeLarge*>(h);
    AC_UNPOISON(b, sizeof(FreeLarge));
    b->size = total;
    LargeInsert(b);
    return;
  }
  size_t cs = ClassSize(h->cls);
  FreeSmall* f = static_cast<FreeSmall*>(p);
  AC_UNPOISON(f, sizeof(FreeSmall));
  f->next = g_arena.small[h->cls];
  g_arena.small[h->cls] = f;
  AC_POISON(h, kHeader + cs);
}

size_t ArenaBlockSize(const void* p) {
  Header* h = OpenHeader(p);
  const size_t size = kGuard ? h->request : h->size;
  CloseHeader(h);
  return size;
}

ArenaStats GetArenaStats() {
  return ArenaStats{uint64_t(std::max<int64_t>(g_arena.in_use, 0)), uint64_t(g_arena.peak), g_arena.allocs,
                    g_arena.bump};
}

void ArenaAdjustAccounting(int64_t delta) { Account(delta); }

void ArenaResetForTests() {
  MapFixedMemory();
  g_arena = Arena{};
  AC_UNPOISON(reinterpret_cast<void*>(uintptr_t{kArenaBase}), kArenaSize);
}

}  // namespace pf
