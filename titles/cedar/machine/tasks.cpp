/*
 * Runs emulated tasks as kernel threads that pass control back and forth with one scheduler loop.
 * cedar_task_create fills a slot in work RAM and makes a thread that does not run yet;
 * cedar_task_scheduler picks the lowest runnable slot, starts or resumes its thread and blocks on
 * the task's semaphore. cedar_task_sleep and cedar_task_exit set run_state and signal that
 * semaphore, upon which the scheduler suspends or ends the thread. The semaphores have to be
 * created before the tasks, as each record copies its semaphore's id.
 */
#include "titles/cedar/machine/tasks.h"

#include <cstdio>

#include "console/kernel.h"
#include "shell/system/debug_print.h"
#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/controller.h"
#include "titles/cedar/machine/frame.h"

CedarTaskThread cedar_task_threads[kCedarTaskThreads];
int32_t cedar_task_thread_ids[kCedarTaskThreads];
uint32_t cedar_task_live_mask = 0;
int32_t cedar_task_semas[kCedarTaskSemas];
CedarTaskThread* cedar_task_current = nullptr;
uint16_t cedar_saved_sr = 0;
uint32_t cedar_current_thread_word = 0;
int32_t cedar_scheduler_state = 0;
void (*cedar_scheduler_frame)() = cedar_frame;

namespace {

int32_t g_scan_counter = 0;
// Slots found runnable without a thread, each reported once.
uint32_t g_reported_slots = 0;

// The task number of a call (d0's low 16 bits), or -1 with a diagnostic
// when it has no thread record: a call above 7 would reach past the
// records and the slots.
int32_t CallTask(const char* call) {
  const int32_t n = int32_t(cedar_cpu.d0 & 0xffff);
  if (n < kCedarTaskThreads) return n;
  DebugPrint("%s: task %d has no thread; the call does nothing\n", call, int(n));
  return -1;
}

uint32_t SlotOfRunning() { return rd32(cedar_wram(kWrRunningSlot)); }

// The entry of every task thread: the task's entry routine, found by the
// thread's record; a task that returns from it ends.
int TaskThreadEntry(SceSize, void*) {
  const SceUID self = sceKernelGetThreadId();
  for (int n = 0; n < kCedarTaskThreads; ++n) {
    if (cedar_task_thread_ids[n] == self) {
      // The id was recorded at creation, before the scheduler could start the thread, so the
      // search finds it. kSlotEntry still holds the routine at this point; the task's first sleep
      // overwrites it.
      cedar_routine_at(rd32(cedar_task_slot(n) + kSlotEntry))();
      break;
    }
  }
  cedar_task_exit();
}

// `entry` goes into the name only: the thread starts in TaskThreadEntry, which reads the routine
// from the slot.
int32_t ThreadCreate(uint32_t entry) {
  char name[32];
  // The system's format repeats the 0 flag ("%00000008x"), which pads the same.
  std::snprintf(name, sizeof name, "cedar-thread (0x%08x)", unsigned(entry));
  return sceKernelCreateThread(name, TaskThreadEntry, kCedarTaskPriority, kCedarTaskStackBytes, 0, nullptr);
}

void EndThread(int n) {
  sceKernelTerminateThread(cedar_task_thread_ids[n]);
  sceKernelDeleteThread(cedar_task_thread_ids[n]);
  cedar_task_live_mask &= ~(1u << n);
  cedar_task_thread_ids[n] = 0;
}

// Whether the scheduler can run slot n: tasks 0-7 with a thread. A slot the
// program made runnable otherwise is passed over.
bool HasThread(int n) {
  if (n < kCedarTaskThreads && (cedar_task_live_mask & (1u << n)) != 0) return true;
  if (!(g_reported_slots & (1u << n))) {
    g_reported_slots |= 1u << n;
    DebugPrint("cedar scheduler: slot %d is runnable but has no task thread; passed over\n", n);
  }
  return false;
}

// Runs in the scheduler once a task has reported kRunEnded, and frees its thread, id, live bit and
// slot. The record is wiped last because its task number and thread id are needed until then.
void EndHandling() {
  cedar_saved_sr = cedar_cpu.sr;
  // 0x2700 masks interrupts in the emulated status register while thread and slot change; 0x2000
  // lets them in again.
  cedar_set_sr(0x2700);
  const int n = cedar_task_current->task;
  sceKernelTerminateThread(cedar_task_current->thread_id);
  sceKernelDeleteThread(cedar_task_current->thread_id);
  cedar_task_live_mask &= ~(1u << n);
  cedar_task_thread_ids[n] = 0;
  wr8(SlotOfRunning() + kSlotState, kTaskFree);
  cedar_set_sr(0x2000);
  *cedar_task_current = CedarTaskThread{};
}

}  // namespace

void cedar_task_slot_address() {
  const uint32_t n = cedar_cpu.d0 & 0xffff;
  cedar_cpu.a1 = cedar_wram(kWrTaskSlots) + kCedarTaskSlotBytes * n;
  set_w(cedar_cpu.d0, kCedarTaskSlotBytes * n);
}

int32_t cedar_task_semaphore(int32_t n) { return n >= 0 && n < kCedarTaskSemas ? cedar_task_semas[n] : -1; }

int cedar_task_semas_create() {
  for (int n = 0; n < kCedarTaskSemas; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "cedar -sema (%02d)", n);
    cedar_task_semas[n] = sceKernelCreateSema(name, 0, 0, 1, nullptr);
  }
  return 1;
}

void cedar_task_threads_reset() {
  for (CedarTaskThread& r : cedar_task_threads) r = CedarTaskThread{};
  g_reported_slots = 0;
}

void cedar_task_create() {
  cedar_regs_push_all();
  if (const int32_t n = CallTask("cedar_task_create"); n >= 0) {
    // The slot is taken over as the program does; said, so that runs can
    // show that no task is made over a live one.
    if (cedar_task_live_mask & (1u << n)) DebugPrint("cedar_task_create: task %d is live; its slot is taken over\n", int(n));
    cedar_saved_sr = cedar_cpu.sr;
    cedar_set_sr(0x2700);
    cedar_task_live_mask |= 1u << n;
    const uint32_t entry = cedar_cpu.a0;
    const int32_t id = ThreadCreate(entry);
    cedar_task_thread_ids[n] = id;
    // kRunNotStarted makes the scheduler start the thread instead of resuming it; the task does
    // not run until its slot is picked.
    cedar_task_threads[n] = {kRunNotStarted, n, id, cedar_task_semaphore(n)};
    const uint32_t slot = cedar_task_slot(n);
    wr8(slot + kSlotState, kTaskCreated);
    wr8(slot + kSlotCount, 0);
    wr32(slot + kSlotEntry, entry);
    cedar_set_sr(cedar_saved_sr);
  }
  cedar_regs_pop_all();
}

void cedar_task_kill() {
  cedar_regs_push_all();
  if (const int32_t n = CallTask("cedar_task_kill"); n >= 0) {
    cedar_saved_sr = cedar_cpu.sr;
    cedar_set_sr(0x2700);
    if (cedar_task_thread_ids[n] != 0) EndThread(n);
    wr8(cedar_task_slot(n) + kSlotState, kTaskFree);
    cedar_set_sr(cedar_saved_sr);
  }
  cedar_regs_pop_all();
}

void cedar_task_sleep() {
  cedar_regs_push_all();
  cedar_saved_sr = cedar_cpu.sr;
  cedar_set_sr(0x2700);
  const uint32_t slot = SlotOfRunning();
  // Only the low byte counts: 0, and so 0x100 too, suspends the task until cedar_task_wake, as the
  // ticks pass over that state.
  const uint8_t frames = uint8_t(cedar_cpu.d0);
  wr8(slot + kSlotState, frames != 0 ? kTaskSleeping : kTaskSuspended);
  wr8(slot + kSlotCount, frames);
  wr32(slot + kSlotUsp, cedar_cpu.usp);
  wr16(slot + kSlotSr, cedar_cpu.sr);
  wr32(slot + kSlotEntry, cedar_current_thread_word);
  cedar_set_sr(0x2000);
  // Has to be set before the signal, since the scheduler reads it as soon as its wait ends.
  cedar_task_current->run_state = kRunYielded;
  // The scheduler outranks the task: it runs at once and suspends this
  // thread inside the signal; the task goes on from here when resumed.
  sceKernelSignalSema(cedar_task_current->sema_id, 1);
  cedar_regs_pop_all();
}

void cedar_task_wake() {
  cedar_regs_push_all();
  if (const int32_t n = CallTask("cedar_task_wake"); n >= 0) {
    if (!(cedar_task_live_mask & (1u << n))) {
      DebugPrint("cedar_task_wake: task %d has no thread; nothing to wake\n", int(n));
    } else {
      cedar_saved_sr = cedar_cpu.sr;
      cedar_set_sr(0x2700);
      // Cuts a timed sleep short as well as ending a suspension. The thread itself goes on when
      // the scheduler next picks the slot.
      wr8(cedar_task_slot(n) + kSlotState, kTaskReady);
      wr8(cedar_task_slot(n) + kSlotCount, 0);
      cedar_set_sr(cedar_saved_sr);
    }
  }
  cedar_regs_pop_all();
}

void cedar_task_exit() {
  cedar_task_current->run_state = kRunEnded;
  sceKernelSignalSema(cedar_task_current->sema_id, 1);
  // The scheduler ends this thread before it runs again.
  for (;;) sceKernelSleepThread();
}

void cedar_task_tick_sleepers() {
  wr8(cedar_wram(kWrSchedulerByte), 0x88);
  for (int n = 0; n < kCedarTaskSlots; ++n) {
    const uint32_t slot = cedar_task_slot(n);
    if (rd8(slot + kSlotState) != kTaskSleeping) continue;
    // A sleep of 1 is ready at the first tick, one of 3 at the third. A count of 0 would wrap to
    // 255, but cedar_task_sleep stores 0 only together with kTaskSuspended.
    const uint8_t count = uint8_t(rd8(slot + kSlotCount) - 1);
    wr8(slot + kSlotCount, count);
    if (count == 0) wr8(slot + kSlotState, kTaskReady);
  }
}

int cedar_task_scheduler() {
  CedarCpuState& c = cedar_cpu;
  for (;;) {
    c.a7 = cedar_wram(kWrSchedulerStack);
    cedar_cdq_step();
    cedar_pad_update();
    wr8(cedar_wram(kWrSchedulerByte), 0);
    int n = 0;
    for (; n < kCedarTaskSlots; ++n) {
      cedar_set_sr(0x2700);
      // The mask 3 covers kTaskCreated and kTaskReady. On a find the loop is left with interrupts
      // still masked, so the slot is marked as running before the status word is set again below.
      if ((rd8(cedar_task_slot(n) + kSlotState) & 3) != 0 && HasThread(n)) break;
      cedar_set_sr(0x2000);
    }
    ++g_scan_counter;
    if (n == kCedarTaskSlots) {
      cedar_scheduler_frame();
      continue;
    }
    const uint32_t slot = cedar_task_slot(n);
    wr32(cedar_wram(kWrRunningSlot), slot);
    const uint8_t old = rd8(slot + kSlotState);
    wr8(slot + kSlotState, kTaskRunning);
    wr8(slot + kSlotCount, 0);
    // kTaskCreated means a first run, which has no saved stack pointer and starts with status 0. A
    // ready task gets back the usp its sleep stored.
    if (old & 1) {
      cedar_set_sr(0);
    } else {
      c.usp = rd32(slot + kSlotUsp);
      cedar_set_sr(cedar_saved_sr);
    }
    CedarTaskThread& r = cedar_task_threads[n];
    cedar_task_current = &r;
    // Tested only after a slot was picked, so the loop returns with that slot marked as running
    // and its thread neither started nor resumed.
    if (cedar_scheduler_state != 0) return 0;
    if (r.run_state == kRunNotStarted) sceKernelStartThread(r.thread_id, 0, nullptr);
    else if (r.run_state == kRunYielded) sceKernelResumeThread(r.thread_id);
    // The thread has a lower priority than the scheduler, so it runs only once the wait below
    // blocks; the state it sets there is not overwritten by this line.
    r.run_state = kRunRunning;
    sceKernelWaitSema(r.sema_id, 1, nullptr);
    // Without the suspend, the yielded thread would run on whenever the scheduler blocks, for
    // instance on the next task's semaphore.
    if (r.run_state == kRunYielded) sceKernelSuspendThread(r.thread_id);
    else if (r.run_state == kRunEnded) EndHandling();
  }
}

void cedar_task_threads_end() {
  for (int n = 0; n < kCedarTaskThreads; ++n) {
    if (cedar_task_live_mask & (1u << n)) {
      sceKernelTerminateThread(cedar_task_thread_ids[n]);
      sceKernelDeleteThread(cedar_task_thread_ids[n]);
    }
    cedar_task_thread_ids[n] = 0;
  }
}

void cedar_tasks_reset_for_tests() {
  // The ids are dropped here without deleting the semaphores or ending the threads.
  for (int32_t& s : cedar_task_semas) s = 0;
  for (int32_t& id : cedar_task_thread_ids) id = 0;
  cedar_task_live_mask = 0;
  cedar_task_threads_reset();
  cedar_task_current = nullptr;
  cedar_scheduler_state = 0;
  cedar_scheduler_frame = cedar_frame;
}
