#include "titles/hazel/system/task_kernel.h"

#include <cstdio>
#include <cstring>

#include "console/kernel.h"
#include "shell/system/debug_print.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/work_memory.h"

HazelTaskTable hazel_tasks;
HazelConsoleThreadTable hazel_console_threads;
uint32_t hazel_console_system_table[8];
void (*hazel_frame_update_hook)(int32_t) = hazel_frame_update;

namespace {

constexpr uint16_t kWaitKindFrames = 2;
constexpr int32_t kFrameUpdateIndex = 6;
constexpr uint16_t kRestartWord = 0xFFFF;

bool g_restart = false;

HazelTaskRecord& Slot(int32_t s) { return hazel_tasks.slots[s]; }
HazelTaskRecord& Current() { return Slot(hazel_tasks.current_slot); }

bool ValidSlot(int32_t s) { return s >= 0 && s < kHazelTaskSlots; }

// The play code reads the number of the slot woken last here.
void NoteSlot(uint8_t s) { hazel_work.Write8(hazel_addr::kTaskSlot, s); }

void DeleteThread(HazelTaskRecord& r) {
  if (r.thread > 0) sceKernelTerminateDeleteThread(r.thread);
}

// Every yield first drops the caller's pending wake-ups, so that a stale one
// cannot let it run on.
void Sleep() {
  sceKernelCancelWakeupThread(sceKernelGetThreadId());
  sceKernelSleepThread();
}

[[noreturn]] void SleepForGood() {
  for (;;) Sleep();
}

int TaskMain(SceSize, void*) {
  // The scheduler pointed the current slot at ours and started us: we run
  // at once, before it goes on.
  const pf::RoutineRef<void()> entry = Current().entry;
  if (entry) entry();
  // An entry that returns ends its thread; the slot stays as it is.
  return 0;
}

}  // namespace

bool hazel_on_task_thread() {
  const SceUID self = sceKernelGetThreadId();
  for (const HazelTaskRecord& r : hazel_tasks.slots) {
    if (r.thread > 0 && r.thread == self) return true;
  }
  return false;
}

void hazel_task_table_init() {
  for (HazelTaskRecord& r : hazel_tasks.slots) r.state = kHazelTaskFree;
  std::memset(&hazel_console_threads, 0, sizeof hazel_console_threads);
  for (int i = 0; i < 15; ++i) hazel_console_threads.records[i][0] = i == 0 ? 0x4000 : 0x1000;
  hazel_console_system_table[4] = pf::Addr32(&hazel_console_threads);
  hazel_console_system_table[5] = sizeof hazel_console_threads;
}

void hazel_task_create(int32_t slot, HazelTaskEntry entry, uint16_t argument) {
  if (!ValidSlot(slot)) {
    FaultPrint("hazel: a task was created in slot %d, which does not exist; left out\n", int(slot));
    return;
  }
  HazelTaskRecord& r = Slot(slot);
  if (r.state != kHazelTaskFree) hazel_task_kill(slot);
  r.state = kHazelTaskCreated;
  r.entry = entry;
  r.argument = argument;
  if (slot >= hazel_tasks.current_slot || !hazel_on_task_thread()) return;
  // The caller has been passed already: it yields, the scheduler goes back
  // to the new slot (0 gives 255, which its step turns into 0) and wakes the
  // caller again when it comes back to the caller's slot.
  const HazelSavedRegisters saved = hazel_save_registers();
  hazel_tasks.scheduler_index = uint8_t(slot - 1);
  Sleep();
  hazel_restore_registers(saved);
}

void hazel_task_change(HazelTaskEntry entry, uint16_t argument) {
  HazelTaskRecord& r = Current();
  if (r.state == kHazelTaskCreated) {
    r.state = kHazelTaskFree;
    r.wait_kind = 0;
    hazel_task_create(hazel_tasks.current_slot, entry, argument);
    return;
  }
  r.state = kHazelTaskRestart;
  r.entry = entry;
  r.wait_kind = 0;
  r.argument = argument;
  hazel_tasks.scheduler_index = uint8_t(hazel_tasks.scheduler_index - 1);
  if (hazel_on_task_thread()) SleepForGood();
}

void hazel_task_kill(int32_t slot) {
  if (!ValidSlot(slot)) return;
  HazelTaskRecord& r = Slot(slot);
  if (r.state == kHazelTaskFree) return;
  // A task that was only created has no thread yet.
  if ((r.state & ~kHazelTaskSuspended) != kHazelTaskCreated) DeleteThread(r);
  r.state = kHazelTaskFree;
  r.wait_kind = 0;
}

void hazel_task_wait(uint16_t frames) {
  if (!hazel_on_task_thread()) {
    FaultPrint("hazel: a frame wait outside the game's tasks; ignored\n");
    return;
  }
  const HazelSavedRegisters saved = hazel_save_registers();
  HazelTaskRecord& r = Current();
  r.wait_kind = kWaitKindFrames;
  r.frames_left = frames;
  r.state = kHazelTaskWaiting;
  Sleep();
  hazel_restore_registers(saved);
}

void hazel_task_end() {
  HazelTaskRecord& r = Current();
  r.state = kHazelTaskEnded;
  r.wait_kind = 0;
  SleepForGood();
}

void hazel_task_suspend_others() {
  for (int32_t s = 0; s < kHazelTaskSlots; ++s) {
    if (s != hazel_tasks.current_slot && Slot(s).state != kHazelTaskFree) Slot(s).state |= kHazelTaskSuspended;
  }
}

void hazel_task_resume_others() {
  for (int32_t s = 0; s < kHazelTaskSlots; ++s) {
    if (s != hazel_tasks.current_slot && (Slot(s).state & kHazelTaskSuspended) != 0) {
      Slot(s).state &= uint16_t(~kHazelTaskSuspended);
    }
  }
}

void hazel_task_kill_others() {
  for (int32_t s = 0; s < kHazelTaskSlots; ++s) {
    if (s != hazel_tasks.current_slot) hazel_task_kill(s);
  }
}

void hazel_task_kill_all() {
  for (int32_t s = 0; s < kHazelTaskSlots; ++s) hazel_task_kill(s);
}

void hazel_task_start(int32_t slot) {
  HazelTaskRecord& r = Slot(slot);
  char name[32];
  std::snprintf(name, sizeof name, "GAME_THREAD%d\n", int(slot + kHazelTaskPriorityBase));
  const SceUID id =
      sceKernelCreateThread(name, TaskMain, slot + kHazelTaskPriorityBase, kHazelTaskStack, 0, nullptr);
  r.thread = id;
  if (id < 0) {
    // The slot keeps its state; its wake-ups find no thread.
    FaultPrint("hazel: task slot %d: its thread cannot be created (0x%08x); the task does not run\n", int(slot),
               unsigned(id));
    return;
  }
  sceKernelStartThread(id, 0, nullptr);
}

bool hazel_task_schedule() {
  HazelTaskTable& t = hazel_tasks;
  t.current_slot = 0;
  t.scheduler_index = 0;
  do {
    const uint8_t index = t.scheduler_index;
    HazelTaskRecord& r = Slot(index);
    t.current_record = &r;
    bool ran = false;
    switch (r.state) {
      case kHazelTaskWaiting:
        if (--r.frames_left != 0) break;
        [[fallthrough]];
      case kHazelTaskReady:
      case kHazelTaskReady3:
        t.current_slot = index;
        r.wait_kind = 0;
        r.state = kHazelTaskReady;
        NoteSlot(index);
        if (r.thread > 0) {
          sceKernelCancelWakeupThread(r.thread);
          sceKernelWakeupThread(r.thread);
        }
        ran = true;
        break;
      case kHazelTaskCreated:
        t.current_slot = index;
        r.state = kHazelTaskReady;
        r.wait_kind = 0;
        NoteSlot(index);
        hazel_task_start(index);
        ran = true;
        break;
      case kHazelTaskRestart:
        DeleteThread(r);
        t.current_slot = index;
        r.wait_kind = 0;
        r.state = kHazelTaskReady;
        NoteSlot(index);
        hazel_task_start(index);
        ran = true;
        break;
      default: break;  // free, ended before a wake, suspended, or a state the kernel does not know
    }
    if (ran && r.state == kHazelTaskEnded) {
      DeleteThread(r);
      r.state = kHazelTaskFree;
    }
    if (g_restart) break;  // a task asked for a soft restart: the pass ends here
    t.scheduler_index = uint8_t(t.scheduler_index + 1);
    if (t.scheduler_index == kFrameUpdateIndex) hazel_frame_update_hook(hazel_live_options.display_mode);
  } while (t.scheduler_index < kHazelTaskSlots);
  t.scheduler_index = 0;
  t.current_slot = 0;
  if (hazel_front.reset_request == kRestartWord) g_restart = true;
  return g_restart;
}

uint16_t hazel_task_argument() { return Current().argument; }

void hazel_request_soft_restart() {
  g_restart = true;
  if (hazel_on_task_thread()) SleepForGood();
}

bool hazel_soft_restart_pending() { return g_restart; }
void hazel_clear_soft_restart() { g_restart = false; }
