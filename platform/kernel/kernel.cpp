// The kernel's core: console threads as fibers on one host thread, the
// console's scheduling rules, virtual time, timed events, waits and the run.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kernel/context.h"
#include "kernel/kernel_internal.h"
#include "platform/display_host.h"
#include "platform/memory_map.h"
#include "platform/memstick.h"

#if defined(AC_SANITIZE)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace pf::kern {
namespace {

constexpr int kPriorities = 128;
constexpr size_t kMinHostStack = 256 * 1024;
// A run in which only vertical-blank handlers could still wake a thread ends
// as a deadlock after this many blanks with nothing run.
constexpr int kIdleVblankLimit = 600;

struct Event {
  uint64_t time;
  uint64_t seq;
  uint32_t slot;
};

struct EventSlot {
  EventFn fn = nullptr;
  void* ctx = nullptr;
  uint32_t gen = 1;
  bool live = false;
  bool vblank = false;
};

struct State {
  bool running = false;       // inside Run()
  bool stop = false;
  int stop_status = 0;
  RunConfig config;

  Thread* cur = nullptr;      // null: the kernel side (host stack)
  void* host_sp = nullptr;
#if defined(AC_SANITIZE)
  const void* host_stack_bottom = nullptr;
  size_t host_stack_size = 0;
  void* host_fake_stack = nullptr;
  bool switch_from_host = false;  // the switch under way left the host stack
#endif

  Thread* rq_head[kPriorities] = {};
  Thread* rq_tail[kPriorities] = {};
  uint64_t rq_bits[2] = {};

  uint64_t now = 0;
  uint64_t seq = 0;
  std::vector<Event> heap;
  std::vector<EventSlot> slots;
  std::vector<uint32_t> free_slots;
  int live_events = 0;        // not counting the vertical blank

  uint64_t vblank_count = 0;
  WaitQueue vblank_waiters;
  int idle_vblanks = 0;

  std::vector<Thread*> zombies;
  Stats stats{};

  // Wall-clock pacing.
  uint64_t wall_start_ns = 0;
};

State g;
std::vector<void (*)()> g_run_end_hooks;
IdleHook g_idle_hook = nullptr;

// ---- Tracing --------------------------------------------------------------

void Trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Trace(const char* fmt, ...) {
  if (!g.config.trace) return;
  char line[256];
  int n = std::snprintf(line, sizeof line, "%10llu ", static_cast<unsigned long long>(g.now));
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line + n, sizeof line - size_t(n), fmt, ap);
  va_end(ap);
  g.config.trace(line, g.config.trace_ctx);
}

const char* NameOf(const Thread* t) { return t ? t->name : "<kernel>"; }

// ---- Ready queues ---------------------------------------------------------

void RqPush(Thread* t, bool front) {
  int p = t->prio;
  t->rq_prev = t->rq_next = nullptr;
  if (!g.rq_head[p]) {
    g.rq_head[p] = g.rq_tail[p] = t;
  } else if (front) {
    t->rq_next = g.rq_head[p];
    g.rq_head[p]->rq_prev = t;
    g.rq_head[p] = t;
  } else {
    t->rq_prev = g.rq_tail[p];
    g.rq_tail[p]->rq_next = t;
    g.rq_tail[p] = t;
  }
  g.rq_bits[p >> 6] |= uint64_t{1} << (p & 63);
}

void RqRemove(Thread* t) {
  int p = t->prio;
  if (t->rq_prev) t->rq_prev->rq_next = t->rq_next; else g.rq_head[p] = t->rq_next;
  if (t->rq_next) t->rq_next->rq_prev = t->rq_prev; else g.rq_tail[p] = t->rq_prev;
  t->rq_prev = t->rq_next = nullptr;
  if (!g.rq_head[p]) g.rq_bits[p >> 6] &= ~(uint64_t{1} << (p & 63));
}

int RqBestPrio() {
  if (g.rq_bits[0]) return __builtin_ctzll(g.rq_bits[0]);
  if (g.rq_bits[1]) return 64 + __builtin_ctzll(g.rq_bits[1]);
  return kPriorities;
}

Thread* RqPop() {
  int p = RqBestPrio();
  if (p >= kPriorities) return nullptr;
  Thread* t = g.rq_head[p];
  RqRemove(t);
  return t;
}

// ---- Context switching ----------------------------------------------------

void ReapZombies() {
  while (!g.zombies.empty()) {
    Thread* z = g.zombies.back();
    g.zombies.pop_back();
    if (z == g.cur) continue;  // cannot happen: a zombie never runs again
    FreeThreadStack(z);
    delete z;
  }
}

#if defined(AC_SANITIZE)
// Ends a fiber switch on the stack just entered. A switch that left the host
// stack tells where the sanitizer sees that stack; switches back to it need
// it, or the host's own calls later (its _exit) are taken for a fiber's.
void FinishSwitch(void* fake_stack) {
  const void* bottom = nullptr;
  size_t size = 0;
  __sanitizer_finish_switch_fiber(fake_stack, &bottom, &size);
  if (g.switch_from_host) {
    g.host_stack_bottom = bottom;
    g.host_stack_size = size;
  }
}
#endif

void SwitchContext(Thread* from, Thread* to) {
  void** save = from ? &from->sp : &g.host_sp;
  void* load = to ? to->sp : g.host_sp;
  g.cur = to;
  g.stats.switches++;
  if (g.config.trace) Trace("switch %s -> %s", NameOf(from), NameOf(to));
#if defined(AC_SANITIZE)
  const void* bottom = to ? to->stack : g.host_stack_bottom;
  size_t size = to ? to->stack_size : g.host_stack_size;
  void** fake_save = from ? (from->zombie ? nullptr : &from->asan_fake_stack) : &g.host_fake_stack;
  __sanitizer_start_switch_fiber(fake_save, bottom, size);
  g.switch_from_host = from == nullptr;
  ac_ctx_switch(save, load);
  FinishSwitch(from ? from->asan_fake_stack : g.host_fake_stack);
#else
  ac_ctx_switch(save, load);
#endif
  ReapZombies();
}

// Gives the processor away from the calling thread, whose state has been
// set (waiting, dormant...). Returns when the thread runs again.
void RunNext() {
  Thread* self = g.cur;
  Thread* next = RqPop();
  if (next) next->state = TState::Running;
  if (next == self && self) return;  // it was the best ready thread itself
  SwitchContext(self, next);
}

[[noreturn]] void ThreadMain(void* arg);

void UnlinkWait(Thread* t) {
  WaitQueue* q = t->wq;
  if (!q) return;
  if (t->wq_prev) t->wq_prev->wq_next = t->wq_next; else q->head = t->wq_next;
  if (t->wq_next) t->wq_next->wq_prev = t->wq_prev; else q->tail = t->wq_prev;
  t->wq = nullptr;
  t->wq_prev = t->wq_next = nullptr;
}

void LinkWait(WaitQueue* q, Thread* t) {
  t->wq = q;
  t->wq_prev = t->wq_next = nullptr;
  Thread* at = nullptr;  // insert before this one
  if (q->by_priority) {
    for (at = q->head; at && at->prio <= t->prio; at = at->wq_next) {
    }
  }
  if (!at) {
    t->wq_prev = q->tail;
    if (q->tail) q->tail->wq_next = t; else q->head = t;
    q->tail = t;
  } else {
    t->wq_next = at;
    t->wq_prev = at->wq_prev;
    if (at->wq_prev) at->wq_prev->wq_next = t; else q->head = t;
    at->wq_prev = t;
  }
}

void OnWaitTimeout(void* ctx);

// ---- Event heap -----------------------------------------------------------

bool EvLess(const Event& a, const Event& b) {
  // std heap is a max-heap: "less" means later.
  if (a.time != b.time) return a.time > b.time;
  return a.seq > b.seq;
}

EventHandle Schedule(uint64_t at, EventFn fn, void* ctx, bool vblank) {
  if (at < g.now) at = g.now;
  uint32_t slot;
  if (!g.free_slots.empty()) {
    slot = g.free_slots.back();
    g.free_slots.pop_back();
  } else {
    slot = uint32_t(g.slots.size());
    g.slots.emplace_back();
  }
  EventSlot& s = g.slots[slot];
  s.fn = fn;
  s.ctx = ctx;
  s.live = true;
  s.vblank = vblank;
  if (!vblank) g.live_events++;
  g.heap.push_back(Event{at, g.seq++, slot});
  std::push_heap(g.heap.begin(), g.heap.end(), EvLess);
  return (uint64_t{s.gen} << 32) | slot;
}

void ReleaseSlot(uint32_t slot) {
  EventSlot& s = g.slots[slot];
  if (s.live && !s.vblank) g.live_events--;
  s.live = false;
  s.gen++;
  g.free_slots.push_back(slot);
}

void OnVblank(void*);

}  // namespace

// ---- Public: time and events ----------------------------------------------

uint64_t Now() { return g.now; }

EventHandle ScheduleEvent(uint64_t at, EventFn fn, void* ctx) { return Schedule(at, fn, ctx, false); }

void CancelEvent(EventHandle h) {
  uint32_t slot = uint32_t(h);
  uint32_t gen = uint32_t(h >> 32);
  if (h == 0 || slot >= g.slots.size()) return;
  EventSlot& s = g.slots[slot];
  if (s.gen != gen || !s.live) return;
  // The heap entry stays and is dropped when it comes up.
  if (!s.vblank) g.live_events--;
  s.live = false;
}

// ---- Scheduling for the kernel's files ------------------------------------

Thread* Self() { return g.cur; }
Thread* CurrentThread() { return g.cur; }
SceUID CurrentThreadId() { return g.cur ? g.cur->uid : 0; }
const char* ThreadName(const Thread* t) { return NameOf(t); }
bool InThread() { return g.cur != nullptr; }

void MakeReady(Thread* t) {
  switch (t->state) {
    case TState::Waiting:
      t->state = TState::Ready;
      RqPush(t, false);
      break;
    case TState::WaitSuspended:
      t->state = TState::Suspended;
      break;
    default:
      break;  // running or already ready: nothing to do
  }
}

void Preempt() {
  Thread* self = g.cur;
  if (!self || self->state != TState::Running) return;
  // With interrupts suspended the caller keeps the processor; the switch
  // comes when they are resumed.
  if (InterruptsSuspended()) return;
  if (RqBestPrio() >= self->prio) return;
  self->state = TState::Ready;
  self->preempt_count++;
  RqPush(self, true);  // a preempted thread keeps its place at the head
  RunNext();
}

void SwitchIfMoreUrgent() { Preempt(); }

// Ends t's wait with `result`. The thread is readied but not switched to.
static bool EndWait(Thread* t, int result) {
  if (t->state != TState::Waiting && t->state != TState::WaitSuspended) return false;
  if (t->wait_done || t->wait_interrupted) return false;
  UnlinkWait(t);
  if (t->timer) {
    CancelEvent(t->timer);
    t->timer = 0;
  }
  t->wait_done = true;
  t->wait_result = result;
  MakeReady(t);
  return true;
}

bool WakeNoSwitch(Thread* t, int result) { return EndWait(t, result); }

bool Wake(Thread* t, int result) {
  bool r = EndWait(t, result);
  if (r) Preempt();
  return r;
}

bool WakeFirst(WaitQueue& q, int result) {
  if (!q.head) return false;
  return Wake(q.head, result);
}

int WakeAll(WaitQueue& q, int result) {
  int n = 0;
  while (q.head) {
    EndWait(q.head, result);
    n++;
  }
  if (n) Preempt();
  return n;
}

Thread* FirstWaiter(const WaitQueue& q) { return q.head; }
Thread* NextWaiter(const Thread* t) { return t->wq_next; }
uintptr_t& WaitArg(Thread* t, int i) { return t->wait_arg[i & 3]; }

// A notified callback of a thread in a ...CB wait takes it out of the wait
// so the callbacks can run on it.
bool WakeForCallbacks(Thread* t) {
  if (t->state != TState::Waiting && t->state != TState::WaitSuspended) return false;
  if (!t->wait_cb || t->wait_done || t->wait_interrupted) return false;
  UnlinkWait(t);
  if (t->timer) {
    CancelEvent(t->timer);
    t->timer = 0;
  }
  t->wait_interrupted = true;
  MakeReady(t);
  return true;
}

namespace {

void OnWaitTimeout(void* ctx) {
  Thread* t = static_cast<Thread*>(ctx);
  t->timer = 0;
  EndWait(t, sce_err::kWaitTimeout);
}

}  // namespace

int Wait(WaitQueue* q, const WaitDesc& desc) {
  Thread* self = g.cur;
  if (!self) return sce_err::kIllegalContext;
  const bool timed = desc.timeout != nullptr;
  const uint64_t deadline = timed ? g.now + *desc.timeout : 0;
  // Callbacks may wait themselves and overwrite the words the waker reads.
  uintptr_t args[4];
  std::memcpy(args, self->wait_arg, sizeof args);
  int result;
  bool left_for_callbacks = false;  // the object may have changed meanwhile
  for (;;) {
    if (desc.callbacks && self->callbacks_pending) {
      RunCallbacksOf(self);
      if (desc.retry && desc.retry(desc.retry_ctx)) {
        result = 0;
        break;
      }
    }
    if (desc.requeue && left_for_callbacks) {
      int error = 0;
      q = desc.requeue(desc.retry_ctx, &error);
      if (!q) {
        result = error;
        break;
      }
    }
    if (timed && self->wait_interrupted && g.now >= deadline) {
      result = sce_err::kWaitTimeout;
      break;
    }
    self->wait_type = desc.wait_type;
    self->wait_id = desc.wait_id;
    self->wait_what = desc.what;
    self->wait_cb = desc.callbacks;
    self->wait_done = false;
    self->wait_interrupted = false;
    self->wait_result = 0;
    std::memcpy(self->wait_arg, args, sizeof args);
    if (q) LinkWait(q, self);
    if (timed) self->timer = ScheduleEvent(deadline, OnWaitTimeout, self);
    self->state = TState::Waiting;
    RunNext();
    if (self->wait_done) {
      result = self->wait_result;
      break;
    }
    // Left the wait for callbacks: the loop runs them, then waits again.
    left_for_callbacks = true;
  }
  self->wait_type = 0;
  self->wait_id = 0;
  self->wait_what = "";
  self->wait_cb = false;
  self->wait_done = false;
  self->wait_interrupted = false;
  if (desc.timeout_left) {
    *desc.timeout_left = (timed && g.now < deadline) ? SceUInt(deadline - g.now) : 0;
  }
  return result;
}

void ParkForever(const char* why) {
  Thread* self = g.cur;
  if (!self) Fatal("ParkForever on the kernel side: %s", why);
  WaitDesc desc;
  desc.what = why;
  desc.wait_type = PSP_WAIT_OTHER;
  self->wait_id = -1;  // marks a thread parked on purpose
  for (;;) {
    self->wait_type = desc.wait_type;
    self->wait_what = why;
    self->wait_id = -1;
    self->wait_cb = false;
    self->wait_done = false;
    self->wait_interrupted = false;
    self->state = TState::Waiting;
    RunNext();
  }
}

// ---- Vertical blank -------------------------------------------------------

uint64_t VblankCount() { return g.vblank_count; }

int WaitVblank(bool callbacks) {
  WaitDesc desc;
  desc.what = "vblank";
  desc.callbacks = callbacks;
  return Wait(&g.vblank_waiters, desc);
}

namespace {

void OnVblank(void*) {
  g.vblank_count++;
  g.stats.vblanks++;
  if (g.config.trace) Trace("vblank %llu", static_cast<unsigned long long>(g.vblank_count));
  pf::display::LatchAtVblank();
  for (int no = 0; no < kSubInterrupts; ++no) {
    SubIntr* s = SubInterrupt(PSP_VBLANK_INT, no);
    if (s && s->registered && s->enabled && s->handler) {
      reinterpret_cast<SceKernelSubIntrHandler>(s->handler)(no, s->arg);
    }
  }
  if (g.config.hooks.on_vblank) g.config.hooks.on_vblank(g.vblank_count, g.config.hooks.ctx);
  while (g.vblank_waiters.head) EndWait(g.vblank_waiters.head, 0);
  Schedule(VblankTime(g.vblank_count + 1), OnVblank, nullptr, true);
}

uint64_t WallNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1000000000u + uint64_t(ts.tv_nsec);
}

void PaceTo(uint64_t t) {
  if (!g.config.paced) return;
  uint64_t target = g.wall_start_ns + t * 1000u;
  uint64_t w = WallNs();
  if (target > w) {
    uint64_t d = target - w;
    timespec ts{time_t(d / 1000000000u), long(d % 1000000000u)};
    nanosleep(&ts, nullptr);
  }
}

bool AnyThreadAlive() {
  for (auto& [uid, o] : Objects()) {
    if (o->kind != ObjKind::Thread) continue;
    if (static_cast<Thread*>(o)->state != TState::Dormant) return true;
  }
  return false;
}

bool AnyVblankUser() {
  return g.vblank_waiters.head != nullptr ||
         (AnyEnabledVblankHandler() && g.idle_vblanks < kIdleVblankLimit);
}

void ReportDeadlock() {
  std::fprintf(stderr, "deadlock: every thread waits and no event is pending (time %llu us, vblank %llu)\n",
               static_cast<unsigned long long>(g.now), static_cast<unsigned long long>(g.vblank_count));
  for (auto& [uid, o] : Objects()) {
    if (o->kind != ObjKind::Thread) continue;
    Thread* t = static_cast<Thread*>(o);
    const char* st = "dormant";
    switch (t->state) {
      case TState::Waiting: st = "waiting"; break;
      case TState::WaitSuspended: st = "waiting, suspended"; break;
      case TState::Suspended: st = "suspended"; break;
      case TState::Ready: st = "ready"; break;
      case TState::Running: st = "running"; break;
      default: break;
    }
    std::fprintf(stderr, "  thread \"%s\" (id 0x%08x, priority %d): %s", t->name, uint32_t(t->uid), t->prio, st);
    if (t->state == TState::Waiting || t->state == TState::WaitSuspended) {
      std::fprintf(stderr, " for %s", t->wait_what && *t->wait_what ? t->wait_what : "?");
      if (t->wait_id > 0) std::fprintf(stderr, " (id 0x%08x)", uint32_t(t->wait_id));
    }
    std::fputc('\n', stderr);
  }
}

// Moves the clock to the next event that matters and runs the events due
// then. Returns false when the run cannot go on.
bool Advance() {
  for (;;) {
    if (g.heap.empty()) return false;
    Event top = g.heap.front();
    EventSlot& s = g.slots[top.slot];
    if (!s.live) {
      std::pop_heap(g.heap.begin(), g.heap.end(), EvLess);
      g.heap.pop_back();
      ReleaseSlot(top.slot);
      continue;
    }
    if (s.vblank && g.live_events == 0 && !AnyVblankUser()) {
      // Only vertical blanks are left and nothing uses them.
      if (!AnyThreadAlive()) {
        g.stop = true;
        g.stop_status = 0;
        return true;
      }
      ReportDeadlock();
      g.stop = true;
      g.stop_status = kExitDeadlock;
      return true;
    }
    break;
  }
  // Run every event due at the earliest time.
  uint64_t t = g.heap.front().time;
  if (g_idle_hook) {
    uint64_t next = std::max(t, g.now);
    t = std::min(std::max(g_idle_hook(g.now, next), g.now), next);
  }
  PaceTo(t);
  if (t > g.now) g.now = t;
  while (!g.heap.empty() && g.heap.front().time <= g.now && !g.stop) {
    Event ev = g.heap.front();
    std::pop_heap(g.heap.begin(), g.heap.end(), EvLess);
    g.heap.pop_back();
    EventSlot& s = g.slots[ev.slot];
    bool live = s.live;
    bool vb = s.vblank;
    EventFn fn = s.fn;
    void* ctx = s.ctx;
    ReleaseSlot(ev.slot);
    if (!live) continue;
    g.stats.events++;
    if (vb) g.idle_vblanks++;
    fn(ctx);
  }
  return true;
}

struct MainArgs {
  SceKernelThreadEntry entry;
};

}  // namespace

// ---- The run ----------------------------------------------------------------

int Run(const RunConfig& config, SceKernelThreadEntry entry, const void* args, SceSize arglen) {
  if (g.running) Fatal("kern::Run called inside a run");
  ModuleHeapScope heap;
  ResetObjects();
  ResetSync();
  ResetMisc();
  g.heap.clear();
  g.slots.clear();
  g.free_slots.clear();
  g.zombies.clear();
  for (int p = 0; p < kPriorities; ++p) g.rq_head[p] = g.rq_tail[p] = nullptr;
  g.rq_bits[0] = g.rq_bits[1] = 0;
  g.running = true;
  g.stop = false;
  g.stop_status = 0;
  g.config = config;
  g.cur = nullptr;
  g.now = 0;
  g.seq = 0;
  g.live_events = 0;
  g.vblank_count = 0;
  g.vblank_waiters = WaitQueue{};
  g.idle_vblanks = 0;
  g.stats = Stats{};
  g.wall_start_ns = WallNs();
  pf::display::ResetDisplay();
  pf::memstick::Reset();

  Schedule(VblankTime(1), OnVblank, nullptr, true);

  SceUID main = CreateThreadInternal("user_main", entry, 32, 256 * 1024, 0);
  if (main < 0) {
    std::fprintf(stderr, "cannot create user_main: 0x%08x\n", uint32_t(main));
    g.running = false;
    return 1;
  }
  // The host's argument block may lie anywhere: no address check here.
  StartThreadInternal(main, arglen, args);

  while (!g.stop) {
    if (Thread* t = RqPop()) {
      g.idle_vblanks = 0;
      t->state = TState::Running;
      SwitchContext(nullptr, t);
      continue;
    }
    if (!Advance()) {
      if (AnyThreadAlive()) {
        ReportDeadlock();
        g.stop_status = kExitDeadlock;
      }
      break;
    }
  }

  int status = g.stop_status;
  for (auto fn : g_run_end_hooks) fn();
  // Drop everything of this run. Stacks of threads that never ended are
  // simply released: nothing runs on them any more.
  ResetObjects();
  ResetSync();
  ResetMisc();
  ReapZombies();
  g.cur = nullptr;
  g.running = false;
  g.heap.clear();
  g.slots.clear();
  g.free_slots.clear();
  return status;
}

void StopRun(int status) {
  if (!g.running) return;
  if (!g.stop) {
    g.stop = true;
    g.stop_status = status;
  }
  if (g.cur) {
    Thread* self = g.cur;
    self->state = TState::Waiting;
    self->wait_what = "the end of the run";
    SwitchContext(self, nullptr);
    // Never resumed: the run is over.
    for (;;) SwitchContext(self, nullptr);
  }
}

void StopRunFromThread(int status) {
  StopRun(status);
  for (;;) {
  }
}

bool Stopping() { return g.stop; }

void Fatal(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::fputs("fatal: ", stderr);
  std::vfprintf(stderr, fmt, ap);
  std::fputc('\n', stderr);
  va_end(ap);
  std::fflush(stderr);
  if (g.running && g.cur) StopRunFromThread(kExitFatal);
  // On the kernel side there is no thread to leave: end the process.
  std::fflush(stdout);
  _exit(kExitFatal);
}

Stats GetStats() { return g.stats; }

void SetIdleHook(IdleHook hook) { g_idle_hook = hook; }

int CurrentNode() { return g.cur ? g.cur->node : g.config.node; }

int ThreadNode(SceUID thid) {
  Thread* t = Find<Thread>(thid, ObjKind::Thread);
  return t ? t->node : -1;
}

bool SetThreadNode(SceUID thid, int node) {
  Thread* t = Find<Thread>(thid, ObjKind::Thread);
  if (!t) return false;
  t->node = node;
  return true;
}

void AtRunEnd(void (*fn)()) {
  if (std::find(g_run_end_hooks.begin(), g_run_end_hooks.end(), fn) == g_run_end_hooks.end()) {
    g_run_end_hooks.push_back(fn);
  }
}

// ---- Threads ----------------------------------------------------------------

namespace {

[[noreturn]] void ThreadMain(void* arg) {
  Thread* t = static_cast<Thread*>(arg);
#if defined(AC_SANITIZE)
  FinishSwitch(nullptr);
#endif
  ReapZombies();
  int r = t->entry(t->arglen, t->argp);
  sceKernelExitThread(r);
  Fatal("thread \"%s\" ran on after its end", t->name);
}

// User threads run at 0x08 (most urgent) to 0x77; the rest belong to the
// console's own services.
bool ValidPriority(int p) { return p >= 0x08 && p <= 0x77; }

// Attribute bits a user thread may ask for; of those, the ones the kernel
// drops silently. Every user thread reports the user bit and the low byte.
constexpr SceUInt kThreadAttrAllowed = 0xF8F060FFu;
constexpr SceUInt kThreadAttrDropped = 0x78800000u;
constexpr SceUInt kThreadAttrReported = 0x800000FFu;
constexpr SceUInt kThreadAttrNoFillStack = 0x00100000u;

// What a thread waiting for another one's end learns of it. The waiter
// keeps it (its wait word 0 points here) because the ended thread may be
// deleted before the waiter runs again.
struct EndCtx {
  SceUID id;
  bool ended = false;
  int status = 0;
};

void CancelWaitOf(Thread* t) {
  UnlinkWait(t);
  if (t->timer) {
    CancelEvent(t->timer);
    t->timer = 0;
  }
}

// Takes t out of whatever queue it is in and makes it dormant. The threads
// waiting for its end are readied, not switched to: the caller decides.
void MakeDormant(Thread* t, int status) {
  switch (t->state) {
    case TState::Ready:
      RqRemove(t);
      break;
    case TState::Waiting:
    case TState::WaitSuspended:
      CancelWaitOf(t);
      break;
    default:
      break;
  }
  t->state = TState::Dormant;
  t->exit_status = status;
  t->wait_done = false;
  t->wait_interrupted = false;
  while (Thread* w = t->end_waiters.head) {
    auto* end = reinterpret_cast<EndCtx*>(w->wait_arg[0]);
    end->ended = true;
    end->status = status;
    EndWait(w, 0);
  }
}

void DeleteCallbacksOf(Thread* t) {
  std::vector<Callback*> cbs;
  cbs.swap(t->callbacks);
  for (Callback* c : cbs) RemoveObject(c->uid);
  t->callbacks_pending = 0;
}

// Readies a dormant thread. A start switches only to the started thread and
// only when it is more urgent than the caller; other ready threads wait for
// the next switch.
int StartThread(Thread* t, SceSize arglen, const void* argp) {
  if (!t->entry) return sce_err::kIllegalEntry;  // the console would jump to 0
#if defined(AC_SANITIZE)
  ASAN_UNPOISON_MEMORY_REGION(t->stack, t->stack_size);
#endif
  // The argument block goes to the top of the thread's stack, as the
  // console's kernel does; the entry gets a pointer to the copy.
  uint8_t* top = t->stack + t->stack_size;
  if (argp && arglen) {
    if (arglen > t->stack_size / 2) return sce_err::kIllegalArgument;
    top -= (arglen + 15) & ~SceSize{15};
    std::memcpy(top, argp, arglen);
    t->argp = top;
  } else {
    t->argp = nullptr;
  }
  t->arglen = argp ? arglen : 0;
  t->sp = pf::MakeContext(t->stack, size_t(top - t->stack), ThreadMain, t);
  t->prio = t->init_prio;
  t->wakeup_count = 0;
  t->exit_status = sce_err::kThreadNotDormant;
  t->state = TState::Ready;
  Thread* self = g.cur;
  if (self && self->state == TState::Running && t->prio < self->prio && !InterruptsSuspended()) {
    self->state = TState::Ready;
    self->preempt_count++;
    RqPush(self, true);
    t->state = TState::Running;
    SwitchContext(self, t);
  } else {
    RqPush(t, false);
  }
  return 0;
}

// Thread ids 0 and "self" are refused by most calls on other threads.
bool ZeroOrSelf(SceUID thid) { return thid == 0 || (g.cur && g.cur->uid == thid); }

}  // namespace

SceUID CreateThreadInternal(const char* name, SceKernelThreadEntry entry, int prio, int stack,
                            SceUInt attr) {
  if (!name) return sce_err::kKernelError;
  if (uint32_t(stack) < 0x200) return sce_err::kIllegalStackSize;
  if (!ValidPriority(prio)) return sce_err::kIllegalPriority;
  if (entry && !InModuleCode(reinterpret_cast<const void*>(entry))) return sce_err::kIllegalAddress;
  if (attr & ~kThreadAttrAllowed) return sce_err::kIllegalAttr;
  const uint64_t request = (uint64_t(uint32_t(stack)) + 0xFF) & ~uint64_t{0xFF};
  // The stack comes out of user memory, as on the console; a request that
  // does not fit is refused before the host's larger stack is taken.
  if (!ReserveUserMemory(request)) return sce_err::kNoMemory;
  Thread* t = new Thread;
  t->attr = (attr & ~kThreadAttrDropped) | kThreadAttrReported;
  t->node = CurrentNode();
  t->init_prio = t->prio = prio;
  t->entry = entry;
  t->stack_request = int(request);
  t->stack_size = std::max(kMinHostStack, size_t(request) * 4);
  t->exit_status = sce_err::kThreadDormant;
  // Counted at the size the module asked for (see FreeThreadStack).
  ArenaAdjustAccounting(-int64_t(t->stack_size - size_t(request)));
  t->stack = static_cast<uint8_t*>(ArenaAlloc(t->stack_size));
  if (!(attr & kThreadAttrNoFillStack)) {
#if defined(AC_SANITIZE)
    ASAN_UNPOISON_MEMORY_REGION(t->stack, t->stack_size);
#endif
    // The part the module asked for, as the console fills it.
    std::memset(t->stack + t->stack_size - size_t(request), 0xFF, size_t(request));
  }
  return AddObject(t, name);
}

int StartThreadInternal(SceUID thid, SceSize arglen, const void* argp) {
  Thread* t = Find<Thread>(thid, ObjKind::Thread);
  if (!t) return sce_err::kUnknownThread;
  return StartThread(t, arglen, argp);
}

}  // namespace pf::kern

using namespace pf::kern;
using pf::ArenaFree;
using pf::kern::Thread;

SceUID sceKernelCreateThread(const char* name, SceKernelThreadEntry entry, int initPriority,
                             int stackSize, SceUInt attr, SceKernelThreadOptParam*) {
  return CreateThreadInternal(name, entry, initPriority, stackSize, attr);
}

static Thread* FindThread(SceUID thid) {
  if (thid == 0) return Self();
  return Find<Thread>(thid, ObjKind::Thread);
}

int sceKernelStartThread(SceUID thid, SceSize arglen, void* argp) {
  if (thid == 0) return sce_err::kIllegalThread;
  Thread* t = Find<Thread>(thid, ObjKind::Thread);
  if (!t) return sce_err::kUnknownThread;
  if (t->state != TState::Dormant) return sce_err::kThreadNotDormant;
  if (argp && (int(arglen) < 0 || !InModuleMemory(argp, arglen))) return sce_err::kIllegalAddress;
  return StartThread(t, arglen, argp);
}

int sceKernelExitThread(int status) {
  Thread* self = Self();
  if (!self) return sce_err::kIllegalContext;
  MakeDormant(self, status);
  RunNext();
  Fatal("dormant thread \"%s\" resumed", self->name);
}

int sceKernelExitDeleteThread(int status) {
  Thread* self = Self();
  if (!self) return sce_err::kIllegalContext;
  MakeDormant(self, status);
  DeleteCallbacksOf(self);
  DetachObject(self->uid);
  self->zombie = true;
  g.zombies.push_back(self);  // its stack goes once we are off it
  RunNext();
  Fatal("deleted thread resumed");
}

// A terminate readies the threads waiting for the end but does not switch
// to them, even when they are more urgent: they run at the caller's next
// switch (a wait, a rotation, a priority change, a more urgent start).
int sceKernelTerminateThread(SceUID thid) {
  if (ZeroOrSelf(thid)) return sce_err::kIllegalThread;
  Thread* t = Find<Thread>(thid, ObjKind::Thread);
  if (!t) return sce_err::kUnknownThread;
  if (t->state == TState::Dormant) return sce_err::kThreadDormant;
  // The thread's stack is dropped as it is: nothing on it runs again.
  MakeDormant(t, sce_err::kThreadTerminated);
  return 0;
}

int sceKernelDeleteThread(SceUID thid) {
  if (ZeroOrSelf(thid)) return sce_err::kThreadNotDormant;
  Thread* t = Find<Thread>(thid, ObjKind::Thread);
  if (!t) return sce_err::kUnknownThread;
  if (t->state != TState::Dormant) return sce_err::kThreadNotDormant;
  DeleteCallbacksOf(t);
  FreeThreadStack(t);
  RemoveObject(t->uid);
  return 0;
}

int sceKernelTerminateDeleteThread(SceUID thid) {
  if (ZeroOrSelf(thid)) return sce_err::kIllegalThread;
  Thread* t = Find<Thread>(thid, ObjKind::Thread);
  if (!t) return sce_err::kUnknownThread;
  if (t->state != TState::Dormant) MakeDormant(t, sce_err::kThreadTerminated);
  return sceKernelDeleteThread(thid);
}

namespace {
bool SleepRetry(void* ctx) {
  Thread* self = static_cast<Thread*>(ctx);
  if (self->wakeup_count > 0) {
    self->wakeup_count--;
    return true;
  }
  return false;
}

int SleepImpl(bool cb) {
  Thread* self = Self();
  if (!self) return sce_err::kIllegalContext;
  if (self->wakeup_count > 0) {
    self->wakeup_count--;
    if (cb) RunPendingCallbacks();
    return 0;
  }
  WaitDesc desc;
  desc.wait_type = PSP_WAIT_SLEEP;
  desc.what = "sleep (wake-up)";
  desc.callbacks = cb;
  desc.retry = SleepRetry;
  desc.retry_ctx = self;
  self->wait_arg[0] = 0;
  return Wait(nullptr, desc);
}

int DelayImpl(SceUInt delay, bool cb) {
  Thread* self = Self();
  if (!self) return sce_err::kIllegalContext;
  WaitDesc desc;
  desc.wait_type = PSP_WAIT_DELAY;
  desc.what = "delay";
  desc.callbacks = cb;
  desc.timeout = &delay;
  int r = Wait(nullptr, desc);
  return r == sce_err::kWaitTimeout ? 0 : r;
}

bool EndRetry(void* ctx) {
  auto* end = static_cast<EndCtx*>(ctx);
  Thread* t = Find<Thread>(end->id, ObjKind::Thread);
  if (!t || t->state != TState::Dormant) return false;
  end->ended = true;
  end->status = t->exit_status;
  return true;
}

int WaitEndImpl(SceUID thid, SceUInt* timeout, bool cb) {
  if (thid == 0) return sce_err::kIllegalThread;
  Thread* self = Self();
  Thread* t = Find<Thread>(thid, ObjKind::Thread);
  if (!t) return sce_err::kUnknownThread;
  if (!self) return sce_err::kIllegalContext;
  if (t == self) return sce_err::kIllegalThread;
  if (t->state == TState::Dormant) {
    // Never started: the dormant error; ended: its exit status.
    if (cb) RunPendingCallbacks();
    return t->exit_status;
  }
  EndCtx ctx{thid};
  self->wait_arg[0] = reinterpret_cast<uintptr_t>(&ctx);
  WaitDesc desc;
  desc.wait_type = PSP_WAIT_THREAD_END;
  desc.wait_id = thid;
  desc.what = "the end of a thread";
  desc.timeout = timeout;
  desc.timeout_left = timeout;
  desc.callbacks = cb;
  desc.retry = EndRetry;
  desc.retry_ctx = &ctx;
  desc.requeue = QueueOfWaitedObject<Thread, ObjKind::Thread, &Thread::end_waiters, EndCtx>;
  int r = Wait(&t->end_waiters, desc);
  // t may be gone by now.
  return ctx.ended ? ctx.status : r;
}
}  // namespace

int sceKernelSleepThread() { return SleepImpl(false); }
int sceKernelSleepThreadCB() { return SleepImpl(true); }

int sceKernelWakeupThread(SceUID thid) {
  Thread* t = FindThread(thid);
  if (!t) return sce_err::kUnknownThread;
  if (t->state == TState::Dormant) return sce_err::kThreadDormant;
  if ((t->state == TState::Waiting || t->state == TState::WaitSuspended) &&
      t->wait_type == PSP_WAIT_SLEEP && !t->wait_done && !t->wait_interrupted) {
    Wake(t, 0);
  } else {
    t->wakeup_count++;  // counted: the next sleep returns at once
  }
  return 0;
}

int sceKernelCancelWakeupThread(SceUID thid) {
  Thread* t = FindThread(thid);
  if (!t) return sce_err::kUnknownThread;
  int n = t->wakeup_count;
  t->wakeup_count = 0;
  return n;
}

int sceKernelSuspendThread(SceUID thid) {
  if (ZeroOrSelf(thid)) return sce_err::kIllegalThread;
  Thread* t = Find<Thread>(thid, ObjKind::Thread);
  if (!t) return sce_err::kUnknownThread;
  switch (t->state) {
    case TState::Dormant: return sce_err::kThreadDormant;
    case TState::Suspended:
    case TState::WaitSuspended: return sce_err::kThreadSuspended;
    case TState::Ready:
      RqRemove(t);
      t->state = TState::Suspended;
      return 0;
    case TState::Waiting:
      t->state = TState::WaitSuspended;
      return 0;
    default: return sce_err::kIllegalThread;
  }
}

int sceKernelResumeThread(SceUID thid) {
  if (ZeroOrSelf(thid)) return sce_err::kIllegalThread;
  Thread* t = Find<Thread>(thid, ObjKind::Thread);
  if (!t) return sce_err::kUnknownThread;
  if (t->state == TState::WaitSuspended) {
    t->state = TState::Waiting;
    return 0;
  }
  if (t->state != TState::Suspended) return sce_err::kThreadNotSuspended;
  t->state = TState::Ready;
  RqPush(t, false);
  Preempt();
  return 0;
}

int sceKernelWaitThreadEnd(SceUID thid, SceUInt* timeout) { return WaitEndImpl(thid, timeout, false); }
int sceKernelWaitThreadEndCB(SceUID thid, SceUInt* timeout) { return WaitEndImpl(thid, timeout, true); }
int sceKernelDelayThread(SceUInt delay) { return DelayImpl(delay, false); }
int sceKernelDelayThreadCB(SceUInt delay) { return DelayImpl(delay, true); }

int sceKernelChangeThreadPriority(SceUID thid, int priority) {
  Thread* t = FindThread(thid);
  if (!t) return sce_err::kUnknownThread;
  if (priority == 0) priority = Self() ? Self()->prio : t->prio;
  if (!ValidPriority(priority)) return sce_err::kIllegalPriority;
  if (t->state == TState::Dormant) return sce_err::kThreadDormant;
  if (t->state == TState::Ready) {
    RqRemove(t);
    t->prio = priority;
    RqPush(t, false);
  } else {
    t->prio = priority;
    if (t->wq && t->wq->by_priority) {
      WaitQueue* q = t->wq;
      UnlinkWait(t);
      LinkWait(q, t);
    }
  }
  Preempt();
  return 0;
}

int sceKernelRotateThreadReadyQueue(int priority) {
  Thread* self = Self();
  if (priority == 0) {
    if (!self) return sce_err::kIllegalContext;
    priority = self->prio;
  }
  if (!ValidPriority(priority)) return sce_err::kIllegalPriority;
  if (self && self->prio == priority && self->state == TState::Running && !InterruptsSuspended() &&
      RqBestPrio() <= priority) {
    // The caller goes behind its equals; the best ready thread runs, which
    // may be a more urgent one readied earlier without a switch.
    self->state = TState::Ready;
    RqPush(self, false);
    RunNext();
    return 0;
  }
  Thread* h = g.rq_head[priority];
  if (h && h != g.rq_tail[priority]) {
    RqRemove(h);
    RqPush(h, false);
  }
  Preempt();
  return 0;
}

int sceKernelReleaseWaitThread(SceUID thid) {
  if (ZeroOrSelf(thid)) return sce_err::kIllegalThread;
  Thread* t = Find<Thread>(thid, ObjKind::Thread);
  if (!t) return sce_err::kUnknownThread;
  if (t->state != TState::Waiting && t->state != TState::WaitSuspended) return sce_err::kThreadNotWaiting;
  if (t->wait_id == -1) return sce_err::kThreadNotWaiting;  // parked for good
  t->release_count++;
  Wake(t, sce_err::kReleaseWait);
  return 0;
}

int sceKernelGetThreadId() {
  Thread* self = Self();
  return self ? self->uid : sce_err::kIllegalContext;
}

int sceKernelGetThreadCurrentPriority() {
  Thread* self = Self();
  return self ? self->prio : sce_err::kIllegalContext;
}

int sceKernelGetThreadExitStatus(SceUID thid) {
  if (thid == 0) return sce_err::kUnknownThread;
  Thread* t = Find<Thread>(thid, ObjKind::Thread);
  if (!t) return sce_err::kUnknownThread;
  if (t->state != TState::Dormant) return sce_err::kThreadNotDormant;
  return t->exit_status;
}

int sceKernelReferThreadStatus(SceUID thid, SceKernelThreadInfo* info) {
  Thread* t = FindThread(thid);
  if (!t) return sce_err::kUnknownThread;
  if (!info) return sce_err::kIllegalAddress;
  SceKernelThreadInfo out{};
  out.size = sizeof out;
  std::memcpy(out.name, t->name, sizeof out.name);
  out.attr = t->attr;
  switch (t->state) {
    case TState::Running: out.status = PSP_THREAD_RUNNING; break;
    case TState::Ready: out.status = PSP_THREAD_READY; break;
    case TState::Waiting: out.status = PSP_THREAD_WAITING; break;
    case TState::Suspended: out.status = PSP_THREAD_SUSPEND; break;
    case TState::WaitSuspended: out.status = PSP_THREAD_WAITING | PSP_THREAD_SUSPEND; break;
    case TState::Dormant: out.status = PSP_THREAD_STOPPED; break;
  }
  out.entry = t->entry;
  // The lowest address of the part of the stack the module asked for.
  out.stack = t->stack ? t->stack + t->stack_size - size_t(t->stack_request) : nullptr;
  out.stackSize = t->stack_request;
  out.initPriority = t->init_prio;
  out.currentPriority = t->prio;
  bool waiting = t->state == TState::Waiting || t->state == TState::WaitSuspended;
  out.waitType = waiting ? t->wait_type : PSP_WAIT_NONE;
  out.waitId = waiting ? t->wait_id : 0;
  out.wakeupCount = t->wakeup_count;
  out.exitStatus = t->exit_status;
  out.threadPreemptCount = t->preempt_count;
  out.releaseCount = t->release_count;
  CopyStatusRecord(info, &out, sizeof out);
  return 0;
}

void sceKernelExitGame() { StopRun(0); }
