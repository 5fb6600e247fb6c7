// The test modules' main: BIRCH's own, with a watcher called at each
// vertical blank before any thread runs.
#pragma once

#include "console/kernel.h"
#include "platform/kern.h"
#include "titles/birch/birch.h"
#include "titles/birch/players/character.h"

namespace birchtest {

inline int RunWatched(int argc, char* argv[], int32_t (*on_vblank)(int32_t, void*)) {
  sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, 1, reinterpret_cast<void*>(on_vblank), nullptr);
  sceKernelEnableSubIntr(PSP_VBLANK_INT, 1);
  const int r = BirchMain(argc, argv);
  if (r < 0) pf::kern::StopRun(pf::kern::kExitFatal);
  return r;
}

// Player record p stands idle in play in a credited game: on foot, not
// blinking, not hit, between the stage's transitions.
inline bool PlayerIdleOnFoot(uint32_t p) {
  using namespace birch;
  using namespace birch::obj;
  return rd8(BirchA5() + kGameKind) == 2 && rd8(p + kStatus) == 1 && rd8(p + chr::kTopState) == 2 &&
         rd8(p + chr::kSubstate) == 0 && rd8(p + kCarrier) == 0 && rd8(p + chr::kFlashTimer) == 0 &&
         rd8(p + kInReaction) == 0 && rd16(BirchA5() + chr::kStageTransition) == 0;
}

}  // namespace birchtest
