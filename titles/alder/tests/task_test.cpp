// Task threads and ALDER's task table: the hand-off between the main loop
// and the task threads, sleeping in frames, waiting, killing and restarting,
// the fatal "Task Error!!", and the bounded free-slot stack.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "console/kernel.h"
#include "platform/kern.h"
#include "shell/system/debug_print.h"
#include "titles/alder/board/alder_task.h"
#include "titles/alder/board/board_memory.h"
#include "translate68k/runtime/task_thread.h"

namespace {

// The tests share these plain globals without a lock: task threads and the main loop hand control
// to each other, so one of them at a time writes the log, and its order is the order of running.
// RunMain clears the log, the diagnostics and the running counts before a run; g_count is left to
// each test.
std::vector<std::string> g_log;
std::function<void()> g_body;
std::string g_diagnostics;
int g_running = 0;      // task bodies between a resume and their next yield
int g_max_running = 0;  // the most seen at once, the main thread counted

void Note(const std::string& s) { g_log.push_back(s); }
void Diagnostic(const char* text) { g_diagnostics += text; }

// The kernel takes a plain function pointer, so the test's closure reaches the main thread through
// g_body.
int BodyEntry(SceSize, void*) {
  g_body();
  return 0;
}

// Runs `body` as the main thread of a fresh table; the run's exit status.
int RunMain(std::function<void()> body) {
  g_log.clear();
  g_diagnostics.clear();
  g_running = g_max_running = 0;
  g_body = std::move(body);
  // Each run starts from an empty table and zeroed registers. The register file is wiped before a5
  // is set, or the work-RAM base would be lost. The slots' stacks lie 0x100 bytes apart: slot 3
  // gets 0x1300.
  task_thread_reset();
  alder_task_table_clear();
  cpu = CpuState{};
  cpu.a5 = WorkRamAddr(kWorkRamWindow);
  for (int n = 0; n < kTaskSlots; ++n) alder_task_slot(n).stack_top = WorkRamAddr(0x1000 + uint32_t(n) * 0x100);
  // The sink collects the text of a fatal error for the test to compare, and is taken out again
  // once the run is over.
  SetDiagnosticSink(Diagnostic);
  const int status = pf::kern::Run({}, BodyEntry, nullptr, 0);
  SetDiagnosticSink(nullptr);
  return status;
}

// Task code marks itself running while it has control.
void Enter() {
  // Every Enter needs a Leave before the task gives up control. Without it the count stays above
  // zero and the check after the next sweep in RunFrames fails.
  ++g_running;
  if (g_running > g_max_running) g_max_running = g_running;
  EXPECT_NE(sceKernelGetThreadId(), task_thread_main_id());
}
void Leave() { --g_running; }

// Leave comes before the call because the call itself passes control away; Enter runs only once
// the task is resumed. The frame count travels in d0, and 0 means no tick will end the sleep.
void Sleep(uint32_t frames) {
  Leave();
  cpu.d0 = frames;
  alder_task_sleep();
  Enter();
}

// The table is addressed by byte offset, 32 bytes a slot, so slot 9 is passed as 288. The entry
// goes in a0, and d1 and d2 end up in the slot's arg1 and arg2.
void Create(int slot, Routine entry, uint32_t d1 = 0, uint32_t d2 = 0) {
  cpu.d0 = uint32_t(slot) * 32;
  cpu.a0 = Addr(reinterpret_cast<const void*>(entry));
  cpu.d1 = d1;
  cpu.d2 = d2;
  alder_task_create();
}

// The main loop's rhythm: frame work (the sleepers' tick) on every fifth
// pass, a sweep on every pass.
void RunFrames(int frames) {
  for (int f = 0; f < frames; ++f) {
    // The tick precedes the sweeps, so a task whose sleep ends in this frame runs in the same
    // frame's sweeps. The remaining passes find it asleep again, which is why Sleep(1) gives one
    // run a frame rather than five.
    alder_task_frame_tick();
    for (int pass = 0; pass < 5; ++pass) {
      alder_task_sweep();
      EXPECT_EQ(g_running, 0) << "a task still runs while the main loop does";
    }
    // The frame's end waits for the vertical blank: threads readied by the
    // hand-offs finish their own calls meanwhile.
    sceKernelDelayThread(16000);
  }
}

// The indexes are counters picked by the task bodies, not the slots they run in: the three-frame
// sleeper counts in 1 but is created in slot 5.
int g_count[kTaskSlots];

// The loop has no exit because an entry routine that returns ends the whole run as a task error.
void SleeperOneFrame() {
  Enter();
  for (;;) {
    g_count[0]++;
    Sleep(1);
  }
}

void SleeperThreeFrames() {
  Enter();
  for (;;) {
    g_count[1]++;
    Sleep(3);
  }
}

TEST(Tasks, SleepingOneFrameRunsOncePerRenderedFrame) {
  g_count[0] = g_count[1] = 0;
  EXPECT_EQ(RunMain([] {
              Create(0, SleeperOneFrame);
              Create(5, SleeperThreeFrames);
              RunFrames(12);
              EXPECT_EQ(g_count[0], 12);
              EXPECT_EQ(g_count[1], 4);  // frames 0, 3, 6, 9
              EXPECT_EQ(alder_task_slot(0).state, kTaskSleeping);
              // The last run set the count to 1 again, and no tick has come since.
              EXPECT_EQ(alder_task_slot(0).frames, 1);
              // The sleeping tasks never finish by themselves, so the main thread ends the run;
              // the 0 given here is the status RunMain returns.
              pf::kern::StopRun(0);
            }),
            0);
  EXPECT_EQ(g_max_running, 1);
}

void Waiter() {
  Enter();
  for (;;) {
    g_count[2]++;
    Sleep(0);
  }
}

TEST(Tasks, SleepOfZeroWaitsUntilWoken) {
  g_count[2] = 0;
  EXPECT_EQ(RunMain([] {
              Create(3, Waiter);
              RunFrames(10);
              // The single run is the first start; the ten ticks that follow do not touch a
              // waiting task.
              EXPECT_EQ(g_count[2], 1);
              EXPECT_EQ(alder_task_slot(3).state, kTaskWaiting);
              EXPECT_EQ(alder_task_slot(3).frames, 0);
              cpu.d0 = 3 * 32;
              cpu.d1 = 0;
              alder_task_wake();
              RunFrames(3);
              EXPECT_EQ(g_count[2], 2);  // once, then waiting again
              pf::kern::StopRun(0);
            }),
            0);
}

void LoggerA() {
  Enter();
  for (;;) {
    Note("A");
    Sleep(1);
  }
}
void LoggerB() {
  Enter();
  for (;;) {
    Note("B");
    Sleep(1);
  }
}

TEST(Tasks, AKilledTaskStaysAsleepAndIsReplacedAtTheNextStart) {
  EXPECT_EQ(RunMain([] {
              Create(9, LoggerA);
              RunFrames(2);
              // The id is kept because the slot will later name another thread, while the test
              // still has to ask the kernel about this one.
              const SceUID old_thread = task_thread_id(9);
              ASSERT_GT(old_thread, 0);
              cpu.d0 = 9 * 32;
              alder_task_kill();
              EXPECT_EQ(alder_task_slot(9).state, kTaskFree);
              RunFrames(3);  // the killed task runs no more
              SceKernelThreadInfo info{};
              info.size = sizeof info;
              // Killing frees the slot at once but leaves its thread asleep in the kernel. The
              // thread is deleted only when the slot is started again, as the failing status query
              // further down shows.
              ASSERT_EQ(sceKernelReferThreadStatus(old_thread, &info), 0);
              EXPECT_EQ(info.status, PSP_THREAD_WAITING);
              EXPECT_EQ(info.waitType, PSP_WAIT_SLEEP);

              Create(9, LoggerB);
              RunFrames(2);
              EXPECT_LT(sceKernelReferThreadStatus(old_thread, &info), 0);  // deleted
              EXPECT_NE(task_thread_id(9), old_thread);
              pf::kern::StopRun(0);
            }),
            0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"A", "A", "B", "B"}));
}

// Leave has to come before alder_task_end_free, which does not return, so nothing after it could
// lower the running count.
void EndsAfterTwoRuns() {
  Enter();
  Note("E1");
  Sleep(1);
  Note("E2");
  Leave();
  alder_task_end_free();
  Note("after end");  // never reached
}

TEST(Tasks, AnEndedTaskFreesItsSlotAndItsThread) {
  EXPECT_EQ(RunMain([] {
              alder_task_free_init();
              cpu.a0 = Addr(reinterpret_cast<const void*>(&EndsAfterTwoRuns));
              // The registers differ from alder_task_create: the slot comes from the free stack,
              // so d0 is free to carry arg2, while d1 still carries arg1.
              cpu.d0 = 0x22;
              cpu.d1 = 0x11;
              alder_task_alloc();  // pops slot 8
              EXPECT_EQ(alder_task_slot(8).state, kTaskNew);
              EXPECT_EQ(alder_task_slot(8).arg1, 0x11);
              EXPECT_EQ(alder_task_slot(8).arg2, 0x22);
              EXPECT_EQ(alder_tasks.free_count, 7);
              RunFrames(4);
              EXPECT_EQ(alder_task_slot(8).state, kTaskFree);
              EXPECT_EQ(task_thread_id(8), 0);
              EXPECT_EQ(alder_tasks.free_count, 8);  // pushed back on top
              // The free stack grows downwards from the array's end, so its top is at capacity
              // minus count.
              EXPECT_EQ(alder_tasks.free_slots[kFreeSlotCapacity - 8], alder_task_slot_addr(8));
              pf::kern::StopRun(0);
            }),
            0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"E1", "E2"}));
}

// A body that runs twice, then goes on as another from deep in its frames;
// that one comes back to its start each time it returns.
void SecondBody() {
  Enter();
  Note("second");
  Sleep(1);
  Leave();
}
void GoOnAsSecond() {
  Leave();
  // The switch abandons this frame and those of Nested and FirstBody, so the running count must
  // already be lowered here.
  alder_continue_as(SecondBody);
}
void Nested() {
  GoOnAsSecond();
  Note("after the switch");  // never reached
}
void FirstBody() {
  Enter();
  Note("first");
  Sleep(1);
  // The first pass reads 0 and returns normally; the second reads 1 and switches, so "first again"
  // is logged once.
  if (g_count[4]++ == 1) Nested();
  Note("first again");
  Leave();
}
// alder_task_body calls the body again whenever it returns, so FirstBody may return where a bare
// entry routine may not.
void FirstEntry() { alder_task_body(FirstBody); }

TEST(Tasks, ATaskGoingOnAsAnotherBodyLeavesItsFramesAndKeepsItsSlot) {
  g_count[4] = 0;
  EXPECT_EQ(RunMain([] {
              Create(6, FirstEntry);
              RunFrames(2);
              const SceUID first_thread = task_thread_id(6);
              RunFrames(4);
              EXPECT_NE(task_thread_id(6), first_thread);  // a fresh thread of the same slot
              EXPECT_GT(task_thread_id(6), 0);
              SceKernelThreadInfo info{};
              info.size = sizeof info;
              EXPECT_LT(sceKernelReferThreadStatus(first_thread, &info), 0);  // ended and deleted
              EXPECT_EQ(alder_task_slot(6).state, kTaskSleeping);
              pf::kern::StopRun(0);
            }),
            0);
  // Frame 1 logs "first". In frame 2 the body resumes, logs "first again", returns and starts over
  // with "first". Frame 3 takes the switch and logs the first "second", and frames 4 to 6 add one
  // each.
  EXPECT_EQ(g_log, (std::vector<std::string>{"first", "first again", "first", "second", "second", "second", "second"}));
  EXPECT_EQ(g_max_running, 1);
}

void Yielder0() {
  Enter();
  for (;;) {
    Note("0");
    Leave();
    // A ready yield does not depend on the tick, so this task runs in every sweep, even those
    // without a frame tick before them.
    alder_task_yield_ready();
    Enter();
  }
}
void Yielder3() {
  Enter();
  for (;;) {
    Note("3");
    Leave();
    alder_task_yield_ready();
    Enter();
  }
}
void Waits2Frames() {
  Enter();
  // Both registers are set once, outside the loop, so the checks after each wait pass only if the
  // wait saves and restores them for this task. The main loop zeroes both after each sweep.
  cpu.d3 = 0x3333;
  cpu.a6 = 0x6666;
  for (;;) {
    Note("w");
    Leave();
    cpu.d0 = 2;
    alder_task_wait_frames();
    Enter();
    EXPECT_EQ(cpu.d3, 0x3333u);  // the other tasks clobber them meanwhile
    EXPECT_EQ(cpu.a6, 0x6666u);
  }
}

TEST(Tasks, OneThreadRunsAtATimeInSlotOrder) {
  EXPECT_EQ(RunMain([] {
              // The slots are created out of order, so the log shows that the sweep goes by slot
              // number and not by creation.
              Create(3, Yielder3);
              Create(0, Yielder0);
              Create(15, Waits2Frames);
              for (int pass = 0; pass < 5; ++pass) {
                // Ticks come on passes 0, 2 and 4. The task in slot 15 first runs on pass 0 and
                // asks for two frames, counted on passes 2 and 4, so its second "w" closes the
                // log.
                if (pass % 2 == 0) alder_task_frame_tick();
                alder_task_sweep();
                cpu.d3 = 0;
                cpu.a6 = 0;
                EXPECT_EQ(g_running, 0);
              }
              pf::kern::StopRun(0);
            }),
            0);
  EXPECT_EQ(g_max_running, 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"0", "3", "w", "0", "3", "0", "3", "0", "3", "0", "3", "w"}));
}

TEST(Tasks, CreateOnASlotInUseChangesNothing) {
  // No run is started here: the test looks at the table's entries only, and neither logger is ever
  // executed.
  alder_task_table_clear();
  Create(2, LoggerA, 1, 2);
  Create(2, LoggerB, 3, 4);
  EXPECT_EQ(alder_task_slot(2).entry.raw(), Addr(reinterpret_cast<const void*>(&LoggerA)));
  EXPECT_EQ(alder_task_slot(2).arg1, 1);
  EXPECT_EQ(alder_task_slot(2).arg2, 2);
  // The unconditional form takes it anyway.
  cpu.d0 = 2 * 32;
  cpu.a0 = Addr(reinterpret_cast<const void*>(&LoggerB));
  alder_task_create_any();
  EXPECT_EQ(alder_task_slot(2).entry.raw(), Addr(reinterpret_cast<const void*>(&LoggerB)));
  // A slot offset outside the table is refused.
  cpu.d0 = 16 * 32;
  alder_task_create_any();
  cpu.d0 = 2 * 32 + 4;
  alder_task_create_any();
}

void Returns() { Enter(); }

TEST(Tasks, ATaskRoutineThatReturnsIsFatal) {
  EXPECT_EQ(RunMain([] {
              Create(1, Returns);
              alder_task_sweep();
              Note("main went on");
            }),
            pf::kern::kExitFatal);
  EXPECT_EQ(g_diagnostics, "Task Error!!\n");
  EXPECT_TRUE(g_log.empty());
}

std::deque<std::function<void()>> g_spawned;
int SpawnedEntry(SceSize, void* argp) {
  // The argument block holds an index into g_spawned, since a thread entry cannot carry a closure.
  g_spawned.at(size_t(*static_cast<int*>(argp)))();
  return 0;
}

TEST(Tasks, ASwitchFromAForeignThreadIsFatal) {
  EXPECT_EQ(RunMain([] {
              Create(0, SleeperOneFrame);
              alder_task_sweep();  // records this thread as the main thread
              g_spawned.clear();
              g_spawned.push_back([] {
                Note("foreign switches");
                task_thread_switch(0);
                Note("foreign went on");
              });
              int index = 0;
              const SceUID t = sceKernelCreateThread("foreign", SpawnedEntry, 20, 0x4000, 0, nullptr);
              // The new thread takes control at once and its switch ends the run, so neither "main
              // went on" nor "foreign went on" reaches the log.
              sceKernelStartThread(t, sizeof index, &index);
              Note("main went on");
            }),
            pf::kern::kExitFatal);
  EXPECT_EQ(g_diagnostics, "Task Error!!\n");
  EXPECT_EQ(g_log, (std::vector<std::string>{"foreign switches"}));
}

TEST(Tasks, FreeSlotStackIsBoundedAndHoldsEachSlotOnce) {
  alder_task_table_clear();
  alder_task_free_init();
  ASSERT_EQ(alder_tasks.free_count, 8);
  EXPECT_EQ(alder_tasks.free_slots[kFreeSlotCapacity - 8], alder_task_slot_addr(8));   // on top
  EXPECT_EQ(alder_tasks.free_slots[kFreeSlotCapacity - 1], alder_task_slot_addr(15));  // at the bottom
  // Kills of every dynamic slot, over and over, push nothing twice.
  for (int round = 0; round < 20; ++round) {
    // Each round marks the slots as in use again so that the kill has work to do, although their
    // addresses are already on the stack.
    for (int n = kFirstDynamicSlot; n < kTaskSlots; ++n) alder_task_slot(n).state = kTaskSleeping;
    alder_task_kill_dynamic();
  }
  EXPECT_EQ(alder_tasks.free_count, 8);
  // 64 distinct values fill it; a 65th is ignored and nothing is overwritten.
  const uint32_t guard = alder_tasks.free_count;
  // With 8 entries present and room for 64, the values for i = 0 to 55 fit and the other 44 are
  // dropped. The last one stored, 0x1000 + 55 * 32, lands at index 0.
  for (uint32_t i = 0; i < 100; ++i) alder_task_free_push(0x1000 + i * 32);
  EXPECT_EQ(alder_tasks.free_count, kFreeSlotCapacity);
  EXPECT_EQ(alder_tasks.free_slots[kFreeSlotCapacity - 1], alder_task_slot_addr(15));
  EXPECT_EQ(alder_tasks.free_slots[0], 0x1000u + (kFreeSlotCapacity - guard - 1) * 32);
  EXPECT_EQ(alder_tasks.saves[0].d[0], 0u);  // the next variable is untouched
}

TEST(Tasks, FreeSortPutsTheLowestSlotOnTop) {
  alder_task_table_clear();
  for (int n : {12, 9, 15, 8, 10}) alder_task_free_push(alder_task_slot_addr(n));
  alder_task_free_sort();
  // The slice from the top to the array's end lists the slots in the order in which they would be
  // popped.
  const int top = kFreeSlotCapacity - alder_tasks.free_count;
  std::vector<uint32_t> got(alder_tasks.free_slots + top, alder_tasks.free_slots + kFreeSlotCapacity);
  std::vector<uint32_t> want;
  for (int n : {8, 9, 10, 12, 15}) want.push_back(alder_task_slot_addr(n));
  EXPECT_EQ(got, want);
}

TEST(Tasks, KillByTagFreesTheFirstDynamicSlotWithTheTag) {
  alder_task_table_clear();
  cpu.a5 = WorkRamAddr(kWorkRamWindow);
  for (int n : {9, 11, 12}) {
    alder_task_slot(n).state = kTaskSleeping;
    // Slots 11 and 12 share tag 7, so the test can tell that one request frees only the lower of
    // them; slot 9 is passed over for its tag 5.
    alder_task_slot(n).owned[2] = n == 9 ? 5 : 7;
  }
  wr8(cpu.a5 + 0x82E9, 7);
  alder_task_kill_by_tag();
  // The request byte is cleared once handled.
  EXPECT_EQ(rd8(cpu.a5 + 0x82E9), 0);
  EXPECT_EQ(alder_task_slot(9).state, kTaskSleeping);
  EXPECT_EQ(alder_task_slot(11).state, kTaskFree);
  EXPECT_EQ(alder_task_slot(12).state, kTaskSleeping);
  EXPECT_EQ(alder_tasks.free_count, 1);
}

TEST(Tasks, SleepersTickAndIntMaskBits) {
  alder_task_table_clear();
  cpu.a5 = WorkRamAddr(kWorkRamWindow);
  wr8(cpu.a5 + 0x82F3, 1);
  alder_task_slot(0).state = kTaskSleeping;
  alder_task_slot(0).frames = 2;
  alder_task_slot(1).state = kTaskWaiting;
  // The first tick takes slot 0 from 2 frames to 1, and the second makes it woken. Slot 1 is
  // waiting, not sleeping, so ticks pass it by.
  alder_task_tick_sleepers();
  EXPECT_EQ(rd8(cpu.a5 + 0x82F3), 0);
  EXPECT_EQ(alder_task_slot(0).state, kTaskSleeping);
  alder_task_tick_sleepers();
  EXPECT_EQ(alder_task_slot(0).state, kTaskWoken);
  EXPECT_EQ(alder_task_slot(1).state, kTaskWaiting);

  cpu.a7 = WorkRamAddr(0x7FF0);
  wr16(cpu.a7, 0x2000);
  // Only the low byte of d0 counts. When it is not zero, the interrupt mask in bits 8 to 10 of the
  // word at a7 becomes 6, turning 0x2000 into 0x2600; when it is zero, the mask is cleared,
  // turning 0x2700 into 0x2000.
  cpu.d0 = 0x101;
  alder_set_int_mask();
  EXPECT_EQ(rd16(cpu.a7), 0x2600);
  cpu.d0 = 0x100;  // low byte 0
  wr16(cpu.a7, 0x2700);
  alder_set_int_mask();
  EXPECT_EQ(rd16(cpu.a7), 0x2000);
}

}  // namespace
