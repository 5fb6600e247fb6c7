// Task threads: each cooperative task of a translated program runs on a
// kernel thread of its own, so that it can give up control in the middle of
// a native routine and resume there later. Exactly one of the main thread
// and the task threads runs at a time: the main thread wakes a task's thread
// and sleeps until the task gives control back.
//
// This is the thread side, shared by the translated titles; each title's task
// table and scheduling rules (its game side) call it. It relies on counted
// wake-ups: the main thread (priority 32) runs on as soon as a task wakes it,
// before the task has gone back to sleep, and that task's next sleep then
// returns at once when the main thread wakes it again.
#pragma once

#include <cstdint>

#include "translate68k/runtime/cpu_state.h"

inline constexpr int kTaskThreadSlots = 16;
inline constexpr int kTaskThreadPriority = 111;

// Native stack of a task thread: 8 KB unless a title sets its own before
// its first task starts.
extern int32_t task_thread_stack_bytes;

// Starts slot n (below 16) on a new thread "TaskThread[%02x] 0x%08x" running
// `entry`, first terminating and deleting a thread the slot still has, and
// sleeps until the task gives control back. The first caller becomes the
// main thread; a call from any other thread is fatal ("Task Error!!").
void task_thread_start(int32_t n, Routine entry);
// Wakes slot n's thread and sleeps until the task gives control back. Only
// the main thread may switch.
void task_thread_switch(int32_t n);
// On a task thread: wakes the main thread; then sleeps until switched in
// again (state not 0), or ends and deletes the thread (state 0).
void task_thread_return(int32_t n, int32_t state);
// On slot n's task thread: the task goes on in `entry` on a new thread of
// the slot, and this thread and its native frames end. Control stays with
// the task (the main thread sleeps on); a task body that gives way to
// another one leaves its frames behind this way.
[[noreturn]] void task_thread_continue(int32_t n, Routine entry);

// The kernel ids of the slots' threads (0 = none) and of the main thread
// (0 until the first task start).
int32_t task_thread_id(int32_t n);
int32_t task_thread_main_id();

// Forgets every thread id; for a new kernel run in tests.
void task_thread_reset();

// The fatal end of a broken hand-off: "Task Error!!" on the debug output and
// the run ends with a non-zero status.
[[noreturn]] void task_thread_error();
