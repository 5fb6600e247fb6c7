// Global new and delete: the module heap on the host's main thread, the C
// library's heap on other threads and inside HostHeapScope.
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

#include "platform/memory_map.h"

namespace pf {
namespace {

// 0 = not yet known, 1 = module heap, 2 = host heap.
thread_local int8_t t_mode = 0;
// Whether this is the host's main thread: known on first use, then cached.
thread_local int8_t t_main = -1;

inline bool IsMainThread() {
  // On Linux the first thread's id equals the process id, so this comparison finds the main
  // thread. The system call is made once per thread and the answer kept in t_main.
  if (t_main < 0) t_main = syscall(SYS_gettid) == getpid() ? 1 : 0;
  return t_main == 1;
}

inline bool ModuleMode() {
  if (t_mode == 0) t_mode = IsMainThread() ? 1 : 2;
  return t_mode == 1;
}

inline void* Allocate(size_t n, size_t align) {
  if (ModuleMode()) return ArenaAlloc(n, align);
  void* p = nullptr;
  // ArenaAlloc has done the aligned case itself by now; on the host heap only alignments above
  // malloc's own go to posix_memalign.
  if (align <= alignof(std::max_align_t)) {
    // malloc(0) may return null, which would be taken for a failure below, so an empty request
    // asks for one byte.
    p = std::malloc(n ? n : 1);
  } else if (posix_memalign(&p, align, n ? n : 1) != 0) {
    p = nullptr;
  }
  // Only the host heap reaches this throw. An exhausted arena ends the process inside ArenaAlloc,
  // so nothrow new does not return null for it either.
  if (!p) throw std::bad_alloc();
  return p;
}

inline void Release(void* p) {
  if (!p) return;
  // The address decides, not the current mode, so a block made inside a HostHeapScope may be
  // deleted after the scope has ended, and the other way round.
  if (InArena(p)) {
    ArenaFree(p);
  } else {
    std::free(p);
  }
}

}  // namespace

bool UsingModuleHeap() { return ModuleMode(); }

void SetUsingModuleHeap(bool module) {
  if (ModuleMode() == module) return;
  if (!IsMainThread()) return;  // other threads never use the arena
  t_mode = module ? 1 : 2;
}

// prev_ takes the mode before the body changes it, so nested scopes unwind to the mode each one
// found.
HostHeapScope::HostHeapScope() : prev_(UsingModuleHeap()) { SetUsingModuleHeap(false); }
HostHeapScope::~HostHeapScope() { SetUsingModuleHeap(prev_); }
ModuleHeapScope::ModuleHeapScope() : prev_(UsingModuleHeap()) { SetUsingModuleHeap(true); }
ModuleHeapScope::~ModuleHeapScope() { SetUsingModuleHeap(prev_); }

}  // namespace pf

// An alignment of 16 keeps ArenaAlloc on its plain path, without the second header of aligned
// blocks.
void* operator new(size_t n) { return pf::Allocate(n, 16); }
void* operator new[](size_t n) { return pf::Allocate(n, 16); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return pf::Allocate(n, 16);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  try {
    return pf::Allocate(n, 16);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(size_t n, std::align_val_t a) { return pf::Allocate(n, size_t(a)); }
void* operator new[](size_t n, std::align_val_t a) { return pf::Allocate(n, size_t(a)); }
void operator delete(void* p) noexcept { pf::Release(p); }
void operator delete[](void* p) noexcept { pf::Release(p); }
void operator delete(void* p, size_t) noexcept { pf::Release(p); }
void operator delete[](void* p, size_t) noexcept { pf::Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { pf::Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { pf::Release(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { pf::Release(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { pf::Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { pf::Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { pf::Release(p); }
