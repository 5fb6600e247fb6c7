// Interrupts, partition memory, modules, system time, caches and the exit
// callback.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "kernel/kernel_internal.h"
#include "platform/display_host.h"
#include "platform/io_paths.h"
#include "platform/memory_map.h"

namespace pf::kern {
namespace {

constexpr int kInterrupts = 67;
// Indexed by interrupt number, then by sub-interrupt number. A slot goes from empty to registered
// to enabled, and the enabled flag is set here only on a registered slot.
SubIntr g_subintr[kInterrupts][kSubInterrupts];
// Holds 0 or 1, not a nesting depth; nesting works through the value that suspend returns and
// resume takes back.
unsigned int g_intr_disabled = 0;
// Kept as a uid rather than a pointer, with 0 meaning that none is registered.
SceUID g_exit_callback = 0;
// Counts partition blocks alone, so it is a part of g_user_bytes and must change together with it.
uint64_t g_partition_bytes = 0;
uint64_t g_partition_peak = 0;
uint64_t g_user_bytes = 0;  // partition blocks and thread stacks
uint32_t g_gpi_switches = 0;

}  // namespace

// Accepts interrupts 0 to 66 and sub-interrupts 0 to 31. Callers must test for null, which is how
// they detect a bad number.
SubIntr* SubInterrupt(int intno, int no) {
  if (intno < 0 || intno >= kInterrupts || no < 0 || no >= kSubInterrupts) return nullptr;
  return &g_subintr[intno][no];
}

bool AnyEnabledVblankHandler() {
  for (auto& s : g_subintr[PSP_VBLANK_INT]) {
    if (s.registered && s.enabled) return true;
  }
  return false;
}

// The partition peak and the GPI switches are left as they are, so both carry over from one run to
// the next.
void ResetMisc() {
  for (auto& row : g_subintr) {
    for (auto& s : row) s = SubIntr{};
  }
  g_intr_disabled = 0;
  g_exit_callback = 0;
  g_partition_bytes = 0;
  g_user_bytes = 0;
}

bool ReserveUserMemory(uint64_t bytes) {
  // Compares with what is left instead of adding first, so a huge request cannot wrap the sum. The
  // subtraction cannot wrap either, because the total never grows past the budget. With 100 left,
  // 100 fits and 101 is refused with nothing changed.
  if (bytes > pf::kUserMemoryBudget - g_user_bytes) return false;
  g_user_bytes += bytes;
  return true;
}

// Clamped so that a release larger than the current total, such as one arriving after ResetMisc
// zeroed it, ends at 0 instead of wrapping to a huge number.
void ReleaseUserMemory(uint64_t bytes) { g_user_bytes -= std::min(bytes, g_user_bytes); }

uint64_t PartitionPeakBytes() { return g_partition_peak; }

bool InterruptsSuspended() { return g_intr_disabled != 0; }

}  // namespace pf::kern

// The executable's bounds, from the linker.
extern "C" const char __executable_start[];
// Linker symbols carry their meaning in their address, not in any stored value; declaring them as
// arrays makes the plain name yield that address.
extern "C" const char etext[];
extern "C" const char end[];

namespace pf::kern {

namespace {
// Tests a against limit before subtracting, so neither step can wrap as a + size could. For base
// 0x100 and limit 0x200, address 0x1F0 passes with size 0x10 and fails with 0x11. An empty range
// exactly at limit passes.
bool Within(uint64_t a, uint64_t size, uint64_t base, uint64_t limit) {
  return a >= base && a <= limit && size <= limit - a;
}
}  // namespace

// The whole range must lie inside one of the four regions; one that spans two of them is refused.
bool InModuleMemory(const void* p, uint64_t size) {
  const uint64_t a = reinterpret_cast<uintptr_t>(p);
  return Within(a, size, reinterpret_cast<uintptr_t>(__executable_start), reinterpret_cast<uintptr_t>(end)) ||
         Within(a, size, kArenaBase, uint64_t{kArenaBase} + kArenaSize) ||
         Within(a, size, kVramBase, uint64_t{kVramBase} + kVramSize) ||
         Within(a, size, kScratchpadBase, uint64_t{kScratchpadBase} + kScratchpadSize);
}

// Half-open test, since etext is the first address past the code. It checks the range only, not
// that a function starts there.
bool InModuleCode(const void* fn) {
  const uint64_t a = reinterpret_cast<uintptr_t>(fn);
  return a >= reinterpret_cast<uintptr_t>(__executable_start) && a < reinterpret_cast<uintptr_t>(etext);
}

void BlockFor(uint32_t us) {
  // Outside a thread there is nothing to put to sleep, so the call returns at once without any
  // delay.
  if (!InThread()) return;
  // Callers may be inside a HostHeapScope; the threads that run meanwhile
  // allocate from the module heap.
  ModuleHeapScope module_heap;
  sceKernelDelayThread(us);
}

}  // namespace pf::kern

using namespace pf::kern;

// ---- Interrupts -------------------------------------------------------------

int sceKernelRegisterSubIntrHandler(int intno, int no, void* handler, void* arg) {
  SubIntr* s = SubInterrupt(intno, no);
  if (!s) return sce_err::kIllegalArgument;
  // A taken slot is never overwritten; the caller has to release it before registering another
  // handler.
  if (s->registered) return sce_err::kKernelError;
  s->handler = handler;
  s->arg = arg;
  s->registered = true;
  // A new handler stays idle until sceKernelEnableSubIntr is called for it.
  s->enabled = false;
  return 0;
}

int sceKernelReleaseSubIntrHandler(int intno, int no) {
  SubIntr* s = SubInterrupt(intno, no);
  if (!s) return sce_err::kIllegalArgument;
  if (!s->registered) return sce_err::kKernelError;
  *s = SubIntr{};
  return 0;
}

int sceKernelEnableSubIntr(int intno, int no) {
  SubIntr* s = SubInterrupt(intno, no);
  if (!s) return sce_err::kIllegalArgument;
  if (!s->registered) return sce_err::kKernelError;
  s->enabled = true;
  return 0;
}

int sceKernelDisableSubIntr(int intno, int no) {
  SubIntr* s = SubInterrupt(intno, no);
  if (!s) return sce_err::kIllegalArgument;
  s->enabled = false;
  return 0;
}

// Handlers run only when every thread waits; what the state changes is
// when a wake-up switches: not before interrupts are resumed.
unsigned int sceKernelCpuSuspendIntr() {
  // Returns 1 when interrupts were on and 0 when already suspended. In a nested pair the inner
  // suspend gets 0, so its resume keeps them suspended, and only the outer resume with 1 turns
  // them on.
  unsigned int prev = g_intr_disabled ? 0u : 1u;
  g_intr_disabled = 1;
  return prev;
}

void sceKernelCpuResumeIntr(unsigned int flags) {
  g_intr_disabled = flags ? 0u : 1u;
  // The flag is cleared first, so Preempt already sees interrupts enabled when it makes up for a
  // switch held back meanwhile.
  if (!g_intr_disabled) Preempt();
}

int sceKernelIsCpuIntrEnable() { return g_intr_disabled ? 0 : 1; }

// ---- Partition memory -------------------------------------------------------

SceUID sceKernelAllocPartitionMemory(SceUID partitionid, const char* name, int type, SceSize size,
                                     void*) {
  if (partitionid < 1 || partitionid > 5) return sce_err::kIllegalPartition;
  if (type < PSP_SMEM_Low || type > 4) return sce_err::kIllegalMode;
  // The reservation comes last, so a call refused for its arguments or a zero size takes nothing
  // from the budget.
  if (size == 0 || !ReserveUserMemory(size)) return sce_err::kFailedAllocMemBlock;
  MemBlock* b = new MemBlock;
  b->ptr = pf::ArenaAlloc(size, 256);
  b->size = size;
  g_partition_bytes += size;
  g_partition_peak = std::max(g_partition_peak, g_partition_bytes);
  return AddObject(b, name ? name : "");
}

int sceKernelFreePartitionMemory(SceUID blockid) {
  MemBlock* b = Find<MemBlock>(blockid, ObjKind::MemBlock);
  if (!b) return sce_err::kIllegalMemBlock;
  // The block's pointer and size are needed for the accounting, so RemoveObject, which deletes b,
  // has to come last.
  pf::ArenaFree(b->ptr);
  g_partition_bytes -= b->size;
  ReleaseUserMemory(b->size);
  RemoveObject(blockid);
  return 0;
}

void* sceKernelGetBlockHeadAddr(SceUID blockid) {
  MemBlock* b = Find<MemBlock>(blockid, ObjKind::MemBlock);
  return b ? b->ptr : nullptr;
}

SceSize sceKernelMaxFreeMemSize() {
  uint64_t used = pf::GetArenaStats().bytes_in_use;
  // The comparison guards the unsigned subtraction: usage at or above the budget reports 0 rather
  // than a wrapped value.
  return used >= pf::kUserMemoryBudget ? 0 : SceSize(pf::kUserMemoryBudget - used);
}

SceSize sceKernelTotalFreeMemSize() { return sceKernelMaxFreeMemSize(); }

// ---- Modules ----------------------------------------------------------------
// Platform modules are part of the host; loading one only checks that its
// file is on the disc and records it.

SceUID sceKernelLoadModule(const char* path, int, SceKernelLMOption* option) {
  if (!path) return sce_err::kIllegalAddress;
  // A size of 0 passes, as does one up to four bytes short of the full structure. Nothing else in
  // the option is read.
  if (option && option->size != 0 && option->size < sizeof(SceKernelLMOption) - 4) {
    return sce_err::kIllegalArgument;
  }
  std::string host;
  int r = pf::io::ResolvePath(path, host);
  if (r < 0) return r;
  struct stat st;
  if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return sce_err::kErrnoNotFound;
  Module* m = new Module;
  m->path = path;
  // The object is named after the last path component: "a/b.prx" gives "b.prx", and a path without
  // a slash is used whole.
  const char* base = std::strrchr(path, '/');
  return AddObject(m, base ? base + 1 : path);
}

int sceKernelStartModule(SceUID modid, SceSize, void*, int* status, SceKernelSMOption*) {
  Module* m = Find<Module>(modid, ObjKind::Module);
  if (!m) return sce_err::kUnknownModule;
  // Both flags false means loaded, started alone means running, and both true means stopped. A
  // stopped module may therefore be started again.
  if (m->started && !m->stopped) return sce_err::kModuleAlreadyStarted;
  m->started = true;
  m->stopped = false;
  if (status) *status = 0;
  // Success returns the module's own uid, not 0 as stopping and unloading do.
  return modid;
}

int sceKernelStopModule(SceUID modid, SceSize, void*, int* status, SceKernelSMOption*) {
  Module* m = Find<Module>(modid, ObjKind::Module);
  if (!m) return sce_err::kUnknownModule;
  // Stopping leaves started set, so this error appears only before the first start; a second stop
  // gets the already-stopped error.
  if (!m->started) return sce_err::kModuleNotStarted;
  if (m->stopped) return sce_err::kModuleAlreadyStopped;
  m->stopped = true;
  if (status) *status = 0;
  return 0;
}

int sceKernelUnloadModule(SceUID modid) {
  Module* m = Find<Module>(modid, ObjKind::Module);
  if (!m) return sce_err::kUnknownModule;
  // A module that was never started can be unloaded directly; a running one must be stopped first.
  if (m->started && !m->stopped) return sce_err::kModuleNotStopped;
  RemoveObject(modid);
  return 0;
}

// ---- Time and caches --------------------------------------------------------

int sceKernelGetSystemTime(SceKernelSysClock* time) {
  if (!time) return sce_err::kIllegalAddress;
  // Read once so both halves belong to the same instant; 0x100000005 splits into hi 1 and low 5.
  uint64_t t = Now();
  time->low = uint32_t(t);
  time->hi = uint32_t(t >> 32);
  return 0;
}

SceUInt32 sceKernelGetSystemTimeLow() { return SceUInt32(Now()); }
SceInt64 sceKernelGetSystemTimeWide() { return SceInt64(Now()); }

// Our memory has no cache to write back; what the program stored is
// visible at once. A write-back says it stored something the display or
// the graphics engine is to see: the display counts a change.
void sceKernelDcacheWritebackAll() { pf::display::NoteAnyWrite(); }
void sceKernelDcacheWritebackInvalidateAll() { pf::display::NoteAnyWrite(); }
void sceKernelDcacheWritebackRange(const void* p, unsigned int size) { pf::display::NoteWrite(p, size); }
void sceKernelDcacheWritebackInvalidateRange(const void* p, unsigned int size) { pf::display::NoteWrite(p, size); }
// Invalidating stores nothing new, so unlike the write-backs it reports no change to the display.
void sceKernelDcacheInvalidateRange(const void*, unsigned int) {}

// ---- Exit callback ----------------------------------------------------------

int sceKernelRegisterExitCallback(SceUID cb) {
  if (!Find<Callback>(cb, ObjKind::Callback)) return sce_err::kUnknownCallback;
  // There is a single slot, so a later registration replaces the earlier one.
  g_exit_callback = cb;
  return 0;
}

namespace pf::kern {

// True only when a callback is registered and the notification was accepted; false tells the
// caller that the program will not hear of the exit.
bool NotifyExitCallback() {
  if (!g_exit_callback) return false;
  return sceKernelNotifyCallback(g_exit_callback, 0) == 0;
}

}  // namespace pf::kern

// ---- Switches ---------------------------------------------------------------

unsigned int sceKernelGetGPI() { return pf::kern::g_gpi_switches; }

namespace pf::kern {

void SetGpiSwitches(uint32_t bits) { g_gpi_switches = bits; }

}  // namespace pf::kern
