// The kernel's scheduling rules, waits, virtual time and bad input.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "console/display.h"
#include "console/kernel.h"
#include "platform/kern.h"

namespace {

using Log = std::vector<std::string>;
// Events from every thread of a run, in the order they happen. RunProgram clears it at the start
// and not at the end, so a test compares it after the run has returned.
Log g_log;
// The kernel entry takes only a size and a pointer, so the closure reaches BodyEntry through this
// global. It must be set before Run is called.
std::function<void()> g_body;

int BodyEntry(SceSize, void*) {
  g_body();
  return 0;
}

// Runs `body` as "user_main" (priority 32) and returns the run's status.
int RunProgram(std::function<void()> body, pf::kern::RunConfig cfg = {}) {
  // Only the log is reset here. g_thread_bodies keeps growing from run to run, so an index stays
  // valid but does not start again at 0.
  g_log.clear();
  g_body = std::move(body);
  return pf::kern::Run(cfg, BodyEntry, nullptr, 0);
}

void Note(const std::string& s) { g_log.push_back(s); }

// A thread whose body is a std::function held in a table by index.
std::deque<std::function<void()>> g_thread_bodies;  // stable while bodies run
// The index arrives as the argument block of the thread start. With a block of another size the
// index becomes -1, which is a huge size_t, so at() throws instead of running the wrong body.
int ThreadEntry(SceSize args, void* argp) {
  int index = args == sizeof(int) ? *static_cast<int*>(argp) : -1;
  g_thread_bodies.at(size_t(index))();
  return 0;
}

// Appends the body to the table, then passes its position to ThreadEntry. A lower number is more
// urgent: above the caller's priority the thread runs before Spawn returns, below it the thread
// waits until the caller blocks. A failed create skips the start and hands the error code back as
// the id.
SceUID Spawn(const char* name, int prio, std::function<void()> body, bool start = true) {
  g_thread_bodies.push_back(std::move(body));
  int index = int(g_thread_bodies.size() - 1);
  SceUID id = sceKernelCreateThread(name, ThreadEntry, prio, 0x1000, 0, nullptr);
  // A less urgent thread reads the index only after this function has returned, so the tests rely
  // on the start call keeping its own copy of the argument block.
  if (start && id > 0) sceKernelStartThread(id, sizeof index, &index);
  return id;
}

TEST(Kernel, WakeupBeforeSleepMakesTheSleepReturnAtOnce) {
  RunProgram([] {
    // Priority 50: runs only when main waits.
    SceUID t = Spawn("sleeper", 50, [] {
      Note("sleeper sleeps");
      sceKernelSleepThread();  // the wake-up came first: returns at once
      Note("sleeper awake");
    });
    // The sleeper has not run yet, so this wake-up has to be remembered. If it were lost, "sleeper
    // awake" would be missing from the log.
    sceKernelWakeupThread(t);
    Note("main woke it");
    sceKernelDelayThread(100);
    Note("main done");
  });
  EXPECT_EQ(g_log, (Log{"main woke it", "sleeper sleeps", "sleeper awake", "main done"}));
}

TEST(Kernel, WakeupsAreCountedAndCancelable) {
  RunProgram([] {
    SceUID self = sceKernelGetThreadId();
    sceKernelWakeupThread(self);
    sceKernelWakeupThread(self);
    // Cancelling returns the number of wake-ups pending, 2 here, and drops them. The next wake-up
    // is then the one the sleep consumes. No other thread exists that could wake main if it really
    // slept.
    EXPECT_EQ(sceKernelCancelWakeupThread(self), 2);
    sceKernelWakeupThread(self);
    EXPECT_EQ(sceKernelSleepThread(), 0);  // one left: returns at once
  });
}

TEST(Kernel, SignalThatReadiesAMoreUrgentThreadSwitchesInsideTheSignal) {
  RunProgram([] {
    SceUID sema = sceKernelCreateSema("s", 0, 0, 1, nullptr);
    // At priority 20 against main's 32 this thread starts at once and blocks on the empty
    // semaphore, before main logs its first line.
    Spawn("urgent", 20, [sema] {
      sceKernelWaitSema(sema, 1, nullptr);
      Note("urgent runs");
    });
    Note("before signal");
    sceKernelSignalSema(sema, 1);
    Note("after signal");
  });
  EXPECT_EQ(g_log, (Log{"before signal", "urgent runs", "after signal"}));
}

TEST(Kernel, LessUrgentThreadWaitsUntilTheRunnerBlocks) {
  RunProgram([] {
    Spawn("lazy", 60, [] { Note("lazy runs"); });
    Note("main still running");
    // Even a delay of zero gives up the processor, so the thread at priority 60 gets its turn
    // before main returns.
    sceKernelDelayThread(0);
    Note("main back");
  });
  EXPECT_EQ(g_log, (Log{"main still running", "lazy runs", "main back"}));
}

TEST(Kernel, EqualPrioritiesRunInArrivalOrder) {
  RunProgram([] {
    for (const char* n : {"a", "b", "c", "d"}) {
      Spawn(n, 40, [n] {
        Note(std::string(n) + "1");
        // Priority 0 stands for the caller's own level. Rotating puts the caller behind its
        // equals: after a1 the queue is b, c, d, a, so all the first notes come before any second
        // one.
        sceKernelRotateThreadReadyQueue(0);
        Note(std::string(n) + "2");
      });
    }
    sceKernelDelayThread(1000);
  });
  EXPECT_EQ(g_log, (Log{"a1", "b1", "c1", "d1", "a2", "b2", "c2", "d2"}));
}

TEST(Kernel, PreemptedThreadKeepsItsPlaceAtTheHeadOfItsPriority) {
  RunProgram([] {
    SceUID sema = sceKernelCreateSema("s", 0, 0, 1, nullptr);
    Spawn("x", 40, [sema] {
      // Starts inside x and blocks at once without logging, so x1 is still the first entry.
      Spawn("urgent", 10, [sema] {
        sceKernelWaitSema(sema, 1, nullptr);
        Note("urgent");
      });
      Note("x1");
      sceKernelSignalSema(sema, 1);  // switches to urgent, x stays first
      Note("x2");
    });
    Spawn("y", 40, [] { Note("y"); });
    // Both x and y are ready at 40 when main blocks here, x first. If the preempted x were queued
    // at the tail instead, the log would read x1, urgent, y, x2.
    sceKernelDelayThread(1000);
  });
  EXPECT_EQ(g_log, (Log{"x1", "urgent", "x2", "y"}));
}

TEST(Kernel, TerminatedSleeperRestartsFromItsEntry) {
  RunProgram([] {
    static int runs = 0;
    // The static outlives the test body, so it is reset for the case where the test is repeated in
    // one process.
    runs = 0;
    SceUID t = Spawn("task", 50, [] {
      ++runs;
      Note("entry " + std::to_string(runs));
      sceKernelSleepThread();
      Note("never");
    });
    sceKernelDelayThread(100);  // task runs and sleeps
    // Terminating leaves the thread in existence but dormant, so the same id can be started again
    // below. The sleep is abandoned, which is why "never" is not logged.
    EXPECT_EQ(sceKernelTerminateThread(t), 0);
    // The task's body is the last one in the table, so its index is recomputed from the size. This
    // holds only until the next Spawn.
    int index = int(g_thread_bodies.size() - 1);
    EXPECT_EQ(sceKernelStartThread(t, sizeof index, &index), 0);
    sceKernelDelayThread(100);
    EXPECT_EQ(sceKernelTerminateDeleteThread(t), 0);
    // A fresh thread in its place, as task tables do.
    Spawn("task", 50, [] { Note("new thread"); });
    sceKernelDelayThread(100);
  });
  EXPECT_EQ(g_log, (Log{"entry 1", "entry 2", "new thread"}));
}

TEST(Kernel, DelaysEndInVirtualTimeOrder) {
  RunProgram([] {
    // Running code costs no virtual time, so all four threads begin their delays at 0 and wake
    // exactly at their own delay. The two equal delays check that a tie loses neither thread.
    for (int d : {300, 100, 200, 100}) {
      Spawn("d", 40, [d] {
        sceKernelDelayThread(SceUInt(d));
        Note(std::to_string(d) + "@" + std::to_string(sceKernelGetSystemTimeLow()));
      });
    }
    sceKernelDelayThread(1000);
  });
  EXPECT_EQ(g_log, (Log{"100@100", "100@100", "200@200", "300@300"}));
}

int g_handler_calls = 0;
int VblankHandler(int, void*) {
  ++g_handler_calls;
  // Logs the blank count as the handler sees it: it reads 1 at the first blank, so the count has
  // moved on before the handler is called.
  Note("handler " + std::to_string(sceDisplayGetVcount()));
  return 0;
}

TEST(Kernel, VblankHandlerRunsBeforeTheThreadsWaitingForThatBlank) {
  RunProgram([] {
    g_handler_calls = 0;
    ASSERT_EQ(sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, 0, reinterpret_cast<void*>(VblankHandler), nullptr), 0);
    // Registering alone does not make a handler run; it must be enabled as well.
    ASSERT_EQ(sceKernelEnableSubIntr(PSP_VBLANK_INT, 0), 0);
    for (int i = 0; i < 2; ++i) {
      sceDisplayWaitVblankStart();
      Note("main " + std::to_string(sceDisplayGetVcount()) + " at " +
           std::to_string(sceKernelGetSystemTimeLow()));
    }
    sceKernelReleaseSubIntrHandler(PSP_VBLANK_INT, 0);
  });
  // One blank period is 16683 microseconds, so the second falls at 2 * 16683 = 33366. Main logs
  // the same count as the handler, but after it.
  EXPECT_EQ(g_log, (Log{"handler 1", "main 1 at 16683", "handler 2", "main 2 at 33366"}));
}

// The first argument is the number the handler was registered under, which lets one function serve
// all the cases.
int NumberedHandler(int no, void*) {
  Note("handler " + std::to_string(no));
  return 0;
}

TEST(Kernel, EveryEnabledVblankHandlerRunsInNumberOrder) {
  RunProgram([] {
    struct Case {
      int no;
      bool enable;
    };
    // Registered out of order, so that running in registration order would fail the test. Number 5
    // is registered but not enabled and must stay out of the log.
    const Case cases[] = {{31, true}, {16, true}, {5, false}, {0, true}, {17, true}};
    for (Case c : cases) {
      ASSERT_EQ(sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, c.no, reinterpret_cast<void*>(NumberedHandler),
                                                nullptr), 0);
      if (c.enable) {
        ASSERT_EQ(sceKernelEnableSubIntr(PSP_VBLANK_INT, c.no), 0);
      }
    }
    // 31 is the highest number accepted, so 32 is refused.
    EXPECT_EQ(sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, 32, reinterpret_cast<void*>(NumberedHandler),
                                              nullptr), sce_err::kIllegalArgument);
    sceDisplayWaitVblankStart();
    Note("main");
    for (Case c : cases) sceKernelReleaseSubIntrHandler(PSP_VBLANK_INT, c.no);
  });
  EXPECT_EQ(g_log, (Log{"handler 0", "handler 16", "handler 17", "handler 31", "main"}));
}

// The count is how many notifications were gathered since the callback last ran, and the argument
// is that of the latest one. Notifying with 7 and then 9 gives one call with count 2 and arg 9.
// The last field is 1 when the callback runs in the context of a thread.
int CountingCallback(int count, int arg, void*) {
  Note("callback count " + std::to_string(count) + " arg " + std::to_string(arg) + " on " +
       std::to_string(sceKernelGetThreadId() != 0));
  return 0;
}

TEST(Kernel, CallbackRunsOnlyInsideItsOwnersCallbackWait) {
  RunProgram([] {
    // Static, so that the owner's lambda and main can share it without captures. The owner fills
    // it in once main blocks, so main must delay before it notifies.
    static SceUID cb = 0;
    SceUID owner = Spawn("owner", 40, [] {
      cb = sceKernelCreateCallback("cb", CountingCallback, nullptr);
      Note("owner plain delay");
      sceKernelDelayThread(1000);  // notified meanwhile: must not run here
      Note("owner CB delay");
      sceKernelDelayThreadCB(1000);
      Note("owner done");
    });
    (void)owner;
    sceKernelDelayThread(10);
    sceKernelNotifyCallback(cb, 7);
    sceKernelNotifyCallback(cb, 9);
    Note("notified twice");
    // Long enough for both of the owner's delays: the plain one ends at 1000, the callback one
    // about 1000 later.
    sceKernelDelayThread(5000);
  });
  EXPECT_EQ(g_log, (Log{"owner plain delay", "notified twice", "owner CB delay",
                        "callback count 2 arg 9 on 1", "owner done"}));
}

TEST(Kernel, NotifyWakesACallbackSleepRunsTheCallbackAndSleepsOn) {
  RunProgram([] {
    static SceUID cb = 0;
    SceUID owner = Spawn("owner", 20, [] {
      cb = sceKernelCreateCallback("cb", CountingCallback, nullptr);
      // Only a wake-up ends this sleep. The notification interrupts it for the callback, and the
      // thread then goes back to sleep, so "owner woke" must not appear before the wake-up.
      sceKernelSleepThreadCB();
      Note("owner woke");
    });
    sceKernelDelayThread(10);
    sceKernelNotifyCallback(cb, 1);  // owner is more urgent: runs the callback now
    Note("main after notify");
    sceKernelWakeupThread(owner);
    Note("main after wakeup");
  });
  EXPECT_EQ(g_log, (Log{"callback count 1 arg 1 on 1", "main after notify", "owner woke", "main after wakeup"}));
}

TEST(Kernel, SuspendedWaiterStaysSuspendedAfterItsWaitEnds) {
  RunProgram([] {
    SceUID sema = sceKernelCreateSema("s", 0, 0, 1, nullptr);
    SceUID t = Spawn("w", 20, [sema] {
      sceKernelWaitSema(sema, 1, nullptr);
      Note("w runs");
    });
    // By now w is already blocked on the semaphore, so it is both waiting and suspended.
    EXPECT_EQ(sceKernelSuspendThread(t), 0);
    // The signal ends the wait but not the suspension. Without that distinction w, being more
    // urgent, would log before "signalled".
    sceKernelSignalSema(sema, 1);
    Note("signalled");
    EXPECT_EQ(sceKernelResumeThread(t), 0);  // more urgent: runs here
    Note("resumed");
  });
  EXPECT_EQ(g_log, (Log{"signalled", "w runs", "resumed"}));
}

TEST(Kernel, TimeoutsAndEventFlags) {
  RunProgram([] {
    SceUID sema = sceKernelCreateSema("s", 0, 0, 1, nullptr);
    SceUInt timeout = 500;
    // Nobody signals, so the wait runs its full 500 microseconds. The time left, 0, is written
    // back, and the clock has moved exactly by the timeout.
    EXPECT_EQ(sceKernelWaitSema(sema, 1, &timeout), sce_err::kWaitTimeout);
    EXPECT_EQ(timeout, 0u);
    EXPECT_EQ(sceKernelGetSystemTimeLow(), 500u);

    SceUID ev = sceKernelCreateEventFlag("ev", 0, 0, nullptr);
    Spawn("setter", 40, [ev] {
      sceKernelSetEventFlag(ev, 0x1);
      sceKernelDelayThread(10);
      sceKernelSetEventFlag(ev, 0x4);
    });
    SceUInt bits = 0;
    // Needs both bits of 0x5. The setter's 0x1 alone does not satisfy it; 0x4 arrives 10
    // microseconds later and does. The matched bits are reported and then cleared, so the poll
    // that follows finds nothing.
    EXPECT_EQ(sceKernelWaitEventFlag(ev, 0x5, PSP_EVENT_WAITAND | PSP_EVENT_WAITCLEAR, &bits, nullptr), 0);
    EXPECT_EQ(bits, 0x5u);
    EXPECT_EQ(sceKernelPollEventFlag(ev, 0x1, PSP_EVENT_WAITOR, &bits), sce_err::kEventFlagPollFailed);
    sceKernelSetEventFlag(ev, 0x3);
    // Asks for 0x2 but clears the whole pattern, so bit 0x1 is gone as well. The reported bits are
    // those from before the clearing, 0x3.
    EXPECT_EQ(sceKernelPollEventFlag(ev, 0x2, PSP_EVENT_WAITOR | PSP_EVENT_WAITCLEARALL, &bits), 0);
    EXPECT_EQ(bits, 0x3u);
    EXPECT_EQ(sceKernelPollEventFlag(ev, 0x1, PSP_EVENT_WAITOR, &bits), sce_err::kEventFlagPollFailed);
  });
}

TEST(Kernel, WaitThreadEndReturnsTheExitStatus) {
  RunProgram([] {
    g_thread_bodies.push_back([] {});
    // Has its own entry function because ThreadEntry always returns 0, and this test needs a
    // distinct exit status.
    SceUID t = sceKernelCreateThread("ender", [](SceSize, void*) -> int {
      sceKernelDelayThread(50);
      return 42;
    }, 40, 0x1000, 0, nullptr);
    sceKernelStartThread(t, 0, nullptr);
    EXPECT_EQ(sceKernelWaitThreadEnd(t, nullptr), 42);
    // An ended thread keeps its status until it is deleted, so the order of these last calls
    // matters.
    EXPECT_EQ(sceKernelGetThreadExitStatus(t), 42);
    EXPECT_EQ(sceKernelDeleteThread(t), 0);
  });
}

TEST(Kernel, BadInputGetsTheConsolesErrorCodes) {
  RunProgram([] {
    SceUID sema = sceKernelCreateSema("s", 0, 1, 1, nullptr);
    EXPECT_EQ(sceKernelDeleteSema(sema), 0);
    EXPECT_EQ(sceKernelWaitSema(sema, 1, nullptr), sce_err::kUnknownSema);
    EXPECT_EQ(sceKernelSignalSema(sema, 1), sce_err::kUnknownSema);

    // Created but not started: a dormant thread can be deleted directly.
    SceUID t = Spawn("t", 40, [] {}, false);
    EXPECT_EQ(sceKernelDeleteThread(t), 0);
    int index = 0;
    EXPECT_EQ(sceKernelStartThread(t, sizeof index, &index), sce_err::kUnknownThread);
    EXPECT_EQ(sceKernelWakeupThread(t), sce_err::kUnknownThread);

    struct Case {
      int prio;
      int want;
    };
    // Covers both sides of the upper limit: 0x77 is accepted and 0x78 refused.
    for (Case c : {Case{-1, sce_err::kIllegalPriority}, Case{0, sce_err::kIllegalPriority},
                   Case{0x78, sce_err::kIllegalPriority}, Case{0x77, 0}}) {
      SceUID id = sceKernelCreateThread("p", ThreadEntry, c.prio, 0x1000, 0, nullptr);
      if (c.want == 0) {
        EXPECT_GT(id, 0) << c.prio;
      } else {
        EXPECT_EQ(id, c.want) << c.prio;
      }
    }
    EXPECT_EQ(sceKernelChangeThreadPriority(0, -5), sce_err::kIllegalPriority);
    // Starts full, with count 1 of at most 1. The signal overflows and leaves the count alone, the
    // first poll takes it, and the second finds zero.
    SceUID s2 = sceKernelCreateSema("s2", 0, 1, 1, nullptr);
    EXPECT_EQ(sceKernelSignalSema(s2, 1), sce_err::kSemaOverflow);
    EXPECT_EQ(sceKernelPollSema(s2, 1), 0);
    EXPECT_EQ(sceKernelPollSema(s2, 1), sce_err::kSemaZero);
    // A thread may not terminate itself through this call.
    EXPECT_EQ(sceKernelTerminateThread(sceKernelGetThreadId()), sce_err::kIllegalThread);
    EXPECT_EQ(sceKernelReferThreadStatus(0x7FFFFFF0, nullptr), sce_err::kUnknownThread);
  });
}

TEST(Kernel, DeletingASemaphoreReleasesItsWaiters) {
  RunProgram([] {
    SceUID sema = sceKernelCreateSema("s", 0, 0, 1, nullptr);
    static int result = 0;
    Spawn("w", 40, [sema] { result = sceKernelWaitSema(sema, 1, nullptr); });
    sceKernelDelayThread(10);
    EXPECT_EQ(sceKernelDeleteSema(sema), 0);
    // The waiter at 40 is less urgent than main, so it needs this second delay to return from its
    // wait and store the result.
    sceKernelDelayThread(10);
    EXPECT_EQ(result, sce_err::kWaitDelete);
  });
}

// What the callback does in the current case; empty means nothing.
std::function<void()> g_in_callback;
int RunInCallback(int, int, void*) {
  if (g_in_callback) g_in_callback();
  return 0;
}

// A thread in a ...CB wait leaves its queue to run its callbacks; the object
// it waits for can be deleted then (by the callback or by another thread).
// Back from the callbacks the wait ends with the wait-deleted error; it never
// queues on the freed object. A cancel in that window ends it likewise.
TEST(Kernel, DeletingTheObjectOfACallbackWaitWhileItsCallbacksRunEndsTheWait) {
  // One kind of wait: how to create the object, wait on it and take it away. Plain function
  // pointers suffice because the lambdas capture nothing.
  struct Case {
    const char* what;
    SceUID (*make)();
    int (*wait)(SceUID id);
    int (*remove)(SceUID id);
    bool from_callback;  // else the notifier deletes it before the waiter runs
    int want = sce_err::kWaitDelete;
  };
  const Case cases[] = {
      {"semaphore", [] { return sceKernelCreateSema("s", 0, 0, 1, nullptr); },
       [](SceUID id) { return sceKernelWaitSemaCB(id, 1, nullptr); }, sceKernelDeleteSema, true},
      {"semaphore, deleted by the notifier", [] { return sceKernelCreateSema("s", 0, 0, 1, nullptr); },
       [](SceUID id) { return sceKernelWaitSemaCB(id, 1, nullptr); }, sceKernelDeleteSema, false},
      // The cancel leaves a count the waiter could take: it must not.
      {"semaphore, cancelled by the callback", [] { return sceKernelCreateSema("s", 0, 0, 1, nullptr); },
       [](SceUID id) { return sceKernelWaitSemaCB(id, 1, nullptr); },
       [](SceUID id) { return sceKernelCancelSema(id, 1, nullptr); }, true, sce_err::kWaitCancelled},
      {"event flag", [] { return sceKernelCreateEventFlag("e", 0, 0, nullptr); },
       [](SceUID id) { return sceKernelWaitEventFlagCB(id, 1, PSP_EVENT_WAITOR, nullptr, nullptr); },
       sceKernelDeleteEventFlag, true},
      {"thread end", [] { return Spawn("target", 60, [] { sceKernelSleepThread(); }); },
       [](SceUID id) { return sceKernelWaitThreadEndCB(id, nullptr); }, sceKernelTerminateDeleteThread, true},
  };
  for (const Case& c : cases) {
    // Shared between main, the waiter and the callback, whose lambdas have no captures.
    static SceUID cb, object;
    static int result;
    static const Case* cur;
    cur = &c;
    // Neither success nor the expected error, so a waiter that never returns is noticed.
    result = 1;
    int status = RunProgram([] {
      // Created inside the run, because the make functions call the kernel.
      object = cur->make();
      Spawn("waiter", 40, [] {
        cb = sceKernelCreateCallback("cb", RunInCallback, nullptr);
        result = cur->wait(object);
      });
      g_in_callback = cur->from_callback ? std::function<void()>([] { cur->remove(object); }) : nullptr;
      sceKernelDelayThread(10);  // the waiter blocks
      sceKernelNotifyCallback(cb, 0);
      // The notified waiter is less urgent than main and has not run yet, so the object disappears
      // between the notification and the callback.
      if (!cur->from_callback) cur->remove(object);
      sceKernelDelayThread(100);
    });
    g_in_callback = nullptr;
    EXPECT_EQ(result, c.want) << c.what;
    EXPECT_EQ(status, 0) << c.what;
  }
}

// The ended thread is freed before its waiter runs again; the waiter still
// gets the exit status.
TEST(Kernel, WaitThreadEndGetsTheStatusOfAThreadThatDeletedItself) {
  for (bool cb : {false, true}) {
    // A negative status must come through unchanged, although error codes are negative too.
    for (int exit_status : {0, 7, -3}) {
      static int status;
      status = exit_status;
      RunProgram([cb] {
        SceUID t = Spawn("ender", 40, [] {
          sceKernelDelayThread(50);
          sceKernelExitDeleteThread(status);
        });
        // The ender at 40 first runs when main blocks here, so the wait is in place before the
        // thread deletes itself.
        EXPECT_EQ(cb ? sceKernelWaitThreadEndCB(t, nullptr) : sceKernelWaitThreadEnd(t, nullptr), status)
            << "cb " << cb;
        EXPECT_EQ(sceKernelWaitThreadEnd(t, nullptr), sce_err::kUnknownThread);
      });
    }
  }
}

// Thread stacks and partition blocks share the console's user memory; what
// does not fit is refused with the console's error and the run goes on.
TEST(Kernel, MemoryBeyondTheUserBudgetIsRefused) {
  EXPECT_EQ(RunProgram([] {
              // One block of this size fits into the user memory, two do not.
              constexpr int kBig = 16 * 1024 * 1024;
              EXPECT_EQ(sceKernelCreateThread("huge", ThreadEntry, 40, 0x7FFFFFFF, 0, nullptr), sce_err::kNoMemory);
              // The stack is taken when the thread is created; it is never started, yet the next
              // two requests fail.
              SceUID t = sceKernelCreateThread("big", ThreadEntry, 40, kBig, 0, nullptr);
              EXPECT_GT(t, 0);
              EXPECT_EQ(sceKernelCreateThread("big2", ThreadEntry, 40, kBig, 0, nullptr), sce_err::kNoMemory);
              EXPECT_EQ(sceKernelAllocPartitionMemory(2, "b", PSP_SMEM_Low, kBig, nullptr),
                        sce_err::kFailedAllocMemBlock);
              // Deleting the thread returns its stack, and the same partition request now
              // succeeds. That shows both draw on one pool.
              EXPECT_EQ(sceKernelDeleteThread(t), 0);
              SceUID b = sceKernelAllocPartitionMemory(2, "b", PSP_SMEM_Low, kBig, nullptr);
              EXPECT_GT(b, 0);
              EXPECT_EQ(sceKernelAllocPartitionMemory(2, "b2", PSP_SMEM_Low, kBig, nullptr),
                        sce_err::kFailedAllocMemBlock);
              EXPECT_EQ(sceKernelFreePartitionMemory(b), 0);
              b = sceKernelAllocPartitionMemory(2, "b3", PSP_SMEM_Low, kBig, nullptr);
              EXPECT_GT(b, 0);
              sceKernelFreePartitionMemory(b);
            }),
            0);
}

// The context is the Log to fill. Each line is copied into a string, so the pointer need not
// outlive the call.
void TraceInto(const char* line, void* ctx) { static_cast<Log*>(ctx)->push_back(line); }

// Four workers take 5 counts each, which matches the 20 signals, so every worker finishes and the
// run can end. Their delays of 37 to 148 microseconds are far shorter than a blank period, so they
// interleave but are waiting again by the next signal.
void BusyProgram() {
  SceUID sema = sceKernelCreateSema("s", 0, 0, 4, nullptr);
  for (int i = 0; i < 4; ++i) {
    Spawn("worker", 30 + i % 2, [sema, i] {
      for (int k = 0; k < 5; ++k) {
        sceKernelWaitSema(sema, 1, nullptr);
        sceKernelDelayThread(SceUInt(37 * (i + 1)));
      }
    });
  }
  for (int k = 0; k < 20; ++k) {
    sceKernelSignalSema(sema, 1);
    sceDisplayWaitVblankStart();
  }
}

TEST(Kernel, TheSameProgramGivesTheSameTraceTwice) {
  Log a, b;
  pf::kern::RunConfig cfg;
  cfg.trace = TraceInto;
  cfg.trace_ctx = &a;
  RunProgram(BusyProgram, cfg);
  cfg.trace_ctx = &b;
  RunProgram(BusyProgram, cfg);
  // Guards the comparison below: two empty traces would be equal too.
  EXPECT_GT(a.size(), 100u);
  EXPECT_EQ(a, b);
}

TEST(Kernel, ARunEndsWhenEveryThreadHasEnded) {
  // Main returns at once while the other thread is still to run and delay; the run has to outlast
  // its first thread.
  EXPECT_EQ(RunProgram([] { Spawn("t", 40, [] { sceKernelDelayThread(10); }); }), 0);
}

TEST(Kernel, ExitGameEndsTheRunWithStatusZero) {
  EXPECT_EQ(RunProgram([] {
              Spawn("forever", 40, [] {
                for (;;) sceDisplayWaitVblankStart();
              });
              sceKernelDelayThread(100000);
              // Does not return to the caller and ends the run although the other thread loops
              // forever, so the log stays empty.
              sceKernelExitGame();
              Note("never");
            }),
            0);
  EXPECT_TRUE(g_log.empty());
}

TEST(KernelDeathTest, DeadlockEndsTheProcessWithTheThreadList) {
  EXPECT_EXIT(
      {
        int st = RunProgram([] {
          // Nobody signals this semaphore or wakes the helper, and no timeout is pending, so no
          // thread can ever run again.
          SceUID sema = sceKernelCreateSema("NEVER_SEMA", 0, 0, 1, nullptr);
          Spawn("helper_thread", 40, [] { sceKernelSleepThread(); });
          sceKernelWaitSema(sema, 1, nullptr);
        });
        std::exit(st);
      },
      testing::ExitedWithCode(pf::kern::kExitDeadlock),
      "deadlock(.|\n)*\"user_main\"(.|\n)*a semaphore(.|\n)*\"helper_thread\"(.|\n)*sleep");
}

TEST(KernelDeathTest, ParkedThreadIsNotADeadlockWhileOthersRun) {
  EXPECT_EQ(RunProgram([] {
              Spawn("parked", 40, [] { pf::kern::ParkForever("Task Error"); });
              // Main's blank waits let the parked thread run and park. From then on the coming
              // blank is what keeps the run alive.
              for (int i = 0; i < 3; ++i) sceDisplayWaitVblankStart();
              // The parked thread never ends, so the run has to be ended explicitly.
              sceKernelExitGame();
            }),
            0);
}

}  // namespace
