// Power: the lock, the callbacks and the battery, driven by host events.
#include "console/power.h"

#include "console/kernel.h"
#include "io/service.h"
#include "platform/kern.h"
#include "platform/memory_map.h"
#include "platform/power_host.h"

namespace pf::power {
namespace {

// Keeps one shared power state that host events change and the sce calls read, and reports changes
// to registered callbacks. Each host setter updates the state before Notify, because the word sent
// is built from the state at that moment. A suspend that arrives under a power lock is held back
// until the last unlock.
constexpr int kLowBattery = 10;

struct State {
  SceUID slots[kPowerCallbackSlots] = {};  // 0 = free
  int locks = 0;
  bool hold = false;
  bool ac = false;
  int battery = 100;
  bool suspend_pending = false;
};

State g;
// Reached from Notify, registration and locking, so any run that changes the state has handed
// Reset over.
void Hook() { io::ResetAtRunEnd(Reset); }

unsigned StatusWord() {
  unsigned w = PSP_POWER_CB_BATTERY_EXIST | (unsigned(g.battery) & PSP_POWER_CB_BATTPOWER);
  if (g.hold) w |= PSP_POWER_CB_HOLD_SWITCH;
  if (g.ac) w |= PSP_POWER_CB_AC_POWER;
  // The threshold is inclusive: 10 percent is low, 11 is not.
  if (g.battery <= kLowBattery) w |= PSP_POWER_CB_BATTERY_LOW;
  return w;
}

// `event` is added to the status bits; 0 reports a plain change of state.
void Notify(unsigned event) {
  Hook();
  unsigned w = StatusWord() | event;
  for (SceUID& cb : g.slots) {
    // A callback deleted since it was registered gives up its slot.
    if (cb && sceKernelNotifyCallback(cb, int(w)) == sce_err::kUnknownCallback) cb = 0;
  }
}

}  // namespace

void SetHoldSwitch(bool on) {
  if (g.hold == on) return;
  g.hold = on;
  Notify(0);
}

void Suspend() {
  if (g.locks > 0) {
    // A flag, not a count: several suspends under one lock lead to a single notification.
    g.suspend_pending = true;
    return;
  }
  Notify(PSP_POWER_CB_SUSPENDING);
}

void Resume() { Notify(PSP_POWER_CB_RESUME_COMPLETE); }

void SetBattery(int percent) {
  g.battery = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  Notify(0);
}

void SetPowerOnline(bool ac) {
  g.ac = ac;
  Notify(0);
}

bool HoldOn() { return g.hold; }
int LockCount() { return g.locks; }

void Reset() { g = State{}; }

}  // namespace pf::power

using namespace pf::power;

int scePowerRegisterCallback(int slot, SceUID cbid) {
  if (slot < -1 || slot >= kPowerCallbackSlots) return sce_err::kInvalidValue;
  if (sceKernelGetCallbackCount(cbid) < 0) return sce_err::kUnknownCallback;
  if (slot == -1) {
    // The loop stops once slot is set, so -1 takes the lowest free slot; if none is free, slot is
    // still -1 below.
    for (int i = 0; i < kPowerCallbackSlots && slot < 0; ++i) {
      if (!g.slots[i]) slot = i;
    }
    if (slot < 0) return sce_err::kBusy;
  } else if (g.slots[slot]) {
    return sce_err::kBusy;
  }
  Hook();
  g.slots[slot] = cbid;
  // The new callback learns the current state at once.
  sceKernelNotifyCallback(cbid, int(StatusWord()));
  return slot;
}

int scePowerUnregisterCallback(int slot) {
  if (slot < 0 || slot >= kPowerCallbackSlots) return sce_err::kInvalidValue;
  if (!g.slots[slot]) return sce_err::kInvalidValue;
  g.slots[slot] = 0;
  return 0;
}

int sceKernelPowerLock(int) {
  Hook();
  ++g.locks;
  return 0;
}

int sceKernelPowerUnlock(int) {
  // An unlock without a lock changes nothing and still returns 0, so the count can't go negative.
  // With two locks held, only the second unlock sends the pending suspend.
  if (g.locks > 0 && --g.locks == 0 && g.suspend_pending) {
    g.suspend_pending = false;
    Notify(PSP_POWER_CB_SUSPENDING);
  }
  return 0;
}

int sceKernelPowerTick(int) { return 0; }

int scePowerIsBatteryExist() { return 1; }
int scePowerIsPowerOnline() { return g.ac ? 1 : 0; }
int scePowerIsBatteryCharging() { return g.ac && g.battery < 100 ? 1 : 0; }
int scePowerIsLowBattery() { return g.battery <= kLowBattery ? 1 : 0; }
int scePowerGetBatteryLifePercent() { return g.battery; }
// Estimated from charge alone: 80 percent gives 240, and external power gives 0.
int scePowerGetBatteryLifeTime() { return g.ac ? 0 : g.battery * 3; }
// Rises linearly from 3600 when empty to 4100 when full; 50 percent gives 3850.
int scePowerGetBatteryVolt() { return 3600 + g.battery * 5; }
int scePowerGetBatteryTemp() { return 28; }
