// The x320 tests' title: SEQUOIA's number, the x320 build and crop, the
// wireless form and per-title values of the port titles, and a display
// change hook that notes what it was told.
#pragma once

#include <cstdint>
#include <vector>

namespace x320test {

// The values gpu_title_display_changed was called with, in order, unless a
// sink takes them (null: none).
std::vector<int32_t>& DisplayChanges();
void (*&DisplayChangeSink())(int32_t value);

}  // namespace x320test
