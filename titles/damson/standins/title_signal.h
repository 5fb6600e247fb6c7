// Stand-in until the whole-module tests' scripts are timed to the title's
// build-up (DAMSON's title and attract screen works): a work of the title's
// list, run by the title's runner as routine 46, that raises the title's step
// flag 60 frames after its start, as the title's stand-in letters did, so the
// title scrolls in then and not after the build-up's 310 frames.
#pragma once

#include <cstdint>

inline constexpr uint8_t kTitleSignalRoutine = 46;
void title_signal_standin();
