// Holds the vertical-blank work off while the game thread changes state that
// CEDAR's vertical-blank callback changes too (pad actuators, the disc-audio
// mix).
#pragma once

#include "console/kernel.h"

class CedarVblankHold {
 public:
  CedarVblankHold() : flags_(sceKernelCpuSuspendIntr()) {}
  ~CedarVblankHold() { sceKernelCpuResumeIntr(flags_); }
  CedarVblankHold(const CedarVblankHold&) = delete;
  CedarVblankHold& operator=(const CedarVblankHold&) = delete;

 private:
  unsigned int flags_;
};
