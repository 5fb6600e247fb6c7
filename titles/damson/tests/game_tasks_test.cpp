// The game tasks: when each task runs relative to the main loop's schedules,
// in which order, on which thread, and what happens to ended, restarted,
// killed and failed tasks.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/kernel.h"
#include "shell/tests/support.h"
#include "titles/damson/flow/game_tasks.h"

namespace {

// Each entry is the schedule number, a colon and the note, so one comparison of the whole list
// checks both the order of the tasks and the schedule each ran in.
std::vector<std::string> g_log;
int g_schedule = 0;  // the schedule being run
bool g_in_schedule = false;

void Note(const std::string& what) { g_log.push_back(std::to_string(g_schedule) + ":" + what); }

// Runs `n` schedules as the main loop does.
void Schedules(int n) {
  for (int i = 0; i < n; ++i) {
    ++g_schedule;
    // The flag is up only while gtask_schedule runs, which lets Looping detect a run at any other
    // time.
    g_in_schedule = true;
    gtask_schedule();
    g_in_schedule = false;
  }
}

// Finds the slot by comparing the calling thread's id with the ids in the slots; -1 means that the
// caller is on no slot's thread.
int CurrentSlot() {
  const int id = sceKernelGetThreadId();
  for (int s = 0; s < kGameTaskSlots; ++s) {
    if (game_tasks.slots[s].thread == id) return s;
  }
  return -1;
}

// A task that says which slot it is on, each frame, for ever.
void Looping() {
  for (;;) {
    const int s = CurrentSlot();
    Note("task" + std::to_string(s));
    EXPECT_TRUE(g_in_schedule) << "a task ran outside the scheduler's call";
    // A larger number is a less urgent priority in this kernel, so slot 0 comes before slot 3.
    EXPECT_EQ(sceKernelGetThreadCurrentPriority(), kGameTaskPriority + s);
    gtask_wait(1);
  }
}

void WaitsThree() {
  Note("before");
  gtask_wait(3);
  Note("after");
  // The long wait parks the task past the few schedules a test runs, so the entry neither returns
  // nor logs again.
  gtask_wait(100);
}

void EndsAtOnce() {
  Note("ends");
  gtask_end();
}

void EndsLater() {
  Note("first");
  gtask_wait(1);
  Note("ends");
  gtask_end();
}

void Second() {
  Note("second");
  gtask_wait(100);
}

void Restarts() {
  Note("first");
  gtask_wait(1);
  gtask_restart(Second);
}

std::string g_name;
void NamesItself() {
  SceKernelThreadInfo info{};
  info.size = sizeof info;
  sceKernelReferThreadStatus(sceKernelGetThreadId(), &info);
  g_name = info.name;
  gtask_wait(100);
}

// Slots without a thread hold 0, so 0 counts as not alive and is never passed to the kernel.
bool Alive(int id) {
  SceKernelThreadInfo info{};
  info.size = sizeof info;
  return id != 0 && sceKernelReferThreadStatus(id, &info) == 0;
}

class GameTasksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    g_schedule = 0;
  }
  // Runs `body` on a main loop thread of priority 32, then kills the tasks.
  void Run(const std::function<void()>& body) {
    // The body's own checks see the slots as the last schedule left them, because the remaining
    // tasks, some of which never end, are killed only afterwards.
    EXPECT_EQ(shelltest::RunInKernel([&] {
                gtask_init();
                body();
                gtask_kill_all();
              }),
              0);
  }
};

TEST_F(GameTasksTest, StartedTasksRunInSlotOrderWithinOneScheduleAtTheirPriorities) {
  Run([] {
    // The start order differs from the slot order, so the expected log cannot come from the order
    // of the starts.
    for (int s : {3, 1, 0, 2}) gtask_start(s, Looping);
    Schedules(2);
  });
  EXPECT_EQ(g_log, (std::vector<std::string>{"1:task0", "1:task1", "1:task2", "1:task3", "2:task0", "2:task1",
                                             "2:task2", "2:task3"}));
}

TEST_F(GameTasksTest, AWaitOfThreeFramesRunsAgainInTheThirdScheduleAfter) {
  Run([] {
    gtask_start(0, WaitsThree);
    // The wait begins in schedule 1 and 1 + 3 = 4; the fifth schedule shows that nothing more is
    // logged.
    Schedules(5);
  });
  EXPECT_EQ(g_log, (std::vector<std::string>{"1:before", "4:after"}));
}

TEST_F(GameTasksTest, EndedTasksAreDeletedInTheirScheduleOrTheNext) {
  Run([] {
    gtask_start(0, EndsAtOnce);
    gtask_start(1, EndsLater);
    Schedules(1);
    EXPECT_EQ(game_tasks.slots[0].thread, 0) << "ended in its first run: deleted in the same schedule";
    // The id is kept here because the slot's own field is 0 once the thread is deleted.
    const int later = game_tasks.slots[1].thread;
    EXPECT_TRUE(Alive(later));
    Schedules(1);  // it ends here...
    // The slot's state turns free one schedule before its thread goes, so the two are checked
    // separately.
    EXPECT_EQ(game_tasks.slots[1].state, GameTaskSlot::kFree);
    EXPECT_TRUE(Alive(later));
    Schedules(1);  // ... and is deleted here
    EXPECT_FALSE(Alive(later));
    EXPECT_EQ(game_tasks.slots[1].thread, 0);
    EXPECT_EQ(game_tasks.thread_count, 0);
  });
  EXPECT_EQ(g_log, (std::vector<std::string>{"1:ends", "1:first", "2:ends"}));
}

TEST_F(GameTasksTest, ARestartRunsTheNewEntryOnANewThreadWithinTheNextSchedule) {
  int before = 0, after = 0;
  Run([&] {
    gtask_start(0, Restarts);
    Schedules(1);
    before = game_tasks.slots[0].thread;
    // Schedule 2 makes the restart call and schedule 3 logs the new entry.
    Schedules(2);
    after = game_tasks.slots[0].thread;
    EXPECT_FALSE(Alive(before));
  });
  EXPECT_NE(before, after);
  EXPECT_EQ(g_log, (std::vector<std::string>{"1:first", "3:second"}));
}

TEST_F(GameTasksTest, ThreadsAreNamedByTheLiveCount) {
  Run([] {
    gtask_start(2, NamesItself);
    Schedules(1);
  });
  // The slot is 2 but the name says 1, the number of live threads; the newline is part of the
  // name.
  EXPECT_EQ(g_name, "GAME_THREAD 1\n");
}

TEST_F(GameTasksTest, AStartOnABusySlotDoesNothing) {
  Run([] {
    gtask_start(0, WaitsThree);
    // Tries the slot before its task has first run; the later start tries it during the wait.
    // Either one taking effect would log "ends".
    gtask_start(0, EndsAtOnce);
    Schedules(1);
    gtask_start(0, EndsAtOnce);
    Schedules(1);
  });
  EXPECT_EQ(g_log, (std::vector<std::string>{"1:before"}));
}

TEST_F(GameTasksTest, KillEndsATaskAtOnceAndFreesItsSlot) {
  Run([] {
    gtask_start(1, Looping);
    Schedules(1);
    const int id = game_tasks.slots[1].thread;
    gtask_kill(1);
    EXPECT_FALSE(Alive(id));
    EXPECT_EQ(game_tasks.slots[1].state, GameTaskSlot::kFree);
    EXPECT_EQ(game_tasks.thread_count, 0);
    // These two add no entry but advance the counter to 3, hence the 4 in the expected log.
    Schedules(2);
    gtask_start(1, EndsAtOnce);  // the slot is free again
    Schedules(1);
  });
  EXPECT_EQ(g_log, (std::vector<std::string>{"1:task1", "4:ends"}));
}

TEST_F(GameTasksTest, AThreadThatCannotBeCreatedFreesItsSlotAndIsReported) {
  shelltest::Diagnostics diag;
  Run([] {
    // Set within the body, after Run has called gtask_init and before the start that is to fail.
    game_tasks.slots[1].prio_value = 200;  // no valid priority
    gtask_start(1, Looping);
    Schedules(2);
    EXPECT_EQ(game_tasks.slots[1].state, GameTaskSlot::kFree);
    EXPECT_EQ(game_tasks.slots[1].thread, 0);
    EXPECT_EQ(game_tasks.thread_count, 0);
  });
  EXPECT_TRUE(g_log.empty());
  EXPECT_TRUE(diag.Contains("game task 1: its thread cannot be created")) << diag.text();
}

}  // namespace
