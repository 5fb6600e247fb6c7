#include "titles/sequoia/kernel/tasks.h"

#include <cstdio>
#include <cstring>

#include "console/kernel.h"
#include "platform/kern.h"
#include "shell/system/debug_print.h"
#include "titles/sequoia/module_record.h"

SequoiaTaskSlot sequoia_task_slots[kSequoiaTaskSlots];
SequoiaTaskContext sequoia_task_contexts[kSequoiaTaskSlots];
int32_t sequoia_task_ticks = 0;
int32_t sequoia_task_enabled = 0;
int32_t sequoia_task_current = -1;
int32_t sequoia_task_next = 0;

namespace {

SceUID g_main_thread = 0;  // the thread that entered the scheduler
int g_priority = 32;       // the tasks' threads'

bool InRange(int32_t n) { return n >= 0 && n < kSequoiaTaskSlots; }

int TaskThreadMain(SceSize args, void* argp) {
  if (args == sizeof(uint32_t)) {
    uint32_t raw = 0;
    std::memcpy(&raw, argp, sizeof raw);
    const auto entry = pf::RoutineRef<void()>::FromRaw(raw);
    if (entry) entry();
  }
  // Entries loop, chain or end; one that returns ends its task.
  sequoia_task_end();
}

SceUID NewThread(int32_t n, pf::RoutineRef<void()> entry) {
  char name[32];
  std::snprintf(name, sizeof name, "sequoia_task%02d", int(n));
  const SceUID id = sceKernelCreateThread(name, TaskThreadMain, g_priority, kSequoiaTaskStack, 0, nullptr);
  uint32_t raw = entry.raw();
  if (id < 0 || sceKernelStartThread(id, sizeof raw, &raw) < 0) {
    pf::kern::Fatal("SEQUOIA: the thread of task %d cannot be started (0x%08x)", int(n), unsigned(id));
  }
  return id;
}

// Drops the thread of a context unless it is the caller's or the main
// routine's (which a reset's jump left in the slot).
void DropThread(SequoiaTaskContext& context) {
  const SceUID id = context.thread;
  context = SequoiaTaskContext{};
  if (id != 0 && id != sceKernelGetThreadId() && id != g_main_thread) sceKernelTerminateDeleteThread(id);
}

// End and chain drop the caller's thread, which must be a task's.
void MustBeTask(const char* call) {
  if (sceKernelGetThreadId() == g_main_thread) pf::kern::Fatal("SEQUOIA: %s called by the main routine", call);
}

bool OwnsRunningSlot() {
  const int32_t c = sequoia_task_current;
  return InRange(c) && sequoia_task_contexts[c].thread == sceKernelGetThreadId();
}

// Nothing can ever run again: no runnable slot, and no sleeper that time
// could wake (none, or the scheduler off with no tick pending).
[[noreturn]] void Stuck() {
  FaultPrint("SEQUOIA: no task can run (ticks %d, scheduler %s)\n", int(sequoia_task_ticks),
             sequoia_task_enabled == 1 ? "on" : "off");
  for (int32_t n = 0; n < kSequoiaTaskSlots; ++n) {
    FaultPrint("  slot %2d: state %u wait %d\n", int(n), unsigned(sequoia_task_slots[n].state),
               int(sequoia_task_slots[n].wait));
  }
  pf::kern::Fatal("SEQUOIA: the task schedule cannot go on");
}

bool CanWake() {
  bool sleeper = false;
  for (const SequoiaTaskSlot& s : sequoia_task_slots) sleeper = sleeper || (s.state & 2) != 0;
  return sleeper && (sequoia_task_enabled == 1 || sequoia_task_ticks != 0);
}

// C + 1 .. 13, then 0 .. C: the running slot comes last (0 .. 13 without
// one).
int32_t Search(int32_t c) {
  for (int32_t i = 1; i <= kSequoiaTaskSlots; ++i) {
    const int32_t n = (c + i) % kSequoiaTaskSlots;
    if (sequoia_task_slots[n].state & 1) return n;
  }
  return -1;
}

// Makes slot n current and resumes its context: a fresh one on a new
// thread, a saved one by waking its thread. The caller then sleeps until
// its own context is resumed (`keep`), or its thread ends.
void Resume(int32_t n, bool keep) {
  sequoia_task_current = n;
  SequoiaTaskContext& context = sequoia_task_contexts[n];
  if (context.thread == 0) context.thread = NewThread(n, context.entry);
  else sceKernelWakeupThread(context.thread);
  if (!keep) sceKernelExitDeleteThread(0);
  sceKernelSleepThread();
}

// The wake-up passes and the search, then the switch. `keep`: the caller's
// continuation goes into the running slot; otherwise it is dropped, except
// the main routine's, which sleeps until a task jumps back to it.
void Schedule(bool keep) {
  const int32_t c = sequoia_task_current;
  int32_t idle = 0;
  int32_t found = -1;
  for (;;) {
    const int32_t t = kSequoiaModule.tick_step(&idle);
    if (t != 0) {
      for (SequoiaTaskSlot& s : sequoia_task_slots) {
        if ((s.state & 2) == 0) continue;
        s.wait -= t;
        if (s.wait <= 0) {
          s.wait = 0;
          s.state = kSequoiaTaskRunnable;
        }
      }
      // The vertical-blank callback adds nothing while the scheduler is off.
      sequoia_task_enabled = 0;
      sequoia_task_ticks -= t;
      sequoia_task_enabled = 1;
    }
    found = Search(c);
    if (found >= 0) break;
    if (!CanWake()) Stuck();
  }
  sequoia_task_next = found;
  const SceUID self = sceKernelGetThreadId();
  if (keep && InRange(c)) sequoia_task_contexts[c].thread = self;
  Resume(found, keep || self == g_main_thread);
}

}  // namespace

int32_t sequoia_tick_step(int32_t* idle) {
  if (sequoia_task_enabled == 1 && sequoia_task_ticks <= 0 && ++*idle == 2) {
    *idle = 0;
    ++sequoia_task_ticks;
  }
  return sequoia_task_ticks;
}

void sequoia_task_init() {
  for (int32_t n = 0; n < kSequoiaTaskSlots; ++n) {
    DropThread(sequoia_task_contexts[n]);
    sequoia_task_slots[n] = SequoiaTaskSlot{};
  }
  sequoia_task_ticks = 0;
  sequoia_task_current = -1;
  sequoia_task_enabled = 1;
  g_priority = sceKernelGetThreadCurrentPriority();
  g_main_thread = 0;  // until the main routine enters the scheduler
}

int32_t sequoia_task_start(int32_t n, SequoiaTaskEntry entry) {
  if (!InRange(n)) return -1;
  if (sequoia_task_slots[n].state != kSequoiaTaskFree) sequoia_task_kill(n);
  sequoia_task_slots[n].state = kSequoiaTaskRunnable;
  sequoia_task_contexts[n] = SequoiaTaskContext{entry, 0};
  return n;
}

void sequoia_task_chain(SequoiaTaskEntry entry) {
  MustBeTask("a task chain");
  const int32_t c = sequoia_task_current;
  if (!InRange(c)) pf::kern::Fatal("SEQUOIA: a chain outside the tasks");
  sequoia_task_slots[c].state = kSequoiaTaskRunnable;
  DropThread(sequoia_task_contexts[c]);
  sequoia_task_contexts[c] = SequoiaTaskContext{entry, 0};
  Resume(c, false);
  __builtin_unreachable();
}

int32_t sequoia_task_sleep(int32_t frames) {
  if (sequoia_task_enabled == 0) return 0;
  if (!OwnsRunningSlot()) {
    // Killed by itself (or started anew) since it last ran: a sleep would
    // revive a slot that is no longer its own.
    Schedule(false);
    return 0;
  }
  SequoiaTaskSlot& s = sequoia_task_slots[sequoia_task_current];
  s.wait = sequoia_task_ticks + frames;
  s.state = kSequoiaTaskSleeping;
  Schedule(true);
  return 1;
}

void sequoia_task_end() {
  MustBeTask("a task end");
  if (OwnsRunningSlot()) {
    sequoia_task_slots[sequoia_task_current].state = kSequoiaTaskFree;
    sequoia_task_contexts[sequoia_task_current].thread = 0;
  }
  Schedule(false);
  __builtin_unreachable();
}

void sequoia_task_kill(int32_t n) {
  if (!InRange(n) || sequoia_task_slots[n].state == kSequoiaTaskFree) return;
  sequoia_task_slots[n].state = kSequoiaTaskFree;
  DropThread(sequoia_task_contexts[n]);
}

void sequoia_tasks_kill_all() {
  for (int32_t n = 0; n < kSequoiaTaskSlots; ++n) sequoia_task_kill(n);
  sequoia_task_enabled = 0;
}

void sequoia_task_schedule() { Schedule(OwnsRunningSlot()); }

void sequoia_task_suspend(int32_t n) {
  if (InRange(n)) sequoia_task_slots[n].state = kSequoiaTaskSuspended;
}

void sequoia_task_resume(int32_t n) {
  if (InRange(n) && sequoia_task_slots[n].state != kSequoiaTaskFree) sequoia_task_slots[n].state = kSequoiaTaskRunnable;
}

int32_t sequoia_task_in_use(int32_t n) {
  return InRange(n) && sequoia_task_slots[n].state != kSequoiaTaskFree ? 1 : 0;
}

void sequoia_task_run_main() {
  g_main_thread = sceKernelGetThreadId();
  sequoia_task_schedule();  // returns on a task's jump back
  sequoia_task_schedule();  // in the jumping task's slot: returns at its turn
}

void sequoia_task_jump_main() {
  const SceUID self = sceKernelGetThreadId();
  if (g_main_thread == 0 || self == g_main_thread) {
    pf::kern::Fatal("SEQUOIA: a jump to the main routine from outside a task");
  }
  const int32_t c = sequoia_task_current;
  if (InRange(c)) sequoia_task_contexts[c].thread = g_main_thread;
  sceKernelWakeupThread(g_main_thread);
  sceKernelExitDeleteThread(0);
  __builtin_unreachable();
}
