// HAZEL's task kernel. The game program is a set of cooperative tasks in 14
// fixed slots (the slot is also the task's rank in the frame); each runs on
// a kernel thread of its own at priority slot + 16, above the main thread's
// 32, and gives the processor back only by sleeping. The main thread drives
// them once a frame with hazel_task_schedule: a task it wakes or starts runs
// at once and alone until it sleeps again, so the tasks and the main thread
// share the game's globals without locks, and exactly one of them runs game
// code at any time.
//
// The register file is global: a task that waits keeps its six registers on
// its own stack. A killed task's thread is dropped with its stack, so task
// code keeps no owning object on its stack across a wait.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"

using HazelTaskEntry = void (*)();

inline constexpr int32_t kHazelTaskSlots = 14;
inline constexpr int32_t kHazelTaskPriorityBase = 16;
inline constexpr int32_t kHazelTaskStack = 4096;

// Task states.
enum : uint16_t {
  kHazelTaskFree = 0,
  kHazelTaskWaiting = 1,  // sleeps until frames_left runs out
  kHazelTaskReady = 2,    // woken or started in this pass
  kHazelTaskReady3 = 3,   // handled as 2; the kernel never sets it
  kHazelTaskCreated = 4,  // started when the scheduler reaches the slot
  kHazelTaskEnded = 8,    // its thread is deleted once it sleeps
  kHazelTaskRestart = 9,  // a new thread at the new entry, in this pass
  kHazelTaskSuspended = 0x8000,
};

struct HazelTaskRecord {
  uint16_t state;
  uint16_t wait_kind;  // 2 while it waits through hazel_task_wait
  uint16_t frames_left;
  uint16_t argument;
  int32_t thread;  // kept even when creation failed (negative)
  uint8_t unused12[4];
  pf::RoutineRef<void()> entry;
  uint8_t unused20[8192];
};
static_assert(sizeof(HazelTaskRecord) == 8212);
static_assert(offsetof(HazelTaskRecord, thread) == 8 && offsetof(HazelTaskRecord, entry) == 16);

struct HazelTaskTable {
  HazelTaskRecord slots[kHazelTaskSlots];
  uint8_t current_slot;     // the slot whose task runs or ran last; 0 between passes
  uint8_t scheduler_index;  // the slot the scheduler looks at
  uint8_t pad[2];
  pf::Ptr32<HazelTaskRecord> current_record;
};
static_assert(offsetof(HazelTaskTable, current_slot) == 114968);
extern HazelTaskTable hazel_tasks;

// The earlier console's thread table the kernel keeps beside it (15 records
// of 192 bytes, status 0x4000 for the first and 0x1000 for the others), and
// the system table whose words 4 and 5 give its address and size. Nothing
// reads them back.
struct HazelConsoleThreadTable {
  uint32_t records[15][48];
};
extern HazelConsoleThreadTable hazel_console_threads;
extern uint32_t hazel_console_system_table[8];

// The 14 states cleared and the console thread table set up.
void hazel_task_table_init();
// Slot `slot` becomes a new task (a used slot is killed first). Into a slot
// below the calling task's, the caller yields at once: the new task starts
// in this pass and the slots up to the caller's are looked at again.
void hazel_task_create(int32_t slot, HazelTaskEntry entry, uint16_t argument);
// The calling task goes on at `entry` on a new thread of its slot, in this
// pass; it does not return (from the main thread, on a slot not yet
// started, the slot is set up again).
void hazel_task_change(HazelTaskEntry entry, uint16_t argument);
void hazel_task_kill(int32_t slot);
// The calling task sleeps `frames` frames (0: 65536), its registers kept.
void hazel_task_wait(uint16_t frames);
[[noreturn]] void hazel_task_end();
void hazel_task_suspend_others();
void hazel_task_resume_others();
void hazel_task_kill_others();
void hazel_task_kill_all();
// Creates and starts the slot's thread ("GAME_THREAD%d\n" with slot + 16);
// a thread that cannot be created is reported with its slot.
void hazel_task_start(int32_t slot);
// One pass over the 14 slots; the frame's picture is composed after slot 5
// (hazel_frame_update with the live display mode). True when the pass ends
// in a soft restart (the reset request word, or a restart asked by a task):
// the main loop leaves the frame there and the main thread restarts.
bool hazel_task_schedule();

// The argument of the calling task (the current slot's record).
uint16_t hazel_task_argument();
// The picture's composition the pass calls (tests put their own).
extern void (*hazel_frame_update_hook)(int32_t display_mode);

// A soft restart: from a task it never returns (the task sleeps for good,
// the pass ends and the main thread takes over); from the main thread it
// marks the restart, which the main loop performs once it has returned.
void hazel_request_soft_restart();
bool hazel_soft_restart_pending();
void hazel_clear_soft_restart();
// Whether the calling thread is one of the task threads.
bool hazel_on_task_thread();
