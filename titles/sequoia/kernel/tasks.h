// SEQUOIA's cooperative task kernel: 14 slots, one task running at a time,
// switching only inside sleep, end, chain and schedule, in a fixed cyclic
// order. Every game flow is a task of it; the frame update counts display
// frames into its ticks.
//
// A task's context is a kernel thread of its own: a fresh context is a new
// thread (asking for 4096 bytes) that starts at the entry; a saved one is the
// thread that gave up the processor there, asleep until the kernel wakes it.
// Only the thread of the running context is awake. A task's thread is dropped
// when it ends, chains or is killed, stack and all, so task code keeps no
// owning object on its stack across a sleep, end or chain.
//
// The main routine enters the scheduler through sequoia_task_run_main; a
// task leaves for it through sequoia_task_jump_main (a game reset), which
// hands the task's slot to the main routine: control returns there when that
// slot's turn comes, after the other runnable tasks' one more pass.
#pragma once

#include <cstdint>

#include "platform/ptr32.h"

using SequoiaTaskEntry = void (*)();

inline constexpr int32_t kSequoiaTaskSlots = 14;
inline constexpr int32_t kSequoiaTaskStack = 4096;

// Slot states; the scheduler tests bit 0 for runnable and bit 1 for
// sleeping.
enum : uint16_t {
  kSequoiaTaskFree = 0,
  kSequoiaTaskRunnable = 1,
  kSequoiaTaskSleeping = 2,
  kSequoiaTaskSuspended = 4,
};

struct SequoiaTaskSlot {
  uint16_t state;
  int32_t wait;  // frames left to sleep
};

// A fresh context names its entry (no thread yet); a saved one the thread
// to wake.
struct SequoiaTaskContext {
  pf::RoutineRef<void()> entry;
  int32_t thread;
};

extern SequoiaTaskSlot sequoia_task_slots[kSequoiaTaskSlots];
extern SequoiaTaskContext sequoia_task_contexts[kSequoiaTaskSlots];
extern int32_t sequoia_task_ticks;    // frames counted since the last wake-up pass
extern int32_t sequoia_task_enabled;  // 1 while the scheduler runs
extern int32_t sequoia_task_current;  // the running slot, -1 for none
extern int32_t sequoia_task_next;     // the slot the last schedule chose

// Every slot free, contexts cleared, ticks 0, no current slot, enabled. The
// tasks take the caller's priority.
void sequoia_task_init();
// Slot n runs `entry` from its first turn on an empty stack (a busy slot is
// killed first); the caller goes on. n, or -1 for a slot outside 0-13.
int32_t sequoia_task_start(int32_t n, SequoiaTaskEntry entry);
// The running task starts over at `entry` on an empty stack, at once.
[[noreturn]] void sequoia_task_chain(SequoiaTaskEntry entry);
// Sleeps n frame ticks from the call. 0 at once while the scheduler is off;
// else 1 once the task runs again. A task whose slot was killed (or started
// anew) meanwhile ends here instead.
int32_t sequoia_task_sleep(int32_t frames);
// Frees the running slot (unless it was killed or started anew meanwhile)
// and runs the next task.
[[noreturn]] void sequoia_task_end();
// Frees slot n; -1, a free slot or one outside 0-13 is left alone. No switch:
// a task that kills its own slot runs on until its next sleep or end.
void sequoia_task_kill(int32_t n);
// Kills slots 0-13 and turns the scheduler off.
void sequoia_tasks_kill_all();
// Switches to the next runnable task; the caller's continuation goes into
// the running slot and resumes at that slot's turn.
void sequoia_task_schedule();
// Unused by the game: state 4 (nothing for -1); runnable again when not free;
// whether a slot is not free.
void sequoia_task_suspend(int32_t n);
void sequoia_task_resume(int32_t n);
int32_t sequoia_task_in_use(int32_t n);

// The main routine saves its context and enters the scheduler; this returns
// once a task has jumped back and that task's slot has had its turn.
void sequoia_task_run_main();
// From a task: back to the main routine's context; the task's thread ends.
[[noreturn]] void sequoia_task_jump_main();

// The scheduler's idle step, once a pass: the ticks the pass works with.
// `idle` counts the passes since the schedule began. SEQUOIA's adds a tick on
// every second pass with the scheduler on and no tick pending, and works with
// it at once. A program's record chooses the step (module_record.h).
int32_t sequoia_tick_step(int32_t* idle);
