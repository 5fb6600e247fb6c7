// The test modules' main: BIRCH's own, with a watcher called at each
// vertical blank before any thread runs.
#pragma once

#include "console/kernel.h"
#include "platform/kern.h"
#include "titles/birch/birch.h"

namespace birchtest {

inline int RunWatched(int argc, char* argv[], int32_t (*on_vblank)(int32_t, void*)) {
  sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, 1, reinterpret_cast<void*>(on_vblank), nullptr);
  sceKernelEnableSubIntr(PSP_VBLANK_INT, 1);
  const int r = BirchMain(argc, argv);
  if (r < 0) pf::kern::StopRun(pf::kern::kExitFatal);
  return r;
}

}  // namespace birchtest
