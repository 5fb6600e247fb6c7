// GINKGO's tick step of the task kernel's scheduler (the record's
// tick_step; SEQUOIA's is titles/sequoia/kernel/tasks.h's).
#pragma once

#include <cstdint>

// Reads the scheduler-on flag and the pending ticks once; with the
// scheduler on and no tick pending, every second idle pass adds a tick,
// which the pass after it works with (SEQUOIA's works with it at once).
// Returns the ticks this pass works with.
int32_t ginkgo_tick_step(int32_t* idle);
