/*
 * Passes control between one scheduler thread and the task threads by kernel sleeps and wakeups. A
 * start only marks a slot; co_task_run later finds it due, and RunSlot creates or wakes its
 * thread, then sleeps until that task waits, ends or continues elsewhere. Both sides share
 * co_tasks, co_task_current and the tick switch without locks, relying on one sleeping while the
 * other works. co_task_run must be entered before a task can wait or end, since it records the
 * thread to wake.
 */
#include "titles/larch/tasks/scheduler.h"

#include <cstdio>
#include <cstring>

#include "console/kernel.h"
#include "platform/kern.h"
#include "shell/system/debug_print.h"
#include "titles/larch/core/work.h"
#include "titles/larch/port/input.h"
#include "titles/larch/port/main_loop.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/port/sound.h"

CoTask co_tasks[kCoTaskSlots];
uint8_t co_task_current = 0;

namespace {

SceUID g_scheduler = 0;  // the thread that runs co_task_run
CoPassEnd g_pass_end = nullptr;
CoTaskEntry g_continuation = nullptr;  // the running slot goes on with this on a fresh thread

bool Valid(int32_t slot) {
  if (slot >= 0 && slot < kCoTaskSlots) return true;
  FaultPrint("LARCH: no task slot %d (0-7); nothing done\n", int(slot));
  return false;
}

// Drops a slot's thread unless it is the caller's own (a task that replaces
// or kills its own slot runs on).
void Forget(CoTask& t) {
  const SceUID id = t.thread;
  t.thread = 0;
  if (id != 0 && id != sceKernelGetThreadId()) sceKernelTerminateDeleteThread(id);
}

int TaskMain(SceSize args, void* argp) {
  CoTaskEntry entry = nullptr;
  // The kernel copies the argument block for the new thread, so the entry arrives by value and
  // StartThread's local need not outlive the call.
  if (args == sizeof entry) std::memcpy(&entry, argp, sizeof entry);
  if (entry != nullptr) entry();
  // An entry that returns ends its task.
  co_task_end();
}

void MustBeTask(const char* call) {
  // The scheduler's own thread, put to sleep here, would have no one to wake it.
  if (g_scheduler == 0 || sceKernelGetThreadId() == g_scheduler) {
    pf::kern::Fatal("LARCH: %s outside a task", call);
  }
}

// Back to the scheduler; the caller sleeps until it is resumed.
void ToScheduler() {
  sceKernelWakeupThread(g_scheduler);
  sceKernelSleepThread();
}

// A fresh thread for slot n running `entry`.
void StartThread(int32_t n, CoTaskEntry entry) {
  CoTask& t = co_tasks[n];
  Forget(t);
  char name[24];
  std::snprintf(name, sizeof name, "larch_task%d", int(n));
  // At the scheduler's own priority the new thread does not preempt it, so t.thread is stored
  // before the task runs.
  const SceUID id = sceKernelCreateThread(name, TaskMain, sceKernelGetThreadCurrentPriority(), kCoTaskStack, 0,
                                          nullptr);
  if (id < 0 || sceKernelStartThread(id, sizeof entry, &entry) < 0) {
    pf::kern::Fatal("LARCH: the thread of task %d cannot be started (0x%08x)", int(n), unsigned(id));
  }
  t.thread = id;
}

void RunSlot(int32_t n) {
  CoTask& t = co_tasks[n];
  larch_port.tick_enabled = 0;
  co_task_current = uint8_t(n);
  // Kept because kCoRunning overwrites it, and it decides between a fresh thread and a wakeup.
  const uint8_t was = t.state;
  t.state = kCoRunning;
  t.wait = 0;
  if (was == kCoNew) {
    StartThread(n, t.entry);
  } else {
    larch_port.tick_enabled = 1;
    sceKernelWakeupThread(t.thread);
  }
  sceKernelSleepThread();
  // A task that went on elsewhere: its slot's fresh thread runs at once.
  while (g_continuation != nullptr) {
    const CoTaskEntry next = g_continuation;
    g_continuation = nullptr;
    t.entry = next;
    StartThread(n, next);
    sceKernelSleepThread();
  }
}

}  // namespace

void co_task_start(int32_t slot, CoTaskEntry entry) {
  if (!Valid(slot)) return;
  larch_port.tick_enabled = 0;
  CoTask& t = co_tasks[slot];
  Forget(t);
  // A slot above the running one is reached in this same pass, one below it in the next.
  t.state = kCoNew;
  t.wait = 0;
  t.entry = entry;
  larch_port.tick_enabled = 1;
}

void co_task_kill(int32_t slot) {
  if (!Valid(slot)) return;
  larch_port.tick_enabled = 0;
  CoTask& t = co_tasks[slot];
  t.state = kCoFree;
  t.wait = 0;
  Forget(t);
  larch_port.tick_enabled = 1;
}

int32_t co_task_wait(int32_t frames) {
  MustBeTask("a task wait");
  larch_port.tick_enabled = 0;
  CoTask& t = co_tasks[co_task_current];
  t.wait = uint8_t(frames);
  t.state = kCoWaiting;
  // Recorded again because a kill of the task's own slot zeroed it, and RunSlot wakes the thread
  // by this id.
  t.thread = sceKernelGetThreadId();
  ToScheduler();
  return 4;
}

void larch_wait_frames(int32_t frames) {
  // 600 frames become waits of 255, 255 and 90; zero or less returns at once.
  for (; frames > 255; frames -= 255) co_task_wait(255);
  if (frames > 0) co_task_wait(frames);
}

void co_task_end() {
  MustBeTask("a task end");
  larch_port.tick_enabled = 0;
  CoTask& t = co_tasks[co_task_current];
  // The thread deletes itself below, so a later Forget must not find its id.
  if (t.thread == sceKernelGetThreadId()) t.thread = 0;
  t.state = kCoFree;
  sceKernelWakeupThread(g_scheduler);
  sceKernelExitDeleteThread(0);
  __builtin_unreachable();
}

void co_task_continue(CoTaskEntry entry) {
  MustBeTask("a task's continuation");
  CoTask& t = co_tasks[co_task_current];
  if (t.thread == sceKernelGetThreadId()) t.thread = 0;
  // Set before the wakeup, because RunSlot checks it once its sleep returns.
  g_continuation = entry;
  sceKernelWakeupThread(g_scheduler);
  sceKernelExitDeleteThread(0);
  __builtin_unreachable();
}

void co_task_clear_all() {
  co_task_current = 0;
  for (CoTask& t : co_tasks) {
    t.state = kCoFree;
    t.wait = 0;
    Forget(t);
  }
}

void larch_frame_tick() {
  larch_inputs_from_pads();
  // With the tick off the pads are still read, but sound, frame count and waits stand still.
  if (larch_port.tick_enabled == 0) return;
  LarchWork& w = larch_work;
  w.scroll_shown = w.scroll_pos;
  w.scroll_x_shown = uint8_t(w.scroll_x);
  larch_sound_step();
  w.frame_count = uint8_t(w.frame_count + 1);
  w.frame_late = 0;
  for (int32_t n = kCoTaskSlots - 1; n >= 0; --n) {
    CoTask& t = co_tasks[n];
    if ((t.state & 1) == 0) continue;
    // A wait of 1 is due at this tick; 0 wraps to 255 first.
    t.wait = uint8_t(t.wait - 1);
    if (t.wait == 0) t.state = kCoReady;
  }
}

void co_task_run() {
  g_scheduler = sceKernelGetThreadId();
  for (;;) {
    larch_frame_tick();
    for (int32_t n = 0; n < kCoTaskSlots; ++n) {
      if (co_tasks[n].state >= kCoReady) RunSlot(n);
      larch_port.tick_enabled = 1;
    }
    // Runs even after a task sets run state 4, so the last pass still gets its frame's end.
    const bool leave = g_pass_end != nullptr ? g_pass_end() : larch_pass_end();
    if (leave || larch_port.run_state == 4) return;
  }
}

void co_task_set_pass_end(CoPassEnd end) { g_pass_end = end; }

void ResetCoTasksForTests() {
  for (CoTask& t : co_tasks) {
    Forget(t);
    t = CoTask{};
  }
  co_task_current = 0;
  g_pass_end = nullptr;
  g_continuation = nullptr;
}
