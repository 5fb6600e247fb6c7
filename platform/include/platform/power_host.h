// Power events from the host and tests. Each change notifies the callbacks
// the module registered, with the console's event word: the event bits, the
// HOLD switch, AC power, "battery present" and the charge in percent.
#pragma once

namespace pf::power {

void SetHoldSwitch(bool on);
// Suspending: delivered at once, or at the last unlock while the power lock
// is held. Resume: "resume complete".
void Suspend();
void Resume();
void SetBattery(int percent);  // 0-100; 10 or less is low
void SetPowerOnline(bool ac);

bool HoldOn();
int LockCount();

// Unlocked, no callbacks, battery at 100 %, on battery power, HOLD off (also
// done at the end of each run).
void Reset();

}  // namespace pf::power
