// HAZEL's first play tasks, over the register file and the work image.
#pragma once

#include <cstdint>

// The title screen's texts, the logo and the ranking panel; the high score
// by the screen orientation `orientation`.
void hazel_title_draw(int32_t orientation);
