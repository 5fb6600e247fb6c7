// The version selection's label letters, ours: on font page 29 (video memory
// 832, 256), the character byte c at code c + 64 like the text page, but
// small (5 x 7 at their own size, outlined) so that they stand 8 pixels apart;
// the digits too, which the versus result's record grid writes.
#pragma once

#include "tools/pixelart/pixelart.h"

namespace damson_data {

void ModeLabelLetters(pixelart::Picture& page);

// The version selection's panel picture, which its turning quads stretch:
// on the same page, which the title side keeps in video memory (its cells
// at rows 12 and 13, columns 0-3), drawn in the markers' palette.
inline constexpr int kModePanelPageCode = 0x1D;  // (832, 256), 4-bit
inline constexpr int kModePanelU = 0, kModePanelV = 192, kModePanelW = 64, kModePanelH = 32;
void ModePanelPicture(pixelart::Picture& page);

}  // namespace damson_data
