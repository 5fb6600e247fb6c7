// SEQUOIA's task kernel on kernel threads, with a clock task of the test's
// own that counts one tick a pass, as the frame update does in wireless
// play: sleeps by ticks, the idle step, the search order, starts, chains,
// kills, the hand-off back to the main routine, and the schedules that can
// never run anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/kernel.h"
#include "platform/kern.h"
#include "service_test.h"
#include "shell/system/debug_print.h"
#include "titles/sequoia/kernel/tasks.h"

namespace {

using Lines = std::vector<std::string>;

Lines& Log() {
  static Lines log;
  return log;
}
std::string& Faults() {
  static std::string faults;
  return faults;
}
int g_frame = 0;

void Say(const std::string& what) { Log().push_back(what); }
void SayAt(const std::string& what) { Say(what + " " + std::to_string(g_frame)); }
[[noreturn]] void Done() { pf::kern::StopRunFromThread(0); }

// Slot 10: one tick a pass.
void Clock() {
  for (;;) {
    ++g_frame;
    sequoia_task_ticks = 1;
    sequoia_task_sleep(0);
  }
}

struct Start {
  int32_t slot;
  SequoiaTaskEntry entry;
};

// The main routine: init, the starts, the scheduler; after a jump back, what
// it says and the clean-up.
int RunKernel(std::vector<Start> starts) {
  Log().clear();
  Faults().clear();
  g_frame = 0;
  SetDiagnosticSink([](const char* text) { Faults() += text; });
  const int status = svctest::RunOnThread([starts] {
    sequoia_task_init();
    for (const Start& s : starts) sequoia_task_start(s.slot, s.entry);
    sequoia_task_run_main();
    Say("main back in slot " + std::to_string(sequoia_task_current));
    sequoia_tasks_kill_all();
  });
  SetDiagnosticSink(nullptr);
  return status;
}

// ---- Time -------------------------------------------------------------------------------

TEST(SequoiaTasks, TheIdleStepAddsATickOnEverySecondPassWithNothingPending) {
  struct Case {
    int32_t enabled, ticks;
    std::vector<int32_t> seen;  // what three passes work with
  };
  const Case cases[] = {
      {1, 0, {0, 1, 1}},   // the second pass adds one, and works with it
      {1, -2, {-2, -1, -1}},
      {1, 3, {3, 3, 3}},   // ticks pending: no idle count
      {0, 0, {0, 0, 0}},   // the scheduler off: none
  };
  for (const Case& c : cases) {
    sequoia_task_enabled = c.enabled;
    sequoia_task_ticks = c.ticks;
    int32_t idle = 0;
    std::vector<int32_t> seen;
    for (int i = 0; i < 3; ++i) seen.push_back(sequoia_tick_step(&idle));
    EXPECT_EQ(seen, c.seen) << "enabled " << c.enabled << " ticks " << c.ticks;
  }
}

void SleepsThreeThenOne() {
  SayAt("A");
  sequoia_task_sleep(3);
  SayAt("A");
  sequoia_task_sleep(1);
  SayAt("A");
  sequoia_task_sleep(0);
  SayAt("A");
  Done();
}

TEST(SequoiaTasks, ASleepOfNLastsNTicks) {
  ASSERT_EQ(RunKernel({{10, Clock}, {0, SleepsThreeThenOne}}), 0);
  EXPECT_EQ(Log(), (Lines{"A 0", "A 3", "A 4", "A 5"}));
}

int g_wakes = 0;
void SleepsWithoutAClock() {
  for (; g_wakes < 3; ++g_wakes) sequoia_task_sleep(5);
  Say("woke " + std::to_string(g_wakes) + " times");
  Done();
}

TEST(SequoiaTasks, WithNothingRunnableTheIdleStepWakesSleepersWithoutAFrame) {
  g_wakes = 0;
  ASSERT_EQ(RunKernel({{3, SleepsWithoutAClock}}), 0);
  EXPECT_EQ(Log(), (Lines{"woke 3 times"}));
}

// ---- The search order -------------------------------------------------------------------

template <int N>
void SaysEachFrame() {
  for (;;) {
    SayAt(std::to_string(N));
    if (g_frame == 2) Done();
    sequoia_task_sleep(1);
  }
}

TEST(SequoiaTasks, TheSearchWrapsAfterSlot13AndTriesTheRunningSlotLast) {
  ASSERT_EQ(RunKernel({{10, Clock}, {2, SaysEachFrame<2>}, {13, SaysEachFrame<13>}, {0, SaysEachFrame<0>}}), 0);
  // First from slot 0 up; then after the clock (slot 10): 13, 0, 2.
  EXPECT_EQ(Log(), (Lines{"0 0", "2 0", "13 1", "0 1", "2 1", "13 2"}));
}

void Yields() {
  Say("2");
  sequoia_task_schedule();
  Say("2 again");
  sequoia_task_schedule();
  Say("2 alone");
  Done();
}
void RunsOnce() {
  Say("9");
  sequoia_task_end();
}

TEST(SequoiaTasks, AScheduleResumesTheOtherRunnableTasksBeforeTheCallerAndTheCallerWhenAlone) {
  ASSERT_EQ(RunKernel({{2, Yields}, {9, RunsOnce}}), 0);
  EXPECT_EQ(Log(), (Lines{"2", "9", "2 again", "2 alone"}));
}

// ---- Starts, chains, kills ------------------------------------------------------------

SceUID g_first_thread = 0;
bool ThreadExists(SceUID id) {
  SceKernelThreadInfo info{};
  info.size = 0;
  return sceKernelReferThreadStatus(id, &info) >= 0;
}
void OldBody() {
  g_first_thread = sceKernelGetThreadId();
  Say("old");
  sequoia_task_sleep(5);
  Say("old after its sleep");
}
void NewBody() {
  SceKernelThreadInfo info{};
  info.size = sizeof info;
  sceKernelReferThreadStatus(sceKernelGetThreadId(), &info);
  Say(std::string("new, ") + (sceKernelGetThreadId() != g_first_thread ? "another thread" : "the old thread") +
      " of " + std::to_string(info.stackSize) + " bytes");
  Done();
}
void Restarts() {
  sequoia_task_sleep(0);
  EXPECT_EQ(sequoia_task_start(1, NewBody), 1);
  Say(std::string("old thread ") + (ThreadExists(g_first_thread) ? "left" : "gone"));
  sequoia_task_end();
}

TEST(SequoiaTasks, StartingABusySlotKillsItsTaskFirstAndTheEntryBeginsOnAFreshThread) {
  ASSERT_EQ(RunKernel({{10, Clock}, {1, OldBody}, {2, Restarts}}), 0);
  EXPECT_EQ(Log(), (Lines{"old", "old thread gone", "new, another thread of 4096 bytes"}));
}

int g_chains = 0;
void Chains() {
  int32_t on_stack = ++g_chains;
  Say("entry " + std::to_string(on_stack) + " on thread " + (sceKernelGetThreadId() == g_first_thread ? "1" : "new"));
  if (g_chains == 1) g_first_thread = sceKernelGetThreadId();
  if (g_chains == 3) Done();
  sequoia_task_chain(Chains);
}

TEST(SequoiaTasks, AChainRestartsTheTaskAtItsEntryAtOnce) {
  g_chains = 0;
  g_first_thread = 0;
  ASSERT_EQ(RunKernel({{10, Clock}, {5, Chains}}), 0);
  EXPECT_EQ(Log(), (Lines{"entry 1 on thread new", "entry 2 on thread new", "entry 3 on thread new"}));
  EXPECT_EQ(g_frame, 0);  // no other task ran between
}

void KillsAllThenSleeps() {
  sequoia_tasks_kill_all();
  Say("sleep gives " + std::to_string(sequoia_task_sleep(5)) + ", enabled " + std::to_string(sequoia_task_enabled));
  Done();
}

TEST(SequoiaTasks, AfterKillAllASleepDoesNothingAndGivesZero) {
  ASSERT_EQ(RunKernel({{4, KillsAllThenSleeps}, {10, Clock}}), 0);
  EXPECT_EQ(Log(), (Lines{"sleep gives 0, enabled 0"}));
}

TEST(SequoiaTasks, StartRefusesSlotsOutside0To13AndKillLeavesThemAlone) {
  sequoia_task_init();
  EXPECT_EQ(sequoia_task_start(-1, RunsOnce), -1);
  EXPECT_EQ(sequoia_task_start(-5, RunsOnce), -1);
  EXPECT_EQ(sequoia_task_start(14, RunsOnce), -1);
  EXPECT_EQ(sequoia_task_start(13, RunsOnce), 13);
  sequoia_task_kill(-1);
  sequoia_task_kill(14);
  sequoia_task_kill(-7);
  for (int32_t n = 0; n < kSequoiaTaskSlots; ++n) EXPECT_EQ(sequoia_task_slots[n].state, n == 13 ? 1 : 0) << n;
  sequoia_task_init();
}

// A task that kills its own slot runs on to its next sleep, and ends there:
// its slot stays free, or runs the entry it was started with anew.
void KillsItself() {
  sequoia_task_kill(6);
  Say("runs on, slot state " + std::to_string(sequoia_task_slots[6].state));
  sequoia_task_sleep(1);
  Say("after the sleep");
}
void WatchesSlot6() {
  sequoia_task_sleep(3);
  Say("slot 6 state " + std::to_string(sequoia_task_slots[6].state));
  Done();
}
void StartsItselfAnew() {
  Say("old body");
  sequoia_task_start(6, NewBody);
  sequoia_task_sleep(1);
  Say("old body after the sleep");
}

TEST(SequoiaTasks, ATaskThatKillsItsOwnSlotEndsAtItsNextSleep) {
  ASSERT_EQ(RunKernel({{10, Clock}, {6, KillsItself}, {7, WatchesSlot6}}), 0);
  EXPECT_EQ(Log(), (Lines{"runs on, slot state 0", "slot 6 state 0"}));
  g_first_thread = 0;
  ASSERT_EQ(RunKernel({{10, Clock}, {6, StartsItselfAnew}}), 0);
  EXPECT_EQ(Log(), (Lines{"old body", "new, another thread of 4096 bytes"}));
}

// ---- The hand-off to the main routine -----------------------------------------------------

void JumpsBack() {
  Say("4 jumps");
  sequoia_task_jump_main();
}
void RunsEachPass() {
  for (;;) {
    Say("6 runs");
    sequoia_task_sleep(0);
  }
}

TEST(SequoiaTasks, AJumpBackLetsTheOtherRunnableTasksRunOnceThenTheMainRoutineGoesOnInTheSlot) {
  ASSERT_EQ(RunKernel({{4, JumpsBack}, {6, RunsEachPass}}), 0);
  EXPECT_EQ(Log(), (Lines{"4 jumps", "6 runs", "main back in slot 4"}));
}

// ---- Schedules that can never run anything ---------------------------------------------------

void EndsAlone() { sequoia_task_end(); }
void SleepsWithTheSchedulerOff() {
  sequoia_task_enabled = 0;
  sequoia_task_end();
}
void SleepsLong() { sequoia_task_sleep(100); }

TEST(SequoiaTasks, AScheduleThatCanNeverRunAnythingNamesTheSlotsAndEndsTheModule) {
  EXPECT_EQ(RunKernel({{2, EndsAlone}}), pf::kern::kExitFatal);
  EXPECT_NE(Faults().find("SEQUOIA: no task can run (ticks 0, scheduler on)"), std::string::npos) << Faults();
  EXPECT_NE(Faults().find("slot  2: state 0 wait 0"), std::string::npos) << Faults();
  // Off with only a sleeper: no tick can come.
  EXPECT_EQ(RunKernel({{2, SleepsLong}, {9, SleepsWithTheSchedulerOff}}), pf::kern::kExitFatal);
  EXPECT_NE(Faults().find("scheduler off"), std::string::npos) << Faults();
  EXPECT_NE(Faults().find("slot  2: state 2 wait 100"), std::string::npos) << Faults();
}

}  // namespace
