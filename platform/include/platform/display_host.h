// The host's view of the display: what the screen shows at a vertical blank.
#pragma once

#include <cstdint>

namespace pf::display {

inline constexpr int kWidth = 480;
inline constexpr int kHeight = 272;

// Called by the kernel at each vertical blank, before the host's hook: a
// frame buffer set for the next frame takes effect.
void LatchAtVblank();

// Converts the displayed picture to 480 x 272 RGBA (bytes R, G, B, A; A is
// 255). Returns false when no frame buffer is set (the picture is black).
bool ReadDisplayedFrame(uint32_t* rgba);

bool HoldMode();

// The address of the frame buffer shown at this vertical blank (0: none). A
// module that draws into the buffer not shown and then sets it has a new,
// complete picture on the screen whenever this changes.
uint32_t ShownBuffer();

// Starts a run with no frame buffer set.
void ResetDisplay();

}  // namespace pf::display
