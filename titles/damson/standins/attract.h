// Stand-in for DAMSON's attract sequence, which replaces this file and
// attract.cpp: game task 0's attract entry, a caption for the attract's
// length, then the demo version's reset.
#pragma once

#include <cstdint>

// The attract's length here, in frames.
inline constexpr int32_t kAttractFrames = 600;
[[noreturn]] void demo_task();
