// GINKGO's stage start (the record's stage_start_sequence, task 1): the
// fleet of up to five large groups from the fleet table's rows 5 down to 1,
// 120 frames, the flash of layer B between 0xD100 and 0xD500 on task 2
// while SEQUOIA's two spawn lists run, then layer B at 0xD500 and both
// craft at their start places on the deck. And routine 0, the fleet's one
// animation.
#pragma once

#include <cstdint>

inline constexpr int32_t kGinkgoFleetRows = 5;
inline constexpr int32_t kGinkgoFleetSteps = 6;

// The fleet table's rows {x, y, first delay} (placeholder data of ours).
extern const uint8_t ginkgo_fleet_table[kGinkgoFleetRows][3];
// Routine 0's step delays by step, and the group script of each step.
extern const uint8_t ginkgo_fleet_delays[kGinkgoFleetSteps];

void ginkgo_fleet_sequence();
// Task 2: layer B's position 0xD100 on its odd frames (its first among
// them), 0xD500 on the even ones.
void ginkgo_flash_task();
// Routine 0: work byte 16 counts the step's delay down; at 0 the next delay
// is read at step byte 17, which goes on to the next step (the last step
// holds); the step's group script starts.
void ginkgo_fleet_animate();
