// HAZEL's task kernel on a recorded run: which slot runs when, on which
// thread and priority, what the scheduler tells the play code (0xEF87),
// what a yield keeps, and the kernel's corner cases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/kernel.h"
#include "shell/tests/support.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"
#include "titles/hazel/system/work_memory.h"
#include "titles/hazel/tests/task_run.h"

namespace {

// Entries read "pass:what", with the slot number after a task's word: "2:t5" is slot 5 noting "t"
// in the second pass. Whole runs are compared with one list, so both order and absence are tested.
std::vector<std::string> g_log;
int g_pass = 0;
// Set inside Run, because the main thread's id is known only once the kernel runs.
SceUID g_main = 0;

void Note(const std::string& what) { g_log.push_back(std::to_string(g_pass) + ":" + what); }

int Slot() { return hazel_tasks.current_slot; }

// What every task notes: its slot, and that the slot byte, its priority and
// the main thread agree.
void Ran(const char* what) {
  // The slot is read before anything else, and a task calls this again after each wait, so a
  // resume that left another slot's number or priority in place would fail here.
  const int s = Slot();
  Note(std::string(what) + std::to_string(s));
  EXPECT_EQ(hazel_work.Read8(hazel_addr::kTaskSlot), s) << what;
  EXPECT_EQ(sceKernelGetThreadCurrentPriority(), kHazelTaskPriorityBase + s) << what;
  SceKernelThreadInfo info{};
  info.size = sizeof info;
  ASSERT_EQ(sceKernelReferThreadStatus(g_main, &info), 0);
  EXPECT_NE(info.status & PSP_THREAD_RUNNING, PSP_THREAD_RUNNING) << "the main thread runs beside a task";
}

// The count goes up before the schedule call, so everything a pass runs carries its number. Tests
// that call hazel_task_schedule themselves log under 0.
void Passes(int n) {
  for (int i = 0; i < n; ++i) {
    ++g_pass;
    Note("pass");
    hazel_task_schedule();
  }
}

void Loops() {
  for (;;) {
    Ran("t");
    hazel_task_wait(1);
  }
}

// From pass 1 this notes a in pass 1, b in pass 2 and c in pass 5 (2 + 3). The closing wait of 100
// outlasts these short runs, so the entry never returns.
void WaitsOneThenThree() {
  Ran("a");
  hazel_task_wait(1);
  Ran("b");
  hazel_task_wait(3);
  Ran("c");
  hazel_task_wait(100);
}

void WaitsFive() {
  Ran("w");
  hazel_task_wait(5);
  Ran("w");
  hazel_task_wait(100);
}

void Creates3() {
  Ran("c");
  // Each register gets a different value, so a swapped pair would show as well as a lost one. The
  // create into a lower slot yields in the middle of this function, and the values must be back
  // when it goes on.
  hazel_reg_a = 0x11;
  hazel_reg_ix = 0x2222, hazel_reg_iy = 0x3333, hazel_reg_bc = 0x4444, hazel_reg_de = 0x5555, hazel_reg_hl = 0x6666;
  hazel_task_create(3, Loops, 0);
  // The new task ran and changed every register in between.
  EXPECT_EQ(hazel_save_registers().a, 0x11);
  const HazelSavedRegisters r = hazel_save_registers();
  EXPECT_EQ(r.ix, 0x2222);
  EXPECT_EQ(r.iy, 0x3333);
  EXPECT_EQ(r.bc, 0x4444);
  EXPECT_EQ(r.de, 0x5555);
  EXPECT_EQ(r.hl, 0x6666);
  Ran("back");
  hazel_task_wait(100);
}

void Scrambles() {
  Ran("s");
  hazel_reg_a = 0, hazel_reg_ix = hazel_reg_iy = hazel_reg_bc = hazel_reg_de = hazel_reg_hl = 0;
  hazel_task_wait(100);
}

void Creates10() {
  Ran("c");
  hazel_task_create(10, Loops, 0);
  Ran("on");
  hazel_task_wait(100);
}

// Slot 0 lies below any creator, so the create yields, and "back" is noted only after slot 0 has
// run.
void Creates0() {
  Ran("c");
  hazel_task_create(0, Loops, 0);
  Ran("back");
  hazel_task_wait(100);
}

void Second() {
  Ran("second");
  hazel_task_wait(100);
}

// Nothing follows the change: the slot goes on in Second, with 7 as its new argument.
void Changes() {
  Ran("first");
  hazel_task_change(Second, 7);
}

// The suspension spans this task's own wait of 3, which still counts down: suspended in pass 1, it
// resumes the others in pass 4.
void Suspends() {
  Ran("x");
  hazel_task_suspend_others();
  hazel_task_wait(3);
  Ran("x");
  hazel_task_resume_others();
  hazel_task_wait(100);
}

std::string g_name;
void NamesItself() {
  SceKernelThreadInfo info{};
  info.size = sizeof info;
  sceKernelReferThreadStatus(sceKernelGetThreadId(), &info);
  g_name = info.name;
  Ran("n");
  hazel_task_wait(100);
}

// Returns without hazel_task_end, unlike EndsAtOnce, so that the two ways out of an entry can be
// compared.
void Returns() { Ran("r"); }

void EndsAtOnce() {
  Ran("e");
  hazel_task_end();
}

// A slot whose thread was never made holds 0, and one whose creation failed holds a negative
// number. Neither is a thread id, so both count as not alive without asking the kernel.
bool Alive(int id) {
  SceKernelThreadInfo info{};
  info.size = sizeof info;
  return id > 0 && sceKernelReferThreadStatus(id, &info) == 0;
}

class HazelKernel : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    g_pass = 0;
    hazel_clear_static_areas();
    // The picture step only leaves a mark in the log, which shows where in the pass it falls.
    // TearDown must put the real update back, since the hook is global and outlives the test.
    hazel_frame_update_hook = [](int32_t) { Note("update"); };
  }
  void TearDown() override { hazel_frame_update_hook = hazel_frame_update; }
  // Runs `body` on the main thread (priority 32), then kills the tasks.
  void Run(const std::function<void()>& body) {
    EXPECT_EQ(hazeltest::RunTasks([&] {
                g_main = sceKernelGetThreadId();
                body();
              }),
              0);
  }
};

using Log = std::vector<std::string>;

TEST_F(HazelKernel, SlotsRunInOrderWithThePictureAfterSlotFiveOnThreadsOfTheirPriority) {
  Run([] {
    // Created out of order on purpose: the pass goes by slot number, not by order of creation. The
    // main thread's creates only fill the slots, and the tasks start in the first pass.
    for (int s : {13, 6, 0, 5}) hazel_task_create(s, Loops, 0);
    Passes(2);
  });
  EXPECT_EQ(g_log, (Log{"1:pass", "1:t0", "1:t5", "1:update", "1:t6", "1:t13", "2:pass", "2:t0", "2:t5", "2:update",
                        "2:t6", "2:t13"}));
}

// The kernel's corner cases, each a run of a few passes from a few tasks.
TEST_F(HazelKernel, CornerCases) {
  struct Case {
    const char* what;
    std::function<void()> body;
    Log log;
  };
  // A case's log is the full list for its run, so a task that wrongly runs once more fails it just
  // as a missing one does.
  const Case cases[] = {
      {"a wait of 1 resumes in the next pass, a wait of 3 three passes on",
       [] {
         hazel_task_create(1, WaitsOneThenThree, 0);
         Passes(5);
       },
       {"1:pass", "1:a1", "1:update", "2:pass", "2:b1", "2:update", "3:pass", "3:update", "4:pass", "4:update",
        "5:pass", "5:c1", "5:update"}},
      {"slot 8 creating slot 3 yields: slots 4-7 again (a wait counted twice), the picture twice, the creator back "
       "with its registers",
       [] {
         // Slot 3 is below slot 8, so the scan goes back and walks 3 to 7 again before slot 8
         // continues. Slots 4 and 6 are waiting by then and note nothing, but the second walk
         // passes slot 5 again, hence the second update.
         hazel_task_create(8, Creates3, 0);
         hazel_task_create(4, WaitsFive, 0);
         hazel_task_create(6, Scrambles, 0);
         Passes(1);
       },
       {"1:pass", "1:w4", "1:update", "1:s6", "1:c8", "1:t3", "1:update", "1:back8"}},
      {"slot 2 creating slot 10 goes on; slot 10 starts later in the pass",
       [] {
         hazel_task_create(2, Creates10, 0);
         Passes(1);
       },
       {"1:pass", "1:c2", "1:on2", "1:update", "1:t10"}},
      {"creating into slot 0 sets the index to 255: slot 0 starts in the same pass",
       [] {
         // 255 is one below 0 in a byte, so the scan's next step lands on slot 0. The creator is
         // back before the update because slot 4 comes before the picture.
         hazel_task_create(4, Creates0, 0);
         Passes(1);
       },
       {"1:pass", "1:c4", "1:t0", "1:back4", "1:update"}},
      {"a change restarts the slot at its new entry in the same pass, on a new thread",
       [] {
         hazel_task_create(3, Changes, 0);
         Passes(1);
         EXPECT_EQ(hazel_tasks.slots[3].argument, 7);
       },
       {"1:pass", "1:first3", "1:second3", "1:update"}},
      {"slot 12 suspending the others freezes their counts until it resumes them",
       [] {
         // Slot 2 has its turn before slot 12, so its wait of 5 stands still in passes 2, 3 and 4;
         // the resume in pass 4 comes after its turn. It then counts in passes 5 to 9 and wakes in
         // pass 9.
         hazel_task_create(2, WaitsFive, 0);
         hazel_task_create(12, Suspends, 0);
         Passes(9);
       },
       {"1:pass", "1:w2", "1:update", "1:x12", "2:pass", "2:update", "3:pass", "3:update", "4:pass", "4:update",
        "4:x12", "5:pass", "5:update", "6:pass", "6:update", "7:pass", "7:update", "8:pass", "8:update",
        "9:pass", "9:w2", "9:update"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole test, so the log and the pass count are reset here for each
    // case.
    g_log.clear();
    g_pass = 0;
    Run(c.body);
    EXPECT_EQ(g_log, c.log);
  }
}

TEST_F(HazelKernel, KillingACreatedSlotDeletesNoThreadAndKillingAWaitingOneDeletesItsThread) {
  Run([] {
    hazel_task_create(2, Loops, 0);
    hazel_task_kill(2);  // never started
    EXPECT_EQ(hazel_tasks.slots[2].state, kHazelTaskFree);
    EXPECT_EQ(hazel_tasks.slots[2].thread, 0);
    hazel_task_create(2, Loops, 0);
    Passes(1);
    // Copied before the kill, so that the thread itself can be asked about afterwards, whatever
    // the slot then holds.
    const int id = hazel_tasks.slots[2].thread;
    EXPECT_TRUE(Alive(id));
    EXPECT_EQ(hazel_tasks.slots[2].state, kHazelTaskWaiting);
    hazel_task_kill(2);
    EXPECT_FALSE(Alive(id));
    EXPECT_EQ(hazel_tasks.slots[2].state, kHazelTaskFree);
  });
}

TEST_F(HazelKernel, ThreadsAreNamedFromTheirPriorityWithTheNewlineKept) {
  // The lowest and highest slots used here: slot 0 gives GAME_THREAD16 and slot 13 GAME_THREAD29,
  // each with the newline.
  for (int slot : {0, 13}) {
    g_name.clear();
    Run([slot] {
      hazel_task_create(slot, NamesItself, 0);
      Passes(1);
    });
    EXPECT_EQ(g_name, "GAME_THREAD" + std::to_string(slot + 16) + "\n");
  }
}

// The count is lowered before it is tested, in 16 bits: 0 becomes 65535 in the second pass, 1 in
// pass 65536 and 0 in pass 65537, where the task wakes.
TEST_F(HazelKernel, AWaitOfZeroSleeps65536Passes) {
  struct Local {
    static void ZeroWait() {
      Ran("z");
      hazel_task_wait(0);
      Ran("z");
      hazel_task_wait(100);
    }
  };
  Run([] {
    hazel_task_create(0, Local::ZeroWait, 0);
    // Silences the picture's note, which would otherwise add an entry for every one of the 65537
    // passes.
    hazel_frame_update_hook = [](int32_t) {};
    for (int i = 0; i < 65536; ++i) hazel_task_schedule();
    EXPECT_EQ(g_log, (Log{"0:z0"}));
    hazel_task_schedule();
  });
  EXPECT_EQ(g_log, (Log{"0:z0", "0:z0"}));
}

// Slot 1 runs once in three passes although its state still says ready, so that state alone does
// not mean a task will run again.
TEST_F(HazelKernel, AnEntryThatReturnsLeavesItsSlotReadyAndIsNeverWokenAgain) {
  Run([] {
    hazel_task_create(1, Returns, 0);
    hazel_task_create(2, EndsAtOnce, 0);
    Passes(3);
    EXPECT_EQ(hazel_tasks.slots[1].state, kHazelTaskReady);
    EXPECT_EQ(hazel_tasks.slots[2].state, kHazelTaskFree);  // an end frees its slot
  });
  EXPECT_EQ(g_log, (Log{"1:pass", "1:r1", "1:e2", "1:update", "2:pass", "2:update", "3:pass", "3:update"}));
}

TEST_F(HazelKernel, AThreadThatCannotBeCreatedKeepsItsSlotAndIsReportedWithTheSlot) {
  shelltest::Diagnostics diag;
  Run([] {
    // No memory left for a stack.
    std::vector<SceUID> fill;
    // Takes blocks of 16 MiB while they can be had, then halves the size at each refusal down to
    // 256 bytes, so that even scattered gaps are too small for a stack.
    for (SceSize n = 16u << 20; n >= 256;) {
      const SceUID b = sceKernelAllocPartitionMemory(2, "fill", 0, n, nullptr);
      if (b > 0) fill.push_back(b);
      else n /= 2;
    }
    // The create itself needs no thread; the failure comes in the pass that tries to start the
    // slot. The second pass shows that the scheduler carries on with the slot still taken.
    hazel_task_create(5, Loops, 0);
    Passes(2);
    EXPECT_EQ(hazel_tasks.slots[5].state, kHazelTaskReady);
    EXPECT_LT(hazel_tasks.slots[5].thread, 0);
    for (SceUID b : fill) sceKernelFreePartitionMemory(b);
  });
  EXPECT_EQ(g_log, (Log{"1:pass", "1:update", "2:pass", "2:update"}));
  EXPECT_TRUE(diag.Contains("task slot 5: its thread cannot be created")) << diag.text();
}

TEST_F(HazelKernel, TheResetWordAndARestartAskedByATaskEndThePass) {
  struct Local {
    static void Restarts() {
      Ran("r");
      hazel_request_soft_restart();
      ADD_FAILURE() << "a restart returned to its task";
    }
  };
  Run([] {
    hazel_task_create(1, Local::Restarts, 0);
    hazel_task_create(9, Loops, 0);
    // The restart cuts the pass off at slot 1, so neither the update nor slot 9 is in the log for
    // it.
    EXPECT_TRUE(hazel_task_schedule());  // slot 9 is not reached
    // The pending restart and the old tasks are removed first, so that the next true result can
    // come only from the reset word.
    hazel_clear_soft_restart();
    hazel_task_kill_all();
    hazel_task_create(9, Loops, 0);
    hazel_front.reset_request = 0xFFFF;
    EXPECT_TRUE(hazel_task_schedule());  // after the whole pass
    EXPECT_EQ(hazel_tasks.scheduler_index, 0);
  });
  EXPECT_EQ(g_log, (Log{"0:r1", "0:update", "0:t9"}));
}

}  // namespace
