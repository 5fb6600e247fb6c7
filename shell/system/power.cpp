/*
 * Splits each power callback word into flags that other code polls, and pairs the kernel's power
 * lock with a hold on the callbacks. PowerCallback hands the word to OnPowerEvent, which keeps the
 * parts in the singleton; IsSuspending and IsHoldOn read them without making an instance. Register
 * must run on the thread that later sleeps with callbacks enabled, since the kernel runs a
 * callback on the thread that created it.
 */
#include "shell/system/power.h"

#include "console/kernel.h"
#include "console/power.h"
#include "shell/system/debug_print.h"
#include "shell/system/startup.h"

namespace {
StaticSingletonUser<CPowerControl> g_power_user;

constexpr uint32_t kHoldSwitch = 0x40000000u;
constexpr uint32_t kResumeComplete = 0x00040000u;
constexpr uint32_t kSuspending = 0x00010000u;
constexpr uint32_t kBattery = 0x3Fu;
}  // namespace

int CPowerControl::Register() {
  SceUID id = sceKernelCreateCallback("Power", PowerCallback, nullptr);
  if (id < 0) {
    ErrorPrint(0, "! error : failed CPowerControl::Register...\n");
    return 0;
  }
  callback_id = id;
  if (scePowerRegisterCallback(-1, id) >= 0) return 1;
  if (sceKernelDeleteCallback(id) < 0) ErrorPrint(0, "! error : failed CPowerControl::Register...\n");
  return 0;
}

// A word of 0x40000032 gives battery 50, event_word 0x40000000 and hold 1.
void CPowerControl::OnPowerEvent(uint32_t word) {
  event_word = word & ~kBattery;
  battery = word & kBattery;
  hold = (word & kHoldSwitch) != 0 ? 1 : 0;
  if (word & kResumeComplete) suspending = 0;
  // Tested after the resume bit, so a word with both bits leaves suspending at 1.
  if (word & kSuspending) suspending = 1;
}

void CPowerControl::Lock() {
  if (locked) return;
  HoldCallbacks();
  sceKernelPowerLock(0);
  locked = 1;
  DebugPrint("Power Lock\n");
}

void CPowerControl::Unlock() {
  if (locked != 1) return;
  ReleaseCallbacks();
  sceKernelPowerUnlock(0);
  locked = 0;
  DebugPrint("Power UnLock\n");
}

int PowerCallback(int, int word, void*) {
  if (CPowerControl* p = CPowerControl::Create()) p->OnPowerEvent(uint32_t(word));
  return 0;
}

int IsSuspending() {
  CPowerControl* p = CPowerControl::Existing();
  return p && p->suspending ? 1 : 0;
}

int IsHoldOn() {
  CPowerControl* p = CPowerControl::Existing();
  return p && p->hold ? 1 : 0;
}

void PowerTickAll() { sceKernelPowerTick(0); }
void PowerTickSuspend() { sceKernelPowerTick(1); }
void PowerTickDisplay() { sceKernelPowerTick(6); }
