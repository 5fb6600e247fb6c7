// Power control: follows the console's power events (HOLD switch, suspend
// and resume, battery) and keeps the console awake while save data is
// written. Its callback runs on the callback-watch thread.
#pragma once

#include <cstdint>

#include "console/types.h"
#include "shell/system/singleton.h"

class CPowerControl : public CSingleton<CPowerControl> {
 public:
  CPowerControl() = default;
  ~CPowerControl() override = default;

  // Registers the "Power" callback in the first free slot; 1, or 0 when it
  // could not be registered.
  int Register();
  void OnPowerEvent(uint32_t word);
  // Holds the callbacks off, then takes the kernel's power lock. Not nested.
  void Lock();
  void Unlock();

  SceUID callback_id = 0;
  uint8_t locked = 0;
  uint32_t event_word = 0;  // the last callback word with its low 6 bits cleared
  uint32_t battery = 100;   // the low 6 bits of the last callback word
  volatile uint8_t suspending = 0;
  volatile uint8_t hold = 0;  // 1 while the HOLD switch is on
};

int PowerCallback(int count, int word, void* argument);
// Flat readers over the singleton.
int IsSuspending();
int IsHoldOn();
void PowerTickAll();
void PowerTickSuspend();
void PowerTickDisplay();
