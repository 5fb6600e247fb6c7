// BIRCH's task kernel: the 16 task slots of the game program, the routines
// the program calls to create, end, sleep, yield, suspend, wake and kill
// tasks, and the scheduler that owns the main thread. Each task runs on a
// task thread of its own (translate68k/runtime/task_thread.h); control passes
// explicitly between the main thread and one task thread at a time.
//
// Task operations take the slot as a byte offset (slot x 16) in d0, as the
// 68000 program passes it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "translate68k/runtime/cpu_state.h"

enum : uint8_t {
  kBirchTaskFree = 0,
  kBirchTaskSleeping = 1,
  kBirchTaskSuspended = 2,
  kBirchTaskReady = 4,
  kBirchTaskRunning = 8,
  kBirchTaskNew = 12,
};

// One slot, 16 bytes, as the program's table lays it out.
struct BirchTaskSlot {
  uint8_t state;
  uint8_t count;        // frames left to sleep (state 1), or a wake's value
  uint16_t unused;
  RoutineRef68k entry;  // the task's first routine
  uint32_t saved_sp;    // the emulated stack pointer while the task is away
  uint8_t param_byte;   // low byte of a 16-bit word
  uint8_t unused2;
  uint16_t param_word;
};
static_assert(sizeof(BirchTaskSlot) == 16);
static_assert(offsetof(BirchTaskSlot, entry) == 4);
static_assert(offsetof(BirchTaskSlot, saved_sp) == 8);
static_assert(offsetof(BirchTaskSlot, param_byte) == 12);
static_assert(offsetof(BirchTaskSlot, param_word) == 14);

inline constexpr int kBirchTaskSlots = 16;
inline constexpr uint32_t kBirchTaskStackBytes = 128;
// Native stack of a task thread.
inline constexpr int32_t kBirchTaskThreadStack = 4096;

struct BirchKernel {
  BirchTaskSlot slots[kBirchTaskSlots];
  // The slots' emulated stacks end to end, the scheduler's below them.
  uint8_t stacks[kBirchTaskSlots + 1][kBirchTaskStackBytes];
  uint32_t current;         // address of the running task's slot
  uint32_t scheduler_sp;    // the scheduler's own stack pointer, a0 and slot counter
  uint32_t scheduler_a0;
  uint32_t scheduler_counter;
  uint8_t frame_divider;    // 0-4: the frame work runs when it is 0
  uint8_t typing;           // set while a typed message is being written
  uint16_t unused;
  int32_t joined_players;   // newly joined remote players (the game's join hook)
  // The frame work of every fifth pass: net step, inputs, vertical blank
  // and rendering (null: the board's; tests run the program without a
  // screen).
  Routine frame_work;
};
extern BirchKernel birch_kernel;

// The soft-reset request word (the shell's menus and the wireless notice
// set it).
int32_t birch_soft_reset_requested();

// Slot n's record and its stack top.
inline BirchTaskSlot& birch_task_slot(int n) { return birch_kernel.slots[n]; }
uint32_t birch_task_stack_top(int n);

// ---- Routines of the 68000 program (arguments in `cpu`) -------------------------

void birch_task_create();   // d0 = slot x 16, a0 = entry, d1.b, d2.w
[[noreturn]] void birch_task_exit();
void birch_task_kill();     // d0 = slot x 16
void birch_task_sleep();    // d0.b = frames; 0 suspends until woken
void birch_task_yield();
void birch_task_suspend();  // d0 = slot x 16
void birch_task_wake();     // d0 = slot x 16, d1.b
// The entry routines forward to these bodies.
void birch_task_create_slot();
[[noreturn]] void birch_task_exit_now();
void birch_task_kill_slot();
void birch_task_yield_now();
void birch_task_suspend_slot();
void birch_task_wake_slot();
// The common tail of exit, sleep and yield: back to the scheduler.
void birch_task_to_scheduler();

// ---- The main thread's side -------------------------------------------------------

// From the reset entry: creates the main task in slot 0 and runs the
// scheduler until a soft reset is requested.
void birch_task_kernel_start();
// The scheduler's loop: returns only after a soft reset has freed the slots.
void birch_run_scheduler();
// One pass of the loop; false when a soft reset ended it.
bool birch_scheduler_pass();
// The vertical blank's sleep tick over the 16 slots.
void birch_task_sleep_tick();

// Shorthands for the program's routines: the slot number, a routine and its
// start parameters into the registers, then the kernel call.
void birch_create(int slot, Routine entry, uint32_t byte = 0, uint32_t word = 0);
void birch_kill(int slot);
void birch_sleep(uint32_t frames);

// Clears the kernel (a new run in tests).
void birch_kernel_reset();
