// LARCH's cooperative task scheduler: eight slots, and the frame as one
// pass of the scheduler (the tick, every due task in slot order, then the
// frame's end: render, timers, end-of-game check).
//
// A task's suspended execution is a kernel thread of its own, and exactly
// one thread runs at a time: the scheduler (on the thread that called
// co_task_run) wakes a task's thread and sleeps until the task waits or
// ends. A new task is a fresh thread (asking for 1024 bytes of stack); a
// start on a busy slot, a kill and co_task_clear_all drop the slot's old
// thread, stack and all, as the slot forgets its context, so task code keeps
// no owning object on its stack across a wait. A task that renders frames
// itself (a fade) renders them, and the shell's screens they open, on its
// own thread.
#pragma once

#include <cstdint>

using CoTaskEntry = void (*)();

inline constexpr int32_t kCoTaskSlots = 8;
inline constexpr int32_t kCoTaskStack = 1024;

// Slot states: only the waiting state has bit 0; 4 or more is due.
enum : uint8_t {
  kCoFree = 0,
  kCoWaiting = 1,
  kCoRunning = 2,
  kCoReady = 4,
  kCoNew = 8,
};

struct CoTask {
  uint8_t state;
  uint8_t wait;  // frames still to wait while waiting
  CoTaskEntry entry;
  int32_t thread;  // the thread that holds the slot's saved context, 0 none
};
extern CoTask co_tasks[kCoTaskSlots];
extern uint8_t co_task_current;

// The slot's state 8 with the entry (no search: a busy slot's task is
// replaced, its thread dropped unless it is the caller's).
void co_task_start(int32_t slot, CoTaskEntry entry);
// State and wait 0. On the running task's own slot it does not stop the
// task: its next wait marks the slot waiting again.
void co_task_kill(int32_t slot);
// From a task: waits `frames` passes (cut to a byte; 0 waits 256); 4 when
// it runs again.
int32_t co_task_wait(int32_t frames);
// From a task: `frames` passes however many (in waits of 255 at most).
void larch_wait_frames(int32_t frames);
// From a task: frees its slot and ends it.
[[noreturn]] void co_task_end();
// From a task: its slot goes on with `entry` at once, on a fresh thread,
// and this thread with all it holds ends (a jump to a restart point).
[[noreturn]] void co_task_continue(CoTaskEntry entry);
// Current slot 0, every slot free (their threads dropped).
void co_task_clear_all();
// The scheduler loop, on the calling thread; returns after the pass in
// which the run state became 4 or the end-of-game check asked for a new
// cycle.
void co_task_run();
// The per-frame tick at the top of each pass.
void larch_frame_tick();

// The frame's end after a pass's tasks: the render, the timers, the
// end-of-game check. The end-of-game check's answer: whether the scheduler
// returns after this pass.
using CoPassEnd = bool (*)();
// Replaces the frame's end (tests; null: the module's).
void co_task_set_pass_end(CoPassEnd end);

// Every slot free and no thread (tests).
void ResetCoTasksForTests();
