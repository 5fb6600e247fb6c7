// The disc drive.
//
// Our declarations, with the call names, state bits and results the modules
// use. The drive is present and ready unless a test scripts otherwise
// (platform/umd_host.h).
#pragma once

#include "console/errors.h"
#include "console/types.h"

// Drive state bits (sceUmdGetDriveStat, the waits' masks).
enum : int {
  PSP_UMD_NOT_PRESENT = 0x01,
  PSP_UMD_PRESENT = 0x02,
  PSP_UMD_CHANGED = 0x04,
  PSP_UMD_INITING = 0x08,
  PSP_UMD_INITED = 0x10,
  PSP_UMD_READY = 0x20,
};

enum : int { PSP_UMD_MODE_POWERON = 1, PSP_UMD_MODE_POWERCUR = 2 };

int sceUmdCheckMedium();  // 1 a disc is in the drive, 0 none
int sceUmdActivate(int mode, const char* drive);    // drive "disc0:"
int sceUmdDeactivate(int mode, const char* drive);
int sceUmdGetDriveStat();

// Wait until the drive state has any of the bits of `stat`. The timeouts are
// in microseconds; 0 waits without limit.
int sceUmdWaitDriveStat(int stat);
int sceUmdWaitDriveStatWithTimer(int stat, SceUInt timeout);
int sceUmdWaitDriveStatCB(int stat, SceUInt timeout);
// Ends every such wait with kWaitCancelled.
int sceUmdCancelWaitDriveStat();

// Forbid / allow the player to change the disc.
int sceUmdReplaceProhibit();
int sceUmdReplacePermit();
