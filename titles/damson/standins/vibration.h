// Stand-in for DAMSON's controller vibration, which replaces this file: the
// per-frame step of a pad's vibration (port 0 or 16), which does nothing.
#pragma once

#include <cstdint>

void vib_step(int32_t port);
