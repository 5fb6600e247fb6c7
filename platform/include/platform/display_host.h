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

// The hash of the displayed picture as it lies in memory, with no
// conversion: XXH3's 64 bits, seeded with the pixel format, over the 480
// pixels of each of the 272 rows (2 or 4 bytes each, their alpha bits
// cleared: the screen does not show them). The same picture in two pixel
// formats hashes apart, and so does "no frame buffer set" from any picture.
uint64_t DisplayedFrameHash();

bool HoldMode();

// The address of the frame buffer shown at this vertical blank (0: none). A
// module that draws into the buffer not shown and then sets it has a new,
// complete picture on the screen whenever this changes.
uint32_t ShownBuffer();

// Starts a run with no frame buffer set.
void ResetDisplay();

}  // namespace pf::display
