// A driven module's "checkpoint" step: whether the save data holds the
// title's checkpoint and whether its resume is pending, printed as
// "checkpoint used=U pending=P" (used -1 without a save controller).
#pragma once

#include <cstdio>

#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"

namespace moduledriver {

inline void PrintCheckpoint() {
  int used = -1;
  {
    SingletonUse<CSaveController> sc;
    if (sc) used = sc->HasTitleCheckpoint();
  }
  std::printf("checkpoint used=%d pending=%d\n", used, int(IsCheckpointResumePending()));
}

}  // namespace moduledriver
