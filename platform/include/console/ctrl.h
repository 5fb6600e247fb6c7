// The pad: buttons and the analog stick.
//
// Our declarations, with the call names, records and button bits the modules
// use. One sample is taken at each vertical blank, from the host's pad
// source (platform/ctrl_host.h); the buffer keeps the last 64.
#pragma once

#include <cstddef>

#include "console/errors.h"
#include "console/types.h"

enum : unsigned int {
  PSP_CTRL_SELECT = 0x000001,
  PSP_CTRL_START = 0x000008,
  PSP_CTRL_UP = 0x000010,
  PSP_CTRL_RIGHT = 0x000020,
  PSP_CTRL_DOWN = 0x000040,
  PSP_CTRL_LEFT = 0x000080,
  PSP_CTRL_LTRIGGER = 0x000100,
  PSP_CTRL_RTRIGGER = 0x000200,
  PSP_CTRL_TRIANGLE = 0x001000,
  PSP_CTRL_CIRCLE = 0x002000,
  PSP_CTRL_CROSS = 0x004000,
  PSP_CTRL_SQUARE = 0x008000,
  PSP_CTRL_HOME = 0x010000,
  PSP_CTRL_HOLD = 0x020000,
  PSP_CTRL_NOTE = 0x800000,
  PSP_CTRL_SCREEN = 0x400000,
  PSP_CTRL_VOLUP = 0x100000,
  PSP_CTRL_VOLDOWN = 0x200000,
};

enum : int { PSP_CTRL_MODE_DIGITAL = 0, PSP_CTRL_MODE_ANALOG = 1 };

// One sample (16 bytes). Lx, Ly: 0 left/up, 128 centre, 255 right/down.
struct SceCtrlData {
  SceUInt32 TimeStamp;  // microseconds, low 32 bits of the virtual clock
  SceUInt32 Buttons;
  uint8_t Lx;
  uint8_t Ly;
  uint8_t Rsrv[6];
};
static_assert(sizeof(SceCtrlData) == 16);
static_assert(offsetof(SceCtrlData, Lx) == 8);

// Button edges since the latch was last read.
struct SceCtrlLatch {
  SceUInt32 uiMake;     // pressed since
  SceUInt32 uiBreak;    // released since
  SceUInt32 uiPress;    // held now
  SceUInt32 uiRelease;  // not held now
};
static_assert(sizeof(SceCtrlLatch) == 16);

// The cycle is 0 (every vertical blank) or 5555-20000 microseconds; it is
// kept and reported, and samples are taken once a frame either way.
int sceCtrlSetSamplingCycle(int cycle);  // the previous cycle
int sceCtrlGetSamplingCycle(int* cycle);
int sceCtrlSetSamplingMode(int mode);    // the previous mode
int sceCtrlGetSamplingMode(int* mode);

// Peek returns the newest `count` samples at once, oldest first. Read does
// the same with the samples taken since the last read, waiting for the next
// sample when there is none. Both return the number of samples written.
// Negative logic reports released buttons as 1 bits.
int sceCtrlPeekBufferPositive(SceCtrlData* data, int count);
int sceCtrlPeekBufferNegative(SceCtrlData* data, int count);
int sceCtrlReadBufferPositive(SceCtrlData* data, int count);
int sceCtrlReadBufferNegative(SceCtrlData* data, int count);

// Return the number of samples since the latch was last read; Read also
// starts the latch again.
int sceCtrlPeekLatch(SceCtrlLatch* latch);
int sceCtrlReadLatch(SceCtrlLatch* latch);

int sceCtrlSetIdleCancelThreshold(int idlereset, int idleback);
int sceCtrlGetIdleCancelThreshold(int* idlereset, int* idleback);
