// The kernel's side for the other services of the host platform and for the
// host: virtual time, timed events, waits, vertical blanks and the run itself.
//
// One host thread runs every console thread as a fiber; exactly one runs at a
// time and a switch happens only inside a kernel call. Work takes no time: when
// no thread can run, the clock jumps to the next event.
#pragma once

#include <cstdint>

#include "console/kernel.h"
#include "console/types.h"

namespace pf::kern {

struct Thread;

// ---- Virtual time ---------------------------------------------------------

// Microseconds since the run started.
uint64_t Now();

// Time of vertical blank n (n >= 1): 59.94 per second, n * 1001000 / 60 us.
constexpr uint64_t VblankTime(uint64_t n) { return n * 1001000u / 60u; }

using EventFn = void (*)(void* ctx);
using EventHandle = uint64_t;

// Runs fn(ctx) on the kernel side when the clock reaches `at` (not before the
// current time). Events at the same time run in the order they were scheduled.
// Threads readied by fn run after it returns. Returns a handle for CancelEvent.
EventHandle ScheduleEvent(uint64_t at, EventFn fn, void* ctx);
void CancelEvent(EventHandle h);  // harmless on a handle that already ran

// ---- Waits ----------------------------------------------------------------

// A queue of threads waiting for one thing. Threads leave it in the order
// they came, or by priority when `by_priority` is set.
struct WaitQueue {
  Thread* head = nullptr;
  Thread* tail = nullptr;
  bool by_priority = false;
  bool empty() const { return head == nullptr; }
};

struct WaitDesc {
  int wait_type = 20;            // PSP_WAIT_*; shown in thread status
  SceUID wait_id = 0;            // the object waited for, if any
  const char* what = "";         // shown in the deadlock report
  const SceUInt* timeout = nullptr;  // microseconds; null waits without limit
  SceUInt* timeout_left = nullptr;   // receives what is left of the timeout
  bool callbacks = false;        // a ...CB wait: the thread's callbacks run in it
  // For ...CB waits: the thread leaves its wait while its callbacks run and
  // then tries again; retry(ctx) returns true when what it waits for can be
  // had now (and takes it), so the wait ends with result 0.
  bool (*retry)(void* ctx) = nullptr;
  void* retry_ctx = nullptr;
  // For ...CB waits on an object that can go away: called with retry_ctx
  // before the thread queues again after its callbacks ran, it looks the
  // object up afresh and returns the queue to wait on, or null with *error
  // set (object deleted, wait cancelled meanwhile) to end the wait with it.
  WaitQueue* (*requeue)(void* ctx, int* error) = nullptr;
};

// Blocks the calling console thread on q (q may be null: the thread waits
// until Wake() or a timeout). Returns the result given to Wake*, the
// time-out error, or the error of a released wait.
int Wait(WaitQueue* q, const WaitDesc& desc);

// Ends the wait of the first thread of q (or of t) with `result`, moves it
// to the ready queue, and switches to it at once when it is more urgent than
// the calling thread. Returns false when nobody waited.
bool WakeFirst(WaitQueue& q, int result);
int WakeAll(WaitQueue& q, int result);
bool Wake(Thread* t, int result);

// The first waiting thread of q, and the per-thread word a waiter left for
// the service that will wake it (the amount it wants, its flags...).
Thread* FirstWaiter(const WaitQueue& q);
Thread* NextWaiter(const Thread* t);
uintptr_t& WaitArg(Thread* t, int i);  // i = 0..3

// Readies the woken threads without switching, then switches once when the
// best of them is more urgent than the caller. For services that wake several
// threads in one call.
bool WakeNoSwitch(Thread* t, int result);
void SwitchIfMoreUrgent();

// Parks the calling thread for good (it never runs again). Not a deadlock
// while other threads can still run.
[[noreturn]] void ParkForever(const char* why);

// Identity of the caller: null/0 on the kernel side (events, handlers, host).
Thread* CurrentThread();
SceUID CurrentThreadId();
const char* ThreadName(const Thread* t);
bool InThread();

// Whether an address range lies in the module's memory (its image, the
// module arena, video memory, the scratchpad), and whether a routine lies in
// the module's code: what the console's services accept as user addresses.
bool InModuleMemory(const void* p, uint64_t size);
bool InModuleCode(const void* fn);

// Keeps the calling thread blocked for `us` of virtual time, as a service
// that waits for the console's hardware does; other ready threads run
// meanwhile, those of the caller's priority included. Nothing on the kernel
// side. May be called inside a HostHeapScope.
void BlockFor(uint32_t us);

// ---- Vertical blank -------------------------------------------------------

uint64_t VblankCount();
// Waits for the next vertical blank (returns right after its handlers ran).
int WaitVblank(bool callbacks);

// ---- The run --------------------------------------------------------------

// Host hooks, called on the kernel side.
struct HostHooks {
  // After the sub-interrupt handlers of vertical blank `n`, before its
  // waiting threads wake. May call StopRun.
  void (*on_vblank)(uint64_t n, void* ctx) = nullptr;
  void* ctx = nullptr;
};

struct RunConfig {
  // Pace the virtual clock to the wall clock (window, audio device).
  bool paced = false;
  // The wireless console (node) that "user_main" belongs to.
  int node = 0;
  HostHooks hooks;
  // Called with each switch and event, for tests that compare traces.
  void (*trace)(const char* line, void* ctx) = nullptr;
  void* trace_ctx = nullptr;
};

// Runs a program: creates the main thread "user_main" (priority 32, 256 KB)
// on `entry` with the argument block, and serves the threads until the run
// ends. Returns the run's exit status: 0 for a normal end (StopRun(0), every
// thread ended), non-zero for a deadlock or a fatal error.
int Run(const RunConfig& config, SceKernelThreadEntry entry, const void* args, SceSize arglen);

// Ends the run with `status`. From a console thread it does not return.
void StopRun(int status);
[[noreturn]] void StopRunFromThread(int status);
bool Stopping();

// Reports a fatal error of the module and ends the run with status 3.
[[noreturn]] void Fatal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Exit statuses of a run.
inline constexpr int kExitDeadlock = 2;
inline constexpr int kExitFatal = 3;

// The GPI switch word sceKernelGetGPI reads (0, as on a retail console,
// until the host sets it).
void SetGpiSwitches(uint32_t bits);

// Counters for benchmarks.
struct Stats {
  uint64_t switches;
  uint64_t events;
  uint64_t vblanks;
};
Stats GetStats();

// Notifies the module's exit callback (the console's HOME menu quit), as the
// host does when its window is closed. False when none is registered.
bool NotifyExitCallback();

// ---- Wireless consoles -------------------------------------------------------

// Several consoles can share one kernel (platform tests): every thread
// belongs to one console, its node. A thread belongs to the node of the
// thread that created it; "user_main" to RunConfig::node.
int CurrentNode();                  // on the kernel side: RunConfig::node
int ThreadNode(SceUID thid);        // -1 for an unknown thread
bool SetThreadNode(SceUID thid, int node);

// Called when no thread can run, before the clock moves on to `next`, the
// time of the next event. Returns the time to move to (now <= t <= next); it
// may block (a service waiting on the host's sockets) and schedule events at
// the time it returns. One hook per process; null removes it.
using IdleHook = uint64_t (*)(uint64_t now, uint64_t next);
void SetIdleHook(IdleHook hook);

// Hook for services: called by the host-side run loop when the run ends, so
// they can release host resources. Registered once per process.
void AtRunEnd(void (*fn)());

}  // namespace pf::kern
