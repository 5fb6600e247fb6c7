// Semaphores, event flags and callbacks.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "kernel/kernel_internal.h"

namespace pf::kern {

// Puts semaphores, event flags and callbacks on top of the object table and the thread wait
// queues. A call finds its object by id; if a wait cannot succeed at once, the thread's request
// goes into its wait arguments and the thread is queued through Wait. Signal and set calls read
// those arguments back and complete the request for the waiter before waking it. A waiting thread
// may run callbacks that delete the object, so the retry and requeue functions look it up again by
// id. Notifications collect on a callback until its owner thread runs them.
void ResetSync() {}

// ---- Callbacks --------------------------------------------------------------

bool ThreadHasPendingCallbacks(const Thread* t) { return t->callbacks_pending > 0; }

// Keeps going until a whole round has passed without a new notification, so a routine that
// notifies its own callback each time it runs keeps the thread here.
void RunCallbacksOf(Thread* t) {
  // Callbacks may create, notify or delete callbacks; walk a snapshot of ids.
  while (t->callbacks_pending > 0) {
    // Cleared before the walk, so a notification made by a routine raises it again and the loop
    // takes another round instead of losing it.
    t->callbacks_pending = 0;
    std::vector<SceUID> ids;
    for (Callback* c : t->callbacks) ids.push_back(c->uid);
    for (SceUID id : ids) {
      Callback* c = Find<Callback>(id, ObjKind::Callback);
      // An earlier routine in this round may have deleted this callback or cancelled its
      // notifications.
      if (!c || c->notify_count == 0) continue;
      int count = c->notify_count;
      int arg = c->notify_arg;
      // Reset before the routine runs: a notification that arrives during the call then counts
      // from zero and is delivered in the next round.
      c->notify_count = 0;
      c->notify_arg = 0;
      // A callback made without a routine only counts its notifications.
      int r = c->func ? c->func(count, arg, c->common) : 0;
      // A non-zero result asks for deletion. It goes by id because the routine may already have
      // deleted its own callback, in which case the call just answers an error.
      if (r != 0) sceKernelDeleteCallback(id);
    }
  }
}

void RunPendingCallbacks() {
  if (Thread* self = Self()) RunCallbacksOf(self);
}

// The caller's record starts with its size, which limits the copy: 40 given for a 56-byte record
// yields the first 40 bytes, and 0 yields nothing. A larger size is cut to the record's own. The
// size field copied back is the full record's.
void CopyStatusRecord(void* info, const void* record, SceSize record_size) {
  SceSize want;
  std::memcpy(&want, info, sizeof want);
  std::memcpy(info, record, std::min(want, record_size));
}

}  // namespace pf::kern

using namespace pf::kern;

SceUID sceKernelCreateCallback(const char* name, SceKernelCallbackFunction func, void* arg) {
  Thread* self = Self();
  if (!self) return sce_err::kIllegalContext;
  if (!name) return sce_err::kKernelError;
  // A null routine is accepted and makes a callback that only counts; any other must lie in module
  // code.
  if (func && !InModuleCode(reinterpret_cast<const void*>(func))) return sce_err::kIllegalAddress;
  Callback* c = new Callback;
  c->owner = self;
  c->func = func;
  c->common = arg;
  SceUID id = AddObject(c, name);
  // The owner's list holds a plain pointer, so the entry has to leave the list before the object
  // is freed.
  self->callbacks.push_back(c);
  return id;
}

int sceKernelDeleteCallback(SceUID cb) {
  Callback* c = Find<Callback>(cb, ObjKind::Callback);
  if (!c) return sce_err::kUnknownCallback;
  auto& v = c->owner->callbacks;
  // Must come before RemoveObject, which frees c; RunCallbacksOf reads the uid through each
  // pointer left in this list.
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
  RemoveObject(cb);
  return 0;
}

int sceKernelNotifyCallback(SceUID cb, int arg2) {
  Callback* c = Find<Callback>(cb, ObjKind::Callback);
  if (!c) return sce_err::kUnknownCallback;
  c->notify_count++;
  // Notifications merge: arguments 5 and then 7 lead to one routine call with count 2 and argument
  // 7.
  c->notify_arg = arg2;
  c->owner->callbacks_pending++;
  // Comes last, so the count and argument are in place when the owner runs. c is not used
  // afterwards, as the owner's routine may delete it.
  if (WakeForCallbacks(c->owner)) Preempt();
  return 0;
}

// Drops the notifications not yet delivered but keeps the callback registered, so later ones start
// again from a count of one.
int sceKernelCancelCallback(SceUID cb) {
  Callback* c = Find<Callback>(cb, ObjKind::Callback);
  if (!c) return sce_err::kUnknownCallback;
  c->notify_count = 0;
  c->notify_arg = 0;
  return 0;
}

int sceKernelGetCallbackCount(SceUID cb) {
  Callback* c = Find<Callback>(cb, ObjKind::Callback);
  if (!c) return sce_err::kUnknownCallback;
  return c->notify_count;
}

// The result tells whether notifications were pending, not whether a routine ran: a callback
// without a routine also gives 1.
int sceKernelCheckCallback() {
  Thread* self = Self();
  if (!self) return sce_err::kIllegalContext;
  if (!self->callbacks_pending) return 0;
  RunCallbacksOf(self);
  return 1;
}

int sceKernelReferCallbackStatus(SceUID cb, SceKernelCallbackInfo* info) {
  Callback* c = Find<Callback>(cb, ObjKind::Callback);
  if (!c) return sce_err::kUnknownCallback;
  if (!info) return sce_err::kIllegalAddress;
  SceKernelCallbackInfo out{};
  out.size = sizeof out;
  // Copies the whole name field of the info record, so the object's name buffer must be at least
  // that long.
  std::memcpy(out.name, c->name, sizeof out.name);
  out.threadId = c->owner->uid;
  out.callback = c->func;
  out.common = c->common;
  out.notifyCount = c->notify_count;
  out.notifyArg = c->notify_arg;
  CopyStatusRecord(info, &out, sizeof out);
  return 0;
}

// ---- Semaphores -------------------------------------------------------------

SceUID sceKernelCreateSema(const char* name, SceUInt attr, int initVal, int maxVal,
                           SceKernelSemaOptParam*) {
  // Any counts are taken: a negative start needs that many signals before a
  // wait can succeed.
  if (!name) return sce_err::kKernelError;
  Sema* s = new Sema;
  s->attr = attr;
  // The initial count is kept because a cancel with a negative count goes back to it.
  s->init = s->count = initVal;
  s->max = maxVal;
  s->waiters.by_priority = (attr & PSP_SEMA_ATTR_PRIORITY) != 0;
  return AddObject(s, name);
}

int sceKernelDeleteSema(SceUID semaid) {
  Sema* s = Find<Sema>(semaid, ObjKind::Sema);
  if (!s) return sce_err::kUnknownSema;
  // RemoveObject frees the semaphore together with its queue, so the waiters move to a copy on
  // this stack, which WakeAll must empty before the function returns.
  WaitQueue q = s->waiters;
  // Rebind the waiters to the local queue before the object goes.
  for (Thread* t = q.head; t; t = t->wq_next) t->wq = &q;
  s->waiters = WaitQueue{};
  RemoveObject(semaid);
  // Waking comes after the removal, so a woken thread that looks the id up no longer finds the
  // semaphore.
  WakeAll(q, sce_err::kWaitDelete);
  return 0;
}

// What is left of `count` once the waiters in queue order have taken theirs
// (up to the first one whose request is larger than what is left).
static int CountAfterWaiters(const Sema* s, int count) {
  for (Thread* t = FirstWaiter(s->waiters); t; t = NextWaiter(t)) {
    int need = int(WaitArg(t, 0));
    // A smaller request further back does not overtake: with a count of 5 and requests 2, 4 and 1,
    // the first leaves 3, the second stops the walk, and the result is 3.
    if (need > count) break;
    count -= need;
  }
  return count;
}

// Hands the count to waiters in queue order; stops at the first one whose
// request is larger than what is left.
static void ServeSemaWaiters(Sema* s) {
  // Starts from the front each time and so relies on WakeNoSwitch taking the thread off the queue;
  // otherwise the same waiter would be charged again.
  while (Thread* t = FirstWaiter(s->waiters)) {
    int need = int(WaitArg(t, 0));
    if (need > s->count) break;
    // The units are taken on the waiter's behalf, so it returns from its wait without touching the
    // count.
    s->count -= need;
    WakeNoSwitch(t, 0);
  }
}

int sceKernelSignalSema(SceUID semaid, int signal) {
  Sema* s = Find<Sema>(semaid, ObjKind::Sema);
  if (!s) return sce_err::kUnknownSema;
  // A zero or negative signal is taken as it is. The maximum holds for what
  // is left once the waiters took theirs.
  const int64_t sum = int64_t(s->count) + signal;
  if (sum > INT32_MAX || sum < INT32_MIN) return sce_err::kSemaOverflow;
  // With maximum 1, count 0 and one waiter for 1, a signal of 2 leaves 1 and passes, while 3
  // leaves 2 and is refused with nothing changed.
  if (CountAfterWaiters(s, int(sum)) > s->max) return sce_err::kSemaOverflow;
  s->count = int(sum);
  if (signal > 0 && FirstWaiter(s->waiters)) {
    ServeSemaWaiters(s);
    // Threads switch only after the whole queue has been served and the count is final.
    SwitchIfMoreUrgent();
  }
  return 0;
}

namespace {

// Lives on the waiting thread's stack for the length of one wait. It holds the id instead of a
// pointer because the semaphore can be deleted meanwhile.
struct SemaWait {
  SceUID id;
  int need;
  uint32_t cancels;  // the semaphore's cancel count when the wait began
};

bool SemaRetry(void* ctx) {
  auto* w = static_cast<SemaWait*>(ctx);
  Sema* s = Find<Sema>(w->id, ObjKind::Sema);
  // A thread may not pass others already queued, nor may an old wait take units that a cancel has
  // just put back. False only means nothing was taken; SemaQueue works out the error.
  if (!s || s->cancels != w->cancels || !s->waiters.empty() || s->count < w->need) return false;
  s->count -= w->need;
  return true;
}

// A cancel that came while the waiter ran its callbacks ends its wait too.
WaitQueue* SemaQueue(void* ctx, int* error) {
  auto* w = static_cast<SemaWait*>(ctx);
  Sema* s = Find<Sema>(w->id, ObjKind::Sema);
  if (!s || s->cancels != w->cancels) {
    *error = s ? sce_err::kWaitCancelled : sce_err::kWaitDelete;
    return nullptr;
  }
  return &s->waiters;
}

int WaitSemaImpl(SceUID semaid, int signal, SceUInt* timeout, bool cb) {
  Sema* s = Find<Sema>(semaid, ObjKind::Sema);
  if (!s) return sce_err::kUnknownSema;
  // A request above the maximum is refused at once instead of being queued.
  if (signal <= 0 || signal > s->max) return sce_err::kIllegalCount;
  if (!InThread()) return sce_err::kIllegalContext;
  // Enough units are not sufficient while others wait: with count 1 and a queued request for 3, a
  // new request for 1 queues behind it.
  if (s->count >= signal && s->waiters.empty()) {
    s->count -= signal;
    // Runs after the units are taken, and s is not used again, since a callback may delete the
    // semaphore.
    if (cb) RunPendingCallbacks();
    return 0;
  }
  SemaWait w{semaid, signal, s->cancels};
  // Must be set before Wait queues the thread: CountAfterWaiters and ServeSemaWaiters read the
  // request from this slot.
  WaitArg(CurrentThread(), 0) = uintptr_t(signal);
  WaitDesc desc;
  desc.wait_type = PSP_WAIT_SEMA;
  desc.wait_id = semaid;
  desc.what = "a semaphore";
  desc.timeout = timeout;
  desc.timeout_left = timeout;
  desc.callbacks = cb;
  desc.retry = SemaRetry;
  // A pointer to a local is enough here because this frame stays alive until Wait returns.
  desc.retry_ctx = &w;
  desc.requeue = SemaQueue;
  int r = Wait(&s->waiters, desc);
  // The semaphore may be gone now (deleted while we waited): do not touch s.
  if (r == sce_err::kWaitTimeout || r == sce_err::kReleaseWait) {
    // A waiter that left may unblock the ones behind it.
    if (Sema* again = Find<Sema>(semaid, ObjKind::Sema)) {
      // With count 1 and waiters for 3 and then 1, the second was held back by the first; once the
      // first times out, the second can be served.
      ServeSemaWaiters(again);
      SwitchIfMoreUrgent();
    }
  }
  return r;
}

}  // namespace

int sceKernelWaitSema(SceUID semaid, int signal, SceUInt* timeout) {
  return WaitSemaImpl(semaid, signal, timeout, false);
}
int sceKernelWaitSemaCB(SceUID semaid, int signal, SceUInt* timeout) {
  return WaitSemaImpl(semaid, signal, timeout, true);
}

int sceKernelPollSema(SceUID semaid, int signal) {
  Sema* s = Find<Sema>(semaid, ObjKind::Sema);
  if (!s) return sce_err::kUnknownSema;
  if (signal <= 0) return sce_err::kIllegalCount;
  // Like a wait, a poll does not take units ahead of queued threads, even when the count would
  // cover it.
  if (s->count < signal || !s->waiters.empty()) return sce_err::kSemaZero;
  s->count -= signal;
  return 0;
}

int sceKernelCancelSema(SceUID semaid, int setCount, int* numWaitThreads) {
  Sema* s = Find<Sema>(semaid, ObjKind::Sema);
  if (!s) return sce_err::kUnknownSema;
  // Refused before the count, the waiters or the caller's output are touched.
  if (setCount > s->max) return sce_err::kIllegalCount;
  int n = 0;
  for (Thread* t = FirstWaiter(s->waiters); t; t = NextWaiter(t)) n++;
  if (numWaitThreads) *numWaitThreads = n;
  // With an initial count of 2, a setCount of -1 gives 2 again, while 0 gives 0.
  s->count = setCount < 0 ? s->init : setCount;
  // Waiters away from the queue running callbacks are missed by WakeAll; the changed number tells
  // SemaRetry and SemaQueue that their wait was cancelled.
  s->cancels++;
  WakeAll(s->waiters, sce_err::kWaitCancelled);
  return 0;
}

int sceKernelReferSemaStatus(SceUID semaid, SceKernelSemaInfo* info) {
  Sema* s = Find<Sema>(semaid, ObjKind::Sema);
  if (!s) return sce_err::kUnknownSema;
  if (!info) return sce_err::kIllegalAddress;
  SceKernelSemaInfo out{};
  out.size = sizeof out;
  std::memcpy(out.name, s->name, sizeof out.name);
  out.attr = s->attr;
  out.initCount = s->init;
  out.currentCount = s->count;
  out.maxCount = s->max;
  for (Thread* t = FirstWaiter(s->waiters); t; t = NextWaiter(t)) out.numWaitThreads++;
  CopyStatusRecord(info, &out, sizeof out);
  return 0;
}

// ---- Event flags ------------------------------------------------------------

namespace {

// With have 0101 and want 0110 in binary, the OR mode matches on the shared bit, but the default
// mode needs both wanted bits and does not.
bool EvfMatch(SceUInt have, SceUInt want, SceUInt mode) {
  return (mode & PSP_EVENT_WAITOR) ? (have & want) != 0 : (have & want) == want;
}

// From 0111 with want 0011, WAITCLEAR leaves 0100 and WAITCLEARALL leaves 0; with neither, the
// bits stay for other waiters.
void EvfConsume(EventFlag* e, SceUInt want, SceUInt mode) {
  if (mode & PSP_EVENT_WAITCLEARALL) {
    e->bits = 0;
  } else if (mode & PSP_EVENT_WAITCLEAR) {
    e->bits &= ~want;
  }
}

// Clearing all bits and clearing the waited ones are exclusive.
bool ValidEvfMode(SceUInt mode) {
  constexpr SceUInt kClears = PSP_EVENT_WAITCLEAR | PSP_EVENT_WAITCLEARALL;
  return (mode & ~SceUInt(PSP_EVENT_WAITOR | kClears)) == 0 && (mode & kClears) != kClears;
}

// The console checks the mode, then the pattern, then the flag's id.
int CheckEvfCall(SceUID evid, SceUInt bits, SceUInt mode, EventFlag** out) {
  if (!ValidEvfMode(mode)) return sce_err::kIllegalMode;
  if (bits == 0) return sce_err::kEventFlagIllegalPattern;
  *out = Find<EventFlag>(evid, ObjKind::EventFlag);
  // The caller may use the flag only on 0; the callers test for a result below zero, so the error
  // codes have to be negative.
  return *out ? 0 : sce_err::kUnknownEventFlag;
}

struct EvfWait {
  SceUID id;
  SceUInt bits;
  SceUInt mode;
  SceUInt* out;
};

bool EvfRetry(void* ctx) {
  auto* w = static_cast<EvfWait*>(ctx);
  EventFlag* e = Find<EventFlag>(w->id, ObjKind::EventFlag);
  if (!e || !EvfMatch(e->bits, w->bits, w->mode)) return false;
  // The bits are reported as they were at the match, so this must come before EvfConsume clears
  // some of them.
  if (w->out) *w->out = e->bits;
  EvfConsume(e, w->bits, w->mode);
  return true;
}

int WaitEvfImpl(SceUID evid, SceUInt bits, SceUInt wait, SceUInt* outBits, SceUInt* timeout,
                bool cb) {
  EventFlag* e;
  if (int r = CheckEvfCall(evid, bits, wait, &e); r < 0) return r;
  if (!InThread()) return sce_err::kIllegalContext;
  // A flag for one waiter refuses a second one, even one that would not wait.
  if (!(e->attr & PSP_EVENT_WAITMULTIPLE) && !e->waiters.empty()) return sce_err::kEventFlagNoMulti;
  if (EvfMatch(e->bits, bits, wait)) {
    if (outBits) *outBits = e->bits;
    EvfConsume(e, bits, wait);
    // Last step, because a callback may delete the flag; e is not read after it.
    if (cb) RunPendingCallbacks();
    return 0;
  }
  // A zero timeout fails at once and leaves the out bits as they were.
  if (timeout && *timeout == 0) return sce_err::kWaitTimeout;
  Thread* self = CurrentThread();
  // Slots 0, 1 and 2 hold pattern, mode and output pointer in the order sceKernelSetEventFlag
  // reads them, and must be filled before the thread is queued.
  WaitArg(self, 0) = bits;
  WaitArg(self, 1) = wait;
  WaitArg(self, 2) = reinterpret_cast<uintptr_t>(outBits);
  EvfWait w{evid, bits, wait, outBits};
  WaitDesc desc;
  desc.wait_type = PSP_WAIT_EVENTFLAG;
  desc.wait_id = evid;
  desc.what = "an event flag";
  desc.timeout = timeout;
  desc.timeout_left = timeout;
  desc.callbacks = cb;
  desc.retry = EvfRetry;
  desc.retry_ctx = &w;
  desc.requeue = QueueOfWaitedObject<EventFlag, ObjKind::EventFlag, &EventFlag::waiters, EvfWait>;
  int r = Wait(&e->waiters, desc);
  if (r == sce_err::kWaitTimeout && outBits) {
    // Looked up afresh, since e may have been deleted during the wait; if the flag is gone, the
    // out bits stay untouched.
    if (EventFlag* again = Find<EventFlag>(evid, ObjKind::EventFlag)) *outBits = again->bits;
  } else if (r == sce_err::kWaitDelete && outBits) {
    *outBits = 0;
  }
  return r;
}

}  // namespace

SceUID sceKernelCreateEventFlag(const char* name, int attr, int bits, SceKernelEventFlagOptParam*) {
  // Waiters queue in arrival order: the priority-order bit is refused.
  constexpr SceUInt kAllowedAttr = 0x2FF;
  if (!name) return sce_err::kKernelError;
  // Checked before anything is allocated: attribute 0x100 lies outside the mask and fails, while
  // 0x200 passes.
  if (SceUInt(attr) & ~kAllowedAttr) return sce_err::kIllegalAttr;
  EventFlag* e = new EventFlag;
  e->attr = SceUInt(attr);
  e->init = e->bits = SceUInt(bits);
  return AddObject(e, name);
}

int sceKernelDeleteEventFlag(SceUID evid) {
  EventFlag* e = Find<EventFlag>(evid, ObjKind::EventFlag);
  if (!e) return sce_err::kUnknownEventFlag;
  WaitQueue q = e->waiters;
  // Each waiter points at its queue. Left alone, that pointer would lead into the freed flag when
  // WakeAll handles the thread.
  for (Thread* t = q.head; t; t = t->wq_next) t->wq = &q;
  e->waiters = WaitQueue{};
  RemoveObject(evid);
  WakeAll(q, sce_err::kWaitDelete);
  return 0;
}

int sceKernelSetEventFlag(SceUID evid, SceUInt bits) {
  EventFlag* e = Find<EventFlag>(evid, ObjKind::EventFlag);
  if (!e) return sce_err::kUnknownEventFlag;
  e->bits |= bits;
  Thread* t = FirstWaiter(e->waiters);
  while (t) {
    // Read first, because waking t takes it off the queue and its link can no longer be followed.
    Thread* next = NextWaiter(t);
    SceUInt want = SceUInt(WaitArg(t, 0));
    SceUInt mode = SceUInt(WaitArg(t, 1));
    // Tests the bits as earlier waiters left them: if two threads want bit 1 and the first clears
    // it, the second stays queued. Unlike a semaphore's queue, a waiter that does not match does
    // not hold up those behind it.
    if (EvfMatch(e->bits, want, mode)) {
      if (auto* out = reinterpret_cast<SceUInt*>(WaitArg(t, 2))) *out = e->bits;
      EvfConsume(e, want, mode);
      WakeNoSwitch(t, 0);
    }
    t = next;
  }
  SwitchIfMoreUrgent();
  return 0;
}

int sceKernelClearEventFlag(SceUID evid, SceUInt bits) {
  EventFlag* e = Find<EventFlag>(evid, ObjKind::EventFlag);
  if (!e) return sce_err::kUnknownEventFlag;
  // The argument is the mask of bits to keep, not to clear: 0111 with 0101 leaves 0101, and 0
  // clears all. No waiter is examined, as this sets no new bits.
  e->bits &= bits;
  return 0;
}

int sceKernelWaitEventFlag(SceUID evid, SceUInt bits, SceUInt wait, SceUInt* outBits,
                           SceUInt* timeout) {
  return WaitEvfImpl(evid, bits, wait, outBits, timeout, false);
}
int sceKernelWaitEventFlagCB(SceUID evid, SceUInt bits, SceUInt wait, SceUInt* outBits,
                             SceUInt* timeout) {
  return WaitEvfImpl(evid, bits, wait, outBits, timeout, true);
}

int sceKernelPollEventFlag(SceUID evid, SceUInt bits, SceUInt wait, SceUInt* outBits) {
  EventFlag* e;
  if (int r = CheckEvfCall(evid, bits, wait, &e); r < 0) return r;
  if (!EvfMatch(e->bits, bits, wait)) {
    // A failed poll still reports the current bits, unlike a wait with a zero timeout.
    if (outBits) *outBits = e->bits;
    return sce_err::kEventFlagPollFailed;
  }
  if (outBits) *outBits = e->bits;
  EvfConsume(e, bits, wait);
  return 0;
}

int sceKernelReferEventFlagStatus(SceUID evid, SceKernelEventFlagInfo* info) {
  EventFlag* e = Find<EventFlag>(evid, ObjKind::EventFlag);
  if (!e) return sce_err::kUnknownEventFlag;
  if (!info) return sce_err::kIllegalAddress;
  SceKernelEventFlagInfo out{};
  out.size = sizeof out;
  std::memcpy(out.name, e->name, sizeof out.name);
  out.attr = e->attr;
  out.initPattern = e->init;
  out.currentPattern = e->bits;
  for (Thread* t = FirstWaiter(e->waiters); t; t = NextWaiter(t)) out.numWaitThreads++;
  CopyStatusRecord(info, &out, sizeof out);
  return 0;
}
