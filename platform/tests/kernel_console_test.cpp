// The kernel's answers to valid and invalid calls, case by case as the
// console gives them: result codes, the order of argument errors, ids 0 and
// "self", record layouts, and when a wake-up switches threads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/kernel.h"
#include "platform/kern.h"
#include "service_test.h"

namespace {

using svctest::RunOnThread;
using svctest::Spawn;

// Threads append to this in the order they run. It outlives a run, so a test that compares it must
// clear it first.
std::vector<std::string> g_log;
void Note(const std::string& s) { g_log.push_back(s); }

int Idle(SceSize, void*) { return 0; }
int ReturnsFive(SceSize, void*) { return 5; }
// The 8 would be the exit status if the sleep ever returned; a terminated sleeper must report
// something else.
int Sleeps(SceSize, void*) {
  sceKernelSleepThread();
  return 8;
}

// An address outside the module's memory and code.
template <typename T>
T Outside() {
  return reinterpret_cast<T>(uintptr_t{0x20000000});
}

// The size word must be set before the call, since it limits how much of the record is written.
// With size 0 nothing would be filled in.
SceKernelThreadInfo Refer(SceUID id) {
  SceKernelThreadInfo info{};
  info.size = sizeof info;
  EXPECT_EQ(sceKernelReferThreadStatus(id, &info), 0);
  return info;
}

// One row is one creation. Rows that expect an error leave the shown fields at 0, and these are
// not compared.
TEST(KernelConsole, ThreadCreationChecksItsArgumentsInTheConsolesOrder) {
  struct Case {
    const char* what;
    const char* name;
    SceKernelThreadEntry entry;
    int prio;
    int stack;
    SceUInt attr;
    int want;                 // error, or 0 for success
    SceUInt attr_shown = 0;   // the reported attribute form
    int stack_shown = 0;
  };
  const SceKernelThreadEntry bad_entry = Outside<SceKernelThreadEntry>();
  // A reported attribute is 0x80000000, the kept bits and 0xFF in the low byte: 0xF00000 loses
  // 0x800000, keeps 0x700000 and reads 0x807000FF. Stack 0x1001 goes up to the next multiple of
  // 0x100, 0x1100. The rows with two faults fix the order of the checks: name, stack, priority,
  // entry, attribute, memory.
  const Case cases[] = {
      {"normal", "t", Idle, 0x20, 0x10000, 0, 0, 0x800000FF, 0x10000},
      {"NULL name", nullptr, Idle, 0x20, 0x10000, 0, sce_err::kKernelError},
      {"blank name", "", Idle, 0x20, 0x10000, 0, 0, 0x800000FF, 0x10000},
      {"NULL entry is taken", "t", nullptr, 0x20, 0x10000, 0, 0, 0x800000FF, 0x10000},
      {"entry outside module code", "t", bad_entry, 0x20, 0x10000, 0, sce_err::kIllegalAddress},
      {"priority 0x07", "t", Idle, 0x07, 0x200, 0, sce_err::kIllegalPriority},
      {"priority 0x08", "t", Idle, 0x08, 0x200, 0, 0, 0x800000FF, 0x200},
      {"priority 0x77", "t", Idle, 0x77, 0x200, 0, 0, 0x800000FF, 0x200},
      {"priority 0x78", "t", Idle, 0x78, 0x200, 0, sce_err::kIllegalPriority},
      {"priority -1", "t", Idle, -1, 0x200, 0, sce_err::kIllegalPriority},
      {"stack 0", "t", Idle, 0x20, 0, 0, sce_err::kIllegalStackSize},
      {"stack 0x1FF", "t", Idle, 0x20, 0x1FF, 0, sce_err::kIllegalStackSize},
      {"stack 0x200", "t", Idle, 0x20, 0x200, 0, 0, 0x800000FF, 0x200},
      {"stack rounded up to 0x100", "t", Idle, 0x20, 0x1001, 0, 0, 0x800000FF, 0x1100},
      {"stack -1 (unsigned: no memory)", "t", Idle, 0x20, -1, 0, sce_err::kNoMemory},
      {"stack 0x20000000", "t", Idle, 0x20, 0x20000000, 0, sce_err::kNoMemory},
      {"low attribute byte reads 0xFF", "t", Idle, 0x20, 0x1000, 0x10, 0, 0x800000FF, 0x1000},
      {"attribute 0x100", "t", Idle, 0x20, 0x1000, 0x100, sce_err::kIllegalAttr},
      {"attribute 0x1000", "t", Idle, 0x20, 0x1000, 0x1000, sce_err::kIllegalAttr},
      {"attribute 0x8000", "t", Idle, 0x20, 0x1000, 0x8000, sce_err::kIllegalAttr},
      {"attribute 0x10000", "t", Idle, 0x20, 0x1000, 0x10000, sce_err::kIllegalAttr},
      {"attribute 0x1000000", "t", Idle, 0x20, 0x1000, 0x1000000, sce_err::kIllegalAttr},
      {"attribute 0x6000 kept", "t", Idle, 0x20, 0x1000, 0x6000, 0, 0x800060FF, 0x1000},
      {"attribute 0xF00000: 0x800000 dropped", "t", Idle, 0x20, 0x1000, 0xF00000, 0, 0x807000FF, 0x1000},
      {"attribute 0xF0000000: dropped", "t", Idle, 0x20, 0x1000, 0xF0000000, 0, 0x800000FF, 0x1000},
      // Two faults: the first in the console's order wins.
      {"NULL name before stack", nullptr, Idle, 0x20, 0, 0, sce_err::kKernelError},
      {"stack before priority", "t", Idle, 0, 0, 0, sce_err::kIllegalStackSize},
      {"priority before entry", "t", bad_entry, 0, 0x200, 0, sce_err::kIllegalPriority},
      {"entry before attribute", "t", bad_entry, 0x20, 0x200, 0x100, sce_err::kIllegalAddress},
      {"attribute before memory", "t", Idle, 0x20, -1, 0x100, sce_err::kIllegalAttr},
  };
  RunOnThread([&] {
    for (const Case& c : cases) {
      SceUID id = sceKernelCreateThread(c.name, c.entry, c.prio, c.stack, c.attr, nullptr);
      if (c.want != 0) {
        EXPECT_EQ(id, c.want) << c.what;
        // A refused creation leaves no thread to look at or delete.
        continue;
      }
      // A failed ASSERT returns from the lambda, so the remaining rows are skipped but the run
      // still ends normally.
      ASSERT_GT(id, 0) << c.what;
      SceKernelThreadInfo info = Refer(id);
      EXPECT_EQ(info.size, 104u) << c.what;
      EXPECT_EQ(info.attr, c.attr_shown) << c.what;
      EXPECT_EQ(info.stackSize, c.stack_shown) << c.what;
      EXPECT_EQ(info.status, PSP_THREAD_STOPPED) << c.what;
      // A thread that has never been started already has an exit status: the code for dormant.
      EXPECT_EQ(info.exitStatus, sce_err::kThreadDormant) << c.what;
      // Deleting here keeps the stacks of earlier rows from using up memory that later rows need.
      EXPECT_EQ(sceKernelDeleteThread(id), 0) << c.what;
    }
    // Rotating a ready queue takes the same priorities.
    EXPECT_EQ(sceKernelRotateThreadReadyQueue(0x07), sce_err::kIllegalPriority);
    EXPECT_EQ(sceKernelRotateThreadReadyQueue(0x78), sce_err::kIllegalPriority);
    EXPECT_EQ(sceKernelRotateThreadReadyQueue(0x77), 0);
    // 0 is below the lowest priority but is accepted, because here it names the caller's own
    // queue.
    EXPECT_EQ(sceKernelRotateThreadReadyQueue(0), 0);
  });
}

TEST(KernelConsole, NewThreadStacksAreFilledWithFFUnlessAskedNotTo) {
  RunOnThread([] {
    // The thread is created but never started, since running it would write over the fill that is
    // checked below.
    SceUID id = sceKernelCreateThread("filled", Idle, 0x20, 0x1000, 0, nullptr);
    SceKernelThreadInfo info = Refer(id);
    ASSERT_EQ(info.stackSize, 0x1000);
    const uint8_t* stack = static_cast<const uint8_t*>(info.stack.get());
    // Copied into a vector so that one comparison covers all 0x1000 bytes.
    std::vector<uint8_t> bytes(stack, stack + info.stackSize);
    EXPECT_EQ(bytes, std::vector<uint8_t>(0x1000, 0xFF));
    // The no-fill attribute is taken and reported.
    SceUID plain = sceKernelCreateThread("plain", Idle, 0x20, 0x1000, 0x00100000, nullptr);
    // The bit 0x00100000 is kept between the fixed top bit and the 0xFF low byte, which gives
    // 0x801000FF.
    EXPECT_EQ(Refer(plain).attr, 0x801000FFu);
  });
}

// KeepsArgs writes these on the new thread and the test reads them after the start. The pointer is
// kept only to compare addresses; the bytes are copied while the thread is still running, because
// the block lies on its stack.
int g_argc;
const void* g_argv;
uint8_t g_arg_copy[8];
int KeepsArgs(SceSize argc, void* argv) {
  g_argc = int(argc);
  g_argv = argv;
  // The copy is limited to 8 bytes, so a wrong, larger argc cannot write past g_arg_copy.
  if (argv) std::memcpy(g_arg_copy, argv, std::min<size_t>(argc, sizeof g_arg_copy));
  return 0;
}

TEST(KernelConsole, StartCopiesTheArgumentsOrRefusesBadOnes) {
  struct Case {
    const char* what;
    int len;
    int where;  // 0 NULL, 1 module memory, 2 outside it
    int want;
    int argc = -1;  // what the entry gets
    bool argv_null = true;
  };
  // The last two rows never reach the entry, so they leave argc and argv_null at their defaults.
  // Length -1 becomes a huge unsigned size in the cast to SceSize and is refused as a bad address.
  const Case cases[] = {
      {"NULL block gets length 0", 8, 0, 0, 0, true},
      {"length 0 gets no block", 0, 1, 0, 0, true},
      {"5 bytes are copied", 5, 1, 0, 5, false},
      {"negative length", -1, 1, sce_err::kIllegalAddress},
      {"block outside module memory", 4, 2, sce_err::kIllegalAddress},
  };
  RunOnThread([&] {
    // Static, so that the block lies in the module's data, as the rows with where 1 require.
    static const uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const Case& c : cases) {
      // More urgent than the caller: it runs inside the start.
      SceUID id = sceKernelCreateThread("args", KeepsArgs, 0x10, 0x1000, 0, nullptr);
      // Set again for each row: an argc still at -1 after a refused start proves that the entry
      // did not run.
      g_argc = -1;
      g_argv = nullptr;
      const void* argp = c.where == 0 ? nullptr : c.where == 1 ? block : Outside<const void*>();
      EXPECT_EQ(sceKernelStartThread(id, SceSize(c.len), const_cast<void*>(argp)), c.want) << c.what;
      if (c.want == 0) {
        EXPECT_EQ(g_argc, c.argc) << c.what;
        EXPECT_EQ(g_argv == nullptr, c.argv_null) << c.what;
        if (c.argc > 0) {
          EXPECT_EQ(std::memcmp(g_arg_copy, block, size_t(c.argc)), 0) << c.what;
        }
        EXPECT_NE(g_argv, static_cast<const void*>(block)) << c.what;  // a copy, on the new stack
      } else {
        EXPECT_EQ(g_argc, -1) << c.what;  // never ran
      }
      // Works for both outcomes: an accepted thread has already run to its end inside the start,
      // and a refused one was never started.
      sceKernelDeleteThread(id);
    }
  });
}

// Id 0 and the caller's own id: the console refuses them per call with its
// own code (0 means "self" only for the calls that take it).
TEST(KernelConsole, IdZeroAndSelfGetTheConsolesCodes) {
  // zero is the answer expected for id 0, and self the one for the caller's own id. The calls must
  // fit one function pointer type, so those with more parameters are wrapped in lambdas without
  // captures.
  struct Case {
    const char* what;
    int (*call)(SceUID);
    int zero;
    int self;
  };
  // Most rows give one code for both ids. Start tells them apart, since the caller exists but is
  // already running. Delete answers for 0 as it does for the caller, while the exit status call
  // treats 0 as an unknown id.
  const Case cases[] = {
      {"start", [](SceUID id) { return sceKernelStartThread(id, 0, nullptr); }, sce_err::kIllegalThread,
       sce_err::kThreadNotDormant},
      {"suspend", sceKernelSuspendThread, sce_err::kIllegalThread, sce_err::kIllegalThread},
      {"resume", sceKernelResumeThread, sce_err::kIllegalThread, sce_err::kIllegalThread},
      {"terminate", sceKernelTerminateThread, sce_err::kIllegalThread, sce_err::kIllegalThread},
      {"terminate and delete", sceKernelTerminateDeleteThread, sce_err::kIllegalThread, sce_err::kIllegalThread},
      {"release wait", sceKernelReleaseWaitThread, sce_err::kIllegalThread, sce_err::kIllegalThread},
      {"wait end", [](SceUID id) { return sceKernelWaitThreadEnd(id, nullptr); }, sce_err::kIllegalThread,
       sce_err::kIllegalThread},
      {"delete", sceKernelDeleteThread, sce_err::kThreadNotDormant, sce_err::kThreadNotDormant},
      {"exit status", sceKernelGetThreadExitStatus, sce_err::kUnknownThread, sce_err::kThreadNotDormant},
  };
  RunOnThread([&] {
    for (const Case& c : cases) {
      // These calls must fail without acting: a terminate that took 0 or the own id as its target
      // would end this very thread in the middle of the loop.
      EXPECT_EQ(c.call(0), c.zero) << c.what << " of 0";
      EXPECT_EQ(c.call(sceKernelGetThreadId()), c.self) << c.what << " of self";
      EXPECT_EQ(c.call(0x7FFFFFF1), sce_err::kUnknownThread) << c.what << " of an unknown id";
    }
    EXPECT_EQ(Refer(0).status, PSP_THREAD_RUNNING);  // the status record takes 0 as self
  });
}

TEST(KernelConsole, ExitStatusBeforeTheStartWhileRunningAndAfterTheEnd) {
  RunOnThread([] {
    SceUID t = sceKernelCreateThread("five", ReturnsFive, 0x30, 0x1000, 0, nullptr);
    EXPECT_EQ(sceKernelGetThreadExitStatus(t), sce_err::kThreadDormant);
    // The clock is read on both sides of the wait. Equal values, and a timeout still at 500, show
    // that waiting for a dormant thread fails without any time passing.
    const uint32_t before = sceKernelGetSystemTimeLow();
    SceUInt timeout = 500;
    EXPECT_EQ(sceKernelWaitThreadEnd(t, &timeout), sce_err::kThreadDormant);  // at once
    EXPECT_EQ(sceKernelGetSystemTimeLow(), before);
    EXPECT_EQ(timeout, 500u);
    // At 0x30 the thread is less urgent than the caller, so it is started but has not run yet. Its
    // status must already have changed from dormant to not dormant.
    sceKernelStartThread(t, 0, nullptr);
    EXPECT_EQ(Refer(t).exitStatus, sce_err::kThreadNotDormant);
    EXPECT_EQ(sceKernelGetThreadExitStatus(t), sce_err::kThreadNotDormant);
    // The wait gives up the processor, the thread runs to its end, and its return value becomes
    // the result of the wait.
    EXPECT_EQ(sceKernelWaitThreadEnd(t, nullptr), 5);
    EXPECT_EQ(sceKernelGetThreadExitStatus(t), 5);

    SceUID s = sceKernelCreateThread("sleeper", Sleeps, 0x30, 0x1000, 0, nullptr);
    sceKernelStartThread(s, 0, nullptr);
    // Lets the less urgent sleeper run as far as its sleep, so that the terminate hits a waiting
    // thread.
    sceKernelDelayThread(10);
    EXPECT_EQ(sceKernelTerminateThread(s), 0);
    EXPECT_EQ(sceKernelGetThreadExitStatus(s), sce_err::kThreadTerminated);
  });
}

// Records are the console's size with 32-bit addresses. The caller's size
// word says how much it takes: 0 gets nothing, a part gets that many
// bytes, more gets the whole record.
TEST(KernelConsole, StatusRecordsHaveTheConsolesSizesAndHonourTheCallersSize) {
  // refer takes an untyped pointer so that one raw buffer serves all the record types; make
  // creates an object of the matching kind.
  struct Case {
    const char* what;
    SceSize record;
    int (*refer)(SceUID, void*);
    SceUID (*make)();
  };
  const Case cases[] = {
      {"thread", 104, [](SceUID id, void* p) { return sceKernelReferThreadStatus(id, static_cast<SceKernelThreadInfo*>(p)); },
       [] { return sceKernelCreateThread("t", Idle, 0x20, 0x1000, 0, nullptr); }},
      {"semaphore", 56, [](SceUID id, void* p) { return sceKernelReferSemaStatus(id, static_cast<SceKernelSemaInfo*>(p)); },
       [] { return sceKernelCreateSema("s", 0, 1, 2, nullptr); }},
      {"event flag", 52,
       [](SceUID id, void* p) { return sceKernelReferEventFlagStatus(id, static_cast<SceKernelEventFlagInfo*>(p)); },
       [] { return sceKernelCreateEventFlag("e", 0, 3, nullptr); }},
      {"callback", 56,
       [](SceUID id, void* p) { return sceKernelReferCallbackStatus(id, static_cast<SceKernelCallbackInfo*>(p)); },
       [] { return sceKernelCreateCallback("c", nullptr, nullptr); }},
  };
  RunOnThread([&] {
    for (const Case& c : cases) {
      const SceUID id = c.make();
      // The sizes cover nothing, part of the size word, a cut just past it, a cut in the middle of
      // the record, an exact fit, and more than the record.
      for (SceSize size : {SceSize(0), SceSize(1), SceSize(6), SceSize(40), c.record, SceSize(1024)}) {
        // 200 bytes are enough even when the size word claims 1024, because no more than the
        // record, at most 104 bytes, may be written. The 0xEE fill shows which bytes were left
        // alone.
        uint8_t buf[200];
        std::memset(buf, 0xEE, sizeof buf);
        // The size is the first word of each record, so it can be planted without knowing the
        // type.
        std::memcpy(buf, &size, sizeof size);
        ASSERT_EQ(c.refer(id, buf), 0) << c.what;
        const size_t written = std::min(size, c.record);
        SceSize size_field;
        std::memcpy(&size_field, buf, sizeof size_field);
        // Size 1 falls in neither branch: only the first byte of the word is replaced, so the word
        // is not compared as a whole.
        if (size == 0) {
          EXPECT_EQ(size_field, 0u) << c.what;
        } else if (size >= 4) {
          // The size reported back is that of the full record even when fewer bytes were written:
          // asking for 6 bytes of a thread's record still reads 104.
          EXPECT_EQ(size_field, c.record) << c.what << " size " << size;
        }
        // Starts at 4 at the earliest, because the test itself filled the first four bytes. For a
        // semaphore with size 1024 the check runs from byte 56 to the end of the buffer.
        for (size_t i = std::max<size_t>(written, 4); i < sizeof buf; ++i) {
          ASSERT_EQ(buf[i], 0xEE) << c.what << " size " << size << " byte " << i;
        }
      }
    }
  });
}

// A wake-up inside an interrupts-off section readies the thread; the switch
// to it comes when interrupts are resumed.
TEST(KernelConsole, WakeupWithInterruptsSuspendedSwitchesOnResume) {
  g_log.clear();
  RunOnThread([] {
    SceUID sema = sceKernelCreateSema("s", 0, 0, 1, nullptr);
    // More urgent than the caller, so it runs at once up to its wait and is already waiting when
    // the signal comes.
    Spawn("urgent", 0x10, [sema] {
      sceKernelWaitSema(sema, 1, nullptr);
      Note("urgent runs");
    });
    // The returned flags hold the earlier interrupt state and have to be handed back to the resume
    // call.
    unsigned flags = sceKernelCpuSuspendIntr();
    sceKernelSignalSema(sema, 1);
    Note("signalled");
    sceKernelCpuResumeIntr(flags);
    Note("resumed");
  });
  // "urgent runs" before "signalled" would mean a switch inside the section; after "resumed" it
  // would mean that the resume did not switch.
  EXPECT_EQ(g_log, (std::vector<std::string>{"signalled", "urgent runs", "resumed"}));
}

// Terminating a thread (suspended or not) readies the threads waiting for
// its end at once, but the terminate does not switch to them, even when
// they are more urgent: the next call that switches does.
TEST(KernelConsole, TerminateReadiesEndWaitersWithoutSwitching) {
  // next is the call made straight after the terminate, and woke_by_then says whether the waiter
  // must have run by the time that call returns.
  struct Case {
    const char* what;
    bool suspended;
    void (*next)(SceUID sema);
    bool woke_by_then;
  };
  // A delay blocks the caller, so the waiter gets its turn. Rotating the queue or setting the
  // priority to 0x20 also switches, although the caller could go on running. A signal without a
  // waiter and the start of an equally urgent thread do not.
  const Case cases[] = {
      {"a call that does not switch", true, [](SceUID) { sceKernelGetThreadId(); }, false},
      {"a delay", true, [](SceUID) { sceKernelDelayThread(100); }, true},
      {"a running target, then a delay", false, [](SceUID) { sceKernelDelayThread(100); }, true},
      {"rotating the caller's queue", false, [](SceUID) { sceKernelRotateThreadReadyQueue(0); }, true},
      {"a priority change", false, [](SceUID) { sceKernelChangeThreadPriority(0, 0x20); }, true},
      {"a signal nobody waits for", false, [](SceUID sema) { sceKernelSignalSema(sema, 1); }, false},
      {"starting a thread of the caller's priority", false,
       [](SceUID) { Spawn("same", 0x20, [] {}); }, false},
  };
  for (const Case& c : cases) {
    // Statics, because the lambdas below capture nothing. A static is initialised only once, so
    // cur and woke are assigned again for each row.
    static int woke;
    static int woke_with;
    static SceUID target;
    static const Case* cur;
    cur = &c;
    woke = 0;
    RunOnThread([] {
      // The long delay keeps the target from ending by itself before it is terminated.
      target = Spawn("target", 0x30, [] { sceKernelDelayThread(100000); });
      if (cur->suspended) {
        EXPECT_EQ(sceKernelSuspendThread(target), 0);
      }
      // At 0x10 the waiter runs immediately and blocks on the target's end, so it is already
      // waiting when the terminate comes.
      Spawn("waiter", 0x10, [] {
        woke_with = sceKernelWaitThreadEnd(target, nullptr);
        woke = 1;
      });
      SceUID sema = sceKernelCreateSema("s", 0, 0, 1, nullptr);
      EXPECT_EQ(sceKernelTerminateThread(target), 0);
      // The waiter is more urgent than the caller, yet it has not run: the terminate only made it
      // ready.
      EXPECT_EQ(woke, 0) << cur->what;
      cur->next(sema);
      EXPECT_EQ(woke, cur->woke_by_then ? 1 : 0) << cur->what;
      EXPECT_EQ(Refer(target).status, PSP_THREAD_STOPPED) << cur->what;
      // Terminating also ends a suspension, so there is nothing left to resume, even in the rows
      // that suspended the target.
      EXPECT_EQ(sceKernelResumeThread(target), sce_err::kThreadNotSuspended) << cur->what;
      // In the rows whose call did not switch, this delay is what finally lets the waiter run.
      sceKernelDelayThread(1000);
      EXPECT_EQ(woke, 1) << cur->what;
      EXPECT_EQ(woke_with, sce_err::kThreadTerminated) << cur->what;
    });
  }
}

// Starting a more urgent thread switches to that thread, not to a more
// urgent one that was readied without a switch: that one runs after it.
TEST(KernelConsole, StartSwitchesToTheStartedThreadOnly) {
  g_log.clear();
  RunOnThread([] {
    static SceUID target;
    target = Spawn("target", 0x30, [] { sceKernelDelayThread(100000); });
    Spawn("waiter", 0x10, [] {
      sceKernelWaitThreadEnd(target, nullptr);
      Note("waiter");
    });
    sceKernelTerminateThread(target);
    // 0x18 lies between the waiter's 0x10 and the caller. If the start simply picked the most
    // urgent ready thread, "waiter" would be logged first.
    Spawn("better", 0x18, [] { Note("started thread"); });
    Note("main");
  });
  // Once the started thread ends, the waiter is the most urgent one ready, and the caller comes
  // last.
  EXPECT_EQ(g_log, (std::vector<std::string>{"started thread", "waiter", "main"}));
}

int g_callback_runs;
int CountRun(int, int, void*) {
  ++g_callback_runs;
  return 0;
}

// A ...CB wait that can return at once still runs the notified callbacks.
TEST(KernelConsole, CallbackWaitThatReturnsAtOnceRunsPendingCallbacks) {
  // wait prepares its own object and then makes the ...CB call; want is that call's result.
  struct Case {
    const char* what;
    int (*wait)();
    int want;
  };
  // In each row the condition already holds when the wait is made, so the call has no need to
  // block. The result stays that of the wait itself, such as the exit status 5 in the last row,
  // and not that of the callback.
  const Case cases[] = {
      {"sleep with a wake-up pending",
       [] {
         // A wake-up that comes before the sleep is remembered, and the sleep uses it up instead
         // of blocking.
         sceKernelWakeupThread(0);
         return sceKernelSleepThreadCB();
       },
       0},
      {"semaphore with a count", [] { return sceKernelWaitSemaCB(sceKernelCreateSema("s", 0, 1, 1, nullptr), 1, nullptr); },
       0},
      {"event flag already set",
       [] {
         return sceKernelWaitEventFlagCB(sceKernelCreateEventFlag("e", 0, 1, nullptr), 1, PSP_EVENT_WAITOR, nullptr,
                                         nullptr);
       },
       0},
      {"end of an ended thread",
       [] {
         SceUID t = sceKernelCreateThread("five", ReturnsFive, 0x30, 0x1000, 0, nullptr);
         sceKernelStartThread(t, 0, nullptr);
         // A plain delay on purpose: a ...CB delay would run the callback here, before the call
         // under test.
         sceKernelDelayThread(10);
         return sceKernelWaitThreadEndCB(t, nullptr);
       },
       5},
  };
  for (const Case& c : cases) {
    static const Case* cur;
    cur = &c;
    g_callback_runs = 0;
    RunOnThread([] {
      SceUID cb = sceKernelCreateCallback("cb", CountRun, nullptr);
      // Notifying only marks the callback as pending. It runs later on this thread, in a call that
      // takes callbacks.
      sceKernelNotifyCallback(cb, 1);
      EXPECT_EQ(cur->wait(), cur->want) << cur->what;
    });
    // One notification must give exactly one run, neither lost nor repeated.
    EXPECT_EQ(g_callback_runs, 1) << c.what;
  }
}

TEST(KernelConsole, SemaphoresTakeAnyCountsAndSignals) {
  RunOnThread([] {
    struct Create {
      const char* name;
      int init, max;
      int want;  // 0: created
    };
    // Only the missing name is refused. A start value above the maximum or below zero, and a
    // maximum of zero or less, are accepted.
    for (const Create& c : {Create{nullptr, 0, 2, sce_err::kKernelError}, Create{"negative start", -1, 2, 0},
                            Create{"start above the maximum", 3, 2, 0}, Create{"negative maximum", 0, -1, 0},
                            Create{"large start, zero maximum", 65537, 0, 0}}) {
      SceUID id = sceKernelCreateSema(c.name, 0, c.init, c.max, nullptr);
      if (c.want) {
        EXPECT_EQ(id, c.want);
      } else {
        EXPECT_GT(id, 0) << c.name;
      }
    }
    // One semaphore (0 of 1), signalled in turn.
    struct Signal {
      int signal;
      int want;
      int count_after;
    };
    SceUID s = sceKernelCreateSema("signal", 0, 0, 1, nullptr);
    // Each row starts from the count the last one left, so the order matters. From 0, adding 2
    // would pass the maximum of 1 and changes nothing; adding 1 gives 1, then -1 gives 0, -2 gives
    // -2, and 0 leaves it there.
    for (const Signal& c : {Signal{2, sce_err::kSemaOverflow, 0}, Signal{1, 0, 1}, Signal{-1, 0, 0},
                            Signal{-2, 0, -2}, Signal{0, 0, -2}}) {
      EXPECT_EQ(sceKernelSignalSema(s, c.signal), c.want) << c.signal;
      SceKernelSemaInfo info{};
      info.size = sizeof info;
      sceKernelReferSemaStatus(s, &info);
      EXPECT_EQ(info.currentCount, c.count_after) << c.signal;
    }
    SceUID neg = sceKernelCreateSema("negative", 0, -3, 3, nullptr);
    EXPECT_EQ(sceKernelSignalSema(neg, 1), 0);
    // -3 and a signal of 1 make -2, which is still too low for a poll that wants 1.
    EXPECT_EQ(sceKernelPollSema(neg, 1), sce_err::kSemaZero);  // at -2
    EXPECT_EQ(sceKernelSignalSema(0, 1), sce_err::kUnknownSema);

    // Past the maximum is fine when waiting threads take the excess.
    SceUID w = sceKernelCreateSema("waited", 0, 0, 1, nullptr);
    static int served;
    served = 0;
    // The waiters are less urgent than the caller, so the delay after the loop is needed for both
    // to reach their wait.
    for (int i = 0; i < 2; ++i) Spawn("waiter", 0x30, [w] { served += sceKernelWaitSema(w, 1, nullptr) == 0; });
    sceKernelDelayThread(10);
    EXPECT_EQ(sceKernelSignalSema(w, 4), sce_err::kSemaOverflow);  // 2 would be left
    // This also shows that the refused signal woke nobody: both waiters must still be there to
    // take 2 of the 3, or the maximum of 1 would be passed again.
    EXPECT_EQ(sceKernelSignalSema(w, 3), 0);                        // 1 is left
    sceKernelDelayThread(10);
    EXPECT_EQ(served, 2);
  });
}

TEST(KernelConsole, EventFlagsAnswerAsTheConsoleDoes) {
  RunOnThread([] {
    struct Create {
      SceUInt attr;
      bool ok;
    };
    // The refused attributes all contain the bit 0x100; the accepted ones do not.
    for (Create c : {Create{0x10, true}, Create{0x100, false}, Create{0x122, false}, Create{0x200, true},
                     Create{0x222, true}, Create{0x300, false}, Create{0x900, false}}) {
      SceUID id = sceKernelCreateEventFlag("e", int(c.attr), 0, nullptr);
      if (c.ok) {
        EXPECT_GT(id, 0) << std::hex << c.attr;
      } else {
        EXPECT_EQ(id, sce_err::kIllegalAttr) << std::hex << c.attr;
      }
    }
    EXPECT_EQ(sceKernelCreateEventFlag(nullptr, 0, 0, nullptr), sce_err::kKernelError);

    // The mode is checked first, then the pattern, then the id.
    SceUID e = sceKernelCreateEventFlag("wait", 0, 0xFFFFFFFF, nullptr);
    struct Wait {
      const char* what;
      SceUID id;
      SceUInt bits, mode;
      int want;
    };
    // Rows with two faults show which check comes first. The row that clears a bit must stay last,
    // because it changes the flag the other rows use.
    for (const Wait& c : {Wait{"bad mode 0x04, no bits", e, 0, 0x04, sce_err::kIllegalMode},
                          Wait{"CLEAR with CLEARALL", e, 1, PSP_EVENT_WAITCLEAR | PSP_EVENT_WAITCLEARALL,
                               sce_err::kIllegalMode},
                          Wait{"no bits", e, 0, PSP_EVENT_WAITAND, sce_err::kEventFlagIllegalPattern},
                          Wait{"no bits, id 0", 0, 0, PSP_EVENT_WAITAND, sce_err::kEventFlagIllegalPattern},
                          Wait{"id 0", 0, 1, PSP_EVENT_WAITAND, sce_err::kUnknownEventFlag},
                          Wait{"clear the waited bit", e, 1, PSP_EVENT_WAITCLEAR, 0}}) {
      // The marker value shows whether a refused call left the out word alone.
      SceUInt out = 0xDEADBEEF;
      EXPECT_EQ(sceKernelWaitEventFlag(c.id, c.bits, c.mode, &out, nullptr), c.want) << c.what;
      // A successful wait reports the bits as they were before the clear, so bit 0 is still set in
      // the result.
      EXPECT_EQ(out, c.want == 0 ? 0xFFFFFFFFu : 0xDEADBEEFu) << c.what;
      // The wait before it has just cleared bit 0, so in the successful row the same request now
      // fails as a poll. The argument errors are the same for both calls.
      EXPECT_EQ(sceKernelPollEventFlag(c.id, c.bits, c.mode, &out), c.want == 0 ? sce_err::kEventFlagPollFailed : c.want)
          << c.what << " (poll)";
    }

    // A zero timeout fails at once and leaves the out bits; a short one
    // writes the bits it saw.
    SceUID z = sceKernelCreateEventFlag("zero", 0, 0, nullptr);
    // Nobody sets the flag, so both waits time out. The bits seen after the short wait are 0,
    // which tells them apart from the untouched marker.
    for (SceUInt t : {0u, 5u}) {
      SceUInt out = 0xDEADBEEF;
      SceUInt timeout = t;
      EXPECT_EQ(sceKernelWaitEventFlag(z, 1, PSP_EVENT_WAITAND, &out, &timeout), sce_err::kWaitTimeout) << t;
      EXPECT_EQ(out, t == 0 ? 0xDEADBEEFu : 0u) << t;
    }

    // A flag for one waiter refuses a second one, even one that would match.
    SceUID single = sceKernelCreateEventFlag("single", 0, 2, nullptr);
    // Static, because the waiter writes them from its own thread and its lambda captures only the
    // flag's id.
    static SceUInt deleted_out;
    static int deleted_result;
    deleted_out = 0xDEADBEEF;
    Spawn("waiter", 0x30, [single] {
      deleted_result = sceKernelWaitEventFlag(single, 1, PSP_EVENT_WAITAND, &deleted_out, nullptr);
    });
    sceKernelDelayThread(10);
    EXPECT_EQ(sceKernelWaitEventFlag(single, 2, PSP_EVENT_WAITOR, nullptr, nullptr), sce_err::kEventFlagNoMulti);
    // Deleting the flag ends the wait and writes 0 to the out bits.
    EXPECT_EQ(sceKernelDeleteEventFlag(single), 0);
    // The waiter is less urgent, so it needs this delay to come out of its wait and store the
    // result.
    sceKernelDelayThread(10);
    EXPECT_EQ(deleted_result, sce_err::kWaitDelete);
    EXPECT_EQ(deleted_out, 0u);
  });
}

TEST(KernelConsole, CallbacksNeedANameAndARoutineInModuleCode) {
  RunOnThread([] {
    EXPECT_EQ(sceKernelCreateCallback(nullptr, CountRun, nullptr), sce_err::kKernelError);
    EXPECT_EQ(sceKernelCreateCallback("bad", Outside<SceKernelCallbackFunction>(), nullptr), sce_err::kIllegalAddress);
    // A callback without a routine is taken; notifying it only counts.
    SceUID none = sceKernelCreateCallback("none", nullptr, reinterpret_cast<void*>(uintptr_t{0x1337}));
    ASSERT_GT(none, 0);
    SceKernelCallbackInfo info{};
    info.size = sizeof info;
    ASSERT_EQ(sceKernelReferCallbackStatus(none, &info), 0);
    // Null is stored as 0 in the record's 32-bit address field.
    EXPECT_EQ(info.callback.raw(), 0u);
    EXPECT_EQ(info.common.raw(), 0x1337u);
    EXPECT_EQ(info.threadId, sceKernelGetThreadId());
    EXPECT_EQ(sceKernelNotifyCallback(none, 3), 0);
    // With no routine to call, the check still takes the pending notification: it reports that
    // there was one, and the count is back at 0 afterwards.
    EXPECT_EQ(sceKernelCheckCallback(), 1);
    EXPECT_EQ(sceKernelGetCallbackCount(none), 0);
  });
}

}  // namespace
