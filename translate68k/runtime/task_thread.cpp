#include "translate68k/runtime/task_thread.h"

#include <cstdio>

#include "console/kernel.h"
#include "platform/kern.h"
#include "shell/system/debug_print.h"

int32_t task_thread_stack_bytes = 0x2000;

namespace {

// Slots 0-15, then the main thread.
SceUID g_thread_ids[kTaskThreadSlots + 1];
constexpr int kMainId = kTaskThreadSlots;

bool ValidSlot(int32_t n) { return n >= 0 && n < kTaskThreadSlots; }

void CheckMainThread() {
  const SceUID self = sceKernelGetThreadId();
  if (g_thread_ids[kMainId] == 0) g_thread_ids[kMainId] = self;
  else if (g_thread_ids[kMainId] != self) task_thread_error();
}

// Body of every task thread: the argument block holds the entry routine.
int task_thread_entry(SceSize args, void* argp) {
  RoutineRef68k entry;
  if (args == sizeof entry) {
    const uint32_t raw = rd32(Addr(argp));
    entry = RoutineRef68k::FromRaw(raw);
  }
  if (entry) entry();
  // A task ends through its game side's end routine, never by returning.
  task_thread_error();
}

// Starts slot n's new thread running `entry` (ready, not yet running).
void StartSlotThread(int32_t n, Routine entry) {
  char name[32];
  std::snprintf(name, sizeof name, "TaskThread[%02x] 0x%08x", unsigned(n), unsigned(RoutineRef68k(entry).raw()));
  const SceUID id = sceKernelCreateThread(name, task_thread_entry, kTaskThreadPriority, task_thread_stack_bytes, 0, nullptr);
  g_thread_ids[n] = id > 0 ? id : 0;
  RoutineRef68k block(entry);
  sceKernelStartThread(id, sizeof block, &block);
}

}  // namespace

void task_thread_error() {
  DebugPrint("Task Error!!\n");
  pf::kern::Fatal("Task Error!!");
}

void task_thread_start(int32_t n, Routine entry) {
  CheckMainThread();
  if (!ValidSlot(n)) task_thread_error();
  if (g_thread_ids[n] != 0) {
    sceKernelTerminateDeleteThread(g_thread_ids[n]);
    g_thread_ids[n] = 0;
  }
  StartSlotThread(n, entry);
  sceKernelSleepThread();
}

void task_thread_continue(int32_t n, Routine entry) {
  if (!ValidSlot(n) || g_thread_ids[n] == 0 || g_thread_ids[n] != sceKernelGetThreadId()) task_thread_error();
  // The new thread has the task's priority: it runs once this one has ended.
  StartSlotThread(n, entry);
  sceKernelExitDeleteThread(0);
  task_thread_error();
}

void task_thread_switch(int32_t n) {
  CheckMainThread();
  if (!ValidSlot(n)) task_thread_error();
  sceKernelWakeupThread(g_thread_ids[n]);
  sceKernelSleepThread();
}

void task_thread_return(int32_t n, int32_t state) {
  const SceUID self = sceKernelGetThreadId();
  sceKernelWakeupThread(g_thread_ids[kMainId]);
  if (state != 0) {
    sceKernelSleepThread();
    return;
  }
  // The main thread may have started a new task in the slot meanwhile.
  if (ValidSlot(n) && g_thread_ids[n] == self) g_thread_ids[n] = 0;
  sceKernelExitDeleteThread(0);
}

int32_t task_thread_id(int32_t n) { return ValidSlot(n) ? g_thread_ids[n] : 0; }
int32_t task_thread_main_id() { return g_thread_ids[kMainId]; }

void task_thread_reset() {
  for (SceUID& id : g_thread_ids) id = 0;
}
