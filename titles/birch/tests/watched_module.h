// The test modules' main: BIRCH's own, with a watcher called at each
// vertical blank before any thread runs.
#pragma once

#include "console/kernel.h"
#include "platform/kern.h"
#include "titles/birch/birch.h"
#include "titles/birch/objects/object_library.h"
#include "titles/birch/players/character.h"
#include "translate68k/runtime/cpu_state.h"

namespace birchtest {

// Player record `p` stands idle in a credited game's play, on foot, not
// blinking, out of any reaction and outside a stage's change.
inline bool IdleOnFoot(uint32_t p) {
  using namespace birch::obj;
  const uint32_t a5 = BirchA5();
  return rd8(a5 + birch::kGameKind) == 2 && rd8(p + kStatus) == 1 && rd8(p + birch::chr::kTopState) == 2 &&
         rd8(p + birch::chr::kSubstate) == 0 && rd8(p + kCarrier) == 0 && rd8(p + birch::chr::kFlashTimer) == 0 &&
         rd8(p + kInReaction) == 0 && rd16(a5 + birch::chr::kStageTransition) == 0;
}

inline int RunWatched(int argc, char* argv[], int32_t (*on_vblank)(int32_t, void*)) {
  sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, 1, reinterpret_cast<void*>(on_vblank), nullptr);
  sceKernelEnableSubIntr(PSP_VBLANK_INT, 1);
  const int r = BirchMain(argc, argv);
  if (r < 0) pf::kern::StopRun(pf::kern::kExitFatal);
  return r;
}

}  // namespace birchtest
