// CEDAR's cooperative arcade tasks on kernel threads. Each task 0-7 runs
// on a thread of its own ("cedar-thread (0x%08x)", priority 64); the main
// thread (priority 32) is the scheduler. Exactly one of them runs at a
// time: the scheduler starts or resumes one task's thread and waits on that
// task's semaphore until the task sleeps or ends. When no task is ready
// the scheduler runs the frame and scans the table again, lowest slot first.
//
// The task calls take their arguments in the registers and keep every
// register as it was (they push them all on the a7 stack and pop them back).
#pragma once

#include <cstdint>

#include "titles/cedar/machine/machine.h"

// The arcade task table: 16 slots of 16 bytes at work RAM +0x0006.
inline constexpr int kCedarTaskSlots = 16;
inline constexpr uint32_t kCedarTaskSlotBytes = 16;
enum : uint32_t {
  kSlotState = 0,   // byte, below
  kSlotCount = 1,   // byte: frames left of a sleep
  kSlotSr = 2,      // 16 bit: the status word at the last sleep
  kSlotEntry = 4,   // 32 bit: the entry; the current-thread word after a sleep
  kSlotUsp = 8,     // 32 bit: the user stack pointer at the last sleep
};
enum : uint8_t {
  kTaskFree = 0,
  kTaskCreated = 1,
  kTaskReady = 2,
  kTaskRunning = 4,
  kTaskSleeping = 8,
  kTaskSuspended = 128,
};
inline uint32_t cedar_task_slot(int n) { return cedar_wram(kWrTaskSlots) + kCedarTaskSlotBytes * uint32_t(n); }

// Tasks 0-7 have a thread record each; 11 semaphores, one per task number
// 0-10 (16 slots).
inline constexpr int kCedarTaskThreads = 8;
inline constexpr int kCedarTaskSemas = 11;
inline constexpr int kCedarTaskPriority = 64;
inline constexpr int kCedarTaskStackBytes = 2048;

struct CedarTaskThread {
  int32_t run_state;  // 0 not started, 1 running, 2 yielded, 3 ended
  int32_t task;
  int32_t thread_id;
  int32_t sema_id;
};
enum : int32_t { kRunNotStarted = 0, kRunRunning = 1, kRunYielded = 2, kRunEnded = 3 };

extern CedarTaskThread cedar_task_threads[kCedarTaskThreads];
extern int32_t cedar_task_thread_ids[kCedarTaskThreads];  // 0 = none
extern uint32_t cedar_task_live_mask;                     // bit n: task n has a thread
extern int32_t cedar_task_semas[kCedarTaskSemas];
extern CedarTaskThread* cedar_task_current;
extern uint16_t cedar_saved_sr;  // one word shared by every task call and the end handling
extern uint32_t cedar_current_thread_word;  // 0xffff during start-up, 0 once the game runs
// The exit word (cedar_scheduler_state): the scheduler returns when it
// next finds a runnable task while this is not 0.
extern int32_t cedar_scheduler_state;

// Task calls.
void cedar_task_create();  // d0.w task 0-7, a0 entry
void cedar_task_kill();    // d0.w task
void cedar_task_sleep();   // d0.b frames, 0 until woken
void cedar_task_wake();    // d0.w task
[[noreturn]] void cedar_task_exit();

// a1 = slot d0 and d0.w = 16 x d0.
void cedar_task_slot_address();
int32_t cedar_task_semaphore(int32_t n);  // -1 for 11 and above
int cedar_task_semas_create();            // 1
void cedar_task_threads_reset();
void cedar_task_tick_sleepers();
// The game loop: returns 0 once the exit word is set.
int cedar_task_scheduler();
// Ends every live task's thread and forgets the thread ids (the end of a
// pass).
void cedar_task_threads_end();

// The frame the scheduler runs when no task is ready (the frame driver's;
// tests put their own).
extern void (*cedar_scheduler_frame)();

// For tests: forgets the semaphores (a new kernel run) and the slots
// reported as runnable without a thread.
void cedar_tasks_reset_for_tests();
