// ALDER's task table and its scheduling rules: the game side of the task
// threads (task_thread.h). These are translated routines (arguments and
// results in `cpu`); ALDER's program calls them, and the main loop sweeps the
// table once per pass with alder_task_sweep.
//
// They live beside the thread side because the table, its free-slot stack
// and the hand-off protocol are one piece; BIRCH has its own table (16-byte
// slots) over the same thread side.
//
// Slot states: 0 free, 1 sleeping (frames left in byte 1), 2 waiting,
// 4 woken, 8 running, 12 new. A slot is named to the routines by its byte
// offset in the table (slot x 32) in d0, or by its address in a0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "translate68k/runtime/cpu_state.h"

enum : uint8_t {
  kTaskFree = 0,
  kTaskSleeping = 1,
  kTaskWaiting = 2,
  kTaskWoken = 4,
  kTaskRunning = 8,
  kTaskNew = 12,
};

// One slot, 32 bytes, laid out as the arcade program's table.
struct TaskSlot {
  uint8_t state;       // bytes 0 and 1 also form a big-endian word
  uint8_t frames;      // frames left to sleep (state 1)
  uint16_t unused;
  RoutineRef68k entry;  // the task's first routine
  uint32_t saved_sp2;   // sp2 while the task is away
  uint32_t stack_top;   // native address
  uint16_t arg1;        // d1 at creation
  uint16_t arg2;        // d2 at creation
  uint8_t owned[12];    // task-owned words (byte 22 = owned[2] is the kill tag)
};
static_assert(sizeof(TaskSlot) == 32);
static_assert(offsetof(TaskSlot, entry) == 4);
static_assert(offsetof(TaskSlot, saved_sp2) == 8);
static_assert(offsetof(TaskSlot, stack_top) == 12);
static_assert(offsetof(TaskSlot, arg1) == 16);
static_assert(offsetof(TaskSlot, owned) == 20);

inline constexpr int kTaskSlots = 16;
inline constexpr int kFirstDynamicSlot = 8;
inline constexpr int kFreeSlotCapacity = 64;

// d0-d7 and a0-a6 of a task that waits for frames inside a routine.
struct TaskRegisterSave {
  uint32_t d[8];
  uint32_t a[7];
};

// The program's task variables.
struct AlderTaskState {
  TaskSlot slots[kTaskSlots];
  // Free-slot stack of slot addresses, growing down: entries
  // [kFreeSlotCapacity - free_count, kFreeSlotCapacity) are in use, the top
  // one first.
  uint32_t free_slots[kFreeSlotCapacity];
  uint16_t free_count;
  TaskRegisterSave saves[kTaskSlots];
  // The running task and the main loop's a0 and d0 when it was dispatched.
  uint32_t current;
  uint32_t main_a0;
  uint32_t main_d0;
};
extern AlderTaskState alder_tasks;

// Address and number of a slot.
inline uint32_t alder_task_slot_addr(int n) { return Addr(&alder_tasks.slots[n]); }
inline TaskSlot& alder_task_slot(int n) { return alder_tasks.slots[n]; }

// ---- Main loop side -----------------------------------------------------------

// Clears the table, the free-slot stack and the current task (module start).
void alder_task_table_clear();
// The free-slot stack at the start of the main loop: slots 15 down to 8
// pushed, slot 8 on top, count 8.
void alder_task_free_init();
// Pushes a slot address on the free-slot stack. The stack is bounded: a push
// beyond its 64 places, or of a slot already on it, is ignored.
void alder_task_free_push(uint32_t slot);
// One sweep: a0 walks slots 0 to 15 while d0 counts 15 down to 0; a slot in
// state 4 or more is dispatched.
void alder_task_sweep();

// ---- Translated routines ------------------------------------------------------

void alder_task_dispatch();      // a0 slot, d0 loop counter
void alder_task_resume_woken();  // state 4
void alder_task_resume();        // state 8
void alder_task_first_start();   // state 12
void alder_task_yield();
void alder_task_sleep();        // d0 = frames; 0 waits
void alder_task_wait_frames();  // as sleep, keeping d0-d7 and a0-a6
void alder_task_create();       // d0 = slot x 32, a0 = entry, d1, d2
void alder_task_create_any();
void alder_task_alloc();  // a0 = entry, d0, d1
[[noreturn]] void alder_task_end();
[[noreturn]] void alder_task_end_free();
void alder_task_kill();  // d0 = slot x 32
void alder_task_kill_dynamic();
void alder_task_free_sort();
void alder_task_kill_by_tag();  // tag at a5 + 0x82E9
void alder_task_yield_ready();
void alder_task_set_waiting();  // d0 = slot x 32
void alder_task_wake();         // d0 = slot x 32, d1 = frames
void alder_task_tick_sleepers();
void alder_task_frame_tick();
void alder_set_int_mask();  // d0 low byte

// ---- Task bodies --------------------------------------------------------------

// Runs `body` again each time it returns (a task's entry).
[[noreturn]] void alder_task_body(Routine body);
// The running task goes on as task body `body`, leaving its native frames
// behind: its thread ends and the body runs on a fresh one of the same slot.
[[noreturn]] void alder_continue_as(Routine body);
