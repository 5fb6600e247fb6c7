// Game tasks: the game's flows are straight-line code that waits for frames.
// Each runs on a kernel thread of its own (priority 22 + slot, above the main
// loop's 32) that the main loop's scheduler wakes once a frame, in slot order;
// a woken task runs alone until it waits again, so the tasks and the main
// loop share every record of the game without locks.
//
// Slot use: 0 the game flow, 1 a second task of some screens, 2 the side
// input task, 3 the palette fades.
//
// A task's thread is dropped when the task is killed or restarted, stack and
// all: game code keeps no owning object on its stack across gtask_wait.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"

using GameTaskEntry = void (*)();

struct GameTaskSlot {
  enum : int32_t {
    kFree = 0,      // free, or ended: the next schedule deletes the thread
    kStart = 1,     // the next schedule creates the thread
    kSleeping = 2,  // for `count` frames
    kRunning = 3,
    kRunningToo = 4,  // handled as running
    kRestart = 5,     // the next schedule makes a new thread at `entry`
  };
  int32_t state;
  int32_t count;
  pf::RoutineRef<void()> entry;
  int32_t thread;  // kernel thread id, 0 for none
  int32_t prio_value;
  int32_t stack_size;
  int32_t waits;          // waits since the scheduler last woke the task
  int32_t pending_wakes;  // wake-ups not yet used by a wait or an end
  uint8_t reserved[76];
};
static_assert(sizeof(GameTaskSlot) == 108);
static_assert(offsetof(GameTaskSlot, entry) == 8);
static_assert(offsetof(GameTaskSlot, pending_wakes) == 28);

inline constexpr int kGameTaskSlots = 4;
inline constexpr int kGameTaskStack = 4096;
inline constexpr int kGameTaskPriority = 22;  // + the slot's priority value

struct GameTasks {
  GameTaskSlot slots[kGameTaskSlots];
  int32_t loop_index;    // the slot the scheduler is at; 4 once it is done
  int32_t running_slot;  // the slot started or woken last
  int32_t thread_count;  // threads alive
};
extern GameTasks game_tasks;

void gtask_init();
// Asks for the slot's task to start at `entry` in the next schedule; a busy
// slot is left alone.
void gtask_start(int32_t slot, GameTaskEntry entry);
// Ends the calling task's frame; it runs again in the n-th schedule after.
void gtask_wait(int32_t frames);
// Ends the calling task; its thread is deleted by the next schedule.
[[noreturn]] void gtask_end();
// The calling task starts over at `entry` in the next schedule.
[[noreturn]] void gtask_restart(GameTaskEntry entry);
void gtask_kill(int32_t slot);
void gtask_kill_all();
// One frame of the four slots; the tasks run their frame inside this call.
void gtask_schedule();
// The displayed high score from the ranking, the versus sequence's hold
// cleared, then the running task starts over at the attract.
[[noreturn]] void flow_restart_demo();
