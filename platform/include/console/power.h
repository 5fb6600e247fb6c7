// Power: the power lock, power callbacks and the battery.
//
// Our declarations, with the call names, event bits and results the modules
// use. Events (HOLD switch, suspend and resume, battery) come from the host
// and tests (platform/power_host.h).
#pragma once

#include "console/errors.h"
#include "console/types.h"

// Bits of the word a power callback receives as its second argument.
enum : unsigned int {
  PSP_POWER_CB_POWER_SWITCH = 0x80000000,
  PSP_POWER_CB_HOLD_SWITCH = 0x40000000,
  PSP_POWER_CB_STANDBY = 0x00080000,
  PSP_POWER_CB_RESUME_COMPLETE = 0x00040000,
  PSP_POWER_CB_RESUMING = 0x00020000,
  PSP_POWER_CB_SUSPENDING = 0x00010000,
  PSP_POWER_CB_AC_POWER = 0x00001000,
  PSP_POWER_CB_BATTERY_LOW = 0x00000100,
  PSP_POWER_CB_BATTERY_EXIST = 0x00000080,
  PSP_POWER_CB_BATTPOWER = 0x0000007F,  // charge in percent
};

inline constexpr int kPowerCallbackSlots = 16;

// Registers a callback in slot 0-15, or in the first free slot for -1.
// Returns the slot.
int scePowerRegisterCallback(int slot, SceUID cbid);
int scePowerUnregisterCallback(int slot);

// The power lock keeps the console from suspending; a suspend asked for
// while it is held waits for the last unlock.
int sceKernelPowerLock(int type);
int sceKernelPowerUnlock(int type);
int sceKernelPowerTick(int type);  // 0 all timers, 1 suspend, 6 display

int scePowerIsBatteryExist();
int scePowerIsPowerOnline();
int scePowerIsBatteryCharging();
int scePowerIsLowBattery();
int scePowerGetBatteryLifePercent();
int scePowerGetBatteryLifeTime();  // minutes
int scePowerGetBatteryVolt();      // millivolts
int scePowerGetBatteryTemp();      // degrees Celsius
