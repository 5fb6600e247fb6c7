// The program loader: start another program, or end the game.
//
// Our declarations, with the call names and records the modules use. On the
// host, starting a program ends this module's run: the exec record
// (platform/exec_record.h) goes to the runner's --exec-out file and the
// process ends with status 0. sceKernelExitGame is in console/kernel.h.
#pragma once

#include <cstddef>

#include "console/errors.h"
#include "console/types.h"
#include "platform/ptr32.h"

struct SceKernelLoadExecParam {
  SceSize size;             // 16
  SceSize args;             // length of the argument block
  pf::Ptr32<void> argp;     // the argument block
  pf::Ptr32<const char> key;
};
static_assert(sizeof(SceKernelLoadExecParam) == 16);
static_assert(offsetof(SceKernelLoadExecParam, argp) == 8);

// Does not return when the program is started; returns an error for a bad
// path or parameter block.
int sceKernelLoadExec(const char* file, SceKernelLoadExecParam* param);
