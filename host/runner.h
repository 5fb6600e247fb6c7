// The process around a module: options, start-up, the run and its outputs.
#pragma once

#include "platform/module.h"

namespace host {

// The whole life of a module process. Returns the process's exit status.
int RunnerMain(const pf::ModuleInfo& module, int argc, char** argv);

// Exit statuses beside the kernel's (0 normal, 2 deadlock, 3 fatal).
inline constexpr int kExitBadStart = 1;

}  // namespace host
