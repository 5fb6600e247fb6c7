// CEDAR's task scheduler and task threads, run on kernel threads with a
// frame of the test's own: sleeps and wakes, the order of the slots, tasks
// that end, the exit word, the kernel objects and what the task calls keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/kernel.h"
#include "platform/kern.h"
#include "shell/tests/support.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/tests/cedar_support.h"

namespace {

using cedartest::Frame;
using cedartest::Log;
using cedartest::Registers;
using cedartest::RunScheduler;
using cedartest::SchedulerRun;
using cedartest::TaskStack;
using Lines = std::vector<std::string>;

// Adds the frame number to each line, so a log shows both the order of events and the frame they
// fell in.
void Say(const std::string& what) { Log().push_back(what + " " + std::to_string(Frame())); }

// A task that only sleeps a frame at a time, so the scheduler always finds
// one to run (and to return before, once the exit word is set).
[[noreturn]] void Idle() {
  for (;;) cedartest::Sleep(1);
}
void IdleTask() {
  TaskStack(3);
  Idle();
}

class CedarTasks : public ::testing::Test {
 protected:
  // The task slots, the live mask and the CPU registers are globals shared by all tests, so each
  // test starts from a reset machine.
  void SetUp() override { cedartest::ResetMachine(); }
};

// ---- Sleeps and wakes ----------------------------------------------------------------

void SleepsOne() {
  TaskStack(0);
  for (;;) {
    Say("A");
    cedartest::Sleep(1);
  }
}

// Three frames are numbered 0 to 2. A frame's own line comes after the lines of the tasks that ran
// in it.
TEST_F(CedarTasks, ASleepOfOneFrameRunsTheTaskOnceAFrame) {
  ASSERT_EQ(RunScheduler({{0, SleepsOne}}, SchedulerRun{3}), 0);
  EXPECT_EQ(Log(), (Lines{"A 0", "frame 0", "A 1", "frame 1", "A 2", "frame 2"}));
}

void WaitsForAWake() {
  TaskStack(0);
  for (;;) {
    Say("A");
    // A count of 0 sets no time limit: the task stays asleep until another one wakes it.
    cedartest::Sleep(0);
  }
}
void WakesAtFrameTwo() {
  TaskStack(1);
  for (;;) {
    // Runs in every frame but speaks and wakes in frame 2 only, so the frames before and after
    // show what the sleeper does unaided.
    if (Frame() == 2) {
      Say("B wakes A");
      cedartest::Wake(0);
    }
    cedartest::Sleep(1);
  }
}

TEST_F(CedarTasks, ASleepOfZeroWaitsForAWakeAndTheWokenTaskRunsBeforeTheFrame) {
  // In frame 2 task 1 runs first, since task 0 still sleeps. The wake makes the scheduler go back
  // to the lower slot before it closes the frame. Frame 3 stays empty because task 0 sleeps again
  // and nobody wakes it.
  ASSERT_EQ(RunScheduler({{0, WaitsForAWake}, {1, WakesAtFrameTwo}}, SchedulerRun{4}), 0);
  EXPECT_EQ(Log(), (Lines{"A 0", "frame 0", "frame 1", "B wakes A 2", "A 2", "frame 2", "frame 3"}));
}

void SleepsLong() {
  TaskStack(0);
  for (;;) {
    Say("A");
    cedartest::Sleep(100);
  }
}

TEST_F(CedarTasks, AWakeEndsATimedSleepAtOnce) {
  SchedulerRun run{4};
  // Looks at the sleeper one frame before the wake: the 100 has been counted down once, to 99, so
  // the run in frame 2 can't come from the count running out.
  run.at_frame = [](int frame) {
    if (frame != 1) return;
    const uint32_t slot = cedar_task_slot(0);
    Log().push_back("A sleeps " + std::to_string(rd8(slot + kSlotState)) + " " + std::to_string(rd8(slot + kSlotCount)));
  };
  ASSERT_EQ(RunScheduler({{0, SleepsLong}, {1, WakesAtFrameTwo}}, run), 0);
  EXPECT_EQ(Log(), (Lines{"A 0", "frame 0", "A sleeps 8 99", "frame 1", "B wakes A 2", "A 2", "frame 2", "frame 3"}));
}

// ---- Order, ends and the exit word -------------------------------------------------

template <int N>
void Named() {
  TaskStack(N);
  for (;;) {
    // The letter follows the slot: 0 is A, 1 is B, 2 is C. A sleeps until woken, the others for
    // one frame at a time.
    Say(std::string(1, char('A' + N)));
    if (N == 1 && Frame() == 1) {
      Say("B wakes A");
      cedartest::Wake(0);
    }
    cedartest::Sleep(N == 0 ? 0 : 1);
  }
}

TEST_F(CedarTasks, LowerSlotsRunFirstAlsoWhenWokenWhileAHigherOneWaits) {
  // The tasks are listed from the highest slot down, so the log's A, B, C can only come from the
  // slot order. In frame 1, C is ready when B wakes A, yet A runs before it.
  ASSERT_EQ(RunScheduler({{2, Named<2>}, {1, Named<1>}, {0, Named<0>}}, SchedulerRun{2}), 0);
  EXPECT_EQ(Log(), (Lines{"A 0", "B 0", "C 0", "frame 0", "B 1", "B wakes A 1", "A 1", "C 1", "frame 1"}));
}

void EndsAtOnce() {
  TaskStack(0);
  Say("A ends");
  cedar_task_exit();
}

TEST_F(CedarTasks, AnEndingTaskIsRemovedInTheSamePass) {
  SchedulerRun run{2};
  run.at_frame = [](int frame) {
    // No task is left to run, so the exit word would find no task to return before; the kernel run
    // is stopped instead. This call does not come back, which is why the log has no slot line for
    // frame 1.
    if (frame == 1) pf::kern::StopRun(0);
    Log().push_back("slot " + std::to_string(rd8(cedar_task_slot(0) + kSlotState)) + " live " +
                    std::to_string(cedar_task_live_mask) + " id " + std::to_string(cedar_task_thread_ids[0]) +
                    " record " + std::to_string(cedar_task_threads[0].thread_id));
  };
  ASSERT_EQ(RunScheduler({{0, EndsAtOnce}}, run), 0);
  EXPECT_EQ(Log(), (Lines{"A ends 0", "slot 0 live 0 id 0 record 0", "frame 0"}));
}

TEST_F(CedarTasks, WithTheExitWordSetTheSchedulerReturnsBeforeStartingTheNextTask) {
  SchedulerRun run{100};
  run.at_frame = [](int frame) {
    // Set during frame 1, which still completes. The next pass picks the task but returns before
    // resuming it, long before the 100 frames are up.
    if (frame == 1) cedar_scheduler_state = 3;
  };
  ASSERT_EQ(RunScheduler({{0, SleepsOne}}, run), 0);
  EXPECT_EQ(Log(), (Lines{"A 0", "frame 0", "A 1", "frame 1"}));
  // The slot was taken, its task not resumed.
  EXPECT_EQ(rd8(cedar_task_slot(0) + kSlotState), kTaskRunning);
  EXPECT_EQ(cedar_task_threads[0].run_state, kRunYielded);
}

// ---- Kernel objects ------------------------------------------------------------------

TEST_F(CedarTasks, ThreadsAndSemaphoresAreMadeAsTheConsoleShowsThem) {
  SchedulerRun run{1};
  run.at_frame = [](int) {
    // Both tasks run the same routine, and the thread name is built from the routine's address, so
    // both threads carry the same name.
    for (int n : {0, 3}) {
      SceKernelThreadInfo info{};
      // The kernel reads the size field to learn how much it may fill in, so it has to be set
      // before the call.
      info.size = sizeof info;
      ASSERT_EQ(sceKernelReferThreadStatus(cedar_task_thread_ids[n], &info), 0);
      char name[32];
      std::snprintf(name, sizeof name, "cedar-thread (0x%08x)", unsigned(cedar_routine_addr(SleepsOne)));
      EXPECT_STREQ(info.name, name);
      EXPECT_EQ(info.initPriority, 64);
      EXPECT_EQ(info.stackSize, 2048);
    }
    for (int n = 0; n < kCedarTaskSemas; ++n) {
      SceKernelSemaInfo info{};
      info.size = sizeof info;
      ASSERT_EQ(sceKernelReferSemaStatus(cedar_task_semas[n], &info), 0);
      char name[32];
      std::snprintf(name, sizeof name, "cedar -sema (%02d)", n);
      EXPECT_STREQ(info.name, name);
      EXPECT_EQ(info.attr, 0u);
      // Starting at 0 with a maximum of 1, the semaphore blocks the first wait until a signal
      // comes, and signals can't pile up.
      EXPECT_EQ(info.initCount, 0);
      EXPECT_EQ(info.maxCount, 1);
    }
    // Index 10 is the last with a semaphore; the next one answers -1 rather than reading past the
    // table.
    EXPECT_EQ(cedar_task_semaphore(10), cedar_task_semas[10]);
    EXPECT_EQ(cedar_task_semaphore(11), -1);
  };
  ASSERT_EQ(RunScheduler({{0, SleepsOne}, {3, SleepsOne}}, run), 0);
}

TEST_F(CedarTasks, APassEndsEveryLiveThreadAndTheNextReusesTheSemaphores) {
  ASSERT_EQ(shelltest::RunInKernel([] {
              cedar_task_semas_create();
              const std::vector<int32_t> semas(cedar_task_semas, cedar_task_semas + kCedarTaskSemas);
              // No scheduler runs here to prepare the machine, so the test itself provides the
              // status word, with supervisor state and interrupts masked, and a stack for the task
              // calls.
              cedar_cpu.sr = 0x2700;
              cedar_cpu.a7 = cedar_wram(0x1000);
              for (int pass = 0; pass < 2; ++pass) {
                cedar_task_live_mask = 0;
                cedar_task_threads_reset();
                cedartest::Create(1, SleepsOne);
                cedartest::Create(5, SleepsOne);
                // The ids are copied first, because ending the threads clears them in the table
                // and the check below needs the old ones.
                const int32_t ids[2] = {cedar_task_thread_ids[1], cedar_task_thread_ids[5]};
                EXPECT_EQ(cedar_task_threads[5].sema_id, semas[5]);
                cedar_task_threads_end();
                for (int32_t id : ids) {
                  SceKernelThreadInfo info{};
                  info.size = sizeof info;
                  // An error for the old id shows that the thread is deleted, not merely stopped.
                  EXPECT_LT(sceKernelReferThreadStatus(id, &info), 0) << "pass " << pass;
                }
                EXPECT_EQ(cedar_task_thread_ids[1], 0);
              }
              // After two passes the ids equal those made before the first: threads are made anew
              // each time, semaphores are not.
              EXPECT_EQ(std::vector<int32_t>(cedar_task_semas, cedar_task_semas + kCedarTaskSemas), semas);
            }),
            0);
}

// ---- What the task calls keep ----------------------------------------------------------

void CallsEverything() {
  TaskStack(0);
  // Every register gets a value of its own, so a swap of two would show as well as a loss. The
  // stack pointer and status word keep their real values, as the task goes on running with them.
  Registers want = cedartest::DistinctRegisters(7);
  want[14] = cedar_cpu.a7;
  want[15] = cedar_cpu.sr;
  cedartest::WriteRegisters(want);
  // Holds want by reference, so the changes made to it before a call count in the comparison after
  // it.
  auto same = [&want](const char* call) {
    Registers now = cedartest::ReadRegisters();
    now[15] = want[15];  // the status word is the scheduler's to set after a sleep
    if (now != want) Log().push_back(std::string(call) + " changed a register");
  };
  // d0 is the task number and a0 its routine. Create, wake and kill all use task 2 within one turn
  // of task 0, so it is gone before the scheduler reaches it and logs no line of its own.
  cedar_cpu.d0 = 2, cedar_cpu.a0 = cedar_routine_addr(SleepsOne);
  want[0] = 2, want[8] = cedar_cpu.a0;
  cedar_task_create();
  same("create");
  cedar_task_wake();
  same("wake");
  cedar_task_kill();
  same("kill");
  // For the sleep, d0 is the number of frames, so the expected value changes with it.
  cedar_cpu.d0 = 1;
  want[0] = 1;
  cedar_task_sleep();
  same("sleep");
  Log().push_back("calls done");
  Idle();
}

TEST_F(CedarTasks, EveryRegisterKeepsItsValueAcrossEachTaskCall) {
  ASSERT_EQ(RunScheduler({{0, CallsEverything}}, SchedulerRun{3}), 0);
  // A changed register would have added a line here. The sleep of one frame puts "calls done"
  // after frame 0.
  EXPECT_EQ(Log(), (Lines{"frame 0", "calls done", "frame 1", "frame 2"}));
  EXPECT_EQ(cedar_task_live_mask, 1u);  // task 2 came and went
}

// The status word saved by task calls is one word: a task resumes with the
// one the last call saved, whichever task made it.
void SleepsInUserState() {
  TaskStack(0);
  cedar_set_sr(0x0000);
  cedartest::Sleep(1);
  Log().push_back("A resumes with " + std::to_string(cedar_cpu.sr));
  Idle();
}
void SleepsWithMaskThree() {
  TaskStack(1);
  cedar_set_sr(0x0300);
  Idle();
}

TEST_F(CedarTasks, TheSavedStatusWordIsOneWordForAllTasks) {
  // Task 0 saves 0 and sleeps, then task 1 saves 0x0300 in the same word. Task 0 therefore resumes
  // with 0x0300, which is 768, and not with its own 0.
  ASSERT_EQ(RunScheduler({{0, SleepsInUserState}, {1, SleepsWithMaskThree}}, SchedulerRun{3}), 0);
  EXPECT_EQ(Log(), (Lines{"frame 0", "A resumes with 768", "frame 1", "frame 2"}));
}

// ---- Calls the tables have no room for -----------------------------------------------

void CallsPastTheRecords() {
  TaskStack(0);
  cedartest::Create(8, IdleTask);
  cedartest::Create(0x10003, IdleTask);  // d0 is 16 bits: task 3
  cedartest::Wake(12);
  cedartest::Kill(9);
  cedartest::Wake(6);  // a slot with no task
  // Slot 9 made runnable by hand: passed over, told once.
  wr8(cedar_task_slot(9) + kSlotState, kTaskReady);
  // Task 0 sleeps for good here; task 3, made above, keeps running each frame so that the
  // scheduler has a task to return before.
  cedartest::Sleep(0);
}

TEST_F(CedarTasks, CallsForTasksWithoutARecordDoNothingAndSayWhy) {
  shelltest::Diagnostics diag;
  ASSERT_EQ(RunScheduler({{0, CallsPastTheRecords}}, SchedulerRun{3}), 0);
  EXPECT_EQ(Log(), (Lines{"frame 0", "frame 1", "frame 2"}));
  // Bits 0 and 3 only: the task asked for as 0x10003 was made as 3, and the one asked for as 8 not
  // at all.
  EXPECT_EQ(cedar_task_live_mask, 1u | 1u << 3);
  EXPECT_EQ(rd8(cedar_task_slot(8) + kSlotState), 0);
  EXPECT_EQ(rd8(cedar_task_slot(6) + kSlotState), 0);
  // The slot keeps its ready state, so the scheduler meets it again in later passes.
  EXPECT_EQ(rd8(cedar_task_slot(9) + kSlotState), kTaskReady);
  EXPECT_TRUE(diag.Contains("cedar_task_create: task 8 has no thread"));
  EXPECT_TRUE(diag.Contains("cedar_task_wake: task 12 has no thread"));
  EXPECT_TRUE(diag.Contains("cedar_task_kill: task 9 has no thread"));
  EXPECT_TRUE(diag.Contains("cedar_task_wake: task 6 has no thread; nothing to wake"));
  const std::string& t = diag.text();
  const std::string passed = "slot 9 is runnable but has no task thread";
  ASSERT_NE(t.find(passed), std::string::npos);
  // First and last occurrence coincide, so the message was written once although the run lasted
  // three frames.
  EXPECT_EQ(t.find(passed), t.rfind(passed));
}

}  // namespace
