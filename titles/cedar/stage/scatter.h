// The stage end's two pool-E objects (cedar_spawn_type106 and _type107
// of neighbours.h make them): the scatter, a manager that sends two waves of
// six pieces and a last piece whose leaving the view raises the end
// signal, and the controller, which starts the closing task, takes the
// pad once the player stands and ends the stage when that task is done.
#pragma once

#include <cstdint>

#include "titles/cedar/machine/program_ram.h"

namespace cedar_scatter {

// The end signal (the boss finished flag, which the closing task waits
// for) and the closing task's done byte.
inline constexpr uint32_t kWrEndSignal = kWrEndingStart, kWrEndTaskDone = kWrSceneDone;
// The manager's and pieces' fields.
inline constexpr uint32_t kWaveWait = 31, kPieceNumber = 11, kPathStep = 68, kLook = 70, kLast = 72;
inline constexpr uint8_t kRunFrames = 80, kWaveGap = 38, kLastDelay = 60, kHoldFrames = 60;
inline constexpr uint8_t kEndTask = 2;

}  // namespace cedar_scatter

void cedar_t106_run();
void cedar_t106_spawn_set();
void cedar_t106_part_run();
void cedar_t107_run();
