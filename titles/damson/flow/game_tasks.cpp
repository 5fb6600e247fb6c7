#include "titles/damson/flow/game_tasks.h"

#include <cstdio>
#include <cstring>

#include "console/kernel.h"
#include "shell/system/debug_print.h"

GameTasks game_tasks;

namespace {

GameTaskSlot& Slot(int32_t s) { return game_tasks.slots[s]; }

// The calling task's slot: the one the scheduler started or woke last. A
// caller outside the scheduler's pass counts as slot 0.
GameTaskSlot& CallerSlot() {
  if (game_tasks.loop_index >= kGameTaskSlots) game_tasks.running_slot = 0;
  return Slot(game_tasks.running_slot);
}

void DeleteThread(GameTaskSlot& slot) {
  if (slot.thread == 0) return;
  sceKernelTerminateDeleteThread(slot.thread);
  slot.thread = 0;
  --game_tasks.thread_count;
}

int TaskThreadMain(SceSize, void*) {
  // The scheduler points running_slot at the slot before it starts us, and
  // we run at once: it is ours.
  GameTaskSlot& slot = Slot(game_tasks.running_slot);
  if (slot.entry) slot.entry();
  // An entry that returns ends its task.
  gtask_end();
}

void Create(int32_t s) {
  GameTaskSlot& slot = Slot(s);
  ++game_tasks.thread_count;
  game_tasks.running_slot = s;
  char name[32];
  std::snprintf(name, sizeof name, "GAME_THREAD%2d\n", game_tasks.thread_count);
  const SceUID id = sceKernelCreateThread(name, TaskThreadMain, kGameTaskPriority + slot.prio_value,
                                          slot.stack_size, 0, nullptr);
  if (id < 0) {
    // A failure id kept in the slot would be woken later: free the slot.
    FaultPrint("game task %d: its thread cannot be created (0x%08x)\n", int(s), unsigned(id));
    --game_tasks.thread_count;
    slot.thread = 0;
    slot.state = GameTaskSlot::kFree;
    return;
  }
  slot.thread = id;
  slot.state = GameTaskSlot::kRunning;
  slot.count = 0;
  sceKernelStartThread(id, 0, nullptr);
  if (slot.state == GameTaskSlot::kFree) DeleteThread(slot);  // ended in its first run
}

void Wake(int32_t s) {
  GameTaskSlot& slot = Slot(s);
  slot.waits = 0;
  game_tasks.running_slot = s;
  slot.state = GameTaskSlot::kRunning;
  ++slot.pending_wakes;
  sceKernelWakeupThread(slot.thread);
}

// A wait of 0 frames wraps round: that task sleeps for 2^32 schedules.
bool CountDown(GameTaskSlot& slot) {
  slot.count = int32_t(uint32_t(slot.count) - 1u);
  return slot.count == 0;
}

[[noreturn]] void SleepForGood() {
  for (;;) sceKernelSleepThread();
}

}  // namespace

void gtask_init() {
  game_tasks = GameTasks{};
  for (int32_t s = 0; s < kGameTaskSlots; ++s) {
    Slot(s).prio_value = s;
    Slot(s).stack_size = kGameTaskStack;
  }
  game_tasks.loop_index = kGameTaskSlots;
}

void gtask_start(int32_t s, GameTaskEntry entry) {
  if (s < 0 || s >= kGameTaskSlots) return;
  GameTaskSlot& slot = Slot(s);
  if (slot.state != GameTaskSlot::kFree) return;
  slot.entry = entry;
  slot.state = GameTaskSlot::kStart;
}

void gtask_wait(int32_t frames) {
  GameTaskSlot* slot = &CallerSlot();
  if (slot->count != 0) {
    // A running task has count 0: this slot is not the caller's.
    for (GameTaskSlot& other : game_tasks.slots) {
      if (other.state == GameTaskSlot::kRunning) {
        game_tasks.running_slot = int32_t(&other - game_tasks.slots);
        slot = &other;
        break;
      }
    }
  }
  slot->count = frames;
  slot->state = GameTaskSlot::kSleeping;
  ++slot->waits;
  if (slot->pending_wakes != 0) --slot->pending_wakes;
  sceKernelSleepThread();
}

void gtask_end() {
  GameTaskSlot& slot = CallerSlot();
  slot.state = GameTaskSlot::kFree;
  if (slot.pending_wakes != 0) --slot.pending_wakes;
  sceKernelCancelWakeupThread(slot.thread);
  SleepForGood();
}

void gtask_restart(GameTaskEntry entry) {
  GameTaskSlot& slot = CallerSlot();
  slot.state = GameTaskSlot::kRestart;
  slot.entry = entry;
  sceKernelCancelWakeupThread(slot.thread);
  SleepForGood();
}

void gtask_kill(int32_t s) {
  if (s < 0 || s >= kGameTaskSlots) return;
  GameTaskSlot& slot = Slot(s);
  if (slot.state == GameTaskSlot::kFree) return;
  slot.state = GameTaskSlot::kFree;
  DeleteThread(slot);
}

void gtask_kill_all() {
  for (int32_t s = 0; s < kGameTaskSlots; ++s) gtask_kill(s);
}

void gtask_schedule() {
  game_tasks.loop_index = 0;
  game_tasks.running_slot = 0;
  for (int32_t s = 0; s < kGameTaskSlots; ++s, ++game_tasks.loop_index) {
    GameTaskSlot& slot = Slot(s);
    switch (slot.state) {
      case GameTaskSlot::kFree:
        DeleteThread(slot);
        break;
      case GameTaskSlot::kStart:
      case GameTaskSlot::kRestart:
        DeleteThread(slot);
        Create(s);
        break;
      case GameTaskSlot::kSleeping:
        if (CountDown(slot)) Wake(s);
        break;
      case GameTaskSlot::kRunning:
        if (slot.count != 0) {
          if (CountDown(slot)) Wake(s);
          break;
        }
        [[fallthrough]];
      case GameTaskSlot::kRunningToo:
        slot.state = GameTaskSlot::kRunning;
        game_tasks.running_slot = s;
        break;
      default:
        break;  // 6 and above: left alone
    }
  }
}
